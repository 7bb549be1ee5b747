#include <qelui/layout/views/UI_Grid.h>
#include <qelui/testing/HeapUse.h>
#include <qelui/testing/RecordingSurface.h>
#include <qelui/testing/UITest.h>
#include <qelui/ui/node/UI_SubView.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <vector>

namespace qelui::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsNull;

/// A node that asks for a fixed size.
struct Measured : UI_SubView {
    PointF UI_GetRecommendedSize(limner::Limner*) const override { return recommended; }
    PointF recommended;
};

using Grid = testing::UITest;

TEST(GridShape, SizesAreKeptWhereTheyRemainAndNewOnesAreFresh)
{
    UI_Grid grid(7, 7);
    EXPECT_EQ(grid.GetNumberOfRows(), 0u);

    grid.SetGridSize(0, 0);
    ASSERT_EQ(grid.GetNumberOfRows(), 1u);
    ASSERT_EQ(grid.GetNumberOfColumns(), 1u);
    EXPECT_EQ(grid.GetRowHeight(0), 32);
    EXPECT_EQ(grid.GetColumnWidth(0), 90);
    EXPECT_TRUE(grid.GetCell(0, 0)->IsVisible());
    EXPECT_FALSE(grid.GetCell(0, 0)->IsSelected());

    grid.SetGridSize(2, 2);
    grid.SetRowHeight(1, 50);
    grid.SetColumnWidth(1, 60);
    const UI_CellPtr kept = grid.GetCell(1, 1);
    grid.SetGridSize(3, 3);
    EXPECT_EQ(grid.GetCell(1, 1), kept);
    EXPECT_EQ(grid.GetRowHeight(1), 50);
    EXPECT_EQ(grid.GetRowHeight(2), 32);
    EXPECT_EQ(grid.GetColumnWidth(2), 90);
    for (unsigned long long row = 0; row < 3; ++row)
        for (unsigned long long column = 0; column < 3; ++column)
            EXPECT_NE(grid.GetCell(row, column), nullptr) << row << ", " << column;

    grid.SetGridSize(2, 2);
    EXPECT_EQ(grid.GetCell(1, 1), kept);
    EXPECT_THAT(grid.GetCell(2, 0), IsNull());
    EXPECT_THAT(grid.GetCell(0, 2), IsNull());
    EXPECT_EQ(grid.GetRowHeight(2), 0.0f);
    grid.SetColumnWidth(9, 50);
    EXPECT_EQ(grid.GetNumberOfColumns(), 2u);
}

TEST(GridShape, AReshapeKeepsTheCellsThatStayInPlaceAndMakesOnlyTheNewOnes)
{
    const struct {
        unsigned long long rows, columns, toRows, toColumns;
    } cases[] = {{3, 4, 6, 1}, {6, 1, 2, 5}, {2, 5, 4, 3}, {4, 3, 4, 3}, {4, 3, 1, 3}, {1, 3, 1, 6}};
    // Besides the cells, a reshape may allocate the list of cells and those of heights and widths.
    constexpr std::size_t kListAllocations = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.rows << " x " << c.columns << " to " << c.toRows << " x " << c.toColumns);
        UI_Grid grid;
        grid.SetGridSize(c.rows, c.columns);
        std::vector<UI_Cell*> before;
        for (unsigned long long row = 0; row < c.rows; ++row)
            for (unsigned long long column = 0; column < c.columns; ++column)
                before.push_back(grid.GetCell(row, column).get());

        const std::size_t kept = std::min(c.rows, c.toRows) * std::min(c.columns, c.toColumns);
        const testing::HeapUse use = testing::MeasureHeapUse([&] { grid.SetGridSize(c.toRows, c.toColumns); });
        EXPECT_LE(use.allocations, c.toRows * c.toColumns - kept + kListAllocations) << "cells made only to be cut";

        std::set<UI_Cell*> seen;
        for (unsigned long long row = 0; row < c.toRows; ++row)
            for (unsigned long long column = 0; column < c.toColumns; ++column) {
                UI_Cell* const cell = grid.GetCell(row, column).get();
                ASSERT_NE(cell, nullptr);
                EXPECT_TRUE(seen.insert(cell).second) << "a cell twice";
                const bool stays = row < c.rows && column < c.columns;
                const auto old = std::ranges::find(before, cell);
                if (stays)
                    EXPECT_EQ(cell, before[row * c.columns + column]) << row << ", " << column;
                else
                    EXPECT_EQ(old, before.end()) << "an old cell moved to " << row << ", " << column;
            }
    }
}

TEST(GridShape, SelectionFollowsThePointAndEndsAtEveryResize)
{
    UI_Grid grid;
    grid.SetGridSize(2, 3);
    unsigned long long row = 9, column = 9;

    EXPECT_THAT(grid.GetCellForPoint({-1, 5}, row, column), IsNull());
    EXPECT_EQ(row, 9u);
    EXPECT_EQ(grid.GetCellForPoint({95, 40}, row, column), grid.GetCell(1, 1));
    EXPECT_EQ(row, 1u);
    EXPECT_EQ(column, 1u);
    EXPECT_THAT(grid.GetCellForPoint({10, 64}, row, column), IsNull());
    EXPECT_EQ(row, 2u);

    grid.SelectCell({95, 40});
    const UI_CellPtr selected = grid.GetSelectedCell();
    ASSERT_EQ(selected, grid.GetCell(1, 1));
    EXPECT_TRUE(selected->IsSelected());
    grid.SelectCell({0, 0});
    EXPECT_FALSE(selected->IsSelected());
    EXPECT_TRUE(grid.GetCell(0, 0)->IsSelected());

    grid.SetGridSize(2, 3);
    EXPECT_THAT(grid.GetSelectedCell(), IsNull());
    EXPECT_FALSE(grid.GetCell(0, 0)->IsSelected());
    grid.SelectCell({1000, 0});
    EXPECT_THAT(grid.GetSelectedCell(), IsNull());
}

TEST_F(Grid, ACellKeepsItsNodesInOrderWithTheirOffsets)
{
    const auto view = MakeRef<UI_SubView>();
    const auto a = testing::AddChild(*view, {10, 10, 5, 5});
    const auto b = testing::AddChild(*view, {20, 12, 5, 5});
    const auto c = testing::AddChild(*view, {30, 14, 5, 5});
    UI_Cell cell;
    cell.SetLocalRectF({5, 5, 90, 32});
    for (const auto& node : {a, b, c, a})
        cell.AddNode(node);
    ASSERT_EQ(cell.GetNodeCount(), 3u);

    cell.RemoveNode(a);
    cell.RemoveNode(MakeRef<UI_SubView>());
    EXPECT_EQ(cell.GetNode(0), b);
    cell.SetLocalRectF({105, 5, 90, 32});
    cell.UpdateNodesPosition();
    EXPECT_EQ(b->UI_GetLocalRectF(/*inParent=*/true), RectF(120, 12, 5, 5));
    EXPECT_EQ(c->UI_GetLocalRectF(/*inParent=*/true), RectF(130, 14, 5, 5));
    EXPECT_EQ(a->UI_GetLocalRectF(/*inParent=*/true), RectF(10, 10, 5, 5));
}

TEST_F(Grid, FetchingTakesTheOriginsOnTheLeftAndTopEdgesOnly)
{
    const auto view = MakeRef<UI_SubView>();
    const auto onLeft = testing::AddChild(*view, {4, 20, 5, 5});
    testing::AddChild(*view, {94, 20, 5, 5});
    const auto onTop = testing::AddChild(*view, {50, 4, 5, 5});
    testing::AddChild(*view, {50, 36, 5, 5});
    UI_Cell cell;
    cell.SetLocalRectF({4, 4, 90, 32});
    cell.FetchNodes(*view);
    ASSERT_EQ(cell.GetNodeCount(), 2u);
    EXPECT_EQ(cell.GetNode(0), onLeft);
    EXPECT_EQ(cell.GetNodeOffset(1), PointF(46, 0));

    cell.SetLocalRectF({4, 4, 0, 32});
    cell.FetchNodes(*view);
    EXPECT_TRUE(cell.IsEmpty());
}

TEST_F(Grid, FetchingAllCellsAtOnceMatchesFetchingEachCell)
{
    const auto view = MakeRef<UI_SubView>();
    for (float x : {0.0f, 4.0f, 93.9f, 94.0f, 200.0f, 400.0f})
        for (float y : {-1.0f, 4.0f, 35.9f, 36.0f, 67.0f})
            testing::AddChild(*view, {x, y, 3, 3});

    const auto fill = [](UI_Grid& grid, bool regular) {
        grid.SetGridSize(2, 3);
        for (unsigned long long row = 0; row < 2; ++row)
            for (unsigned long long column = 0; column < 3; ++column)
                grid.GetCell(row, column)
                    ->SetLocalRectF({4 + 90.0f * column + (regular || row == 0 ? 0 : 10), 4 + 32.0f * row, 90, 32});
    };
    for (bool regular : {true, false}) {
        UI_Grid together, apart;
        fill(together, regular);
        fill(apart, regular);
        together.FetchAllNodes(*view);
        for (unsigned long long row = 0; row < 2; ++row)
            for (unsigned long long column = 0; column < 3; ++column)
                apart.GetCell(row, column)->FetchNodes(*view);
        for (unsigned long long row = 0; row < 2; ++row)
            for (unsigned long long column = 0; column < 3; ++column) {
                const UI_Cell& one = *together.GetCell(row, column);
                const UI_Cell& other = *apart.GetCell(row, column);
                ASSERT_EQ(one.GetNodeCount(), other.GetNodeCount()) << regular << row << column;
                for (long i = 0; i < static_cast<long>(one.GetNodeCount()); ++i) {
                    EXPECT_EQ(one.GetNode(i), other.GetNode(i));
                    EXPECT_EQ(one.GetNodeOffset(i), other.GetNodeOffset(i));
                }
            }
    }
}

TEST_F(Grid, ACellNeedsRoomForTheRecommendedSizesOfItsNodes)
{
    testing::RecordingCanvas canvas;
    const auto view = MakeRef<UI_SubView>();
    UI_Cell cell;
    cell.SetLocalRectF({10, 10, 90, 32});
    EXPECT_EQ(cell.RecalcCellSize(canvas.GetLimner()), PointF());

    const auto grows = testing::AddChild<Measured>(*view, {14, 14, 50, 20});
    grows->recommended = {60, 10};
    const auto fits = testing::AddChild<Measured>(*view, {10, 30, 20, 20});
    fits->recommended = {NAN, 5};
    cell.AddNode(grows);
    cell.AddNode(fits);
    EXPECT_EQ(cell.RecalcCellSize(canvas.GetLimner()), PointF(64, 40));
    EXPECT_EQ(grows->UI_GetLocalRectF(/*inParent=*/true), RectF(0, 0, 60, 10));
    EXPECT_EQ(fits->UI_GetLocalRectF(/*inParent=*/true), RectF(10, 30, 20, 20));
}

} // namespace
} // namespace qelui::ui
