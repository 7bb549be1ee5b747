#include <qelui/controls/toolbars/ToolBarItem.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/PainterCheck.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const UTF16String kWellName = L"Bar";

/// Stands for the well: it hears of tools dragged off it.
class HolderView : public UI_SubView, public ToolBarItemHolder {
public:
    void ToolBarItemDraggedOut() override { ++draggedOut; }
    int draggedOut = 0;
};

ToolBarItemInfoPtr PictureInfo(std::uint32_t id, bool enabled = true)
{
    return ToolBarItemInfo::CreatePictureButton(id, 0, 0, 0, 0, /*active=*/true, L"SP_Play_Xs_N", L"SP_Play_Xs_D",
                                                L"Play", /*springLoaded=*/true, enabled, {0, 0, 30, 20});
}

class ToolBarItemTest : public ControlTest {
protected:
    template <class Item, class... Args>
    boost::intrusive_ptr<Item> AddItem(UI_Node& parent, const ToolBarItemInfoPtr& info, Args&&... args)
    {
        auto item = AddChild<Item>(parent, {10, 10, 30, 20}, kWellName, std::forward<Args>(args)...);
        // The record is handed over after the item has its parent, so its state reaches an item
        // that already sits in the window.
        item->SetToolInfo(info);
        return item;
    }

    PictureToolBarItemPtr AddPicture(UI_Node& parent, const ToolBarItemInfoPtr& info)
    {
        auto item = AddItem<PictureToolBarItem>(parent, info, nullptr, nullptr);
        // Logs the icon names asked for and answers them with one and the same image, so a test
        // can tell from askedNames which icon the item chose.
        item->SetGetImageFunction(MakeSharedFunction<void(UI_PictureSupplyMessage*, const UTF16String&)>(
            [this](UI_PictureSupplyMessage* message, const UTF16String& name) {
                askedNames.push_back(name);
                message->SetImage(mImage.get());
            }));
        return item;
    }

    boost::intrusive_ptr<HolderView> mHolder = mWindow->Add<HolderView>({0, 0, 300, 100});
    boost::intrusive_ptr<RecordedImage> mImage = MakeRef<RecordedImage>(12, 12);
    std::vector<UTF16String> askedNames;
};

TEST_F(ToolBarItemTest, ToolStateReachesButtonAndRecord)
{
    // The record starts disabled, so this first shows the state going from record to item and
    // button; Enable below then shows it going back into the record.
    const auto info = PictureInfo(1, /*enabled=*/false);
    const auto item = AddPicture(*mHolder, info);
    EXPECT_FALSE(item->IsEnabled());
    EXPECT_TRUE(item->GetPictureButton()->IsDisabled());
    item->Enable(true);
    EXPECT_TRUE(info->IsEnabled());
    EXPECT_TRUE(item->IsEnabled());

    item->SetSpringLoaded(false);
    EXPECT_FALSE(item->GetPictureButton()->IsSpringLoaded());
    item->SetDownState(true);
    EXPECT_TRUE(item->GetDownState());
    item->ToggleDownState();
    EXPECT_FALSE(item->GetDownState());
    EXPECT_FALSE(info->IsDown()); // the well keeps the record's down flag

    info->AddCycleIcons(L"SP_Pause_Xs_N", L"SP_Pause_Xs_D");
    item->SetCycleIndex(1);
    Paint(*item);
    // The list holds exactly one name, so setting the record, the states and the index asked for
    // no image; the paint did.
    EXPECT_THAT(askedNames, ElementsAre(L"SP_Pause_Xs_N"));
}

TEST_F(ToolBarItemTest, ClicksReachTheButtonOnlyOutsideEditing)
{
    const auto item = AddPicture(*mHolder, PictureInfo(1));
    MessageLog log(*item->GetPictureButton(), /*interactive=*/false);
    mInput.MoveTo(*item);
    mInput.Press();
    // The log is next read after the click in editing mode. Its empty answer there also shows that
    // the release below reported nothing.
    EXPECT_EQ(log.Take(), "changed"); // at the press
    mInput.Release();

    item->SetEditingMode(true);
    mInput.Click(*item);
    EXPECT_EQ(log.Take(), "");
}

TEST_F(ToolBarItemTest, PressAndMoveWhileEditingDragsTheTool)
{
    struct Case {
        bool editing;
        bool press;
        bool release;
        bool dragged;
    };
    // Only the first case keeps the button down during the move while editing. The others lack the
    // press, let go before the move, or are outside editing mode.
    const Case cases[] = {
        {true, true, false, true},
        {true, false, false, false},
        {true, true, true, false},
        {false, true, false, false},
    };
    for (const Case& c : cases) {
        const auto info = PictureInfo(1);
        const auto item = AddPicture(*mHolder, info);
        item->SetEditingMode(c.editing);
        mHolder->draggedOut = 0;
        mInput.MoveTo(*item, {5, 5});
        if (c.press)
            mInput.Press();
        if (c.release)
            mInput.Release();
        mInput.MoveTo(*item, {9, 6});
        // Lets go of a button still held, so that the next case starts with the mouse up.
        if (c.press && !c.release)
            mInput.Release();
        // Nothing takes the drop here, so a drag ends with the tool off the bar.
        EXPECT_EQ(mHolder->draggedOut, c.dragged ? 1 : 0) << c.editing << c.press << c.release;
        EXPECT_EQ(info->IsActiveControl(), !c.dragged);
        mHolder->ChildRemove(item);
    }
}

TEST_F(ToolBarItemTest, PaletteItemsKeepSharedRecordsActive)
{
    // A palette shares the bar's records: a drag from it that lands nowhere must not take the tool off the bar.
    const auto palette = mWindow->Add<UI_SubView>({0, 120, 300, 60});
    const auto info = PictureInfo(1);
    const auto item = AddPicture(*palette, info);
    item->SetEditingMode(true);
    mInput.MoveTo(*item, {5, 5});
    mInput.Press();
    mInput.MoveTo(*item, {9, 6});
    mInput.Release();
    EXPECT_TRUE(info->IsActiveControl());
}

TEST_F(ToolBarItemTest, InactiveEdgesRefusePresses)
{
    struct Case {
        float top, bottom, left, right;
        PointF press;
        bool taken;
    };
    // The button is 30 by 20. A bottom edge of 5 starts at 15, so a press at 17 is refused. The
    // inner border of the left and top edges belongs to the active part: with a top edge of 4, a
    // press at 3.9 is refused and one at 4 is taken. Two edges of 15 leave nothing between them.
    const Case cases[] = {
        {0, 0, 0, 0, {2, 2}, true},      {0, 0, 10, 0, {5, 5}, false},  {0, 0, 10, 0, {15, 5}, true},
        {0, 5, 0, 0, {15, 17}, false},   {0, 0, 0, 30, {15, 5}, false}, {0, 0, 15, 15, {15, 5}, false},
        {4, 0, 0, 0, {15, 3.9f}, false}, {4, 0, 0, 0, {15, 4}, true},
    };
    for (const Case& c : cases) {
        const auto button = mWindow->Add<UI_PictureButtonWrapper>({0, 0, 30, 20});
        button->SetInactiveEdges(c.top, c.bottom, c.left, c.right);
        MouseEvent press(MouseEvent::Action::ButtonDown, MouseButton::Left, 1, c.press);
        EXPECT_EQ(button->UI_DoMouseEvent(button.get(), press), c.taken) << c.press;
        mWindow->ChildRemove(button);
    }
}

TEST_F(ToolBarItemTest, ToolTipsComeFromTheHostOrTheRecord)
{
    const auto item = AddPicture(*mHolder, PictureInfo(7));
    EXPECT_EQ(item->GetPictureButton()->UI_GetToolTip(), L"Play");
    item->SetGetTooltipFunction(MakeSharedFunction<void(std::uint32_t, UTF16String&)>(
        [](std::uint32_t id, UTF16String& text) { text = L"tool " + std::to_wstring(id); }));
    EXPECT_EQ(item->GetPictureButton()->UI_GetToolTip(), L"tool 7");

    const auto spacer = AddItem<SpacerToolBarItem>(*mHolder, ToolBarItemInfo::CreateToolBarSpacer(0, 1));
    // The item answers its own text here and not the tip in the spacer's record, which is TOOLBAR
    // SPACER.
    EXPECT_EQ(spacer->UI_GetToolTip(), L"Space");
}

TEST_F(ToolBarItemTest, ButtonThatOutlivesItsItemCallsNothing)
{
    // Keeps the button alive beyond the block, while the item dies with it: ChildRemove drops the
    // window's pointer and the end of the block drops the local one. Functions of the item that
    // stayed in the button would then reach into a destroyed object.
    UI_PictureButtonWrapperPtr button;
    {
        auto item = AddPicture(*mHolder, PictureInfo(1));
        item->SetDragSupportFxn(MakeSharedFunction<bool(UI_Button::DropAction, UI_Button::DropSupportData*)>(
            [](auto, auto*) { return true; }));
        button = item->GetPictureButton();
        mHolder->ChildRemove(item);
    }
    EXPECT_EQ(button->UI_GetToolTip(), L"");
    EXPECT_THAT(PaintImages(*button), IsEmpty());
    EXPECT_FALSE(button->HasImageSupplyFunction());
    EXPECT_FALSE(button->UI_WantsDragDropEvents());
    EXPECT_EQ(button->GetCustomMouseEventFunction(), nullptr);
}

TEST_F(ToolBarItemTest, ColourMapsSetTheDownColour)
{
    const auto item = AddPicture(*mHolder, PictureInfo(1));
    const limner::ColorRGBA initial = item->GetDownColor();
    // An empty map has no first entry to take a colour from, so even with useFirst the down colour
    // stays.
    item->SetColorChangeMap({}, /*useFirst=*/true);
    EXPECT_EQ(item->GetDownColor(), initial);
    EXPECT_THAT(item->GetPictureButton()->GetColorChangeMap(), IsEmpty());

    // The target of a pair becomes the down colour; both pairs share one target here.
    item->SetColorChangeMap({{kColorTrackFill, kColorSeparator}, {kColorPanelFocus, kColorSeparator}}, true);
    EXPECT_EQ(item->GetDownColor(), Theme::Get().GetColor(kColorSeparator));
    EXPECT_EQ(item->GetPictureButton()->GetColorChangeMap().size(), 2u);
    item->ResetColors();
    EXPECT_EQ(item->GetDownColor(), initial);
    EXPECT_THAT(item->GetPictureButton()->GetColorChangeMap(), IsEmpty());
}

TEST_F(ToolBarItemTest, CustomToolsShowTheirControlOutsideEditing)
{
    UI_CustomControlWrapperPtr made;
    // The creator also stores what it made, so that the test can compare it with the control the
    // item shows. It captures the local by reference, so made has to outlive the calls.
    const auto create = MakeSharedFunction<UI_CustomControlWrapperPtr(const std::uint32_t&)>(
        [&](const std::uint32_t& id) { return made = MakeRef<UI_CustomControlWrapper>(); });
    const auto info = ToolBarItemInfo::CreateCustomControl(5, 0, 0, 0, 0, true, L"SP_Play_Xs_N", L"", L"Field", true,
                                                           {0, 0, 80, 20}, 40, true, 100, false);
    const auto item = AddItem<CustomToolBarItem>(*mHolder, info, nullptr, nullptr, create, 5u);
    ASSERT_EQ(item->GetCustomControl(), made);
    // Control and picture button trade places: one is shown in use, the other while editing, when
    // the tool is to be dragged and not operated.
    item->SetEditingMode(false);
    EXPECT_TRUE(made->UI_IsShown());
    EXPECT_FALSE(item->GetPictureButton()->UI_IsShown());
    item->SetEditingMode(true);
    EXPECT_FALSE(made->UI_IsShown());
    EXPECT_TRUE(item->GetPictureButton()->UI_IsShown());

    item->Enable(false);
    EXPECT_FALSE(item->IsEnabled());
    EXPECT_TRUE(made->UI_IsDisabled());
    item->SetControlSize({0, 0, 90, 22});
    EXPECT_EQ(made->UI_GetLocalRectF(), RectF(0, 0, 90, 22));

    // With an empty creator the item has no control, and Enable(false) leaves it enabled.
    const auto bare = AddItem<CustomToolBarItem>(*mHolder, info, nullptr, nullptr, CreateCustomControlFunction(), 5u);
    bare->Enable(false);
    EXPECT_TRUE(bare->IsEnabled());
    EXPECT_EQ(bare->GetCustomControl(), nullptr);
}

TEST_F(ToolBarItemTest, PainterOutlinesSpacersAndFillsPlainDownTools)
{
    const ScColorIdDefaultTheme theme;
    struct Case {
        bool paletteSpacer;
        bool editing;
        std::vector<PaintedLayer> layers;
    };
    // The spacer is 44 by 20. In the palette its outline is 10 wide and centred, as (44 - 10) / 2
    // = 17. On the bar it runs from 2 to 43, one short of the width, and appears in editing mode
    // only. Both end at 2 + 17 = 19, one short of the height.
    const std::vector<Case> cases = {
        {true, false, {{DrawKind::Stroke, kColorButtonOutlinePressed, 0, {17, 2, 10, 17}}}},
        {true, true, {{DrawKind::Stroke, kColorButtonOutlinePressed, 0, {17, 2, 10, 17}}}},
        {false, false, {}},
        {false, true, {{DrawKind::Stroke, kColorButtonOutlinePressed, 0, {2, 2, 41, 17}}}},
    };
    for (const Case& c : cases) {
        const auto info =
            c.paletteSpacer ? ToolBarItemInfo::CreatePaletteSpacer(0, 0) : ToolBarItemInfo::CreateToolBarSpacer(0, 0);
        const auto spacer = AddItem<SpacerToolBarItem>(*mHolder, info);
        spacer->UI_SetLocalRectF({10, 10, 44, 20});
        spacer->SetEditingMode(c.editing);
        const auto calls = Paint(*spacer).GetCalls();
        ASSERT_EQ(calls.size(), c.layers.size()) << c.paletteSpacer << c.editing;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            ExpectLayer(calls[i], c.layers[i]);
            EXPECT_EQ(calls[i].antiAlias, limner::AntiAliasPolicy::None);
        }
        mHolder->ChildRemove(spacer);
    }

    // Plain mode, in the item's own coordinates: the down fill leaves the last column and row free.
    const auto item = AddPicture(*mHolder, PictureInfo(1));
    item->SetDrawPictureButtonsPlain();
    item->ResetColors();
    EXPECT_TRUE(item->GetPictureButton()->ShouldDisplayBorderNever());
    EXPECT_THAT(Paint(*item).GetCalls(DrawKind::Fill), IsEmpty());
    item->SetDownState(true);
    const auto fills = Paint(*item).GetCalls(DrawKind::Fill);
    ASSERT_FALSE(fills.empty());
    // The fill of the down state comes first among the fills. The item is 30 by 20, so with the
    // last column and row left free it measures 29 by 19.
    ExpectLayer(fills[0], {DrawKind::Fill, kColorTrackFill, 0, {0, 0, 29, 19}});
}

} // namespace
} // namespace qelui::controls
