#pragma once

#include <qelui/ui/input/KeyboardEvent.h>
#include <qelui/ui/input/MouseEvent.h>
#include <qelui/ui/node/UI_WeakNodeRef.h>
#include <qelui/ui/window/OS_Window.h>

#include <string_view>

namespace qelui::testing {

enum class InputRoute {
    /// Events are made up and dispatched as the window would. Fast and exact, and errors reach the test; but the real
    /// pointer and keyboard do not move, and native controls see nothing.
    Dispatch,
    /// Real input through the system, with the messages pumped after each step.
    System,
};

/// Works a window as a user does. Points are in the coordinates of the node that comes with them and may lie outside
/// it; without a point, the node's centre is meant. The node only gives the place: whatever is on top there gets the
/// event. Keys go to the keyboard focus.
///
/// An operation that answers a bool tells whether a node took the event; by the system route it is always true.
class InputDriver {
public:
    using MouseButton = ui::MouseButton;
    using WheelAxis = ui::MouseEvent::WheelAxis;

    /// @param window gets the keys while no node has the focus
    explicit InputDriver(ui::OS_Window& window, InputRoute route = InputRoute::Dispatch);
    /// Lets go of the real keys and buttons that are still down.
    ~InputDriver();
    InputDriver(const InputDriver&) = delete;
    InputDriver& operator=(const InputDriver&) = delete;

    /// Holds exactly these of Shift, Control and Alt from now on; each change is a key event.
    void HoldModKeys(ui::ModKeys keys);

    bool MoveTo(const ui::UI_Node& node, const PointF& point);
    bool MoveTo(const ui::UI_Node& node);
    /// Moves by so many pixels of the screen.
    bool MoveBy(const PointF& offset);
    /// Takes the pointer out of the window.
    void Leave();

    /// These act where the pointer is. A click count above 1 goes on with the series of the press before.
    bool Press(MouseButton button = MouseButton::Left, int clickCount = 1);
    bool Release(MouseButton button = MouseButton::Left);
    /// Positive notches are away from the user, or to the left.
    bool Wheel(int notches, WheelAxis axis = WheelAxis::Vertical);

    /// Moves, presses and releases; answers for the press. Two calls never make a double click.
    bool Click(const ui::UI_Node& node, const PointF& point, MouseButton button = MouseButton::Left);
    bool Click(const ui::UI_Node& node, MouseButton button = MouseButton::Left);
    void DoubleClick(const ui::UI_Node& node, const PointF& point);
    void DoubleClick(const ui::UI_Node& node);
    /// Presses the left button at `from`, moves in a few steps, and releases at `to`.
    void Drag(const ui::UI_Node& node, const PointF& from, const PointF& to);

    /// The key goes down, which also types its character if it has one. Again without KeyUp(), it is a repeat.
    bool KeyDown(ui::Key key);
    bool KeyUp(ui::Key key);
    /// Down and up, with `modKeys` held besides; answers for the key-down.
    bool PressKey(ui::Key key, ui::ModKeys modKeys = ui::kNoModKeys);
    /// Types each character with the keys that produce it; '\n' is Return.
    void Type(std::wstring_view text);

private:
    bool MoveToScreen(const PointF& point);
    bool DispatchMouse(ui::MouseEvent::Action action, MouseButton button, int clickCount, int notches = 0,
                       WheelAxis axis = WheelAxis::Vertical);
    bool DeliverSystemInput();
    ui::OS_WindowPtr GetMouseWindow() const;
    bool SendKey(short osCode, bool down);
    bool PressOSKey(short osCode, ui::ModKeys modKeys);
    bool DispatchKey(const ui::KeyboardEvent& event);
    void TypeWithoutKey(wchar_t character);

    InputRoute mRoute;
    ui::UI_WeakNodeRef mWindow;
    ui::UI_WeakNodeRef mWindowUnderPointer;
    PointF mPointer; ///< On the screen.
    MouseButton mButtons = MouseButton::None;
    int mClickCount = 0;
    ui::ModKeys mModKeys;
    std::vector<short> mKeysDown;
};

} // namespace qelui::testing
