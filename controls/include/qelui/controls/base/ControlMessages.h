#pragma once

#include <qelui/controls/base/ControlState.h>
#include <qelui/ui/input/MouseEvent.h>
#include <qelui/ui/node/MessageT.h>

#include <concepts>
#include <type_traits>

namespace qelui::controls {

class UI_ControlView;

/// A message about a control. Static texts and images send one as it is when they are clicked.
class QELUI_API UI_ControlMessage : public ui::UI_NodeMessage {
public:
    /// A message whose subject is `control`; the message does not keep it alive.
    explicit UI_ControlMessage(UI_ControlView& control);

    /// The subject; raises the invalid-type-conversion error when that is no control.
    UI_ControlView* GetControl();
    /// The subject; raises the invalid-type-conversion error when that is no control.
    const UI_ControlView* GetControl() const;
    /// Makes `control` the subject; a control forwards a child's message as its own this way.
    void SetControl(UI_ControlView* control);
};

/// A message from a control that cannot change while it waits for the answer.
class QELUI_API UI_ConstControlMessage : public ui::UI_ConstNodeMessage {
public:
    /// A message whose subject is `control`; the message does not keep it alive.
    explicit UI_ConstControlMessage(const UI_ControlView& control);

    /// The subject; raises the invalid-type-conversion error when that is no control.
    const UI_ControlView* GetControl() const;
};

/// The user has changed the control's value.
class QELUI_API UI_ControlChangedMessage : public UI_ControlMessage {
public:
    /// The change has happened already: read the new value from `control`.
    explicit UI_ControlChangedMessage(UI_ControlView& control) : UI_ControlMessage(control) {}
};

/// A button has performed its action.
class QELUI_API UI_ButtonChangedMessage : public UI_ControlChangedMessage {
public:
    /// `modKeys` are the modifier keys held when the action ran.
    UI_ButtonChangedMessage(ui::ModKeys modKeys, UI_ControlView& control)
        : UI_ControlChangedMessage(control), mModKeys(modKeys)
    {}

    /// The modifier keys held when the action ran, for buttons that act differently with them.
    ui::ModKeys GetModKeys() const { return mModKeys; }

private:
    ui::ModKeys mModKeys;
};

/// One step of a change that takes time: Begin, any number of Continue, then Finish or Cancel.
class QELUI_API UI_InteractiveControlChangedMessage : public UI_ControlMessage {
public:
    /// Which step of the change this is.
    enum class ChangeMessage : int { Begin = 0, Continue = 1, Finish = 2, Cancel = 3 };

    /// `step` of a change of `control`, with the modifier keys held at that step.
    UI_InteractiveControlChangedMessage(ChangeMessage step, ui::ModKeys modKeys, UI_ControlView& control)
        : UI_ControlMessage(control), mStep(step), mModKeys(modKeys)
    {}

    /// Which step of the change this is.
    ChangeMessage GetChangeMessage() const { return mStep; }
    /// The modifier keys held at this step.
    ui::ModKeys GetModKeys() const { return mModKeys; }

private:
    ChangeMessage mStep;
    ui::ModKeys mModKeys;
};

using ChangeMessage = UI_InteractiveControlChangedMessage::ChangeMessage;

/// A step of a number control's change, with how the user makes it.
class QELUI_API UI_InteractiveNumberEditControlChangedMessage : public UI_InteractiveControlChangedMessage {
public:
    /// How the user makes a number control's change.
    enum class ChangeType : int {
        Step = 0, ///< By keys, by scrubbing or with a stepper.
        Wheel = 2,
    };

    /// `type` tells how the user makes the change.
    UI_InteractiveNumberEditControlChangedMessage(ChangeMessage step, ui::ModKeys modKeys, UI_ControlView& control,
                                                  ChangeType type)
        : UI_InteractiveControlChangedMessage(step, modKeys, control), mType(type)
    {}

    /// How the user makes the change.
    ChangeType GetChangeType() const { return mType; }

private:
    ChangeType mType;
};

/// Asks for the picture of a control in some state. The handler answers with SetImage and keeps the image alive.
class QELUI_API UI_PictureSupplyMessage : public UI_ConstControlMessage {
public:
    /// `state` is the state that the picture is for; see GetDrawSupplier for `supplier`.
    UI_PictureSupplyMessage(ControlState state, const UI_ControlView& control, ui::ModKeys modKeys = ui::kNoModKeys,
                            const limner::SupplierInterface* supplier = nullptr)
        : UI_ConstControlMessage(control), mState(state), mModKeys(modKeys), mSupplier(supplier)
    {}

    /// The state that the picture is for.
    ControlState GetStateFlags() const { return mState; }
    /// Lets a handler that passes the request on ask for another state.
    void SetStateFlags(ControlState state) { mState = state; }
    /// The modifier keys held, for pictures that show them.
    ui::ModKeys GetModKeys() const { return mModKeys; }

    /// The answer; null until a handler sets one.
    const limner::ImageInterface* GetImage() const { return mImage; }
    /// The image must outlive the drawing that asked; the message does not own it.
    void SetImage(const limner::ImageInterface* image) { mImage = image; }

    /// The supplier that the image is for: the one given, or else the control's, which is null outside a window.
    const limner::SupplierInterface* GetDrawSupplier() const;

private:
    ControlState mState;
    ui::ModKeys mModKeys;
    const limner::SupplierInterface* mSupplier;
    const limner::ImageInterface* mImage = nullptr;
};

/// The pointer has moved over the control (Move) or has left it (Hover).
class QELUI_API UI_HoverMessage : public UI_ControlMessage {
public:
    /// `event` is the move or the leave that the pointer made.
    UI_HoverMessage(UI_ControlView& control, const ui::MouseEvent& event) : UI_ControlMessage(control), mEvent(event) {}

    /// Whether the pointer moved over the control (Move) or left it (Hover).
    bool IsAction(ui::MouseEvent::Action action) const { return mEvent.IsAction(action); }

private:
    ui::MouseEvent mEvent;
};

/// What a host installs on a control. It stops listening by emptying the function.
using ControlListener = SharedFunction<void(ui::UI_NodeMessage*)>;
using ControlListeners = SharedFunctions<void(ui::UI_NodeMessage*)>;
/// The same for picture requests.
using ConstControlListener = SharedFunction<void(ui::UI_ConstNodeMessage*)>;
using ConstControlListeners = SharedFunctions<void(ui::UI_ConstNodeMessage*)>;

namespace detail {

template <class Message>
using MessageBase = std::conditional_t<std::derived_from<Message, ui::UI_ConstNodeMessage>, ui::UI_ConstNodeMessage,
                                       ui::UI_NodeMessage>;

template <class Message, class Handler>
auto ForMessagesOfType(Handler handler)
{
    return [handler = std::move(handler)](MessageBase<Message>* message) {
        if (auto* const typed = dynamic_cast<Message*>(message)) {
            if constexpr (std::invocable<const Handler&, Message*>)
                handler(typed);
            else
                handler();
        }
    };
}

} // namespace detail

/// Makes a listener of a handler that takes a `Message*`, or nothing. Messages of other classes pass it by.
///
///     button->NotifyWhenChanged(MakeListener([] { Save(); }));
template <class Message = ui::UI_NodeMessage, class Handler>
auto MakeListener(Handler handler)
{
    return MakeSharedFunction<void(detail::MessageBase<Message>*)>(
        detail::ForMessagesOfType<Message>(std::move(handler)));
}

/// The same for a handler that refers to its owner: it is emptied when the owner's list dies.
template <class Message = ui::UI_NodeMessage, class Handler>
auto HoldListener(HeldFunctions& owner, Handler handler)
{
    return owner.Hold<void(detail::MessageBase<Message>*)>(detail::ForMessagesOfType<Message>(std::move(handler)));
}

} // namespace qelui::controls
