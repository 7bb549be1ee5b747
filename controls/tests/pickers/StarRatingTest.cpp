/*
 * Checks a star rating in three ways: through presses and keys sent to a control in a window,
 * through the setters, and through a direct call of its static Draw with a parameter record. Paint
 * and the drawing tests share one recording canvas, so a test that looks at all calls clears it
 * first. A star's step is twice the radius plus the gap, and the row is the steps of the stars
 * less half a gap, here 5 * 25 - 3.5 = 121.5. Many of the positions and widths below follow from
 * this sum.
 */
#include <qelui/controls/pickers/PickerColors.h>
#include <qelui/controls/pickers/UI_StarRating.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/PainterCheck.h>

#include <cmath>

namespace qelui::controls {
namespace {

using namespace limner;
using namespace qelui::testing;
using namespace ui;

/// Five stars in 100 x 20: radius 9, inner radius 4.5, and a row 121.5 wide, placed away from the window's corner.
class StarRatingTest : public ControlTest {
protected:
    // The tests of keys and of the focus frame press a star first and then count on the rating
    // having the focus.
    StarRatingTest() { mRating->SetWantsKeyboardFocus(true); }

    // Here x counts from the control's own left edge, and y = 10 is the middle of its height of
    // 20. The result tells whether the press was taken, not whether the value changed.
    bool PressAt(float x) { return mInput.Click(*mRating, {x, 10}); }

    /// How many of the stars drawn are filled.
    std::size_t CountFilled(const UI_StarRating& rating)
    {
        std::size_t filled = 0;
        // The body of a star is a gradient with shaders and a flat fill without them, so both
        // kinds count. Outlines are strokes and stay out.
        for (const DrawCall& call : Paint(rating).GetCalls())
            if ((call.kind == DrawKind::Shade || call.kind == DrawKind::Fill) && call.color == GetColor(kStarFilledTop))
                ++filled;
        return filled;
    }

    UI_StarRatingPtr mRating = mWindow->Add<UI_StarRating>({30, 40, 200, 20});
};

TEST_F(StarRatingTest, TakesItsSizeFromItsHeight)
{
    mRating->UI_SetLocalRectF({30, 40, 100, 20});
    // The radius is half the height less a margin of 1: 20 / 2 - 1 = 9. The width of 100 has no
    // say in it, though the row needs 121.5.
    EXPECT_EQ(mRating->GetRadius(), 9);
    EXPECT_EQ(mRating->GetInnerRadius(), 4.5f);
    mRating->SetValue(3);
    // The row reaches past the control's frame here, so the presses go to the control itself.
    const auto press = [&](float x) {
        return mRating->UI_DoMouseEvent(mRating.get(), MouseEvent(MouseEvent::Action::ButtonDown, MouseButton::Left,
                                                                  /*clickCount=*/1, {x, 10}));
    };
    EXPECT_TRUE(press(121.5f)) << "star 6 of 5 is refused, but the press is taken";
    EXPECT_EQ(mRating->GetValue(), 3);
    // Just past the row's end at 121.5 the press is no longer taken.
    EXPECT_FALSE(press(122));
}

TEST_F(StarRatingTest, APressRatesTheStarUnderItOrClearsTheRating)
{
    struct Case {
        float x;
        double value;
    };
    // Steps are 25 wide, so 40 falls on star 2 (25 to 50) and 84 on star 4 (75 to 100). Near the
    // left edge there is a zone that clears the rating: 5 is inside it, 6.1 is not.
    for (const Case& press : {Case{5, 0}, Case{6.1f, 1}, Case{40, 2}, Case{84, 4}}) {
        // The start value must not be one of the expected ones, as a press on the star that equals
        // the value clears it instead.
        mRating->SetValue(3);
        EXPECT_TRUE(PressAt(press.x));
        EXPECT_EQ(mRating->GetValue(), press.value) << "at x = " << press.x;
    }

    // The loop ends with a rating of 4, which makes the next press at 84 a second one on that
    // star. The log starts here, so it sees this change only.
    MessageLog log(*mRating);
    PressAt(84);
    EXPECT_EQ(mRating->GetValue(), 0) << "a second press on the fourth star clears it";
    EXPECT_EQ(CountFilled(*mRating), 0);
    EXPECT_EQ(log.Take(), "changed");
}

TEST_F(StarRatingTest, WorksWithARealClickAndRealKeys)
{
    InputDriver input(*mWindow, InputRoute::System);
    input.Click(*mRating, {84, 10});
    EXPECT_EQ(mRating->GetValue(), 4);
    input.PressKey(Key::Digit2);
    EXPECT_EQ(mRating->GetValue(), 2);
    // This lands on star 2, which the key has just set, so it clears the rating.
    input.Click(*mRating, {35, 10});
    EXPECT_EQ(mRating->GetValue(), 0);
}

TEST_F(StarRatingTest, DigitsAndArrowsSetTheValueWithinTheStars)
{
    PressAt(84);
    ASSERT_EQ(CountFilled(*mRating), 4);
    EXPECT_TRUE(mInput.PressKey(Key::Digit2));
    EXPECT_EQ(mRating->GetValue(), 2);
    EXPECT_EQ(CountFilled(*mRating), 2);

    EXPECT_TRUE(mInput.PressKey(Key::Digit7)) << "taken, but beyond the stars";
    EXPECT_EQ(mRating->GetValue(), 2);
    // Keypad digits and digits with Control held are left to others: the press is not taken and
    // the value stays 2 instead of turning 3.
    EXPECT_FALSE(mInput.PressKey(Key::Keypad3));
    EXPECT_FALSE(mInput.PressKey(Key::Digit3, kControlKey));
    EXPECT_EQ(mRating->GetValue(), 2);

    EXPECT_TRUE(mInput.PressKey(Key::Left));
    EXPECT_TRUE(mInput.PressKey(Key::Left));
    // The value goes from 2 to 1 to 0, and the third press is still taken although it has nothing
    // left to lower.
    EXPECT_TRUE(mInput.PressKey(Key::Left));
    EXPECT_EQ(mRating->GetValue(), 0);
    mRating->SetValue(5);
    EXPECT_TRUE(mInput.PressKey(Key::Right));
    EXPECT_EQ(mRating->GetValue(), 5);
}

TEST_F(StarRatingTest, ChangesOfTheRowAreClickableAtOnce)
{
    mRating->UI_SetLocalRectF({30, 40, 200, 20});
    // No painting happens between a setter and the press after it, so the clickable row must
    // follow from the setters alone.
    mRating->SetNumberStars(3); // Row 79.5 wide.
    EXPECT_FALSE(PressAt(100));
    // The step becomes 18 + 20 = 38 and the row 3 * 38 - 10 = 104, so x = 100 now falls on the
    // third star (76 to 114).
    mRating->SetHorizontalGap(20); // Row 104.
    EXPECT_TRUE(PressAt(100));
    EXPECT_EQ(mRating->GetValue(), 3);

    // Each of these four is refused without an error and leaves the former setting in place: 3
    // stars, 5 points and a gap of 20.
    mRating->SetNumberStars(UI_StarRating::kMaxStars + 1);
    mRating->SetNumberPoints(1);
    mRating->SetHorizontalGap(-1);
    mRating->SetHorizontalGap(std::nanf(""));
    EXPECT_EQ(mRating->GetNumberStars(), 3);
    EXPECT_EQ(mRating->GetNumberPoints(), 5);
    EXPECT_EQ(mRating->GetHorizontalGap(), 20);
}

TEST_F(StarRatingTest, SetValueRefusesWhatLiesOutsideTheStarsAndMakesTheStoredValueKnown)
{
    MessageLog log(*mRating);
    // 5.5 is above the five stars, and NaN and infinity must be caught too. None of the four may
    // alter the value or send a message.
    for (const double refused : {-1.0, 5.5, std::nan(""), HUGE_VAL})
        mRating->SetValue(refused);
    EXPECT_EQ(mRating->GetValue(), 0);
    EXPECT_EQ(log.Take(), "");

    mRating->SetValueUnknown();
    // The stored value is already 0, so this only turns unknown into known and sends no message.
    mRating->SetValue(0);
    EXPECT_TRUE(mRating->IsValueKnown());
    EXPECT_EQ(log.Take(), "");

    mRating->SetValue(2.5);
    EXPECT_EQ(CountFilled(*mRating), 2) << "a fraction fills no star";
    mRating->SetNumberStars(3);
    // The value has to be set before the count drops to 2, because 3 would be refused afterwards.
    mRating->SetValue(3);
    mRating->SetNumberStars(2);
    EXPECT_EQ(mRating->GetValue(), 3) << "the value outlives a smaller count";
    EXPECT_EQ(CountFilled(*mRating), 2);
}

TEST_F(StarRatingTest, DrawsFlatStarsWithoutShadersAndNothingWithoutRadius)
{
    mRating->SetValue(1);
    mCanvas.SetShadersEnabled(false);
    const auto fills = Paint(*mRating).GetCalls(DrawKind::Fill);
    // The canvas belongs to the fixture, so the switch is turned back as soon as the calls have
    // been copied.
    mCanvas.SetShadersEnabled(true);
    ASSERT_EQ(fills.size(), 5);
    // Without a gradient a star takes the colour that would be the gradient's first.
    EXPECT_EQ(fills[0].color, GetColor(kStarFilledTop));
    EXPECT_EQ(fills[1].color, GetColor(kStarEmptyTop));
    EXPECT_EQ(mCanvas.GetCalls(DrawKind::Stroke).size(), 5);

    // A record of its own has no radius until the host gives it one, and a control of height 0 none either.
    mCanvas.ClearCalls();
    UI_StarRating::Draw(StarRatingParams(), mCanvas.GetLimner());
    EXPECT_TRUE(mCanvas.GetCalls().empty());
    mRating->UI_SetLocalRectF({30, 40, 0, 0});
    EXPECT_TRUE(Paint(*mRating).GetCalls().empty());
    EXPECT_FALSE(PressAt(1));
}

TEST_F(StarRatingTest, PaintsEachStarInTheColoursOfTheValueAndFramesTheFocus)
{
    // A value of 2.5 fills two stars, and a disabled rating with the focus still gets its frame.
    struct Look {
        double value;
        ControlState state;
        std::size_t filled;
    };
    const Look looks[] = {{0, {}, 0}, {2.5, kControlFocused, 2}, {5, kControlDisabled | kControlFocused, 5}};
    constexpr float kRadius = 9, kGap = 7, kStep = 2 * kRadius + kGap;
    constexpr std::size_t kOutline = 379, kFilled[] = {380, 381}, kEmpty[] = {382, 383}, kFocusFrame = 18;
    // The gradient runs from the point of the first star's circle at -120 degrees to its mirror through (r, r).
    const PointF start(kRadius + kRadius * std::cos(-2.0943952f), kRadius + 1 + kRadius * std::sin(-2.0943952f));
    const PointF end(2 * kRadius - start.x, 2 * kRadius - start.y);
    const ScColorIdDefaultTheme ids;
    for (const auto& [value, state, filled] : looks) {
        SCOPED_TRACE(::testing::Message() << "value " << value << ", state " << state.GetWord());
        StarRatingParams parameters;
        parameters.SetRectF({0, 0, 200, 20});
        parameters.radius = kRadius;
        parameters.innerRadius = kRadius / 2;
        parameters.value = value;
        parameters.SetControlState(state);
        mCanvas.ClearCalls();
        UI_StarRating::Draw(parameters, mCanvas.GetLimner());

        const std::vector<DrawCall>& calls = mCanvas.GetCalls();
        const bool focused = state.Test(kControlFocused);
        // Each star gives two calls, its body and then its outline, and the focus frame comes
        // last: 10 calls, or 11 with the focus.
        ASSERT_EQ(calls.size(), 2 * parameters.numberStars + (focused ? 1 : 0));
        for (std::size_t star = 0; star < parameters.numberStars; ++star) {
            SCOPED_TRACE(::testing::Message() << "star " << star);
            const DrawCall& body = calls[2 * star];
            const DrawCall& outline = calls[2 * star + 1];
            const std::size_t* colors = star < filled ? kFilled : kEmpty;
            EXPECT_EQ(body.kind, DrawKind::Shade);
            ASSERT_EQ(body.gradient.colors.size(), 2u);
            EXPECT_EQ(GetColorId(body.gradient.colors[0]), colors[0]);
            EXPECT_EQ(GetColorId(body.gradient.colors[1]), colors[1]);
            EXPECT_NEAR(body.gradient.start.x, start.x, 1e-4);
            EXPECT_NEAR(body.gradient.start.y, start.y, 1e-4);
            EXPECT_NEAR(body.gradient.end.x, end.x, 1e-4);
            EXPECT_NEAR(body.gradient.end.y, end.y, 1e-4);
            // The gradient's points are the same for all stars; only the transform moves them
            // along the row, star 2 by 50.
            EXPECT_EQ(body.transform, MatrixF::Translation({static_cast<float>(star) * kStep, 0}));
            EXPECT_EQ(outline.kind, DrawKind::Stroke);
            EXPECT_EQ(GetColorId(outline.color), kOutline);
            EXPECT_EQ(outline.pen.width, 1.5f);
            EXPECT_EQ(outline.transform, body.transform);
        }
        if (focused) {
            const DrawCall& frame = calls.back();
            EXPECT_EQ(frame.kind, DrawKind::Stroke);
            EXPECT_EQ(GetColorId(frame.color), kFocusFrame);
            EXPECT_EQ(frame.pen.width, 1);
            // The line is 1 wide and centred on its path, so the path is inset by half a unit:
            // 121.5 - 1 = 120.5 wide and 20 - 1 = 19 high.
            EXPECT_EQ(frame.bounds, RectF(0.5f, 0.5f, kStep * 5 - kGap / 2 - 1, 19));
        }
    }
}

TEST_F(StarRatingTest, DrawsTheFocusFrameAroundTheRowOnly)
{
    // This press lies in the clearing zone, so the value stays 0 and the focus is all it brings.
    PressAt(5);
    const auto strokes = Paint(*mRating).GetCalls(DrawKind::Stroke);
    // Five outlines and the focus frame, which is drawn last.
    ASSERT_EQ(strokes.size(), 6);
    EXPECT_EQ(strokes.back().color, GetColor(kColorFocusRing));
    EXPECT_NEAR(strokes.back().bounds.width, 121.5f, 1);
}

} // namespace
} // namespace qelui::controls
