/*
 * Sends an interactive change to the listeners as a begin step, continue steps, and then a finish
 * or a cancel. A change that comes up from a child is replayed through the same methods, so this
 * control's pending flag follows it. The scope class pairs its begin with one ending: a finish if
 * Finish was called, otherwise a cancel from the destructor.
 */
#include <qelui/controls/base/UI_InteractiveControlView.h>

namespace qelui::controls {

UI_InteractiveControlView::UI_InteractiveControlView()
{
    UI_SetNodeID("UI_InteractiveControlView");
}

void UI_InteractiveControlView::BeginInteractiveChange()
{
    // Set before the step goes out, so a listener called for Begin already finds the change
    // pending.
    mChangePending = true;
    SendStep(ChangeMessage::Begin);
}

void UI_InteractiveControlView::ContinueInteractiveChange(ui::ModKeys modKeys)
{
    SendStep(ChangeMessage::Continue, modKeys);
}

void UI_InteractiveControlView::ContinueInteractiveChange(UI_InteractiveControlChangedMessage* message)
{
    SendAsOwn(mInteractiveListeners, message);
}

void UI_InteractiveControlView::FinishInteractiveChange()
{
    EndChange(ChangeMessage::Finish);
}

void UI_InteractiveControlView::CancelInteractiveChange()
{
    EndChange(ChangeMessage::Cancel);
}

void UI_InteractiveControlView::ForwardInteractiveControlMessageFromChild(UI_InteractiveControlChangedMessage* message)
{
    // Listeners run during the sends below, and the Finish case sends twice, so the control must
    // outlive the first send.
    const KeepAlive alive(this);
    switch (message->GetChangeMessage()) {
    case ChangeMessage::Begin:
        BeginInteractiveChange();
        break;
    case ChangeMessage::Continue:
        ContinueInteractiveChange(message);
        break;
    case ChangeMessage::Finish:
        FinishInteractiveChange();
        SendValueChangedMessage();
        break;
    case ChangeMessage::Cancel:
        CancelInteractiveChange();
        break;
    }
}

void UI_InteractiveControlView::SendStep(ChangeMessage step, ui::ModKeys modKeys)
{
    // The message lives on the stack, so it is valid only while the send runs.
    UI_InteractiveControlChangedMessage message(step, modKeys, *this);
    SendControlMessages(mInteractiveListeners, &message);
}

void UI_InteractiveControlView::EndChange(ChangeMessage step)
{
    const KeepAlive alive(this);
    SendStep(step);
    // Cleared after the send, so listeners still see the change as pending during its last step.
    mChangePending = false;
}

UI_InteractiveControlView::ScBeginAndEndInteractiveChange::ScBeginAndEndInteractiveChange(
    UI_InteractiveControlView* control)
    : mAlive(control), mControl(control)
{
    mControl->BeginInteractiveChange();
}

UI_InteractiveControlView::ScBeginAndEndInteractiveChange::~ScBeginAndEndInteractiveChange()
{
    if (!mFinished)
        GuardedCall([this] { mControl->CancelInteractiveChange(); });
}

void UI_InteractiveControlView::ScBeginAndEndInteractiveChange::Finish()
{
    // The flag is set before the call, so a second Finish does nothing and an exception from a
    // listener isn't followed by a cancel as well.
    if (!std::exchange(mFinished, true))
        mControl->FinishInteractiveChange();
}

} // namespace qelui::controls
