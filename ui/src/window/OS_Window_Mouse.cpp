/*
 * Turns the system's mouse messages into MouseEvents and dispatches them. A table gives each
 * message its action, button and click count, and a builder adds the modifier keys and the kind of
 * pointing device. Moves first refresh the hover state and are then dropped while a newer one
 * waits in the queue; wheel turns go to the window under the pointer. The target's mLastClick
 * carries a series of clicks from one call to the next, so that a third press can count as three
 * although the system reports two at most.
 */
#include <qelui/ui/window/OS_Window.h>

#include "window/MessageParameters.h"

#include <qelui/ui/window/InputState.h>

namespace qelui::ui {

namespace {

using Action = MouseEvent::Action;
using WheelAxis = MouseEvent::WheelAxis;

struct MouseMessage {
    UINT message = 0;
    Action action{};
    MouseButton button = MouseButton::None;
    int systemClickCount = 0;
};

constexpr MouseMessage kMouseMessages[] = {
    {WM_MOUSEMOVE, Action::Move},
    {WM_MOUSEWHEEL, Action::Wheel},
    {WM_MOUSEHWHEEL, Action::Wheel},
    {WM_LBUTTONDOWN, Action::ButtonDown, MouseButton::Left, 1},
    {WM_LBUTTONUP, Action::ButtonUp, MouseButton::Left, 1},
    {WM_LBUTTONDBLCLK, Action::ButtonDown, MouseButton::Left, 2},
    {WM_RBUTTONDOWN, Action::ButtonDown, MouseButton::Right, 1},
    {WM_RBUTTONUP, Action::ButtonUp, MouseButton::Right, 1},
    {WM_RBUTTONDBLCLK, Action::ButtonDown, MouseButton::Right, 2},
    {WM_MBUTTONDOWN, Action::ButtonDown, MouseButton::Middle, 1},
    {WM_MBUTTONUP, Action::ButtonUp, MouseButton::Middle, 1},
    {WM_MBUTTONDBLCLK, Action::ButtonDown, MouseButton::Middle, 2},
};

// The MK_ bits lie in the low word, so a wheel message's wParam can be passed whole: the delta in
// its high word does not disturb them.
MouseButton GetHeldButtons(WPARAM keyState)
{
    const auto buttonIf = [keyState](WPARAM bit, MouseButton button) {
        return keyState & bit ? button : MouseButton::None;
    };
    return buttonIf(MK_LBUTTON, MouseButton::Left) | buttonIf(MK_MBUTTON, MouseButton::Middle) |
           buttonIf(MK_RBUTTON, MouseButton::Right);
}

// A message that the table lacks yields the defaults: a zero action, no button and a click count
// of 0. Moves and vertical wheel turns concern no single button, so theirs tells what is held
// down, possibly several at once.
MouseMessage DescribeMessage(const OS_Event& event)
{
    const auto* found = std::ranges::find(kMouseMessages, event.GetMsg(), &MouseMessage::message);
    MouseMessage description = found != std::end(kMouseMessages) ? *found : MouseMessage();
    if (event.GetMsg() == WM_MOUSEMOVE || event.GetMsg() == WM_MOUSEWHEEL)
        description.button = GetHeldButtons(event.GetWParam());
    return description;
}

/// The system signs the mouse messages that it makes from a pen or a finger.
MouseEvent::SubType GetMessageSource()
{
    // Bit 7 stays in the mask because it alone tells the two signatures apart: 0xFF515785 becomes
    // 0xFF515780, a touch, and 0xFF515705 becomes 0xFF515700, a pen.
    constexpr DWORD kSignatureMask = 0xFFFFFF80;
    constexpr DWORD kPenSignature = 0xFF515700;
    constexpr DWORD kTouchSignature = 0xFF515780;

    switch (static_cast<DWORD>(GetMessageExtraInfo()) & kSignatureMask) {
    case kPenSignature:
        return MouseEvent::SubType::Pen;
    case kTouchSignature:
        return MouseEvent::SubType::Touch;
    default:
        return MouseEvent::SubType::Mouse;
    }
}

/// Whole notches, though at least one: a smooth wheel turns by less.
int GetWheelNotches(const OS_Event& event)
{
    const int delta = GET_WHEEL_DELTA_WPARAM(event.GetWParam());
    // With WHEEL_DELTA at 120, a delta of 30 gives 1, -30 gives -1, and 300 gives 2, as the
    // division drops the rest. A delta of 0 stays 0.
    const int notches = std::abs(delta) < WHEEL_DELTA ? std::clamp(delta, -1, 1) : delta / WHEEL_DELTA;
    return event.GetMsg() == WM_MOUSEHWHEEL ? -notches : notches;
}

/// What the thread's state adds to a message. It is read at once, as hooks may handle further messages.
class MouseEventBuilder {
public:
    explicit MouseEventBuilder(const OS_Event& event) : mEvent(event) {}

    MouseEvent Build(Action action, MouseButton buttons, int clickCount, const PointF& position) const
    {
        const int notches = action == Action::Wheel ? GetWheelNotches(mEvent) : 0;
        const WheelAxis axis = mEvent.GetMsg() == WM_MOUSEHWHEEL ? WheelAxis::Horizontal : WheelAxis::Vertical;
        return MouseEvent(action, buttons, clickCount, position, mModKeys, mEvent, notches, axis,
                          /*rotationDegrees=*/0, /*magnificationAmount=*/0, {}, /*wheelDeltaX=*/0, mSource);
    }

private:
    // Held by reference, so the event must outlive the builder.
    const OS_Event& mEvent;
    ModKeys mModKeys = utility::GetRecentEventModKeys();
    MouseEvent::SubType mSource = GetMessageSource();
};

bool IsMouseMoveQueued(HWND window)
{
    MSG message;
    // PM_NOREMOVE leaves the newer move in the queue, to arrive as a message of its own.
    return PeekMessageW(&message, window, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE);
}

bool IsInDoubleClickArea(const Point32& offset)
{
    // The metrics span the whole area around the click, hence half to each side: a width of 4
    // admits offsets from -2 to 2.
    return std::abs(offset.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(offset.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

bool IsButtonAction(Action action)
{
    return action == Action::ButtonDown || action == Action::ButtonUp;
}

} // namespace

bool OS_Window::UI_DispatchMouseEventFromOS(OS_Event* event)
{
    const KeepAlive self(this);
    if (event->GetMsg() == WM_MOUSELEAVE) {
        HandleMouseLeave(*event);
        return true;
    }

    const MouseEventBuilder builder(*event);
    const auto [message, action, buttons, systemClickCount] = DescribeMessage(*event);
    const Point32 point = UnpackPoint(event->GetLParam());
    if (action == Action::Move) {
        // Hover is updated before the queue is checked, so it follows even those moves that are
        // then dropped.
        const MouseEvent hover = builder.Build(Action::Hover, buttons, 0, PointF(point));
        UI_InstallMouseLeavingMessage(hover);
        UI_UpdateMouseOverState(hover);
        // Of a burst of moves only the last is worth dispatching.
        if (IsMouseMoveQueued(event->GetHWnd()))
            return false;
    }

    // The system sends the wheel to the focus, in screen coordinates; it belongs to the window under the pointer.
    const bool isWheel = action == Action::Wheel;
    OS_Window& target = isWheel ? WindowForScreenPoint(point) : *this;
    const KeepAlive keepTarget(target);
    const PointF position = isWheel ? target.UI_GlobalToLocalF(PointF(point)) : PointF(point);
    // Asked for wheel turns too, as any action but a move within the series ends the target's
    // series unless it is a button's.
    const int clickCount = target.UI_GetClickCount(systemClickCount, action, buttons, point);
    return target.UI_DispatchMouseEvent(builder.Build(action, buttons, clickCount, position),
                                        /*skipOSChildren=*/!isWheel);
}

void OS_Window::HandleMouseLeave(const OS_Event& event)
{
    // WM_MOUSELEAVE carries no position, so the pointer is asked for, in screen coordinates, and
    // converted for the window entered or, without one, for this window.
    const Point32 pointer = GetGlobalMousePosition();
    OS_Window* entered = GetWindowFromMouse(pointer);
    const KeepAlive keepEntered(entered);
    const PointF position = (entered ? entered : this)->UI_GlobalToLocalF(PointF(pointer));
    const MouseEvent hover = MouseEventBuilder(event).Build(Action::Hover, MouseButton::None, 0, position);
    if (entered)
        entered->UI_UpdateMouseOverState(hover);
    else
        UI_MouseExited(&hover, this);
}

OS_Window& OS_Window::WindowForScreenPoint(const Point32& screenPoint)
{
    OS_Window* window = GetWindowFromMouse(screenPoint);
    // A disabled window must not receive input, so this window takes it instead, as it does where
    // no window is found.
    return window && IsWindowEnabled(window->mWindow) ? *window : *this;
}

void OS_Window::UI_InstallMouseLeavingMessage(const MouseEvent&)
{
    // The system drops the request once it has sent WM_MOUSELEAVE, so each move asks again.
    TRACKMOUSEEVENT request{sizeof(request), TME_LEAVE, mWindow, HOVER_DEFAULT};
    if (mWindow)
        TrackMouseEvent(&request);
}

int OS_Window::UI_GetClickCount(int systemCount, MouseEvent::Action action, MouseButton buttons,
                                const Point32& position)
{
    constexpr double kSecondsPerMillisecond = 0.001;
    constexpr int kDoubleClick = 2;

    const utility::OS_Time now = utility::CurrentTime();
    // The times differ in seconds while the system's limit is in milliseconds: 500 becomes 0.5.
    const bool inSeries = mLastClick.time.IsValid() && IsButtonAction(mLastClick.action) &&
                          now - mLastClick.time < GetDoubleClickTime() * kSecondsPerMillisecond;

    // Such a move leaves the series open.
    if (inSeries && action == Action::Move &&
        (mLastClick.count <= kDoubleClick || IsInDoubleClickArea(position - mLastClick.position)))
        return mLastClick.count;

    int count = systemCount;
    // The system's own count stands after a first click, as it then reports the double click
    // itself. Beyond that it starts again at 1: after a count of 2, the release stays at 2 and the
    // next press, reported as 1, becomes 3.
    if (inSeries && IsButtonAction(action) && buttons == mLastClick.buttons && mLastClick.count != 1)
        count = mLastClick.count + (action == Action::ButtonDown ? 1 : 0);

    mLastClick.time = now;
    mLastClick.action = action;
    mLastClick.buttons = buttons;
    // A release renews the time but not the count or position, so movement is measured from the
    // last press.
    if (action == Action::ButtonDown) {
        mLastClick.count = count;
        mLastClick.position = position;
    }
    return count;
}

} // namespace qelui::ui
