/*
 * Keeps the state that controls share and tells listeners about changes and mouse events. Setters
 * store and redraw through SetAndInvalidate, and GetControlState merges the stored flags with
 * mouse and focus. Messages are built on the stack, so a listener must not keep one. They pass
 * through the SendTo helpers, which hold the subject alive, since a listener may release the
 * control meanwhile.
 */
#include <qelui/controls/base/UI_ControlView.h>

#include <qelui/drawing/theme/Theme.h>

namespace qelui::controls {

using namespace ui;

namespace {

template <class Message>
void SendTo(const SharedFunction<void(Message*)>& listener, Message* message)
{
    if (!IsCallable(listener))
        return;
    const KeepAlive alive(message->GetSubject());
    const auto function = *listener; // The listener may empty or replace itself.
    function(message);
}

template <class Message>
void SendTo(const SharedFunctions<void(Message*)>& listeners, Message* message)
{
    const KeepAlive alive(message->GetSubject());
    listeners.CallEach(message);
}

} // namespace

UI_ControlView::UI_ControlView()
{
    UI_SetNodeID("UI_ControlView");
}

UI_ControlView::~UI_ControlView() = default;

float UI_ControlView::DefaultTextSize()
{
    return GetFontSize(DefaultTextSizeId());
}

std::size_t UI_ControlView::DefaultTextSizeId()
{
    return kFontUI;
}

// A repeated call changes nothing, so KnownValueStateChanged runs only when the flag flips.
void UI_ControlView::SetValueUnknown()
{
    if (SetAndInvalidate(mValueUnknown, true))
        KnownValueStateChanged();
}

void UI_ControlView::SetValueKnown()
{
    if (SetAndInvalidate(mValueUnknown, false))
        KnownValueStateChanged();
}

void UI_ControlView::KnownValueStateChanged()
{
    if (!mUnknownStateFunction)
        return;
    // The control is held because the callback may release it, and the function is copied because
    // the callback may replace the member that holds it.
    const KeepAlive alive(this);
    const auto function = *mUnknownStateFunction;
    function(this);
}

void UI_ControlView::SetDownState(bool down)
{
    SetAndInvalidate(mDown, down);
}

void UI_ControlView::SetWantsKeyboardFocus(bool wants)
{
    SetAndInvalidate(mWantsKeyboardFocus, wants);
}

void UI_ControlView::SetSuppressFocusDrawing(bool suppress)
{
    SetAndInvalidate(mSuppressFocusDrawing, suppress);
}

// With asDrawn the answer is what to paint, not what is true: during an input capture, a hovered
// control counts as such only when DoDrawRollover agrees. A button that the mouse crosses while a
// slider is dragged stays plain.
ControlState UI_ControlView::GetControlState(bool asDrawn) const
{
    bool rollover = UI_IsMouseOver();
    bool focused = UI_HasKeyboardFocus();
    if (asDrawn) {
        if (const InputCapturePtr capture = UI_NodeManager::Get()->GetActiveInputCapture(); capture && rollover)
            rollover = DoDrawRollover(capture);
        focused = focused && !mSuppressFocusDrawing;
    }
    return ControlState()
        .With(kControlDown, mDown)
        .With(kControlRollover, rollover)
        .With(kControlDisabled, UI_IsDisabled())
        .With(kControlFocused, focused);
}

bool UI_ControlView::DoDrawRollover(InputCapturePtr capture) const
{
    const UI_NodePtr node = capture ? capture->GetNode() : nullptr;
    return node && (node == this || node->UI_IsChildOf(*this));
}

bool UI_ControlView::UI_WantsKeyboardFocus() const
{
    return mWantsKeyboardFocus && !UI_IsDisabled();
}

bool UI_ControlView::UI_GainKeyboardFocus(FocusChangeReason reason)
{
    // A reason of Lost is refused before the base class is asked.
    return reason != FocusChangeReason::Lost && UI_SubView::UI_GainKeyboardFocus(reason);
}

void UI_ControlView::SendValueChangedMessage()
{
    UI_ControlChangedMessage message(*this);
    SendToChangeListeners(&message);
}

void UI_ControlView::SendHover(const MouseEvent& event)
{
    if (!event.IsAction(MouseEvent::Action::Move) && !event.IsAction(MouseEvent::Action::Hover))
        return;
    UI_HoverMessage message(*this, event);
    SendControlMessages(mHoverListeners, &message);
}

// Answers true only for a press that had change listeners to tell; hovering does not claim the
// event. The control is held because a hover listener may release it before mChangeListeners is
// read.
bool UI_ControlView::ReportHoverAndPress(const MouseEvent& event)
{
    if (IsDisabled())
        return false;
    const KeepAlive alive(this);
    SendHover(event);
    if (!event.IsAction(MouseEvent::Action::ButtonDown) || mChangeListeners.IsEmpty())
        return false;
    UI_ControlMessage message(*this);
    SendToChangeListeners(&message);
    return true;
}

// The listener answers by putting an image into the message, which is read after the call. If it
// is not callable, the message's initial image is returned.
const limner::ImageInterface* UI_ControlView::RequestImage(const ConstControlListener& supplyFunction) const
{
    UI_PictureSupplyMessage message(GetControlState(/*asDrawn=*/true), *this);
    SendControlMessage(supplyFunction, &message);
    return message.GetImage();
}

void UI_ControlView::SendAsOwn(const ControlListeners& listeners, UI_ControlMessage* message)
{
    // The old subject is captured before SetControl replaces it and comes back on leaving, so the
    // sender can go on using the message for its own control.
    const ScExit restoreSubject([message, subject = message->GetSubject()] { message->SetSubject(subject); });
    message->SetControl(this);
    SendControlMessages(listeners, message);
}

void UI_ControlView::SendControlMessage(const ControlListener& listener, UI_NodeMessage* message)
{
    SendTo(listener, message);
}

void UI_ControlView::SendControlMessage(const ConstControlListener& listener, UI_ConstNodeMessage* message)
{
    SendTo(listener, message);
}

void UI_ControlView::SendControlMessages(const ControlListeners& listeners, UI_NodeMessage* message)
{
    SendTo(listeners, message);
}

void UI_ControlView::SendControlMessages(const ConstControlListeners& listeners, UI_ConstNodeMessage* message)
{
    SendTo(listeners, message);
}

// Equal text costs no redraw. The answer says whether storedText changed.
bool SetControlStringAndInvalidate(UI_ControlView* control, const UTF16String& text, UTF16String& storedText)
{
    Require(control != nullptr);
    if (storedText == text)
        return false;
    storedText = text;
    control->UI_Invalidate();
    return true;
}

} // namespace qelui::controls
