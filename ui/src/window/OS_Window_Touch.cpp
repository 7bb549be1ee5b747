/*
 * Handles touch, gesture and pen flick messages. Touch contacts are gathered into one
 * MultiTouchEvent for UI_Node to dispatch, while gestures and flicks become MouseEvents for the
 * window under their screen point. Touch and gesture messages bring a system handle, which is read
 * first and then closed by a scope guard. DispatchTouchEventToNode delivers a touch event to a
 * node's window, or to the one under the touch, and posts it where that window belongs to another
 * thread.
 */
#include <qelui/ui/window/OS_Window.h>

#include "touch/TouchSystem.h"
#include "window/MessageParameters.h"
#include "window/PostedTouches.h"

#include <qelui/platform/win32/Conversions.h>
#include <qelui/ui/input/MultiTouchEvent.h>
#include <qelui/ui/window/InputState.h>

namespace qelui::ui {

namespace {

using Action = MouseEvent::Action;
using SwipeDirection = MouseEvent::SwipeDirection;
using TouchState = TouchEvent::TouchState;

// The first flag in the table that is set wins, so a contact with both TOUCHEVENTF_DOWN and
// TOUCHEVENTF_INRANGE is a TouchDown. The fallback is returned where none is set.
TouchState GetTouchState(DWORD flags, TouchState fallback)
{
    constexpr std::pair<DWORD, TouchState> kStatesByPrecedence[] = {
        {TOUCHEVENTF_DOWN, TouchState::TouchDown},
        {TOUCHEVENTF_MOVE, TouchState::TouchMove},
        {TOUCHEVENTF_UP, TouchState::TouchUp},
        {TOUCHEVENTF_INRANGE, TouchState::TouchInRange},
    };
    for (const auto& [flag, state] : kStatesByPrecedence) {
        if (flags & flag)
            return state;
    }
    return fallback;
}

MultiTouchEvent MakeTouchEvent(const std::vector<TOUCHINPUT>& inputs, const OS_Event& event)
{
    // Touch input comes in hundredths of a pixel: an x of 12345 becomes 123.45, the fraction kept
    // by dividing as floating point.
    constexpr float kUnitsPerPixel = 100;

    std::vector<TouchEvent> touches;
    TouchState state = TouchState::None;
    for (const TOUCHINPUT& input : inputs) {
        // A contact without a known flag takes the state of the contact before it, or None if it
        // is the first.
        state = GetTouchState(input.dwFlags, state);
        const Flags<DWORD> flags = input.dwFlags;
        touches.emplace_back(PointF(Point32(input.x, input.y)) / kUnitsPerPixel, static_cast<int>(input.dwID), state,
                             input.dwMask, utility::CurrentTime(), flags.Test(TOUCHEVENTF_PRIMARY),
                             flags.Test(TOUCHEVENTF_NOCOALESCE), flags.Test(TOUCHEVENTF_PALM));
    }
    // The event as a whole is placed at its first contact, or at the origin if there are none.
    return MultiTouchEvent(touches, static_cast<int>(touches.size()), event,
                           touches.empty() ? PointF() : touches.front().GetTouchPosition());
}

bool HandleTouch(const OS_Event& event)
{
    const auto handle = reinterpret_cast<HTOUCHINPUT>(event.GetLParam());
    // The low word of wParam is the number of contacts, and the buffer must have room for them
    // before the call fills it.
    std::vector<TOUCHINPUT> inputs(LOWORD(event.GetWParam()));
    if (!GetTouchSystem().getTouchInputInfo(handle, static_cast<UINT>(inputs.size()), inputs.data(),
                                            sizeof(TOUCHINPUT)))
        return false;
    // Armed only once the handle has been read; on failure it is left open for whoever handles the
    // message next.
    const ScExit close([handle] { GetTouchSystem().closeTouchInputHandle(handle); });
    UI_Node::UI_DispatchTouchEvent(MakeTouchEvent(inputs, event));
    return true;
}

/// Hosts are tuned to this scale, which gives half the angle in degrees.
float GetRotation(WORD argument)
{
    constexpr double kHalfDegreesPerRadian = 28.647889757359977;
    // The macro maps 0 to 65535 onto -2π to 2π, so the ends come out as about -180 and 180, for
    // turns of -360 and 360 degrees.
    return static_cast<float>(GID_ROTATE_ANGLE_FROM_ARGUMENT(argument) * kHalfDegreesPerRadian);
}

Action GetGestureAction(DWORD gesture)
{
    switch (gesture) {
    case GID_BEGIN:
        return Action::GestureBegin;
    case GID_END:
        return Action::GestureEnd;
    case GID_ZOOM:
        return Action::Magnify;
    case GID_PAN:
        return Action::Pan;
    case GID_ROTATE:
        return Action::Rotate;
    default:
        return Action{};
    }
}

MouseEvent MakeGestureEvent(const GESTUREINFO& gesture, const PointF& position, const OS_Event& event)
{
    const Action action = GetGestureAction(gesture.dwID);
    const WORD argument = LOWORD(gesture.ullArguments);
    // Begin and pan carry the position itself in the wheel deltas, not a difference: at (40, 25)
    // the vertical delta is 25 and the horizontal one 40. Other gestures carry zeros.
    const Point32 deltas = action == Action::GestureBegin || action == Action::Pan ? Point32(position) : Point32();
    return MouseEvent(action, MouseButton::None, /*clickCount=*/0, position, utility::GetRecentEventModKeys(), event,
                      deltas.y, MouseEvent::WheelAxis::Vertical, action == Action::Rotate ? GetRotation(argument) : 0,
                      action == Action::Magnify ? argument : 0, {}, deltas.x);
}

SwipeDirection GetFlickDirection(WPARAM flickData)
{
    // The system numbers eight directions anticlockwise from the right; the diagonal ones have no swipe of their own.
    enum Direction { kUp = 2, kLeft = 4, kDown = 6 };
    constexpr int kDirectionShift = 5;
    constexpr WPARAM kDirectionMask = 7;

    // The direction is in bits 5 to 7: 0xC0 shifted by 5 is 6, down. Right and the diagonals all
    // reach the default.
    switch ((flickData >> kDirectionShift) & kDirectionMask) {
    case kUp:
        return SwipeDirection::SwipeUp;
    case kLeft:
        return SwipeDirection::SwipeLeft;
    case kDown:
        return SwipeDirection::SwipeDown;
    default:
        return SwipeDirection::SwipeRight;
    }
}

// The search begins at the node itself, so a node that is a window yields its own handle. Null
// means that no window was found, or that the nearest has no handle.
HWND FindWindowOfNode(const UI_Node* node)
{
    for (; node; node = node->UI_GetParentNode()) {
        if (const auto* window = dynamic_cast<const OS_Window*>(node))
            return window->GetPlatformWindow();
    }
    return nullptr;
}

HWND FindEnabledWindowOfProcess(const Point32& screenPoint)
{
    const HWND window = WindowFromPoint(utility::QELtoWIN(screenPoint));
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // Where there is no window at the point, process stays 0, which matches no running program, so
    // the result is null.
    return process == GetCurrentProcessId() && IsWindowEnabled(window) ? window : nullptr;
}

} // namespace

bool OS_Window::UI_DispatchGestureFromOS(OS_Event* event)
{
    const KeepAlive self(this);
    switch (event->GetMsg()) {
    case WM_TOUCH:
        return HandleTouch(*event);
    case WM_GESTURE:
        return HandleGesture(*event);
    case kTabletFlickMessage:
        return HandleFlick(*event);
    default:
        return false;
    }
}

bool OS_Window::HandleGesture(const OS_Event& event)
{
    const auto handle = reinterpret_cast<HGESTUREINFO>(event.GetLParam());
    GESTUREINFO gesture{};
    // The system requires the size to be set before it fills the structure.
    gesture.cbSize = sizeof(gesture);
    if (!GetTouchSystem().getGestureInfo(handle, &gesture))
        return false;

    // The handle is ours to close unless the message goes on to the default procedure.
    ScExit close([handle] { GetTouchSystem().closeGestureInfoHandle(handle); });
    const Point32 point(gesture.ptsLocation.x, gesture.ptsLocation.y);
    OS_Window& target = WindowForScreenPoint(point);
    if (target.UI_DispatchMouseEvent(MakeGestureEvent(gesture, target.UI_GlobalToLocalF(PointF(point)), event)))
        return true;
    // Otherwise the guard would close the handle on return, before the default procedure could
    // read it.
    close.Dismiss();
    return false;
}

bool OS_Window::HandleFlick(const OS_Event& event)
{
    // Like a wheel message's, this point is in screen coordinates, and is converted only once the
    // target is known.
    const Point32 point = UnpackPoint(event.GetLParam());
    OS_Window& target = WindowForScreenPoint(point);
    return target.UI_DispatchMouseEvent(
        MouseEvent(Action::Swipe, MouseButton::None, /*clickCount=*/0, target.UI_GlobalToLocalF(PointF(point)),
                   utility::GetRecentEventModKeys(), event, /*wheelDelta=*/0, MouseEvent::WheelAxis::Vertical,
                   /*rotationDegrees=*/0, /*magnificationAmount=*/0, GetFlickDirection(event.GetWParam())));
}

void OS_Window::DispatchTouchEventToNode(const MultiTouchEvent& event, UI_NodePtr node)
{
    // A node without a window does not fall back to the position; its event is dropped.
    const HWND window = node ? FindWindowOfNode(node.get()) : FindEnabledWindowOfProcess(Round(event.GetPosition()));
    if (!window)
        return;
    // A window's nodes are handled on the thread that owns it, so an event for another thread is
    // posted, and only one for this thread is dispatched directly.
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
        PostTouchEvent(window, event);
    else if (OS_Window* destination = UI_GetWindow(window))
        destination->UI_DispatchMouseEvent(MultiTouchEvent(event));
}

} // namespace qelui::ui
