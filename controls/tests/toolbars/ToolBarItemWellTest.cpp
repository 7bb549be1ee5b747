/*
 * Lays out a well from a list of tool records and checks row heights, positions, hidden tools,
 * drag previews, drops and painting. The fixture owns the list and the chevron's map, and the well
 * works on these same objects, so tests change records, ask the well to update, and read the
 * results back from the list. Most drags are made by hand: text is put into a data object and the
 * handlers are called in the order enter, over, then leave or drop. The last test works the real
 * mouse instead.
 */
#include <qelui/controls/toolbars/ToolBarItemWell.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/PainterCheck.h>
#include <qelui/testing/RealDrag.h>
#include <qelui/ui/transfer/DataTypes.h>
#include <qelui/ui/transfer/OS_DropTarget.h>
#include <qelui/ui/transfer/OS_ReceiveData.h>
#include <qelui/ui/transfer/OS_SendData.h>

#include <cmath>
#include <cstring>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using ::testing::ElementsAre;
using Info = ToolBarItemInfo;

ToolBarItemInfoPtr Tool(std::uint32_t id, std::int32_t column, std::int32_t row = 0, float width = 44)
{
    return Info::CreatePictureButton(id, row, column, 0, 0, /*active=*/true, L"SP_Play_Xs_N", L"",
                                     L"tool " + std::to_wstring(id), /*springLoaded=*/true, /*enabled=*/true,
                                     {0, 0, width, 25});
}

// The control size equals the minimum, so a width above the minimum must come from the sharing of
// free room.
ToolBarItemInfoPtr VariableTool(std::uint32_t id, std::int32_t column, float minimum, float preferred)
{
    return Info::CreateCustomControl(id, 0, column, 0, 0, true, L"", L"", L"field", true, {0, 0, minimum, 25}, minimum,
                                     /*variableWidth=*/true, preferred, false);
}

// Members are declared before use by the well: the name, chevron, map and list exist before a test
// makes a well and are handed to it. A test that needs a second well removes the first, since both
// would work on the same list.
class ToolBarItemWellTest : public ControlTest {
protected:
    ToolBarItemWellTest()
    {
        datatransfer::RegisterCustomDataType(kPictureToolBarItemType);
        datatransfer::RegisterCustomDataType(kSpacerToolBarItemType);
        // Placed at 40, below the well's height of 29, so the chevron does not lie over the tools.
        mChevron->UI_SetLocalRectF({0, 40, 19, 19});
        mWindow->ChildPushBack(mChevron);
    }

    ToolBarItemWellPtr MakeWell(float width, ToolBarItemInfoList records)
    {
        // The list is filled before the well is made, and the explicit update then builds the
        // items from it. Settings that must already count in the first layout need a well made by
        // hand instead.
        mItems = std::move(records);
        auto well =
            mWindow->Add<ToolBarItemWell>({0, 0, width, 29}, mName, ControlListener(), mChevron, mChevronMap, mItems);
        well->UpdatedToolBarItems();
        return well;
    }

    // Answers the item's place in the well's coordinates, which are also those of the drag
    // handlers. An item that was not found fails the test and gives an empty rectangle.
    RectF BoundsOf(const ToolBarItemWell& well, std::uint32_t id) const
    {
        for (const auto& child : well.Children())
            if (auto* item = dynamic_cast<ToolBarItem*>(child.get()); item && item->GetToolID() == id)
                return item->UI_GetLocalRectF(/*inParent=*/true);
        ADD_FAILURE() << "no item for " << id;
        return {};
    }

    // False stands both for a hidden item and for a record that has no item.
    bool IsShown(const ToolBarItemWell& well, std::uint32_t id) const
    {
        for (const auto& child : well.Children())
            if (auto* item = dynamic_cast<ToolBarItem*>(child.get()); item && item->GetToolID() == id)
                return item->UI_IsShown();
        return false;
    }

    // Keeps the order of the list and not that of the columns, and includes inactive records and
    // the placeholder of a drag preview. A preview therefore shows up as one more number at the
    // end.
    std::vector<std::int32_t> Columns() const
    {
        std::vector<std::int32_t> columns;
        for (const auto& info : mItems)
            columns.push_back(info->GetColumn());
        return columns;
    }

    /// A drag of the tool from this well, as another program or this one would send it.
    struct Drag {
        Drag(const UTF16String& type, const std::vector<unsigned char>& bytes)
        {
            sent.PutAsBytes(type, bytes.data(), static_cast<unsigned long>(bytes.size()));
        }
        datatransfer::OS_SendData sent;
        // The received object takes no reference of its own, so the Drag has to live longer than
        // what this returns. The tests keep both as locals, the Drag first.
        datatransfer::OS_ReceiveData Receive() { return {sent.GetDataObject(), /*ownsReference=*/false}; }
    };

    static std::vector<unsigned char> TextBytes(const UTF16String& text, bool terminated = true)
    {
        // The vector starts out as zeros, which supplies the terminator: the text 1 gives four
        // bytes, two for the digit and two for the end.
        std::vector<unsigned char> bytes((text.size() + (terminated ? 1 : 0)) * 2);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto unit = static_cast<char16_t>(text[i]);
            std::memcpy(bytes.data() + 2 * i, &unit, 2);
        }
        return bytes;
    }

    Drag ToolDrag(std::uint32_t id, bool spacer = false)
    {
        return Drag(spacer ? kSpacerToolBarItemType : kPictureToolBarItemType,
                    TextBytes(MakeToolBarItemDragText(mName, id)));
    }

    const UTF16String mName = L"Bar";
    UI_PicturePopupPtr mChevron = MakeRef<UI_PicturePopup>();
    ToolBarItemWell::ChevronMap mChevronMap;
    ToolBarItemInfoList mItems;
};

TEST_F(ToolBarItemWellTest, HeightsFollowRowsAndMargins)
{
    const auto well = MakeWell(400, {});
    EXPECT_EQ(well->GetNumRows(), 1u);
    // A row of 25 has a margin of 2 above and below, which gives 29; plain drawing drops both
    // margins.
    EXPECT_EQ(well->GetWellHeight(), 29.0f);
    well->SetDrawPictureButtonsPlain(true);
    EXPECT_EQ(well->GetWellHeight(), 25.0f);
    mWindow->ChildRemove(well);

    const auto three = MakeWell(400, {Tool(1, 0, 0), Tool(2, 0, 1), Tool(3, 0, 2)});
    three->SetMaxRows(3);
    three->UpdatedToolBarItems();
    EXPECT_EQ(three->GetNumRows(), 3u);
    // The rows start at 2, 29 and 56: 25 for the row and 2 between rows. The last one ends at 81,
    // and the margin below makes 83.
    EXPECT_EQ(three->GetWellHeight(), 83.0f);
    EXPECT_EQ(BoundsOf(*three, 2).y, 29.0f);
    EXPECT_EQ(BoundsOf(*three, 3).y, 56.0f);
    // A row that does not exist has no height, not the default one.
    EXPECT_EQ(three->GetRowHeight(5, true), 0.0f);
}

TEST_F(ToolBarItemWellTest, ColumnsSitSideBySideAroundTheAnchor)
{
    struct Case {
        bool leftJustify;
        ToolBarItemInfoList records;
        std::vector<std::pair<std::uint32_t, float>> xs;
        std::vector<std::uint32_t> hidden;
    };
    // Column 0 is the anchor. Centred in 400 it starts at (400 - 44) / 2 = 178, with column 1 at
    // 222 and column -1 at 134. Justified left it starts at 0, so column -1 has no room and is
    // hidden. Gaps in the numbering take no room: column 5 follows column 1 directly, at 222 + 44
    // = 266.
    const std::vector<Case> cases = {
        {false, {Tool(1, 0), Tool(2, 1), Tool(3, -1)}, {{1, 178}, {2, 222}, {3, 134}}, {}},
        {true, {Tool(1, 0), Tool(2, 1), Tool(3, -1)}, {{1, 0}, {2, 44}}, {3}},
        {false, {Tool(1, 0), Tool(2, 1), Tool(3, 5)}, {{3, 266}}, {}},
        {false, {Tool(1, 0, 0, 200), Tool(2, 1), Tool(3, -1)}, {{1, 100}, {2, 300}, {3, 56}}, {}},
        // A tool that ends exactly on the well's edge does not fit.
        {true, {Tool(1, 0, 0, 200), Tool(2, 1, 0, 200)}, {{1, 0}}, {2}},
    };
    for (const Case& c : cases) {
        mItems = c.records;
        const auto well =
            mWindow->Add<ToolBarItemWell>({0, 0, 400, 29}, mName, ControlListener(), mChevron, mChevronMap, mItems);
        well->SetLeftJustify(c.leftJustify);
        well->UpdatedToolBarItems();
        for (const auto& [id, x] : c.xs) {
            EXPECT_EQ(BoundsOf(*well, id).x, x) << id;
            EXPECT_TRUE(IsShown(*well, id)) << id;
        }
        std::vector<std::uint32_t> hidden;
        // The map leads from an entry of the chevron's popup to the id of the hidden tool, so its
        // size has to match the popup's.
        for (const auto& [index, id] : mChevronMap)
            hidden.push_back(id);
        EXPECT_EQ(hidden, c.hidden);
        EXPECT_EQ(mChevron->Size(), c.hidden.size());
        EXPECT_EQ(mChevron->UI_IsShown(), !c.hidden.empty());
        mWindow->ChildRemove(well);
    }
}

TEST_F(ToolBarItemWellTest, VariableWidthsShareTheFreeRoom)
{
    struct Case {
        float wellWidth; // one more than the room, as the well keeps a pixel free without a grid
        float first, second;
    };
    // Both tools have a minimum of 50 and a default of 100. A room of 300 is split into 150 each.
    // A room of 150 gives the first its 100 and leaves 50 to the second. A room of 80 is less than
    // the two minimums together, and both stay at 50.
    for (const Case& c : {Case{301, 150, 150}, Case{151, 100, 50}, Case{81, 50, 50}}) {
        const auto well = MakeWell(c.wellWidth, {VariableTool(1, 0, 50, 100), VariableTool(2, 1, 50, 100)});
        EXPECT_TRUE(well->GetRowHasVariableWidth(0));
        EXPECT_EQ(mItems[0]->GetCalculatedWidth(), c.first) << c.wellWidth;
        EXPECT_EQ(mItems[1]->GetCalculatedWidth(), c.second) << c.wellWidth;
        mWindow->ChildRemove(well);
    }

    // Default widths of 0 share nothing, and no NaN reaches the sizes.
    const auto zero =
        Info::CreateCustomControl(3, 0, 0, 0, 0, true, L"", L"", L"", true, {0, 0, 0, 0}, 0, true, 0, false);
    const auto well = MakeWell(300, {zero});
    EXPECT_FALSE(std::isnan(zero->GetCalculatedWidth()));
}

TEST_F(ToolBarItemWellTest, GridSnapsWidths)
{
    const auto tool = VariableTool(1, 0, 41, 45);
    const auto well = MakeWell(400, {tool});
    tool->SetCalculatedWidth(137);
    well->SetGridSize(0, 10);
    // Widths go up to the next step of the grid and not to the nearest: 41 becomes 50, where
    // rounding to the nearest would give 40.
    EXPECT_EQ(tool->GetMinimumVisibleWidth(), 50.0f);
    EXPECT_EQ(tool->GetDefaultButtonWidth(), 50.0f);
}

TEST_F(ToolBarItemWellTest, RecordsBeyondTheRowsAreSkipped)
{
    // A layout string can name rows that the bar does not have, and rows at the end of the 32-bit range.
    const auto well = MakeWell(400, {Tool(1, 0, 0), Tool(2, 0, 1), Tool(3, 4, 4294967295u)});
    // The last record's row passes through the signed parameter of Tool as -1. A row count taken
    // as row plus one would wrap to 0 there, so such a row must be skipped before it is counted.
    EXPECT_EQ(well->GetNumRows(), 1u);
    EXPECT_FALSE(IsShown(*well, 2));
    well->SetMaxRows(0);
    well->UpdatedToolBarItems();
    EXPECT_EQ(well->GetNumRows(), 0u);
    mWindow->ChildRemove(well);

    // Host functions that write nothing leave the height at the default.
    const auto tall = Info::CreateCustomControl(4, 0, 0, 0, 0, true, L"", L"", L"", true, {0, 0, 0, 0}, 0, false, 44,
                                                /*variableHeight=*/true);
    // Made by hand because MakeWell would lay out the row before the height function is set. The
    // empty control size matters too, as it leaves the default height of 25 to fall back on.
    mItems = {tall};
    const auto asking =
        mWindow->Add<ToolBarItemWell>({0, 0, 400, 29}, mName, ControlListener(), mChevron, mChevronMap, mItems);
    asking->SetGetControlHeightFunction(MakeSharedFunction<void(std::uint32_t, float&)>([](auto, float&) {}));
    asking->UpdatedToolBarItems();
    EXPECT_EQ(asking->GetRowHeight(0, false), 25.0f);
}

TEST_F(ToolBarItemWellTest, FewerRowsMoveToolsToTheEndsOfRowZero)
{
    ToolBarItemInfoList records;
    for (std::int32_t c = -1; c <= 4; ++c)
        records.push_back(Tool(10 + c, c));
    records.push_back(Tool(30, 3, 2));
    records.push_back(Tool(31, -2, 2));
    const auto well = MakeWell(800, records);
    // The limit is raised first so that row 2 exists; lowering it to 1 then has to find a place
    // for the two tools in it.
    well->SetMaxRows(3);
    well->SetMaxRows(1);
    EXPECT_EQ(mItems[6]->GetRow(), 0u);
    // The sign of the column picks the end of the row: column 3 goes to the right of the last
    // column, 4, and column -2 goes to the left of the first, -1.
    EXPECT_EQ(mItems[6]->GetColumn(), 5);
    EXPECT_EQ(mItems[7]->GetColumn(), -3);
}

TEST_F(ToolBarItemWellTest, DragOverMakesRoomAndLeaveUndoesIt)
{
    const auto well = MakeWell(600, {Tool(1, 0), Tool(2, 1), Tool(3, 2), Tool(4, 3), Tool(5, 4), Tool(9, 0, 0)});
    mItems[5]->SetActiveControl(false); // in the palette only
    well->UpdatedToolBarItems();
    well->SetEditingMode(true);
    // Tool 9 has a record in the list, but an inactive one, so it stands for a tool dragged in
    // from the palette.
    Drag drag = ToolDrag(9);
    auto data = drag.Receive();
    long effect = kDropEffectNone;

    // Over the tool at column 2: the run 2 to 4 makes way.
    const PointF overThird = BoundsOf(*well, 3).Center();
    EXPECT_TRUE(well->UI_HandleDragEnter(overThird, data, effect));
    EXPECT_EQ(effect, kDropEffectMove);
    EXPECT_TRUE(well->UI_HandleDragOver(overThird, data, effect));
    // Columns 2, 3 and 4 have become 3, 4 and 5. The inactive tool keeps its 0, and the 2 at the
    // end is the placeholder in the gap.
    EXPECT_THAT(Columns(), ElementsAre(0, 1, 3, 4, 5, 0, 2));
    // Over the next tool: the first preview is undone before the next is made.
    EXPECT_TRUE(well->UI_HandleDragOver(BoundsOf(*well, 5).Center(), data, effect));
    // Six records and one placeholder; a preview that was not undone first would leave eight.
    EXPECT_EQ(mItems.size(), 7u);
    well->UI_HandleDragLeave(data);
    EXPECT_THAT(Columns(), ElementsAre(0, 1, 2, 3, 4, 0));

    // Over its own place a tool makes no room.
    Drag own = ToolDrag(2);
    auto ownData = own.Receive();
    // Tool 2 already stands at column 1, so the columns stay as they are and no placeholder is
    // added.
    EXPECT_TRUE(well->UI_HandleDragOver(BoundsOf(*well, 2).Center(), ownData, effect));
    EXPECT_THAT(Columns(), ElementsAre(0, 1, 2, 3, 4, 0));
    EXPECT_TRUE(well->UndoDragPreview());
    EXPECT_EQ(mItems.size(), 6u);
}

TEST_F(ToolBarItemWellTest, DropsPlaceMoveAndAddTools)
{
    const auto well = MakeWell(600, {Tool(1, 0), Tool(2, 1), Tool(3, -1), Tool(9, 0), Info::CreatePaletteSpacer(0, 3)});
    mItems[3]->SetActiveControl(false);
    well->UpdatedToolBarItems();
    well->SetEditingMode(true);
    long effect = kDropEffectNone;

    // Right of all tools: after the rightmost.
    Drag palette = ToolDrag(9);
    auto data = palette.Receive();
    // A tool from the palette already has a record, so the drop activates that one and adds none,
    // which is why the effect is a move. Its old column of 0 gives way to 2, one after the
    // rightmost column, 1.
    EXPECT_TRUE(well->UI_HandleDrop({590, 10}, data, effect));
    EXPECT_EQ(effect, kDropEffectMove);
    EXPECT_TRUE(mItems[3]->IsActiveControl());
    EXPECT_EQ(mItems[3]->GetColumn(), 2);
    EXPECT_TRUE(IsShown(*well, 9));

    // The palette spacer twice: two spacers with different ids.
    const std::uint32_t spacerID = mItems[4]->GetToolID();
    // The palette spacer serves as a pattern: a drop copies it into a new record with an id of its
    // own, and the pattern stays inactive. The point at 5 lies left of the tools, so the first
    // copy goes to -2, beside the leftmost column of -1, and the second to -3.
    for (const PointF point : {PointF(5, 10), PointF(5, 10)}) {
        Drag spacer = ToolDrag(spacerID, /*spacer=*/true);
        auto spacerData = spacer.Receive();
        EXPECT_TRUE(well->UI_HandleDrop(point, spacerData, effect));
        EXPECT_EQ(effect, kDropEffectCopy);
    }
    ASSERT_EQ(mItems.size(), 7u);
    EXPECT_NE(mItems[5]->GetToolID(), mItems[6]->GetToolID());
    EXPECT_EQ(mItems[5]->GetColumn(), -2);
    EXPECT_EQ(mItems[6]->GetColumn(), -3);
    EXPECT_FALSE(mItems[4]->IsActiveControl());
}

TEST_F(ToolBarItemWellTest, ForeignAndDamagedDragsAreRefused)
{
    const auto well = MakeWell(400, {Tool(1, 0), Tool(2, 1)});
    long effect = kDropEffectNone;
    const PointF point = BoundsOf(*well, 2).Center();
    {
        // Outside editing mode nothing is taken.
        Drag drag = ToolDrag(1);
        auto data = drag.Receive();
        EXPECT_FALSE(well->UI_HandleDragEnter(point, data, effect));
        EXPECT_FALSE(well->UI_HandleDragOver(point, data, effect));
        EXPECT_FALSE(well->UI_HandleDrop(point, data, effect));
    }
    well->SetEditingMode(true);
    // In turn: the name of another well, a text with no name, no data, and a single byte, which is
    // less than one UTF-16 unit.
    const std::vector<std::vector<unsigned char>> refused = {
        TextBytes(MakeToolBarItemDragText(L"Other", 1)),
        TextBytes(L"1"),
        {},
        {'1'},
    };
    for (const auto& bytes : refused) {
        Drag drag(kPictureToolBarItemType, bytes);
        auto data = drag.Receive();
        EXPECT_FALSE(well->UI_HandleDragOver(point, data, effect));
        EXPECT_FALSE(well->UI_HandleDrop(point, data, effect));
    }
    // Unterminated, or with an odd byte at the end, the text still reads up to its last whole unit.
    auto odd = TextBytes(MakeToolBarItemDragText(mName, 1), /*terminated=*/false);
    odd.push_back('x');
    Drag drag(kPictureToolBarItemType, odd);
    auto data = drag.Receive();
    EXPECT_TRUE(well->UI_HandleDragOver(point, data, effect));
    // The accepted step made a preview, so the leave has to come before the list is checked
    // against its two records.
    well->UI_HandleDragLeave(data);
    EXPECT_THAT(Columns(), ElementsAre(0, 1));
    EXPECT_EQ(mItems.size(), 2u);
}

TEST_F(ToolBarItemWellTest, DraggedOutToolsLeaveTheBar)
{
    const auto spacer = Info::CreateToolBarSpacer(0, 1);
    const auto well = MakeWell(600, {Tool(1, 0), spacer, Tool(2, 2), Tool(3, 3)});
    well->SetEditingMode(true);
    // As an item does when its drag ended nowhere.
    spacer->SetActiveControl(false);
    well->ToolBarItemDraggedOut();
    // The spacer goes from the list; a tool stays, inactive, for the palette.
    ASSERT_TRUE(PumpUntil([&] { return mItems.size() == 3 && well->Children().size() == 3; }));
    mItems[1]->SetActiveControl(false);
    well->ToolBarItemDraggedOut();
    ASSERT_TRUE(PumpUntil([&] { return well->Children().size() == 2; }));
    EXPECT_EQ(mItems.size(), 3u);
    EXPECT_FALSE(mItems[1]->IsActiveControl());
    // Tool 2 came to column 1 when the spacer went and keeps that number while inactive. Tool 3
    // went from 3 to 2 and then to 1, so two records may share a column as long as one of them is
    // off the bar.
    EXPECT_THAT(Columns(), ElementsAre(0, 1, 1));
}

TEST_F(ToolBarItemWellTest, CompactingClosesGaps)
{
    struct Case {
        std::vector<std::int32_t> before, after;
    };
    // The tool nearest to column 0 keeps its column and the others close up to it. In the second
    // case -3 stays and -5 becomes -4; in the third 3 stays and 6 becomes 4. A row without column
    // 0 is therefore not shifted to it.
    const std::vector<Case> cases = {
        {{-3, 0, 2}, {-1, 0, 1}},
        {{-5, -3}, {-4, -3}},
        {{3, 6}, {3, 4}},
        // Columns at the ends of the 32-bit range saturate instead of wrapping.
        {{INT32_MIN, 0, INT32_MAX}, {-2, 0, 1}},
    };
    for (const Case& c : cases) {
        ToolBarItemInfoList records;
        for (std::size_t i = 0; i < c.before.size(); ++i)
            records.push_back(Tool(static_cast<std::uint32_t>(i + 1), c.before[i]));
        // The palette tool goes last in the list, so that its column can be taken off the end
        // again before the comparison.
        records.push_back(Tool(50, 0));
        records.back()->SetActiveControl(false);
        const auto well = MakeWell(600, records);
        well->SetEditingMode(true);
        // A drop into the row compacts it; the palette tool lands beside the others and takes no column between.
        Drag drag = ToolDrag(50);
        auto data = drag.Receive();
        long effect = kDropEffectNone;
        // The point lies far below the well, which is 29 high, and the drop is still taken.
        EXPECT_TRUE(well->UI_HandleDrop({0, 120}, data, effect));
        std::vector<std::int32_t> columns = Columns();
        columns.pop_back();
        EXPECT_EQ(columns, c.after);
        mWindow->ChildRemove(well);
    }
}

TEST_F(ToolBarItemWellTest, StateByToolIdSurvivesRebuilds)
{
    const auto well = MakeWell(400, {Tool(1, 0), Tool(2, 1), Tool(3, 2)});
    // An inactive tool has no item. EnableTool must still reach its record, while its down state
    // reads as false.
    mItems[2]->SetActiveControl(false);
    well->UpdatedToolBarItems();
    well->SetDownState(1, true);
    well->EnableTool(2, false);
    well->EnableTool(3, false);
    EXPECT_FALSE(well->IsToolEnabled(3));
    EXPECT_FALSE(well->GetDownState(3));
    EXPECT_FALSE(mItems[2]->IsEnabled());
    well->UpdatedToolBarItems();
    EXPECT_TRUE(well->GetDownState(1));
    EXPECT_FALSE(well->IsToolEnabled(2));
    // SetDownState also marks the record, and rebuilt items take their state from there. The
    // toggle changes the shown state without the record, so the rebuild below brings the down
    // state back.
    well->ToggleDownState(1);
    EXPECT_FALSE(well->GetDownState(1));
    well->UpdatedToolBarItems();
    EXPECT_TRUE(well->GetDownState(1));

    // The reserved tool's tip stands for the well only with room reserved.
    well->SetGetTooltipFunction(MakeSharedFunction<void(std::uint32_t, UTF16String&)>(
        [](std::uint32_t id, UTF16String& text) { text = L"reserved " + std::to_wstring(id); }));
    well->UI_SetToolTip(L"own");
    // A width of 0 reserves nothing, so the well's own tip stays although an id is given; with 30
    // reserved, the tip function is asked for tool 7.
    well->SetReservedRightSpaceInFirstRow(0, 7);
    EXPECT_EQ(well->UI_GetToolTip(), L"own");
    well->SetReservedRightSpaceInFirstRow(30, 7);
    EXPECT_EQ(well->UI_GetToolTip(), L"reserved 7");

    well->PrepareForDeletion();
    // The list belongs to the fixture, yet the well empties it along with its own children.
    EXPECT_TRUE(mItems.empty());
    EXPECT_TRUE(well->Children().empty());
}

TEST_F(ToolBarItemWellTest, PainterDrawsFrameAndGridLines)
{
    const ScColorIdDefaultTheme theme;
    const auto well = MakeWell(200, {Tool(1, 0, 0, 40), Tool(2, 1, 0, 40)});
    well->SetLeftJustify(true);
    well->UpdatedToolBarItems();
    // Painting the well paints its tools too, so strokes are kept only in the two colours that the
    // frame and the grid lines use.
    const auto strokesOf = [&] {
        std::vector<DrawCall> own;
        for (const DrawCall& call : Paint(*well).GetCalls(DrawKind::Stroke))
            if (GetColorId(call.color) == kColorSeparator || GetColorId(call.color) == kColorPanelFocus)
                own.push_back(call);
        return own;
    };
    EXPECT_TRUE(strokesOf().empty());

    well->SetEditingMode(true);
    auto strokes = strokesOf();
    ASSERT_EQ(strokes.size(), 1u);
    // The frame lies one inside the well on each side: 200 by 29 becomes 198 by 27.
    ExpectLayer(strokes[0], {DrawKind::Stroke, kColorPanelFocus, 0, {1, 1, 198, 27}});

    // Plain, 25 high: no line under the row; right edges of both tools and the left edge of column 1, which meets
    // the first tool's right edge and is drawn once.
    well->SetEditingMode(false);
    well->SetDrawPictureButtonsPlain(true);
    // 25 is the exact height of a plain row, so no space is left below it that would need a line.
    well->UI_SetLocalRectF({0, 0, 200, 25});
    well->UpdatedToolBarItems();
    strokes = strokesOf();
    std::vector<RectF> lines;
    for (const DrawCall& call : strokes) {
        EXPECT_EQ(GetColorId(call.color), kColorSeparator);
        lines.push_back(call.bounds);
    }
    // The tools are 40 wide and start at 0, so their right edges are at 40 and 80. A line has a
    // width of 0 and a height of 24, one short of the well.
    EXPECT_THAT(lines, ElementsAre(RectF(40, 0, 0, 24), RectF(80, 0, 0, 24)));
}

TEST_F(ToolBarItemWellTest, LeavingFromAToolsButtonUndoesThePreview)
{
    const auto well = MakeWell(400, {Tool(1, 0), Tool(2, 1), Tool(9, 0)});
    mItems[2]->SetActiveControl(false);
    well->UpdatedToolBarItems();
    well->SetEditingMode(true);
    PictureToolBarItem* second = nullptr;
    for (const auto& child : well->Children())
        if (auto* item = dynamic_cast<PictureToolBarItem*>(child.get()); item && item->GetToolID() == 2)
            second = item;
    ASSERT_NE(second, nullptr);
    const auto button = second->GetPictureButton();

    // The buttons hand their drag steps to the well, at the pointer's place.
    const Point32 origin = mWindow->UI_GetLocalRect(/*inParent=*/true).Origin();
    const PointF over = BoundsOf(*well, 2).Center();
    // The real pointer has to be moved because the well goes by its place and not by the point
    // passed to the button. The well sits at the window's origin, so its coordinates can be added
    // to that directly.
    ASSERT_TRUE(SetCursorPos(origin.x + static_cast<int>(over.x), origin.y + static_cast<int>(over.y)));
    Drag drag = ToolDrag(9);
    auto data = drag.Receive();
    long effect = kDropEffectNone;
    EXPECT_TRUE(button->UI_HandleDragEnter({2, 2}, data, effect));
    EXPECT_TRUE(button->UI_HandleDragOver({2, 2}, data, effect));
    // Tool 2 has moved from 1 to 2, tool 9 keeps its inactive 0, and the placeholder at the end
    // holds column 1.
    EXPECT_THAT(Columns(), ElementsAre(0, 2, 0, 1));

    // Leaving from the button onto the well keeps the preview; leaving the window from it ends the preview.
    button->UI_HandleDragLeave(data);
    EXPECT_EQ(mItems.size(), 4u);
    ASSERT_TRUE(SetCursorPos(origin.x + 390, origin.y + 250));
    button->UI_HandleDragLeave(data);
    EXPECT_THAT(Columns(), ElementsAre(0, 1, 0));
}

TEST_F(ToolBarItemWellTest, LeftOfTheAnchorToolsMakeWayToTheLeft)
{
    const auto well = MakeWell(600, {Tool(1, -3), Tool(2, -2), Tool(3, -1), Tool(4, 0), Tool(9, 5)});
    mItems[4]->SetActiveControl(false);
    well->UpdatedToolBarItems();
    well->SetEditingMode(true);
    Drag drag = ToolDrag(9);
    auto data = drag.Receive();
    long effect = kDropEffectNone;
    // Over column -2: the run from -3 to -2 moves left; -1 stays. The drop there puts the tool at -2.
    const PointF over = BoundsOf(*well, 2).Center();
    EXPECT_TRUE(well->UI_HandleDragOver(over, data, effect));
    EXPECT_THAT(Columns(), ElementsAre(-4, -3, -1, 0, 5, -2));
    EXPECT_TRUE(well->UI_HandleDrop(over, data, effect));
    // The placeholder is gone and the record of tool 9 has taken its column, so the list is back
    // to five records. The tools that made way stay where the preview had put them.
    EXPECT_THAT(Columns(), ElementsAre(-4, -3, -1, 0, -2));
    EXPECT_TRUE(mItems[4]->IsActiveControl());
}

TEST_F(ToolBarItemWellTest, UndoingAPreviewAfterTheListChangedTouchesOnlyItsOwnRecords)
{
    // An empty bar: the placeholder must not stay for good.
    const auto empty = MakeWell(400, {});
    empty->SetEditingMode(true);
    // No record in the list has id 9, but the name matches the well's, and that is enough for a
    // preview.
    Drag drag = ToolDrag(9);
    auto data = drag.Receive();
    long effect = kDropEffectNone;
    EXPECT_TRUE(empty->UI_HandleDragOver({200, 10}, data, effect));
    EXPECT_EQ(mItems.size(), 1u);
    empty->UI_HandleDragLeave(data);
    EXPECT_TRUE(mItems.empty());
    mWindow->ChildRemove(empty);

    // Records that left the list while the preview stood are not written back, nor is any record beyond the list.
    const auto well = MakeWell(400, {Tool(1, 0), Tool(2, 1), Tool(3, 2)});
    well->SetEditingMode(true);
    EXPECT_TRUE(well->UI_HandleDragOver(BoundsOf(*well, 2).Center(), data, effect));
    // This pointer keeps the record alive after it leaves the list. The preview had moved tools 2
    // and 3 to columns 2 and 3 and put its placeholder at index 3. Erasing index 2 shifts the
    // placeholder down, so an undo that went by old positions would hit the wrong records or run
    // past the end.
    const ToolBarItemInfoPtr gone = mItems[2];
    mItems.erase(mItems.begin() + 2);
    well->UI_HandleDragLeave(data);
    EXPECT_THAT(Columns(), ElementsAre(0, 1));
    EXPECT_EQ(gone->GetColumn(), 3); // left as the preview had moved it
}

// Drags for real, through the system's loop: a second thread works the mouse.

TEST_F(ToolBarItemWellTest, RealDragsMoveAToolAndTakeOneOffTheBar)
{
    const auto well = MakeWell(400, {Tool(1, 0), Tool(2, 1), Tool(3, -1)});
    well->SetEditingMode(true);
    datatransfer::OS_DropTarget target;
    // Without a registered window the system would find no target here, and even the drop inside
    // the well would count as one that landed nowhere.
    ASSERT_TRUE(target.RegisterWindow(mWindow.get()));
    const auto global = [&](const PointF& point) { return Point32(well->UI_LocalToGlobalF(point)); };

    // The leftmost tool dropped right of all tools goes to the end of the row.
    bool moved = false;
    {
        const RealDrag drag(global(BoundsOf(*well, 3).Center()), global({390, 10}));
        // Waits for both signs, the release of the mouse and the new columns, as either may come
        // before the other. The result is checked after the block, when the drag helper is gone.
        moved = PumpUntil([&] { return drag.IsReleased() && Columns() == std::vector<std::int32_t>{0, 1, 2}; });
    }
    EXPECT_TRUE(moved);
    EXPECT_THAT(Columns(), ElementsAre(0, 1, 2));

    // Dropped outside the window, a tool leaves the bar and its neighbours close up.
    bool removed = false;
    {
        const RealDrag drag(global(BoundsOf(*well, 2).Center()), global({200, 280}));
        // The dragged tool loses its item, which leaves two children, but its record stays in the
        // list for the palette.
        removed = PumpUntil([&] { return drag.IsReleased() && well->Children().size() == 2; });
    }
    // The target is revoked before the results are checked, while the window it was registered for
    // still exists.
    target.RevokeWindow();
    EXPECT_TRUE(removed);
    EXPECT_FALSE(mItems[1]->IsActiveControl());
    EXPECT_EQ(mItems[2]->GetColumn(), 1);
}

} // namespace
} // namespace qelui::controls
