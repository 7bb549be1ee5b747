/*
 * Feeds mouse and keyboard input to a window over one of two routes. The System route queues real
 * input with SendInput and SetCursorPos and then pumps messages until it is taken in; the Dispatch
 * route builds events and hands them straight to the window or to the focused node. Calls for the
 * mouse narrow down to MoveToScreen, Press, Release and Wheel, calls for keys to SendKey. The
 * driver keeps its own record of pointer, buttons, modifiers and held keys, and dispatched events
 * are filled from it. A bool result tells whether a dispatched event was handled; over the System
 * route nothing reports that, and the result is true.
 */
#include <qelui/testing/InputDriver.h>

#include <qelui/testing/MessagePump.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/InputState.h>

namespace qelui::testing {

using namespace ui;

namespace {

using Clock = std::chrono::steady_clock;
using KeyAction = KeyboardEvent::Action;
using MouseAction = MouseEvent::Action;

// The high bit of a key's byte in a keyboard state table says that the key is down; the low bit is
// its toggle state.
constexpr BYTE kKeyIsDown = 0x80;

struct ModKey {
    ModKeys flag;
    short virtualKey;
    BYTE shiftState; ///< As VkKeyScan reports it.
};
constexpr ModKey kModKeys[] = {{kShiftKey, VK_SHIFT, 1}, {kControlKey, VK_CONTROL, 2}, {kAltKey, VK_MENU, 4}};

struct SystemButton {
    MouseButton button;
    DWORD down, up;
};
constexpr SystemButton kSystemButtons[] = {
    {MouseButton::Left, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
    {MouseButton::Middle, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP},
    {MouseButton::Right, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
};

/// The last real click of any driver, which the next press must not continue by accident.
struct {
    Clock::time_point time;
    PointF position;
    int count = 0;
} sLastSystemClick;

// Pumps messages until the double-click time since the last release has passed, or the system
// would count the next press as part of that series. A press farther away skips the wait, unless
// the last click already had a count above 1. With a double-click time of 500 ms, a release 200 ms
// ago leaves 350 ms to wait, margin included.
void WaitForNewClickSeries(const PointF& position)
{
    constexpr Milliseconds kMargin{50};
    const PointF distance = position - sLastSystemClick.position;
    const bool samePlace = std::abs(distance.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                           std::abs(distance.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
    if (samePlace || sLastSystemClick.count > 1) {
        const auto end = sLastSystemClick.time + Milliseconds(GetDoubleClickTime()) + kMargin;
        std::ignore = PumpUntil([end] { return Clock::now() >= end; });
    }
}

void QueueInput(INPUT input)
{
    // SendInput answers how many events it inserted, so 0 means that the input was blocked.
    Require(SendInput(1, &input, sizeof(input)) == 1);
}

void QueueMouseInput(DWORD flags, int data = 0)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    // A wheel turn may be negative, though the field is unsigned: -120 travels as 0xFFFFFF88 and
    // reads back as -120.
    input.mi.mouseData = static_cast<DWORD>(data);
    QueueInput(input);
}

void QueueButtonInput(MouseButton button, bool down)
{
    const auto* found = std::ranges::find(kSystemButtons, button, &SystemButton::button);
    // A combination of buttons equals no entry of the table and fails here too, so buttons go one
    // at a time.
    Require(found != std::end(kSystemButtons));
    QueueMouseInput(down ? found->down : found->up);
}

void QueueKeyInput(WORD virtualKey, WORD scanCode, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = scanCode;
    input.ki.dwFlags = flags;
    QueueInput(input);
}

WORD GetScanCode(UINT virtualKey)
{
    return LOWORD(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
}

bool IsKeypadDigit(UINT virtualKey)
{
    return virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9;
}

// Answers the character of the key without modifiers, or 0 if it has none. For a dead key
// MapVirtualKeyW also sets the top bit of its result, which LOWORD cuts off.
wchar_t GetKeyLabel(UINT virtualKey)
{
    // Wine knows the digits of the keypad only while Num Lock is on.
    return LOWORD(IsKeypadDigit(virtualKey) ? L'0' + (virtualKey - VK_NUMPAD0)
                                            : MapVirtualKeyW(virtualKey, MAPVK_VK_TO_CHAR));
}

// The sign of an OS code tells whether the key is an extended one: -39 goes out as virtual key 39
// with KEYEVENTF_EXTENDEDKEY, 39 without it.
void QueueKey(short osCode, bool down)
{
    const auto virtualKey = static_cast<WORD>(std::abs(osCode));
    QueueKeyInput(virtualKey, GetScanCode(virtualKey),
                  (osCode < 0 ? KEYEVENTF_EXTENDEDKEY : 0) | (down ? 0 : KEYEVENTF_KEYUP));
}

/// What the window would make of the character message that follows a key-down, if one does.
std::optional<wchar_t> GetTypedCharacter(UINT virtualKey, ModKeys modKeys)
{
    constexpr wchar_t kDeleteCharacter = 127;

    if (IsKeypadDigit(virtualKey))
        return GetKeyLabel(virtualKey);

    // The Dispatch route presses no real key, so the state is built from the driver's modifiers
    // instead of being asked of the system. Alt is not entered in it.
    BYTE keyboard[256]{};
    keyboard[VK_SHIFT] = modKeys.Test(kShiftKey) ? kKeyIsDown : 0;
    keyboard[VK_CONTROL] = modKeys.Test(kControlKey) ? kKeyIsDown : 0;
    wchar_t typed[2];
    // ToUnicode answers 0 for a key without a character and a negative number for a dead key;
    // neither yields a character event.
    if (ToUnicode(virtualKey, GetScanCode(virtualKey), keyboard, typed, std::size(typed), 0) != 1)
        return std::nullopt;
    const bool isControlCharacter = typed[0] < L' ' || typed[0] == kDeleteCharacter;
    // With Ctrl held, A yields the control character 1, which is turned back into the key's code,
    // L'A'. Without Ctrl a control character stays as it is: Enter yields 13.
    return isControlCharacter && modKeys.Test(kControlKey) ? static_cast<wchar_t>(virtualKey) : typed[0];
}

short ToOSCode(Key key)
{
    const short osCode = utility::KeyboardCodeToOSCode(key);
    Require(osCode != KeyboardEvent::kNoOSCode);
    return osCode;
}

PointF GetCenter(const UI_Node& node)
{
    return node.UI_GetLocalRectF().Center();
}

/// The innermost window that is the node or holds it.
UI_Node* GetWindowOf(const UI_Node& node)
{
    return const_cast<UI_Node*>(node.UI_ReceivesEventsFromOS() ? &node : node.UI_GetParentEventRecipientNode());
}

} // namespace

// Only the record of the pointer starts at the window's origin. On the System route the real
// pointer stays where it is until the first move.
InputDriver::InputDriver(OS_Window& window, InputRoute route)
    : mRoute(route), mWindow(&window), mWindowUnderPointer(&window), mPointer(window.UI_LocalToGlobalF(PointF()))
{}

// Real buttons and keys stay down after the driver is gone and would disturb whatever runs next,
// so the System route lets go of them. SendKey takes the key out of mKeysDown, which is what ends
// the loop.
InputDriver::~InputDriver()
{
    if (mRoute != InputRoute::System)
        return;
    for (const SystemButton& each : kSystemButtons) {
        if ((mButtons & each.button) != MouseButton::None)
            Release(each.button);
    }
    while (!mKeysDown.empty())
        SendKey(mKeysDown.back(), /*down=*/false);
}

bool InputDriver::MoveTo(const UI_Node& node, const PointF& point)
{
    UI_Node* window = GetWindowOf(node);
    Require(window);
    // Set before the move, because GetMouseWindow picks the receiver of dispatched events from it.
    mWindowUnderPointer = UI_WeakNodeRef(window);
    return MoveToScreen(node.UI_LocalToGlobalF(point));
}

bool InputDriver::MoveTo(const UI_Node& node)
{
    return MoveTo(node, GetCenter(node));
}

// Leaves mWindowUnderPointer alone: on the Dispatch route the same window gets the events even if
// the offset leads out of it.
bool InputDriver::MoveBy(const PointF& offset)
{
    return MoveToScreen(mPointer + offset);
}

bool InputDriver::MoveToScreen(const PointF& point)
{
    mPointer = point;
    if (mRoute == InputRoute::System) {
        // The system takes whole pixels, while mPointer keeps the fraction: 10.7 is set as 10, and
        // a later MoveBy starts from 10.7.
        SetCursorPos(FloorToInt(point.x), FloorToInt(point.y));
        return DeliverSystemInput();
    }
    if (const OS_WindowPtr window = GetMouseWindow()) {
        window->UI_UpdateMouseOverState(
            MouseEvent(MouseAction::Hover, mButtons, /*clickCount=*/0, window->UI_GlobalToLocalF(point), mModKeys));
    }
    return DispatchMouse(MouseAction::Move, mButtons, /*clickCount=*/0);
}

void InputDriver::Leave()
{
    // Looked up before the pointer moves, since the window that is being left must get the message
    // even if the move changes the capture.
    const OS_WindowPtr window = GetMouseWindow();
    if (!window)
        return;
    // The last pixel of the primary screen, 1919, 1079 at 1920 by 1080, stands for outside, so the
    // window must not cover that corner.
    const PointF outside(Point32(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1));
    if (mRoute == InputRoute::System) {
        MoveToScreen(outside);
        SendMessageW(window->GetPlatformWindow(), WM_MOUSELEAVE, 0, 0); // Wine does not always send it.
    } else {
        mPointer = outside;
        const MouseEvent event(MouseAction::Hover, MouseButton::None, /*clickCount=*/0,
                               window->UI_GlobalToLocalF(outside), mModKeys);
        UI_Node::UI_MouseExited(&event, window.get());
    }
}

// The click count reaches only dispatched events; for real input the system counts by time and
// place. A count of 1 therefore waits until the last series is over, while a count of 2 goes out
// at once to join it. Release reports the count remembered here.
bool InputDriver::Press(MouseButton button, int clickCount)
{
    mButtons |= button;
    mClickCount = clickCount;
    if (mRoute == InputRoute::Dispatch)
        return DispatchMouse(MouseAction::ButtonDown, button, clickCount);
    if (clickCount == 1)
        WaitForNewClickSeries(mPointer);
    QueueButtonInput(button, /*down=*/true);
    return DeliverSystemInput();
}

bool InputDriver::Release(MouseButton button)
{
    mButtons = static_cast<MouseButton>(Flags<MouseButton>(mButtons).Without(button).GetWord());
    if (mRoute == InputRoute::Dispatch)
        return DispatchMouse(MouseAction::ButtonUp, button, mClickCount);
    // Static, not a member, because the system's count of clicks runs on from one driver to the
    // next.
    sLastSystemClick = {Clock::now(), mPointer, mClickCount};
    QueueButtonInput(button, /*down=*/false);
    return DeliverSystemInput();
}

bool InputDriver::Wheel(int notches, WheelAxis axis)
{
    if (mRoute == InputRoute::Dispatch)
        return DispatchMouse(MouseAction::Wheel, mButtons, /*clickCount=*/0, notches, axis);
    if (axis == WheelAxis::Vertical)
        QueueMouseInput(MOUSEEVENTF_WHEEL, notches * WHEEL_DELTA);
    else
        QueueMouseInput(MOUSEEVENTF_HWHEEL, -notches * WHEEL_DELTA);
    return DeliverSystemInput();
}

// The result is that of the press alone; whether the move or the release was handled is dropped.
bool InputDriver::Click(const UI_Node& node, const PointF& point, MouseButton button)
{
    MoveTo(node, point);
    const bool handled = Press(button);
    Release(button);
    return handled;
}

bool InputDriver::Click(const UI_Node& node, MouseButton button)
{
    return Click(node, GetCenter(node), button);
}

// The first click waits for a new series if need be. The second press must follow without a wait,
// or the system would see two single clicks.
void InputDriver::DoubleClick(const UI_Node& node, const PointF& point)
{
    Click(node, point);
    Press(MouseButton::Left, /*clickCount=*/2);
    Release();
}

void InputDriver::DoubleClick(const UI_Node& node)
{
    DoubleClick(node, GetCenter(node));
}

void InputDriver::Drag(const UI_Node& node, const PointF& from, const PointF& to)
{
    constexpr int kSteps = 4;

    // Both ends are fixed on the screen now, as the drag may move or destroy the node.
    const PointF end = node.UI_LocalToGlobalF(to);
    MoveTo(node, from);
    // MoveTo has just set mPointer to the start on the screen, so this is a quarter of the way.
    const PointF step = (end - mPointer) / kSteps;
    Press();
    // Counts down so that the last move has an offset of 0 and lands exactly on the end, free of
    // rounding. From 0 to 100 the moves go to 25, 50, 75 and 100.
    for (int stepsLeft = kSteps - 1; stepsLeft >= 0; --stepsLeft)
        MoveToScreen(end - step * static_cast<float>(stepsLeft));
    Release();
}

bool InputDriver::DeliverSystemInput()
{
    // Whenever the pointer or the focus enters a window, Wine takes the state of the keys from the display, where none
    // is down. Those that this driver holds then go down again, as if they repeated.
    WaitForDisplay();
    for (const short osCode : mKeysDown) {
        const int virtualKey = std::abs(osCode);
        // A negative value has the high bit set: the system already knows that the key is down.
        if (GetAsyncKeyState(virtualKey) < 0)
            continue;
        QueueKey(osCode, /*down=*/true);
        // The queued key-down changes this thread's key table only when its message is taken.
        // Messages handled before that would still find the key up, so the table is corrected by
        // hand.
        BYTE keyboard[256];
        GetKeyboardState(keyboard);
        keyboard[virtualKey] |= kKeyIsDown;
        SetKeyboardState(keyboard);
    }
    PumpMessages();
    return true;
}

// A window that has captured the mouse gets the events wherever the pointer is. GetCapture knows
// only windows of the calling thread, so the driver must be used on the thread of its window. The
// result is null when the node under the pointer is gone or is no OS_Window.
OS_WindowPtr InputDriver::GetMouseWindow() const
{
    OS_Window* capturing = OS_Window::UI_GetWindow(GetCapture());
    return capturing ? capturing : dynamic_cast<OS_Window*>(mWindowUnderPointer.Get());
}

bool InputDriver::DispatchMouse(MouseEvent::Action action, MouseButton button, int clickCount, int notches,
                                WheelAxis axis)
{
    const OS_WindowPtr window = GetMouseWindow();
    if (!window)
        return false;
    // The pointer is kept in screen coordinates and converted only now, so a window that has moved
    // since still gets the right local point.
    const MouseEvent event(action, button, clickCount, window->UI_GlobalToLocalF(mPointer), mModKeys, {}, notches,
                           axis);
    return window->UI_DispatchMouseEvent(event, /*skipOSChildren=*/action != MouseAction::Wheel);
}

// Takes the whole set that shall be down and sends only the differences. From Shift to Ctrl, Shift
// goes up first and then Ctrl goes down, in the order of the table; SendKey updates mModKeys on
// the way.
void InputDriver::HoldModKeys(ModKeys keys)
{
    for (const ModKey& each : kModKeys) {
        if (keys.Test(each.flag) != mModKeys.Test(each.flag))
            SendKey(each.virtualKey, keys.Test(each.flag));
    }
}

bool InputDriver::KeyDown(Key key)
{
    return SendKey(ToOSCode(key), /*down=*/true);
}

bool InputDriver::KeyUp(Key key)
{
    return SendKey(ToOSCode(key), /*down=*/false);
}

bool InputDriver::PressKey(Key key, ModKeys modKeys)
{
    return PressOSKey(ToOSCode(key), modKeys);
}

void InputDriver::Type(std::wstring_view text)
{
    constexpr SHORT kNoKey = -1;

    for (const wchar_t character : text) {
        // The Enter key types a carriage return, so a line feed is looked up as one.
        const SHORT stroke = VkKeyScanW(character == L'\n' ? L'\r' : character);
        if (stroke == kNoKey) {
            TypeWithoutKey(character);
            continue;
        }
        // The high byte of the stroke holds the modifiers, the low byte the key. On a US layout
        // 'A' gives 0x0141: Shift with key 0x41.
        ModKeys modKeys;
        for (const ModKey& each : kModKeys)
            modKeys.Set(each.flag, HIBYTE(stroke) & each.shiftState);
        PressOSKey(LOBYTE(stroke), modKeys);
    }
}

void InputDriver::TypeWithoutKey(wchar_t character)
{
    if (mRoute == InputRoute::Dispatch) {
        DispatchKey(KeyboardEvent(KeyAction::Character, character, /*osCode=*/0, mModKeys));
    } else {
        // With KEYEVENTF_UNICODE the virtual key must be 0 and the scan code field carries the
        // UTF-16 unit itself.
        QueueKeyInput(0, character, KEYEVENTF_UNICODE);
        QueueKeyInput(0, character, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP);
        DeliverSystemInput();
    }
}

// Adds the modifiers to those already held and afterwards returns to the earlier set. With Shift
// held, a request for Ctrl presses and releases Ctrl alone.
bool InputDriver::PressOSKey(short osCode, ModKeys modKeys)
{
    const ModKeys held = mModKeys;
    HoldModKeys(held | modKeys);
    const bool handled = SendKey(osCode, /*down=*/true);
    SendKey(osCode, /*down=*/false);
    HoldModKeys(held);
    return handled;
}

bool InputDriver::SendKey(short osCode, bool down)
{
    // A key that was already listed makes this press a repeat. Taking it out first also keeps
    // DeliverSystemInput from pressing it again while its release is under way.
    const bool wasDown = std::erase(mKeysDown, osCode) > 0;
    if (const auto* modKey = std::ranges::find(kModKeys, osCode, &ModKey::virtualKey); modKey != std::end(kModKeys))
        mModKeys.Set(modKey->flag, down);

    const auto virtualKey = static_cast<WORD>(std::abs(osCode));
    if (mRoute == InputRoute::System) {
        // The key counts as held only once its own press is delivered: a press that moves the focus must not be
        // repeated, nor the key go down again before its release, or its character would be typed twice.
        DeliverSystemInput(); // What the test did last may still be on its way.
        QueueKey(osCode, down);
        DeliverSystemInput();
        if (down)
            mKeysDown.push_back(osCode);
        return true;
    }
    if (down)
        mKeysDown.push_back(osCode);

    const bool repeat = down && wasDown;
    const wchar_t label = GetKeyLabel(virtualKey);
    const bool handled =
        DispatchKey(KeyboardEvent(down ? KeyAction::KeyDown : KeyAction::KeyUp, label, osCode, mModKeys, repeat));

    // A Tab that moves the focus swallows its character.
    if (down && !(handled && virtualKey == VK_TAB)) {
        // Sent even if the key-down was handled. DispatchKey looks up the focus anew, so a
        // key-down that moved the focus has its character go to the new node.
        if (const auto character = GetTypedCharacter(virtualKey, mModKeys))
            DispatchKey(KeyboardEvent(KeyAction::Character, *character, osCode, mModKeys, repeat));
    }
    return handled;
}

// Without a focused node the driver's window gets the event; if that is gone as well, the answer
// is false.
bool InputDriver::DispatchKey(const KeyboardEvent& event)
{
    UI_Node* focus = UI_Node::UI_GetKeyboardFocusLeafNode();
    UI_Node* target = focus ? focus : mWindow.Get();
    return target && UI_Node::UI_DispatchKeyboardEvent(target, event);
}

} // namespace qelui::testing
