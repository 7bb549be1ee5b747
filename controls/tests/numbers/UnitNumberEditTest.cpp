/*
 * Exercises a number field with units and its optional stepper, presets and popup slider. Values
 * are held in points and converted for the text, so a field may show 27.4 mm while it holds about
 * 77.67. A special value such as Auto can stand in for the number, which is kept behind it.
 * Typing, steps, presets and the slider change the same value, and the message logs pin down the
 * order in which listeners hear of it. Some tests release the field while its parts are still
 * held, and those parts must then manage without it.
 */
#include <qelui/controls/numbers/UI_UnitNumberEdit.h>
#include <qelui/controls/popups/UI_IconFlyoutMenu.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/platform/win32/System.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/MessageLog.h>

#include <boost/make_shared.hpp>

#include <gmock/gmock.h>

#include <cmath>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

constexpr double kPointsPerInch = 72;
// An inch is 25.4 mm and 72 points, so a millimetre is about 2.835 points.
constexpr double kPointsPerMM = 72 / 25.4;
// lowest is needed here, since min of a double is the smallest positive normal number and not the
// most negative one.
constexpr double kOpenMinimum = std::numeric_limits<double>::lowest();
constexpr double kOpenMaximum = std::numeric_limits<double>::max();
constexpr char kAutoKey[] = "$$$/Units/Auto=Auto";
constexpr auto kRulerUnit = static_cast<CustomNumberEditUnit>(7);

/// Counts the beeps instead of sounding them.
class BeepCount {
public:
    // Replaces the system's beep for the life of the object. The count is set to 0 after the swap,
    // so beeps of an earlier counter do not carry over.
    BeepCount() : mSystemBeep(utility::SetBeepFunction([] { ++sCount; })) { sCount = 0; }
    ~BeepCount() { utility::SetBeepFunction(mSystemBeep); }
    int Get() const { return sCount; }

private:
    // Static so that the lambda can count without a capture, which also means that two counters
    // alive together would share it.
    static inline int sCount = 0;
    utility::BeepFunction mSystemBeep;
};

class UnitNumberEditTest : public ControlTest {
protected:
    // The options are given at construction and decide which add-ons the field has. Without the
    // option, the getter of the stepper, list or slider answers a null pointer.
    UI_UnitNumberEditPtr AddField(UI_UnitNumberEdit::Options options, NumberEditUnit unit, const RectF& frame)
    {
        UI_UnitNumberEditPtr field = mWindow->Add<UI_UnitNumberEdit>(frame, options);
        field->SetUnits(unit);
        return field;
    }

    /// Types the text over the whole field with real keys, and leaves it with Tab.
    void TypeAndTab(UI_UnitNumberEdit& field, std::wstring_view text)
    {
        // Tab commits the text by moving the focus away. The ASSERT at the end leaves this helper
        // only, so the caller goes on and its own checks follow.
        InputDriver user(*mWindow, InputRoute::System);
        user.Click(field);
        user.PressKey(Key::A, kControlKey);
        user.Type(text);
        user.PressKey(Key::Tab);
        ASSERT_FALSE(field.UI_HasKeyboardFocus());
    }

    // The qualified call reads the text, because the field's own GetValue answers the number in
    // points.
    UTF16String Shown(const UI_UnitNumberEdit& field) const { return field.UI_TextEdit::GetValue(); }

    UI_UnitNumberEditPtr mMillimetres = AddField(UI_UnitNumberEdit::kStepper, NumberEditUnit::MM, {10, 10, 120, 24});
    UI_UnitNumberEditPtr mPoints = AddField({}, NumberEditUnit::Point, {10, 40, 120, 24});
    UI_TextEditPtr mOther = mWindow->Add<UI_TextEdit>({10, 70, 120, 24});
};

TEST_F(UnitNumberEditTest, TypedExpressionsAreEvaluatedInPointsAndWrittenInTheFieldsUnit)
{
    mMillimetres->SetDecimalPlaces(1);
    BeepCount beeps;
    // 1in + 2mm is 25.4 + 2 = 27.4 mm, held as 72 + 5.669 = 77.669 points. A text that parses and
    // lies within the limits does not beep.
    TypeAndTab(*mMillimetres, L"1in + 2mm");
    EXPECT_EQ(Shown(*mMillimetres), L"27.4 mm");
    EXPECT_EQ(beeps.Get(), 0);
    EXPECT_NEAR(mMillimetres->GetValue(), kPointsPerInch + 2 * kPointsPerMM, 1e-9);
    EXPECT_NEAR(mMillimetres->GetValueInDisplayUnits(), 27.4, 1e-9);

    const double before = mMillimetres->GetValue();
    // A text that does not parse beeps once and brings back the number from before, not 0.
    TypeAndTab(*mMillimetres, L"abc");
    EXPECT_EQ(beeps.Get(), 1);
    EXPECT_EQ(Shown(*mMillimetres), L"27.4 mm");
    EXPECT_DOUBLE_EQ(mMillimetres->GetValue(), before);

    TypeAndTab(*mPoints, L"3in");
    EXPECT_EQ(Shown(*mPoints), L"216 pt");
    EXPECT_EQ(mPoints->GetValue(), 216);
    EXPECT_EQ(beeps.Get(), 1);

    mPoints->SetMaxValue(100);
    TypeAndTab(*mPoints, L"999");
    EXPECT_EQ(beeps.Get(), 2);
    EXPECT_EQ(Shown(*mPoints), L"100 pt");
    EXPECT_EQ(mPoints->GetValue(), 100);
}

TEST_F(UnitNumberEditTest, TypingMovesTheModelButNotTheTextAndTheCommitSendsOneChange)
{
    MessageLog log(*mPoints);
    InputDriver user(*mWindow, InputRoute::System);
    user.Click(*mPoints);
    user.PressKey(Key::A, kControlKey);
    user.Type(L"1in");
    EXPECT_EQ(Shown(*mPoints), L"1in");
    // While typing, the number already follows as 72, but the text stays as typed until the commit
    // writes it as "72 pt". Rewriting it sooner would disturb the typing.
    EXPECT_EQ(mPoints->GetValue(), 72);
    user.PressKey(Key::Tab);
    EXPECT_EQ(Shown(*mPoints), L"72 pt");
    EXPECT_EQ(log.TakeFolded(), "begin continue finish changed");
}

TEST_F(UnitNumberEditTest, TextsNeverShowInfinityOrNaN)
{
    BeepCount beeps;
    mPoints->SetValue(5);
    mPoints->SetMaximumCharacters(200'000);
    for (const UTF16String& text :
         {UTF16String(L"1e999"), UTF16String(L"0/0"), UTF16String(100'000, L'(') + L"1", UTF16String(300, L'9')}) {
        ASSERT_TRUE(mPoints->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
        mPoints->SelectAll();
        mPoints->ReplaceSelection(text.c_str());
        mInput.PressKey(Key::Return);
        EXPECT_THAT(Shown(*mPoints),
                    ::testing::Not(::testing::AnyOf(::testing::HasSubstr(L"inf"), ::testing::HasSubstr(L"NaN"),
                                                    ::testing::HasSubstr(L"\u221E"))))
            << text.size();
        EXPECT_TRUE(std::isfinite(mPoints->GetValue()));
    }
    EXPECT_EQ(beeps.Get(), 3) << "300 nines are a finite number within the open limits";
}

TEST_F(UnitNumberEditTest, EachStepperStepSendsBeginContinueChangedAndFinish)
{
    ASSERT_TRUE(mMillimetres->GetStepper());
    EXPECT_EQ(mMillimetres->GetStepper()->UI_GetNodeID(), "UI_UnitNumberEdit_Stepper");
    EXPECT_EQ(mMillimetres->GetStepper()->UI_GetLocalRectF().width, UI_UnitNumberEdit::StepperWidth());
    EXPECT_FALSE(mPoints->GetStepper());

    MessageLog log(*mMillimetres);
    mInput.MoveTo(*mMillimetres->GetStepper()->GetUpButton());
    mInput.Press();
    EXPECT_EQ(log.Take(), "begin") << "the press focuses the field, which begins its edit session";
    mInput.Release();
    // The step itself continues the change once, and the stepper once more with its modifier keys.
    EXPECT_EQ(log.Take(), "begin continue continue changed finish");
    EXPECT_NEAR(mMillimetres->GetValueInDisplayUnits(), 1, 1e-12);
    EXPECT_EQ(Shown(*mMillimetres), L"1 mm");

    mMillimetres->SetMaxValue(4 * kPointsPerMM);
    InputDriver user(*mWindow, InputRoute::System);
    user.MoveTo(*mMillimetres->GetStepper()->GetUpButton());
    user.Press();
    // The held button repeats its step. The small tolerance is for the conversion from points,
    // where 4 mm may come out a little below 4.
    ASSERT_TRUE(PumpUntil([&] { return mMillimetres->GetValueInDisplayUnits() >= 4 - 1e-9; }));
    // Further repeats get time to run here, and the maximum has to stop them.
    PumpFor(Milliseconds(100));
    user.Release();
    EXPECT_NEAR(mMillimetres->GetValueInDisplayUnits(), 4, 1e-9);
    EXPECT_EQ(Shown(*mMillimetres), L"4 mm");
}

TEST_F(UnitNumberEditTest, AListenerMayReleaseTheFieldFromAStepperOrSpecialStateMessage)
{
    for (const bool fromSpecialState : {false, true}) {
        UI_UnitNumberEditPtr field = AddField(UI_UnitNumberEdit::kStepper, NumberEditUnit::MM, {140, 10, 120, 24});
        // Takes the field out of its parent and drops the local reference in the middle of the
        // message. A later message finds the pointer empty and does nothing.
        const auto release = [&] {
            if (field) {
                field->UI_GetParentContainer()->ChildRemove(field);
                field.reset();
            }
        };
        field->PushSpecialValueString(kAutoKey);
        // The special state is set before the listener is registered, so the listener first hears
        // of a state change when the step leaves it.
        field->SetSpecialValue(0);
        if (fromSpecialState)
            field->NotifySpecialStateChange(MakeSharedFunction<void(long)>([&](long) { release(); }));
        else
            field->NotifyWhenChanged(MakeSharedFunction<void(UI_NodeMessage*)>([&](UI_NodeMessage*) { release(); }));
        // Holds the button itself, since the field that owns it is gone before the click returns.
        const UI_Stepper::UI_StepperUpDownButtonPtr up = field->GetStepper()->GetUpButton();
        mInput.Click(*up);
        EXPECT_FALSE(field) << fromSpecialState;
    }
}

TEST_F(UnitNumberEditTest, ASpecialValueStandsInForTheNumberWhichItKeeps)
{
    EXPECT_EQ(mMillimetres->PushSpecialValueString(kAutoKey), 0);
    std::vector<long> states;
    mMillimetres->NotifySpecialStateChange(
        MakeSharedFunction<void(long)>([&](long state) { states.push_back(state); }));
    mMillimetres->SetValue(10 * kPointsPerMM);
    mMillimetres->SetMinValue(2 * kPointsPerMM);

    TypeAndTab(*mMillimetres, L"Auto");
    EXPECT_EQ(Shown(*mMillimetres), L"Auto");
    EXPECT_EQ(mMillimetres->GetValueAsSpecial(), 0);
    EXPECT_EQ(states, std::vector<long>{0});
    EXPECT_NEAR(mMillimetres->GetValueInDisplayUnits(), 10, 1e-9);

    // The held 10 mm play no part here: from Auto the first step up is 2 + 1 = 3 mm.
    mInput.Click(*mMillimetres->GetStepper()->GetUpButton());
    EXPECT_NEAR(mMillimetres->GetValueInDisplayUnits(), 3, 1e-9) << "up from a special value starts at the minimum";
    EXPECT_EQ(Shown(*mMillimetres), L"3 mm");
    EXPECT_EQ(states, (std::vector<long>{0, -1}));

    // With the far limit open the step starts from the held value.
    mMillimetres->SetSpecialValue(0);
    // No maximum was set, so there is no far end to start from: the held 3 mm go down to 2.
    mInput.Click(*mMillimetres->GetStepper()->GetDownButton());
    EXPECT_NEAR(mMillimetres->GetValueInDisplayUnits(), 2, 1e-9);

    // The host's SetValue ends the special state and shows the number, even when it is the same.
    mMillimetres->SetSpecialValue(0);
    mMillimetres->SetValue(mMillimetres->GetValue());
    EXPECT_EQ(mMillimetres->GetValueAsSpecial(), -1);
    EXPECT_EQ(Shown(*mMillimetres), L"2 mm");
}

TEST_F(UnitNumberEditTest, FollowingACustomUnitKeepsPointsBlankAndSpecialStates)
{
    UnitHandlerRegistry& registry = UnitHandlerRegistry::Get();
    registry.SetNativeUnit(kRulerUnit, NumberEditUnit::Inch);
    UI_UnitNumberEditPtr blank = AddField({}, NumberEditUnit::NoUnit, {140, 10, 120, 24});
    UI_UnitNumberEditPtr automatic = AddField({}, NumberEditUnit::NoUnit, {140, 40, 120, 24});
    automatic->PushSpecialValueString(kAutoKey);
    // The three fields follow the same custom unit and differ in their state: one shows its
    // number, one is blank and one shows Auto.
    for (const UI_UnitNumberEditPtr& field : {mPoints, blank, automatic}) {
        field->SetDecimalPlaces(1);
        field->SetCustomUnit(kRulerUnit);
        field->SetValue(36);
        field->SetMaxValue(720);
    }
    blank->SetValueUnknown();
    automatic->SetSpecialValue(0);
    EXPECT_EQ(Shown(*mPoints), L"0.5 in");

    MessageLog log(*mPoints);
    // 36 points change from 0.5 in to 12.7 mm, and the limit of 720 points from 10 in to 254 mm.
    // The values in points are kept and nothing is sent, while the blank and Auto fields must not
    // fall back to showing their number.
    registry.SetNativeUnit(kRulerUnit, NumberEditUnit::MM);
    EXPECT_EQ(Shown(*mPoints), L"12.7 mm");
    EXPECT_EQ(log.Take(), "");
    EXPECT_NEAR(mPoints->GetValue(), 36, 1e-9);
    EXPECT_NEAR(mPoints->GetMaxValue(), 720, 1e-9);
    EXPECT_NEAR(mPoints->GetMaxValueInDisplayUnits(), 254, 1e-9);
    EXPECT_TRUE(blank->IsValueUnknown());
    EXPECT_EQ(Shown(*blank), L"");
    EXPECT_EQ(Shown(*automatic), L"Auto");
    EXPECT_NEAR(automatic->GetValue(), 36, 1e-9);

    // An explicit unit ends the following, and the custom unit can be followed again later.
    mPoints->SetUnits(NumberEditUnit::Point);
    // The field now has points as its own unit, so the changed mapping no longer reaches it.
    registry.SetNativeUnit(kRulerUnit, NumberEditUnit::Inch);
    EXPECT_EQ(Shown(*mPoints), L"36.0 pt");
    mPoints->SetCustomUnit(kRulerUnit);
    EXPECT_EQ(Shown(*mPoints), L"0.5 in");
}

TEST_F(UnitNumberEditTest, AFieldThatPrefersNotToKeepTheFocusHandsAClickToItsParent)
{
    mPoints->SetPrefersToNotRetainFocus(true);
    // The reason for the focus decides: a mouse click is refused, while moving on from another
    // control is accepted.
    EXPECT_FALSE(mPoints->UI_GainKeyboardFocus(FocusChangeReason::MouseClick));
    EXPECT_FALSE(mPoints->UI_HasKeyboardFocus());
    EXPECT_TRUE(mPoints->UI_GainKeyboardFocus(FocusChangeReason::Advance));
    EXPECT_TRUE(mPoints->UI_HasKeyboardFocus());
}

/// A millimetre field with stepper and presets, the second of which is a special value.
class UnitPresetsTest : public UnitNumberEditTest {
protected:
    UnitPresetsTest()
    {
        mField->SetDecimalPlaces(1);
        mField->SetMaxValue(10 * kPointsPerInch);
        mField->PushSpecialValueString(kAutoKey);
        mField->UI_SetNodeID("Width");
        // The equals sign marks a preset that stands for a special value; the list shows it as
        // "Auto". The third preset does not parse.
        for (const wchar_t* preset : {L"3in", L"=Auto", L"abc"})
            mField->PopupListAppend(preset);
        mField->NotifySpecialStateChange(
            MakeSharedFunction<void(long)>([this](long state) { states.push_back(state); }));
    }

    /// Opens the list with a click, and chooses with the keys. Answers the messages of the choice.
    std::string Choose(MessageLog& log, std::initializer_list<Key> keys)
    {
        PumpFor(Milliseconds(120)); // past the pause in which a press does not reopen the list
        mInput.Click(*mField->GetPopupList());
        // An EXPECT and not an ASSERT, because an ASSERT can only stand in a function that returns
        // void.
        EXPECT_NE(mField->GetPopupList()->GetFlyoutMenu(), nullptr);
        // Drops the messages of opening the list, so the answer covers the choice alone.
        log.Take();
        for (const Key key : keys)
            mInput.PressKey(key);
        mInput.PressKey(Key::Return);
        return log.TakeFolded();
    }

    /// The focus comes back to the field as the list closes, which begins an edit session; then the choice's own.
    static constexpr char kChoiceMessages[] = "begin begin continue changed finish";

    UI_UnitNumberEditPtr mField =
        AddField(UI_UnitNumberEdit::kStepper | UI_UnitNumberEdit::kPopupList, NumberEditUnit::MM, {140, 10, 140, 24});
    std::vector<long> states;
};

TEST_F(UnitPresetsTest, TheListButtonStandsRightOfTheText)
{
    const UI_PopupButtonPtr& list = mField->GetPopupList();
    ASSERT_TRUE(list);
    EXPECT_FALSE(mPoints->GetPopupList());
    EXPECT_EQ(list->UI_GetNodeID(), "Width_PopupList");
    EXPECT_EQ(mField->GetStepper()->UI_GetNodeID(), "Width_Stepper");
    EXPECT_EQ(list->GetDrawStyle(), UI_PopupButton::PopupButtonStyle::Button);
    ASSERT_TRUE(list->UI_GetParentNode());
    const RectF area = list->UI_GetParentNode()->UI_GetLocalRectF(/*inParent=*/true); // the right-hand add-on area
    EXPECT_EQ(area.width, UI_UnitNumberEdit::ListButtonWidth());
    EXPECT_GT(area.x, mField->UI_GetLocalRectF().width / 2);
    EXPECT_LE(area.x + area.width, mField->UI_GetLocalRectF().width);
    // The button is shifted right by 1 and reaches 1 above and below its area, which makes it 2
    // higher.
    EXPECT_EQ(list->UI_GetLocalRectF(/*inParent=*/true), RectF(1, -1, area.width, area.height + 2));
}

TEST_F(UnitPresetsTest, APresetIsEvaluatedLikeTypedTextOrSelectsItsSpecialValue)
{
    EXPECT_EQ(mField->GetPopupList()->GetTextItems(), (std::vector<UTF16String>{L"3in", L"Auto", L"abc"}));
    MessageLog log(*mField);

    EXPECT_EQ(Choose(log, {Key::Home}), kChoiceMessages);
    EXPECT_EQ(Shown(*mField), L"76.2 mm");
    EXPECT_DOUBLE_EQ(mField->GetValue(), 3 * kPointsPerInch);

    EXPECT_EQ(Choose(log, {Key::Home, Key::Down}), kChoiceMessages);
    EXPECT_EQ(Shown(*mField), L"Auto");
    EXPECT_EQ(states, std::vector<long>{0});
    EXPECT_DOUBLE_EQ(mField->GetValue(), 3 * kPointsPerInch) << "the special value keeps the number";

    // A preset that does not parse keeps the value that the field held when it was chosen.
    EXPECT_EQ(Choose(log, {Key::End}), kChoiceMessages);
    EXPECT_EQ(Shown(*mField), L"76.2 mm");
    EXPECT_DOUBLE_EQ(mField->GetValue(), 3 * kPointsPerInch);
    // The failed preset still ends the special state, so -1 follows the 0.
    EXPECT_EQ(states, (std::vector<long>{0, -1}));
}

TEST_F(UnitPresetsTest, TheFieldsTextChoosesTheEqualPreset)
{
    // The text replaces "abc". An inch reads "25.4 mm" with one decimal and so equals it, while 1
    // point reads "0.4 mm" and equals none. A typed 1in matches once the commit has rewritten it.
    mField->SetPopupListItemText(2, L"25.4 mm");
    mField->SetValue(kPointsPerInch);
    EXPECT_EQ(mField->GetPopupList()->GetValue(), 2);
    mField->SetValue(1);
    EXPECT_EQ(mField->GetPopupList()->GetValue(), -1);
    TypeAndTab(*mField, L"1in");
    EXPECT_EQ(mField->GetPopupList()->GetValue(), 2);
}

TEST_F(UnitPresetsTest, AHostThatTakesTheChoiceOverLeavesTheFieldAlone)
{
    std::vector<unsigned long> asked;
    // Answering true takes the choice over: the field neither evaluates the preset nor sends
    // changed.
    mField->NotifyPopupChange(boost::make_shared<boost::function<bool(unsigned long)>>([&](unsigned long index) {
        asked.push_back(index);
        return true;
    }));
    mField->SetValue(36);
    // The session messages are left out of this log, since the focus coming back to the field
    // begins a session of its own.
    MessageLog log(*mField, /*interactive=*/false);
    EXPECT_EQ(Choose(log, {Key::Home}), "");
    EXPECT_EQ(asked, std::vector<unsigned long>{0});
    EXPECT_DOUBLE_EQ(mField->GetValue(), 36);
    EXPECT_EQ(Shown(*mField), L"12.7 mm");
}

TEST_F(UnitPresetsTest, TheListsOperations)
{
    EXPECT_EQ(mField->PopupListItemCount(), 3u);
    EXPECT_EQ(mField->PopupListItemAt(1), L"Auto");
    EXPECT_EQ(mField->PopupListItemAt(7), L"");
    EXPECT_TRUE(mField->PopupListHasItem(L"abc"));
    EXPECT_FALSE(mField->PopupListHasItem(L"=Auto"));
    mField->PopupListAppend(L"Auto"); // not a special value's unlocalised text, but a text like any
    EXPECT_EQ(mField->PopupListItemAt(3), L"Auto");
    EXPECT_TRUE(mField->SetPopupListItemText(0, L"2in"));
    EXPECT_EQ(mField->PopupListItemAt(0), L"2in");
    mField->DisableItem(1, true);
    EXPECT_TRUE(mField->IsItemDisabled(1));
    mField->EnableItem(1, true);
    EXPECT_FALSE(mField->IsItemDisabled(1));
    mField->ClearPopupList();
    EXPECT_EQ(mField->PopupListItemCount(), 0u);

    // Without the option they do nothing.
    mPoints->PopupListAppend(L"3in");
    EXPECT_EQ(mPoints->PopupListItemCount(), 0u);
    EXPECT_FALSE(mPoints->PopupListHasItem(L"3in"));
    EXPECT_FALSE(mPoints->SetPopupListItemText(0, L"x"));
    EXPECT_EQ(mPoints->PopupListItemAt(0), L"");
}

TEST_F(UnitPresetsTest, AListenerMayReleaseTheFieldFromAPresetsMessage)
{
    UI_UnitNumberEdit* field = mField.get();
    field->NotifyWhenChanged(MakeSharedFunction<void(UI_NodeMessage*)>([this](UI_NodeMessage*) {
        if (mField) {
            mWindow->ChildRemove(mField);
            mField.reset();
        }
    }));
    // Keeps the list alive through its own choice, since the listener takes the field away before
    // the last key press returns. The raw pointer above must not be used after that.
    const UI_PopupButtonPtr list = field->GetPopupList();
    mInput.Click(*list);
    mInput.PressKey(Key::Home);
    mInput.PressKey(Key::Return);
    EXPECT_FALSE(mField);
}

TEST(EvaluateUnitExpressionTest, ValuesAtTheLimitsAreRoundedInsideThem)
{
    // The result is in the case's unit, while the fallback of 4 is in points. For inches it
    // therefore comes back as 4 / 72.
    struct Case {
        const wchar_t* text;
        NumberEditUnit unit;
        int decimals;
        double maximum, minimum;
        double value;
        bool adjusted;
    };
    // Limits are rounded to the decimals towards the inside: a maximum of 10.555 gives 10.55, one
    // of -10.555 gives -10.56, and a minimum of -0.294 gives -0.29. A limit that already fits,
    // such as -0.29, must not slip to the next step through a rounding error. Typing the maximum
    // itself also gives 10.55 but does not count as adjusted. The percent case keeps 150.5
    // although it has no decimals.
    const Case cases[] = {
        {L"20", NumberEditUnit::Point, 2, 10.555, 0, 10.55, true},
        {L"10.555", NumberEditUnit::Point, 2, 10.555, 0, 10.55, false},
        {L"-0.29", NumberEditUnit::Point, 2, 10, -0.29, -0.29, false},
        {L"-5", NumberEditUnit::Point, 2, 10, -0.294, -0.29, true},
        {L"-5", NumberEditUnit::Point, 2, -10.555, -30, -10.56, true},
        {L"1e999", NumberEditUnit::Point, 2, kOpenMaximum, kOpenMinimum, 4, true},
        {L"2in", NumberEditUnit::MM, 1, kOpenMaximum, kOpenMinimum, 50.8, false},
        {L"abc", NumberEditUnit::Inch, 2, kOpenMaximum, kOpenMinimum, 4.0 / 72, true},
        {L"200%", NumberEditUnit::Percent, 0, 150.5, 0, 150.5, true},
        {L"7", NumberEditUnit::NoUnit, 0, 5, 0, 5, true},
    };
    for (const Case& c : cases) {
        UTF16String text;
        double value = 0;
        bool adjusted = false;
        // 1e999 and abc yield no usable number, so they return the fallback, marked as adjusted.
        EvaluateUnitExpression(c.text, c.unit, {}, c.decimals, /*fallback=*/4, c.maximum, c.minimum,
                               /*showUnits=*/true, /*fallbackInBase=*/true, text, value, adjusted);
        EXPECT_NEAR(value, c.value, 1e-12) << c.text;
        EXPECT_EQ(adjusted, c.adjusted) << c.text;
        EXPECT_TRUE(std::isfinite(value)) << c.text;
    }
}

} // namespace
} // namespace qelui::controls

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

/// A point field with a popup slider and presets, limited to (0, 100).
class UnitPopupSliderTest : public UnitNumberEditTest {
protected:
    UnitPopupSliderTest()
    {
        mField->SetMinValue(0);
        mField->SetMaxValue(100);
        mField->SetValue(20);
        mField->PushSpecialValueString(kAutoKey);
        mField->PopupListAppend(L"1in");
    }

    UI_PopupSlider& Button() const
    {
        // The slider button is found by its node ID in the area that it shares with the preset
        // list. Because the helper answers a reference, a missing button throws, which ends the
        // test as a failure.
        auto* const button = dynamic_cast<UI_PopupSlider*>(
            mField->GetPopupList()->UI_GetParentNode()->UI_ChildGetFromID(UI_PopupSlider::kNodeID).get());
        if (!button)
            throw std::logic_error("no popup slider");
        return *button;
    }

    void Open()
    {
        PumpFor(Milliseconds(150)); // past the pause in which a press does not reopen the popup
        mInput.Click(Button());
        ASSERT_TRUE(Button().IsPopupOpen());
    }

    /// Drags the slider's thumb by the offset, in its popup window.
    void DragThumb(float dx)
    {
        UI_Slider& slider = *mField->GetPopupSlider();
        // The slider lives in a window of its own, so it needs its own driver, and the popup has
        // to be open before this is called.
        InputDriver popup(*Button().GetPopupWindow());
        const RectF thumb = slider.GetThumbRect();
        const PointF from(thumb.x + thumb.width / 2, thumb.y + thumb.height / 2);
        popup.Drag(slider, from, {from.x + dx, from.y});
    }

    UI_UnitNumberEditPtr mField = AddField(UI_UnitNumberEdit::kPopupSlider | UI_UnitNumberEdit::kPopupList,
                                           NumberEditUnit::Point, {140, 10, 140, 24});
};

TEST_F(UnitPopupSliderTest, TheSliderButtonAndThePresetsStandSideBySideRightOfTheText)
{
    EXPECT_FALSE(mPoints->GetPopupSlider());
    UI_PopupSlider& button = Button();
    EXPECT_TRUE(button.GetArrowDirectionRight());
    const RectF area = button.UI_GetParentNode()->UI_GetLocalRectF(/*inParent=*/true);
    EXPECT_EQ(area.width, UI_UnitNumberEdit::SliderButtonWidth() + UI_UnitNumberEdit::ListButtonWidth());
    EXPECT_EQ(button.UI_GetLocalRectF(/*inParent=*/true), RectF(1, -1, 18, area.height + 2));
    EXPECT_EQ(mField->GetPopupList()->UI_GetLocalRectF(/*inParent=*/true), RectF(19, -1, 18, area.height + 2));
    EXPECT_LE(area.x + area.width, mField->UI_GetLocalRectF().width);

    const UI_SliderPtr slider = mField->GetPopupSlider();
    ASSERT_TRUE(slider);
    mField->SetIncrement(2);
    EXPECT_EQ(slider->GetLineSize(), 2);
    // The field passes its increment on: the line is one step of 2, the page that step times the
    // Shift factor.
    EXPECT_EQ(slider->GetPageSize(), 2 * mField->GetShiftModifierIncrement());
    mField->SetSnapToInteger(true);
    EXPECT_TRUE(slider->GetSnapToIntegralValues());
}

TEST_F(UnitPopupSliderTest, ASliderOverTheLimitsChangesTheFieldLive)
{
    mField->SetUnits(NumberEditUnit::MM);
    Open();
    UI_Slider& slider = *mField->GetPopupSlider();
    // The slider works in points whatever unit the field shows, so its range stays 0 to 100 and
    // its value 20 although the text is in millimetres.
    EXPECT_EQ(slider.GetExtent(), std::make_pair(0.0, 100.0));
    EXPECT_EQ(slider.GetValue(), 20);

    MessageLog log(*mField);
    DragThumb(30);
    EXPECT_GT(mField->GetValue(), 20);
    EXPECT_NEAR(mField->GetValue(), slider.GetValue(), 0.5);
    EXPECT_THAT(Shown(*mField), ::testing::EndsWith(L" mm"));
    // The slider's change is the field's; its finish sends the value-changed message twice.
    EXPECT_EQ(log.TakeFolded(), "begin continue finish changed changed");
    EXPECT_TRUE(Button().IsPopupOpen());
}

TEST_F(UnitPopupSliderTest, TheSlidersLaterListenersStillHearTheSliderAsSender)
{
    Open();
    UI_Slider& slider = *mField->GetPopupSlider();
    std::vector<const UI_ControlView*> senders;
    // This listener comes after the field's own, which reacts to the same change. The message must
    // still name the slider when it gets here.
    slider.NotifyWhenChangedInteractively(MakeListener<UI_InteractiveControlChangedMessage>(
        [&](UI_InteractiveControlChangedMessage* message) { senders.push_back(message->GetControl()); }));
    DragThumb(20);
    ASSERT_FALSE(senders.empty());
    for (const UI_ControlView* sender : senders)
        EXPECT_EQ(sender, &slider);
}

TEST_F(UnitPopupSliderTest, WhileASpecialValueShowsTheSliderDoesNothing)
{
    mField->SetSpecialValue(0);
    Open();
    MessageLog log(*mField);
    DragThumb(30);
    EXPECT_EQ(mField->GetValue(), 20);
    EXPECT_EQ(Shown(*mField), L"Auto");
    EXPECT_EQ(log.Take(), "");
}

TEST_F(UnitPopupSliderTest, AHostThatKeepsTheSliderCallsNothingOfADeadField)
{
    // These references outlive the field, so its parts can still be used once it has been
    // released.
    const UI_SliderPtr slider = mField->GetPopupSlider();
    const UI_PopupSliderPtr button(&Button());
    mWindow->ChildRemove(mField);
    mField.reset();
    const auto step = KeyboardEvent(KeyboardEvent::Action::KeyDown, 0, VK_RIGHT);
    // With the field alive, a key or a new value here would change it too. Now both have to end at
    // the slider, which keeps the 80.
    slider->UI_DoKeyboardEvent(slider.get(), step);
    slider->SetValue(80);
    // Opening the button outside any window runs no callback of the field.
    button->UI_DoMouseEvent(button.get(), MouseEvent(MouseEvent::Action::ButtonDown, MouseButton::Left, 1, {5, 5}));
    EXPECT_EQ(slider->GetValue(), 80);
    // If a popup opened all the same, its deactivation is reported too, so that path also runs
    // without the field.
    if (button->GetPopupWindow())
        button->GetPopupWindow()->UI_ActivationChanged(UI_Node::WindowActivation::Deactivated);
}

} // namespace
} // namespace qelui::controls
