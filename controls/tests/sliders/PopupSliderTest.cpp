/*
 * Tests a control that opens a slider in a popup window of its own: where that window lands, how
 * it is drawn and what closes it. The placement test works on plain rectangles, while the others
 * share a fixture that puts a 20 by 20 control in a host window and logs its messages. Such a test
 * typically opens the popup, acts on its window or elsewhere, and then compares the open state and
 * the logged messages. A popup that has just closed is guarded against reopening at once, so a
 * test that opens it again pumps messages past that time first.
 */
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/sliders/UI_PopupSlider.h>
#include <qelui/drawing/limner/RectMath.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/platform/monitors/OS_MonitorInfo.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/GdiObjectCount.h>
#include <qelui/testing/MessageLog.h>
#include <qelui/testing/PixelProbe.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

/// Longer than a popup's guard against the press that closed it.
constexpr Milliseconds kPastTheToggler{150};

// The popup is as wide as the given width plus the control's and ends at the control's right edge:
// 100 and a control 40 wide at x 200 give 100 to 240. Below is preferred, above comes second, and
// with too little room on both sides it stays below and loses height.
TEST(PopupSliderPlacementTest, UnderTheControlOrAboveItWhenTheMonitorEnds)
{
    struct Case {
        const char* what;
        Rect32 control;
        Rect32 monitor;
        Rect32 placed;
    };
    const Rect32 tall(0, 0, 1000, 1000);
    for (const Case& c : {
             // The control ends at 120. On a monitor of height 130 the popup would reach 150, so
             // it moves up to 100 - 30 = 70. With the control at y 20 only 20 are free above, so
             // it stays at 40 and is cut at 60 to a height of 20. In the last case 580 + 30 passes
             // the monitor's end at 590, and the 60 above suffice.
             Case{"under it, reaching left", {200, 100, 40, 20}, tall, {100, 120, 140, 30}},
             Case{"above it near the bottom", {200, 100, 40, 20}, {0, 0, 1000, 130}, {100, 70, 140, 30}},
             Case{"below and cut without room above", {200, 20, 40, 20}, {0, 0, 1000, 60}, {100, 40, 140, 20}},
             // The room above is measured from the monitor's own top.
             Case{"cut on a monitor that starts lower", {200, 520, 40, 20}, {0, 500, 1000, 60}, {100, 540, 140, 20}},
             Case{"above on a monitor that starts lower", {200, 560, 40, 20}, {0, 500, 1000, 90}, {100, 530, 140, 30}},
         }) {
        EXPECT_EQ(PlacePopupSlider(c.control, 100, 30, c.monitor), c.placed) << c.what;
    }
}

class PopupSliderTest : public ControlTest {
protected:
    PopupSliderTest()
    {
        mPopup->UI_Show(true);
        mPopup->UI_SetLocalRectF({60, 10, 20, 20});
        mWindow->ChildPushBack(mPopup);
    }

    // Both accessors dereference what the popup returns, so call them only after Open has
    // succeeded and while mPopup is set.
    UI_SliderPopupWindow& Window() { return *mPopup->GetPopupWindow(); }
    UI_Slider& Slider() { return *mPopup->GetSlider(); }

    // A failed ASSERT leaves only this helper, not the test that called it.
    void Open()
    {
        mInput.Click(*mPopup);
        ASSERT_TRUE(mPopup->IsPopupOpen());
        ASSERT_TRUE(mPopup->GetPopupWindow());
    }

    // The opened window measures 120 by 30, because the control's own width of 20 is added to the
    // 100.
    UI_PopupSliderPtr mPopup = MakeRef<UI_PopupSlider>(100, 30);
    // Must stay below mPopup: members are initialised in the order of declaration, and the log is
    // built from the control.
    MessageLog mLog{*mPopup};
};

TEST_F(PopupSliderTest, AClickOpensAFramedSliderUnderTheControlAndFocusesIt)
{
    int before = 0;
    mPopup->SetPreCallback([&] { ++before; });
    Open();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(mLog.Take(), "begin");
    EXPECT_TRUE(mPopup->GetDownState());
    const Rect32 control =
        RoundToIntegerRect(mPopup->UI_LocalToGlobalF(mPopup->UI_GetLocalRectF()), limner::RectRounding::Nearest);
    const utility::OS_MonitorInfo monitors(false);
    // The expected rectangle comes from the placement function itself, so this checks which
    // control rectangle, sizes and monitor are handed to it. The results for given numbers are
    // covered by the placement test.
    EXPECT_EQ(Window().UI_GetGlobalStructureRect(),
              PlacePopupSlider(control, 100, 30, monitors.GetMonitorRectFromRect(control)));
    EXPECT_TRUE(Window().UI_IsShown());
    // One pixel of frame on each side of the 120 by 30 window leaves 118 by 28.
    EXPECT_EQ(Slider().UI_GetLocalRectF(/*inParent=*/true), RectF(1, 1, 118, 28));
    EXPECT_EQ(UI_Node::UI_GetKeyboardFocusLeafNode(), &Slider());
    EXPECT_EQ(Slider().GetExtent(), std::make_pair(0.0, 100.0));
    EXPECT_EQ(mPopup->GetValue(), 50);

    // Open already: nothing more.
    mPopup->UI_DoKeyboardEvent(mPopup.get(), KeyboardEvent(KeyboardEvent::Action::KeyDown, 0, VK_SPACE));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(mLog.Take(), "");
}

TEST_F(PopupSliderTest, TheFrameIsDrawnOverTheBackgroundInTheDefaultTheme)
{
    Open();
    RecordingCanvas& canvas = Paint(Window().GetViewContainer());
    const std::vector<DrawCall> strokes = canvas.GetCalls(DrawKind::Stroke);
    ASSERT_FALSE(strokes.empty());
    const DrawCall& frame = strokes.back();
    // A pen of width 1 is centred on its path, so a path at 0.5 fills exactly the outermost
    // pixels: 0 to 1 on the left, 119 to 120 on the right.
    EXPECT_EQ(frame.bounds, RectF(0.5f, 0.5f, 119, 29));
    EXPECT_EQ(frame.color, GetColor(kColorPopupBorder));
    EXPECT_EQ(frame.pen.width, 1);
    // The frame has to be the very last call, or something drawn later could cover it.
    EXPECT_EQ(canvas.GetCalls().back().kind, DrawKind::Stroke);
}

TEST_F(PopupSliderTest, TheFramesPixelsLieOnTheEdgeAndTheBackgroundInside)
{
    const auto container = MakeRef<PopupSliderViewContainer>(false, false);
    container->UI_SetLocalRectF({0, 0, 40, 12});
    container->UI_Show(true);
    PixelProbe probe(40, 12);
    container->UI_Draw(&probe.GetLimner());
    const Pixel frame(GetColor(kColorPopupBorder));
    // The four corners of the 40 by 12 area and one point on the top edge; a frame shifted by half
    // a pixel would blend with the background here.
    for (const auto& [x, y] :
         {std::pair(0, 0), std::pair(39, 0), std::pair(0, 11), std::pair(39, 11), std::pair(20, 0)})
        EXPECT_TRUE(probe.At(x, y).IsNear(frame)) << x << ", " << y << ": " << probe.At(x, y) << " for " << frame;
    EXPECT_TRUE(probe.At(20, 6).IsNear(Pixel(GetColor(kColorBackground)))) << probe.At(20, 6);
}

TEST_F(PopupSliderTest, KeysCloseItAndOnlyEscapeCancels)
{
    struct Case {
        short osCode;
        const char* heard;
    };
    // Keypad Enter is Return flagged as extended, its code negated.
    for (const Case c : {Case{VK_RETURN, "changed finish"}, Case{static_cast<short>(-VK_RETURN), "changed finish"},
                         Case{VK_TAB, "changed finish"}, Case{VK_ESCAPE, "cancel"}}) {
        // The previous round has just closed the popup, and without the wait its guard could
        // swallow the press below.
        PumpFor(kPastTheToggler);
        mPopup->UI_DoMouseEvent(mPopup.get(), MouseEvent(MouseEvent::Action::ButtonDown, MouseButton::Left, 1, {5, 5}));
        ASSERT_TRUE(mPopup->IsPopupOpen());
        // 70 differs from the initial 50, so the check after closing can tell a kept value from a
        // restored one.
        Slider().SetValue(70);
        // Drops the messages sent so far, so that only those of the closing are compared.
        mLog.Take();
        // An auto-repeated key is left unhandled and closes nothing; only a fresh press does.
        const KeyboardEvent repeat(KeyboardEvent::Action::KeyDown, 0, c.osCode, kNoModKeys, /*repeat=*/true);
        EXPECT_FALSE(Window().UI_DoKeyboardEvent(&Window(), repeat));
        EXPECT_TRUE(mPopup->IsPopupOpen());
        EXPECT_TRUE(Window().UI_DoKeyboardEvent(&Window(), KeyboardEvent(KeyboardEvent::Action::KeyDown, 0, c.osCode)));
        EXPECT_FALSE(mPopup->IsPopupOpen());
        EXPECT_FALSE(Window().UI_IsShown());
        EXPECT_FALSE(mPopup->GetDownState());
        // The value is kept, also when cancelled.
        EXPECT_EQ(mPopup->GetValue(), 70);
        EXPECT_EQ(mLog.Take(), c.heard);
    }
}

TEST_F(PopupSliderTest, APressElsewhereClosesItAndReachesItsTarget)
{
    const auto other = mWindow->Add<UI_TextButton>({200, 200, 80, 20});
    MessageLog otherLog(*other, /*interactive=*/false);
    Open();
    mLog.Take();
    // Work on the slider keeps it open.
    mInput.Click(Slider(), {20, 14});
    EXPECT_TRUE(mPopup->IsPopupOpen());
    mInput.Click(*other);
    EXPECT_FALSE(mPopup->IsPopupOpen());
    EXPECT_EQ(otherLog.Take(), "changed");
    // Only the end is compared, because the click on the slider has logged messages of its own
    // before it.
    EXPECT_THAT(mLog.Take(), ::testing::EndsWith("changed finish"));

    // A press on the control itself closes it and does not open it again.
    PumpFor(kPastTheToggler);
    Open();
    mLog.Take();
    mInput.Click(*mPopup);
    EXPECT_FALSE(mPopup->IsPopupOpen());
    EXPECT_FALSE(Window().UI_IsShown());
    EXPECT_EQ(mLog.Take(), "changed finish");

    // A wheel outside closes it too; over the closed control the wheel is not the popup's.
    PumpFor(kPastTheToggler);
    Open();
    mLog.Take();
    // The pointer must be over the button first, so that the wheel turns outside the popup.
    mInput.MoveTo(*other);
    mInput.Wheel(1);
    EXPECT_FALSE(mPopup->IsPopupOpen());
    EXPECT_EQ(mLog.Take(), "changed finish");
    EXPECT_FALSE(mPopup->UI_DoMouseEvent(
        mPopup.get(), MouseEvent(MouseEvent::Action::Wheel, MouseButton::None, 0, {5, 5}, kNoModKeys, {}, 1)));
}

TEST_F(PopupSliderTest, LosingActivationClosesItOnce)
{
    Open();
    mLog.Take();
    Window().UI_ActivationChanged(UI_Node::WindowActivation::Deactivated);
    EXPECT_FALSE(mPopup->IsPopupOpen());
    EXPECT_FALSE(Window().UI_IsShown());
    EXPECT_EQ(mLog.Take(), "changed finish");
    // Closing again only hides.
    Window().UI_ActivationChanged(UI_Node::WindowActivation::Deactivated);
    EXPECT_EQ(mLog.Take(), "");
}

TEST_F(PopupSliderTest, AListenerThatReleasesThePopupSliderAsItClosesCausesNoCrash)
{
    Open();
    // Keeps the window alive and reachable: Window() goes through mPopup, which the listener
    // empties.
    const UI_SliderPopupWindowPtr window = mPopup->GetPopupWindow();
    // Drops the parent's and the fixture's references in the middle of closing. As "changed" is
    // sent before "finish", the closing code still has work to do after the control was released.
    mPopup->NotifyWhenChanged(MakeListener([&] {
        mWindow->ChildRemove(mPopup);
        mPopup.reset();
    }));
    window->UI_DoKeyboardEvent(window.get(), KeyboardEvent(KeyboardEvent::Action::KeyDown, 0, VK_RETURN));
    EXPECT_FALSE(mPopup);
    EXPECT_FALSE(window->UI_IsShown());
    // The window must give up its link to the control, or the calls below would follow a dangling
    // pointer.
    EXPECT_EQ(window->GetOwnerPopup(), nullptr);
    // The window outlives its popup slider: its rules now only hide it.
    window->UI_ActivationChanged(UI_Node::WindowActivation::Deactivated);
    window->UI_DoMouseEvent(window.get(), MouseEvent(MouseEvent::Action::ButtonDown, MouseButton::Left, 1, {1, 1}));
}

TEST_F(PopupSliderTest, DestroyingItOpenHidesItsWindowAndOpeningOftenLeavesNoGdiObject)
{
    constexpr int kRounds = 3;
    const int leaked = CountLeakedGdiObjects([&] {
        for (int i = 0; i < kRounds; ++i) {
            PumpFor(kPastTheToggler);
            Open();
            Window().UI_DoKeyboardEvent(&Window(), KeyboardEvent(KeyboardEvent::Action::KeyDown, 0, VK_ESCAPE));
        }
        // Lets messages still queued from the last closing run before the objects are counted.
        PumpMessages();
    });
    EXPECT_EQ(leaked, 0);

    PumpFor(kPastTheToggler);
    Open();
    // Held here so that the window can still be asked once its control is gone.
    const UI_SliderPopupWindowPtr window = mPopup->GetPopupWindow();
    mWindow->ChildRemove(mPopup);
    mPopup.reset();
    EXPECT_FALSE(window->UI_IsShown());
}

} // namespace
} // namespace qelui::controls
