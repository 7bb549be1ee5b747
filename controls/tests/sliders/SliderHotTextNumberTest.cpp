/*
 * Tests a control that joins a slider, two labels for the ends of its range and a number that can
 * be dragged, all showing one value. A change made in the slider or the number has to reach the
 * other part, and the control sends the messages as its own. The fixture creates and initialises
 * the control in a host window, and drags are given as amounts of the slider's extent, not as
 * pixels. Further tests cover layout, snapping, the logarithmic scale and ranges that cannot be
 * divided.
 */
#include <qelui/controls/sliders/UI_SliderHotTextNumber.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/MessageLog.h>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using enum SliderDirection;

class SliderHotTextNumberTest : public ControlTest {
protected:
    // Init has to come before the rest: it creates the children that the frame lays out, and
    // setters such as SetValue raise without it.
    UI_SliderHotTextNumberPtr Make(SliderDirection direction, const RectF& frame)
    {
        const auto control = MakeRef<UI_SliderHotTextNumber>(direction);
        control->Init();
        control->UI_SetLocalRectF(frame);
        mWindow->ChildPushBack(control);
        control->UI_Show(true);
        return control;
    }

    /// Drags the thumb from where it is by so much of the extent.
    static void DragThumbBy(InputDriver& input, const UI_SliderHotTextNumber& control, double amount)
    {
        // The amount counts in the slider's units, which differ from the control's on a
        // logarithmic scale. On the range -100 to 100 an amount of 40 is 40 / 200, a fifth of the
        // travel. The range must not be empty, as its length is the divisor.
        const UI_Slider& slider = *control.GetSlider();
        const RectF thumb = slider.GetThumbRect();
        const auto [minimum, maximum] = slider.GetExtent();
        const bool horizontal = slider.IsHorizontal();
        // The thumb's own length is taken off, since its centre can only travel over the
        // remainder.
        const float travel = horizontal ? slider.GetSlideableRect().width - thumb.width
                                        : slider.GetSlideableRect().height - thumb.height;
        const float pixels = static_cast<float>(amount / (maximum - minimum) * travel);
        input.Drag(slider, thumb.Center(), thumb.Center() + (horizontal ? PointF(pixels, 0) : PointF(0, pixels)));
    }

    double SliderValue(const UI_SliderHotTextNumber& control) const { return control.GetSlider()->GetValue(); }
};

TEST_F(SliderHotTextNumberTest, LaysOutLabelsSliderAndNumberInARow)
{
    const auto control = Make(X_POINTER_UP, {10, 10, 360, 20});
    const RectF minimum = control->GetMinExtentLabel()->UI_GetLocalRectF(/*inParent=*/true);
    const RectF maximum = control->GetMaxExtentLabel()->UI_GetLocalRectF(/*inParent=*/true);
    const RectF slider = control->GetSlider()->UI_GetLocalRectF(/*inParent=*/true);
    const RectF number = control->GetHotTextNumber()->UI_GetLocalRectF(/*inParent=*/true);
    // The gaps are 6 on both sides of the slider and 10 before the number, which ends flush with
    // the frame's width of 360.
    EXPECT_EQ(minimum.x + minimum.width + 6, slider.x);
    EXPECT_EQ(slider.x + slider.width + 6, maximum.x);
    EXPECT_EQ(maximum.x + maximum.width + 10, number.x);
    EXPECT_EQ(number.x + number.width, 360);
    EXPECT_EQ(control->GetMinExtentLabel()->GetValue(), L"-100");
    EXPECT_EQ(control->GetMaxExtentLabel()->GetValue(), L"100");
}

TEST_F(SliderHotTextNumberTest, AHotTextLabelOfAHundredThousandLinesIsMeasuredAsItsWidestLine)
{
    mWindow->SetDrawSupplier(mManager.GetOSDrawSupplier()); // the system's measure, as a host has it
    const auto control = Make(X_POINTER_UP, {10, 10, 360, 20});
    const auto numberWidth = [&](const UTF16String& label) {
        control->SetHotTextLabel(label);
        // Going to 300 and back to 360 changes the frame after each new label, so every width is
        // read from a layout in the same final frame.
        control->UI_SetLocalRectF({10, 10, 300, 20});
        control->UI_SetLocalRectF({10, 10, 360, 20});
        return control->GetHotTextNumber()->UI_GetLocalRectF().width;
    };
    constexpr int kLines = 100000;
    UTF16String label;
    for (int line = 0; line < kLines; ++line)
        label.append(line % 2 == 0 ? L"kHz\r\n" : L"Hz\r\n");
    // The number keeps room for the widest line, as for a label of two of its lines.
    const float longWidth = numberWidth(label);
    EXPECT_EQ(longWidth, numberWidth(L"kHz\r\nHz\r\n"));
    EXPECT_GT(longWidth, numberWidth(L""));
}

TEST_F(SliderHotTextNumberTest, ADragMovesTheNumberOnItsGridAndIsSentAsTheControlsOwn)
{
    const auto control = Make(X_POINTER_UP, {10, 10, 360, 20});
    MessageLog log(*control);
    DragThumbBy(mInput, *control, 40);
    const double value = control->GetValue();
    EXPECT_NEAR(value, 40, 2);
    // remainder gives the signed distance to the nearest multiple, so a value a hair below a grid
    // point gives almost 0, where fmod would give almost 0.1.
    EXPECT_NEAR(std::remainder(value, 0.1), 0, 1e-9);
    EXPECT_EQ(SliderValue(*control), value);
    // The log listens to the control, not to its slider. Here "changed" follows "finish".
    EXPECT_EQ(log.TakeFolded(), "begin continue finish changed");
}

TEST_F(SliderHotTextNumberTest, ScrubbingTheNumberMovesTheThumb)
{
    const auto control = Make(X_POINTER_UP, {10, 10, 360, 20});
    const RectF before = control->GetSlider()->GetThumbRect();
    MessageLog log(*control);
    const UI_HotTextNumber& number = *control->GetHotTextNumber();
    // Dragging to the right raises the value, and the slider has to follow without sending a
    // second set of messages.
    mInput.Drag(number, {2, 8}, {40, 8});
    EXPECT_GT(control->GetValue(), 0);
    EXPECT_EQ(SliderValue(*control), control->GetValue());
    EXPECT_GT(control->GetSlider()->GetThumbRect().x, before.x);
    EXPECT_EQ(log.TakeFolded(), "begin continue finish changed");
}

TEST_F(SliderHotTextNumberTest, SnapsNearTheMarkerAlongTheSlidersLengthButNotWithShift)
{
    InputDriver input(*mWindow, InputRoute::System);
    for (const SliderDirection direction : {X_POINTER_UP, Y_POINTER_LEFT}) {
        const auto control =
            Make(direction, IsHorizontalDirection(direction) ? RectF(10, 10, 360, 20) : RectF(10, 10, 60, 260));
        control->EnableSnapping(true);
        control->SetSnapToValue(0, 5);
        control->SetValue(30);

        // From 30 this ends near -1, close enough to the marker at 0 to be pulled onto it. The
        // same drag with Shift has to stay near -1.
        DragThumbBy(input, *control, -31);
        EXPECT_EQ(control->GetValue(), 0) << int(direction);
        control->SetValue(30);
        input.HoldModKeys(kShiftKey);
        DragThumbBy(input, *control, -31);
        // Released before the next drag, which would otherwise run without snapping and prove
        // nothing about distance.
        input.HoldModKeys(kNoModKeys);
        EXPECT_LT(control->GetValue(), -0.5) << int(direction);

        // Far from the marker in pixels, though not by the slider's thickness.
        control->SetValue(0);
        DragThumbBy(input, *control, 30);
        EXPECT_NEAR(control->GetValue(), 30, 1) << int(direction);
        // Both directions place their control at 10, 10, so the first must go before the second is
        // dragged.
        mWindow->ChildRemove(control);
    }
}

TEST_F(SliderHotTextNumberTest, TheSnapMarkerLiesUnderAHorizontalSliderOnly)
{
    const auto control = Make(X_POINTER_UP, {10, 10, 360, 20});
    const auto strokes = [&] { return Paint(*control).GetCalls(DrawKind::Stroke); };
    // The strokes are counted before and after, so those of the other parts do not matter.
    const std::size_t without = strokes().size();
    control->EnableSnapping(true);
    control->SetSnapToValue(0, 5);
    const RectF slider = control->GetSlider()->UI_GetLocalRectF(/*inParent=*/true);
    ASSERT_EQ(strokes().size(), without + 1);
    // On the range -100 to 100 the marker's 0 lies halfway along the slider. It is also the first
    // stroke drawn.
    EXPECT_NEAR(strokes().front().bounds.x, slider.x + slider.width / 2, 1);

    control->SetExtent({5, 5}); // no marker for an empty range
    EXPECT_EQ(strokes().size(), without);
}

TEST_F(SliderHotTextNumberTest, ShrunkTheSliderVanishesAndTheNumberStays)
{
    for (const SliderDirection direction : {X_POINTER_UP, Y_POINTER_LEFT}) {
        const bool horizontal = IsHorizontalDirection(direction);
        const auto control = Make(direction, horizontal ? RectF(10, 10, 360, 20) : RectF(10, 10, 60, 260));
        // Too short for the whole row or column: the slider and both labels give way together, and
        // the number must still fit the width.
        control->UI_SetLocalRectF(horizontal ? RectF(10, 10, 90, 20) : RectF(10, 10, 60, 30));
        EXPECT_FALSE(control->GetSlider()->UI_IsShown());
        EXPECT_FALSE(control->GetMinExtentLabel()->UI_IsShown());
        EXPECT_FALSE(control->GetMaxExtentLabel()->UI_IsShown());
        EXPECT_TRUE(control->GetHotTextNumber()->UI_IsShown());
        const RectF number = control->GetHotTextNumber()->UI_GetLocalRectF(/*inParent=*/true);
        EXPECT_GT(number.width, 0);
        EXPECT_LE(number.x + number.width, horizontal ? 90 : 60);

        // Hiding must not be final: with the old frame the parts have to come back.
        control->UI_SetLocalRectF(horizontal ? RectF(10, 10, 360, 20) : RectF(10, 10, 60, 260));
        EXPECT_TRUE(control->GetSlider()->UI_IsShown());
        EXPECT_TRUE(control->GetMaxExtentLabel()->UI_IsShown());
        mWindow->ChildRemove(control);
    }
}

TEST_F(SliderHotTextNumberTest, TheLogarithmicScaleMapsTheNumberOnADecade)
{
    const auto control = Make(X_POINTER_UP, {10, 10, 360, 20});
    control->SetExtent({0, 100});
    control->SetValue(50);
    // Switched on after the value was set, so the value already there has to be converted too.
    control->SetLogarithmicScaler(true);
    EXPECT_EQ(control->GetExtent(), std::make_pair(0.0, 1.0));
    // The slider now runs from 0 to 1 and stands at log10(1 + 9 * value / 100), which for 50 is
    // log10(5.5), about 0.74.
    EXPECT_NEAR(SliderValue(*control), std::log10(5.5), 1e-12); // not hidden at 50 of 0 to 1
    EXPECT_TRUE(control->GetSlider()->ChildGet(0)->UI_IsShown());

    // The same formula solved for a slider at 0.5: about 24.03 maps to the middle.
    control->SetValue(100 * (std::sqrt(10.0) - 1) / 9);
    EXPECT_NEAR(SliderValue(*control), 0.5, 1e-12);
    control->SetValue(-20); // below the minimum: the start of the slider
    EXPECT_EQ(SliderValue(*control), 0);

    // Twice the slider's whole extent of 0 to 1, so the thumb stops at the end, which stands for
    // 100.
    DragThumbBy(mInput, *control, 2);
    EXPECT_EQ(control->GetValue(), 100);
    control->SetLogarithmicScaler(false);
    // Switching the scale off does not bring back 0 to 100; a caller has to set the extent again.
    EXPECT_EQ(control->GetExtent(), std::make_pair(0.0, 1.0));
}

TEST_F(SliderHotTextNumberTest, ChildrenThatOutliveTheControlNoLongerReachIt)
{
    const auto control = Make(X_POINTER_UP, {10, 10, 360, 20});
    // This reference keeps the slider usable after it has been taken out of the control.
    const UI_SliderPtr slider = control->GetSlider();
    mWindow->ChildRemove(control);
    control->ChildRemove(slider);
    const UI_NodePtr released = control;
    mWindow->ChildPushBack(slider);
    // Moved into another parent, the slider still works by itself: its start is the minimum, -100.
    mInput.Drag(*slider, slider->GetThumbRect().Center(), {0, 5});
    EXPECT_EQ(slider->GetValue(), -100);
}

TEST_F(SliderHotTextNumberTest, UsedBeforeOrInitialisedAgainItRaises)
{
    const auto control = MakeRef<UI_SliderHotTextNumber>(X_POINTER_UP);
    // The calls are wrapped in lambdas so that the matcher can run them and catch what they raise.
    EXPECT_THAT([&] { control->SetValue(1); }, RaisesContractError());
    EXPECT_THAT([&] { control->SetExtent({0, 1}); }, RaisesContractError());
    // Unlike the setters, this getter may be called before Init and answers -1.
    EXPECT_EQ(control->GetDecimalPlaces(), -1);
    control->Init();
    EXPECT_THAT([&] { control->Init(); }, RaisesContractError());
    // Two labels, the slider and the number: the refused second Init must not add them again.
    EXPECT_EQ(control->ChildSize(), 4u);
}

TEST_F(SliderHotTextNumberTest, EmptyRangesAndAZeroIncrementNeitherCrashNorRound)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const auto control = Make(X_POINTER_UP, {10, 10, 360, 20});
    // An increment of 0 means no grid, so the slider's value arrives unrounded.
    control->GetHotTextNumber()->SetIncrement(0);
    control->SetExtent({0, 10});
    control->SetValue(2);
    DragThumbBy(mInput, *control, 0.123);
    EXPECT_EQ(control->GetValue(), SliderValue(*control));
    EXPECT_NE(std::remainder(control->GetValue(), 0.1), 0);

    control->EnableSnapping(true);
    for (const bool logarithmic : {false, true}) {
        // An empty, a reversed, an infinite and an undefined range, each on both scales. Nothing
        // is compared; the loop passes if no call fails.
        for (const auto& extent :
             {std::pair(5.0, 5.0), std::pair(10.0, 0.0), std::pair(-kInfinity, kInfinity), std::pair(kNaN, kNaN)}) {
            control->SetExtent(extent);
            control->SetLogarithmicScaler(logarithmic);
            control->SetValue(3);
            // Fixed points instead of DragThumbBy, which would divide by the length of the range,
            // 0 for 5 to 5.
            mInput.Drag(*control->GetSlider(), {0, 5}, {300, 5});
            Paint(*control);
            // Frames without any area come first; the last one gives the next round room to drag
            // in.
            for (const RectF& frame : {RectF(), RectF(0, 0, 0, 20), RectF(0, 0, 400, 20)})
                control->UI_SetLocalRectF(frame);
        }
    }
}

} // namespace
} // namespace qelui::controls
