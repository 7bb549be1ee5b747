#include <qelui/controls/sliders/SliderColors.h>
#include <qelui/controls/sliders/UI_Slider.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/ManualClock.h>
#include <qelui/testing/MessageLog.h>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using enum SliderDirection;
using Range = std::pair<double, double>;

/// 200 pixels long and 14 thick, so the thumb is 11 long and travels 189 pixels.
constexpr RectF kFrame{20, 40, 200, 14};
constexpr float kTravel = 189;
constexpr float kMiddle = kFrame.height / 2;

class SliderTest : public ControlTest {
protected:
    SliderTest()
    {
        mSlider->SetExtent({0, 100});
        mSlider->SetValue(50);
    }

    RectF Thumb() const { return mSlider->GetThumbRect(); }
    PointF ThumbCentre() const { return Thumb().Center(); }
    double Value() const { return mSlider->GetValue(); }

    bool IsThumbLit()
    {
        const limner::ColorRGBA lit = GetColor(kSliderThumbShadowRollover);
        for (const DrawCall& call : Paint(*mSlider->ChildGet(0)).GetCalls(DrawKind::Fill)) {
            if (call.color == lit)
                return true;
        }
        return false;
    }

    UI_SliderPtr mSlider = mWindow->Add<UI_Slider>(kFrame, X_POINTER_UP, /*hasBorder=*/false);
};

TEST_F(SliderTest, ADragPastTheWindowsEdgeStaysLitStopsAtTheEndAndFollowsBack)
{
    InputDriver input(*mWindow, InputRoute::System);
    MessageLog log(*mSlider);
    input.MoveTo(*mSlider, ThumbCentre());
    input.Press();
    const PointF start = ThumbCentre();

    input.MoveTo(*mSlider, {-200, kMiddle}); // beyond the window's left edge
    EXPECT_EQ(Value(), 0);
    EXPECT_TRUE(IsThumbLit());
    input.MoveTo(*mSlider, {600, kMiddle}); // beyond its right edge
    EXPECT_EQ(Value(), 100);
    EXPECT_TRUE(IsThumbLit());

    input.MoveTo(*mSlider, start + PointF(kTravel / 4, 0));
    EXPECT_NEAR(Value(), 75, 0.5);
    input.Release();
    EXPECT_EQ(log.TakeFolded(), "begin continue finish changed");
}

TEST_F(SliderTest, EscapeBeforeTheReleasePutsTheThumbBackAndChangesNothing)
{
    MessageLog log(*mSlider);
    const RectF before = Thumb();
    mInput.MoveTo(*mSlider, ThumbCentre());
    mInput.Press();
    mInput.MoveTo(*mSlider, {150, kMiddle});
    EXPECT_NE(Value(), 50);
    mInput.PressKey(Key::Escape);
    mInput.Release();

    EXPECT_EQ(Value(), 50);
    EXPECT_EQ(Thumb(), before);
    EXPECT_EQ(log.TakeFolded(), "begin continue cancel");
    EXPECT_EQ(log.Count("changed"), 0u);
}

TEST_F(SliderTest, AThumbThatDidNotMoveStillSendsValueChanged)
{
    MessageLog log(*mSlider);
    mInput.Click(*mSlider, ThumbCentre());
    EXPECT_EQ(log.Take(), "begin finish changed");
}

TEST_F(SliderTest, ADragThatReturnsToThePressPointRestoresTheValue)
{
    MessageLog log(*mSlider);
    const PointF press = ThumbCentre();
    mInput.MoveTo(*mSlider, press);
    mInput.Press();
    mInput.MoveTo(*mSlider, press + PointF(30, 0));
    EXPECT_GT(Value(), 50);
    mInput.MoveTo(*mSlider, press);
    mInput.Release();
    EXPECT_EQ(Value(), 50);
    EXPECT_EQ(log.TakeFolded(), "begin continue finish changed");
}

TEST_F(SliderTest, ATrackClickJumpsUnderThePointerAndDragsOn)
{
    MessageLog log(*mSlider);
    mInput.MoveTo(*mSlider, {40, kMiddle});
    mInput.Press();
    EXPECT_NEAR(ThumbCentre().x, 40, 1);
    const double jumped = Value();
    EXPECT_LT(jumped, 50);
    mInput.MoveTo(*mSlider, {40 + kTravel / 2, kMiddle});
    EXPECT_NEAR(Value(), jumped + 50, 0.5);
    mInput.Release();
    EXPECT_EQ(log.TakeFolded(), "begin continue finish changed");
}

TEST_F(SliderTest, KeysAndTheWheelStepByLinesAndPages)
{
    mSlider->SetWantsKeyboardFocus(true);
    ASSERT_TRUE(mSlider->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    MessageLog log(*mSlider);

    // With no sizes set a line is a fiftieth of the extent and a page a fifth.
    const struct {
        Key key;
        ModKeys modKeys;
        double value;
    } kSteps[] = {
        {Key::Right, kNoModKeys, 52}, {Key::Left, kNoModKeys, 50}, {Key::Up, kNoModKeys, 52},
        {Key::Down, kNoModKeys, 50},  {Key::Right, kShiftKey, 70}, {Key::Left, kShiftKey, 50},
    };
    for (const auto& step : kSteps) {
        EXPECT_TRUE(mInput.PressKey(step.key, step.modKeys));
        EXPECT_DOUBLE_EQ(Value(), step.value) << int(step.key);
        EXPECT_EQ(log.Take(), "begin changed continue finish");
    }

    EXPECT_TRUE(mInput.PressKey(Key::End));
    EXPECT_EQ(Value(), 100);
    EXPECT_EQ(log.Take(), "changed begin continue finish");
    EXPECT_FALSE(mInput.PressKey(Key::End));
    EXPECT_TRUE(mInput.PressKey(Key::Right));
    EXPECT_EQ(log.Take(), "begin cancel");
    EXPECT_TRUE(mInput.PressKey(Key::Home));
    EXPECT_EQ(Value(), 0);
    EXPECT_EQ(log.Take(), "changed begin continue finish");

    mInput.MoveTo(*mSlider);
    mInput.Wheel(3);
    EXPECT_DOUBLE_EQ(Value(), 6);
    mInput.Wheel(-1);
    EXPECT_DOUBLE_EQ(Value(), 4);
    EXPECT_EQ(log.Take(), "begin changed continue finish begin changed continue finish");
}

TEST_F(SliderTest, PagingPagesAtOnceRepeatsAfterAQuarterSecondAndStopsUnderThePointer)
{
    ManualClock clock;
    mSlider->SetLeftClickBackgroundClickBehavior(SliderBackgroundClickBehavior::SLIDER_CLICK_PAGE);
    mSlider->SetPageSize(10);
    MessageLog log(*mSlider);
    constexpr PointF kTarget{175, kMiddle};

    mInput.MoveTo(*mSlider, kTarget);
    mInput.Press();
    EXPECT_EQ(Value(), 60);
    PumpFor(Milliseconds(150)); // the timer runs, but a quarter second has not passed
    EXPECT_EQ(Value(), 60);

    clock.Advance(0.3);
    ASSERT_TRUE(PumpUntil([&] { return Value() >= 90; }));
    PumpFor(Milliseconds(150));
    EXPECT_EQ(Value(), 90); // the thumb now lies under the pointer
    EXPECT_LE(Thumb().x, kTarget.x);
    EXPECT_GE(Thumb().x + Thumb().width, kTarget.x);

    mInput.MoveTo(*mSlider, {198, kMiddle});
    ASSERT_TRUE(PumpUntil([&] { return Value() == 100; }));
    mInput.Release();
    EXPECT_EQ(log.TakeFolded(), "begin continue finish changed");
}

TEST_F(SliderTest, SnapsToTheNearestTickAndNotWhenTheCallbackSaysNo)
{
    mSlider->SetTicks({0, 0.5f, 1});
    mInput.Drag(*mSlider, ThumbCentre(), ThumbCentre() - PointF(kTravel * 0.3f, 0));
    EXPECT_EQ(Value(), 0);

    mSlider->SetDoSnapToTicksCallback(MakeSharedFunction<bool(ModKeys)>([](ModKeys) { return false; }));
    mInput.Drag(*mSlider, ThumbCentre(), ThumbCentre() + PointF(kTravel * 0.3f, 0));
    EXPECT_NEAR(Value(), 30, 0.5);

    // No tick lies within the whole travel: the drag is not snapped.
    mSlider->SetDoSnapToTicksCallback({});
    mSlider->SetTicks({2.5f});
    mInput.Drag(*mSlider, ThumbCentre(), ThumbCentre() + PointF(kTravel * 0.3f, 0));
    EXPECT_NEAR(Value(), 60, 0.5);
}

TEST_F(SliderTest, WholeNumbersStayExactWhenSnapped)
{
    // Far beyond what single precision holds exactly.
    constexpr double kLarge = 5e12;
    mSlider->SetExtent({0, 2 * kLarge});
    mSlider->SetValue(kLarge);
    mSlider->SetSnapToIntegralValues(true);
    EXPECT_TRUE(mSlider->OffsetScroll(2.4));
    EXPECT_EQ(Value(), kLarge + 2);
    EXPECT_TRUE(mSlider->OffsetScroll(-1.5));
    EXPECT_EQ(Value(), kLarge + 1); // halves round upwards
}

TEST_F(SliderTest, ANewDirectionKeepsAFixedThumbSize)
{
    mSlider->SetThumbSize(10, 9);
    mSlider->SetDirection(Y_POINTER_RIGHT);
    mSlider->UI_SetLocalRectF({20, 40, 14, 200});
    EXPECT_TRUE(mSlider->IsVertical());
    EXPECT_EQ(Thumb().Size(), PointF(10, 9));
    EXPECT_TRUE(mSlider->ChildGet(0)->UI_IsShown());
}

TEST_F(SliderTest, ThumbLengthFollowsTheThickness)
{
    const struct {
        SliderDirection direction;
        float thickness;
        float length;
    } kCases[] = {
        {X_POINTER_UP, 0, 11},
        {X_POINTER_UP, 14, 11},
        {X_POINTER_UP, 21, 17},
        {X_POINTER_UP, 28, 22},
        {static_cast<SliderDirection>(9), 28, 11}, // no recommended size
    };
    for (const auto& test : kCases) {
        const auto slider = mWindow->Add<UI_Slider>({0, 0, 100, test.thickness}, test.direction, false);
        slider->SetExtent({0, 1});
        slider->SetValue(0);
        const RectF thumb = slider->GetCalculatedThumbRect(0);
        EXPECT_EQ(slider->IsHorizontal() ? thumb.width : thumb.height, test.length) << test.thickness;
        mWindow->ChildRemove(slider);
    }
}

TEST_F(SliderTest, TheGrooveOfAFramedUprightSliderRunsThroughItsThumb)
{
    // The groove stands on the blunt side of the thumb's middle, mirrored for a thumb that points right.
    const struct {
        SliderDirection direction;
        float grooveLeft;
    } kCases[] = {{Y_POINTER_LEFT, 12}, {Y_POINTER_RIGHT, 13}, {Y_POINTER_LEFT_AND_RIGHT, 13}};
    const limner::ColorRGBA bed = GetColor(kSliderGrooveBed);
    for (const auto& test : kCases) {
        const auto slider = mWindow->Add<UI_Slider>({0, 0, 29, 100}, test.direction, /*hasBorder=*/true);
        slider->SetExtent({0, 1});
        slider->SetValue(0);
        std::vector<float> lefts;
        for (const DrawCall& call : Paint(*slider).GetCalls(DrawKind::Fill)) {
            if (call.color == bed && call.bounds.width == 4)
                lefts.push_back(call.bounds.x);
        }
        EXPECT_THAT(lefts, ::testing::ElementsAre(test.grooveLeft)) << int(test.direction);
        mWindow->ChildRemove(slider);
    }
}

TEST_F(SliderTest, TheThumbTakesItsColoursFromItsState)
{
    using Parts = std::vector<UI_Color>;
    const struct {
        ControlState state;
        Parts fills;
    } kCases[] = {
        {{}, {kSliderThumbShadow, kSliderThumbBase, kSliderThumbHighlight}},
        {kControlRollover, {kSliderThumbShadowRollover, kSliderThumbBase, kSliderThumbHighlightRollover}},
        {kControlDown | kControlRollover, {kSliderThumbShadowPressed, kSliderThumbBase, kSliderThumbHighlightPressed}},
        {kControlDisabled | kControlFocused | kControlDown,
         {kSliderThumbShadowDisabled, kSliderThumbFocusRing, kSliderThumbHighlightDisabled}},
    };
    for (const auto& test : kCases) {
        DrawSliderThumbParameters thumb;
        thumb.SetRectF({0, 0, 11, 14});
        thumb.SetControlState(test.state);
        mCanvas.ClearCalls();
        UI_Slider::DrawThumb(thumb, mCanvas.GetLimner());
        std::vector<limner::ColorRGBA> fills, expected;
        for (const DrawCall& call : mCanvas.GetCalls(DrawKind::Fill))
            fills.push_back(call.color);
        for (const UI_Color part : test.fills)
            expected.push_back(GetColor(part));
        EXPECT_EQ(fills, expected) << test.state.GetWord();
        // The shadow is the lower half of the thumb, down to its bottom.
        EXPECT_EQ(mCanvas.GetCalls(DrawKind::Fill).front().bounds, RectF(0, 7, 11, 7));
    }
}

TEST_F(SliderTest, BadRangesAndSizesNeitherCrashNorHang)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kLargest = std::numeric_limits<double>::max();
    const Range kExtents[] = {
        {0, 0}, {100, 0}, {-kInfinity, kInfinity}, {0, kInfinity}, {kNaN, kNaN}, {-kLargest, kLargest}, {0, kNaN}};
    const double kValues[] = {0, -5, 1e300, kInfinity, kNaN};
    const RectF kFrames[] = {kFrame, {0, 0, 0, 0}, {0, 0, 11, 14}};

    for (const bool fixedThumb : {false, true}) {
        for (const RectF& frame : kFrames) {
            const auto slider = mWindow->Add<UI_Slider>(frame, X_POINTER_UP_AND_DOWN, /*hasBorder=*/true);
            slider->SetWantsKeyboardFocus(true);
            ASSERT_TRUE(slider->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
            if (fixedThumb)
                slider->SetThumbSize(11, 9);
            for (const Range& extent : kExtents) {
                for (const double value : kValues) {
                    slider->SetExtent(extent);
                    slider->SetValue(value);
                    mInput.Drag(*slider, {1, 1}, {frame.width, frame.height});
                    mInput.Drag(*slider, slider->GetThumbRect().Center(), {-1, -1});
                    mInput.PressKey(Key::Right);
                    mInput.PressKey(Key::End);
                    mInput.Wheel(1);
                    const RectF thumb = slider->GetThumbRect();
                    EXPECT_TRUE(std::isfinite(thumb.x) && std::isfinite(thumb.y));
                    Paint(*slider);
                }
            }
            mWindow->ChildRemove(slider);
        }
    }
}

} // namespace
} // namespace qelui::controls
