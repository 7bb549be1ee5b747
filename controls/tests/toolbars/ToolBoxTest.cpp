/*
 * Checks the tool box through its public calls and through driven input: where items and dividers
 * lie, how groups get their ids, which messages a click or SetSelectedTool sends, and what an item
 * paints. The layout tests compare frames built from cells of 24 by 23 and dividers 2 high. The
 * input tests share a fixture that puts one box in a window and records the selected tool at each
 * change message, so a test acts and then compares the recorded list. The picture and marker tests
 * read what was chosen or drawn for a given item state.
 */
#include <qelui/controls/buttons/UI_RadioGroup.h>
#include <qelui/controls/labels/UI_Divider.h>
#include <qelui/controls/popups/BasicFlyoutMenuItem.h>
#include <qelui/controls/toolbars/ToolBoxColors.h>
#include <qelui/controls/toolbars/UI_TearOffDialog.h>
#include <qelui/controls/toolbars/UI_ToolBoxT.h>
#include <qelui/drawing/resources/LimnerImageResourceCache.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/GdiObjectCount.h>
#include <qelui/testing/PainterCheck.h>
#include <qelui/ui/window/InputState.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using ::testing::ElementsAre;

// The four pictures differ from one another, so the picture alone tells which of normal, rollover,
// dark normal and dark rollover was chosen.
ToolBoxItemInfo Tool(short value, bool visible = true)
{
    ToolBoxItemInfo info;
    info.mToolValue = value;
    info.mDescription = L"Tool " + std::to_wstring(value);
    info.mToolTip = L"Tip " + std::to_wstring(value);
    info.mNormalImage = L"SP_Play_Xs_N";
    info.mRolloverImage = L"SP_Pause_Xs_N";
    info.mDarkNormalImage = L"SP_Close_Xs_N";
    info.mDarkRolloverImage = L"SP_Play_Xs_N_D";
    info.mVisible = visible;
    return info;
}

/// Single-tool items of the values.
UI_ToolBox::Group Singles(std::initializer_list<short> values, bool visible = true)
{
    UI_ToolBox::Group group;
    // Each value becomes an item of its own: {1, 2} gives {{Tool(1)}, {Tool(2)}}, not one item
    // that holds both tools.
    for (const short value : values)
        group.push_back({Tool(value, visible)});
    return group;
}

RectF Frame(const UI_Node& node)
{
    return node.UI_GetLocalRectF(/*inParent=*/true);
}

// The frames come in the order of the group's items, which the ElementsAre lists rely on.
std::vector<RectF> ItemFrames(const UI_ToolBox& box, std::size_t group)
{
    std::vector<RectF> frames;
    for (const auto& item : box.GetGroups().at(group))
        frames.push_back(Frame(*item));
    return frames;
}

using ToolBoxLayoutTest = UITest;

TEST_F(ToolBoxLayoutTest, GroupsFillTheGridAndGrowTheBox)
{
    const auto box = MakeRef<UI_ToolBox>();
    box->SetColumns(2);
    box->AddToolGroup(Singles({1, 2, 3, 4, 5}));
    // Five tools in two columns take three rows. The divider therefore lies at 3 * 23 = 69, and
    // its height of 2 makes the box 71 high. It spans both columns although the last row holds one
    // tool.
    EXPECT_THAT(ItemFrames(*box, 0), ElementsAre(RectF(0, 0, 24, 23), RectF(24, 0, 24, 23), RectF(0, 23, 24, 23),
                                                 RectF(24, 23, 24, 23), RectF(0, 46, 24, 23)));
    EXPECT_EQ(Frame(*box->GetDividers()[0]), RectF(0, 69, 48, 2));
    EXPECT_EQ(Frame(*box), RectF(0, 0, 48, 71));

    box->AddToolGroup(Singles({6}));
    // The second group starts where the first divider ends, at 71. Its row and its own divider
    // then end at 71 + 23 + 2 = 96.
    EXPECT_THAT(ItemFrames(*box, 1), ElementsAre(RectF(0, 71, 24, 23)));
    EXPECT_EQ(Frame(*box), RectF(0, 0, 48, 96));

    // A new column count moves what is already in the box. Five tools now need two rows, so the
    // first divider rises to 2 * 23 = 46 and the second group to 48.
    box->SetColumns(3);
    EXPECT_EQ(Frame(*box->GetDividers()[0]).y, 46);
    EXPECT_THAT(ItemFrames(*box, 1), ElementsAre(RectF(0, 48, 24, 23)));
    EXPECT_EQ(Frame(*box->GetDividers()[1]).y, 71);
    EXPECT_EQ(Frame(*box), RectF(0, 0, 72, 73));
    // Children: the items of each group, then its divider.
    EXPECT_EQ(box->ChildSize(), 8u);
}

TEST_F(ToolBoxLayoutTest, HiddenGroupsTakeNoSpaceAndLaterGroupsStartBelowTheLastShownDivider)
{
    const auto box = MakeRef<UI_ToolBox>();
    box->AddToolGroup(Singles({1}));
    box->AddToolGroup(Singles({2, 3}, /*visible=*/false));
    // Items without visible tools keep their cells until SetColumns.
    EXPECT_THAT(ItemFrames(*box, 1), ElementsAre(RectF(0, 25, 24, 23), RectF(0, 48, 24, 23)));
    box->AddToolGroup(Singles({4}));

    box->SetColumns(0); // counts as one column
    EXPECT_FALSE(box->GetGroups()[1][0]->UI_IsShown());
    EXPECT_FALSE(box->GetDividers()[1]->UI_IsShown());
    // The hidden second group no longer counts, so the third takes its place at 23 + 2 = 25, and
    // its divider ends at 25 + 23 + 2 = 50.
    EXPECT_THAT(ItemFrames(*box, 2), ElementsAre(RectF(0, 25, 24, 23)));
    EXPECT_EQ(Frame(*box), RectF(0, 0, 24, 50));

    // The hidden divider still lies further down; the new group goes below the shown one.
    box->AddToolGroup(Singles({5, 6}));
    // Two rows from 50 end at 96, and the divider brings the height to 98.
    EXPECT_THAT(ItemFrames(*box, 3), ElementsAre(RectF(0, 50, 24, 23), RectF(0, 73, 24, 23)));
    EXPECT_EQ(Frame(*box).height, 98);
}

TEST_F(ToolBoxLayoutTest, EmptyGroupsChangeNothingAndGroupIdsCountAcrossBoxes)
{
    const auto first = MakeRef<UI_ToolBox>();
    first->AddToolGroup({});
    // Here the first item has no tools, and the whole call is dropped, Tool(1) included. An empty
    // item further back does not have this effect: a later test adds {{Tool(8)}, {}} and gets both
    // items.
    first->AddToolGroup({{}, {Tool(1)}});
    EXPECT_EQ(first->ChildSize(), 0u);
    EXPECT_EQ(Frame(*first), RectF());

    first->AddToolGroup({{Tool(1)}, {Tool(2), Tool(3)}, {Tool(4), Tool(5)}});
    const auto second = MakeRef<UI_ToolBox>();
    second->AddToolGroup({{Tool(6), Tool(7)}});
    // The count takes in items with several tools: the first box holds three items, but the one
    // with Tool(1) alone is left out.
    EXPECT_EQ(first->NumberGroups(), 2);
    EXPECT_EQ(second->NumberGroups(), 1);
    // The ids run on from box to box, so their absolute values depend on what was made before. The
    // test therefore compares them with the first id it meets.
    const int base = first->GetToolGroup(2);
    // A single tool has the id that the next group takes.
    EXPECT_EQ(first->GetToolGroup(1), base);
    EXPECT_EQ(first->GetToolGroup(4), base + 1);
    EXPECT_EQ(second->GetToolGroup(7), base + 2);
    EXPECT_EQ(first->GetToolInfoSetFromGroupId(base + 1).size(), 2u);
    // This id belongs to the second box's group, and a box finds none but its own.
    EXPECT_TRUE(first->GetToolInfoSetFromGroupId(base + 2).empty());
    EXPECT_EQ(first->GetToolGroup(99), -1);
    EXPECT_EQ(first->GetToolTip(99), L"");
}

TEST_F(ToolBoxLayoutTest, TextUpdatesReachTheItemAndTheGroupListKeepsItsFirstDescriptions)
{
    const auto box = MakeRef<UI_ToolBox>();
    box->AddToolGroup({{Tool(1), Tool(2)}});
    const int group = box->GetToolGroup(2);
    box->UpdateToolTip(2, L"New tip");
    box->UpdateToolDescription(2, L"New name");
    box->UpdateToolShortcut(2, L"N");
    // A text for a tool that the box does not hold is dropped without an exception.
    box->UpdateToolTip(99, L"ignored");
    EXPECT_EQ(box->GetToolTip(2), L"New tip");
    const auto& item = *box->EnumerateTools().at(2);
    EXPECT_EQ(item.GetToolInfo(2).mDescription, L"New name");
    EXPECT_EQ(item.GetToolInfo(2).mShortcut, L"N");
    const auto list = box->GetToolInfoSetFromGroupId(group);
    // The list passes on the updated tip but keeps the description given to AddToolGroup, although
    // the item itself already answers with the new name.
    EXPECT_EQ(list[1].mToolTip, L"New tip");
    EXPECT_EQ(list[1].mDescription, L"Tool 2");
}

// A shown box with three items: tool 1 alone, tools 2 to 4 together, and tool 5 in a second group.
class ToolBoxTest : public ControlTest {
protected:
    ToolBoxTest()
    {
        mBox->AddToolGroup({{Tool(1)}, {Tool(2), Tool(3), Tool(4)}});
        mBox->AddToolGroup(Singles({5}));
        mBox->SetTopLevelParentWindow(mWindow.get());
        mWindow->ChildPushBack(mBox);
        mBox->UI_Show(true);
        // The items start at 0, 23 and, after a divider, 48, so a height of 71 reaches exactly to
        // the end of the item of tool 5.
        mBox->UI_SetLocalRectF({10, 10, 24, 71});
        // The selection is read while the message is being sent, so the list keeps the order of
        // the changes and shows a repeated selection as a repeated value.
        mBox->NotifyWhenChanged(MakeListener([this] {
            mSelections.push_back(mBox->GetSelectedTool());
            if (mOnChange)
                mOnChange();
        }));
    }
    ~ToolBoxTest() override
    {
        // The destructor's body runs before the members are destroyed, so the box leaves the
        // window while the fixture still holds both.
        if (mBox)
            mWindow->ChildRemove(mBox);
    }

    // Any tool of a grouped item finds that item, so Item(2) and Item(3) are the same object. A
    // value that is not in the box makes at() throw.
    UI_ToolBoxItem& Item(short tool) const { return *mBox->EnumerateTools().at(tool); }

    UI_ToolBoxPtr mBox = MakeRef<UI_ToolBox>();
    std::vector<short> mSelections;
    std::function<void()> mOnChange;
};

TEST_F(ToolBoxTest, EachClickSelectsAndSendsOneMessageAlsoForTheSelectedItem)
{
    mInput.Click(Item(1));
    mInput.Click(Item(5));
    mInput.Click(Item(5));
    EXPECT_THAT(mSelections, ElementsAre(1, 5, 5));
    // The selection shows in two ways that must agree: the chosen item is known and On, and the
    // item that lost the selection is unknown and Off.
    EXPECT_TRUE(Item(5).IsValueKnown());
    EXPECT_EQ(Item(5).UI_Button::GetValue(), ButtonValue::On);
    EXPECT_TRUE(Item(1).IsValueUnknown());
    EXPECT_EQ(Item(1).UI_Button::GetValue(), ButtonValue::Off);
    EXPECT_TRUE(mBox->IsValueKnown());

    mBox->SetSelectedTool(5); // selected and known: nothing
    mBox->SetSelectedTool(99);
    // Tool 3 is the second tool of its item, so choosing it by value also moves that item to index
    // 1. This is the one call of the three that sends a message.
    mBox->SetSelectedTool(3);
    EXPECT_THAT(mSelections, ElementsAre(1, 5, 5, 3));
    EXPECT_EQ(Item(3).GetSelectedToolIndex(), 1u);
    EXPECT_EQ(Item(3).UI_Button::GetValue(), ButtonValue::On);
    EXPECT_TRUE(Item(5).IsValueUnknown());
}

TEST_F(ToolBoxTest, AltClickCyclesAndDoubleClicksReachTheHost)
{
    std::vector<short> doubleClicked;
    const auto box = MakeRef<UI_ToolBox>();
    box->SetDoubleClickNotifier(MakeSharedFunction<void(short)>([&](short tool) { doubleClicked.push_back(tool); }));
    box->AddToolGroup({{Tool(1)}, {Tool(2), Tool(3), Tool(4)}});
    mWindow->ChildPushBack(box);
    box->UI_Show(true);
    box->UI_SetLocalRectF({50, 10, 24, 48});
    auto& single = *box->EnumerateTools().at(1);
    auto& group = *box->EnumerateTools().at(2);
    // Value 4 is the last of three tools, so the next step must wrap: index 2 goes to 0, not to 3.
    group.SetValue(4);
    // The item reads the keys as the system has them.
    InputDriver keys(*mWindow, InputRoute::System);
    {
        keys.HoldModKeys(kAltKey);
        mInput.Click(group);
        EXPECT_EQ(group.GetSelectedToolIndex(), 0u); // from index 2 round to 0
        mInput.Click(single);
        EXPECT_EQ(single.GetSelectedToolIndex(), 0u);
        mInput.DoubleClick(single);
    }
    // With Shift held as well the click does not step, or the index would now be 1.
    keys.HoldModKeys(kAltKey | kShiftKey);
    mInput.Click(group);
    EXPECT_EQ(group.GetSelectedToolIndex(), 0u);
    keys.HoldModKeys(kNoModKeys);
    // The double click made with Alt held was not passed on. Without keys the notifier gets the
    // tool at the current index 0, which is 2.
    EXPECT_TRUE(doubleClicked.empty());
    mInput.DoubleClick(group);
    EXPECT_THAT(doubleClicked, ElementsAre(2));
    EXPECT_THAT(mInput.Press(), true);
    mInput.Release();
    mWindow->ChildRemove(box);
}

TEST_F(ToolBoxTest, UnknownValuesRaiseAndAnItemWithoutToolsReportsNothing)
{
    EXPECT_THROW(Item(1).SetValue(2), std::runtime_error);
    EXPECT_THROW((void)Item(1).GetToolInfo(7), std::runtime_error);
    const auto box = MakeRef<UI_ToolBox>();
    box->AddToolGroup({{Tool(8)}, {}});
    mWindow->ChildPushBack(box);
    box->UI_Show(true);
    box->UI_SetLocalRectF({50, 10, 24, 48});
    MessageLog log(*box);
    auto& empty = *box->GetGroups()[0][1];
    // An item without tools has the value 0, and a click on it neither sends a message nor gives
    // the box a known value.
    EXPECT_EQ(empty.GetValue(), 0);
    mInput.Click(empty);
    EXPECT_EQ(log.Take(), "");
    EXPECT_TRUE(box->IsValueUnknown());
    mWindow->ChildRemove(box);
}

/// Sets the lightness of the theme's text, which decides the icon type, while it lives.
class ScTextLightness {
public:
    // The old colour is read in the initialiser, before the body overwrites it.
    explicit ScTextLightness(float lightness) : mSaved(Theme::Get().GetColor(kColorText))
    {
        Theme::Get().SetColor(kColorText, {lightness, lightness, lightness});
    }
    ~ScTextLightness() { Theme::Get().SetColor(kColorText, mSaved); }
    // A copy would write the saved colour back at the end of its own life, perhaps while the
    // original is still meant to be in force.
    ScTextLightness(const ScTextLightness&) = delete;
    ScTextLightness& operator=(const ScTextLightness&) = delete;

private:
    const limner::ColorRGBA mSaved;
};

TEST_F(ToolBoxTest, PicturesFollowTheStateAndTheIconType)
{
    struct Case {
        float textLightness;
        bool underPointer;
        bool disabled;
        const char* picture;
    };
    const Case cases[] = {
        {0, false, false, "SP_Play_Xs_N"},
        {0, true, false, "SP_Pause_Xs_N"},
        {1, false, false, "SP_Close_Xs_N"},
        {1, true, false, "SP_Play_Xs_N_D"},
        // The rollover pictures need the item enabled.
        {1, true, true, "SP_Close_Xs_N"},
    };
    // A place for the pointer that lies outside the box, so that the item is not under it.
    const auto away = mWindow->Add<UI_SubView>({100, 100, 20, 20});
    UI_ToolBoxItem& item = Item(1);
    const auto* supplier = item.UI_GetDrawSupplier();
    const auto& cache = *mManager.GetLimnerImageResourceCache();
    for (const Case& c : cases) {
        // The colour has to stay set until the picture has been picked. It is put back at the end
        // of each pass, so the next case saves the original colour again.
        const ScTextLightness text(c.textLightness);
        item.SetDisabled(c.disabled);
        mInput.MoveTo(c.underPointer ? static_cast<const UI_Node&>(item) : *away);
        const DrawPictureButtonParameters parameters(&item);
        const auto expected = cache.FindImage(supplier, c.picture, limner::ImageFileType::PNG);
        // Without this check a picture missing on both sides would compare equal as two null
        // pointers.
        ASSERT_NE(expected, nullptr) << c.picture;
        EXPECT_EQ(parameters.GetImage(), expected.get()) << c.picture;
    }
    item.SetDisabled(false);
}

using ToolGroupMarkerTest = UITest;

TEST_F(ToolGroupMarkerTest, ATriangleInTheCornerColouredByState)
{
    struct Case {
        const char* name;
        ControlState state;
        std::size_t color;
        RectF bounds;
    };
    const RectF rect(0, 0, 24, 23);
    const PointF downOffset(1, 1);
    // The triangle is 3.5 wide and high and ends 2 before the right and bottom edges: 24 - 2 - 3.5
    // = 18.5 and 23 - 2 - 3.5 = 17.5. The pressed state adds the offset of 1 to both.
    const Case cases[] = {
        {"normal", {}, kToolGroupMarker, {18.5f, 17.5f, 3.5f, 3.5f}},
        {"down, moved by the offset", kControlDown, kToolGroupMarker, {19.5f, 18.5f, 3.5f, 3.5f}},
        {"disabled", kControlDisabled, kToolGroupMarkerDisabled, {18.5f, 17.5f, 3.5f, 3.5f}},
    };
    const ScColorIdDefaultTheme colors;
    RecordingCanvas canvas;
    for (const Case& c : cases) {
        // The canvas is shared by the cases, so the fills of the last one must go before the new
        // one is counted.
        canvas.ClearCalls();
        UI_ToolBoxItem::DrawGroupMarker(canvas.GetLimner(), rect, c.state, downOffset);
        const auto fills = canvas.GetCalls(DrawKind::Fill);
        ASSERT_EQ(fills.size(), 1u) << c.name;
        EXPECT_EQ(fills[0].antiAlias, limner::AntiAliasPolicy::AntiAliased) << c.name;
        ExpectLayer(fills[0], {DrawKind::Fill, c.color, 0, c.bounds});
        // A depth of 0 means that each state saved while drawing was restored, so the caller's
        // canvas is left as it was.
        EXPECT_EQ(canvas.GetStateDepth(), 0) << c.name;
    }
}

TEST_F(ToolBoxTest, OnlyGroupedItemsDrawTheMarker)
{
    const ScColorIdDefaultTheme colors;
    // Counts the fills by colour id, because painting an item may fill other things than the
    // marker.
    const auto markers = [&](const UI_Node& item) {
        std::size_t count = 0;
        for (const DrawCall& call : Paint(item).GetCalls(DrawKind::Fill))
            count += GetColorId(call.color) == kToolGroupMarker;
        return count;
    };
    EXPECT_EQ(markers(Item(1)), 0u);
    EXPECT_EQ(markers(Item(2)), 1u);
}

} // namespace
} // namespace qelui::controls
