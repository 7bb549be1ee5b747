/*
 * Follows a mouse press on a button until it is released or cancelled. Begin flips the down state
 * and opens an interactive change, moves and timer ticks update it, and End either performs the
 * action or restores the button. End closes the change with a finish or a cancel to match Begin.
 */
#include <qelui/controls/buttons/ButtonInputCapture.h>

#include <qelui/platform/utility/CheckedDynamicCast.h>

namespace qelui::controls {

using namespace ui;

ButtonInputCapture::ButtonInputCapture(UI_ButtonPtr button, float repeatInterval, const MouseEvent& press,
                                       ModKeys modKeys)
    : InputCapture(std::move(button), press),
      mRepeatInterval(repeatInterval),
      mModKeys(modKeys),
      mTimerID(UI_NodeManager::Get()->GetUniqueTimerID())
{}

UI_ButtonPtr ButtonInputCapture::GetButton() const
{
    return utility::CheckedDynamicCast<UI_Button>(GetNode());
}

void ButtonInputCapture::InstallRepeatTimer()
{
    // An interval of 0 means no repeats. The button calls this again after it gets a new parent,
    // with the same timer ID.
    if (mRepeatInterval != 0)
        GetButton()->UI_InstallTimer(mRepeatInterval, mTimerID);
}

void ButtonInputCapture::Begin()
{
    const UI_ButtonPtr button = GetButton();
    mPressTime = utility::CurrentTime();
    InstallRepeatTimer();
    // Must be read before the flip below, as moves, repeats and End all compare with it. A latched
    // button that was down thus looks up while it is held.
    mInitiallyDown = button->GetDownState();
    button->SetDownState(!mInitiallyDown);
    button->BeginInteractiveChange();
    button->UI_Invalidate();
}

bool ButtonInputCapture::DoMouseEvent(const MouseEvent& event)
{
    const UI_ButtonPtr button = GetButton();
    if (event.IsAction(MouseEvent::Action::Move)) {
        // Leaving the button shows the state from before the press, and coming back shows the
        // pressed one again.
        button->SetDownState(button->UI_IsMouseOver() ? !mInitiallyDown : mInitiallyDown);
        return true;
    }
    if (event.IsEndDragEvent(GetInitialMouseEvent())) {
        // End passes these keys on with the action, so the keys held at release count, not those
        // at the press.
        mModKeys = event.GetModKey();
        // Releasing away from the button cancels the press.
        UI_NodeManager::Get()->EndInputCapture(/*cancel=*/!button->UI_HitTest(event.GetPosition()));
    }
    return false;
}

bool ButtonInputCapture::DoTimerNotify(long timerID)
{
    if (timerID != mTimerID)
        return false;
    const UI_ButtonPtr button = GetButton();
    const bool looksPressed = button->GetDownState() != mInitiallyDown;
    // Repeats start after the default delay and pause while the pointer is off the button.
    if (looksPressed && utility::CurrentTime() - mPressTime > UI_Button::GetDefaultButtonRepeatDelay()) {
        mRepeated = true;
        button->ContinueInteractiveChange();
    }
    return true;
}

void ButtonInputCapture::End()
{
    const UI_ButtonPtr button = GetButton();
    button->UI_RemoveTimer(mTimerID);

    // A button that was disabled while it was held will not act, and must not stay pressed either.
    if (HasBeenCancelled() || button->IsDisabled())
        button->SetDownState(mInitiallyDown);

    if (HasBeenCancelled()) {
        button->CancelInteractiveChange();
    } else {
        // Not interactive, because Begin has already opened a change; otherwise a second one would
        // be nested in it.
        button->PerformAction(!mInitiallyDown, mModKeys, /*interactive=*/false);
        // A press too short to repeat still sends one continue step before the finish.
        if (!mRepeated)
            button->ContinueInteractiveChange(mModKeys);
        button->FinishInteractiveChange();
    }
    button->UI_Invalidate();
}

} // namespace qelui::controls
