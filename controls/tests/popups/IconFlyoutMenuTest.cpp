/*
 * Checks the flyout menu as a whole: where it is placed among the monitors, how it is sized and
 * scrolled, how pointer and keys move the highlight, and how it closes and is released.
 * PlaceFlyoutMenu is first tested alone against made-up monitors; the other tests mostly open
 * menus on the real screen. The fixture's usual order is to make the menu and its rows, configure
 * it, call Open, which adds the rows and flies the menu out, and then send input. What the menu
 * reports ends up in mAnswers as the index of the chosen row, or -1 when it closes without a
 * choice. Menu, rows and handler outlive one another in different orders, and several tests are
 * about just that.
 */
#include <qelui/controls/buttons/UI_PictureButton.h>
#include <qelui/controls/labels/UI_Divider.h>
#include <qelui/controls/labels/UI_StaticImage.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/popups/UI_IconFlyoutMenu.h>
#include <qelui/controls/popups/UI_IconFlyoutMenuWithTearOff.h>
#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/drawing/resources/LimnerImageResourceCache.h>
#include <qelui/drawing/resources/OS_ResourceManager.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/drawing/theme/UI_Color.h>
#include <qelui/platform/monitors/MonitorInfo.h>
#include <qelui/platform/monitors/OS_MonitorInfo.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/GdiObjectCount.h>
#include <qelui/testing/WindowCount.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using qelcore::geom::RectCorner;
using ::testing::ElementsAre;

/// Monitors at given rectangles.
class FixedMonitors : public utility::MonitorInfo {
public:
    // Fills the list that the base class reads. Update is overridden to do nothing, so these
    // rectangles stay as given and the results do not depend on the machine.
    explicit FixedMonitors(std::vector<Rect32> rects) { mMonitorRects.assign(rects.begin(), rects.end()); }
    void Update() const override {}
    // One non-null id for any rectangle, so these monitors cannot be told apart by id, only by
    // their rectangles.
    const void* GetMonitorIDFromRect(const Rect32&) const override { return this; }
};

// In order of preference. The first corner is the anchor's and the second the menu's corner that
// is laid on it: the anchor's bottom left with the menu's top left puts the menu below, left edges
// in line. Result indices refer to this order.
const std::vector<FlyoutPlacement> kBelowAbove = {{RectCorner::BottomLeft, RectCorner::TopLeft},
                                                  {RectCorner::TopLeft, RectCorner::BottomLeft},
                                                  {RectCorner::BottomRight, RectCorner::TopRight},
                                                  {RectCorner::TopRight, RectCorner::BottomRight}};

TEST(FlyoutPlacementTest, TakesTheFirstPlacementThatFits)
{
    struct Case {
        const char* name;
        std::vector<Rect32> monitors;
        Rect32 anchor;
        std::size_t placement;
        Point32 position;
    };
    const Point32 size(100, 200);
    // With a menu of 100 by 200, an anchor at y 700 would need 720 + 200 = 920 of 800, so the menu
    // goes above, to 700 - 200 = 500. An anchor that ends at x 990 gives 990 - 100 = 890 when
    // right-aligned. In the last case the menu would end at 580 + 20 + 200 = 800, exactly the
    // monitor's edge, and that already counts as not fitting.
    const Case cases[] = {
        {"below", {{0, 0, 1000, 800}}, {100, 100, 80, 20}, 0, {100, 120}},
        {"above near the bottom", {{0, 0, 1000, 800}}, {100, 700, 80, 20}, 1, {100, 500}},
        {"right-aligned near the right", {{0, 0, 1000, 800}}, {950, 100, 40, 20}, 2, {890, 120}},
        {"above and right-aligned", {{0, 0, 1000, 800}}, {950, 700, 40, 20}, 3, {890, 500}},
        {"on a monitor left of the primary",
         {{0, 0, 1000, 800}, {-1280, -200, 1280, 1024}},
         {-300, 0, 80, 20},
         0,
         {-300, 20}},
        {"the far edge does not fit", {{0, 0, 1000, 800}}, {100, 580, 80, 20}, 1, {100, 380}},
    };
    for (const Case& c : cases) {
        const FixedMonitors monitors(c.monitors);
        const FlyoutPlacementResult result =
            PlaceFlyoutMenu(kBelowAbove, [&](std::size_t) { return c.anchor; }, size, monitors);
        EXPECT_TRUE(result.fitted) << c.name;
        EXPECT_EQ(result.placement, c.placement) << c.name;
        EXPECT_EQ(result.position, c.position) << c.name;
        EXPECT_EQ(result.size, size) << c.name;
    }
}

TEST(FlyoutPlacementTest, CutsByTheBestOverflowWhenNothingFits)
{
    const FixedMonitors monitors({{0, 0, 1000, 800}});
    // Taller than the monitor: below overflows by 220, above by 800.
    const FlyoutPlacementResult tall =
        PlaceFlyoutMenu(kBelowAbove, [](std::size_t) { return Rect32(100, 100, 80, 20); }, {100, 900}, monitors);
    // The overflow is taken off the height, 900 - 220 = 680, and the menu stays attached to the
    // anchor's bottom at 120. The flag tells the caller that the size is not the one asked for.
    EXPECT_FALSE(tall.fitted);
    EXPECT_EQ(tall.placement, 0u);
    EXPECT_EQ(tall.size, Point32(100, 680));
    EXPECT_EQ(tall.position, Point32(100, 120));
    // Near the bottom, above overflows less.
    const FlyoutPlacementResult low =
        PlaceFlyoutMenu(kBelowAbove, [](std::size_t) { return Rect32(100, 600, 80, 20); }, {100, 900}, monitors);
    // Below would end at 620 + 900 = 1520, 720 too far; above starts at 600 - 900 = -300. Cutting
    // those 300 at the top moves the menu to y 0, and its bottom still meets the anchor at 600.
    EXPECT_EQ(low.placement, 1u);
    EXPECT_EQ(low.size, Point32(100, 600));
    EXPECT_EQ(low.position, Point32(100, 0));

    // Wider than the monitor: narrowed.
    const FlyoutPlacementResult wide =
        PlaceFlyoutMenu(kBelowAbove, [](std::size_t) { return Rect32(100, 100, 80, 20); }, {1200, 100}, monitors);
    // From x 100 a width of 1200 passes the monitor's right edge. The test holds the width to the
    // reported overflow and leaves open which placement was taken.
    EXPECT_EQ(wide.size.x, 1200 - wide.overflow.x);
    EXPECT_GT(wide.overflow.x, 0);

    // An anchor off every monitor overflows by more than the menu: that axis keeps its size.
    const FlyoutPlacementResult off =
        PlaceFlyoutMenu(kBelowAbove, [](std::size_t) { return Rect32(5000, 100, 80, 20); }, {100, 200}, monitors);
    // Taking the overflow off here would leave a negative width: 5000 + 100 is 4100 past the edge
    // and the menu is only 100 wide.
    EXPECT_EQ(off.size, Point32(100, 200));
}

class IconFlyoutMenuTest : public WindowTest {
protected:
    // The menu goes first, while the rest of the fixture is intact. Left to the members' own
    // destruction, which runs from the last declared to the first, mAnswers and mRows would be
    // gone before the menu whose handler uses the fixture.
    ~IconFlyoutMenuTest() override
    {
        mMenu.reset();
        mRows.clear();
    }

    const utility::ResourceManager& mResources = *mManager.GetResourceManager();
    const utility::LimnerImageResourceCache& mImages = *mManager.GetLimnerImageResourceCache();
    /// The test program's own icons, as a host has them.
    const utility::OS_ResourceManager mOwnResources{GetModuleHandleW(nullptr)};
    // A cache apart from mImages, so that a picture found here was loaded for a row made with the
    // program's own resources and not with the library's.
    const utility::LimnerImageResourceCache mOwnImages;

    // The order matters: the answer is recorded first, then the test's own step runs, and the menu
    // is released last, since that may destroy the menu whose message is being handled. The test
    // on mOnAnswer is needed because calling an empty std::function throws.
    ControlListener Handler()
    {
        return MakeListener<IconFlyoutMenuChangedMessage>([this](IconFlyoutMenuChangedMessage* message) {
            mAnswers.push_back(message->GetItemIndex());
            if (mOnAnswer)
                mOnAnswer();
            if (mReleaseInHandler)
                mMenu.reset();
        });
    }

    BasicFlyoutMenuItemPtr Row(const wchar_t* name, const wchar_t* shortcut = L"", bool selected = false)
    {
        // The id is the number of rows so far, which counts up in MakeLongMenu. In MakeMenu the
        // braced list is built in full before mRows is assigned, so its rows share one id. The
        // tests compare answers with row positions, so equal ids do no harm.
        auto model = MakeRef<BasicMenuItem>(static_cast<long>(mRows.size()), name, L"");
        model->SetShortcutString(shortcut);
        return MakeRef<TextFlyoutMenuItem>(model, selected, mResources, mImages);
    }

    /// Open (Ctrl+O), Save (selected), a separator, Print (disabled), Close.
    void MakeMenu(bool scrollBars = false)
    {
        mMenu = MakeRef<UI_IconFlyoutMenu>(Handler(), mManager.GetOSDrawSupplier(), mWindow, scrollBars);
        mRows = {Row(L"Open", L"Ctrl+O"), Row(L"Save", L"Ctrl+S", /*selected=*/true),
                 MakeRef<TextFlyoutMenuItem>(mResources, mImages), Row(L"Print", L"Ctrl+P"), Row(L"Close")};
        // With the separator at 2 and this row at 3, two rows in sequence cannot be chosen, which
        // the key tests use to see that both are passed over.
        mRows[3]->SetItemEnabled(false);
    }

    // Rows of equal text, and so of equal width and 24 high. The old rows are cleared first
    // because a test may already have filled mRows.
    void MakeLongMenu(int count, bool scrollBars = false)
    {
        mMenu = MakeRef<UI_IconFlyoutMenu>(Handler(), mManager.GetOSDrawSupplier(), mWindow, scrollBars);
        mRows.clear();
        for (int i = 0; i < count; ++i)
            mRows.push_back(Row(L"Row"));
    }

    // Update comes first, as it reads the system's monitors. Tests that need a menu taller than
    // the screen work out their row count from this height.
    static Rect32 Screen()
    {
        utility::OS_MonitorInfo monitors;
        monitors.Update();
        Rect32 screen;
        monitors.GetMonitorRect(0, screen);
        return screen;
    }

    // The rows are added before the menu flies out, since its size is taken from them, and the
    // messages that opening posts are handled before the test goes on. To show the same menu again
    // a test calls DoFlyout itself, as Open would add the rows a second time.
    void Open(const RectF& anchor = {100, 100, 80, 20})
    {
        mMenu->AddButtons(mRows);
        mMenu->DoFlyout(anchor);
        PumpMessages();
    }

    const BasicFlyoutMenuItem& RowAt(std::size_t i) const { return *mRows.at(i); }
    // The part of the content now in view: y is how far the menu is scrolled, y plus height the
    // last line of content shown.
    RectF ViewedContent() const { return mMenu->GetScrollView()->GetViewedContentRectF(); }

    UI_IconFlyoutMenuPtr mMenu;
    std::vector<BasicFlyoutMenuItemPtr> mRows;
    // One entry for each message to the handler: the row's index, or -1 for a closing without a
    // choice. Tests that open several menus clear it in between or count on the sum.
    std::vector<long> mAnswers;
    // Makes the handler drop the fixture's reference to the menu while the menu is still sending
    // its message.
    bool mReleaseInHandler = false;
    std::function<void()> mOnAnswer;
};

TEST_F(IconFlyoutMenuTest, OpensBelowTheAnchorAtLeastAsWideAsTheMinimum)
{
    MakeMenu();
    // The rows need less than 250, so the minimum decides the width. The top is the anchor's
    // bottom, 100 + 20, and the height is four rows and a separator, 96 + 5 = 101.
    mMenu->SetFlyoutMenuMinWidth(250);
    Open();
    ASSERT_TRUE(mMenu->IsFlyoutShown());
    const Rect32 frame = mMenu->UI_GetGlobalStructureRect();
    EXPECT_EQ(frame, Rect32(100, 120, 250, 24 * 4 + 5));
    EXPECT_FALSE(mMenu->HasScrollers());
    EXPECT_FALSE(mMenu->GetUpButton()->UI_IsShown());
    // Rows fill the width; the shortcut ends 8 before the right edge; the separator is 5 high.
    EXPECT_EQ(RowAt(2).UI_GetLocalRectF(true), RectF(0, 48, 250, 5));
    const auto& shortcut = **std::next(RowAt(0).ChildBegin(), 2);
    EXPECT_EQ(shortcut.UI_GetLocalRectF(true), RectF(0, 0, 242, 24));
    const auto& mark = **RowAt(1).ChildBegin();
    EXPECT_EQ(mark.UI_GetLocalRectF(true).width, 10);
    EXPECT_TRUE(RowAt(3).UI_IsDisabled());
}

TEST_F(IconFlyoutMenuTest, HighlightFollowsThePointerAndAClickChooses)
{
    MakeMenu();
    Open();
    InputDriver input(*mMenu);
    input.MoveTo(RowAt(0));
    EXPECT_TRUE(RowAt(0).IsItemHighlighted());
    input.MoveTo(RowAt(1));
    EXPECT_FALSE(RowAt(0).IsItemHighlighted());
    EXPECT_TRUE(RowAt(1).IsItemHighlighted());
    // The highlight does not stay on the row before it either way: what is checked here is that a
    // disabled row does not take it from the pointer.
    input.MoveTo(RowAt(3)); // disabled
    EXPECT_FALSE(RowAt(3).IsItemHighlighted());

    input.MoveTo(RowAt(2));
    input.Press(); // a separator keeps the menu open
    input.Release();
    EXPECT_TRUE(mMenu->IsFlyoutShown());
    EXPECT_TRUE(mAnswers.empty());

    // The answer is 4, the row's position with the separator and the disabled row counted. A
    // choice also hides the menu.
    input.Click(RowAt(4));
    EXPECT_THAT(mAnswers, ElementsAre(4));
    EXPECT_FALSE(mMenu->UI_IsShown());
}

TEST_F(IconFlyoutMenuTest, KeysMoveTheHighlightOverEligibleRows)
{
    MakeMenu();
    Open();
    struct Step {
        Key key;
        long highlighted;
    };
    // From the selected row: the separator and the disabled row are passed over, and the ends wrap.
    const Step steps[] = {{Key::Down, 4}, {Key::Down, 0}, {Key::Up, 4},     {Key::Up, 1},
                          {Key::Home, 0}, {Key::End, 4},  {Key::PageUp, 0}, {Key::PageDown, 4}};
    for (const Step& step : steps) {
        EXPECT_TRUE(mInput.PressKey(step.key));
        // All rows are compared, not only the expected one, so a highlight left behind on the
        // previous row fails as well.
        for (std::size_t i = 0; i < mRows.size(); ++i)
            EXPECT_EQ(RowAt(i).IsItemHighlighted(), static_cast<long>(i) == step.highlighted) << i;
    }
    EXPECT_TRUE(mInput.PressKey(Key::A)); // swallowed
    EXPECT_TRUE(mMenu->IsFlyoutShown());
    EXPECT_TRUE(mInput.PressKey(Key::Return));
    EXPECT_THAT(mAnswers, ElementsAre(4));
}

TEST_F(IconFlyoutMenuTest, EscapeTabAndReturnWithoutHighlightDismiss)
{
    struct Case {
        Key key;
        bool consumed;
    };
    for (const Case c :
         {Case{Key::Escape, true}, Case{Key::Tab, false}, Case{Key::Return, true}, Case{Key::Space, true}}) {
        // Save is selected in this menu but not highlighted. Return and Space act on the highlight
        // alone, so they close the menu with -1 and do not choose Save. Tab closes it too, but is
        // not consumed and can go on to move the focus.
        MakeMenu();
        Open();
        EXPECT_EQ(mInput.PressKey(c.key), c.consumed) << static_cast<unsigned long>(c.key);
        EXPECT_THAT(mAnswers, ElementsAre(-1));
        EXPECT_FALSE(mMenu->IsFlyoutShown());
        mAnswers.clear();
    }
}

TEST_F(IconFlyoutMenuTest, UpOnAFreshMenuWithoutSelectionStartsFromTheLastChild)
{
    MakeLongMenu(4);
    // With no highlight and no selection, Up starts at the end of the children. The divider found
    // there is no row, so the search has to step over it to row 3.
    mMenu->EnableVerticalSeparator(true); // the divider is the last child
    Open();
    mInput.PressKey(Key::Up);
    EXPECT_TRUE(RowAt(3).IsItemHighlighted());
    // The divider runs beside the check column down the menu, 2 from its top and bottom.
    EXPECT_EQ(mMenu->GetVerticalDivider()->UI_GetLocalRectF(true), RectF(19, 2, 2, 4 * 24 - 4));
}

TEST_F(IconFlyoutMenuTest, AnOutsidePressClosesAndIsConsumedUnlessToldOtherwise)
{
    const auto target = mWindow->Add<UI_SubView>({300, 300, 50, 50});
    // The flag decides only whether the press is swallowed: Press returns true when it is, false
    // when the view below may have it. The menu closes with -1 in both cases.
    for (const bool ignore : {true, false}) {
        MakeMenu();
        mMenu->ShouldIgnoreFirstOutsideClick(ignore);
        Open();
        mInput.MoveTo(*target);
        EXPECT_EQ(mInput.Press(), ignore);
        mInput.Release();
        EXPECT_THAT(mAnswers, ElementsAre(-1));
        EXPECT_FALSE(mMenu->IsFlyoutShown());
        mAnswers.clear();
    }
    // Turning the wheel outside closes the menu as well and is swallowed, here with the flag left
    // as the menu sets it up.
    MakeMenu();
    Open();
    mInput.MoveTo(*target);
    EXPECT_TRUE(mInput.Wheel(1));
    EXPECT_THAT(mAnswers, ElementsAre(-1));
}

TEST_F(IconFlyoutMenuTest, DeactivationClosesOnceAndDestructionReportsNothing)
{
    MakeMenu();
    Open();
    // SendMessageW returns after the window has handled the message, so no pumping is needed. The
    // second message reaches a menu that has already closed and must add no second -1.
    SendMessageW(mMenu->GetPlatformWindow(), WM_ACTIVATE, WA_INACTIVE, 0);
    SendMessageW(mMenu->GetPlatformWindow(), WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_THAT(mAnswers, ElementsAre(-1));

    mAnswers.clear();
    MakeMenu();
    Open();
    // Releasing a menu that is still shown is not a dismissal: the handler hears nothing, neither
    // at once nor from messages handled afterwards.
    mMenu.reset(); // shown
    PumpMessages();
    EXPECT_TRUE(mAnswers.empty());
}

TEST_F(IconFlyoutMenuTest, AHandlerMayReleaseTheMenuInsideTheMessage)
{
    mReleaseInHandler = true;
    MakeMenu();
    Open();
    // Drops the test's own references, so the rows have only the menu to hold them and go with it
    // in the middle of the key event.
    mRows.clear();
    mInput.PressKey(Key::Escape);
    EXPECT_FALSE(mMenu);

    MakeMenu();
    Open();
    // This reference keeps the row alive, as the test still has to point at it after mRows is
    // cleared. The choice is made on the press, which releases the menu, so no release of the
    // button is sent through a driver whose menu is gone.
    const BasicFlyoutMenuItemPtr row = mRows[0];
    mRows.clear();
    InputDriver input(*mMenu);
    input.MoveTo(*row);
    input.Press();
    EXPECT_FALSE(mMenu);
    EXPECT_THAT(mAnswers, ElementsAre(-1, 0));
}

TEST_F(IconFlyoutMenuTest, ReSetMenuItemsMovesTheMark)
{
    MakeLongMenu(3);
    Open();
    // A row counts as marked only if its flag is set and its mark has a width, so a flag that
    // changes without a new layout of the mark is noticed.
    const auto marked = [this] {
        std::vector<bool> flags;
        for (const auto& row : mRows)
            flags.push_back(row->IsSelected() && (**row->ChildBegin()).UI_GetLocalRectF().width > 0);
        return flags;
    };
    mMenu->ReSetMenuItems(2); // the last, with no row marked
    EXPECT_THAT(marked(), ElementsAre(false, false, true));
    mMenu->ReSetMenuItems(0);
    EXPECT_THAT(marked(), ElementsAre(true, false, false));
    // Naming the row that is already marked must leave it marked and not clear it as the previous
    // one.
    mMenu->ReSetMenuItems(0);
    EXPECT_THAT(marked(), ElementsAre(true, false, false));
}

TEST_F(IconFlyoutMenuTest, WithTheAdjustFlagTheSelectedRowOpensOverTheAnchor)
{
    MakeLongMenu(5);
    // Row 2 ends 3 * 24 = 72 below the menu's top. Its bottom is laid on the anchor's bottom at
    // 320, so the menu starts at 248 and the row covers 296 to 320.
    mRows[2]->SetItemSelected(true);
    mMenu->SetAdjustPositionOfSelectedItem(true);
    Open({100, 300, 80, 20});
    EXPECT_EQ(mMenu->UI_GetGlobalStructureRect().y, 320 - 72);

    InputDriver input(*mMenu);
    input.MoveTo(RowAt(1));
    input.Release(); // the release of the opening click
    EXPECT_TRUE(mAnswers.empty());
    // With the adjust flag a press alone does not choose: the answer comes with the release, and
    // only after a press in this menu. That is why the release of the click that opened the menu,
    // sent just before, chooses nothing.
    input.Press();
    input.MoveTo(RowAt(0)); // pressed on a row, released elsewhere, closed from outside
    mInput.PressKey(Key::Escape);
    ASSERT_THAT(mAnswers, ElementsAre(-1));
    mAnswers.clear();
    // The activation that the closed menu gave back reaches the display and comes back in its own time: handled only
    // after the menu opens again, it would close it.
    PumpUntilSettled();

    // DoFlyout and not Open, since the menu already has its rows. The press left over from the
    // first showing must be forgotten: a lone release again chooses nothing, and a full press and
    // release then gives 1.
    mMenu->DoFlyout({100, 300, 80, 20});
    PumpMessages();
    input.MoveTo(RowAt(1));
    input.Release();
    EXPECT_TRUE(mAnswers.empty());
    input.Press();
    input.Release();
    EXPECT_THAT(mAnswers, ElementsAre(1));
}

TEST_F(IconFlyoutMenuTest, ATallMenuThatScrollsByABarHasNoScrollerButtonsToKeepItsDividerClearOf)
{
    const Rect32 screen = Screen();
    // The division drops less than one row, so three more rows make the content higher than the
    // screen at any height: 1080 / 24 + 3 = 48 rows, or 1152.
    MakeLongMenu(screen.height / 24 + 3, /*scrollBars=*/true);
    mMenu->EnableVerticalSeparator(true);
    // An anchor of no height at the top edge leaves the whole monitor to the menu below it.
    Open({100, 0, 80, 0});
    ASSERT_TRUE(mMenu->HasScrollers()) << "the menu is cut to the monitor";
    EXPECT_EQ(mMenu->GetUpButton(), nullptr);
    const RectF local = mMenu->UI_GetLocalRectF();
    EXPECT_LE(local.height, screen.height);
    EXPECT_EQ(mMenu->GetScrollView()->UI_GetLocalRectF(true), RectF(0, 0, local.width, local.height));
    // The divider runs down the menu, 2 from its top and bottom, as in a menu that is not cut.
    EXPECT_EQ(mMenu->GetVerticalDivider()->UI_GetLocalRectF(true), RectF(19, 2, 2, local.height - 4));
}

TEST_F(IconFlyoutMenuTest, ATallMenuIsCutToTheMonitorAndScrollsByItsButtons)
{
    const Rect32 screen = Screen();
    // At a height of 1080 there are 48 rows, 1152 high, and the view between the buttons is at
    // most 1050, so at least 102 stay hidden. That leaves room for the steps of 15 and 30 below.
    MakeLongMenu(screen.height / 24 + 3);
    mMenu->EnableVerticalSeparator(true);
    Open({100, 0, 80, 0});
    ASSERT_TRUE(mMenu->HasScrollers());
    UI_PopupScrollerButton& up = *mMenu->GetUpButton();
    UI_PopupScrollerButton& down = *mMenu->GetDownButton();
    const RectF local = mMenu->UI_GetLocalRectF();
    EXPECT_LE(local.height, screen.height);
    EXPECT_EQ(up.UI_GetLocalRectF(true), RectF(0, 0, local.width, 15));
    EXPECT_EQ(mMenu->GetScrollView()->UI_GetLocalRectF(true), RectF(0, 15, local.width, local.height - 30));
    EXPECT_EQ(down.UI_GetLocalRectF(true), RectF(0, local.height - 15, local.width, 15));
    // The divider keeps 2 clear of each scroller button.
    EXPECT_EQ(mMenu->GetVerticalDivider()->UI_GetLocalRectF(true), RectF(19, 17, 2, local.height - 34));
    // A button is disabled when there is nothing more to scroll to on its side; a fresh menu
    // without a selection starts at the top.
    EXPECT_TRUE(up.UI_IsDisabled());
    EXPECT_FALSE(down.UI_IsDisabled());

    InputDriver input(*mMenu);
    // Pointing at the button is enough, no press is needed. The first step of 15 comes with the
    // move, and the button then repeats while messages are pumped until the last row is reached.
    input.MoveTo(down);
    EXPECT_EQ(ViewedContent().y, 15); // one step at once
    EXPECT_FALSE(up.UI_IsDisabled());
    ASSERT_TRUE(PumpUntil([&] { return down.UI_IsDisabled() && !down.IsRepeating(); }));
    const float bottom = ViewedContent().y;
    EXPECT_EQ(bottom + ViewedContent().height, mRows.size() * 24.0f);

    // Wheel back: the buttons follow every notch.
    const UI_Node& view = *mMenu->GetScrollView();
    input.MoveTo(view);
    input.Wheel(1);
    EXPECT_LT(ViewedContent().y, bottom);
    EXPECT_FALSE(down.UI_IsDisabled());

    // Moving off stops at once; a larger step size goes further.
    ASSERT_TRUE(PumpUntil([this] { return mManager.GetInputCapture() == nullptr; })); // the wheel's capture
    mMenu->SetScrollSize(30);
    const float before = ViewedContent().y;
    // The wheel has brought the content back to the top, so there is room below for the full step
    // of 30. Near the end the step would be cut short and the sum would not hold.
    EXPECT_TRUE(up.UI_IsDisabled());
    input.MoveTo(down);
    EXPECT_EQ(ViewedContent().y, before + 30);
    input.MoveTo(view);
    EXPECT_FALSE(down.IsRepeating());
    // Long enough for a repeat that was still running to show itself as a further step.
    PumpFor(Milliseconds(150));
    EXPECT_EQ(ViewedContent().y, before + 30);
}

TEST_F(IconFlyoutMenuTest, ALongMenuIsAsWideAsItsWidestRowAndReachesEveryRowByKeys)
{
    // Labels whose ink ends past their last letter or short of it, a selected row, and the widest row deep in the
    // menu, not its longest label.
    constexpr int kRows = 3000;
    constexpr std::size_t kWidest = 2345;
    constexpr std::size_t kSelected = 1200;
    const wchar_t* const endings[] = {L"", L" f", L" T.", L" W", L" ij", L"...", L" Mm", L" 'j'"};
    mMenu = MakeRef<UI_IconFlyoutMenu>(Handler(), mManager.GetOSDrawSupplier(), mWindow, /*useScrollBars=*/false);
    mRows.clear();
    for (std::size_t i = 0; i < kRows; ++i) {
        // The expected widest row has no shortcut, as 2345 % 10 is 5, so its label alone must
        // outweigh the rows that add Ctrl+F to theirs.
        const UTF16String name =
            i == kWidest ? L"WWWW WWWW WWWW" : L"Item " + std::to_wstring(i) + endings[i % std::size(endings)];
        mRows.push_back(Row(name.c_str(), i % 10 == 0 ? L"Ctrl+F" : L"", /*selected=*/i == kSelected));
    }
    Open({100, 0, 80, 0});

    // Each row measured by its own labels, after the menu has sized them.
    long widest = 0;
    for (const BasicFlyoutMenuItemPtr& row : mRows)
        widest = std::max(widest, row->GetMinimumWidth());
    // These two lines check the test's own data: the planned row really is the widest, and the
    // last row is narrower. A menu sized from its last rows alone could then not pass.
    ASSERT_EQ(widest, mRows[kWidest]->GetMinimumWidth());
    ASSERT_GT(widest, mRows[kRows - 1]->GetMinimumWidth());
    EXPECT_EQ(mMenu->UI_GetLocalRect().width, widest);
    EXPECT_EQ(RowAt(kWidest).UI_GetLocalRectF(true), RectF(0, 24.0f * kWidest, static_cast<float>(widest), 24));
    ASSERT_TRUE(mMenu->HasScrollers());
    // It opens on the selected row.
    EXPECT_EQ(ViewedContent().y, 24.0f * kSelected);

    // Gives the first highlighted row, or -1 when there is none, so a lost highlight shows up as a
    // wrong index.
    const auto highlighted = [this] {
        for (std::size_t i = 0; i < mRows.size(); ++i) {
            if (RowAt(i).IsItemHighlighted())
                return static_cast<long>(i);
        }
        return -1L;
    };
    EXPECT_TRUE(mInput.PressKey(Key::End));
    EXPECT_EQ(highlighted(), kRows - 1);
    // The end of the view meets the end of the content: 24 * 3000 = 72000. The highlight and the
    // scrolling have to arrive together.
    EXPECT_EQ(ViewedContent().y + ViewedContent().height, 24.0f * kRows);
    EXPECT_TRUE(mInput.PressKey(Key::Down)); // wraps to the top
    EXPECT_EQ(highlighted(), 0);
    EXPECT_EQ(ViewedContent().y, 0);
    // From row 0 the first Up wraps to 2999 and the second goes to 2998, which Return then
    // reports.
    EXPECT_TRUE(mInput.PressKey(Key::Up));
    EXPECT_TRUE(mInput.PressKey(Key::Up));
    EXPECT_EQ(highlighted(), kRows - 2);
    EXPECT_TRUE(mInput.PressKey(Key::Return));
    EXPECT_THAT(mAnswers, ElementsAre(kRows - 2));
}

TEST_F(IconFlyoutMenuTest, NamesInTheirOwnFontsSizeALongMenuAndShowAsTheRowsComeIntoView)
{
    // One row in a style or size of its own, deep in the menu; the others plain.
    struct Case {
        const char* name;
        UTF16String style;
        long size;
    };
    // An empty style or a size of 0 means that the row is not touched in that respect, so the
    // first two cases change one property each and the third both.
    const Case cases[] = {{"bold", L"Bold", 0}, {"large", L"", 30}, {"bold and large", L"Bold", 30}};
    constexpr int kRows = 400;
    constexpr std::size_t kStyled = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mMenu = MakeRef<UI_IconFlyoutMenu>(Handler(), mManager.GetOSDrawSupplier(), mWindow, /*useScrollBars=*/false);
        mRows.clear();
        for (int i = 0; i < kRows; ++i)
            mRows.push_back(Row(L"Row of a long menu"));
        if (!c.style.empty())
            mRows[kStyled]->SetItemTextFont(c.style);
        if (c.size != 0)
            mRows[kStyled]->SetTextLabelFontSize(c.size);
        Open({100, 0, 80, 0});
        ASSERT_TRUE(mMenu->HasScrollers());
        // Rows get their child labels only when they come into view. The menu has still to know
        // the width of row 300, so a row must be able to measure its text in its own font without
        // labels.
        EXPECT_EQ(RowAt(kStyled).ChildSize(), 0u) << "the row has not come into view";
        // The styled name is the widest, and the menu as wide as that row measures by its own labels.
        const long styledWidth = mRows[kStyled]->GetMinimumWidth();
        EXPECT_GT(styledWidth, mRows[0]->GetMinimumWidth());
        EXPECT_EQ(mMenu->UI_GetLocalRect().width, styledWidth);

        // Brought into view by the keys, it shows its name in its own font.
        for (std::size_t i = 0; i <= kStyled; ++i)
            EXPECT_TRUE(mInput.PressKey(Key::Down));
        // Without a selection the first Down highlights row 0, so it takes 301 presses to reach
        // row 300. Being scrolled into view is what gives the row its labels.
        ASSERT_TRUE(RowAt(kStyled).IsItemHighlighted());
        const auto& label = dynamic_cast<const UI_StaticText&>(**std::next(RowAt(kStyled).ChildBegin()));
        EXPECT_EQ(label.GetValue(), L"Row of a long menu");
        EXPECT_EQ(label.GetFontStyleName(), c.style);
        if (c.size != 0) {
            EXPECT_EQ(label.GetFontSize(), static_cast<float>(c.size));
        }
        EXPECT_EQ(label.UI_GetLocalRectF(true), RectF(24, 0, static_cast<float>(styledWidth - 24), 24));
        // Its labels measure what the row told before it had them.
        EXPECT_EQ(mRows[kStyled]->GetMinimumWidth(), styledWidth);
        EXPECT_TRUE(mInput.PressKey(Key::Escape));
        mMenu.reset();
    }
}

TEST_F(IconFlyoutMenuTest, RowsThatAGrowingMenuBringsIntoViewShowTheirLabels)
{
    const Rect32 screen = Screen();
    MakeLongMenu(screen.height / 24 + 40);
    Open({100, 0, 80, 0});
    ASSERT_TRUE(mMenu->HasScrollers());
    const RectF before = ViewedContent();
    // The first row wholly below the view, plus two rows of margin for a partly visible one or one
    // made early. The test then looks five rows further down.
    const auto firstOutOfView = static_cast<std::size_t>(std::ceil((before.y + before.height) / 24)) + 2;
    ASSERT_LT(firstOutOfView + 5, mRows.size());
    EXPECT_EQ(RowAt(firstOutOfView + 5).ChildSize(), 0u) << "the row has not come into view";

    // Taller by a dozen rows, without a scroll.
    const Rect32 local = mMenu->UI_GetLocalRect();
    // Growing the menu is the only change here, so labels that are made on scrolling alone would
    // be missing. The row looked at ends less than 216 below the old view, and the view grows by
    // 12 * 24 = 288.
    mMenu->UI_SetLocalRect({local.x, local.y, local.width, local.height + 12 * 24});
    ASSERT_EQ(ViewedContent().y, before.y);
    ASSERT_GT(ViewedContent().Bottom(), 24.0f * (firstOutOfView + 6));
    const BasicFlyoutMenuItem& row = RowAt(firstOutOfView + 5);
    // Stops the test before the next line steps to the second child, which would not exist in a
    // row without labels.
    ASSERT_GT(row.ChildSize(), 0u);
    const auto& label = dynamic_cast<const UI_StaticText&>(**std::next(row.ChildBegin()));
    EXPECT_FALSE(label.GetValue().empty());
    EXPECT_TRUE(label.UI_IsShown());
}

TEST_F(IconFlyoutMenuTest, AMaximumHeightShortensWithoutScrollerButtons)
{
    MakeLongMenu(10);
    mMenu->EnableVerticalSeparator(true);
    // The ten rows need 240, so more than half are out of view. A height set by the caller is not
    // the same as being cut by the monitor: HasScrollers stays false and the buttons stay hidden.
    mMenu->SetMaxFlyoutHeight(100);
    Open();
    EXPECT_EQ(mMenu->UI_GetLocalRect().height, 100);
    EXPECT_FALSE(mMenu->HasScrollers());
    EXPECT_FALSE(mMenu->GetDownButton()->UI_IsShown());
    // The divider is as high as the menu, not as its ten rows.
    EXPECT_EQ(mMenu->GetVerticalDivider()->UI_GetLocalRectF(true), RectF(19, 2, 2, 96));
    for (int i = 0; i < 7; ++i)
        mInput.PressKey(Key::Down);
    // Seven presses from no highlight reach row 6, which covers 144 to 168. It can only lie in a
    // view of at most 100 if the keys scroll the menu, even though no scroller is shown.
    ASSERT_TRUE(RowAt(6).IsItemHighlighted());
    const RectF viewed = ViewedContent();
    EXPECT_LE(viewed.y, 6 * 24);
    EXPECT_GE(viewed.y + viewed.height, 7 * 24);
}

TEST_F(IconFlyoutMenuTest, MovingToTheNextRowRepaintsTwoRows)
{
    using SpyRow = InvalidationSpy<TextFlyoutMenuItem>;
    mMenu = MakeRef<UI_IconFlyoutMenu>(Handler(), mManager.GetOSDrawSupplier(), mWindow, false);
    // The same rows as in mRows, kept under their own type so that the recorded repaints can be
    // read.
    std::vector<boost::intrusive_ptr<SpyRow>> spies;
    for (int i = 0; i < 30; ++i) {
        spies.push_back(MakeRef<SpyRow>(MakeRef<BasicMenuItem>(i, L"Row", L""), false, mResources, mImages));
        mRows.push_back(spies.back());
    }
    Open();
    InputDriver input(*mMenu);
    input.MoveTo(RowAt(4), {10, 5});
    // Counts the rows that asked for a repaint since the last call, as taking a record also
    // empties it. The first call below, whose result is dropped, clears what opening and the first
    // move left behind.
    const auto repainted = [&] {
        int count = 0;
        for (const auto& spy : spies)
            count += spy->Take().empty() ? 0 : 1;
        return count;
    };
    repainted();
    // A move inside the same row must repaint nothing. A move to the next one repaints the row
    // that loses the highlight and the row that gets it, however long the menu is.
    input.MoveTo(RowAt(4), {20, 10});
    EXPECT_EQ(repainted(), 0);
    input.MoveTo(RowAt(5), {20, 10});
    EXPECT_EQ(repainted(), 2);
}

TEST_F(IconFlyoutMenuTest, OpeningsLeaveNoNodeWindowOrGdiObject)
{
    // Each opening makes, shows, paints, closes and releases two native windows, a few hundredths of a second under
    // Wine: the benchmark counts after a thousand.
    constexpr int kOpenings = 100;
    const auto openAndRelease = [this](int count) {
        for (int i = 0; i < count; ++i) {
            MakeMenu();
            Open();
            mInput.PressKey(Key::Escape);
            mMenu.reset();
            // The rows are nodes too; if the test kept them they would be counted as left over.
            mRows.clear();
        }
        PumpMessages();
    };
    // The counts are taken after one full opening, so that what is made once and kept does not
    // look like a leak of the openings that follow.
    openAndRelease(1); // GDI+ and the system fill their caches
    const std::size_t nodes = UI_Node::GetLiveNodeCount();
    const int windows = CountThreadWindows();
    const int gdiObjects = CountGdiObjects();
    openAndRelease(kOpenings);
    EXPECT_EQ(UI_Node::GetLiveNodeCount(), nodes);
    EXPECT_EQ(CountThreadWindows(), windows);
    EXPECT_EQ(CountGdiObjects(), gdiObjects);
    // One -1 for each Escape, the warm-up opening included, which gives 101. This shows that the
    // openings really took place.
    EXPECT_EQ(mAnswers.size(), std::size_t{kOpenings + 1});
}

/// A row that counts what it is told of its place in the tree.
class CountingRow : public TextFlyoutMenuItem {
public:
    using TextFlyoutMenuItem::TextFlyoutMenuItem;

    // Counts and then passes the call on, so the row behaves as its base class does and the menu
    // sees no difference.
    void UI_SetThemeSupplier(ThemeSupplier supplier) override
    {
        ++suppliers;
        TextFlyoutMenuItem::UI_SetThemeSupplier(std::move(supplier));
    }

    int suppliers = 0;
    int parentChanges = 0;

protected:
    void UI_NodeChanged(NodeChange change) override
    {
        // Other kinds of change are passed on without being counted.
        parentChanges += change == NodeChange::Parent ? 1 : 0;
        TextFlyoutMenuItem::UI_NodeChanged(change);
    }
};

TEST_F(IconFlyoutMenuTest, ARowHearsOnlyOfItsOwnLeavingWhenItsMenuIsReleased)
{
    // Not also of each view above it that leaves after it: that would make releasing a long menu cost its rows times
    // the views above them.
    MakeLongMenu(0);
    std::vector<boost::intrusive_ptr<CountingRow>> rows;
    for (const wchar_t* name : {L"Open", L"Save", L"Close"}) {
        rows.push_back(MakeRef<CountingRow>(MakeRef<BasicMenuItem>(static_cast<long>(rows.size()), name, L""),
                                            /*selected=*/false, mResources, mImages));
        mRows.push_back(rows.back());
    }
    Open();
    mInput.PressKey(Key::Escape);
    // Opening and closing have already told the rows of their place; setting the counters to 0
    // here leaves only the release to be counted. The rows vector keeps the rows alive beyond
    // their menu.
    for (const auto& row : rows)
        row->suppliers = row->parentChanges = 0;

    mMenu.reset();
    for (const auto& row : rows) {
        EXPECT_EQ(row->UI_GetParentNode(), nullptr);
        EXPECT_EQ(row->parentChanges, 1);
        // Its own supplier as it leaves, and again once its parent has let it go.
        EXPECT_EQ(row->suppliers, 2);
        // A row without a parent falls back to the default theme, so it does not go on using one
        // that belonged to the released menu.
        EXPECT_EQ(row->UI_GetCurrentTheme(), &Theme::Get());
    }
}

TEST_F(IconFlyoutMenuTest, TearOffStripSitsBesideTheRowsAndOutsideClicksGoOn)
{
    std::vector<std::string> tornOff;
    const auto target = mWindow->Add<UI_SubView>({300, 300, 50, 50});
    auto menu = MakeRef<UI_IconFlyoutMenuWithTearOff>(
        Handler(), MakeListener([&tornOff] { tornOff.push_back("torn"); }), mManager.GetOSDrawSupplier(), mWindow);
    // An event before the strip exists goes to the rows' handling.
    EXPECT_TRUE(menu->UI_DoMouseEvent(menu.get(), MouseEvent(MouseEvent::Action::Move, MouseButton::None, 0, {})));
    mMenu = menu;
    mRows = {Row(L"Open"), Row(L"Close")};
    mMenu->SetFlyoutMenuMinWidth(100);
    Open({100, 100, 20, 20});
    // This menu opens to the right of the anchor, at 100 + 20 = 120 with the tops in line. The
    // strip adds 10 to the minimum width of 100, and the height is two rows.
    EXPECT_EQ(mMenu->UI_GetGlobalStructureRect(), Rect32(120, 100, 110, 48));
    const auto& strip = *menu->GetTearOffButtonContainer();
    EXPECT_EQ(strip.UI_GetLocalRectF(true), RectF(100, 0, 10, 48));
    const auto& button = dynamic_cast<const UI_PictureButton&>(**strip.ChildBegin());

    InputDriver input(*mMenu);
    // Tearing off runs its own listener and is no choice, so the menu's handler hears nothing of
    // it.
    input.Click(button);
    EXPECT_THAT(tornOff, ElementsAre("torn"));
    EXPECT_TRUE(mAnswers.empty());

    mInput.MoveTo(*target);
    // False means that the press was not consumed: a menu with a tear-off strip closes with -1 and
    // still lets the view below have the click, without being told to.
    EXPECT_FALSE(mInput.Press()); // closes, and goes on to the target
    mInput.Release();
    EXPECT_THAT(mAnswers, ElementsAre(-1));
}

} // namespace
} // namespace qelui::controls

namespace qelui::controls {
namespace {

/// Keeps the characters that reach it.
class CharacterSink : public UI_SubView {
public:
    bool UI_WantsKeyboardFocus() const override { return true; }
    bool UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event) override
    {
        // Adds the same letter whatever was typed, so the text's length is the number of
        // characters that arrived. L"c" means one character, not the key that was pressed.
        if (event.GetAction() == KeyboardEvent::Action::Character)
            typed += L"c";
        return true;
    }
    std::wstring typed;
};

TEST_F(IconFlyoutMenuTest, ChoosingByReturnTypesNothingIntoTheNextFocus)
{
    const auto sink = mWindow->Add<CharacterSink>({10, 10, 100, 20});
    sink->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    PumpUntilSettled();
    // Sends keys through the system's own input, which turns a key into a character message of its
    // own. That late character is what the test is about.
    InputDriver system(*mWindow, InputRoute::System);
    system.PressKey(Key::A); // a real key reaches the sink
    // Proves that characters do reach the sink by this route. Without it, the unchanged text at
    // the end would also pass if no character had arrived at all.
    ASSERT_TRUE(PumpUntil([&] { return sink->typed == L"c"; }));

    // The client gives the focus back as it hears the answer, before the key's character arrives.
    mOnAnswer = [&] { sink->UI_GainKeyboardFocus(FocusChangeReason::Programmatic); };
    MakeMenu();
    Open();
    // Down goes from the selected row 1 past the separator and the disabled row to 4, which Return
    // then chooses.
    system.PressKey(Key::Down);
    system.PressKey(Key::Return);
    ASSERT_TRUE(PumpUntil([&] { return !mAnswers.empty(); }));
    EXPECT_THAT(mAnswers, ElementsAre(4));
    // The handler has already moved the focus, so a character of Return that was still on its way
    // would now land in the sink. The wait gives it time to do so.
    PumpFor(Milliseconds(100));
    EXPECT_EQ(sink->typed, L"c");
}

} // namespace
} // namespace qelui::controls

namespace qelui::controls {
namespace {

TEST_F(IconFlyoutMenuTest, CustomIconsAskTheClientAndASwatchClickChooses)
{
    std::vector<long> asked;
    const auto supply = MakeSharedFunction<void(UI_PictureSupplyMessage*, long)>(
        [&asked, this](UI_PictureSupplyMessage* request, long id) {
            asked.push_back(id);
            // A request may come without a draw supplier. It is then left without a picture, but
            // its id is still recorded.
            if (const limner::SupplierInterface* const supplier = request->GetDrawSupplier())
                request->SetImage(mManager.GetImage(supplier, "SP_TearOff_8x16_N", limner::ImageFileType::PNG));
        });
    mMenu = MakeRef<UI_IconFlyoutMenu>(Handler(), mManager.GetOSDrawSupplier(), mWindow, false);
    mRows = {
        MakeRef<IconFlyoutMenuItem>(MakeRef<CustomIconMenuItem>(7, L"Custom", supply, L""), false, mResources, mImages),
        MakeRef<ColorFlyoutMenuItem>(MakeRef<ColorMenuItem>(8, L"Red", limner::ColorRGBA(1, 0, 0), L""), false,
                                     mResources, mImages)};
    Open();
    // The icon takes the client's picture's size, 8 by 16, centred in the 22 column less its insets.
    EXPECT_EQ((**std::next(RowAt(0).ChildBegin(), 3)).UI_GetLocalRectF(true), RectF(27, 4, 8, 16));
    EXPECT_THAT(asked, ::testing::Contains(7));

    InputDriver input(*mMenu);
    // The swatch is a child of the row, and a click on it has to count as a click on the row. The
    // answer is the row's index 1, not the model's id 8.
    input.Click(**std::next(RowAt(1).ChildBegin(), 3)); // the swatch
    EXPECT_THAT(mAnswers, ElementsAre(1));
}

TEST_F(IconFlyoutMenuTest, ARowOutsideAMenuRaisesOnTheMouse)
{
    const auto row = mWindow->Add<TextFlyoutMenuItem>({0, 0, 100, 24}, MakeRef<BasicMenuItem>(0, L"A", L""), false,
                                                      mResources, mImages);
    // A row relies on a menu above it to act on the mouse. Used without one it throws on a button
    // press and does not ignore it.
    EXPECT_THROW(row->UI_DoMouseEvent(row.get(), MouseEvent(MouseEvent::Action::ButtonDown, MouseButton::Left, 1, {})),
                 qelcore::config::Error);
}

/// While it lives, the default theme's text has the given lightness, and with it the icon type.
class ScTextLightness {
public:
    // The old colour is saved before the body replaces it, as members are initialised first. The
    // destructor puts it back even when a failed ASSERT leaves the test early, so later tests see
    // the theme as it was.
    explicit ScTextLightness(float lightness) : mSaved(Theme::Get().GetColor(kColorText))
    {
        Theme::Get().SetColor(kColorText, {lightness, lightness, lightness});
    }
    ~ScTextLightness() { Theme::Get().SetColor(kColorText, mSaved); }
    // No copies: a second object would restore the colour when it ends, while the first is still
    // meant to hold its own.
    ScTextLightness(const ScTextLightness&) = delete;
    ScTextLightness& operator=(const ScTextLightness&) = delete;

private:
    const limner::ColorRGBA mSaved;
};

TEST_F(IconFlyoutMenuTest, IconRowsShowTheHostsPictureForStateAndIconType)
{
    auto model = MakeRef<IconMenuItem>(0, L"Dot", L"FlyoutTestDot_N", L"");
    model->SetImageRollover(L"FlyoutTestDot_R");
    model->SetImageDarkNormal(L"FlyoutTestDot_N_D");
    model->SetImageDarkRoolover(L"FlyoutTestDot_R_D");
    mMenu = MakeRef<UI_IconFlyoutMenu>(Handler(), mManager.GetOSDrawSupplier(), mWindow, false);
    mRows = {MakeRef<IconFlyoutMenuItem>(model, /*selected=*/true, mOwnResources, mOwnImages), Row(L"Other")};
    Open();
    const auto& row = RowAt(0);
    const auto& mark = dynamic_cast<const UI_StaticImage&>(**row.ChildBegin());
    const auto& icon = dynamic_cast<const UI_StaticImage&>(**std::next(row.ChildBegin(), 3));
    // The host's picture is 16 by 16, centred in the 22 column less its insets.
    EXPECT_EQ(icon.UI_GetLocalRectF(true), RectF(23, 4, 16, 16));

    struct Case {
        float textLightness;
        bool underPointer;
        const char* icon;
        const char* mark;
    };
    // The icon depends on both lightness and pointer, the mark on lightness alone: black text goes
    // with the plain names, white text with the names that end in _D.
    const Case cases[] = {
        {0, false, "FlyoutTestDot_N", "SP_SelectedToolFlyout_Xs_N"},
        {0, true, "FlyoutTestDot_R", "SP_SelectedToolFlyout_Xs_N"},
        {1, false, "FlyoutTestDot_N_D", "SP_SelectedToolFlyout_Xs_N_D"},
        {1, true, "FlyoutTestDot_R_D", "SP_SelectedToolFlyout_Xs_N_D"},
    };
    const limner::SupplierInterface* const supplier = row.UI_GetDrawSupplier();
    InputDriver input(*mMenu);
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so the theme is back to its own colour before the next
        // case saves it.
        const ScTextLightness text(c.textLightness);
        input.MoveTo(RowAt(c.underPointer ? 0 : 1));
        const limner::ImageInterface* const shown = icon.GetImage();
        // A missing picture would make both sides of the next comparison null and equal, so that
        // is ruled out first.
        ASSERT_NE(shown, nullptr) << c.icon;
        // Compares addresses: the row has to show the very picture held in the host's cache, while
        // the mark comes from the library's own.
        EXPECT_EQ(shown, mOwnImages.FindImage(supplier, c.icon, limner::ImageFileType::PNG).get()) << c.icon;
        EXPECT_EQ(mark.GetImage(), mManager.GetImage(supplier, c.mark, limner::ImageFileType::PNG)) << c.mark;
    }
}

/// A control that opens a menu and owns it, as a drop-down does.
class MenuOpener : public UI_SubView {
public:
    // Holds the menu for as long as the control lives, so destroying the control takes the menu
    // with it unless something else holds it.
    UI_IconFlyoutMenuPtr menu;
};

TEST_F(IconFlyoutMenuTest, AHandlerMayDestroyTheClientThatOwnsTheMenu)
{
    const auto target = mWindow->Add<UI_SubView>({300, 300, 50, 50});
    struct Way {
        const char* name;
        std::function<void(UI_IconFlyoutMenu& menu, UI_Node& row)> choose;
        long answer;
    };
    // The ways to end a menu, with the answer expected from each. No row is selected here, so Down
    // highlights row 0 before Return chooses it. The references passed in may be dead once the
    // step has run, so the functions do not use them afterwards.
    const Way ways[] = {
        {"click", [](UI_IconFlyoutMenu& menu, UI_Node& row) { InputDriver(menu).Click(row); }, 0},
        {"Return",
         [this](UI_IconFlyoutMenu&, UI_Node&) {
             mInput.PressKey(Key::Down);
             mInput.PressKey(Key::Return);
         },
         0},
        {"Escape", [this](UI_IconFlyoutMenu&, UI_Node&) { mInput.PressKey(Key::Escape); }, -1},
        {"deactivation",
         [](UI_IconFlyoutMenu& menu, UI_Node&) { SendMessageW(menu.GetPlatformWindow(), WM_ACTIVATE, WA_INACTIVE, 0); },
         -1},
        // The hooks on their own, with nothing above them that holds the menu.
        {"the row's press",
         [](UI_IconFlyoutMenu&, UI_Node& row) {
             row.UI_DoMouseEvent(&row, MouseEvent(MouseEvent::Action::ButtonDown, MouseButton::Left, 1, {}));
         },
         0},
        {"the key filter's Return",
         [](UI_IconFlyoutMenu& menu, UI_Node&) {
             menu.UI_DoPreKeyboardEvent(&menu, KeyboardEvent(KeyboardEvent::Action::KeyDown, 0, VK_RETURN));
         },
         -1},
        {"outside press",
         [&](UI_IconFlyoutMenu&, UI_Node&) {
             mInput.MoveTo(*target);
             mInput.Press();
             mInput.Release();
         },
         -1},
    };
    for (const Way& way : ways) {
        boost::intrusive_ptr<MenuOpener> opener = mWindow->Add<MenuOpener>({10, 10, 80, 20});
        // Weak references show whether opener, menu and row are really gone without keeping them
        // alive.
        const UI_WeakNodeRef openerRef(opener.get());
        std::vector<long> answers;
        opener->menu = MakeRef<UI_IconFlyoutMenu>(
            MakeListener<IconFlyoutMenuChangedMessage>([&](IconFlyoutMenuChangedMessage* message) {
                // The answer is kept first. Removing the opener from the window and resetting the
                // last reference then destroys it, and with it the menu that is still sending this
                // message.
                answers.push_back(message->GetItemIndex());
                // The client goes, and takes the menu with it.
                mWindow->ChildRemove(opener);
                opener.reset();
            }),
            mManager.GetOSDrawSupplier(), mWindow, false);
        const UI_WeakNodeRef menuRef(opener->menu.get());
        std::vector<BasicFlyoutMenuItemPtr> rows = {Row(L"Open"), Row(L"Close")};
        opener->menu->AddButtons(rows);
        opener->menu->DoFlyout(opener->UI_LocalToGlobalF(opener->UI_GetLocalRectF()));
        PumpMessages();
        const UI_WeakNodeRef rowRef(rows[0].get());
        // From here only the menu holds the rows, so the row that takes the click or press is
        // destroyed while it handles the event.
        rows.clear();

        way.choose(*opener->menu, *rowRef.Get());
        PumpMessages();
        // Exactly one answer: neither the destruction nor the messages pumped afterwards may add a
        // -1 to it.
        EXPECT_THAT(answers, ElementsAre(way.answer)) << way.name;
        EXPECT_EQ(openerRef.Get(), nullptr) << way.name;
        EXPECT_EQ(menuRef.Get(), nullptr) << way.name;
        EXPECT_EQ(rowRef.Get(), nullptr) << way.name;
    }
}

TEST_F(IconFlyoutMenuTest, TheTearOffButtonIsLitUnderThePointerOnly)
{
    auto menu =
        MakeRef<UI_IconFlyoutMenuWithTearOff>(Handler(), MakeListener([] {}), mManager.GetOSDrawSupplier(), mWindow);
    mMenu = menu;
    mRows = {Row(L"Open")};
    Open();
    // The container is handed out as const, but an event target and the picture request below need
    // a button that can be changed.
    auto& button = const_cast<UI_PictureButton&>(
        dynamic_cast<const UI_PictureButton&>(**menu->GetTearOffButtonContainer()->ChildBegin()));
    const MouseEvent move(MouseEvent::Action::Move, MouseButton::None, 0, {});
    // Both events carry the same empty position, so it is the target node alone that lights the
    // button or puts it out.
    EXPECT_TRUE(menu->UI_DoMouseEvent(&button, move));
    EXPECT_EQ(button.GetValue(), ButtonValue::On);
    EXPECT_TRUE(menu->UI_DoMouseEvent(mRows[0].get(), move));
    EXPECT_EQ(button.GetValue(), ButtonValue::Off);
    // Asks for the picture directly, without painting. A width of 8 is that of the 8 by 16
    // tear-off grip.
    UI_PictureSupplyMessage request({}, button);
    menu->PutImageIcon(&request);
    ASSERT_NE(request.GetImage(), nullptr);
    EXPECT_EQ(request.GetImage()->GetWidth(), 8);
}

} // namespace
} // namespace qelui::controls
