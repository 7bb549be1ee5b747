/*
 * Checks a grid of fixed-size cells: how many columns fit, how rows and scroll range follow, which
 * cell a point hits, how dragging reorders items, who hears of removals, and which cells are drawn
 * at very large offsets. Cells, rows and columns count from 1, and 0 means no cell. The test grid
 * records the callbacks it receives, and its items are pointers into the fixture's array, which
 * lets an order be read back as numbers.
 */
#include <qelui/controls/lists/UI_GridControl.h>
#include <qelui/testing/ControlTest.h>

#include <gmock/gmock.h>

#include <array>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using ::testing::ElementsAre;

/// A grid of the numbers in `items`, which keeps what it hears.
class TestGrid : public UI_GridControl {
public:
    using UI_GridControl::GetCellIndexFromPoint;
    using UI_GridControl::UI_GridControl;

    // Paints the whole cell black, by which a test can pick cells out of the recorded fills.
    void DrawCell(limner::Limner* limner, const RectF& cell, int index) override
    {
        drawn.push_back(index);
        limner->GetSurface()->PaintRect({0, 0, 0, 1}, cell);
    }

    std::vector<int> drawn;
    std::vector<int> leftPresses;
    std::vector<int> rightPresses;
    int orderChanges = 0;
    std::function<void()> onOrderChanged;

private:
    void OnLButtonDown(int index, const PointF&) override { leftPresses.push_back(index); }
    void OnRButtonDown(int index, const PointF&) override { rightPresses.push_back(index); }
    void GridOrderChanged() override
    {
        // Counted before the callback runs, because a host may take the grid out of its window
        // there.
        ++orderChanges;
        if (onOrderChanged)
            onOrderChanged();
    }
};

// Global because the remove function gets just the item and its index, with nothing that leads
// back to the test. The fixture clears it, so no test sees what an earlier one left.
std::vector<std::pair<void*, int>> gRemoved;

void NoteRemoval(void* item, int index)
{
    gRemoved.emplace_back(item, index);
}

class GridControlTest : public ControlTest {
protected:
    GridControlTest() { gRemoved.clear(); }

    boost::intrusive_ptr<TestGrid> MakeGrid(const RectF& frame, int items, bool reorder = false, int cellWidth = 100,
                                            int cellHeight = 80)
    {
        auto grid = mWindow->Add<TestGrid>(frame, cellWidth, cellHeight, reorder);
        // The grid stores addresses in mItems, so a test can ask for 40 items at most.
        for (int i = 0; i < items; ++i)
            grid->AddItem(&mItems[static_cast<std::size_t>(i)]);
        return grid;
    }

    // Takes the item's number, which starts at 1, and not its index in the array.
    void* Item(int number) { return &mItems[static_cast<std::size_t>(number - 1)]; }

    /// The items' numbers in the grid's order.
    std::vector<int> Order(const UI_GridControl& grid)
    {
        std::vector<int> order;
        // An item's distance from the start of mItems gives its number, so this works just for
        // grids filled from that array.
        for (int i = 1; i <= grid.GetNumItems(); ++i)
            order.push_back(static_cast<int>(static_cast<int*>(grid.GetCellData(i)) - mItems.data()) + 1);
        return order;
    }

    /// The centre of cell `index`, in the inner view.
    PointF Centre(const UI_GridControl& grid, int index)
    {
        const RectF cell = grid.GetInnerView()->GetCellRect(index);
        return {cell.x + cell.width / 2, cell.y + cell.height / 2};
    }

    std::array<int, 40> mItems{};
};

TEST_F(GridControlTest, ItemsFlowIntoTheColumnsThatFitAndReflowWhenWidened)
{
    const auto grid = MakeGrid({0, 0, 350, 290}, 7);
    // 350 holds three cells of 100. Seven items then need three rows, so the content is 300 by 240
    // and cell 4 starts the second row.
    EXPECT_EQ(grid->GetNumCols(), 3);
    EXPECT_EQ(grid->GetNumRows(), 3);
    EXPECT_EQ(grid->GetScrollView()->GetContentRectF(), RectF(0, 0, 300, 240));
    EXPECT_EQ(grid->GetInnerView()->GetCellRect(4), RectF(0, 80, 100, 80));
    EXPECT_EQ(grid->GetCellData(3, 1), Item(7));
    EXPECT_EQ(grid->GetCellData(3, 2), nullptr);
    for (const auto& [row, column] : {std::pair(0, 1), std::pair(1, 0), std::pair(-1, 2), std::pair(2, -1)})
        EXPECT_EQ(grid->GetCellData(row, column), nullptr) << row << ", " << column;
    EXPECT_EQ(grid->GetCellData(0), nullptr);
    EXPECT_EQ(grid->GetCellData(8), nullptr);

    grid->UI_SetLocalRectF({0, 0, 420, 290});
    EXPECT_EQ(grid->GetNumCols(), 4);
    EXPECT_EQ(grid->GetNumRows(), 2);

    // An item that starts a row makes the content a row taller.
    grid->AddItem(Item(8));
    // At four columns the eighth item fills the second row and the ninth opens a third: 3 * 80 =
    // 240.
    grid->AddItem(Item(9));
    EXPECT_EQ(grid->GetNumRows(), 3);
    EXPECT_EQ(grid->GetScrollView()->GetContentRectF().height, 240);
}

TEST_F(GridControlTest, TheLastColumnIsNeverUnderTheVerticalBar)
{
    const auto grid = MakeGrid({0, 0, 300, 200}, 6); // three columns, two rows: no bar
    EXPECT_EQ(grid->GetNumCols(), 3);
    // Three rows need 240 of the 200 in view, so a bar appears and narrows the view below 300.
    // Just two columns fit then, and seven items take four rows.
    grid->AddItem(Item(7)); // a third row brings the bar
    const float viewable = grid->GetScrollView()->GetViewableRectF().width;
    ASSERT_LT(viewable, 300);
    EXPECT_EQ(grid->GetNumCols(), 2);
    EXPECT_EQ(grid->GetNumRows(), 4);
    EXPECT_LE(grid->GetInnerView()->UI_GetLocalRectF().width, viewable);

    ASSERT_TRUE(grid->MakeCellVisible(7, UI_GridControl::DisplayPos::Top, UI_GridControl::DisplayPos::Bottom));
    const RectF viewed = grid->GetScrollView()->GetViewedContentRectF();
    // Cell 7 is in the fourth row, which ends at 4 * 80 = 320, the bottom of the content.
    EXPECT_EQ(viewed.y + viewed.height, 320);
    for (const int index : {0, -1, 8})
        EXPECT_FALSE(
            grid->MakeCellVisible(index, UI_GridControl::DisplayPos::Nearest, UI_GridControl::DisplayPos::Nearest));
}

TEST_F(GridControlTest, PressesTellTheItemUnderThemOrNone)
{
    const auto grid = MakeGrid({0, 0, 350, 290}, 7);
    mInput.Click(*grid->GetInnerView(), Centre(*grid, 5));
    // The point is in row 3, column 3, which would be cell 9 of 7, so the press reports 0.
    mInput.Click(*grid->GetInnerView(), {250, 200}); // the empty part of the last row
    mInput.Click(*grid->GetInnerView(), Centre(*grid, 7), MouseButton::Right);
    EXPECT_THAT(grid->leftPresses, ElementsAre(5, 0));
    EXPECT_THAT(grid->rightPresses, ElementsAre(7));
    // Column 2 of row 2 is 3 + 2 = 5. Coordinates that fit no int, or are not numbers, must give 0
    // and not an index made from a bad conversion.
    EXPECT_EQ(grid->GetCellIndexFromPoint({150, 90}, /*inViewCoordinates=*/false), 5);
    EXPECT_EQ(grid->GetCellIndexFromPoint({150, 1e30f}, false), 0);
    EXPECT_EQ(grid->GetCellIndexFromPoint({std::nanf(""), 10}, false), 0);

    // A grid made with no cell size finds nothing, counts one column, and takes clicks.
    const auto empty = MakeGrid({0, 300, 200, 100}, 3, /*reorder=*/true, 0, 0);
    EXPECT_EQ(empty->GetNumCols(), 1);
    mInput.Click(*empty->GetInnerView(), {5, 5});
    EXPECT_THAT(empty->leftPresses, ElementsAre(0));
    EXPECT_FALSE(empty->SetCellWidth(0));
    EXPECT_TRUE(empty->SetCellWidth(50));
    EXPECT_TRUE(empty->SetCellHeight(20));
    EXPECT_EQ(empty->GetNumCols(), 4);
}

TEST_F(GridControlTest, DraggingAnItemShiftsTheOthersAndTheHostHearsOnceAtTheRelease)
{
    const auto grid = MakeGrid({0, 0, 350, 290}, 7, /*reorder=*/true);
    UI_Node& inner = *grid->GetInnerView();
    mInput.MoveTo(inner, Centre(*grid, 2));
    mInput.Press();
    // Centre names places, not items. The dragged item takes the place under the pointer and those
    // between close up, already during the drag; the host is told at the release.
    mInput.MoveTo(inner, Centre(*grid, 3));
    EXPECT_THAT(Order(*grid), ElementsAre(1, 3, 2, 4, 5, 6, 7));
    mInput.MoveTo(inner, Centre(*grid, 5));
    EXPECT_THAT(Order(*grid), ElementsAre(1, 3, 4, 5, 2, 6, 7));
    EXPECT_EQ(grid->orderChanges, 0);
    mInput.Release();
    EXPECT_EQ(grid->orderChanges, 1);

    mInput.Click(inner, Centre(*grid, 1)); // no move: no change
    EXPECT_EQ(grid->orderChanges, 1);

    // Escape puts the item back, and the host hears nothing.
    mInput.MoveTo(inner, Centre(*grid, 1));
    mInput.Press();
    mInput.MoveTo(inner, Centre(*grid, 6));
    EXPECT_THAT(Order(*grid), ElementsAre(3, 4, 5, 2, 6, 1, 7));
    // Ends the drag while the button is still down, so the release after it must not report a
    // change.
    mInput.PressKey(Key::Escape);
    EXPECT_THAT(Order(*grid), ElementsAre(1, 3, 4, 5, 2, 6, 7));
    mInput.Release();
    EXPECT_EQ(grid->orderChanges, 1);
}

TEST_F(GridControlTest, AHostMayRemoveTheGridWhenTheOrderChanges)
{
    auto grid = MakeGrid({0, 0, 350, 290}, 4, /*reorder=*/true);
    // A plain pointer, because the function is stored in the grid and an owning one would keep the
    // grid alive through itself.
    grid->onOrderChanged = [this, weak = grid.get()] { mWindow->ChildRemove(weak); };
    // Holds the inner view, which the input still needs after the grid has left the window.
    const boost::intrusive_ptr<UI_Node> inner = grid->GetInnerView();
    // Worked out now, while the test still has its pointer to the grid.
    const PointF from = Centre(*grid, 1), to = Centre(*grid, 2);
    // From here the test does not keep the grid alive, so the callback's ChildRemove may destroy
    // it while the release is being handled.
    grid.reset();
    mInput.MoveTo(*inner, from);
    mInput.Press();
    mInput.MoveTo(*inner, to);
    mInput.Release();
    EXPECT_FALSE(inner->UI_IsChildOf(*mWindow));
}

TEST_F(GridControlTest, TheRemoveFunctionHearsEachItemThatLeaves)
{
    auto grid = MakeGrid({0, 0, 350, 290}, 5);
    grid->RegisterRemoveItemFn(NoteRemoval);
    EXPECT_FALSE(grid->RemoveItem(0));
    EXPECT_FALSE(grid->RemoveItem(6));
    EXPECT_TRUE(gRemoved.empty());
    EXPECT_TRUE(grid->RemoveItem(2));
    EXPECT_THAT(gRemoved, ElementsAre(std::pair(Item(2), 2)));
    gRemoved.clear();
    EXPECT_TRUE(grid->RemoveAllItems());
    // The indices are those from before the call, 1 to 4, and do not restart at 1 as items go.
    // Item 2 left earlier, so item 3 stands at 2.
    EXPECT_THAT(gRemoved, ElementsAre(std::pair(Item(1), 1), std::pair(Item(3), 2), std::pair(Item(4), 3),
                                      std::pair(Item(5), 4)));
    // Without items the scroll range goes too.
    EXPECT_EQ(grid->GetNumRows(), 0);
    EXPECT_EQ(grid->GetScrollView()->GetContentRectF().height, 0);
    mInput.Click(*grid->GetInnerView(), {10, 10});
    EXPECT_THAT(grid->leftPresses, ElementsAre(0));

    grid->AddItem(Item(9));
    gRemoved.clear();
    // Dropping the grid counts as removal too: once the window and the test have let go, the item
    // still in it is reported.
    mWindow->ChildRemove(grid);
    grid.reset();
    EXPECT_THAT(gRemoved, ElementsAre(std::pair(Item(9), 1)));
}

TEST_F(GridControlTest, OnlyTheRowsInViewAreDrawn)
{
    const auto grid = MakeGrid({0, 0, 350, 200}, 40); // three columns of 14 rows, 80 high
    // A negative offset moves the view down the content, here to 400.
    grid->GetScrollView()->OffsetScroll({0, -400}, nullptr, nullptr, false);
    Paint(*grid);
    // Rows 6 to 8 meet the view from 400 to 600.
    std::vector<int> expected;
    // With three columns row 6 starts at cell 5 * 3 + 1 = 16, and row 8 ends at 8 * 3 = 24.
    for (int index = 16; index <= 24; ++index)
        expected.push_back(index);
    // The order of drawing is left open, but a cell drawn twice would still show.
    std::sort(grid->drawn.begin(), grid->drawn.end());
    EXPECT_EQ(grid->drawn, expected);
}

TEST_F(GridControlTest, CellsFarDownAreHandedToTheSurfaceOnTheirExactPixels)
{
    // Cells so tall that the last one's top lies past 2^24, on an odd pixel that a float cannot hold: drawn from the
    // first pixel in view, it ends on the view's bottom as the first cell starts on the view's top.
    constexpr int kCellHeight = 5'592'407;
    constexpr int kItems = 4;
    constexpr float kViewHeight = 200;
    const auto grid = MakeGrid({0, 0, 120, kViewHeight}, kItems, /*reorder=*/false, /*cellWidth=*/100, kCellHeight);
    ASSERT_EQ(grid->GetNumCols(), 1);
    const auto cellsDrawn = [&] {
        // Cleared for each paint, so the indices checked later come from the last one. The black
        // fills are those made by DrawCell.
        grid->drawn.clear();
        std::vector<RectF> cells;
        for (const DrawCall& call : Paint(*grid).GetCalls(DrawKind::Fill))
            if (call.color == limner::ColorRGBA{0, 0, 0, 1})
                cells.push_back(call.bounds);
        return cells;
    };
    const std::vector<RectF> atTop = cellsDrawn();
    ASSERT_EQ(atTop.size(), 1u);
    EXPECT_EQ(atTop[0].y, 0);

    grid->GetScrollView()->OffsetScroll({0, -static_cast<float>(kItems) * kCellHeight}, nullptr, nullptr, false);
    ASSERT_EQ(grid->GetScrollView()->GetScrollBarY()->GetValue().second, static_cast<float>(kItems) * kCellHeight);
    const std::vector<RectF> atBottom = cellsDrawn();
    ASSERT_EQ(atBottom.size(), atTop.size());
    EXPECT_EQ(grid->drawn, std::vector<int>{kItems});
    // The top is far above the view, at 200 - 5,592,407. Bottom and height agree only if the large
    // offsets were subtracted before rounding to float.
    EXPECT_EQ(atBottom[0].Bottom(), kViewHeight);
    EXPECT_EQ(atBottom[0].height, static_cast<float>(kCellHeight));
}

TEST_F(GridControlTest, CellsPastWhatAnIntHoldsOfPixelsHaveTheirPlace)
{
    // Rows of a hundred million pixels: the 23rd row starts past 2^31.
    constexpr int kCellHeight = 100'000'000;
    constexpr int kItems = 25;
    std::vector<int> items(kItems);
    const auto grid = mWindow->Add<TestGrid>(RectF(0, 0, 120, 200), 100, kCellHeight, /*reorder=*/false);
    for (int& item : items)
        grid->AddItem(&item);
    ASSERT_EQ(grid->GetNumCols(), 1);
    // Cell 22 starts at 2.1 billion, below 2^31 = 2,147,483,648, and cell 23 at 2.2 billion, above
    // it. The expected value is multiplied in double and rounded to float once.
    for (const int index : {22, 23, kItems}) {
        const RectF cell = grid->GetInnerView()->GetCellRect(index);
        EXPECT_EQ(cell, RectF(0, static_cast<float>((index - 1) * double(kCellHeight)), 100, kCellHeight)) << index;
    }
    // The window keeps the grid beyond this test's local vector, so the grid must give up its
    // pointers to the items first.
    grid->RemoveAllItems();
}

} // namespace
} // namespace qelui::controls
