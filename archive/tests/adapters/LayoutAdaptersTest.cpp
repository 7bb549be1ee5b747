/*
 * Tests how grid, layout and arrangement views are read from and written to archive sections. Some
 * tests call an adapter directly on a view to see the effect of one section; others send a
 * description or edited XML through a whole build, where the order of sections, the node factory
 * and the finalizing step also count. Much of the grid part is about limits: row and column counts
 * are checked before the grid changes, and long or odd lists of sizes must neither fail nor cost
 * much memory.
 */
#include "ArchiveTest.h"
#include "ArchiveText.h"
#include "adapters/AdapterSupport.h"

#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/archive/adapters/LayoutAdapters.h>
#include <qelui/archive/base/ArchiveKeys.h>
#include <qelui/archive/base/UI_NodeBuilder.h>
#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/controls/layouts/UI_ArrangementView.h>
#include <qelui/layout/views/UI_GridView.h>
#include <qelui/layout/views/UI_LayoutView.h>
#include <qelui/testing/ErrorMatchers.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include <psapi.h>

namespace qelui::ui {
namespace {

using namespace archivetext;
using arrange::AlignmentHorizontal;
using arrange::AlignmentVertical;
using arrange::GroupArrangementType;
using controls::UI_ControlView;
using qelui::testing::RaisesKey;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LayoutAdaptersTest : public ArchiveTest {
protected:
    // Found by its registered name, since the lookup by node type gives no adapter for a grid
    // view, as the first test checks.
    const UI_NodeAdapterBase* mGridAdapter = UI_NodeAdapterBase::GetAdapterForName(L"qelui::ui::UI_GridView");
};

TEST_F(LayoutAdaptersTest, AGridViewRoundTripsItsRowsColumnsAndChildren)
{
    const auto grid = Make<UI_GridView>(mGridAdapter);
    grid->UI_SetLocalRectF({0, 0, 278, 72});
    grid->SetGridSize(2, 3);
    grid->SetRowHeightsFromString(L"20,30");
    grid->SetColumnWidthsFromString(L"50,60.5,70");
    Make(GetUI_ControlViewAdapter(), grid)->UI_SetLocalRectF({6, 6, 20, 10});

    PropList section;
    // Reads the adapter's own section before the round trip, because comparing two texts would not
    // notice a key that is missing from both.
    mGridAdapter->GetProperties(grid, section, true);
    std::int32_t rows = 0, columns = 0;
    UTF16String heights;
    EXPECT_TRUE(section.GetValue("NumberOfRows", rows) && section.GetValue("NumberOfColumns", columns) &&
                section.GetValue("RowHeights", heights));
    EXPECT_EQ(std::tuple(rows, columns, heights), std::tuple(2, 3, UTF16String(L"20,30")));

    const RoundTrip trip = RoundTripOf(grid);
    EXPECT_EQ(trip.rewritten, trip.written);
    const auto* built = dynamic_cast<UI_GridView*>(trip.Root().get());
    ASSERT_TRUE(built);
    EXPECT_EQ(built->GetColumnWidthsAsString(), L"50,60.5,70");
    EXPECT_EQ(built->ChildSize(), 1u);
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNodeType(built), nullptr) << "a grid view is not creatable by type";
}

TEST_F(LayoutAdaptersTest, AGridViewSectionWithoutCountsKeepsThemAndAChildGoesIntoTheSelectedCell)
{
    const auto grid = MakeRef<UI_GridView>(PointF(278, 72));
    grid->SetGridSize(3, 2);
    PropList section;
    // The section holds row heights but neither count, so the 3 by 2 grid must keep its shape
    // while row 0 takes the height 25.
    section.SetValue("RowHeights", UTF16String(L"25,26,27"));
    mGridAdapter->SetProperties(grid, section);
    EXPECT_EQ(grid->GetGrid().GetNumberOfRows(), 3u);
    EXPECT_EQ(grid->GetGrid().GetNumberOfColumns(), 2u);
    EXPECT_EQ(grid->GetGrid().GetRowHeight(0), 25);

    grid->UI_SetLocalRectF({0, 0, 278, 72});
    // The selected cell decides where the child lands. Its origin is read before the child is
    // added, so that the expected place does not depend on the insertion under test.
    grid->GetGrid().SelectCell({1, 1});
    ASSERT_TRUE(grid->GetGrid().GetSelectedCell());
    const PointF cellOrigin = grid->GetGrid().GetSelectedCell()->GetLocalRectF().Origin();
    grid->SetAddNodeToSelectedCellState(true);
    const auto child = MakeRef<UI_ControlView>();
    // The origin 100, 50 is there to be replaced: the child must move to the cell's origin plus
    // the inset, while its size of 10 by 10 stays.
    child->UI_SetLocalRectF({100, 50, 10, 10});
    mGridAdapter->ChildPushBack(grid, child);
    EXPECT_EQ(grid->ChildSize(), 1u);
    EXPECT_EQ(child->UI_GetLocalRectF(true),
              RectF(cellOrigin + PointF(UI_GridView::kNodeInset, UI_GridView::kNodeInset), PointF(10, 10)));

    // Nodes of another class get nothing.
    const auto view = MakeRef<UI_SubView>();
    // Pushing through the grid adapter onto a plain sub-view must be a harmless no-op, and
    // iterating over that view must give an empty range.
    mGridAdapter->ChildPushBack(view, MakeRef<UI_SubView>());
    EXPECT_EQ(view->ChildSize(), 0u);
    EXPECT_EQ(mGridAdapter->ChildBegin(view), mGridAdapter->ChildEnd(view));
}

TEST_F(LayoutAdaptersTest, ABadGridIsRefusedBeforeAnythingChanges)
{
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMost = static_cast<std::int32_t>(UI_Grid::kMaxCells);
    const UTF16String noSizes;
    // The limit is on the product of the counts: 1025 x 1024 is 1,049,600 cells, over the
    // 1,048,576 allowed, though each count is small. The square of the largest count would wrap to
    // 1 in 32 bits, so it also shows that the product is not cut short. A count of zero is taken
    // as one, which is why one row too many is refused even with zero columns. Negative counts
    // have an error key of their own.
    const struct {
        std::int32_t rows, columns;
        UTF16String rowHeights, columnWidths;
        const char* refusedWith; // Null when the grid is taken.
    } cases[] = {
        {kLargest, 1, noSizes, noSizes, kArchivedCountTooLargeKey},
        {1, kLargest, noSizes, noSizes, kArchivedCountTooLargeKey},
        {kLargest, kLargest, noSizes, noSizes, kArchivedCountTooLargeKey},
        {20000, 20000, noSizes, noSizes, kArchivedCountTooLargeKey},
        {1025, 1024, noSizes, noSizes, kArchivedCountTooLargeKey},
        {kMost + 1, 0, noSizes, noSizes, kArchivedCountTooLargeKey},
        {kMost + 1, 1, noSizes, noSizes, kArchivedCountTooLargeKey},
        {0, 3, noSizes, noSizes, nullptr},
        {0, 0, L"40", L"41", nullptr},
        {-5, 3, noSizes, noSizes, kArchivedCountNegativeKey},
        {3, -5, noSizes, noSizes, kArchivedCountNegativeKey},
        {4, 5, L"40,41,42,43", L"1,2,3,4,5", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rows << " x " << c.columns << ", heights '" << c.rowHeights
                                          << "', widths '" << c.columnWidths << "'");
        const auto grid = MakeRef<UI_GridView>(PointF(278, 72));
        // A known starting state that differs from the sections below, so that a refusal halfway
        // through would show up as a changed count or height.
        grid->SetGridSize(3, 2);
        grid->SetRowHeightsFromString(L"25");
        PropList section;
        section.SetValue("NumberOfRows", c.rows);
        section.SetValue("NumberOfColumns", c.columns);
        section.SetValue("RowHeights", c.rowHeights);
        section.SetValue("ColumnWidths", c.columnWidths);
        if (c.refusedWith) {
            // The lambda delays the call, so that the matcher can run it and examine the error it
            // raises.
            EXPECT_THAT([&] { mGridAdapter->SetProperties(grid, section); }, RaisesKey(c.refusedWith));
            // Counts and height are still those set above: the refusal came before the first
            // change to the grid.
            EXPECT_EQ(grid->GetGrid().GetNumberOfRows(), 3u);
            EXPECT_EQ(grid->GetGrid().GetNumberOfColumns(), 2u);
            EXPECT_EQ(grid->GetGrid().GetRowHeight(0), 25);
        } else {
            mGridAdapter->SetProperties(grid, section);
            // A grid has at least one row and one column, so 0 x 3 is read as 1 x 3.
            EXPECT_EQ(grid->GetGrid().GetNumberOfRows(), std::max(c.rows, 1));
            EXPECT_EQ(grid->GetGrid().GetNumberOfColumns(), std::max(c.columns, 1));
            // An empty list leaves the sizes to the grid, so there is no text to compare. The
            // lists in the table that are not empty have one size for each row or column and must
            // come back unchanged.
            if (!c.rowHeights.empty()) {
                EXPECT_EQ(grid->GetRowHeightsAsString(), c.rowHeights);
            }
            if (!c.columnWidths.empty()) {
                EXPECT_EQ(grid->GetColumnWidthsAsString(), c.columnWidths);
            }
        }
    }
}

TEST_F(LayoutAdaptersTest, AListOfSizesSetsTheFirstElementsAndIgnoresWhatIsPastTheCount)
{
    // Static, so that the lambda below can use both without capturing them.
    static constexpr std::int32_t kRows = 4, kColumns = 3;
    // The cases are, in order: fewer sizes than rows, more sizes than rows, a comma after the last
    // size, and an entry that is no number. With 4 rows, the list of 40 to 45 fills the rows with
    // 40 to 43 and drops 44 and 45; in "40,x" the x gives no size, so row 1 and those after it
    // stay as they were.
    const struct {
        UTF16String rowHeights, columnWidths;
        std::vector<float> heights, widths; // The first ones; the rest keep what a list of no sizes gives them.
    } cases[] = {
        {L"40,41,42", L"7", {40, 41, 42}, {7}},
        {L"40,41,42,43,44,45", L"1,2,3,4,5,6", {40, 41, 42, 43}, {1, 2, 3}},
        {L"40,41,42,43,", L"1,2,3,", {40, 41, 42, 43}, {1, 2, 3}},
        {L"40,x", L"", {40}, {}},
    };
    // Makes a fresh grid for each pair of lists, so that no size is left over from the case
    // before.
    const auto read = [this](const UTF16String& rowHeights, const UTF16String& columnWidths) {
        const auto grid = MakeRef<UI_GridView>(PointF(278, 72));
        PropList section;
        section.SetValue("NumberOfRows", kRows);
        section.SetValue("NumberOfColumns", kColumns);
        section.SetValue("RowHeights", rowHeights);
        section.SetValue("ColumnWidths", columnWidths);
        mGridAdapter->SetProperties(grid, section);
        return grid;
    };
    // The baseline for rows and columns that a list doesn't reach. Comparing with it keeps the
    // test free of the sizes that the grid itself chooses.
    const auto unsized = read({}, {});
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "heights '" << c.rowHeights << "', widths '" << c.columnWidths << "'");
        const auto grid = read(c.rowHeights, c.columnWidths);
        const UI_Grid& sized = grid->GetGrid();
        // The loops below index by these counts, so a wrong count must stop the test here.
        ASSERT_EQ(sized.GetNumberOfRows(), static_cast<unsigned long long>(kRows));
        ASSERT_EQ(sized.GetNumberOfColumns(), static_cast<unsigned long long>(kColumns));
        for (std::size_t row = 0; row < kRows; ++row)
            EXPECT_EQ(sized.GetRowHeight(row),
                      row < c.heights.size() ? c.heights[row] : unsized->GetGrid().GetRowHeight(row))
                << "row " << row;
        for (std::size_t column = 0; column < kColumns; ++column)
            EXPECT_EQ(sized.GetColumnWidth(column),
                      column < c.widths.size() ? c.widths[column] : unsized->GetGrid().GetColumnWidth(column))
                << "column " << column;
    }
}

TEST_F(LayoutAdaptersTest, ReadingAnArchivedGridOfAVeryLongListOfSizesCostsASmallMultipleOfItsText)
{
    constexpr std::int32_t kRows = 1024;
    // Far more heights than the 1024 rows can use, so that the cost of the list outweighs the rest
    // of the read. The list takes 20,000,000 bytes: "17" and then 9,999,999 times ",1".
    constexpr std::size_t kListedHeights = 10'000'000;
    // Each listed height is "1,", two bytes of the file; reading the archive may hold the file, its text in UTF-16 and
    // the one value that it is read into, and no further copy of the list.
    constexpr std::size_t kMostBytesPerByteOfText = 6;

    const auto grid = Make<UI_GridView>(mGridAdapter);
    grid->UI_SetLocalRectF({0, 0, 278, 72});
    grid->SetGridSize(kRows, 1);
    StdString xml = Write(grid);
    const StdString text = "<ustring>";
    // The inner search finds the key first, so that the string found after it is the value of
    // RowHeights and not an earlier string of the archive.
    const std::size_t at = xml.find(text, xml.find("<key>RowHeights</key>"));
    ASSERT_NE(at, StdString::npos);
    const std::size_t listStart = at + text.size();
    const std::size_t listEnd = xml.find('<', listStart);
    StdString list;
    list.reserve(2 * kListedHeights);
    // The first height differs from the rest, so the checks at the end can tell row 0 from the
    // last row.
    for (std::size_t i = 0; i < kListedHeights; ++i)
        list += i == 0 ? "17" : ",1";
    xml.replace(listStart, listEnd - listStart, list);
    list = {};

    // Gives the memory that the process holds now and the most it has held since it started.
    // Windows expects the structure's size in cb before the call.
    const auto workingSet = [] {
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof(counters);
        EXPECT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)));
        return std::pair(counters.WorkingSetSize, counters.PeakWorkingSetSize);
    };
    // Measured once the XML is complete, so that the test's own text is part of the starting level
    // and isn't charged to the read.
    const auto [before, peakBefore] = workingSet();
    const std::size_t limit = kMostBytesPerByteOfText * xml.size();
    // The peak is the process's: a peak already above the limit from this level would hide what the read costs.
    ASSERT_LT(peakBefore, before + limit) << "an earlier peak hides what the read costs";

    UI_NodeIDMap ids;
    const UI_NodePtr built = MakeRef<UI_NodeBuilder>(xml)->Build(mManager.GetOSDrawSupplier(), ids);
    const auto [after, peakAfter] = workingSet();
    // The peak is compared, not the present level, because temporary copies may already be freed
    // when Build returns. For a file of about 20 MB the read may add about 120 MB.
    EXPECT_LT(peakAfter - before, limit) << "reading " << xml.size() << " bytes";

    const auto* read = dynamic_cast<const UI_GridView*>(built.get());
    ASSERT_TRUE(read);
    // Shows that the list was really read and applied: a build that skipped it would pass the
    // memory check with ease.
    ASSERT_EQ(read->GetGrid().GetNumberOfRows(), static_cast<unsigned long long>(kRows));
    EXPECT_EQ(read->GetGrid().GetRowHeight(0), 17);
    EXPECT_EQ(read->GetGrid().GetRowHeight(kRows - 1), 1);
}

TEST_F(LayoutAdaptersTest, TheBoundOfAnArchivedGridTakesTheMostCellsAndRefusesOneMore)
{
    // A grid of the most cells takes minutes to make in the checked build, so the bound's edges are tried on the check
    // itself, and one more cell than the most on a grid.
    const struct {
        // The product of rows and columns, already multiplied.
        unsigned long long count;
        bool refused;
    } edges[] = {{UI_Grid::kMaxCells, false}, {UI_Grid::kMaxCells + 1, true}, {0, false}};
    for (const auto& [count, refused] : edges) {
        SCOPED_TRACE(count);
        // Calls the check that stands behind the adapter's refusal without making a grid, so the
        // largest allowed count costs nothing to try.
        const auto check = [count] { adaptersupport::RequireArchivedCount(count, UI_Grid::kMaxCells); };
        if (refused)
            EXPECT_THAT(check, RaisesKey(kArchivedCountTooLargeKey));
        else
            EXPECT_NO_THROW(check());
    }

    // 1,048,577 cells are 17 rows of 61,681.
    constexpr std::int32_t kOneMoreRows = 17, kOneMoreColumns = 61681;
    static_assert(std::uint64_t{kOneMoreRows} * kOneMoreColumns == UI_Grid::kMaxCells + 1);
    const auto grid = MakeRef<UI_GridView>(PointF(278, 72));
    // As in the table of bad grids, a 3 by 2 grid shows whether the refused section changed
    // something.
    grid->SetGridSize(3, 2);
    PropList section;
    section.SetValue("NumberOfRows", kOneMoreRows);
    section.SetValue("NumberOfColumns", kOneMoreColumns);
    EXPECT_THAT([&] { mGridAdapter->SetProperties(grid, section); }, RaisesKey(kArchivedCountTooLargeKey));
    EXPECT_EQ(grid->GetGrid().GetNumberOfRows(), 3u);
    EXPECT_EQ(grid->GetGrid().GetNumberOfColumns(), 2u);
}

// Runs the whole path from XML text to node, to show that the adapter's error leaves the builder
// with its key intact.
TEST_F(LayoutAdaptersTest, ABuildOfAnArchivedGridTooLargeRaisesTheLibrarysError)
{
    const auto grid = Make<UI_GridView>(mGridAdapter);
    grid->UI_SetLocalRectF({0, 0, 278, 72});
    // With a single row the count is written as 1, which is the text that is looked up and
    // replaced below.
    grid->SetGridSize(1, 1);
    StdString xml = Write(grid);
    const StdString count = "<int type='signed' size='32'>1</int>";
    // The column count is written as the same text, so the search starts at the key of the rows.
    // If the writer's form of an integer changes, the assertion below fails and prints the XML.
    const std::size_t at = xml.find(count, xml.find("<key>NumberOfRows</key>"));
    ASSERT_NE(at, StdString::npos) << xml;
    // The largest signed 32-bit number still fits the declared type, so it is the check on the
    // count that refuses it, not the parsing of the number.
    xml.replace(at, count.size(), "<int type='signed' size='32'>2147483647</int>");
    UI_NodeIDMap ids;
    EXPECT_THAT([&] { MakeRef<UI_NodeBuilder>(xml)->Build(mManager.GetOSDrawSupplier(), ids); },
                RaisesKey(kArchivedCountTooLargeKey));
}

TEST_F(LayoutAdaptersTest, ALayoutViewSectionSetsTheModeAndTheFlags)
{
    struct Case {
        // Empty when the section is to have no layoutMode key.
        std::optional<std::int32_t> selected;
        unsigned long mode;
    };
    // A selection of 1 means vertical and 2 means horizontal; -1 and a missing key both end up
    // horizontal.
    for (const Case& c : {Case{1, UI_LayoutView::kVerticalMode}, Case{2, UI_LayoutView::kHorizontalMode},
                          Case{-1, UI_LayoutView::kHorizontalMode}, Case{{}, UI_LayoutView::kHorizontalMode}}) {
        const auto view = MakeRef<UI_LayoutView>();
        // Both flags start opposite to what is expected below, so the results must come from
        // SetProperties, even though the section never names these flags.
        view->SetLayoutEnabled(false);
        view->SetScaleChildren(true);
        PropList section;
        if (c.selected)
            archivekeys::WriteChoiceList(section, "layoutMode", *c.selected);
        GetUI_LayoutViewAdapter()->SetProperties(view, section);
        // The 99 appears just in the failure message, where it marks the case without a selection.
        EXPECT_EQ(view->GetLayoutMode(), c.mode) << c.selected.value_or(99);
        EXPECT_TRUE(view->GetLayoutEnabled());
        EXPECT_TRUE(view->GetMaintainMargins());
        EXPECT_FALSE(view->GetScaleChildren());
    }

    const auto view = Make<UI_LayoutView>(GetUI_LayoutViewAdapter());
    PropList section;
    // For a newly made view this level writes no keys, even when choice items are asked for.
    GetUI_LayoutViewAdapter()->GetProperties(view, section, false);
    EXPECT_TRUE(section.IsEmpty());
}

TEST_F(LayoutAdaptersTest, TheSubViewSectionOverridesTheLayoutViewsFlags)
{
    // The two sections disagree on purpose. The layout view's own section asks for margins to be
    // maintained and, by its default, turns layout on; the sub-view's section says false to both
    // and must win. Reversing the order in which the levels are applied would break this.
    PropList root = Describe(GetUI_LayoutViewAdapter(), "root", {Describe(GetUI_ControlViewAdapter(), "a")});
    SectionOf(root, L"qelui::ui::UI_LayoutView").SetValue("maintainMargins", true);
    SectionOf(root, L"qelui::ui::UI_SubView").SetValue("AutoLayout_MaintainMargins", false);
    SectionOf(root, L"qelui::ui::UI_SubView").SetValue("AutoLayout", false);
    const UI_NodeArchivePtr archive = MakeRef<UI_NodeArchive>(mManager.GetOSDrawSupplier(), false);
    UI_NodeIDMap ids;
    archive->BuildFromPropList(ArchiveOf(root), ids);
    const auto* view = dynamic_cast<UI_LayoutView*>(archive->GetRootNode().get());
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->GetMaintainMargins());
    EXPECT_FALSE(view->GetLayoutEnabled());
}

TEST_F(LayoutAdaptersTest, ALayoutRootOfAnotherClassIsNotLaidOut)
{
    // A factory may answer any class for a layout view's description.
    PropList root = Describe(GetUI_LayoutViewAdapter(), "root");
    // The description keeps a layout view's sections but names a class that the factory answers
    // with a control view. Build steps meant for layout views must therefore look at the node they
    // really got, not at the description.
    root.SetValue("className", UTF16String(L"host::Form"));
    SectionOf(root, L"qelui::ui::UI_SubView").SetValue("AutoLayout", true);
    const UI_NodeArchivePtr archive = MakeRef<UI_NodeArchive>(mManager.GetOSDrawSupplier(), false);
    UI_NodeIDMap ids;
    archive->BuildFromPropList(ArchiveOf(root), ids, [](const UTF16String&) { return MakeRef<UI_ControlView>(); });
    // Reaching this line is half of the test: AutoLayout was asked for on a node that is no layout
    // view, and the build still finished with the factory's node as root.
    EXPECT_TRUE(dynamic_cast<UI_ControlView*>(archive->GetRootNode().get()));
}

TEST_F(LayoutAdaptersTest, AnArrangementViewArrangesOnlyOnceItsTreeIsBuilt)
{
    const auto made = Make<UI_ArrangementView>(GetUI_ArrangementViewAdapter());
    // Arrangement stays off after creation, so children can be added and placed without being
    // moved. Finalize turns it on, and is called by hand here since no archive build does it.
    EXPECT_FALSE(made->ArrangementEnabled());
    GetUI_ArrangementViewAdapter()->Finalize(made);
    EXPECT_TRUE(made->ArrangementEnabled());

    made->SetArrangementType(GroupArrangementType::VerticalWrapping);
    made->EnableSeparators(true);
    made->SetHorizontalSpacing(3);
    made->SetVerticalSpacing(4.5f);
    made->SetHorizontalAlignment(AlignmentHorizontal::Right);
    made->SetVerticalAlignment(AlignmentVertical::Center);
    made->UI_SetLocalRectF({0, 0, 200, 100});
    Make(GetUI_ControlViewAdapter(), made)->UI_SetLocalRectF({0, 0, 40, 20});
    Make(GetUI_ControlViewAdapter(), made)->UI_SetLocalRectF({0, 0, 40, 20});
    // The keys named here belong to the levels below and are exempt. What remains are the
    // arrangement's own keys, which the setters above must have moved away from their defaults.
    EXPECT_THAT(
        KeysAtDefault(made, {"bounds", "visible", "tooltip", "id", "LayoutChildren", "Constraints", "AutoLayout",
                             "AutoLayout_Horizontal", "AutoLayout_ScaleChildren", "AutoLayout_MaintainMargins"}),
        IsEmpty());

    const RoundTrip trip = RoundTripOf(made);
    EXPECT_EQ(trip.rewritten, trip.written);
    const auto* built = dynamic_cast<UI_ArrangementView*>(trip.Root().get());
    ASSERT_TRUE(built);
    // The test doesn't finalize the rebuilt view itself, so this shows that the archive build
    // does.
    EXPECT_TRUE(built->ArrangementEnabled());
    EXPECT_EQ(built->ArrangementType(), GroupArrangementType::VerticalWrapping);
    EXPECT_EQ(built->ChildSize(), 2u);
}

TEST_F(LayoutAdaptersTest, ArrangementChoicesCarryTheirNamesOnlyWhenAsked)
{
    const auto view = MakeRef<UI_ArrangementView>();
    PropList withNames;
    GetUI_ArrangementViewAdapter()->GetProperties(view, withNames, /*omitChoiceItems=*/false);
    std::vector<UTF16String> items;
    EXPECT_TRUE(withNames.GetSubList("ArrangementType")->GetValue("items", items));
    // The order matters as well as the names: Row comes first, and the first value is what a
    // choice without a selection stands for, as the end of this test shows.
    EXPECT_THAT(items,
                ElementsAre(L"Row", L"Column", L"Flipping", L"HorizontalWrapping", L"VerticalWrapping", L"AutoLayout"));
    EXPECT_TRUE(withNames.GetSubList("VerticalAlignment")->GetValue("items", items));
    EXPECT_THAT(items, ElementsAre(L"Top", L"Center", L"Bottom"));
    PropList withoutNames;
    GetUI_ArrangementViewAdapter()->GetProperties(view, withoutNames, /*omitChoiceItems=*/true);
    // The choice itself is still written when the names are omitted; just its list of names is
    // left out.
    EXPECT_FALSE(withoutNames.GetSubList("ArrangementType")->HasKey("items"));

    // A choice without "selected" stands for the first value.
    view->SetArrangementType(GroupArrangementType::Column);
    PropList section;
    archivekeys::NewTypedList(section, "ArrangementType", archivekeys::ListType::Choice);
    GetUI_ArrangementViewAdapter()->SetProperties(view, section);
    EXPECT_EQ(view->ArrangementType(), GroupArrangementType::Row);
}

} // namespace
} // namespace qelui::ui
