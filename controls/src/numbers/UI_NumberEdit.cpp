#include <qelui/controls/numbers/UI_NumberEdit.h>

#include "NumberEditCapture.h"
#include "Scrubbing.h"

#include <qelui/controls/base/ControlServices.h>
#include <qelui/platform/win32/System.h>

namespace qelui::controls {

using namespace ui;
using qelcore::utility::Calculate;
using qelcore::utility::HasNumericChars;
using qelcore::utility::NumberToString;
using qelcore::utility::StringToNumber;

namespace {

constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

/// Whether the key is a shortcut, types nothing, or types a part of an expression.
bool IsNumericKey(const KeyboardEvent& event)
{
    constexpr UTF16StringView kExpressionCharacters = L"0123456789()+-*/.,^=";

    const UTF16Char character = event.GetNumCharacters() > 0 ? event.GetCharacter() : L'\0';
    const Key key = event.GetCode().GetValue(/*withExtended=*/false);
    return event.HasModKey(kControlKey | kCommandKey | kAltKey) || character == L'\0' ||
           kExpressionCharacters.find(character) != UTF16StringView::npos || key == Key::Backspace ||
           key == Key::Delete || key == Key::Left || key == Key::Right;
}

} // namespace

/// A scope in which the control writes its own text or value. Keeps the control alive.
class UI_NumberEdit::ScUpdating {
public:
    explicit ScUpdating(UI_NumberEdit* edit) : mAlive(edit), mUpdating(edit->mUpdating, true) {}

private:
    KeepAlive mAlive;
    ScValue<bool> mUpdating;
};

UI_NumberEdit::UI_NumberEdit(EditTextFlags flags) : UI_NumberEdit(UI_NumberData(), flags) {}

UI_NumberEdit::UI_NumberEdit(const UI_NumberData& model, EditTextFlags flags)
    : UI_TextEdit(flags, EditTextAlignment::Left), UI_NumberDataOwner(model), mBeginValue(model.GetValue())
{
    UI_SetNodeID("UI_NumberEdit");
    SetUnknownStateText({});
    NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        mOwnListener, [this](UI_InteractiveControlChangedMessage* message) { TextEditChanged(message); }));
    UI_NumberEdit::UpdateStringFromValue(/*notify=*/false, /*force=*/true);
}

UI_NumberEdit::~UI_NumberEdit() = default;

// Value and settings

void UI_NumberEdit::SetValue(double value)
{
    const double before = mNumberData.GetValue();
    const bool wasUnknown = IsValueUnknown();
    if (!wasUnknown && value == before)
        return;

    const ScUpdating updating(this);
    if (wasUnknown)
        SetValueKnown();
    const bool clamped = mNumberData.SetValue(value);
    if (mUseErrorState)
        ShowError(clamped);
    if (wasUnknown || mNumberData.GetValue() != before)
        UpdateStringFromValue(/*notify=*/false, /*force=*/false);
}

void UI_NumberEdit::SetValueUnknown()
{
    const ScUpdating updating(this);
    UI_TextEdit::SetValueUnknown();
}

void UI_NumberEdit::SetMinValue(double minimum)
{
    SetMinMaxValue(minimum, mNumberData.GetMaxValue(), mNumberData.GetValue());
}

void UI_NumberEdit::SetMaxValue(double maximum)
{
    SetMinMaxValue(mNumberData.GetMinValue(), maximum, mNumberData.GetValue());
}

void UI_NumberEdit::SetMinMaxValue(double minimum, double maximum, double value)
{
    const ScUpdating updating(this);
    const double before = mNumberData.GetValue();
    mNumberData.SetMinMaxValue(minimum, maximum, value);
    if (IsValueKnown())
        ShowValueIfChanged(before, /*notify=*/true);
}

void UI_NumberEdit::IncrementValue(double amount, ModKeys modKeys, bool widenDecimals, bool notify, ChangeType type)
{
    const KeepAlive alive(this);
    const double before = mNumberData.GetValue();
    mNumberData.IncrementValue(amount, modKeys, widenDecimals);
    if (ShowValueIfChanged(before, notify)) {
        UI_InteractiveNumberEditControlChangedMessage message(ChangeMessage::Continue, modKeys, *this, type);
        ContinueInteractiveChange(&message);
    }
}

void UI_NumberEdit::SetDecimalPlaces(int count)
{
    if (count == GetDecimalPlaces())
        return;
    const ScUpdating updating(this);
    mNumberData.SetDecimalPlaces(count);
    UpdateStringFromValue(/*notify=*/false, /*force=*/false);
}

void UI_NumberEdit::SetFormatFlags(NumberFormatFlags flags)
{
    if (flags == GetFormatFlags())
        return;
    const ScUpdating updating(this);
    mNumberData.SetFormatFlags(flags);
    UpdateStringFromValue(/*notify=*/false, /*force=*/false);
}

void UI_NumberEdit::SetInlineUnit(const UTF16String& unit, bool unitLeads)
{
    const bool hadUnit = !std::exchange(mInlineUnit, unit).empty();
    mInlineUnitLeads = unitLeads;
    if (hadUnit || !unit.empty())
        UpdateStringFromValue(/*notify=*/false, /*force=*/false);
}

void UI_NumberEdit::SetAllowEmptyNumberField(bool allow)
{
    mAllowEmpty = allow;
    mNumberData.ShowEmptyForNan(allow);
}

void UI_NumberEdit::SetModifiedScrubbing(bool on)
{
    mModifiedScrubbing = on;
    GetTextEdit()->SetUsesModifiedScrubbing(on);
}

// From the value to the text

UTF16String UI_NumberEdit::GetDisplayText() const
{
    // The model may write the sign itself.
    const bool addsSign =
        mAlwaysShowSign && mNumberData.GetValue() > 0 && !GetFormatFlags().Test(NumberFormat::AlwaysSign);
    UTF16String number = (addsSign ? L"+" : L"") + mNumberData.GetText();
    if (mInlineUnit.empty())
        return number;
    return mInlineUnitLeads ? mInlineUnit + L' ' + number : number + L' ' + mInlineUnit;
}

void UI_NumberEdit::UpdateStringFromValue(bool notify, bool force)
{
    if (IsValueUnknown()) {
        SetValueUnknown();
        return;
    }
    const UTF16String text = GetDisplayText();
    if (!force && text == UI_TextEdit::GetValue())
        return;
    UI_TextEdit::SetValue(text);
    if (notify)
        GetTextEdit()->SendChangeNotification();
}

bool UI_NumberEdit::ShowValueIfChanged(double before, bool notify)
{
    if (IsValueKnown() && mNumberData.GetValue() == before)
        return false;
    const KeepAlive alive(this);
    SetValueKnown();
    UpdateStringFromValue(notify, /*force=*/false);
    return true;
}

void UI_NumberEdit::ShowError(bool error)
{
    if (error == GetErrorState())
        return;
    SetErrorState(error);
    UI_Invalidate();
}

// From the text to the value

UTF16String UI_NumberEdit::GetTypedText() const
{
    UTF16String text = UI_TextEdit::GetValue();
    if (mInlineUnitLeads && !mInlineUnit.empty() && text.starts_with(mInlineUnit))
        text.erase(0, text.find_first_not_of(L' ', mInlineUnit.size()));
    mNumberData.ReplaceCustomSignStrings(text);
    mNumberData.ReplaceOtherCustomStrings(text);
    return text;
}

double UI_NumberEdit::Evaluate(UTF16StringView text) const
{
    // Blanks in front are the format's padding.
    if (!mInlineUnit.empty() && !mInlineUnitLeads)
        text = text.substr(0, text.find(L' ', text.find_first_not_of(L' ')));
    const double value = Calculate(text);
    return std::isfinite(value) ? value : kNoNumber;
}

bool UI_NumberEdit::TakeLeadingNumber(const UTF16String& text)
{
    if (mAllowEmpty && !HasNumericChars(text))
        return mNumberData.SetValue(kNoNumber);
    return std::isfinite(StringToNumber(text)) && mNumberData.SetText(text);
}

void UI_NumberEdit::UpdateValueFromEdit()
{
    const double before = mNumberData.GetValue();
    TakeLeadingNumber(GetTypedText());
    ShowValueIfChanged(before, /*notify=*/false);
}

void UI_NumberEdit::BeginInteractiveChangeWithText(const UTF16String& text)
{
    const KeepAlive alive(this);
    if (!IsChangePending())
        BeginInteractiveChange();
    UI_TextEdit::SetValue(text);
    UI_InteractiveControlChangedMessage message(ChangeMessage::Continue, kNoModKeys, *this);
    TextEditChanged(&message);
    ContinueInteractiveChange();
}

void UI_NumberEdit::TextEditChanged(UI_InteractiveControlChangedMessage* message)
{
    if (mUpdating || !mLiveUpdate)
        return;
    const KeepAlive alive(this);
    switch (message->GetChangeMessage()) {
    case ChangeMessage::Begin:
        mBeginValue = mNumberData.GetValue();
        [[fallthrough]];
    case ChangeMessage::Continue:
        FollowTypedText();
        break;
    case ChangeMessage::Finish:
        CommitTypedText();
        break;
    case ChangeMessage::Cancel:
        break;
    }
}

void UI_NumberEdit::FollowTypedText()
{
    const UTF16String text = GetTypedText();
    if (!HasNumericChars(text)) {
        TakeLeadingNumber(text);
        return;
    }

    bool clamped = false;
    if (text.find(L'=') == UTF16String::npos) {
        clamped = TakeLeadingNumber(text);
    } else {
        const double result = Evaluate(text);
        mNumberData.SetValue(std::isnan(result) ? mBeginValue : result);
        // The new text may hold a "=" too, in its unit.
        const ScUpdating updating(this);
        UpdateStringFromValue(/*notify=*/true, /*force=*/false);
        const std::size_t end = UI_TextEdit::GetValue().size();
        SetSelection({end, end});
    }
    if (mUseErrorState)
        ShowError(clamped);
}

void UI_NumberEdit::CommitTypedText()
{
    const double before = mNumberData.GetValue();
    const UTF16String text = GetTypedText();
    if (HasNumericChars(text)) {
        const double result = Evaluate(text);
        const bool clamped = mNumberData.SetValue(std::isnan(result) ? mBeginValue : result);
        if (mUseErrorState && (clamped || std::isnan(result)))
            utility::Beep();
        mNumberData.SetValue(StringToNumber(
            NumberToString(mNumberData.GetValue(), /*minWholeDigits=*/1, GetDecimalPlaces(), GetFormatFlags())));
    } else if (mAllowEmpty) {
        mNumberData.SetValue(kNoNumber);
    } else if (mModifiedScrubbing) {
        utility::Beep();
        mNumberData.SetValue(mBeginValue);
    } else {
        mNumberData.SetValue(0);
    }

    {
        const ScUpdating updating(this);
        UpdateStringFromValue(/*notify=*/true, /*force=*/false);
    }
    ShowError(false);
    ShowValueIfChanged(before, /*notify=*/false);
}

// Input

bool UI_NumberEdit::UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    if (IsDisabled())
        return false;
    if (const int step = GetArrowKeyStep(event)) {
        const KeepAlive alive(this);
        IncrementValue(step, event.GetModKey(), /*widenDecimals=*/false, /*notify=*/false, ChangeType::Step);
        SelectAll();
        return true;
    }
    if (mNumericInput && !IsNumericKey(event)) {
        if (event.IsActionKeyDown())
            utility::Beep();
        return true;
    }
    return UI_TextEdit::UI_DoKeyboardEvent(target, event);
}

bool UI_NumberEdit::UI_DoMouseEvent(UI_Node*, const MouseEvent& event)
{
    if (IsDisabled())
        return false;
    const KeepAlive alive(this);
    SendHover(event);

    if (mModifiedScrubbing && event.IsPress() && event.HasModKey(kControlKey)) {
        UI_GainKeyboardFocus(FocusChangeReason::MouseClick);
        const PointF stepsPerPixel(static_cast<float>(mHorizontalScrubbyFactor),
                                   static_cast<float>(mVerticalScrubbyFactor));
        UI_NodeManager::Get()->BeginInputCapture(
            MakeRef<NumberEditCapture>(this, event, GetIncrement(), stepsPerPixel));
        return true;
    }
    if (!IsWheelTurn(event))
        return false;
    StepByWheel(event);
    return true;
}

void UI_NumberEdit::StepByWheel(const MouseEvent& event)
{
    IncrementValue(event.GetMouseWheelDelta(), event.GetModKey(), /*widenDecimals=*/false, /*notify=*/false,
                   ChangeType::Wheel);
    if (IsChangePending()) {
        ContinueInteractiveChange(event.GetModKey());
    } else {
        FinishedUserChange();
        ScBeginAndEndInteractiveChange change(this);
        ContinueInteractiveChange(event.GetModKey());
        change.Finish();
    }
    SelectAll();
}

bool UI_NumberEdit::UI_DoCursor(UI_Node*, const PointF&, ModKeys modKeys)
{
    if (IsDisabled() || !mModifiedScrubbing)
        return false;
    ShowControlCursor(modKeys.Test(kControlKey) ? utility::kCursorScrub : utility::kCursorIBeam);
    return true;
}

} // namespace qelui::controls
