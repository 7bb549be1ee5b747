/*
 * Puts together a number field with units out of a text edit and the controls around it: a stepper
 * on the left and, in a second add-on area, a popup slider, a popup list or both. The value is the
 * centre of it. UpdateStringFromValue turns it into text, while typing arrives in TextEditChanged
 * and goes on to HandleTextChange, which tidies the text and lets the list follow. The slider is
 * loaded from the value just before it pops up and writes back through OnSliderChange. The child
 * controls have to exist before the notifications are installed, and Init keeps that order.
 */
#include <qelui/controls/numbers/UI_UnitNumberEdit.h>

#include <qelui/platform/win32/System.h>

namespace qelui::controls {

using namespace ui;

namespace {

/// The popup slider's window: as much wider than its button, to the left, and as high.
constexpr int kSliderPopupWidth = 100;
constexpr int kSliderPopupHeight = 14;
/// The slider's page step at first, in line steps.
constexpr double kSliderPageLines = 10;

} // namespace

UI_UnitNumberEdit::UI_UnitNumberEdit(Options options) : Base(options)
{
    Init();
}

UI_UnitNumberEdit::UI_UnitNumberEdit(const UI_NumberData& model, Options options) : Base(model, options)
{
    Init();
}

UI_UnitNumberEdit::~UI_UnitNumberEdit()
{
    // A host may still hold the popup slider: it must not call a dead field.
    if (mPopupSlider)
        mPopupSlider->SetPreCallback({});
}

void UI_UnitNumberEdit::Init()
{
    UI_SetNodeID("UI_UnitNumberEdit");
    SetUseAddonViewInset(false);
    ConstructTypeSpecefic();
    InstallUnitNumberEditNotifications();
    SetUseErrorState(true);
    SetMaximumCharacters(kMaximumCharacters);
    // Fills in the first text silently: with notify off, force sends nothing.
    UpdateStringFromValue(/*notify=*/false, /*force=*/true);
}

void UI_UnitNumberEdit::ConstructTypeSpecefic()
{
    SetAddonSubViewIsToLeft(true);
    if (const UI_StepperPtr& stepper = GetStepper()) {
        SetAddonSubviewWidth(StepperWidth());
        GetAddonSubView()->ChildPushBack(stepper);
        stepper->SetDrawStyle(UI_Stepper::StepperStyle::Buttons);
    }
    if (GetOptions().Test(kPopupSlider)) {
        SetSecondaryAddonSubviewWidth(SliderButtonWidth());
        mPopupSlider = MakeRef<UI_PopupSlider>(kSliderPopupWidth, kSliderPopupHeight);
        mPopupSlider->UI_Show(true);
        GetSecondaryAddonSubView()->ChildPushBack(mPopupSlider);
        mPopupSlider->SetDrawOuterBevelOutline(false);
        mPopupSlider->SetArrowDirectionRight(true);
        const UI_SliderPtr& slider = mPopupSlider->GetSlider();
        slider->SetLineSize(GetIncrement());
        // This page step holds until SetIncrement is called, which replaces the factor of 10 by
        // GetShiftModifierIncrement().
        slider->SetPageSize(GetIncrement() * kSliderPageLines);
    }
    if (const UI_PopupButtonPtr& list = GetPopupList()) {
        list->SetDrawStyle(UI_PopupButton::PopupButtonStyle::Button);
        list->SetDrawOuterBevelOutline(false);
        // Beside the slider's button, when there is one, so that both can be reached.
        SetSecondaryAddonSubviewWidth(mPopupSlider ? SliderButtonWidth() + ListButtonWidth() : ListButtonWidth());
        GetSecondaryAddonSubView()->ChildPushBack(list);
    }
}

void UI_UnitNumberEdit::InstallUnitNumberEditNotifications()
{
    if (!mPopupSlider)
        return;
    // The callback holds a bare `this`, which is why the destructor replaces it with an empty one.
    mPopupSlider->SetPreCallback([this] { BeforePoppingSlider(); });
    mPopupSlider->GetSlider()->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        mSliderListeners, [this](UI_InteractiveControlChangedMessage* message) { OnSliderChange(message); }));
}

// The popup slider

void UI_UnitNumberEdit::SetIncrement(double increment)
{
    Base::SetIncrement(increment);
    if (!mPopupSlider)
        return;
    const UI_SliderPtr& slider = mPopupSlider->GetSlider();
    slider->SetLineSize(GetIncrement());
    slider->SetPageSize(GetIncrement() * GetShiftModifierIncrement());
}

void UI_UnitNumberEdit::SetSnapToInteger(bool snap)
{
    // Only the popup slider is told. Without one the call has no effect, and the setting is not
    // kept.
    if (mPopupSlider)
        mPopupSlider->GetSlider()->SetSnapToIntegralValues(snap);
}

boost::intrusive_ptr<UI_Slider> UI_UnitNumberEdit::GetPopupSlider() const
{
    return mPopupSlider ? mPopupSlider->GetSlider() : nullptr;
}

void UI_UnitNumberEdit::BeforePoppingSlider()
{
    if (!mPopupSlider)
        return;
    const UI_SliderPtr& slider = mPopupSlider->GetSlider();
    // Range and value are copied afresh at each opening, since either may have changed while the
    // slider was closed. The range goes first, so that the value is set against the current limits
    // and not the old ones.
    slider->SetExtent({GetMinValue(), GetMaxValue()});
    slider->SetValue(GetValue());
}

void UI_UnitNumberEdit::OnSliderChange(UI_InteractiveControlChangedMessage* message)
{
    // While a special value is selected, the slider's number must not replace it.
    if (!mPopupSlider || IsSpecialValueSelected())
        return;
    const KeepAlive alive(this);
    // Read before SetValue and the forwarding, both of which can run other code.
    const bool finish = message->GetChangeMessage() == ChangeMessage::Finish;
    SetValue(mPopupSlider->GetValue());
    ForwardInteractiveControlMessageFromChild(message);
    // Listeners for the plain value change hear of a drag once, at its end; the steps in between
    // reach only the interactive listeners.
    if (finish)
        SendValueChangedMessage();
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
    // The base is named outright because this writes text, whereas the field's own SetValue takes
    // a number.
    UI_TextEdit::SetValue(shown);
    return true;
}

void UI_UnitNumberEdit::UpdateStringFromValue(bool notify, bool force)
{
    const KeepAlive alive(this);
    UTF16String text;
    GetStringFromValue(text);
    const bool changed = SetText(text);
    // `force` stands in for a changed text, so that listeners are told even if the field reads the
    // same as before. It counts only together with `notify`.
    if ((changed || force) && notify) {
        GetTextEdit()->SendChangeNotification();
        // A change of units rewrites the text but leaves the value as it was, so only the text's
        // change is announced.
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
        // Remembers the value from which this edit session sets out, and drops an error left by
        // the one before.
        SetEditStartValue(GetValue());
        SetErrorFlag(false);
        break;
    case ChangeMessage::Continue:
        HandleTextChange(/*commit=*/false);
        break;
    case ChangeMessage::Finish:
        // The flag has to be read before it is cleared, and it is cleared before the commit
        // handles the text again.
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
    // While the user is still typing, the text is left as it is; rewriting it at each key would
    // get in the way. Only the commit puts the normalised form into the field.
    if (commit)
        SetText(normalised);
    // The list follows during typing too, and is matched by the normalised text, so a differently
    // written entry can still be found.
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
    // Focus goes back to the parent, through UI_Node's version and not the parent's override.
    // UI_AnglePicker, for one, refuses a transferred focus in its override, so a virtual call
    // would fail there. If there is no parent or it declines, the field only updates its own focus
    // state.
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
    // A pixel over the field's frame at top and bottom, so that the buttons' faces meet it.
    const RectF area = GetSecondaryAddonSubView()->UI_GetLocalRectF();
    // With both buttons, the slider's starts at x = 1 and the list's directly after it. One alone
    // takes the width of the whole area. An area 18 high gives buttons that run from -1 to 19.
    const bool both = mPopupSlider && GetPopupList();
    const float buttonWidth = both ? SliderButtonWidth() : area.width;
    if (mPopupSlider)
        mPopupSlider->UI_SetLocalRectF({1, -1, buttonWidth, area.height + 2});
    if (const UI_PopupButtonPtr& list = GetPopupList())
        list->UI_SetLocalRectF({both ? 1 + SliderButtonWidth() : 1, -1, buttonWidth, area.height + 2});
}

} // namespace qelui::controls
