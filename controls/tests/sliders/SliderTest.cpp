/*
 * Drives a slider through simulated mouse, key and wheel input, then checks its value, its thumb
 * rectangle and the messages it sends; further tests call the static painting functions directly
 * and compare the recorded draw calls. The fixture holds one horizontal slider with extent 0 to
 * 100 and value 50, and input points are in that slider's own coordinates. Input goes through the
 * window to the slider, whose notifications land in a MessageLog that must exist before the
 * gesture it records. Painting tests share one canvas, so they clear its calls before each
 * drawing.
 */
#include <qelui/controls/sliders/SliderColors.h>
#include <qelui/controls/sliders/UI_Slider.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/ManualClock.h>
#include <qelui/testing/MessageLog.h>
#include <qelui/testing/PainterCheck.h>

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
// The frame's 200 pixels less the 11 of the thumb. With the extent 0 to 100, a pointer move of d
// pixels changes the value by d / 189 * 100, so one pixel is worth about 0.53. The tolerances of
// 0.5 below are therefore just under one pixel.
constexpr float kTravel = 189;
// In slider coordinates, not window coordinates: 7, whatever kFrame.y is.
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

    // Paints child 0, the thumb, by itself and looks for the rollover shadow among its solid
    // fills. A thumb drawn in the normal or pressed state uses a different theme entry for that
    // fill.
    bool IsThumbLit()
    {
        const limner::ColorRGBA lit = GetColor(kSliderThumbShadowRollover);
        for (const DrawCall& call : Paint(*mSlider->ChildGet(0)).GetCalls(DrawKind::Fill)) {
            if (call.color == lit)
                return true;
        }
        return false;
    }

    // Initialised after the base class, which supplies mWindow, and before the constructor body,
    // which sets the extent and then the value. Most tests count on the resulting start value of
    // 50 with the thumb centred near x = 100.
    UI_SliderPtr mSlider = mWindow->Add<UI_Slider>(kFrame, X_POINTER_UP, /*hasBorder=*/false);
};

// The value follows the pointer's distance from the press point and is clamped only in the result.
// Overshoot is not added up, so the way back needs no extra travel before the thumb moves again.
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

    // A quarter of the travel is 47.25 pixels, worth 25, so the value is 50 + 25 = 75 even though
    // the drag has been to both ends in between.
    input.MoveTo(*mSlider, start + PointF(kTravel / 4, 0));
    EXPECT_NEAR(Value(), 75, 0.5);
    input.Release();
    // The folded log shows one "continue" for the three moves, so the expected text does not
    // depend on how many moves a drag is made of.
    EXPECT_EQ(log.TakeFolded(), "begin continue finish changed");
}

// The move to x = 150 is about 50 pixels right of the press, which takes the value to about 76
// before Escape. The release afterwards finds no drag to end: it must add neither "finish" nor
// "changed" after "cancel".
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

// For the mouse, "changed" comes last, after "finish", and does not depend on the value being
// different. Take() gives the unfolded log, so this also proves that a click without a move sends
// no "continue".
TEST_F(SliderTest, AThumbThatDidNotMoveStillSendsValueChanged)
{
    MessageLog log(*mSlider);
    mInput.Click(*mSlider, ThumbCentre());
    EXPECT_EQ(log.Take(), "begin finish changed");
}

// Thirty pixels right is about 15.9, so the value passes through roughly 65.9. The return is
// compared exactly, not with a tolerance: the value must come from the press position and the
// value held there, since summing up the steps could leave a rounding remainder.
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

// Jumping is what a track click does when no background click behaviour is set. Centring the
// 11-pixel thumb on x = 40 puts its left edge at 34.5, a value of about 18.3. The drag then goes
// on from there: half the travel adds 50, giving about 68.3.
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

// Key presses need the keyboard focus, hence the ASSERT before the first one. The order of
// messages differs by input: arrows and the wheel send "changed" right after "begin", while Home
// and End send it before "begin".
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
    // The steps build on one another, so their order matters. A line is 100 / 50 = 2 and a page
    // 100 / 5 = 20: from 50, Right gives 52 and Left goes back to 50, then Shift with Right pages
    // to 70 and Shift with Left returns to 50.
    for (const auto& step : kSteps) {
        EXPECT_TRUE(mInput.PressKey(step.key, step.modKeys));
        EXPECT_DOUBLE_EQ(Value(), step.value) << int(step.key);
        EXPECT_EQ(log.Take(), "begin changed continue finish");
    }

    EXPECT_TRUE(mInput.PressKey(Key::End));
    EXPECT_EQ(Value(), 100);
    EXPECT_EQ(log.Take(), "changed begin continue finish");
    // At the end of the range the two keys differ: a second End is reported as not handled, while
    // Right is still handled although it cannot move the thumb. The log taken afterwards covers
    // both presses and holds just "begin cancel", with no "changed".
    EXPECT_FALSE(mInput.PressKey(Key::End));
    EXPECT_TRUE(mInput.PressKey(Key::Right));
    EXPECT_EQ(log.Take(), "begin cancel");
    EXPECT_TRUE(mInput.PressKey(Key::Home));
    EXPECT_EQ(Value(), 0);
    EXPECT_EQ(log.Take(), "changed begin continue finish");

    // Wheel() takes no target, so the pointer is first put over the slider. Three notches from 0
    // are three lines of 2, giving 6, and one notch back gives 4. The log shows one group of
    // messages per Wheel() call, not one per notch.
    mInput.MoveTo(*mSlider);
    mInput.Wheel(3);
    EXPECT_DOUBLE_EQ(Value(), 6);
    mInput.Wheel(-1);
    EXPECT_DOUBLE_EQ(Value(), 4);
    EXPECT_EQ(log.Take(), "begin changed continue finish begin changed continue finish");
}

// Holding the button on the track pages towards the pointer until the thumb covers it. The first
// page is immediate, and the repeat waits for the manual clock to pass a quarter second, which
// real time spent pumping messages does not bring about.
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

    // One step of 0.3 seconds is enough for the remaining pages, as the clock is not advanced
    // again. At 80 the thumb spans about 151 to 162 and misses the pointer at 175; at 90 it spans
    // about 170 to 181 and covers it, so paging stops there.
    clock.Advance(0.3);
    ASSERT_TRUE(PumpUntil([&] { return Value() >= 90; }));
    PumpFor(Milliseconds(150));
    EXPECT_EQ(Value(), 90); // the thumb now lies under the pointer
    EXPECT_LE(Thumb().x, kTarget.x);
    EXPECT_GE(Thumb().x + Thumb().width, kTarget.x);

    // With the button still down, moving the pointer off the thumb starts the paging again. At 100
    // the thumb spans 189 to 200 and covers x = 198.
    mInput.MoveTo(*mSlider, {198, kMiddle});
    ASSERT_TRUE(PumpUntil([&] { return Value() == 100; }));
    mInput.Release();
    EXPECT_EQ(log.TakeFolded(), "begin continue finish changed");
}

// Ticks are fractions of the travel, not values. The three drags run on from one another: the
// first ends at 0, the second starts there and ends near 30, and the third starts near 30 and ends
// near 60.
TEST_F(SliderTest, SnapsToTheNearestTickAndNotWhenTheCallbackSaysNo)
{
    mSlider->SetTicks({0, 0.5f, 1});
    // Three tenths of the travel to the left takes 50 to 20, which is nearer to the tick at 0 than
    // to the one at 50, so it ends at exactly 0.
    mInput.Drag(*mSlider, ThumbCentre(), ThumbCentre() - PointF(kTravel * 0.3f, 0));
    EXPECT_EQ(Value(), 0);

    // The callback decides whether a drag snaps. From 0 the drag reaches 30; with snapping on it
    // would end at 50, the nearest tick. An empty callback, set further down, lets ticks count
    // again.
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
    // Near 5e12 neighbouring floats are 524288 apart, so a single float anywhere on the way would
    // lose these steps. The scroll of 2.4 rounds to +2; the scroll of -1.5 then starts from that
    // rounded value, reaches +0.5 and rounds up to +1.
    EXPECT_TRUE(mSlider->OffsetScroll(2.4));
    EXPECT_EQ(Value(), kLarge + 2);
    EXPECT_TRUE(mSlider->OffsetScroll(-1.5));
    EXPECT_EQ(Value(), kLarge + 1); // halves round upwards
}

// The fixed size is set while the slider is horizontal and must come back as 10 by 9 once it is
// vertical: width and height are not swapped with the axes. The thumb child must also still be
// shown after the change.
TEST_F(SliderTest, ANewDirectionKeepsAFixedThumbSize)
{
    mSlider->SetThumbSize(10, 9);
    mSlider->SetDirection(Y_POINTER_RIGHT);
    mSlider->UI_SetLocalRectF({20, 40, 14, 200});
    EXPECT_TRUE(mSlider->IsVertical());
    EXPECT_EQ(Thumb().Size(), PointF(10, 9));
    EXPECT_TRUE(mSlider->ChildGet(0)->UI_IsShown());
}

// Length is measured along the slider, so it is the thumb's width when horizontal and its height
// when vertical. It grows with the thickness in the ratio 11 to 14: 28 gives 22, and 21 gives
// 16.5, which becomes 17. Zero thickness and an undefined direction both fall back to 11.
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
        // The groove has several layers, so the bed colour and the width of 4 together pick out
        // the one to measure. ElementsAre with a single value also demands that exactly one such
        // fill is painted.
        for (const DrawCall& call : Paint(*slider).GetCalls(DrawKind::Fill)) {
            if (call.color == bed && call.bounds.width == 4)
                lefts.push_back(call.bounds.x);
        }
        EXPECT_THAT(lefts, ::testing::ElementsAre(test.grooveLeft)) << int(test.direction);
        mWindow->ChildRemove(slider);
    }
}

// The theme used here paints colours that GetColorId turns back into their ids, so the plain
// numbers in the table are colour ids. A layer fails if its id, bounds, gradient or place in the
// painting order differs.
TEST_F(SliderTest, PaintsTheFrameGrooveAndTicksOfEachDirectionAndState)
{
    /// A solid fill has no second colour; a bar is checked by its colour alone.
    using Layer = PaintedLayer;
    constexpr int kDown = utils::kGradientTopToBottom, kUp = utils::kGradientBottomToTop;
    constexpr int kRight = utils::kGradientLeftToRight;
    const Layer kBar{DrawKind::Fill, 181}, kDimmedBar{DrawKind::Fill, 182};
    struct Look {
        SliderDirection direction;
        bool border, dimmed;
        RectF frame;
        std::vector<Layer> layers;
    };
    // Layers are listed in painting order, bottom first. A live frame takes five layers before the
    // groove, a dimmed one only two: its 167 to 168 shade and the 169 fill.
    const Look looks[] = {
        // The groove lies below the middle of a thumb that points up, above one that points down, and on the middle
        // of one that points both ways.
        {X_POINTER_UP,
         false,
         false,
         {0, 0, 100, 14},
         {{DrawKind::Shade, 173, 174, {4, 6, 92, 5}, 0.6667f, kRight},
          {DrawKind::Fill, 177, 0, {5, 6, 90, 4}},
          {DrawKind::Fill, 179, 0, {6, 7, 88, 2}},
          kBar}},
        {X_POINTER_DOWN,
         false,
         true,
         {0, 0, 100, 14},
         {{DrawKind::Shade, 175, 176, {4, 3, 92, 5}, 0.6667f, kRight},
          {DrawKind::Fill, 178, 0, {5, 3, 90, 4}},
          {DrawKind::Fill, 180, 0, {6, 4, 88, 2}},
          kDimmedBar}},
        {X_POINTER_UP_AND_DOWN,
         false,
         false,
         {0, 0, 100, 18},
         {{DrawKind::Shade, 173, 174, {4, 7, 92, 5}, 0.6667f, kRight},
          {DrawKind::Fill, 177, 0, {5, 7, 90, 4}},
          {DrawKind::Fill, 179, 0, {6, 8, 88, 2}},
          kBar}},
        {Y_POINTER_LEFT,
         true,
         false,
         {0, 0, 29, 100},
         {{DrawKind::Fill, 171, 0, {0, 1, 29, 99}},
          {DrawKind::Fill, 172, 0, {1, 1, 27, 98}},
          {DrawKind::Shade, 162, 163, {2, 0, 25, 98}, 0.4121f, kDown},
          {DrawKind::Shade, 165, 166, {3, 1, 23, 96}, 0.4121f, kDown},
          {DrawKind::Fill, 169, 0, {4, 2, 21, 94}},
          {DrawKind::Shade, 173, 174, {11, 5, 6, 91}, 0.6667f, kUp},
          {DrawKind::Fill, 177, 0, {12, 5, 4, 90}},
          {DrawKind::Fill, 179, 0, {13, 6, 2, 88}},
          kBar}},
        {Y_POINTER_LEFT_AND_RIGHT,
         true,
         true,
         {0, 0, 29, 100},
         {{DrawKind::Shade, 167, 168, {3, 1, 23, 96}, 0.4121f, kDown},
          {DrawKind::Fill, 169, 0, {4, 2, 21, 94}},
          {DrawKind::Shade, 175, 176, {12, 5, 6, 91}, 0.6667f, kUp},
          {DrawKind::Fill, 178, 0, {13, 5, 4, 90}},
          {DrawKind::Fill, 180, 0, {14, 6, 2, 88}},
          kDimmedBar}},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(::testing::Message() << "direction " << static_cast<int>(look.direction)
                                          << (look.border ? ", framed" : "") << (look.dimmed ? ", dimmed" : ""));
        DrawSliderParameters parameters;
        parameters.SetTheme(MakeColorIdTheme());
        parameters.SetRectF(look.frame);
        parameters.SetSliderDirection(look.direction);
        parameters.SetDrawSliderBorder(look.border);
        // The groove takes its length from this rectangle: from 5 and 90, the bed runs 90 long
        // from 5, and the inner fill is one pixel shorter at both ends, 88 from 6. Its place
        // across the slider differs by direction and frame although this rectangle stays the same.
        parameters.SetSlideableRectFR({5, 5, 90, 90});
        parameters.SetControlState(look.dimmed ? kControlDisabled : ControlState());
        mCanvas.ClearCalls();
        UI_Slider::DrawSlider(parameters, mCanvas.GetLimner());

        const std::vector<DrawCall>& calls = mCanvas.GetCalls();
        // Stops here on a different count, because the loop indexes look.layers by the number of
        // calls made.
        ASSERT_EQ(calls.size(), look.layers.size());
        for (std::size_t i = 0; i < calls.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "layer " << i);
            ExpectLayer(calls[i], look.layers[i]);
        }
    }

    // Ticks stand above the groove, 12 long, at the middle of each thumb; an unknown value dims like disabled.
    DrawSliderParameters ticked;
    ticked.SetTheme(MakeColorIdTheme());
    ticked.SetRectF({0, 0, 100, 14});
    ticked.SetSlideableRectFR({5, 0, 90, 14});
    ticked.SetShowTicks(true);
    ticked.SetThumbSize(11);
    ticked.SetThumbRectFR({{20, 0, 11, 14}, {60, 0, 11, 14}});
    ticked.SetValueUnknown(true);
    mCanvas.ClearCalls();
    UI_Slider::DrawSlider(ticked, mCanvas.GetLimner());
    // Ticks are painted last, and as a single stroke. The thumbs' middles are 20 + 5.5 = 25.5 and
    // 60 + 5.5 = 65.5, so the stroke's bounds are 40 wide. They run from -6 down to 6, where the
    // groove begins.
    const DrawCall ticks = mCanvas.GetCalls().back();
    EXPECT_EQ(ticks.kind, DrawKind::Stroke);
    EXPECT_EQ(ticks.bounds, RectF(25.5f, -6, 40, 12));
    EXPECT_EQ(ticks.color, limner::ColorRGBA(0.1f, 0.1f, 0.1f));
    EXPECT_EQ(GetColorId(mCanvas.GetCalls(DrawKind::Fill).front().color), 178u);
}

// Disabled overrides pressed for the shadow and the highlight, but does not hide the focus: the
// last case still paints the focus ring in place of the base. Only solid fills are compared, in
// painting order, so the shaded body and face are left to the next test.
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

TEST_F(SliderTest, PaintsTheLayersOfAPointerUpThumbInEachState)
{
    // The thumb is 11 x 14: its body A = (1, 1, 9, 11), its face (2, 2, 7, 9), its focus ring (0, 0, 11, 13), and
    // its shadow the lower half, (0, 7, 11, 7).
    struct Look {
        ControlState state;
        std::size_t shadow, base, body[2], face[2];
        float faceMiddle;
        int faceAngle;
        std::size_t highlight;
    };
    constexpr int kDown = utils::kGradientTopToBottom, kUp = utils::kGradientBottomToTop;
    // Pressing turns the face's gradient round and moves its middle to 0.6293, while the body
    // keeps its colours. Focus changes the base fill alone, from 205 to 207. In the last case
    // disabled wins over both pressed and rollover.
    const Look looks[] = {
        {{}, 201, 205, {185, 186}, {189, 190}, 0.4011f, kUp, 197},
        {kControlRollover, 204, 205, {185, 186}, {195, 196}, 0.4011f, kUp, 200},
        {kControlRollover | kControlDown, 203, 205, {185, 186}, {193, 194}, 0.6293f, kDown, 199},
        {kControlFocused, 201, 207, {185, 186}, {189, 190}, 0.4011f, kUp, 197},
        {kControlDisabled | kControlDown | kControlRollover, 202, 206, {187, 188}, {191, 192}, 0.4011f, kUp, 198},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(::testing::Message() << "state " << look.state.GetWord());
        DrawSliderThumbParameters thumb;
        thumb.SetTheme(MakeColorIdTheme());
        thumb.SetRectF({0, 0, 11, 14});
        thumb.SetControlState(look.state);
        mCanvas.ClearCalls();
        UI_Slider::DrawThumb(thumb, mCanvas.GetLimner());

        const std::vector<DrawCall>& calls = mCanvas.GetCalls();
        ASSERT_THAT(mCanvas.GetKinds(), ::testing::ElementsAre(DrawKind::Fill, DrawKind::Fill, DrawKind::Shade,
                                                               DrawKind::Shade, DrawKind::Fill));
        EXPECT_EQ(GetColorId(calls[0].color), look.shadow);
        EXPECT_EQ(calls[0].bounds, RectF(0, 7, 11, 7));
        EXPECT_EQ(GetColorId(calls[1].color), look.base);
        // The base normally covers only the lower rows and ends at 13, one pixel below the body's
        // bottom at 12, so a single row of it stays visible. With focus it grows to stand out one
        // pixel on all four sides of the body.
        EXPECT_EQ(calls[1].bounds, look.state.Test(kControlFocused) ? RectF(0, 0, 11, 13) : RectF(1, 8, 9, 5));
        ExpectShade(calls[2], {{1, 1, 9, 11}, look.body[0], look.body[1], 0.4121f, kDown});
        ExpectShade(calls[3], {{2, 2, 7, 9}, look.face[0], look.face[1], look.faceMiddle, look.faceAngle});
        EXPECT_EQ(GetColorId(calls[4].color), look.highlight);
        EXPECT_EQ(calls[4].bounds, RectF(2, 2, 7, 4));
    }
}

// Runs a slider through unusable ranges, values and frames with every kind of input. What the
// value becomes is not judged; the thumb's position must stay finite and the loops inside the
// slider must end.
TEST_F(SliderTest, BadRangesAndSizesNeitherCrashNorHang)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kLargest = std::numeric_limits<double>::max();
    // Covers an empty, a reversed, two infinite and two NaN ranges. In the one from -kLargest to
    // kLargest both ends are finite, but their difference overflows to infinity.
    const Range kExtents[] = {
        {0, 0}, {100, 0}, {-kInfinity, kInfinity}, {0, kInfinity}, {kNaN, kNaN}, {-kLargest, kLargest}, {0, kNaN}};
    const double kValues[] = {0, -5, 1e300, kInfinity, kNaN};
    // The 11-pixel frame is as long as the fixed thumb, so there is no travel to divide by.
    const RectF kFrames[] = {kFrame, {0, 0, 0, 0}, {0, 0, 11, 14}};

    for (const bool fixedThumb : {false, true}) {
        for (const RectF& frame : kFrames) {
            // One slider serves all ranges and values of a frame, so whatever a bad combination
            // leaves behind is carried into the next one.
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
