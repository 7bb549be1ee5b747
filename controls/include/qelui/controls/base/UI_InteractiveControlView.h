#pragma once

#include <qelui/controls/base/UI_ControlView.h>

namespace qelui::controls {

/// A control whose value the user changes over time, by dragging or typing. It announces each such change as Begin,
/// any number of Continue, and Finish or Cancel. The value-changed message is sent besides these, not in their place.
class QELUI_API UI_InteractiveControlView : public UI_ControlView {
public:
    /// A control as UI_ControlView makes it; its node id is "UI_InteractiveControlView".
    UI_InteractiveControlView();

    /// Gets UI_InteractiveControlChangedMessage.
    void NotifyWhenChangedInteractively(ControlListener listener) { mInteractiveListeners.Add(std::move(listener)); }

protected:
    /// Begins a change, and cancels it at the end of the scope unless it was finished. Keeps the control alive.
    class QELUI_API ScBeginAndEndInteractiveChange : private boost::noncopyable {
    public:
        /// Sends Begin at once; `control` must not be null.
        explicit ScBeginAndEndInteractiveChange(UI_InteractiveControlView* control);
        ~ScBeginAndEndInteractiveChange();

        /// Only the first call counts.
        void Finish();

    private:
        KeepAlive mAlive;
        UI_InteractiveControlView* mControl;
        bool mFinished = false;
    };

    /// Marks a change as pending and sends Begin.
    void BeginInteractiveChange();
    /// Sends a Continue step with the modifier keys held.
    void ContinueInteractiveChange(ui::ModKeys modKeys = ui::kNoModKeys);
    /// Sends the given message, as this control's own.
    void ContinueInteractiveChange(UI_InteractiveControlChangedMessage* message);
    /// Sends Finish and ends the pending change.
    void FinishInteractiveChange();
    /// Sends Cancel and ends the pending change.
    void CancelInteractiveChange();
    /// Sends the value-changed message, for the end of a change that the user made.
    void FinishedUserChange() { SendValueChangedMessage(); }

    /// True from before the listeners hear of Begin until after they have heard of Finish or Cancel.
    bool IsChangePending() const { return mChangePending; }
    /// Counts emptied listeners too, until they are swept out.
    std::size_t InteractiveCallbackSize() const { return mInteractiveListeners.GetEntryCount(); }

    /// Makes a child's change this control's own; its Finish is followed by the value-changed message.
    void ForwardInteractiveControlMessageFromChild(UI_InteractiveControlChangedMessage* message);

private:
    void SendStep(ChangeMessage step, ui::ModKeys modKeys = ui::kNoModKeys);
    void EndChange(ChangeMessage step);

    ControlListeners mInteractiveListeners;
    bool mChangePending = false;
};

} // namespace qelui::controls
