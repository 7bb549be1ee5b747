/*
 * Shows items, kept as untyped pointers, in a vertically scrolling grid of equal cells filled row
 * by row. The control holds a scroll view around an inner view, and the inner view keeps the items
 * and does the cell arithmetic. Adding or removing items, or resizing the cells or the control,
 * runs RecalcLayout, which takes the columns from the viewed width and the rows from the item
 * count. Drawing and mouse presses go the other way, from the inner view to the control's
 * handlers. Items, rows and columns count from 1, and index 0 stands for no item.
 */
#include <qelui/controls/lists/UI_GridControl.h>

#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <algorithm>
#include <cmath>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

/// The width of a grid's tooltip over its cells.
constexpr long kToolTipWidth = 400;
/// Keeps the column count, and the indexes made of it, far from the integer limits.
constexpr int kMaxColumns = 1 << 16;

} // namespace

/// Follows a reordering drag: the pressed item moves to the cell under the pointer as it passes. Cancelling puts it
/// back where it started.
class UI_GridControlInnerView::GridInputCapture : public InputCapture {
public:
    GridInputCapture(UI_GridControlInnerView* view, const MouseEvent& initialEvent, int index)
        : InputCapture(UI_NodePtr(view), initialEvent), mStartIndex(index), mCurrentIndex(index), mView(view)
    {}

    // One move from the current place to the first undoes the whole drag, since moving one item
    // never changes the order of the others among themselves. GridOrderChanged is not called for
    // it.
    void Cancel() override
    {
        // MoveItem does not check its indexes, and the item count may have shrunk during the drag.
        if (mCurrentIndex != mStartIndex && mCurrentIndex >= 1 && mCurrentIndex <= mView->GetCount() &&
            mStartIndex >= 1 && mStartIndex <= mView->GetCount()) {
            mView->MoveItem(mCurrentIndex, mStartIndex);
            mView->UI_Invalidate();
        }
        // A second Cancel then finds nothing to move back.
        mCurrentIndex = mStartIndex;
        InputCapture::Cancel();
    }

protected:
    bool DoMouseEvent(const MouseEvent& event) override
    {
        const KeepAlive alive(mView);
        if (event.IsEndDragEvent(GetInitialMouseEvent())) {
            // Ended without cancelling, so that the item stays where the drag has put it. The grid
            // hears of the new order once, here, and not at all if the item is back at its start.
            UI_NodeManager::Get()->EndInputCapture(/*cancel=*/false);
            if (mCurrentIndex != mStartIndex && mView->mGrid)
                mView->mGrid->GridOrderChanged();
            mView->UI_DoMouseEvent(mView, event);
            return false;
        }
        if (!event.IsAction(MouseEvent::Action::Move))
            return false;
        const int index = mView->GetCellIndexFromPoint(event.GetPosition());
        // Over no item the dragged one stays at its last place. A current index of 0 means the
        // press hit no item, so there is nothing to drag.
        if (index >= 1 && index != mCurrentIndex && mCurrentIndex != 0) {
            mView->MoveItem(mCurrentIndex, index);
            mCurrentIndex = index;
            if (mView->mGrid)
                mView->mGrid->MakeCellVisible(index, UI_GridControl::DisplayPos::Nearest,
                                              UI_GridControl::DisplayPos::Nearest);
            mView->UI_Invalidate();
        }
        return true;
    }

private:
    int mStartIndex;
    int mCurrentIndex;
    UI_GridControlInnerView* mView;
};

// The inner view

UI_GridControlInnerView::UI_GridControlInnerView(UI_GridControl* grid, int cellWidth, int cellHeight, bool reorder)
    : mGrid(grid), mCellWidth(cellWidth), mCellHeight(cellHeight), mReorder(reorder)
{
    UI_SetNodeID("UI_GridControlInnerView");
}

UI_GridControlInnerView::~UI_GridControlInnerView()
{
    RemoveAll();
}

void UI_GridControlInnerView::RemoveAll()
{
    // The list is emptied before the callbacks run, so one that looks at the grid finds no items
    // left. Each still gets the index its item had before: 1, 2, 3 and so on.
    const std::vector<void*> items = std::exchange(mItems, {});
    if (mRemoveItem) {
        for (std::size_t i = 0; i < items.size(); ++i)
            mRemoveItem(items[i], static_cast<int>(i) + 1);
    }
}

// Both indexes must lie within 1 and the item count. The target is the item's index after the
// move: in A B C D, moving 1 to 3 first leaves B C D, then gives B C A D, with A third.
void UI_GridControlInnerView::MoveItem(int from, int to)
{
    void* const item = mItems[static_cast<std::size_t>(from - 1)];
    mItems.erase(mItems.begin() + (from - 1));
    mItems.insert(mItems.begin() + (to - 1), item);
}

RectF UI_GridControlInnerView::GetCellRect(int row, int column) const
{
    const RectF bounds = UI_GetLocalRectF();
    // In double: far down a tall grid the product passes what an int holds.
    const auto start = [](float origin, int place, int size) {
        return static_cast<float>(origin + (static_cast<double>(place) - 1) * size);
    };
    return {start(bounds.x, column, mCellWidth), start(bounds.y, row, mCellHeight), static_cast<float>(mCellWidth),
            static_cast<float>(mCellHeight)};
}

RectF UI_GridControlInnerView::GetCellRect(int index) const
{
    const auto [row, column] = GetCellPosition(index);
    return GetCellRect(row, column);
}

// With 4 columns, index 6 gives 5 / 4 + 1 = row 2 and 5 % 4 + 1 = column 2. The floor of one
// column keeps the division valid before any layout.
std::pair<int, int> UI_GridControlInnerView::GetCellPosition(int index) const
{
    const int columns = std::max(mColumnCount, 1);
    return {(index - 1) / columns + 1, (index - 1) % columns + 1};
}

// The inverse of GetCellPosition, with 0 for a place that holds no item. In 4 columns with 6
// items, row 2, column 3 would be index 7, so it gives 0. The product is made in 64 bits so that a
// large row cannot overflow it.
int UI_GridControlInnerView::GetCellIndex(int row, int column) const
{
    if (row < 1 || column < 1 || column > mColumnCount)
        return 0;
    const long long index = static_cast<long long>(mColumnCount) * (row - 1) + column;
    return index <= GetCount() ? static_cast<int>(index) : 0;
}

// Takes a point in this view's own coordinates, so with the scroll offset included.
int UI_GridControlInnerView::GetCellIndexFromPoint(const PointF& point) const
{
    if (mCellWidth < 1 || mCellHeight < 1 || !std::isfinite(point.x) || !std::isfinite(point.y))
        return 0;
    const float width = static_cast<float>(mCellWidth), height = static_cast<float>(mCellHeight);
    // Past the cells on any side there is no item; checking first keeps the conversions in range.
    if (point.x <= -width || point.y <= -height || point.x >= static_cast<float>(mColumnCount) * width ||
        point.y >= static_cast<float>(mRowCount) * height)
        return 0;
    const int column = static_cast<int>(point.x) / mCellWidth + 1;
    const int row = static_cast<int>(point.y) / mCellHeight + 1;
    // The limits above are float products and may be rounded, so the whole-number results are
    // tested again.
    if (column > mColumnCount || row > mRowCount)
        return 0;
    return GetCellIndex(row, column);
}

// Counts the whole cells that fit: a viewed width of 350 with cells of 100 gives 3. A width below
// one cell still gives one column, and a width that is not finite leaves the count as it was.
bool UI_GridControlInnerView::ComputeColumnCount(const RectF& bounds)
{
    const float width = mScrollView ? mScrollView->GetViewedContentRectF().width : bounds.width;
    if (mCellWidth > 0 && std::isfinite(width))
        mColumnCount = static_cast<int>(
            std::clamp(std::floor(width / static_cast<float>(mCellWidth)), 1.0f, static_cast<float>(kMaxColumns)));
    mColumnCount = std::max(mColumnCount, 1);
    return true;
}

bool UI_GridControlInnerView::RecalcLayout()
{
    const KeepAlive alive(this);
    const auto updateScrollView = [this] {
        if (!mScrollView || !mGrid)
            return;
        mScrollView->UI_SetLocalRectF(mGrid->UI_GetLocalRectF());
        mScrollView->SetContentRectF(UI_GetLocalRectF());
        mScrollView->Update();
    };
    // Tells the scroll view only when the size has really changed, and returns whether it did.
    const auto resize = [&](float width, float height) {
        const RectF bounds = UI_GetLocalRectF();
        if (bounds.width == width && bounds.height == height)
            return false;
        UI_SetLocalRectF({bounds.x, bounds.y, width, height});
        updateScrollView();
        return true;
    };
    if (mItems.empty()) {
        // The scroll range goes with the last item.
        mRowCount = 0;
        // The resize updates the scroll view by itself if the height changes; otherwise it is done
        // here, so it happens once either way.
        if (!resize(UI_GetLocalRectF().width, 0))
            updateScrollView();
        return true;
    }
    const auto layOut = [&] {
        ComputeColumnCount(UI_GetLocalRectF());
        // Rounds up, so a partly filled last row counts: 7 items in 3 columns make (7 + 2) / 3 = 3
        // rows.
        mRowCount = (GetCount() + mColumnCount - 1) / mColumnCount;
        resize(static_cast<float>(mColumnCount) * static_cast<float>(mCellWidth),
               static_cast<float>(mRowCount) * static_cast<float>(mCellHeight));
    };
    layOut();
    // A vertical bar that came or went changes the viewed width: lay out once more for it.
    const int columns = mColumnCount;
    // For example, 300 units hold 3 cells of 100, but a bar that takes 16 leaves 284 and room for
    // 2. There is no third pass, so a bar that comes and goes with the column count cannot keep
    // this running.
    ComputeColumnCount(UI_GetLocalRectF());
    if (mColumnCount != columns)
        layOut();
    return true;
}

void UI_GridControlInnerView::UI_Draw(Limner* limner) const
{
    const ScSurfaceState state(*limner->GetSurface());
    utils::ClipToRect(UI_GetLocalRectF(), limner);
    DrawCells(limner);
}

// Draws only the rows that meet the clip, so the cost follows what is in view and not the item
// count.
void UI_GridControlInnerView::DrawCells(Limner* limner) const
{
    if (!mGrid || mItems.empty() || mCellHeight < 1)
        return;
    SurfaceInterface& surface = *limner->GetSurface();
    const ScSurfaceState moved(surface);
    // The cells are drawn from the first pixel in view: far down a long grid a float holds their places in this view
    // only to a few pixels, and the back end's whole-pixel ways end long before.
    const UI_ScrollView::ContentPoint origin =
        mScrollView ? mScrollView->MoveSurfaceToViewedOrigin(limner) : UI_ScrollView::ContentPoint{};
    const RectF bounds = UI_GetLocalRectF();
    const RectF drawn(static_cast<float>(bounds.x - origin.x), static_cast<float>(bounds.y - origin.y), bounds.width,
                      bounds.height);
    const Rect32 visible = surface.GetMinimumVerticalClipBounds(Rect32(drawn));
    // The rows that meet it, counted from the view's top.
    const double top = visible.y + origin.y - bounds.y;
    const double bottom = top + visible.height;
    const double cell = mCellHeight;
    const double rows = mRowCount;
    // With cells 20 high and a visible part from 50 to 110, this gives floor(2.5) + 1 = 3 and
    // ceil(5.5) = 6, so rows 3 to 6 are drawn. Limiting the values while they are doubles keeps
    // the conversions to int in range.
    const int firstRow = static_cast<int>(std::min(std::max(std::floor(top / cell) + 1, 1.0), rows + 1));
    const int lastRow = static_cast<int>(std::min(std::max(std::ceil(bottom / cell), 0.0), rows));
    const int columns = std::max(mColumnCount, 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const int index = (row - 1) * columns + column;
            // The last row may be only partly filled, and nothing follows it.
            if (index > GetCount())
                return;
            const double x = bounds.x + static_cast<double>(column - 1) * mCellWidth - origin.x;
            const double y = bounds.y + static_cast<double>(row - 1) * mCellHeight - origin.y;
            mGrid->DrawCell(limner,
                            {static_cast<float>(x), static_cast<float>(y), static_cast<float>(mCellWidth),
                             static_cast<float>(mCellHeight)},
                            index);
        }
    }
}

bool UI_GridControlInnerView::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    const KeepAlive alive(this);
    SendHover(event);
    if (!mGrid)
        return false;
    if (event.IsAction(MouseEvent::Action::Move)) {
        // The tooltip is read from the grid at every move, after the hover was sent, so the
        // control can give a different text as the pointer travels.
        const UTF16String text = mGrid->UI_GetToolTip();
        if (text != UI_GetToolTip()) {
            if (!UI_GetToolTip().empty())
                UI_DisplayToolTip(true);
            UI_SetToolTip(text, kToolTipWidth);
        }
    }
    if (target != this || !event.IsAction(MouseEvent::Action::ButtonDown))
        return false;
    int index = GetCellIndexFromPoint(event.GetPosition());
    if (index < 0 || index > GetCount())
        index = 0;
    // The handlers get the position relative to the visible part: a press at y 530 with the
    // content scrolled by 500 arrives as 30. The capture below gets the event unchanged, in this
    // view's coordinates.
    PointF position = event.GetPosition();
    if (mScrollView)
        position.y -= mScrollView->GetViewedContentRectF().y;
    if (event.IsButton(MouseButton::Left)) {
        mGrid->OnLButtonDown(index, position);
        // The grid is tested again because the handler may have destroyed the control, whose
        // destructor clears this pointer.
        if (mReorder && mGrid)
            UI_NodeManager::Get()->BeginInputCapture(MakeRef<GridInputCapture>(this, event, index));
    } else if (event.IsButton(MouseButton::Right)) {
        mGrid->OnRButtonDown(index, position);
    }
    return true;
}

// The control

UI_GridControl::UI_GridControl(int cellWidth, int cellHeight, bool reorder)
    : mInnerView(MakeRef<UI_GridControlInnerView>(this, cellWidth, cellHeight, reorder)),
      mScrollView(MakeRef<UI_ScrollView>(UI_ScrollView::kNoHorizontalScrollBar, mInnerView))
{
    ChildPushBack(mScrollView);
    const RectF bounds = UI_GetLocalRectF();
    mScrollView->SetContentRectF(bounds);
    mScrollView->UI_SetLocalRectF(bounds);
    mScrollView->UI_Show(true);
    mInnerView->UI_Show(true);
    mInnerView->mScrollView = mScrollView.get();
}

// The inner view can outlive the control, for instance while one of its mouse events is still
// being handled. Its plain pointers back are cleared here, and it tests them before use.
UI_GridControl::~UI_GridControl()
{
    mInnerView->mGrid = nullptr;
    mInnerView->mScrollView = nullptr;
}

bool UI_GridControl::AddItem(void* item)
{
    mInnerView->mItems.push_back(item);
    mInnerView->RecalcLayout();
    return true;
}

// The item has already left the list when the callback gets it, together with the index it had.
// The row count and scroll range follow only afterwards, in RecalcLayout.
bool UI_GridControl::RemoveItem(int index)
{
    if (index < 1 || index > GetNumItems())
        return false;
    const KeepAlive alive(this);
    auto& items = mInnerView->mItems;
    void* const item = items[static_cast<std::size_t>(index - 1)];
    items.erase(items.begin() + (index - 1));
    if (mInnerView->mRemoveItem)
        mInnerView->mRemoveItem(item, index);
    mInnerView->RecalcLayout();
    return true;
}

bool UI_GridControl::RemoveAllItems()
{
    const KeepAlive alive(this);
    mInnerView->RemoveAll();
    mInnerView->RecalcLayout();
    return true;
}

// Replaces any function set before. It is used for every later removal, also of items already in
// the grid and of those left when the inner view is destroyed.
bool UI_GridControl::RegisterRemoveItemFn(RemoveItemFunction function)
{
    mInnerView->mRemoveItem = function;
    return true;
}

int UI_GridControl::GetNumItems() const
{
    return mInnerView->GetCount();
}

int UI_GridControl::GetNumRows() const
{
    return mInnerView->mRowCount;
}

// An emptied grid keeps the column count of its last layout, while its row count drops to 0.
int UI_GridControl::GetNumCols() const
{
    return mInnerView->mColumnCount;
}

// Null means an index out of range, but also an item that was added as null.
void* UI_GridControl::GetCellData(int index) const
{
    return index >= 1 && index <= GetNumItems() ? mInnerView->mItems[static_cast<std::size_t>(index - 1)] : nullptr;
}

// A place without an item becomes index 0, which the other overload turns into null.
void* UI_GridControl::GetCellData(int row, int column) const
{
    return GetCellData(mInnerView->GetCellIndex(row, column));
}

int UI_GridControl::GetCellWidth() const
{
    return mInnerView->mCellWidth;
}

int UI_GridControl::GetCellHeight() const
{
    return mInnerView->mCellHeight;
}

// A width below 1 is refused and the old one stays, because the cell width is a divisor in the
// layout and in finding the cell under a point.
bool UI_GridControl::SetCellWidth(int width)
{
    if (width < 1)
        return false;
    mInnerView->mCellWidth = width;
    mInnerView->RecalcLayout();
    return true;
}

bool UI_GridControl::SetCellHeight(int height)
{
    if (height < 1)
        return false;
    mInnerView->mCellHeight = height;
    mInnerView->RecalcLayout();
    return true;
}

// The scroll view alone decides how far to scroll; the two display positions have no part in it.
bool UI_GridControl::MakeCellVisible(int index, DisplayPos::Value, DisplayPos::Value)
{
    if (index < 1 || index > GetNumItems())
        return false;
    mScrollView->ScrollIntoView(mInnerView->GetCellRect(index), /*updateNow=*/true);
    return true;
}

int UI_GridControl::GetCellIndexFromPoint(PointF point, bool inViewCoordinates) const
{
    // Turns a position like those given to the button handlers back into a content position: y 30
    // with 500 scrolled away is looked up at 530.
    if (inViewCoordinates)
        point.y += mScrollView->GetViewedContentRectF().y;
    return mInnerView->GetCellIndexFromPoint(point);
}

bool UI_GridControl::RecalcGridInfo()
{
    return mInnerView->RecalcLayout();
}

void UI_GridControl::UI_SizeChanged(const RectF& bounds)
{
    UI_ControlView::UI_SizeChanged(bounds);
    const KeepAlive alive(this);
    // The scroll view must have its new size first, since RecalcLayout takes the column count from
    // the width it shows.
    mScrollView->UI_SetLocalRectF(bounds);
    RecalcGridInfo();
}

} // namespace qelui::controls
