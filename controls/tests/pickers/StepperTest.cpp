/*
 * Checks that a stepper splits its frame into an up and a down button, turns clicks and long
 * presses into handler calls, and draws its arrows by style and state. The fixture counts the
 * steps of each direction, so a test can also tell that the other one stayed still. Most tests
 * send simulated input; the one on holding uses the system's route and pumps messages, since the
 * repeats arrive over time. The last test calls the arrow's painter directly, without a stepper or
 * a window.
 */
#include <qelui/controls/pickers/StepperColors.h>
#include <qelui/controls/pickers/UI_Stepper.h>
#include <qelui/testing/RecordingSurface.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <chrono>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using StepperStyle = UI_Stepper::StepperStyle;
using StepperDirection = DrawStepper::StepperDirection;

class StepperTest : public WindowTest {
protected:
    StepperTest()
    {
        // The two handlers differ in form on purpose of coverage: the up handler receives the
        // change message and checks it at every step, while the down handler takes no argument.
        mStepper->SetUpCallback(MakeSharedFunction<void(UI_InteractiveControlChangedMessage*)>(
            [this](UI_InteractiveControlChangedMessage* message) {
                EXPECT_EQ(message->GetChangeMessage(), ChangeMessage::Continue);
                ++mUpSteps;
            }));
        mStepper->SetDownCallback(MakeSharedFunction<void()>([this] { ++mDownSteps; }));
    }

    UI_StepperPtr mStepper = mWindow->Add<UI_Stepper>({10, 10, 13, 20});
    int mUpSteps = 0;
    int mDownSteps = 0;
};

TEST_F(StepperTest, SplitsItsHeightBetweenTwoOverlappingButtons)
{
    // Half of 20 is 10, but the lower button starts at 9 and is 11 high, so the two share one unit
    // and still end at 20.
    EXPECT_EQ(mStepper->GetUpButton()->UI_GetLocalRectF(/*inParent=*/true), RectF(0, 0, 13, 10));
    EXPECT_EQ(mStepper->GetDownButton()->UI_GetLocalRectF(/*inParent=*/true), RectF(0, 9, 13, 11));
    mStepper->UI_SetLocalRectF({10, 10, 13, 0});
    // With no height to split, the button's height is 0 and not negative.
    EXPECT_EQ(mStepper->GetUpButton()->UI_GetLocalRectF(/*inParent=*/true).height, 0);
}

TEST_F(StepperTest, AClickStepsOnceAtTheRelease)
{
    mInput.MoveTo(*mStepper->GetUpButton());
    mInput.Press();
    // The press alone must not step; the single step belongs to the release.
    EXPECT_EQ(mUpSteps, 0);
    mInput.Release();
    EXPECT_EQ(mUpSteps, 1);

    mInput.Click(*mStepper->GetDownButton());
    EXPECT_EQ(mDownSteps, 1);
    EXPECT_EQ(mUpSteps, 1);
}

TEST_F(StepperTest, HoldingRepeatsAfterAQuarterSecondAndNotAgainAtTheRelease)
{
    InputDriver input(*mWindow, InputRoute::System);
    input.MoveTo(*mStepper->GetUpButton());
    // The time is taken before the press, so the measured span covers the whole delay. Only a
    // lower bound is checked, which a slow machine can't break.
    const auto pressed = std::chrono::steady_clock::now();
    input.Press();
    ASSERT_TRUE(PumpUntil([&] { return mUpSteps >= 3; }));
    EXPECT_GE(std::chrono::steady_clock::now() - pressed, Milliseconds(250));
    input.Release();
    // The count is read after the release, and another 100 ms of pumping must not add to it, which
    // shows that the repeats have ended.
    const int held = mUpSteps;
    PumpFor(Milliseconds(100));
    EXPECT_EQ(mUpSteps, held);
    EXPECT_EQ(mDownSteps, 0);
}

TEST_F(StepperTest, EmptiedOrMissingHandlersAreNotCalled)
{
    const auto handler = MakeSharedFunction<void()>([this] { ++mDownSteps; });
    mStepper->SetDownCallback(handler);
    // The stepper shares this function object with the test, so it now has a handler that is set
    // but empty. Calling an empty function object would throw.
    handler->clear();
    mInput.Click(*mStepper->GetDownButton());
    // Here the handler itself is missing, the other case a click has to get past.
    mStepper->SetUpCallback(UI_Stepper::StepHandler());
    mInput.Click(*mStepper->GetUpButton());
    EXPECT_EQ(mDownSteps, 0);
    EXPECT_EQ(mUpSteps, 0);
}

TEST_F(StepperTest, AButtonThatOutlivesItsStepperCallsNothing)
{
    const UI_Stepper::UI_StepperUpDownButtonPtr button = mStepper->GetUpButton();
    mWindow->DeleteChildren();
    // The fixture holds a reference of its own; without this reset the stepper would live on and
    // the test would prove nothing.
    mStepper.reset();
    button->PerformAction(/*down=*/true, ui::kNoModKeys, /*interactive=*/true);
    EXPECT_EQ(mUpSteps, 0);
}

TEST_F(StepperTest, DrawsLikeButtonsAsItsStyleSays)
{
    RecordingCanvas canvas(40, 40);
    mStepper->SetDrawStyle(StepperStyle::Buttons);
    EXPECT_EQ(mStepper->GetUpButton()->GetDrawStyle(), StepperStyle::Buttons);
    mStepper->UI_Draw(canvas.GetLimner());
    const std::size_t withButtons = canvas.GetCalls().size();

    // While the pointer is away, the hover style draws the plain arrows only: a shadow and a gradient each.
    mStepper->SetDrawStyle(StepperStyle::ButtonsOnHover);
    // Setting the style hands it to the buttons as it is. Drawing the stepper then settles it as
    // Arrows or Buttons by where the pointer is, so the checks below need a UI_Draw first.
    EXPECT_EQ(mStepper->GetDownButton()->GetDrawStyle(), StepperStyle::ButtonsOnHover);
    canvas.ClearCalls();
    mStepper->UI_Draw(canvas.GetLimner());
    EXPECT_EQ(mStepper->GetUpButton()->GetDrawStyle(), StepperStyle::Arrows);
    EXPECT_EQ(canvas.GetKinds(), (std::vector{DrawKind::Fill, DrawKind::Shade, DrawKind::Fill, DrawKind::Shade}));
    EXPECT_GT(withButtons, canvas.GetCalls().size());

    mInput.MoveTo(*mStepper->GetUpButton());
    canvas.ClearCalls();
    mStepper->UI_Draw(canvas.GetLimner());
    // The pointer is over the up button, yet the down button changes as well: hovering counts for
    // the stepper as a whole.
    EXPECT_EQ(mStepper->GetDownButton()->GetDrawStyle(), StepperStyle::Buttons);
    mInput.Leave();
    mStepper->UI_Draw(canvas.GetLimner());
    EXPECT_EQ(mStepper->GetDownButton()->GetDrawStyle(), StepperStyle::Arrows);
}

TEST(DrawStepperTest, CentresTheArrowOverItsShadowInTheColoursOfTheState)
{
    const ui::ThemePtr theme = DrawParameters().GetTheme();
    // The rows also fix which state wins when several are set: pressed over rollover, and disabled
    // over pressed.
    const struct {
        StepperDirection direction;
        ControlState state;
        const char* path;
        ui::UI_Color shadow, apex, base;
    } cases[] = {
        {StepperDirection::Up,
         {},
         "M 7.5 7 L 1.5 7 L 4.5 3 Z",
         kStepperArrowShadow,
         kStepperArrowApex,
         kStepperArrowBase},
        {StepperDirection::Down, kControlDown | kControlRollover, "M 7.5 3 L 1.5 3 L 4.5 7 Z",
         kStepperArrowShadowPressed, kStepperArrowApexPressed, kStepperArrowBasePressed},
        {StepperDirection::Up, kControlRollover, "M 7.5 7 L 1.5 7 L 4.5 3 Z", kStepperArrowShadowRollover,
         kStepperArrowApexRollover, kStepperArrowBaseRollover},
        {StepperDirection::Up, kControlDisabled | kControlDown, "M 7.5 7 L 1.5 7 L 4.5 3 Z",
         kStepperArrowShadowDisabled, kStepperArrowApexDisabled, kStepperArrowBaseDisabled},
    };
    for (const auto& each : cases) {
        RecordingCanvas canvas(20, 20);
        // In a face of 9 by 9 the arrow is 6 wide and 4 high. It spans x from 1.5 to 7.5 around
        // the middle 4.5, and y from 3 to 7, on whole units instead of 2.5 to 6.5.
        DrawStepper(each.direction).DrawFace(each.state, {0, 0, 9, 9}, {}, canvas.GetLimner(), theme, nullptr);
        ASSERT_EQ(canvas.GetKinds(), (std::vector{DrawKind::Fill, DrawKind::Shade}));
        const DrawCall& shadow = canvas.GetCalls()[0];
        const DrawCall& arrow = canvas.GetCalls()[1];
        EXPECT_EQ(arrow.path, each.path);
        EXPECT_EQ(shadow.bounds.y, arrow.bounds.y + 2) << "under dark marks the shadow falls below";
        EXPECT_EQ(shadow.color, theme->GetColor(each.shadow));
        EXPECT_EQ(arrow.gradient.colors, (std::vector{theme->GetColor(each.apex), theme->GetColor(each.base)}));
        // The gradient starts at the tip, which is at the top (3) for up and at the bottom (7) for
        // down, so the apex colour comes first either way.
        EXPECT_EQ(arrow.gradient.start.y, each.direction == StepperDirection::Up ? 3 : 7);
    }

    // The colour changes of the button apply.
    const ColorChangeMap changes{{kStepperArrowShadow, kStepperArrowShadowDisabled}};
    RecordingCanvas canvas(20, 20);
    // The state is plain, so only the map can bring in the disabled shadow colour.
    DrawStepper(StepperDirection::Up).DrawFace({}, {0, 0, 9, 9}, {}, canvas.GetLimner(), theme, &changes);
    EXPECT_EQ(canvas.GetCalls()[0].color, theme->GetColor(kStepperArrowShadowDisabled));
}

} // namespace
} // namespace qelui::controls
