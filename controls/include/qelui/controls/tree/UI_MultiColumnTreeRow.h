#pragma once

#include <qelui/drawing/limner/ColorRGBA.h>
#include <qelui/ui/node/UI_SubView.h>

#include <cstdint>
#include <limits>
#include <map>
#include <vector>

namespace qelui::controls {

class CellView;
class UI_MultiColumnTree;
class UI_MultiColumnTreeInnerView;
class IterateOpenedRows;
class UI_MultiColumnTreeRow;

using UI_MultiColumnTreeRowPtr = boost::intrusive_ptr<UI_MultiColumnTreeRow>;
using TreeRowList = std::vector<UI_MultiColumnTreeRowPtr>;

/// One row of a multi-column tree: its place in the hierarchy, what the client sets for its look, an optional custom
/// area below it and, while it is on screen, one cell rectangle and one cell view per column.
///
/// Not a node. The tree and the parent row own their rows; a row knows its parent without owning it. Clients make
/// rows through the tree; the hierarchy, open state and cell geometry change only through the tree, so that its
/// opened-row list and layout stay in step.
class QELUI_API UI_MultiColumnTreeRow : public RefCountedObject {
public:
    static constexpr unsigned long kNoColumn = 0xFFFFFFFF;

    explicit UI_MultiColumnTreeRow(bool open = true);
    /// Copies every setting; the copy shares the original's children, parent, cell views and custom child.
    UI_MultiColumnTreeRow(const UI_MultiColumnTreeRow& other);
    ~UI_MultiColumnTreeRow() override;

    // Hierarchy

    bool IsOpen() const { return mOpen; }
    const TreeRowList& GetChildRows() const { return mChildRows; }
    unsigned long CountChildRows() const;
    /// Null when the index is not below the number of children.
    UI_MultiColumnTreeRowPtr GetChildRow(unsigned long index);
    /// -1 when the row is not a direct child.
    long GetChildRowIndex(const UI_MultiColumnTreeRowPtr& row) const;
    UI_MultiColumnTreeRowPtr GetParentRow() { return mParentRow; }
    UI_MultiColumnTreeRow* GetParentRowPointer() const { return mParentRow; }
    /// The number of ancestors: 0 at the top level.
    unsigned long GetLevel() const;
    /// Whether the row is a child of this row or of one of its descendants.
    bool IsADescendent(const UI_MultiColumnTreeRowPtr& row) const;
    /// A custom child or child rows.
    bool HasChild() const { return mHasCustomChild || !mChildRows.empty(); }
    bool HasCustomChild() const { return mHasCustomChild; }
    /// Null while the row is not in view.
    ui::UI_SubViewPtr GetCustomChild() { return mCustomChild; }

    // Cells

    /// In the coordinates of the tree's content view; all zeros for a column without one.
    RectF GetCellRect(unsigned long column) const;
    ui::UI_SubViewPtr GetCellView(unsigned long column) const;
    bool HasCellViews() const { return !mCellViews.empty(); }
    /// kNoColumn when the view is none of this row's.
    unsigned long GetCellViewIndex(const CellView& view) const;

    // Presentation: stored for the client's cell drawing; the tree itself reads only the background.

    void SetBackgroundColor(const limner::ColorRGBA& color);
    /// Writes the colour only when one is set, and answers whether it is.
    bool GetBackgroundColor(limner::ColorRGBA& color) const;
    void ClearCustomBackgroundColor() { mHasCustomBackgroundColor = false; }
    void SetTextColor(const limner::ColorRGBA& color);
    bool GetTextColor(limner::ColorRGBA& color) const;
    void ClearCustomTextColor() { mHasCustomTextColor = false; }
    void SetFontSize(float size) { mFontSize = size; }
    float GetFontSize() const { return mFontSize; }
    void SetFontName(const UTF16String& name) { mFontName = name; }
    const UTF16String& GetFontName() const { return mFontName; }
    void SetFontStyle(const UTF16String& style) { mFontStyle = style; }
    const UTF16String& GetFontStyle() const { return mFontStyle; }
    void SetUserSelectable(bool selectable) { mUserSelectable = selectable; }
    bool IsUserSelectable() const { return mUserSelectable; }
    /// Whether rows may be dropped onto this one.
    void SetCanHaveChildren(bool can) { mCanHaveChildren = can; }
    bool GetCanHaveChildren() const { return mCanHaveChildren; }

protected:
    friend class UI_MultiColumnTree;
    friend class UI_MultiColumnTreeInnerView;
    friend class IterateOpenedRows;
    friend class CellView;

    static float GetDefaultCellTextSize() { return kDefaultCellTextSize; }

    void Open() { mOpen = true; }
    void Close() { mOpen = false; }
    /// Answers the row's index, or -1 for a null row.
    long AppendChildRow(const UI_MultiColumnTreeRowPtr& row);
    /// Behind `after`, or at the front when it is null. Answers the row's index, or -1 for a null row or an `after`
    /// that is no child, which changes nothing.
    long InsertChildRow(const UI_MultiColumnTreeRowPtr& row, const UI_MultiColumnTreeRowPtr& after);
    bool RemoveChildRow(const UI_MultiColumnTreeRowPtr& row);
    /// Dismantles the subtree below the row. Rows that another row's copy shares are left to their own parent.
    virtual void RemoveAllChildRows();
    void SetParentRow(UI_MultiColumnTreeRow* parent) { mParentRow = parent; }
    void SetHasCustomChild(bool has) { mHasCustomChild = has; }
    void SetCustomChildHeight(float height) { mCustomChildHeight = height; }
    float GetCustomChildHeight() const { return mCustomChildHeight; }
    /// Open with a custom child: the area shows below the row.
    bool ShowsCustomChild() const { return mOpen && mHasCustomChild; }
    void SetCustomChild(ui::UI_SubViewPtr child) { mCustomChild = std::move(child); }

    /// Also places the column's cell view.
    void SetCellRect(unsigned long column, const RectF& rect);
    void EraseCellRect(unsigned long column) { mCellRects.erase(column); }
    void SetCellView(unsigned long column, ui::UI_SubViewPtr view);
    /// Null when the column has none. The view no longer names the row.
    ui::UI_SubViewPtr PopCellView(unsigned long column);
    /// After a column move: the cell of `from` lands before the cell that was at `to`, or at the end for kNoColumn.
    void MoveCell(unsigned long from, unsigned long to);

private:
    static constexpr float kDefaultCellTextSize = 11.0f;
    static constexpr std::size_t kNotOpened = std::numeric_limits<std::size_t>::max();

    void DetachCellViews();

    TreeRowList mChildRows;
    UI_MultiColumnTreeRow* mParentRow = nullptr;
    bool mOpen;
    bool mHasCustomChild = false;
    float mCustomChildHeight = 0;
    std::map<unsigned long, RectF> mCellRects;
    std::map<unsigned long, ui::UI_SubViewPtr> mCellViews;
    ui::UI_SubViewPtr mCustomChild;
    bool mCanHaveChildren = true;
    limner::ColorRGBA mBackgroundColor{1, 1, 1, 1};
    bool mHasCustomBackgroundColor = false;
    limner::ColorRGBA mTextColor{1, 1, 1, 1};
    bool mHasCustomTextColor = false;
    float mFontSize = kDefaultCellTextSize;
    UTF16String mFontName;
    UTF16String mFontStyle;
    bool mUserSelectable = true;

    // Kept by the tree's opened-row list: the row's place in it and its top in content coordinates.
    std::size_t mOpenedIndex = kNotOpened;
    float mTop = 0;
    const UI_MultiColumnTree* mOpenedIn = nullptr;
};

} // namespace qelui::controls
