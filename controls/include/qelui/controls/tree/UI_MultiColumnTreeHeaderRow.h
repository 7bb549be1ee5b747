#pragma once

#include <qelui/controls/base/UI_ColorChangeSupport.h>
#include <qelui/ui/input/InputCapture.h>
#include <qelui/ui/node/UI_SubView.h>

#include <list>
#include <map>
#include <unordered_map>
#include <vector>

namespace qelui::controls {

class UI_MultiColumnTree;
class UI_MultiColumnTreeRow;

/// The strip of column titles above a multi-column tree. It owns the identity and order of the tree's columns: each
/// has an id, a title and a least width that the user may give it; its place in the order is its index in the tree,
/// which keeps the widths.
///
/// The user clicks a title to sort by it (again to reverse), drags a title to move its column, drags a separator to
/// resize a column (Escape restores it) and double-clicks one to fit the column to its contents. The header installs
/// the tree's row comparison: the rows' sort texts in the sort column, ignoring the case of ASCII letters.
///
/// Made for a tree, it attaches itself to it (UI_MultiColumnTree::SetHeaderRow). The tree keeps it; when the tree dies
/// or takes another header, this one is left without a tree and its comparison is emptied.
class QELUI_API UI_MultiColumnTreeHeaderRow : public ui::UI_SubView, public UI_ColorChangeSupport {
public:
    using ColumnID = unsigned long;
    /// Gives the width that a column's contents take.
    using BestFitWidthFunction = SharedFunction<float(ColumnID column)>;

    /// No column, in every argument and result.
    static constexpr ColumnID kInvalidColumnID = 0;
    static constexpr float kDesiredHeight = 20;
    static constexpr float kDefaultMinimumWidth = 10;

    /// Gives each of the tree's columns an id from 1 on and sorts by the first. A null tree gets no columns.
    explicit UI_MultiColumnTreeHeaderRow(UI_MultiColumnTree* tree);
    ~UI_MultiColumnTreeHeaderRow() override;

    /// Null once the tree has died or taken another header.
    UI_MultiColumnTree* GetParentTree() const { return mTree; }
    /// The header's height in pixels: kDesiredHeight.
    float GetDesiredHeight() const { return kDesiredHeight; }

    // Columns

    /// A new column 70 wide, after `after` (at the front for kInvalidColumnID). `requestedID` 0 takes the next free
    /// id. Answers the new id, or kInvalidColumnID for an id in use or an `after` that is no column. Raises the
    /// contract error without a tree.
    ColumnID InsertColumn(const UTF16String& name, ColumnID after, ColumnID requestedID);
    /// A new column after the last, as InsertColumn makes it.
    ColumnID AppendColumn(const UTF16String& name, ColumnID requestedID);
    /// Moves the column last, then removes it, its title and the tree's last column; nothing for kInvalidColumnID.
    void RemoveColumn(ColumnID column);
    /// Puts the column before the one now at `newIndex`; -1, or an index at or past the count, puts it last.
    void MoveColumn(ColumnID column, long newIndex, bool silent);
    /// The number of columns in the order.
    unsigned long GetCountOfColumns() const { return static_cast<unsigned long>(mOrder.size()); }
    /// kInvalidColumnID past the end.
    ColumnID GetColumnAt(unsigned long index) const;
    /// -1 for a column that is not in the order.
    long GetIndexOfColumn(ColumnID column) const;
    /// The column's title; empty for an unknown column.
    UTF16String GetColumnName(ColumnID column) const;
    /// Nothing for an unknown column.
    void SetColumnName(ColumnID column, const UTF16String& name);
    /// In pixels, from the tree; 0 for an unknown column or without a tree.
    float GetColumnWidth(ColumnID column) const;
    /// Sets the tree's width of the column; nothing for an unknown column or without a tree.
    void SetColumnWidth(ColumnID column, float width);
    /// -1 for a column without one.
    float GetColumnAllowedMinimumWidth(ColumnID column) const;
    /// The least width that the user can drag the column to; nothing for an unknown column.
    void SetColumnAllowedMinimumWidth(ColumnID column, float width);
    /// Columns whose right separator is neither drawn nor dragged.
    void SetHiddenColumnSeparators(const std::vector<ColumnID>& columns) { mHiddenSeparators = columns; }
    /// Replaces the function that ResizeColumnToFitContents asks.
    void SetColumnBestFitWidthCallback(const BestFitWidthFunction& function) { mBestFitWidth = function; }
    /// The best-fit width, room for the triangles in their column, and room for the title and the sort arrow.
    void ResizeColumnToFitContents(ColumnID column);

    // Sorting

    /// The column whose sort texts order the rows; kInvalidColumnID for none.
    ColumnID GetSortColumn() const { return mSortColumn; }
    /// True for ascending; the order in which the sort column's texts sort.
    bool IsSortDirectionAscending() const { return mSortAscending; }
    /// Sorts the tree, also when the column is the sort column already.
    void SetSortColumn(ColumnID column);
    /// Sorts the tree again and repaints when the direction changes.
    void SetSortDirection(bool ascending);
    /// Whether the sort column's title shows the direction's arrow, which it does only while the rows follow a sort:
    /// with the tree's sort texts, or with a sorting function of the host's own.
    void ShowSortIndicator(bool show) { mShowSortIndicator = show; }

    // What the user may do

    /// Whether the user may drag titles to move columns.
    void SetAllowUserColumnMove(bool allow) { mAllowUserColumnMove = allow; }
    /// See SetAllowUserColumnMove.
    bool GetAllowUserColumnMove() const { return mAllowUserColumnMove; }
    /// Whether the user may drag separators; `allowFirstColumn` also lets the first column be resized.
    void SetAllowColumnResizingByUser(bool allow, bool allowFirstColumn);
    /// Whether the user may resize the first column.
    bool GetAllowUserFirstColumnResize() const { return mAllowColumnResizing && mAllowFirstColumnResize; }
    /// Whether the user may move columns by their titles; `allowFirstColumn` also lets the first column move.
    void SetAllowColumnMovingByUser(bool allow, bool allowFirstColumn);
    /// Whether the user may move the first column.
    bool GetAllowUserFirstColumnMove() const { return mAllowColumnMoving && mAllowFirstColumnMove; }

    // Node hooks

    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoCursor(UI_Node* target, const PointF& point, Flags<unsigned char> modKeys) override;

protected:
    friend class ColumnCapture;
    friend class ColumnSeparatorCapture;

    /// The installed row comparison: whether a goes before b.
    bool OnSortIsRowLess(UI_MultiColumnTreeRow* a, UI_MultiColumnTreeRow* b);

    /// In header coordinates; for a column that is not in the order, width 0 past the last title.
    RectF GetColumnRect(ColumnID column) const;
    /// The column whose title lies under the point, in header coordinates; kInvalidColumnID for none.
    ColumnID GetColumnAtPosition(const PointF& point) const;
    /// The column whose right separator lies under the point.
    ColumnID GetColumnSeparatorAtPosition(const PointF& point) const;
    /// Shows the title of `column` dragged, its left at `x`; kInvalidColumnID ends the display. Repaints.
    void SetColumnBeingDragged(ColumnID column, float x);
    /// How far from the title's left the pointer holds it, in pixels.
    void SetColumnBeingDraggedOffset(float offset) { mDragOffset = offset; }
    /// The column whose title is being dragged; kInvalidColumnID for none.
    ColumnID GetColumnBeingDragged() const { return mColumnBeingDragged; }
    /// Shows the closed hand.
    virtual void SetColumnMoveCursor() const;
    /// Shows the left-right arrows.
    virtual void SetColumnResizeCursor() const;

private:
    friend class UI_MultiColumnTree;

    struct ColumnSpan {
        ColumnID column;
        float left, right; ///< The right edge includes the separator pixel.
    };

    /// Where the first title starts: the tree's content scrolls the titles with it.
    float GetFirstColumnX() const;
    std::vector<ColumnSpan> GetColumnSpans() const;
    bool IsSeparatorHidden(ColumnID column) const;
    bool IsFirstColumn(ColumnID column) const { return !mOrder.empty() && mOrder.front() == column; }
    /// The user may drag this column's title.
    bool MayMove(ColumnID column) const;
    /// The user may drag this column's separator.
    bool MayResize(ColumnID column) const;
    /// Called by the tree when it dies or takes another header.
    void DetachFromTree();
    /// Whether the tree's rows follow a sort: the host's own sorting function, or this header's comparison over the
    /// tree's sort texts. Without either, a sort keeps the rows as they are, and no arrow claims an order.
    bool SortsRows() const;
    /// While the tree sorts, each row's sort text is asked for once.
    void BeginSortPass();
    void EndSortPass();
    const UTF16String& GetSortText(UI_MultiColumnTreeRow* row, unsigned long column);

    UI_MultiColumnTree* mTree;
    BestFitWidthFunction mBestFitWidth;
    std::map<ColumnID, UTF16String> mNames;
    std::map<ColumnID, float> mMinimumWidths;
    std::list<ColumnID> mOrder;
    ColumnID mNextColumnID = 1;
    ColumnID mSortColumn = kInvalidColumnID;
    bool mSortAscending = true;
    bool mShowSortIndicator = true;
    bool mAllowUserColumnMove = true;
    ColumnID mColumnBeingDragged = kInvalidColumnID;
    float mDragPosition = 0;
    float mDragOffset = 0;
    std::vector<ColumnID> mHiddenSeparators;
    bool mAllowColumnResizing = true;
    bool mAllowFirstColumnResize = true;
    bool mAllowColumnMoving = true;
    bool mAllowFirstColumnMove = true;
    /// The comparison this header gave its tree, emptied when the two part.
    SharedFunction<bool(UI_MultiColumnTreeRow*, UI_MultiColumnTreeRow*)> mComparison;
    int mSortPassDepth = 0;
    long mSortPassColumn = -1;
    std::unordered_map<const UI_MultiColumnTreeRow*, UTF16String> mSortTexts;
};

using UI_MultiColumnTreeHeaderRowPtr = boost::intrusive_ptr<UI_MultiColumnTreeHeaderRow>;

/// Follows a press on a column title: past 10 pixels sideways it drags the title, and the release moves the column
/// there; a click without a drag sorts by the column.
class QELUI_API ColumnCapture : public ui::InputCapture {
public:
    /// A press of `initialEvent` on the title of `column` of `header`.
    ColumnCapture(UI_MultiColumnTreeHeaderRow* header, const ui::MouseEvent& initialEvent,
                  UI_MultiColumnTreeHeaderRow::ColumnID column);
    ~ColumnCapture() override;

    /// The header; raises the invalid-type-conversion error when the capture's node is none.
    UI_MultiColumnTreeHeaderRow* GetHeaderRow() const;

protected:
    void Begin() override {}
    void End() override;
    bool DoKeyboardEvent(const ui::KeyboardEvent&) override { return false; }
    bool DoCursor(const PointF& position, ui::ModKeys modKeys) override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;

private:
    void Drop(const PointF& point);

    UI_MultiColumnTreeHeaderRow::ColumnID mColumn;
    bool mMoving = false;
};

/// Follows a press on a column separator: the column's width follows the pointer, down to its least width, and a
/// cancel restores the width that it had.
class QELUI_API ColumnSeparatorCapture : public ui::InputCapture {
public:
    /// A press of `initialEvent` on the separator right of `column` of `header`.
    ColumnSeparatorCapture(UI_MultiColumnTreeHeaderRow* header, const ui::MouseEvent& initialEvent,
                           UI_MultiColumnTreeHeaderRow::ColumnID column);
    ~ColumnSeparatorCapture() override;

    /// The header; raises the invalid-type-conversion error when the capture's node is none.
    UI_MultiColumnTreeHeaderRow* GetHeaderRow() const;

protected:
    void Begin() override {}
    void End() override;
    bool DoKeyboardEvent(const ui::KeyboardEvent&) override { return false; }
    bool DoCursor(const PointF& position, ui::ModKeys modKeys) override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;

private:
    UI_MultiColumnTreeHeaderRow::ColumnID mColumn;
    float mMinimumWidth;
    float mInitialWidth;
    bool mResizeAllowed;
};

} // namespace qelui::controls
