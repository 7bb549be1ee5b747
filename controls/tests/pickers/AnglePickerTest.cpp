/*
 * Exercises the angle picker, the knob and the number field they can show, from value and range
 * rules through input to painting. A fixture puts the controls in one window. Input reaches them
 * in two ways: an event handed straight to a control's handler tests its reply and arithmetic,
 * while an input driver moves, presses and types so that focus, capture and cursor take part. A
 * message log then pins the order of the announcements. Painting is judged from the draw calls a
 * canvas records, under a theme that lets a colour be traced back to its id.
 */
#include <qelui/controls/pickers/PickerColors.h>
#include <qelui/controls/pickers/UI_Knob.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/Cursors.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/MessageLog.h>
#include <qelui/testing/PainterCheck.h>

#include <gmock/gmock.h>

#include <windows.h>

#include <cmath>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

constexpr RectF kDialFrame{30, 30, 40, 40};
// The middle of the 40 by 40 picker in its own coordinates, so the frame's offset of 30 is not
// part of it.
constexpr PointF kCentre{20, 20};

// Builds a key press for a control's handler. An extended key, such as an arrow, carries its
// virtual key negated, and the arrows are the default here; Tab and Return must pass false to keep
// the positive code. The cast is needed because the conditional yields an int, which braces would
// refuse to narrow to short.
KeyboardEvent KeyDown(short virtualKey, ModKeys modKeys = kNoModKeys, bool extended = true)
{
    return {KeyboardEvent::Action::KeyDown, 0, static_cast<short>(extended ? -virtualKey : virtualKey), modKeys};
}

MouseEvent Press(const PointF& at)
{
    return {MouseEvent::Action::ButtonDown, MouseButton::Left, /*clickCount=*/1, at};
}

class AnglePickerTest : public ControlTest {
protected:
    AnglePickerTest()
    {
        mPicker->SetWantsKeyboardFocus(true);
        mKnob->SetWantsKeyboardFocus(true);
    }

    // Returns the text in the field, unit sign included. The qualified call picks the base class's
    // text, since the field's own GetValue gives the number.
    UTF16String Shown(const UI_UnitNumberEdit& field) const { return field.UI_TextEdit::GetValue(); }

    // These initialisers run before the constructor's body, which can therefore already use both
    // controls.
    UI_AnglePickerPtr mPicker = mWindow->Add<UI_AnglePicker>(kDialFrame);
    UI_KnobPtr mKnob = mWindow->Add<UI_Knob>({100, 30, 40, 40});
    UI_UnitNumberEditPtr mOther = mWindow->Add<UI_UnitNumberEdit>({30, 150, 80, 20});
};

TEST_F(AnglePickerTest, PointerPositionsGiveAnglesByOriginDirectionAndRange)
{
    struct Case {
        PointF offset; ///< From the centre.
        double origin;
        bool counterClockwise;
        std::pair<double, double> range;
        double value;
    };
    constexpr double kOpen = UI_AnglePicker::kOpenMaximum;
    // The origin is the direction of zero, counted counter-clockwise from the right, so 90 puts
    // zero at the top. From there a point to the right reads 90 clockwise and 270
    // counter-clockwise. The range picks between equal angles: straight up is 360 in the open
    // range but 0 in 0 to 359, and left is -90 rather than 270 in -180 to 180.
    const Case cases[] = {
        {{10, 0}, 90, false, {-kOpen, kOpen}, 90},
        {{0, -10}, 90, false, {-kOpen, kOpen}, 360}, // Clockwise values lie in (0, 360].
        {{0, -10}, 90, false, {0, 359}, 0},
        {{-10, 0}, 90, false, {-180, 180}, -90},
        {{0, 10}, 90, false, {-kOpen, kOpen}, 180},
        {{10, 0}, 90, true, {-kOpen, kOpen}, 270},
        {{0, 10}, 0, false, {-kOpen, kOpen}, 90},
        {{0, -10}, 0, true, {-kOpen, kOpen}, 90},
    };
    for (const Case& test : cases) {
        mPicker->SetOrigin(test.origin);
        mPicker->SetRotationDirection(test.counterClockwise);
        mPicker->SetValueRange(test.range.first, test.range.second);
        mPicker->UI_DoMouseEvent(mPicker.get(), Press(kCentre + test.offset));
        // The press has started a drag and captured the input; ending it here lets the next case
        // begin without a capture.
        mManager.EndInputCapture(/*cancel=*/false);
        EXPECT_NEAR(mPicker->GetValue(), test.value, 1e-4)
            << "offset " << test.offset << ", origin " << test.origin << ", ccw " << test.counterClockwise;
    }

    // The origin is wrapped into one turn, so -90 becomes 270 and 450 becomes 90. NaN and infinity
    // have no such remainder and leave the old origin in place.
    mPicker->SetOrigin(-90);
    EXPECT_EQ(mPicker->GetOrigin(), 270);
    mPicker->SetOrigin(450);
    EXPECT_EQ(mPicker->GetOrigin(), 90);
    for (const double ignored : {std::nan(""), HUGE_VAL})
        mPicker->SetOrigin(ignored);
    EXPECT_EQ(mPicker->GetOrigin(), 90);
}

TEST_F(AnglePickerTest, ARealPressSetsTheFieldAndADragGivesWholeDegrees)
{
    // The frame must be wide enough for dial and field side by side. PostPlace then has to run
    // before the dial or the field is measured, as it lays both out. The dial's centre is read
    // from GetDialRect from here on, because the dial no longer fills the frame.
    mPicker->UI_SetLocalRectF({30, 30, 120, 40});
    mPicker->ShowEditBox(/*withDegreeLabel=*/true);
    mPicker->PostPlace();
    const UI_UnitNumberEditPtr field = mPicker->GetEditBox();
    MessageLog log(*mPicker);

    InputDriver user(*mWindow, InputRoute::System);
    const PointF centre = mPicker->GetDialRect().Center();
    user.MoveTo(*mPicker, centre + PointF(12, 0));
    user.Press();
    EXPECT_EQ(mPicker->GetValue(), 90);
    EXPECT_EQ(Shown(*field), L"90\u00B0");
    user.MoveTo(*mPicker, centre + PointF(12, 5));
    user.Release();
    // An offset of 12 right and 5 down lies about 22.6 degrees below the horizontal, which is
    // 112.6 clockwise from the top. The drag must turn this into a whole number, and the test
    // leaves open which neighbour it takes.
    const double dragged = mPicker->GetValue();
    EXPECT_EQ(dragged, std::floor(dragged)) << dragged;
    EXPECT_GT(dragged, 90);
    // The press puts the focus into the field, which begins its edit, then points the needle and starts the drag.
    EXPECT_EQ(log.TakeFolded(), "begin continue begin continue finish changed");

    user.Click(*field);
    // Selecting everything first makes the typed text replace the old value, and Tab commits it by
    // leaving the field. A typed 12.5 keeps its fraction, unlike a dragged value.
    user.PressKey(Key::A, kControlKey);
    user.Type(L"12.5");
    user.PressKey(Key::Tab);
    EXPECT_EQ(mPicker->GetValue(), 12.5);
    EXPECT_EQ(Shown(*field), L"12.5\u00B0");

    // The degree sign stands right of the field, both at the right edge.
    const RectF fieldFrame = field->UI_GetLocalRectF(/*inParent=*/true);
    const RectF label = mPicker->GetDegreeLabel()->UI_GetLocalRectF(/*inParent=*/true);
    EXPECT_EQ(label.x, fieldFrame.Right() + 3);
    EXPECT_EQ(fieldFrame.x, std::ceil(120.0f - float(mPicker->GetEditWidth())));
    EXPECT_EQ(fieldFrame.y, 10);
}

TEST_F(AnglePickerTest, ArrowKeysStepByTheWholeModifierByte)
{
    struct Case {
        ModKeys modKeys;
        bool shiftIsFactor;
        double step;
    };
    // The modifiers are compared as a whole, not bit by bit: Shift alone gives 10 and Control
    // alone 0.3, but Shift with Caps Lock or with Control falls back to 1. With the Shift factor
    // turned off, Shift also steps by 1.
    const Case cases[] = {{kNoModKeys, true, 1},    {kShiftKey, true, 10}, {kShiftKey | kCapsLockKey, true, 1},
                          {kControlKey, true, 0.3}, {kShiftKey, false, 1}, {kShiftKey | kControlKey, true, 1}};
    for (const Case& test : cases) {
        mPicker->SetValue(100);
        mPicker->SetIsShiftModifierAFactor(test.shiftIsFactor);
        EXPECT_TRUE(mPicker->UI_DoKeyboardEvent(mPicker.get(), KeyDown(VK_UP, test.modKeys)));
        EXPECT_NEAR(mPicker->GetValue(), 100 + test.step, 1e-9) << test.modKeys.GetWord();
        // Left undoes the step of Up here because this picker has no field; with one, Left belongs
        // to the caret.
        mPicker->UI_DoKeyboardEvent(mPicker.get(), KeyDown(VK_LEFT, test.modKeys));
        EXPECT_NEAR(mPicker->GetValue(), 100, 1e-9) << test.modKeys.GetWord();
    }

    MessageLog log(*mPicker);
    mInput.PressKey(Key::Tab); // The picker does not take it.
    mPicker->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    mInput.PressKey(Key::Down);
    EXPECT_EQ(mPicker->GetValue(), 99);
    // The order is part of the contract: a key in the focused picker sends begin before changed,
    // whereas a clamping SetValue sends changed first. Take also empties the log, so the later
    // check covers just what follows.
    EXPECT_EQ(log.Take(), "begin changed continue finish");
    mPicker->SetAllowIncAdjustments(false);
    mInput.PressKey(Key::Down);
    mInput.Wheel(2);
    EXPECT_EQ(mPicker->GetValue(), 99);
    // Stepping is allowed again before the picker is disabled, so that the refusal below can come
    // from the disabled state alone.
    mPicker->SetAllowIncAdjustments(true);
    mPicker->SetDisabled(true);
    EXPECT_FALSE(mPicker->UI_DoKeyboardEvent(mPicker.get(), KeyDown(VK_UP)));
    EXPECT_EQ(log.Take(), "");
}

TEST_F(AnglePickerTest, TheWheelAddsOneANotch)
{
    mPicker->SetValue(10);
    // The increment has no say in the wheel: one notch takes 10 to 11, not to 15.
    mPicker->SetIncrement(5);
    MessageLog log(*mPicker);
    InputDriver user(*mWindow, InputRoute::System);
    user.MoveTo(*mPicker);
    user.Wheel(1);
    EXPECT_EQ(mPicker->GetValue(), 11);
    EXPECT_EQ(log.Take(), "continue finish changed");
    EXPECT_EQ(GetCursor(), CursorOf(utility::kCursorUpDown));
}

TEST_F(AnglePickerTest, AClampedValueIsStoredBeforeItIsAnnouncedAndNaNIsIgnored)
{
    mPicker->SetValueRange(0, 100);
    std::vector<double> heard;
    HeldFunctions held;
    // The listener reads the value back while it is being told of the change. Hearing 0, not -5 or
    // the old value, proves that the clamped value was stored before the announcement.
    mPicker->NotifyWhenChanged(HoldListener(held, [&] { heard.push_back(mPicker->GetValue()); }));
    MessageLog log(*mPicker);
    mPicker->SetValue(-5);
    EXPECT_EQ(mPicker->GetValue(), 0);
    EXPECT_THAT(heard, ::testing::ElementsAre(0.0));
    EXPECT_EQ(log.Take(), "changed begin continue finish");
    // A value within the range is stored silently, which is why the log is still empty below; the
    // setters announce a change when clamping altered the value. A NaN bound rejects the whole
    // call: had the maximum of 10 been taken, 50 could not have survived.
    mPicker->SetValue(50);
    mPicker->SetValue(std::nan(""));
    mPicker->SetValueRange(std::nan(""), 10);
    EXPECT_EQ(mPicker->GetValue(), 50);
    EXPECT_EQ(log.Take(), "");
    mPicker->SetValueRange(0, 10);
    EXPECT_EQ(mPicker->GetValue(), 10);
    EXPECT_EQ(log.Take(), "changed begin continue finish");
}

TEST_F(AnglePickerTest, TheFieldKeepsTheRangeTheValueAndTheCaretKeys)
{
    mPicker->UI_SetLocalRectF({30, 30, 120, 40});
    // Range and value are set before the field exists, on purpose: ShowEditBox must hand both
    // over. Reading the value afterwards goes through the field's whole degrees, so 37.6 comes
    // back as 38, and a typed 500 ends at 90.
    mPicker->SetValueRange(-90, 90);
    mPicker->SetValue(37.6);
    mPicker->ShowEditBox(/*withDegreeLabel=*/false);
    mPicker->PostPlace();
    const UI_UnitNumberEditPtr field = mPicker->GetEditBox();
    EXPECT_EQ(mPicker->GetValue(), 38) << "the value, read before the field existed, in whole degrees";
    EXPECT_EQ(field->UI_GetNodeID(), "UI_AnglePicker_edit");
    EXPECT_GE(mPicker->GetEditWidth(), UI_AnglePicker::kDefaultEditWidth);
    int width = 15;
    // Measure adds to the width passed in rather than replacing it: the 15 grows by the field's
    // width and a gap of 5.
    mPicker->Measure(width);
    EXPECT_EQ(width, 15 + mPicker->GetEditWidth() + 5);

    InputDriver user(*mWindow, InputRoute::System);
    user.Click(*field);
    user.PressKey(Key::A, kControlKey);
    user.Type(L"500");
    user.PressKey(Key::Tab);
    EXPECT_EQ(mPicker->GetValue(), 90) << "the field has the picker's range";

    mPicker->SetValue(20);
    // Either reply to Left is accepted, as long as the value stays at 20. Up and Down are still
    // the picker's, so Up steps to 21.
    EXPECT_FALSE(mPicker->UI_DoKeyboardEvent(mPicker.get(), KeyDown(VK_LEFT)) && mPicker->GetValue() != 20);
    EXPECT_EQ(mPicker->GetValue(), 20) << "Left moves the caret";
    mPicker->UI_DoKeyboardEvent(mPicker.get(), KeyDown(VK_UP));
    EXPECT_EQ(mPicker->GetValue(), 21);

    // The focus goes into the field; a press there is the field's.
    EXPECT_FALSE(mPicker->UI_GainKeyboardFocus(FocusChangeReason::Transferred));
    EXPECT_TRUE(mPicker->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    EXPECT_TRUE(field->UI_HasKeyboardFocus());
    const RectF fieldFrame = field->UI_GetLocalRectF(/*inParent=*/true);
    // The field's frame is taken in the picker's coordinates, the space both calls expect. The
    // picker's handler refuses the press, yet its hit test still counts the point as inside.
    EXPECT_FALSE(mPicker->UI_DoMouseEvent(mPicker.get(), Press(fieldFrame.Center())));
    EXPECT_TRUE(mPicker->UI_HitTest(fieldFrame.Center()));
}

TEST_F(AnglePickerTest, ADialWithoutRoomIsNeitherDrawnNorHit)
{
    mPicker->UI_SetLocalRectF({30, 30, 20, 40});
    mPicker->ShowEditBox(/*withDegreeLabel=*/false);
    mPicker->PostPlace();
    // With a frame only 20 wide, the field leaves the dial no width. The rest means nothing unless
    // that holds, hence the assertion. The point tested next lies inside the frame but must still
    // miss.
    ASSERT_LE(mPicker->GetDialRect().width, 0);
    EXPECT_FALSE(mPicker->UI_HitTest({2, 35}));
    mCanvas.ClearCalls();
    UI_AnglePicker::Draw({}, false, 0, false, 1, mPicker->GetDialRect(), {}, mCanvas.GetLimner(), nullptr);
    UI_Knob::Draw({}, false, 0, false, 1, {0, 0, 0, 20}, {}, mCanvas.GetLimner(), nullptr, true);
    EXPECT_TRUE(mCanvas.GetCalls().empty());
    // Giving up on an empty rectangle must not leave a saved canvas state behind.
    EXPECT_EQ(mCanvas.GetStateDepth(), 0);
}

TEST_F(AnglePickerTest, TheDialPaintsItsStatesInTheirColours)
{
    struct Look {
        ControlState state;
        bool unknown;
        std::size_t face, ring;
        /// Disabled: every colour but the focus ring's takes the alpha of colour 306 as well, as on a knob.
        bool faded = false;
    };
    const Look looks[] = {{{}, false, 77, 20},
                          {kControlRollover, false, 85, 20},
                          {kControlFocused, false, 77, 18},
                          {kControlRollover | kControlFocused, true, 85, 18},
                          {kControlDisabled, false, 77, 20, true},
                          {kControlDisabled | kControlRollover, true, 77, 20, true},
                          {kControlDisabled | kControlFocused, false, 77, 18, true}};
    constexpr RectF kRect{10, 20, 40, 40};
    // The dial is drawn in a unit square that the transform scales by 40, so a pen one pixel wide
    // measures 1/40, or 0.025.
    constexpr float kPixel = 1.0f / 40;
    // Never named again, but it has to live as long as the drawing: while it is in force a colour
    // carries its id, and its alpha is 1 minus the id over 1000. GetColorId and the alpha checks
    // below rest on that.
    const ScColorIdDefaultTheme ids;
    for (const Look& look : looks) {
        SCOPED_TRACE(::testing::Message() << "state " << look.state.GetWord() << ", unknown " << look.unknown);
        mCanvas.ClearCalls();
        UI_AnglePicker::Draw(look.state, look.unknown, 90, false, 1, kRect, {}, mCanvas.GetLimner(), nullptr);
        const std::vector<DrawCall>& calls = mCanvas.GetCalls();
        // Must stop the test on a mismatch, since the loop indexes the six expected entries by the
        // number of recorded calls.
        ASSERT_EQ(calls.size(), 6u);
        const std::vector<std::pair<DrawKind, std::size_t>> expected = {
            {DrawKind::Fill, look.face}, {DrawKind::Stroke, 83},      {DrawKind::Stroke, look.ring},
            {DrawKind::Fill, 83},        {DrawKind::Fill, look.ring}, {DrawKind::Stroke, look.unknown ? 109u : 20u}};
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].kind, expected[i].first) << i;
            EXPECT_EQ(GetColorId(calls[i].color), expected[i].second) << i;
            // Disabled multiplies the alpha instead of replacing it. Colour 77 has 0.923, and with
            // colour 306 it becomes 0.923 * 0.694, about 0.641. The focus ring keeps its full
            // 0.982.
            const bool fades = look.faded && expected[i].second != kColorFocusRing;
            const float fade = fades ? 1 - static_cast<float>(kColorDisabledOpacity) / 1000 : 1;
            EXPECT_NEAR(calls[i].color.alpha, (1 - static_cast<float>(expected[i].second) / 1000) * fade, 1e-5) << i;
            EXPECT_EQ(calls[i].transform, MatrixF::Scaling(40, 40) * MatrixF::Translation(10, 20)) << i;
            EXPECT_EQ(calls[i].antiAlias, limner::AntiAliasPolicy::AntiAliased) << i;
            if (calls[i].kind == DrawKind::Stroke) {
                EXPECT_FLOAT_EQ(calls[i].pen.width, kPixel) << i;
            }
        }
        const DrawCall& last = calls.back();
        if (look.unknown) {
            EXPECT_THAT(last.pen.dashes, ::testing::ElementsAre(1, 1));
        } else {
            // The needle at 90 degrees runs down, half a pixel short of the ring.
            EXPECT_TRUE(last.pen.dashes.empty());
            // Draw counts the picker's angle clockwise from the right, so 90 is straight down. The
            // needle ends at 0.95 - 0.0125 = 0.9375 of the height, which is 20 + 37.5 = 57.5. Its
            // x is the middle of the dial, 10 + 20 = 30.
            EXPECT_NEAR(last.bounds.Bottom(), 20 + 40 * (0.95f - kPixel / 2), 1e-3);
            EXPECT_NEAR(last.bounds.x, 30, 1e-3);
        }
    }
}

TEST_F(AnglePickerTest, ACapturedPickerDrawsTheRolloverFace)
{
    mPicker->SetValue(0);
    const ScColorIdDefaultTheme ids;
    EXPECT_EQ(GetColorId(Paint(*mPicker).GetCalls().front().color), 77u);
    // The event goes straight to the picker and no pointer is moved over it, so the rollover face
    // can come only from the capture. The face is the first call painted, which is why front() is
    // enough.
    mPicker->UI_DoMouseEvent(mPicker.get(), Press(kCentre));
    ASSERT_TRUE(mPicker->IsCaptured(mManager.GetInputCapture()));
    EXPECT_EQ(GetColorId(Paint(*mPicker).GetCalls().front().color), 85u);
    mManager.EndInputCapture(/*cancel=*/true);
    EXPECT_FALSE(mPicker->IsCaptured(mManager.GetInputCapture()));
}

TEST_F(AnglePickerTest, AFieldThatOutlivesItsPickerStillWorks)
{
    auto picker = MakeRef<UI_AnglePicker>();
    picker->ShowEditBox(/*withDegreeLabel=*/false);
    const UI_UnitNumberEditPtr field = picker->GetEditBox();
    // The field is kept alive by the reference taken above. Committing the 7 below makes it
    // announce a change, which must no longer reach the picker.
    picker.reset();
    // The picker's listeners on the field were emptied with it.
    field->UI_SetLocalRectF({30, 100, 80, 20});
    mWindow->ChildPushBack(field);
    field->UI_Show(true);
    InputDriver user(*mWindow, InputRoute::System);
    user.Click(*field);
    user.PressKey(Key::A, kControlKey);
    user.Type(L"7");
    user.PressKey(Key::Tab);
    EXPECT_EQ(field->GetValue(), 7);
}

// The knob

TEST_F(AnglePickerTest, AKnobClampsToItsRangeAReversedOneToo)
{
    mKnob->SetValue(50);
    EXPECT_EQ(mKnob->GetValue(), 0) << "a new knob's range is 0 to 0";
    struct Case {
        double minimum, maximum, set, value;
    };
    for (const Case& test : {Case{-135, 135, 200, 135}, Case{-135, 135, -200, -135}, Case{-135, 135, 20, 20},
                             Case{100, -100, 150, 100}, Case{100, -100, -150, -100}}) {
        // Both limits are set before the value, so that it is clamped to the finished range and
        // not to a mix of two cases. A minimum above the maximum is legal: with 100 and -100,
        // setting 150 gives 100 and -150 gives -100.
        mKnob->SetMinValue(test.minimum);
        mKnob->SetMaxValue(test.maximum);
        mKnob->SetValue(test.set);
        EXPECT_EQ(mKnob->GetValue(), test.value) << test.minimum << ".." << test.maximum << " set " << test.set;
    }
    mKnob->SetValue(std::nan(""));
    EXPECT_EQ(mKnob->GetValue(), -100);
}

TEST_F(AnglePickerTest, AKnobTurnsWithTheDragWithoutJumpingAtThePress)
{
    // Limits this wide keep clamping out of the drag arithmetic.
    mKnob->SetMinValue(-1000);
    mKnob->SetMaxValue(1000);
    mKnob->SetValue(0);
    MessageLog log(*mKnob);
    InputDriver user(*mWindow, InputRoute::System);
    user.MoveTo(*mKnob, {5, 30});
    user.Press();
    // Unlike the picker, which jumps to the angle under the pointer, the knob takes the press as a
    // starting point and adds the movement from there, one unit a pixel, right and up counting as
    // positive.
    EXPECT_EQ(mKnob->GetValue(), 0);
    user.MoveTo(*mKnob, {15, 25});
    user.Release();
    EXPECT_EQ(mKnob->GetValue(), 15) << "10 right and 5 up";
    EXPECT_EQ(log.TakeFolded(), "begin continue finish changed");

    user.HoldModKeys(kShiftKey);
    user.MoveTo(*mKnob, {5, 30});
    user.Press();
    user.MoveTo(*mKnob, {15, 25});
    user.Release();
    user.HoldModKeys(kNoModKeys);
    // With Shift the same movement counts tenfold: 15 + 15 * 10 = 165. The modifier is released
    // first so that the next drag is not scaled as well.
    EXPECT_EQ(mKnob->GetValue(), 165);

    mKnob->SetMaxValue(135);
    // The drag is worth 30 right plus 25 up, 55 in all, more than enough to pass 135 from where
    // the knob stands.
    user.Drag(*mKnob, {5, 30}, {35, 5});
    EXPECT_EQ(mKnob->GetValue(), 135) << "it stops at its limit";
}

TEST_F(AnglePickerTest, AKnobTakesOnlyTheArrowsAndShowsItsCursor)
{
    mKnob->SetMinValue(-135);
    mKnob->SetMaxValue(135);
    mKnob->SetValue(0);
    MessageLog log(*mKnob);
    EXPECT_TRUE(mKnob->UI_DoKeyboardEvent(mKnob.get(), KeyDown(VK_RIGHT, kShiftKey)));
    EXPECT_EQ(mKnob->GetValue(), 10);
    EXPECT_EQ(log.Take(), "changed begin continue finish");
    EXPECT_FALSE(mKnob->UI_DoKeyboardEvent(mKnob.get(), KeyDown(VK_TAB, kNoModKeys, /*extended=*/false)));
    EXPECT_FALSE(mKnob->UI_DoKeyboardEvent(mKnob.get(), KeyDown(VK_RETURN, kNoModKeys, /*extended=*/false)));

    EXPECT_TRUE(mKnob->UI_DoCursor(mKnob.get(), {5, 5}, kNoModKeys));
    EXPECT_EQ(GetCursor(), CursorOf(utility::kCursorScrub));
    // The point is 45 across in a knob 40 wide, so the knob leaves the cursor alone, as it does
    // everywhere once disabled.
    EXPECT_FALSE(mKnob->UI_DoCursor(mKnob.get(), {45, 5}, kNoModKeys));
    mKnob->SetDisabled(true);
    EXPECT_FALSE(mKnob->UI_DoCursor(mKnob.get(), {5, 5}, kNoModKeys));
}

TEST_F(AnglePickerTest, TheKnobPaintsItsStatesInTheirColours)
{
    struct Look {
        ControlState state;
        bool unknown;
        bool shaders;
    };
    const Look looks[] = {{{}, false, true},
                          {kControlRollover, false, true},
                          {kControlFocused, false, true},
                          {kControlFocused | kControlDisabled, false, true},
                          {{}, true, true},
                          {{}, false, false}};
    constexpr RectF kRect{0, 0, 30, 30};
    constexpr float kFade = 1 - 0.306f; // The alpha of colour 306 in the theme of ids.
    const auto alphaOf = [](std::size_t id) { return 1 - float(id) / 1000; };
    const ScColorIdDefaultTheme ids;
    for (const Look& look : looks) {
        SCOPED_TRACE(::testing::Message() << "state " << look.state.GetWord() << ", unknown " << look.unknown
                                          << ", shaders " << look.shaders);
        const bool rollover = look.state.Test(kControlRollover);
        const bool disabled = look.state.Test(kControlDisabled);
        // A disabled knob drops its focus ring altogether, where the picker keeps it unfaded. The
        // number of calls changes with it: seven with the ring, six without.
        const bool focusRing = look.state.Test(kControlFocused) && !disabled;
        const std::size_t cap[] = {rollover ? 314u : 312u, rollover ? 315u : 313u};
        std::vector<PaintedLayer> expected;
        // Without shaders a two-colour layer is still painted, as a plain fill in place of the
        // gradient. Layers with a single colour leave the second id at 0, which the checks below
        // use to tell them apart.
        const DrawKind shade = look.shaders ? DrawKind::Shade : DrawKind::Fill;
        expected.push_back({shade, 316, 317});
        if (focusRing)
            expected.push_back({DrawKind::Stroke, 18});
        expected.push_back({shade, 310, 311});
        expected.push_back({DrawKind::Stroke, 318});
        expected.push_back({shade, cap[0], cap[1]});
        expected.push_back({DrawKind::Fill, 321});
        expected.push_back({DrawKind::Stroke, look.unknown ? 319u : 320u});

        mCanvas.SetShadersEnabled(look.shaders);
        mCanvas.ClearCalls();
        UI_Knob::Draw(look.state, look.unknown, 135, false, 1, kRect, {}, mCanvas.GetLimner(), nullptr,
                      /*withIndicator=*/true);
        mCanvas.SetShadersEnabled(true);
        const std::vector<DrawCall>& calls = mCanvas.GetCalls();
        ASSERT_EQ(calls.size(), expected.size());
        for (std::size_t i = 0; i < calls.size(); ++i) {
            SCOPED_TRACE(i);
            const DrawCall& call = calls[i];
            const PaintedLayer& layer = expected[i];
            EXPECT_EQ(call.kind, layer.kind);
            const float fade = disabled && layer.first != 18 ? kFade : 1;
            if (call.kind == DrawKind::Shade) {
                ASSERT_EQ(call.gradient.colors.size(), 2u);
                EXPECT_EQ(GetColorId(call.gradient.colors[0]), layer.first);
                EXPECT_EQ(GetColorId(call.gradient.colors[1]), layer.second);
                EXPECT_NEAR(call.gradient.colors[0].alpha, alphaOf(layer.first) * fade, 1e-4);
            } else if (layer.second != 0) {
                // Without shaders, the mean of both colours.
                EXPECT_NEAR(call.color.red, (layer.first + layer.second) / 2.0f, 1e-3);
            } else {
                EXPECT_EQ(GetColorId(call.color), layer.first);
                EXPECT_NEAR(call.color.alpha, alphaOf(layer.first) * fade, 1e-4);
            }
        }
        const DrawCall& pointer = calls.back();
        if (look.unknown) {
            EXPECT_THAT(pointer.pen.dashes, ::testing::ElementsAre(1, 1));
        } else {
            // 135 points down and to the right.
            EXPECT_GT(pointer.bounds.Right(), 15 + 5);
            EXPECT_GT(pointer.bounds.Bottom(), 15 + 5);
        }
    }

    // A knob draws in its dial, off its field.
    mKnob->UI_SetLocalRectF({100, 30, 120, 40});
    mKnob->ShowEditBox(/*withDegreeLabel=*/false);
    const DrawCall bezel = Paint(*mKnob).GetCalls().front();
    // The horizontal scale is the dial's width and not the frame's 120, and there is no
    // translation, so the dial starts at the knob's left edge with the field beside it.
    EXPECT_EQ(bezel.transform, MatrixF::Scaling(mKnob->GetDialRect().width, 40));
}

} // namespace
} // namespace qelui::controls
