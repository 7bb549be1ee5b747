#include <qelui/controls/numbers/UI_HotTextUnitNumber.h>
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
    user.Release();
    EXPECT_EQ(mNumber->GetStepper()->GetDrawStyle(), StepperStyle::ButtonsOnHover);
    EXPECT_FALSE(mNumber->IsEditingInPlace());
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
    EXPECT_EQ(mNumber->GetText(), L"12.7 mm");
    EXPECT_NEAR(mNumber->GetValue(), 36, 1e-9);
    EXPECT_EQ(log.Take(), "");
}

} // namespace
} // namespace qelui::controls
