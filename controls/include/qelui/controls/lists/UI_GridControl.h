#pragma once

#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/ui/input/InputCapture.h>

#include <vector>

namespace qelui::controls {

class UI_GridControl;

/// The content of a grid control: it owns the item list, lays the cells out, draws them through the control and finds
/// the item under a point. Indexes count from 1; 0 is no item. Item i sits in row ceil(i / columns) and column
/// ((i - 1) mod columns) + 1.
class QELUI_API UI_GridControlInnerView : public UI_ControlView {
public:
    using RemoveItemFunction = void (*)(void* item, int index);

    /// The content of `grid`, which owns it, with cells of that size; `reorder` lets the user drag items.
    UI_GridControlInnerView(UI_GridControl* grid, int cellWidth, int cellHeight, bool reorder);
    /// Hands every item to the remove-item function.
    ~UI_GridControlInnerView() override;

    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;

    /// Asks the grid for each cell whose row meets the clip.
    virtual void DrawCells(limner::Limner* limner) const;
    /// Counts the columns and rows for the items and the viewed width, and sizes the view and the scroll range.
    virtual bool RecalcLayout();
    /// The whole cells that the viewed width holds, at least 1. `bounds` serves without a scroll view.
    virtual bool ComputeColumnCount(const RectF& bounds);

    // Index conversions; the rectangles are in this view's coordinates.

    /// The cell of item `index`.
    RectF GetCellRect(int index) const;
    /// The cell at `row` and `column`, from 1.
    RectF GetCellRect(int row, int column) const;
    /// Row and column of an index.
    std::pair<int, int> GetCellPosition(int index) const;
    /// 0 for a row or column below 1, a column past the count or an index past the items.
    int GetCellIndex(int row, int column) const;
    /// The item under a point of this view, or 0; 0 too while a cell size is below 1.
    int GetCellIndexFromPoint(const PointF& point) const;

private:
    friend class UI_GridControl;
    class GridInputCapture;

    void RemoveAll();
    /// Takes item `from` out and puts it back as item `to`.
    void MoveItem(int from, int to);
    int GetCount() const { return static_cast<int>(mItems.size()); }

    UI_GridControl* mGrid;
    UI_ScrollView* mScrollView = nullptr;
    std::vector<void*> mItems;
    RemoveItemFunction mRemoveItem = nullptr;
    int mCellWidth;
    int mCellHeight;
    int mRowCount = 0;
    int mColumnCount = 0;
    bool mReorder;
};

/// A flat list of client items shown as equal cells that fill the width row by row and scroll downwards. The client
/// draws each cell in DrawCell and hears presses through OnLButtonDown and OnRButtonDown. With reordering on, the user
/// drags an item to another place; GridOrderChanged tells of it at the release, and Escape puts the item back.
/// The grid does not own its items: the remove-item function is told of each that leaves, also when the grid dies.
/// The grid paints nothing of its own behind the cells: a host whose cells, with what lies behind the grid, cover it
/// with pixels that move with them, as cells over a background of one colour do, says so with
/// `GetScrollView()->SetContentOpaque(true)`, and scrolling then moves the pixels that stay in view.
class QELUI_API UI_GridControl : public UI_ControlView {
public:
    /// Where MakeCellVisible would like the cell; the cell comes into view by the least movement whatever it says.
    struct DisplayPos {
        /// See DisplayPos.
        enum Value { Nearest, Top, Middle, Bottom };
    };
    using RemoveItemFunction = UI_GridControlInnerView::RemoveItemFunction;

    /// An empty grid of cells of that size, in pixels; `reorder` lets the user drag items to other places.
    UI_GridControl(int cellWidth, int cellHeight, bool reorder);
    ~UI_GridControl() override;

    /// Appends the item, which the grid does not own, and lays out; always true.
    bool AddItem(void* item);
    /// False for an index outside 1 to the count.
    bool RemoveItem(int index);
    /// Hands every item to the remove-item function and lays out; always true.
    bool RemoveAllItems();
    /// The function told of each item that leaves the grid; null for none. Always true.
    bool RegisterRemoveItemFn(RemoveItemFunction function);

    /// The number of items.
    int GetNumItems() const;
    /// The number of rows that the items fill.
    int GetNumRows() const;
    /// The number of columns that the width holds.
    int GetNumCols() const;
    /// Null outside 1 to the count.
    void* GetCellData(int index) const;
    /// Null for a row or column below 1, or past the items.
    void* GetCellData(int row, int column) const;

    /// The width of a cell, in pixels.
    int GetCellWidth() const;
    /// The height of a cell, in pixels.
    int GetCellHeight() const;
    /// False for a size below 1.
    bool SetCellWidth(int width);
    /// False for a size below 1.
    bool SetCellHeight(int height);

    /// False for an index outside 1 to the count.
    bool MakeCellVisible(int index, DisplayPos::Value horizontal, DisplayPos::Value vertical);

    /// The view that lays out and draws the cells; the grid owns it.
    UI_GridControlInnerView* GetInnerView() const { return mInnerView.get(); }
    /// The view that scrolls the cells; the grid owns it.
    UI_ScrollView* GetScrollView() const { return mScrollView.get(); }

    /// Draws item `index` into its cell, where the limner draws it: the cells are drawn from the first pixel in view,
    /// so that far down a long grid the surface keeps every pixel, and `cell` is the cell's rectangle in the inner
    /// view's coordinates (GetCellRect) less the content's first pixel in view.
    virtual void DrawCell(limner::Limner* limner, const RectF& cell, int index) = 0;

protected:
    /// The item under a point of the inner view, or of the viewable area with `inViewCoordinates`; 0 for none.
    int GetCellIndexFromPoint(PointF point, bool inViewCoordinates) const;
    /// Lays the cells out again for the items and the width; always true.
    virtual bool RecalcGridInfo();

    void UI_SizeChanged(const RectF& bounds) override;

private:
    friend class UI_GridControlInnerView;

    /// A press on the grid; `index` is the item under it, or 0, and `point` is in the viewable area's coordinates.
    virtual void OnLButtonDown(int index, const PointF& point) {}
    virtual void OnRButtonDown(int index, const PointF& point) {}
    /// The user's drag has changed the order of the items.
    virtual void GridOrderChanged() {}

    boost::intrusive_ptr<UI_GridControlInnerView> mInnerView;
    UI_ScrollViewPtr mScrollView;
};

} // namespace qelui::controls
