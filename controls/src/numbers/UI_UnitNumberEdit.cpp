#include <qelui/controls/numbers/UI_UnitNumberEdit.h>

#include <qelui/platform/win32/System.h>

namespace qelui::controls {

using namespace ui;

UI_UnitNumberEdit::UI_UnitNumberEdit(Options options) : Base(options)
{
    Init();
}

UI_UnitNumberEdit::UI_UnitNumberEdit(const UI_NumberData& model, Options options) : Base(model, options)
{
    Init();
}

UI_UnitNumberEdit::~UI_UnitNumberEdit() = default;

void UI_UnitNumberEdit::Init()
{
    UI_SetNodeID("UI_UnitNumberEdit");
    SetUseAddonViewInset(false);
    SetAddonSubViewIsToLeft(true);
    if (const UI_StepperPtr& stepper = GetStepper()) {
        SetAddonSubviewWidth(StepperWidth());
        GetAddonSubView()->ChildPushBack(stepper);
        stepper->SetDrawStyle(UI_Stepper::StepperStyle::Buttons);
    }
    if (const UI_PopupButtonPtr& list = GetPopupList()) {
        list->SetDrawStyle(UI_PopupButton::PopupButtonStyle::Button);
        list->SetDrawOuterBevelOutline(false);
        SetSecondaryAddonSubviewWidth(ListButtonWidth());
        GetSecondaryAddonSubView()->ChildPushBack(list);
    }
    SetUseErrorState(true);
    SetMaximumCharacters(kMaximumCharacters);
    UpdateStringFromValue(/*notify=*/false, /*force=*/true);
}

// Text

UTF16String UI_UnitNumberEdit::GetText() const
{
    UTF16String text = GetTextEdit()->GetText();
    RunInputTextFormatter(text);
    return text;
}

bool UI_UnitNumberEdit::SetText(const UTF16String& text)
{
    UTF16String shown = text;
    RunOutputTextFormatter(shown);
    if (shown == GetText())
        return false;
    UI_TextEdit::SetValue(shown);
    return true;
}

void UI_UnitNumberEdit::UpdateStringFromValue(bool notify, bool force)
{
    const KeepAlive alive(this);
    UTF16String text;
    GetStringFromValue(text);
    const bool changed = SetText(text);
    if ((changed || force) && notify) {
        GetTextEdit()->SendChangeNotification();
        if (!IsChangingUnits())
            SendValueChangedMessage();
    }
}

void UI_UnitNumberEdit::DisplayUnitsChanged()
{
    // A blank field and a special value keep what they show.
    if (IsValueKnown() && !IsSpecialValueSelected())
        UpdateStringFromValue(/*notify=*/false, /*force=*/false);
}

// Edit sessions

void UI_UnitNumberEdit::TextEditChanged(UI_InteractiveControlChangedMessage* message)
{
    if (IsUpdating())
        return;
    const KeepAlive alive(this);
    switch (message->GetChangeMessage()) {
    case ChangeMessage::Begin:
        SetEditStartValue(GetValue());
        SetErrorFlag(false);
        break;
    case ChangeMessage::Continue:
        HandleTextChange(/*commit=*/false);
        break;
    case ChangeMessage::Finish:
        if (GetErrorFlag())
            utility::Beep();
        SetErrorFlag(false);
        HandleTextChange(/*commit=*/true);
        break;
    default:
        UI_NumberEdit::TextEditChanged(message);
        break;
    }
}

void UI_UnitNumberEdit::HandleTextChange(bool commit)
{
    UTF16String normalised;
    GetStringFromText(normalised);
    if (commit)
        SetText(normalised);
    if (const UI_PopupButtonPtr& list = GetPopupList())
        list->SetValue(list->FindStringExact(normalised));
}

// The node

void UI_UnitNumberEdit::UI_Draw(limner::Limner* limner) const
{
    // Wrong input beeps at the commit instead.
    DrawTextEditParameters parameters(this);
    parameters.SetErrorState(false);
    UI_TextEdit::Draw(parameters, limner);
    UI_Node::UI_Draw(limner);
}

void UI_UnitNumberEdit::UI_LoseKeyboardFocus()
{
    UI_Node* parent = UI_GetParentNode();
    if (!parent || !parent->UI_Node::UI_GainKeyboardFocus(FocusChangeReason::Transferred))
        UI_UpdateKeyboardFocusStateDueToLoss();
}

void UI_UnitNumberEdit::UI_SizeChanged(const RectF& bounds)
{
    UI_TextEdit::UI_SizeChanged(bounds);
    if (const UI_StepperPtr& stepper = GetStepper()) {
        const RectF area = GetAddonSubView()->UI_GetLocalRectF();
        stepper->UI_SetLocalRectF({0, 0, area.width, area.height});
    }
    if (const UI_PopupButtonPtr& list = GetPopupList()) {
        // A pixel over the field's frame at top and bottom, so that the button's face meets it.
        const RectF area = GetSecondaryAddonSubView()->UI_GetLocalRectF();
        list->UI_SetLocalRectF({1, -1, area.width, area.height + 2});
    }
}

} // namespace qelui::controls
