#pragma once

#include <qelui/drawing/limner/ColorRGBA.h>
#include <qelui/ui/node/UI_SubView.h>

#include <boost/container/small_vector.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace qelui::controls {

class CellView;
class UI_MultiColumnTree;
class UI_MultiColumnTreeInnerView;
class IterateOpenedRows;
class UI_MultiColumnTreeRow;

using UI_MultiColumnTreeRowPtr = boost::intrusive_ptr<UI_MultiColumnTreeRow>;
using TreeRowList = std::vector<UI_MultiColumnTreeRowPtr>;

/// Where the cells of a row lie across the tree, as a walk over the rows found them for one indent: each column's left
/// and width, and the height of the row. Every row walked with the same columns and indent shares one, adding its own
/// top, so that a tree of a million rows keeps their cells in a few bytes each.
class QELUI_API TreeCellSpans : public RefCountedObject {
public:
    /// The left and width of each column's cell, in content coordinates, from column 0.
    std::vector<std::pair<float, float>> spans;
    /// The height of every cell.
    float height = 0;

    /// The cell of `column`, which must be below the number of spans, in a row whose cells start at `top`.
    RectF CellAt(std::size_t column, float top) const
    {
        return {spans[column].first, top, spans[column].second, height};
    }
    /// The same at a top held exactly, as far down a long tree one that a float does not hold.
    RectT<double> ExactCellAt(std::size_t column, double top) const
    {
        return {spans[column].first, top, spans[column].second, height};
    }
};

using TreeCellSpansPtr = boost::intrusive_ptr<const TreeCellSpans>;

/// One row of a multi-column tree: its place in the hierarchy, what the client sets for its look, an optional custom
/// area below it and, while it is on screen, one cell rectangle and one cell view per column.
///
/// Not a node. The tree and the parent row own their rows; a row knows its parent without owning it. Clients make
/// rows through the tree; the hierarchy, open state and cell geometry change only through the tree, so that its
/// opened-row list and layout stay in step.
class QELUI_API UI_MultiColumnTreeRow : public RefCountedObject {
public:
    static constexpr unsigned long kNoColumn = 0xFFFFFFFF;

    /// A row without children or cells; an open row shows its children once it has some.
    explicit UI_MultiColumnTreeRow(bool open = true);
    /// Copies every setting; the copy shares the original's children, parent, cell views and custom child.
    UI_MultiColumnTreeRow(const UI_MultiColumnTreeRow& other);
    ~UI_MultiColumnTreeRow() override;

    /// Rows live in a heap of their own, as nodes do: hosts fill trees by the thousand rows at once.
    /// Raises std::bad_alloc when no memory is left.
    static void* operator new(std::size_t bytes);
    /// Gives a row's memory back to the heap of rows. Null is ignored.
    static void operator delete(void* row) noexcept;

    // Hierarchy

    /// Whether the row shows its children, when it is opened itself.
    bool IsOpen() const { return mOpen; }
    /// The direct children in their order.
    const TreeRowList& GetChildRows() const;
    /// The number of direct children.
    unsigned long CountChildRows() const;
    /// Null when the index is not below the number of children.
    UI_MultiColumnTreeRowPtr GetChildRow(unsigned long index);
    /// -1 when the row is not a direct child.
    long GetChildRowIndex(const UI_MultiColumnTreeRowPtr& row) const;
    /// Null at the top level.
    UI_MultiColumnTreeRowPtr GetParentRow() { return mParentRow; }
    /// The parent without a reference; null at the top level.
    UI_MultiColumnTreeRow* GetParentRowPointer() const { return mParentRow; }
    /// The number of ancestors: 0 at the top level.
    unsigned long GetLevel() const;
    /// Whether the row is a child of this row or of one of its descendants.
    bool IsADescendent(const UI_MultiColumnTreeRowPtr& row) const;
    /// A custom child or child rows.
    bool HasChild() const { return mHasCustomChild || (mChildRows && !mChildRows->empty()); }
    /// Whether the row has an area for a client's node below it.
    bool HasCustomChild() const { return mHasCustomChild; }
    /// Null while the row is not in view.
    ui::UI_SubViewPtr GetCustomChild() { return mLook ? mLook->customChild : nullptr; }

    // Cells

    /// In the coordinates of the tree's content view; all zeros for a column without one.
    RectF GetCellRect(unsigned long column) const;
    /// The same with its top held exactly, however far down the row is.
    RectT<double> GetExactCellRect(unsigned long column) const;
    /// The view of the column's cell while the row is in view; null otherwise. The view is the caller's to fill and
    /// keep: it serves no other row afterwards.
    ui::UI_SubViewPtr GetCellView(unsigned long column) const;
    /// Whether any cell of the row has a view now.
    bool HasCellViews() const { return mCells && !mCells->views.empty(); }
    /// kNoColumn when the view is none of this row's.
    unsigned long GetCellViewIndex(const CellView& view) const;

    // Presentation: stored for the client's cell drawing; the tree itself reads only the background.

    /// The tree paints the row's background in this colour instead of the theme's.
    void SetBackgroundColor(const limner::ColorRGBA& color);
    /// Writes the colour only when one is set, and answers whether it is.
    bool GetBackgroundColor(limner::ColorRGBA& color) const;
    /// Goes back to the theme's background.
    void ClearCustomBackgroundColor() { mHasCustomBackgroundColor = false; }
    /// A colour for the client's cell drawing; the tree does not read it.
    void SetTextColor(const limner::ColorRGBA& color);
    /// Writes the colour only when one is set, and answers whether it is.
    bool GetTextColor(limner::ColorRGBA& color) const;
    /// Forgets the text colour.
    void ClearCustomTextColor() { mHasCustomTextColor = false; }
    /// In points; for the client's cell drawing.
    void SetFontSize(float size) { mFontSize = size; }
    /// In points; the default cell text size unless set.
    float GetFontSize() const { return mFontSize; }
    /// For the client's cell drawing; empty for the theme's font.
    void SetFontName(const UTF16String& name) { Look().fontName = name; }
    /// Empty unless set.
    const UTF16String& GetFontName() const;
    /// For the client's cell drawing; empty for the regular style.
    void SetFontStyle(const UTF16String& style) { Look().fontStyle = style; }
    /// Empty unless set.
    const UTF16String& GetFontStyle() const;
    /// Off, clicks and keys pass over the row; the host can still select it.
    void SetUserSelectable(bool selectable) { mUserSelectable = selectable; }
    /// On by default.
    bool IsUserSelectable() const { return mUserSelectable; }
    /// Whether rows may be dropped onto this one.
    void SetCanHaveChildren(bool can) { mCanHaveChildren = can; }
    /// See SetCanHaveChildren; on by default.
    bool GetCanHaveChildren() const { return mCanHaveChildren; }

protected:
    friend class UI_MultiColumnTree;
    friend class UI_MultiColumnTreeInnerView;
    friend class IterateOpenedRows;
    friend class CellView;

    /// The default size of the cells' text, in points.
    static float GetDefaultCellTextSize() { return kDefaultCellTextSize; }

    /// Marks the row open; the tree lays out.
    void Open() { mOpen = true; }
    /// Marks the row closed; the tree lays out.
    void Close() { mOpen = false; }
    /// Answers the row's index, or -1 for a null row.
    long AppendChildRow(const UI_MultiColumnTreeRowPtr& row);
    /// Behind `after`, or at the front when it is null. Answers the row's index, or -1 for a null row or an `after`
    /// that is no child, which changes nothing.
    long InsertChildRow(const UI_MultiColumnTreeRowPtr& row, const UI_MultiColumnTreeRowPtr& after);
    /// Takes `row` out of the children, and forgets its parent; false when it is no direct child.
    bool RemoveChildRow(const UI_MultiColumnTreeRowPtr& row);
    /// Dismantles the subtree below the row. Rows that another row's copy shares are left to their own parent.
    virtual void RemoveAllChildRows();
    /// Names the parent without keeping it alive; null at the top level.
    void SetParentRow(UI_MultiColumnTreeRow* parent) { mParentRow = parent; }
    /// Whether the row has a custom child area.
    void SetHasCustomChild(bool has) { mHasCustomChild = has; }
    /// In pixels.
    void SetCustomChildHeight(float height) { mCustomChildHeight = height; }
    /// In pixels; the height of the area below the row.
    float GetCustomChildHeight() const { return mCustomChildHeight; }
    /// Open with a custom child: the area shows below the row.
    bool ShowsCustomChild() const { return mOpen && mHasCustomChild; }
    /// The client's node in the area below the row while the row is in view; null otherwise.
    void SetCustomChild(ui::UI_SubViewPtr child);

    /// Also places the column's cell view.
    void SetCellRect(unsigned long column, const RectF& rect);
    /// Forgets the column's cell rectangle.
    void EraseCellRect(unsigned long column);
    /// Gives columns 0 to the number of spans the cells of `spans` at `top`, as SetCellRect for each would, and
    /// places their views. `top` is held exactly, as far down a long tree a float does not hold it.
    void SetCellRects(const TreeCellSpansPtr& spans, double top);
    /// Puts `view` in as the column's cell view, in place of any other.
    void SetCellView(unsigned long column, ui::UI_SubViewPtr view);
    /// Null when the column has none. The view no longer names the row.
    ui::UI_SubViewPtr PopCellView(unsigned long column);
    /// Takes all the cell views, in the order of their columns; none of them names the row any more.
    ui::UI_NodeList PopCellViews();
    /// After a column move: the cell of `from` lands before the cell that was at `to`, or at the end for kNoColumn.
    void MoveCell(unsigned long from, unsigned long to);

private:
    static constexpr float kDefaultCellTextSize = 11.0f;
    static constexpr std::size_t kNotOpened = std::numeric_limits<std::size_t>::max();

    /// What few rows have: the client's colours and font, and the node of the custom child area while it shows.
    struct RowLook {
        limner::ColorRGBA backgroundColor{1, 1, 1, 1};
        limner::ColorRGBA textColor{1, 1, 1, 1};
        UTF16String fontName;
        UTF16String fontStyle;
        ui::UI_SubViewPtr customChild;
    };
    /// The views of the cells in view by column, in the order of their columns. A row shows a few, and they come and
    /// go with every scroll that brings it into view or takes it out, so they lie inline rather than each in a node.
    class CellViews {
    public:
        using Entry = std::pair<unsigned long, ui::UI_SubViewPtr>;
        static constexpr std::size_t kInline = 4;
        using List = boost::container::small_vector<Entry, kInline>;

        /// The column's entry, or end().
        List::iterator find(unsigned long column);
        List::const_iterator find(unsigned long column) const;
        /// The column's view, an empty one inserted where it has none.
        ui::UI_SubViewPtr& operator[](unsigned long column);
        void erase(List::iterator entry) { mEntries.erase(entry); }
        void clear() { mEntries.clear(); }
        bool empty() const { return mEntries.empty(); }
        List::iterator begin() { return mEntries.begin(); }
        List::iterator end() { return mEntries.end(); }
        List::const_iterator begin() const { return mEntries.begin(); }
        List::const_iterator end() const { return mEntries.end(); }

    private:
        List mEntries;
    };
    /// The cells' rectangles that are the row's own rather than shared spans, and the views of the cells in view.
    struct RowCells {
        std::map<unsigned long, RectF> rects;
        CellViews views;
    };

    /// Made on first use.
    RowLook& Look();
    /// Made on first use.
    RowCells& Cells();
    /// Turns shared spans into rectangles of the row's own, before one of them changes alone.
    void OwnCellRects();
    /// The column of the first cell view; the row must have one.
    unsigned long FirstCellViewColumn() const { return mCells->views.begin()->first; }
    /// The child list, made on the first child.
    TreeRowList& ChildList();
    /// The column's cell view as GetCellView finds it, for the tree's own use: it does not count as handed out.
    ui::UI_SubView* CellViewOf(unsigned long column) const;
    void DetachCellViews();

    std::unique_ptr<TreeRowList> mChildRows;
    UI_MultiColumnTreeRow* mParentRow = nullptr;
    std::unique_ptr<RowLook> mLook;
    std::unique_ptr<RowCells> mCells;
    /// While set, the cells of the columns that it spans lie at mSpansTop, and the row has no rectangles of its own.
    TreeCellSpansPtr mSpans;
    double mSpansTop = 0;
    float mCustomChildHeight = 0;
    float mFontSize = kDefaultCellTextSize;
    bool mOpen;
    bool mHasCustomChild = false;
    bool mCanHaveChildren = true;
    bool mHasCustomBackgroundColor = false;
    bool mHasCustomTextColor = false;
    bool mUserSelectable = true;

    // Kept by the tree's opened-row list: the row's place in it and its top in content coordinates, summed exactly
    // however far down the row is.
    std::size_t mOpenedIndex = kNotOpened;
    double mTop = 0;
    const UI_MultiColumnTree* mOpenedIn = nullptr;
};

} // namespace qelui::controls
