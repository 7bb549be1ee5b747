#pragma once

#include <qelui/ui/input/EventCapture.h>
#include <qelui/ui/input/MouseEvent.h>

namespace qelui::ui {

/// Follows a mouse drag. A node derives its own and begins it when a button goes down:
///
///     if (event.IsPress(MouseButton::Left))
///         UI_NodeManager::Get()->BeginInputCapture(MakeRef<ThumbCapture>(this, event));
///
/// From then on the capture gets every mouse event, key and cursor request, and the tree gets none; only a press
/// during a wheel capture, which ends it, goes on to the tree as well.
class QELUI_API InputCapture : public EventCapture {
public:
    /// `initialEvent` is the event that starts the drag, in the node's coordinates.
    InputCapture(UI_NodePtr node, const MouseEvent& initialEvent);

    /// Whether a press began the capture, as for a drag.
    bool IsMouseClickCapture() const { return mInitialEvent.IsAction(MouseEvent::Action::ButtonDown); }
    /// Whether a wheel turn began the capture.
    bool IsMouseWheelCapture() const { return mInitialEvent.IsAction(MouseEvent::Action::Wheel); }

protected:
    /// Gets each event in the node's coordinates. The capture ends when this answers false to the release of the
    /// button that began it; the answer to any other event changes nothing.
    virtual bool DoMouseEvent(const MouseEvent& /*event*/) { return false; }

    /// The event that began the capture.
    const MouseEvent& GetInitialMouseEvent() const { return mInitialEvent; }

    /// The event before the one being handled, Hover events apart; at first the initial event.
    const MouseEvent& GetPreviousMouseEvent() const { return mPreviousEvent; }

private:
    friend class UI_Node;

    MouseEvent mInitialEvent;
    MouseEvent mPreviousEvent;
};

using InputCapturePtr = boost::intrusive_ptr<InputCapture>;

} // namespace qelui::ui
