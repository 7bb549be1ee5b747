#include <qelui/layout/views/UI_GridView.h>
#include <qelui/testing/RecordingSurface.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace qelui::ui {
namespace {

using layout::UI_FlowLayoutFormatter;
using layout::UI_LayoutFormatter;
using testing::AddChild;
using ::testing::ElementsAre;

struct Measured : UI_SubView {
    PointF UI_GetRecommendedSize(limner::Limner*) const override { return recommended; }
    PointF recommended;
};

/// A grid view shown in a window, whose nodes are measured by a recording supplier.
class GridView : public testing::WindowTest {
protected:
    GridView() { mWindow->SetDrawSupplier(&mSupplier); }

    UI_GridViewPtr AddGrid(const RectF& frame)
    {
        const auto view = MakeRef<UI_GridView>(frame.Size());
        view->UI_SetLocalRectF(frame);
        mWindow->ChildPushBack(view);
        view->UI_Show(true);
        return view;
    }

    std::vector<RectF> CellFrames(const UI_GridView& view) const
    {
        std::vector<RectF> frames;
        const UI_Grid& grid = view.GetGrid();
        for (unsigned long long row = 0; row < grid.GetNumberOfRows(); ++row)
            for (unsigned long long column = 0; column < grid.GetNumberOfColumns(); ++column)
                frames.push_back(grid.GetCell(row, column)->GetLocalRectF());
        return frames;
    }

    testing::RecordingSupplier mSupplier;
};

TEST_F(GridView, TheFirstSizeAndEveryOneInEditModeSetTheRowsAndColumns)
{
    const auto view = MakeRef<UI_GridView>(PointF(278, 72));
    EXPECT_EQ(view->UI_GetNodeID(), "UI_GridView");
    EXPECT_EQ(view->GetGrid().GetNumberOfRows(), 3u);
    EXPECT_EQ(view->GetGrid().GetNumberOfColumns(), 4u);
    EXPECT_EQ(view->GetRowHeightsAsString(), L"32,32,32");

    view->SetGridSize(9, 9);
    view->UI_SetLocalRectF({0, 0, 100, 40});
    EXPECT_TRUE(view->IsInitialized());
    EXPECT_EQ(view->GetGrid().GetNumberOfRows(), 2u);
    EXPECT_EQ(view->GetGrid().GetNumberOfColumns(), 2u);

    view->UI_SetLocalRectF({0, 0, 400, 400});
    EXPECT_EQ(view->GetGrid().GetNumberOfRows(), 2u);
    view->SetEditMode(true);
    view->UI_SetLocalRectF({0, 0, 400, 100});
    EXPECT_EQ(view->GetGrid().GetNumberOfRows(), 4u);
    EXPECT_EQ(view->GetGrid().GetNumberOfColumns(), 5u);

    const auto preset = MakeRef<UI_GridView>(PointF(10, 10));
    preset->SetIsInitialzed(true);
    preset->SetGridSize(3, 3);
    preset->UI_SetLocalRectF({0, 0, 500, 500});
    EXPECT_EQ(preset->GetGrid().GetNumberOfRows(), 3u);
}

TEST_F(GridView, SizesThatAreNoNumbersGiveOneRowAndOneColumn)
{
    for (const PointF size : {PointF(-50, -5), PointF(NAN, NAN), PointF(0, 0), PointF(1e30f, INFINITY)}) {
        const auto view = MakeRef<UI_GridView>(size);
        view->SetEditMode(true);
        view->UI_SetLocalRectF({0, 0, size.x, size.y});
        const unsigned long long rows = view->GetGrid().GetNumberOfRows();
        EXPECT_GE(rows, 1u);
        EXPECT_LE(rows, UI_GridView::kMaxLinesFromSize);
        if (!(size.y > 0)) {
            EXPECT_EQ(rows, 1u) << size;
        }
        for (const RectF& frame : CellFrames(*view))
            EXPECT_FALSE(std::isnan(frame.x) || std::isnan(frame.width)) << size;
    }
}

TEST_F(GridView, HeightsAndWidthsTravelAsTexts)
{
    const auto view = MakeRef<UI_GridView>(PointF(278, 72));
    view->GetGrid().SetRowHeight(1, 40.5f);
    EXPECT_EQ(view->GetRowHeightsAsString(), L"32,40.5,32");
    EXPECT_EQ(view->GetColumnWidthsAsString(), L"90,90,90,90");

    const struct {
        const wchar_t* text;
        std::vector<float> heights;
    } cases[] = {
        {L"10,20", {10, 20, 32}}, {L"10,20,30,40", {10, 20, 30}},  {L" 12.5x,,abc", {12.5f, 32, 32}},
        {L"", {32, 32, 32}},      {L"inf,nan,1e99", {32, 32, 32}}, {L"7,8,9", {7, 8, 9}},
    };
    for (const auto& [text, heights] : cases) {
        const auto fresh = MakeRef<UI_GridView>(PointF(278, 72));
        fresh->SetRowHeightsFromString(text);
        for (std::size_t row = 0; row < heights.size(); ++row)
            EXPECT_EQ(fresh->GetGrid().GetRowHeight(row), heights[row]) << text << " row " << row;
    }

    view->SetColumnWidthsFromString(L"100,60.25,3,90");
    const UTF16String written = view->GetColumnWidthsAsString();
    EXPECT_EQ(written, L"100,60.25,3,90");
    view->SetColumnWidthsFromString(written);
    EXPECT_EQ(view->GetColumnWidthsAsString(), written);
}

TEST_F(GridView, SizesAreReadAndWrittenAsAStreamReadsAndWritesThem)
{
    // The texts that archives carry: a piece gives what a stream reads from it, and a size is written as a stream
    // writes it.
    const wchar_t* const pieces[] = {
        L"12",   L" 12.5",  L"+3",  L"-4.25", L".5",    L"5.",    L".",      L"-",      L"+",    L"1e2",
        L"1E+2", L"2.5e-1", L"1e",  L"1e+",   L"1ex",   L"7px",   L"1e-50",  L"1e-400", L"3e38", L"1e39",
        L"0x10", L"\t\n9",  L"--1", L"e5",    L"1.2.3", L"00017", L"1e0005", L"-0",     L"٣",    L"4 5",
    };
    constexpr float kUnread = UI_Grid::kNewRowHeight;
    for (const wchar_t* piece : pieces) {
        std::wistringstream stream(piece);
        float expected = 0;
        if (!(stream >> expected) || !std::isfinite(expected))
            expected = kUnread;
        const auto view = MakeRef<UI_GridView>(PointF(278, 72));
        view->SetRowHeightsFromString(piece);
        const float read = view->GetGrid().GetRowHeight(0);
        EXPECT_TRUE(read == expected && std::signbit(read) == std::signbit(expected))
            << "'" << piece << "' read " << read << ", a stream " << expected;
    }

    const float sizes[] = {0.1f,         1e-7f,     123456789.0f, 60.5f,   -0.0f,   1e20f,     3.4e38f,
                           1.17549e-38f, 100000.0f, 1000000.0f,   0.0001f, 2.5e-5f, 99999.95f, 1.0f / 3};
    for (const float size : sizes) {
        const auto view = MakeRef<UI_GridView>(PointF(0, 0));
        view->GetGrid().SetRowHeight(0, size);
        std::wostringstream stream;
        stream << size;
        EXPECT_EQ(view->GetRowHeightsAsString(), UTF16String(stream.str().c_str())) << size;
    }
}

TEST_F(GridView, GuidesAreHitJustBelowARowLineAndAroundAColumnLine)
{
    const auto view = AddGrid({0, 0, 100, 80});
    ASSERT_EQ(view->GetGrid().GetColumnWidth(0), 90);
    // The first row's line lies at 4 + 32.
    EXPECT_EQ(view->GetRowGuideForPosition({50, 37}), 0);
    EXPECT_EQ(view->GetRowGuideForPosition({50, 35}), -1);
    EXPECT_EQ(view->GetRowGuideForPosition({200, 37}), -1);
    // The first column's line lies at 4 + 90.
    EXPECT_EQ(view->GetColumnGuideForPosition({92, 20}), 0);
    EXPECT_EQ(view->GetColumnGuideForPosition({95.9f, 20}), 0);
    EXPECT_EQ(view->GetColumnGuideForPosition({96, 20}), -1);
    EXPECT_EQ(view->GetColumnGuideForPosition({93, 200}), -1);
}

TEST_F(GridView, RowsFarDownKeepTheirTopsGuidesAndHits)
{
    // A first row as tall as a float holds every pixel of, and rows of an odd height below it, whose tops a float
    // holds only to a pixel: each lies where its exact top rounds to, however many rows are above it.
    constexpr float kTallRow = 1 << 24;
    constexpr float kRowHeight = 33;
    constexpr unsigned long long kRows = 1000;
    const auto view = AddGrid({0, 0, 100, 40});
    view->SetGridSize(kRows + 1, 1);
    UI_Grid& grid = view->GetGrid();
    grid.SetRowHeight(0, kTallRow);
    for (unsigned long long row = 1; row <= kRows; ++row)
        grid.SetRowHeight(row, kRowHeight);
    view->UpdateGrid(&mSupplier);

    const double margin = view->GetGridRectF().y;
    const auto exactTop = [&](unsigned long long row) { return margin + kTallRow + kRowHeight * (row - 1.0); };
    for (unsigned long long row = 1; row <= kRows; ++row)
        ASSERT_EQ(grid.GetCell(row, 0)->GetLocalRectF().y, static_cast<float>(exactTop(row))) << "row " << row;

    // The last row's line lies at its exact bottom, and a point in the middle of it hits it.
    const double lastBottom = exactTop(kRows) + kRowHeight;
    EXPECT_EQ(view->GetRowGuideForPosition({50, static_cast<float>(lastBottom) + 1}), static_cast<int>(kRows));
    EXPECT_EQ(view->GetRowGuideForPosition({50, static_cast<float>(exactTop(kRows)) + 1}), static_cast<int>(kRows) - 1);
    unsigned long long row = 0, column = 0;
    const auto middle = static_cast<float>(exactTop(kRows) - margin + kRowHeight / 2);
    EXPECT_EQ(grid.GetCellForPoint({10, middle}, row, column), grid.GetCell(kRows, 0));
    EXPECT_EQ(row, kRows);
}

TEST_F(GridView, CellsTileTheGridAreaAndOnesOutsideItAreHidden)
{
    const auto view = AddGrid({0, 0, 100, 40});
    view->SetGridSize(2, 2);
    view->UpdateGrid(&mSupplier);
    EXPECT_THAT(CellFrames(*view),
                ElementsAre(RectF(4, 4, 90, 32), RectF(94, 4, 90, 32), RectF(4, 36, 90, 32), RectF(94, 36, 90, 32)));
    EXPECT_TRUE(view->GetGrid().GetCell(0, 1)->IsVisible());
    EXPECT_FALSE(view->GetGrid().GetCell(1, 0)->IsVisible());
    EXPECT_EQ(view->UI_GetLocalRectF().Size(), PointF(100, 40)) << "empty cells never make the view grow";
}

TEST_F(GridView, ANodeLargerThanItsCellGrowsItsColumnAndTheView)
{
    const auto outer = AddGrid({0, 0, 300, 100});
    const auto view = MakeRef<UI_GridView>(PointF(188, 72));
    view->UI_SetLocalRectF({4, 4, 188, 72});
    view->UI_Show(true);
    outer->ChildPushBack(view);
    outer->UpdateGrid(&mSupplier);
    ASSERT_EQ(view->GetGrid().GetNumberOfColumns(), 3u);

    const auto node = AddChild<Measured>(*view, {8, 8, 20, 20});
    node->recommended = {100, 20};
    view->UpdateGrid(&mSupplier);
    EXPECT_EQ(view->GetGrid().GetColumnWidth(0), 108);
    EXPECT_EQ(view->GetGrid().GetRowHeight(0), 32);
    EXPECT_EQ(node->UI_GetLocalRectF(/*inParent=*/true), RectF(8, 8, 100, 20));
    EXPECT_EQ(view->GetGrid().GetCell(0, 1)->GetLocalRectF().x, 112);

    const auto tall = AddChild<Measured>(*view, {120, 40, 20, 20});
    tall->recommended = {200, 60};
    view->UpdateGrid(&mSupplier);
    // The node stands 8 into its cell and 4 below its top: it needs 208 by 64, and gets 4 more of each.
    EXPECT_EQ(view->GetGrid().GetRowHeight(1), 68);
    EXPECT_EQ(view->GetGrid().GetColumnWidth(1), 212);
    EXPECT_EQ(tall->UI_GetLocalRectF(/*inParent=*/true), RectF(120, 40, 200, 60));
    // The occupied cells reach to 324 by 104; both margins are added on each axis.
    const RectF grown = view->UI_GetLocalRectF(/*inParent=*/true);
    EXPECT_EQ(grown, RectF(4, 4, 332, 112));
    // The grid view around it was laid out again: its first column makes room for the inner one.
    EXPECT_GE(outer->GetGrid().GetColumnWidth(0), grown.Right());
}

TEST_F(GridView, EditModeOutlinesTheCellsAndKeepsTheStringsTrue)
{
    UI_GridView::SetDrawCellBordersState(true);
    const ScExit noBorders([] { UI_GridView::SetDrawCellBordersState(false); });
    const auto view = AddGrid({0, 0, 188, 72});
    view->SetEditMode(true);
    const auto node = AddChild<Measured>(*view, {10, 10, 20, 20});
    node->recommended = {120, 50};
    view->UpdateGrid(&mSupplier);
    view->GetGrid().SelectCell({1, 1});

    view->UI_SetLocalRectF({0, 0, 400, 150});
    const UI_Grid& grid = view->GetGrid();
    EXPECT_EQ(grid.GetNumberOfRows(), 5u);
    EXPECT_EQ(grid.GetNumberOfColumns(), 5u);
    // The node stands 6 into its cell: its row and column grow to 56 and 126, and 4 more.
    EXPECT_EQ(grid.GetRowHeight(0), 60);
    EXPECT_EQ(grid.GetColumnWidth(0), 130);
    EXPECT_EQ(grid.GetCell(0, 1)->GetLocalRectF().x, 134);
    const UTF16String heights = view->GetRowHeightsAsString(), widths = view->GetColumnWidthsAsString();
    view->SetRowHeightsFromString(heights);
    view->SetColumnWidthsFromString(widths);
    EXPECT_EQ(view->GetRowHeightsAsString(), heights);
    EXPECT_EQ(view->GetColumnWidthsAsString(), widths);

    testing::RecordingCanvas canvas(400, 150);
    view->UI_Draw(canvas.GetLimner());
    const auto strokes = canvas.GetCalls(testing::DrawKind::Stroke);
    std::size_t visible = 0;
    for (unsigned long long row = 0; row < grid.GetNumberOfRows(); ++row)
        for (unsigned long long column = 0; column < grid.GetNumberOfColumns(); ++column)
            visible += grid.GetCell(row, column)->IsVisible();
    ASSERT_EQ(strokes.size(), visible + 1);
    EXPECT_LT(visible, grid.GetNumberOfRows() * grid.GetNumberOfColumns()) << "cells past the area are hidden";
    EXPECT_EQ(strokes.back().bounds, view->GetGridRectF());
    for (const auto& stroke : strokes) {
        EXPECT_EQ(stroke.color, limner::ColorRGBA(0.2f, 0.2f, 0.5f, 1));
        EXPECT_EQ(stroke.antiAlias, limner::AntiAliasPolicy::None);
    }
    EXPECT_EQ(canvas.GetStateDepth(), 0);

    UI_GridView::SetDrawCellBordersState(false);
    testing::RecordingCanvas plain(400, 150);
    view->UI_Draw(plain.GetLimner());
    EXPECT_TRUE(plain.GetCalls(testing::DrawKind::Stroke).empty());
}

TEST_F(GridView, NodesJoinTheSelectedCellAndMoveBetweenCells)
{
    const auto view = AddGrid({0, 0, 188, 72});
    const auto node = MakeRef<UI_SubView>();
    node->UI_SetLocalRectF({50, 50, 10, 10});
    view->AddNodeToSelectedCell(node);
    EXPECT_EQ(node->UI_GetLocalRectF(), RectF(0, 0, 10, 10));
    EXPECT_EQ(node->UI_GetLocalRectF(/*inParent=*/true).Origin(), PointF(50, 50));

    view->GetGrid().SelectCell({100, 10});
    const UI_CellPtr target = view->GetGrid().GetSelectedCell();
    view->AddNodeToSelectedCell(node);
    EXPECT_EQ(node->UI_GetLocalRectF(/*inParent=*/true), RectF(98, 8, 10, 10));
    EXPECT_EQ(target->GetNode(0), node);

    const UI_CellPtr first = view->GetGrid().GetCell(0, 0);
    node->UI_SetLocalRectF({2, 30, 10, 10});
    view->MoveNode(target, first, node);
    EXPECT_EQ(node->UI_GetLocalRectF(/*inParent=*/true), RectF(8, 30, 10, 10));
    EXPECT_TRUE(target->IsEmpty());
    EXPECT_EQ(first->GetNodeCount(), 1u);
    view->MoveNode(first, first, node);
    EXPECT_EQ(first->GetNodeCount(), 1u);
}

TEST_F(GridView, TheFormatterIsOwnedAndReplaceable)
{
    const auto view = AddGrid({0, 0, 188, 72});
    layout::UI_LayoutFormatter* const held = view->GetLayoutFormatter();
    ASSERT_NE(held, nullptr);
    view->SetLayoutFormatter(held);
    EXPECT_EQ(view->GetLayoutFormatter(), held);

    view->SetLayoutFormatter(new UI_FlowLayoutFormatter);
    const auto node = AddChild<Measured>(*view, {10, 10, 20, 20});
    node->recommended = {300, 300};
    const std::vector<RectF> before = CellFrames(*view);
    view->UpdateGrid(&mSupplier);
    EXPECT_EQ(CellFrames(*view), before);
    EXPECT_EQ(node->UI_GetLocalRectF(/*inParent=*/true), RectF(10, 10, 20, 20));

    view->SetLayoutFormatter(nullptr);
    view->UpdateGrid(&mSupplier);
    EXPECT_EQ(view->GetGrid().GetCell(0, 0)->GetNode(0), node);
}

TEST_F(GridView, AFailedResizeLeavesTheFormatterWorking)
{
    struct Refusing : UI_GridView {
        using UI_GridView::UI_GridView;
        void UI_SetLocalRectF(const RectF& frame) override
        {
            if (refuse && frame.width > UI_GetLocalRectF().width)
                throw std::runtime_error("refused");
            UI_GridView::UI_SetLocalRectF(frame);
        }
        bool refuse = false;
    };
    const auto view = MakeRef<Refusing>(PointF(100, 40));
    view->UI_SetLocalRectF({0, 0, 100, 40});
    mWindow->ChildPushBack(view);
    const auto node = AddChild<Measured>(*view, {10, 10, 20, 20});
    node->recommended = {150, 20};
    view->refuse = true;
    EXPECT_THROW(view->UpdateGrid(&mSupplier), std::runtime_error);

    view->refuse = false;
    view->UpdateGrid(&mSupplier);
    EXPECT_GT(view->UI_GetLocalRectF().width, 150);
}

TEST_F(GridView, WithoutASupplierCellsArePlacedButNotSized)
{
    const auto view = AddGrid({0, 0, 188, 72});
    const auto node = AddChild<Measured>(*view, {10, 10, 20, 20});
    node->recommended = {300, 300};
    view->SetMargins(10, 6);
    view->UpdateGrid(nullptr);
    EXPECT_EQ(view->GetColumnWidthsAsString(), L"90,90,90");
    EXPECT_EQ(view->GetGrid().GetCell(0, 0)->GetLocalRectF(), RectF(10, 6, 90, 32));
    EXPECT_EQ(node->UI_GetLocalRectF(/*inParent=*/true), RectF(16, 12, 20, 20));
}

} // namespace
} // namespace qelui::ui
