/*
 * Turns mouse, keyboard, focus and drag input into a button's down state, value and messages. A
 * left press either acts at once or starts a ButtonInputCapture that acts on release, while a key
 * shows the press when it goes down and acts when it comes up. These ways meet in PerformAction,
 * which settles the down state first, because SendButtonChangedMessage derives the value from it
 * before telling the listeners.
 */
#include <qelui/controls/buttons/UI_Button.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/buttons/ButtonDrawing.h>
#include <qelui/controls/buttons/ButtonInputCapture.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/ui/input/UI_ModKeyNotifier.h>

namespace qelui::controls {

using namespace ui;
using datatransfer::OS_ReceiveData;

namespace {

constexpr long kToolTipWidth = 400;

boost::intrusive_ptr<ButtonInputCapture> FindCapture(const UI_Button& button)
{
    // The cast gives null both when there is no capture and when it is of another kind.
    return boost::dynamic_pointer_cast<ButtonInputCapture>(UI_NodeManager::Get()->GetActiveInputCapture(&button));
}

} // namespace

UI_Button::UI_Button()
{
    UI_SetNodeID("UI_Button");
    SetValue(ButtonValue::Off);
}

void UI_Button::Draw(const DrawButtonParameters& parameters, limner::Limner* limner)
{
    const limner::ScSurfaceState state(limner->GetSurface(), limner::AntiAliasPolicy::AntiAliased);
    UI_ClipToRect(parameters.GetRectF(), limner);
    // Nothing is painted if the stroke would use up the whole rectangle: a stroke of 2 takes 1
    // from each side, so a button 2 wide has no room left.
    if (!parameters.GetRectF().Deflated(parameters.GetStrokeSize() / 2).IsEmpty())
        DrawButtonBody(limner, parameters);
}

void UI_Button::ChooseDisplay(Display& display, Display choice, bool chosen)
{
    // Turning a choice off resets the display only if that choice is the current one. Switching
    // off "never" while "always" is set leaves "always" in place.
    if (chosen || display == choice)
        SetAndInvalidate(display, chosen ? choice : Display::Automatic);
}

// Value and action

void UI_Button::SetValue(ButtonValue value)
{
    const KeepAlive alive(this);
    const bool wasUnknown = IsValueUnknown();
    if (wasUnknown)
        SetValueKnown();
    const bool changed = SetAndInvalidate(mValue, value);
    const bool down = value == ButtonValue::On;
    // The down state can differ from an unchanged value, for instance after a press that was only
    // shown, so it is compared as well.
    if (wasUnknown || changed || down != GetDownState())
        SetDownState(down);
}

void UI_Button::PerformAction(bool down, ModKeys modKeys, bool interactive)
{
    // A disabled button neither changes nor sends anything, whichever input led here.
    if (IsDisabled())
        return;
    const KeepAlive alive(this);
    SetValueKnown();
    // A spring-loaded button comes up again here, so the message that follows carries Off for each
    // click. A latching one keeps the state asked for: down gives On, up gives Off.
    SetDownState(down && !mSpringLoaded);
    SendButtonChangedMessage(modKeys);
    // Callers that already have an interactive change open pass false; the others get a complete
    // one here, which is cancelled if a listener throws.
    if (interactive) {
        ScBeginAndEndInteractiveChange change(this);
        ContinueInteractiveChange(modKeys);
        change.Finish();
    }
}

void UI_Button::SendButtonChangedMessage(ModKeys modKeys)
{
    const KeepAlive alive(this);
    // Must come before the message is sent, so listeners that ask for the value get the new one.
    SetValue(GetDownState() ? ButtonValue::On : ButtonValue::Off);
    UI_ButtonChangedMessage message(modKeys, *this);
    SendToChangeListeners(&message);
}

// Mouse

bool UI_Button::IsButtonCaptured() const
{
    return FindCapture(*this) != nullptr;
}

bool UI_Button::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (IsDisabled())
        return false;
    const KeepAlive alive(this);
    SendHover(event);

    if (event.IsPress(MouseButton::Left)) {
        HandlePress(event);
        return true;
    }
    // With a capture active, its End handles the release; acting here as well would perform the
    // action twice.
    if (event.IsRelease(MouseButton::Left) && mNotifyOnMouseUp && !UI_NodeManager::Get()->HasInputCapture()) {
        PerformAction(/*down=*/false, event.GetModKey(), /*interactive=*/false);
        return true;
    }
    return false;
}

void UI_Button::HandlePress(const MouseEvent& event)
{
    if (mChangeFocusOnClick)
        UI_GainKeyboardFocus(FocusChangeReason::MouseClick);
    // The capture flips the state it finds, so a spring-loaded button must be up before Begin for
    // the press to show as down.
    if (mSpringLoaded)
        SetDownState(false);

    // Acts on the press itself, without a capture, so there are no repeats and moving off the
    // button can't cancel it.
    if (mNotifyOnMouseDown) {
        const bool down = !GetDownState();
        SetDownState(down);
        PerformAction(down, event.GetModKey(), /*interactive=*/false);
    } else {
        // Repeats go to interactive listeners only. Without any, the interval is 0 and the capture
        // installs no timer.
        const float repeatInterval = InteractiveCallbackSize() != 0 ? GetDefaultButtonRepeatInterval() : 0;
        UI_NodeManager::Get()->BeginInputCapture(MakeRef<ButtonInputCapture>(this, repeatInterval, event, mModKeys));
    }
}

void UI_Button::UI_NodeChanged(NodeChange change)
{
    UI_InteractiveControlView::UI_NodeChanged(change);
    // A new parent has cost the button its timers.
    if (change == NodeChange::Parent) {
        // Checked for a parent because the change may also be a removal, after which there is
        // nothing to install the timer for.
        if (const auto capture = FindCapture(*this); capture && UI_GetParentEventRecipientNode())
            capture->InstallRepeatTimer();
    }
}

// Keyboard

bool UI_Button::UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    if (IsDisabled())
        return false;
    // Only the key going down: the key-up of an Escape that closed a window over this one comes here too.
    if (event.IsActionKeyDown() && event.CompareShortcut(Key::Escape, kNoModKeys) &&
        GetControlSetting(settings::kButtonLosesFocusOnEscape, true)) {
        UI_LoseKeyboardFocus();
        return false; // Escape goes on, to close a dialog for instance.
    }
    return UI_NodeManager::Get()->CompareControlActivateShortcut(event) && HandleControlActivateViaKeyboard(event);
}

bool UI_Button::HandleControlActivateViaKeyboard(const KeyboardEvent& event)
{
    if (event.IsActionKeyDown()) {
        mKeyboardPressInProgress = true;
        // A latching button previews the state it will have after the key comes up; a
        // spring-loaded one just goes down.
        SetDownState(mSpringLoaded || !GetDownState());
        return true;
    }
    if (!event.IsActionKeyUp())
        return false;

    mKeyboardPressInProgress = false;
    // A spring-loaded button that is no longer down has lost its press, for instance with the
    // focus, so the key-up must not act.
    if (mSpringLoaded && !GetDownState())
        return false;
    ScBeginAndEndInteractiveChange change(this);
    // The down state already shows the result for a latching button, so it is passed on as it is
    // and not flipped again.
    PerformAction(mSpringLoaded || GetDownState(), event.GetModKey(), /*interactive=*/false);
    ContinueInteractiveChange(event.GetModKey());
    change.Finish();
    return true;
}

bool UI_Button::UI_GainKeyboardFocus(FocusChangeReason reason)
{
    // The handler is installed once, when focus is first asked for; later calls find the flag set.
    if (!std::exchange(mWatchesFocus, true)) {
        InstallFocusChangedFunction(mFocusCallback.Hold<void(UI_Node*, FocusChangeReason)>(
            [this](UI_Node* node, FocusChangeReason why) { ButtonFocusChangedHandler(node, why); }));
    }
    const KeepAlive alive(this);
    const bool gained = UI_InteractiveControlView::UI_GainKeyboardFocus(reason);
    // Reaching the button by its mnemonic also presses it, with an interactive change of its own
    // since none is open.
    if (gained && reason == FocusChangeReason::Mnemonic)
        PerformAction(/*down=*/true, mModKeys, /*interactive=*/true);
    return gained;
}

void UI_Button::ButtonFocusChangedHandler(UI_Node* node, FocusChangeReason reason)
{
    // Losing focus between key-down and key-up undoes the press: a spring-loaded button comes up
    // and a latching one flips back. The exchange clears the flag, so this happens once per press.
    if (!UI_HasKeyboardFocus() && std::exchange(mKeyboardPressInProgress, false))
        SetDownState(!mSpringLoaded && !GetDownState());
}

// Modifier keys

void UI_Button::InsertModifiedToolTip(ModKeys modKeys, const UTF16String& text)
{
    mToolTips.Insert(modKeys, text);
    SetModifierKeyCallbackEnabled(true);
}

void UI_Button::SetModifierKeyCallbackEnabled(bool enabled)
{
    // Returns if nothing changes, so the callback isn't installed a second time.
    if (std::exchange(mModKeyCallbackEnabled, enabled) == enabled)
        return;
    if (enabled)
        UI_ModKeyNotifier::Get()->InstallModKeyChangedFunction(
            mModKeyCallback.Hold<void(ModKeys)>([this](ModKeys keys) { ModKeyChanged(keys); }));
    else
        mModKeyCallback.Clear();
}

void UI_Button::ModKeyChanged(ModKeys modKeys)
{
    // A button may listen only to change its label or picture; the tooltip that the host gave it then stays.
    if (std::exchange(mModKeys, modKeys) != modKeys && !mToolTips.IsEmpty())
        UI_SetToolTip(mToolTips.Choose(modKeys), kToolTipWidth);
}

// Drag and drop

bool UI_Button::AskDragSupport(DropAction action, OS_ReceiveData& data, long* effect)
{
    if (!mDragSupport)
        return false;
    DropSupportData drag{&data, effect};
    // A copy, so the function being called stays valid even if it replaces the button's drag
    // support.
    const auto function = *mDragSupport;
    return function(action, &drag);
}

bool UI_Button::UI_HandleDragEnter(PointF point, OS_ReceiveData& data, long& effect)
{
    const KeepAlive alive(this);
    // The host's function is asked first, and the base class only if it declines.
    const bool accepted = AskDragSupport(DropAction::Enter, data, &effect) ||
                          UI_InteractiveControlView::UI_HandleDragEnter(point, data, effect);
    if (accepted)
        SetDownState(true);
    return accepted;
}

bool UI_Button::UI_HandleDragOver(PointF point, OS_ReceiveData& data, long& effect)
{
    const KeepAlive alive(this);
    return AskDragSupport(DropAction::Over, data, &effect) ||
           UI_InteractiveControlView::UI_HandleDragOver(point, data, effect);
}

void UI_Button::UI_HandleDragLeave(OS_ReceiveData& data)
{
    const KeepAlive alive(this);
    // Undoes the down state that drag enter set, before any outside code is called.
    SetDownState(false);
    // Leaving has no effect to report, so the host's function gets a null effect for this action.
    if (!AskDragSupport(DropAction::Leave, data, /*effect=*/nullptr))
        UI_InteractiveControlView::UI_HandleDragLeave(data);
}

bool UI_Button::UI_HandleDrop(PointF point, OS_ReceiveData& data, long& effect)
{
    const KeepAlive alive(this);
    // The button comes up whether or not the drop is accepted.
    SetDownState(false);
    return AskDragSupport(DropAction::Drop, data, &effect) ||
           UI_InteractiveControlView::UI_HandleDrop(point, data, effect);
}

} // namespace qelui::controls
