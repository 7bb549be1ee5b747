/*
 * Exercises a number that shows its value with a unit, with a stepper left of the text, presets
 * right of it where asked for, and an editor that a click opens in place. Values are held in
 * points whatever unit the text shows, and typed texts and presets may name a unit of their own,
 * so 5in arrives as 360. The layout tests add up the pieces of a control 120 wide, and scrubbing
 * starts at kOnText so that the press misses the stepper.
 */
#include <qelui/controls/numbers/UI_HotTextUnitNumber.h>
#include <qelui/controls/popups/UI_IconFlyoutMenu.h>
#include <qelui/testing/MessageLog.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using StepperStyle = UI_Stepper::StepperStyle;

constexpr char kAutoKey[] = "$$$/Units/Auto=Auto";
constexpr auto kGuideUnit = static_cast<CustomNumberEditUnit>(8);

class HotTextUnitNumberTest : public WindowTest {
protected:
    HotTextUnitNumberTest()
    {
        mNumber->SetUnits(NumberEditUnit::Point);
        mNumber->SetMaxValue(1000);
        mNumber->SetValue(12);
        mNumber->SetWantsKeyboardFocus(true);
    }

    /// A point in the text, right of the stepper.
    static constexpr PointF kOnText{30, 10};

    UI_HotTextUnitNumberPtr mNumber =
        mWindow->Add<UI_HotTextUnitNumber>({10, 10, 120, 20}, UI_HotTextUnitNumber::kStepper);
};

TEST_F(HotTextUnitNumberTest, ShowsItsValueWithTheUnitBesideTheStepper)
{
    EXPECT_EQ(mNumber->GetText(), L"12 pt");
    const UI_StepperPtr& stepper = mNumber->GetStepper();
    ASSERT_TRUE(stepper);
    EXPECT_EQ(stepper->UI_GetLocalRectF(/*inParent=*/true), RectF(0, 0, 18, 20));
    EXPECT_EQ(stepper->GetDrawStyle(), StepperStyle::ButtonsOnHover);
    // The stepper takes 18 of the 120, which leaves 102 for the text from x 18 on.
    EXPECT_EQ(mNumber->GetTextDrawableRect(), RectF(18, 0, 102, 20));
    EXPECT_TRUE(mNumber->UI_HitTest({5, 5}));
    EXPECT_EQ(mNumber->GetMarginBetweenTextEditAndLabel(), 4 + 18);

    MessageLog log(*mNumber);
    mInput.Click(*stepper->GetUpButton());
    EXPECT_EQ(mNumber->GetValue(), 13);
    EXPECT_EQ(mNumber->GetText(), L"13 pt");
    EXPECT_EQ(log.TakeFolded(), "begin continue changed finish");
}

TEST_F(HotTextUnitNumberTest, ScrubbingDrawsTheStepperAsPlainArrows)
{
    InputDriver user(*mWindow, InputRoute::System);
    user.MoveTo(*mNumber, kOnText);
    user.Press();
    user.MoveBy({10, 0});
    user.MoveBy({10, 0});
    EXPECT_GT(mNumber->GetValue(), 12);
    EXPECT_EQ(mNumber->GetStepper()->GetDrawStyle(), StepperStyle::Arrows);
    // The plain arrows last as long as the scrub. Because the pointer has moved, the release does
    // not count as a click and opens no editor.
    user.Release();
    EXPECT_EQ(mNumber->GetStepper()->GetDrawStyle(), StepperStyle::ButtonsOnHover);
    EXPECT_FALSE(mNumber->IsEditingInPlace());
}

TEST_F(HotTextUnitNumberTest, PresetsStandRightOfTheTextAndAreDrawnPlainWhileScrubbing)
{
    using ListStyle = UI_PopupButton::PopupButtonStyle;
    const auto number = mWindow->Add<UI_HotTextUnitNumber>({10, 40, 120, 20}, UI_HotTextUnitNumber::kStepper |
                                                                                  UI_HotTextUnitNumber::kPopupList);
    number->SetUnits(NumberEditUnit::Point);
    number->SetMaxValue(1000);
    number->SetValue(12);
    for (const wchar_t* preset : {L"1in", L"abc", L"36 pt"})
        number->PopupListAppend(preset);
    const UI_PopupButtonPtr& list = number->GetPopupList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->UI_GetLocalRectF(/*inParent=*/true), RectF(102, 0, 18, 20));
    // Stepper and list take 18 each, so 120 - 36 leaves 84 for the text, and the list begins at 18
    // + 84 = 102.
    EXPECT_EQ(number->GetTextDrawableRect(), RectF(18, 0, 84, 20));
    EXPECT_TRUE(number->UI_HitTest({110, 5}));
    EXPECT_EQ(list->GetDrawStyle(), ListStyle::ButtonOnHover);

    InputDriver user(*mWindow, InputRoute::System);
    user.MoveTo(*number, kOnText);
    user.Press();
    user.MoveBy({10, 0});
    user.MoveBy({10, 0});
    EXPECT_EQ(list->GetDrawStyle(), ListStyle::Plain);
    EXPECT_EQ(number->GetStepper()->GetDrawStyle(), StepperStyle::Arrows);
    user.Release();
    EXPECT_EQ(list->GetDrawStyle(), ListStyle::ButtonOnHover);

    // The scrub has moved the number, so it goes back to 12 before the presets are tried.
    number->SetValue(12);
    // Home goes to the first preset, and a different key then moves on from there, so Down chooses
    // the second. The ASSERT returns from the lambda only, and the test goes on after it.
    const auto choose = [&](Key key) {
        PumpFor(Milliseconds(120)); // past the pause in which a press does not reopen the list
        mInput.Click(*list);
        ASSERT_NE(list->GetFlyoutMenu(), nullptr);
        mInput.PressKey(Key::Home);
        if (key != Key::Home)
            mInput.PressKey(key);
        mInput.PressKey(Key::Return);
    };
    MessageLog log(*number);
    choose(Key::Home);
    EXPECT_EQ(number->GetText(), L"72 pt");
    EXPECT_EQ(log.TakeFolded(), "begin continue changed finish");
    // A preset that does not parse keeps the value shown when it was chosen.
    choose(Key::Down);
    EXPECT_EQ(number->GetText(), L"72 pt");
    EXPECT_EQ(number->GetValue(), 72);
    // The text that equals a preset chooses it.
    number->SetValue(36);
    // The index counts from 0, so 2 is "36 pt". At 35 the text equals no preset and the list
    // answers -1.
    EXPECT_EQ(list->GetValue(), 2);
    number->SetValue(35);
    EXPECT_EQ(list->GetValue(), -1);
    mWindow->ChildRemove(number);
}

TEST_F(HotTextUnitNumberTest, AClickOpensAnEditorInTheSameUnitWithItsTextSelected)
{
    InputDriver user(*mWindow, InputRoute::System);
    MessageLog log(*mNumber, /*interactive=*/false);
    user.Click(*mNumber, kOnText);
    ASSERT_TRUE(mNumber->IsEditingInPlace());
    const UI_UnitNumberEditPtr editor = mNumber->GetInlineEditControl(/*allowNull=*/false);
    EXPECT_EQ(editor->GetUnits(), NumberEditUnit::Point);
    EXPECT_EQ(editor->UI_TextEdit::GetValue(), L"12 pt");
    // The five characters of "12 pt" include the unit, so typing replaces number and unit
    // together. Then 5in is 5 * 72 = 360 points, still shown in points.
    EXPECT_EQ(editor->GetSelection(), TextSelection(0, 5));
    user.Type(L"5in\n");
    EXPECT_FALSE(mNumber->IsEditingInPlace());
    EXPECT_EQ(mNumber->GetValue(), 360);
    EXPECT_EQ(mNumber->GetText(), L"360 pt");
    EXPECT_EQ(log.Take(), "changed");
}

TEST_F(HotTextUnitNumberTest, ASpecialValueOpensTheEditorWithItsTextSelected)
{
    mNumber->PushSpecialValueString(kAutoKey);
    mNumber->SetSpecialValue(0);
    EXPECT_EQ(mNumber->GetText(), L"Auto");

    InputDriver user(*mWindow, InputRoute::System);
    user.Click(*mNumber, kOnText);
    ASSERT_TRUE(mNumber->IsEditingInPlace());
    const UI_UnitNumberEditPtr editor = mNumber->GetInlineEditControl(/*allowNull=*/false);
    EXPECT_EQ(editor->UI_TextEdit::GetValue(), L"Auto");
    EXPECT_EQ(editor->GetSelection(), TextSelection(0, 4));
    user.Type(L"2in\n");
    // -1 says that no special value is shown any more, and 2in gives 2 * 72 = 144 points.
    EXPECT_EQ(mNumber->GetValueAsSpecial(), -1);
    EXPECT_EQ(mNumber->GetText(), L"144 pt");
}

TEST_F(HotTextUnitNumberTest, FollowsACustomUnitWithoutAMessage)
{
    UnitHandlerRegistry& registry = UnitHandlerRegistry::Get();
    registry.SetNativeUnit(kGuideUnit, NumberEditUnit::Inch);
    mNumber->SetDecimalPlaces(1);
    mNumber->SetCustomUnit(kGuideUnit);
    mNumber->SetValue(36);
    EXPECT_EQ(mNumber->GetText(), L"0.5 in");
    MessageLog log(*mNumber);
    registry.SetNativeUnit(kGuideUnit, NumberEditUnit::MM);
    // 36 points are half an inch, or 12.7 mm. The new mapping rewrites the text alone, while the
    // number in points stays, up to rounding, and nothing is sent.
    EXPECT_EQ(mNumber->GetText(), L"12.7 mm");
    EXPECT_NEAR(mNumber->GetValue(), 36, 1e-9);
    EXPECT_EQ(log.Take(), "");
}

} // namespace
} // namespace qelui::controls

namespace qelui::controls {
namespace {

using namespace qelui::testing;

TEST_F(HotTextUnitNumberTest, BesideALabelTheEditorIsAsWideAsItsDigitsAndNeverWiderThanTheText)
{
    const RectF room = mNumber->GetTextDrawableRect();
    EXPECT_EQ(mNumber->GetTextEditRectF(), room);

    mNumber->SetTextLabel(L"gap");
    // With a label the editor is no longer given the whole text area but a width for its digits,
    // here for the digit count that the control starts with.
    const RectF ten = mNumber->GetTextEditRectF();
    mNumber->SetMaxDigitsForEdit(2);
    const RectF two = mNumber->GetTextEditRectF();
    EXPECT_GT(two.width, 8);
    EXPECT_LT(two.width, ten.width);
    mNumber->SetMaxDigitsForEdit(100);
    // A hundred digits would need more than the text area, so their width stops at its 102 and the
    // fixed 8 is added on top, which gives 110.
    EXPECT_EQ(mNumber->GetTextEditRectF().width, room.width + 8);

    // Out of any window there is no supplier to measure with: the digits count as nothing.
    const auto alone = MakeRef<UI_HotTextUnitNumber>();
    alone->UI_SetLocalRectF({0, 0, 80, 20});
    alone->SetTextLabel(L"gap");
    EXPECT_EQ(alone->GetTextEditRectF().width, 8);
}

} // namespace
} // namespace qelui::controls
