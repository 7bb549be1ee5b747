#include <qelui/ui/window/InputState.h>

#include <qelui/platform/win32/Conversions.h>

namespace qelui::ui {

namespace {

using Action = KeyboardEvent::Action;
using KeyStateFunction = SHORT(WINAPI*)(int virtualKey);

bool IsDown(KeyStateFunction getState, int virtualKey)
{
    return getState(virtualKey) < 0;
}

bool IsToggled(int virtualKey)
{
    return GetKeyState(virtualKey) & 1;
}

ModKeys ReadModKeys(KeyStateFunction getState)
{
    return kNoModKeys.With(kShiftKey, IsDown(getState, VK_SHIFT))
        .With(kControlKey, IsDown(getState, VK_CONTROL))
        .With(kAltKey, IsDown(getState, VK_MENU))
        .With(kCapsLockKey, IsToggled(VK_CAPITAL));
}

Action GetKeyAction(UINT message)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return Action::KeyDown;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return Action::KeyUp;
    case WM_CHAR:
    case WM_SYSCHAR:
        return Action::Character;
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
        return Action::DeadCharacter;
    default:
        return Action::None;
    }
}

struct KeyStroke {
    WORD virtualKey;
    wchar_t character;
    ModKeys modKeys;
};

KeyStroke ReadKeyMessage(const OS_Event& event, bool extended)
{
    struct KeypadKey {
        WORD navigationKey, numberKey;
        wchar_t character;
    };
    constexpr KeypadKey kKeypad[] = {
        {VK_INSERT, VK_NUMPAD0, L'0'}, {VK_END, VK_NUMPAD1, L'1'},    {VK_DOWN, VK_NUMPAD2, L'2'},
        {VK_NEXT, VK_NUMPAD3, L'3'},   {VK_LEFT, VK_NUMPAD4, L'4'},   {VK_CLEAR, VK_NUMPAD5, L'5'},
        {VK_RIGHT, VK_NUMPAD6, L'6'},  {VK_HOME, VK_NUMPAD7, L'7'},   {VK_UP, VK_NUMPAD8, L'8'},
        {VK_PRIOR, VK_NUMPAD9, L'9'},  {VK_DELETE, VK_DECIMAL, L'.'},
    };

    const WORD key = LOWORD(event.GetWParam());
    const ModKeys modKeys = utility::GetRecentEventModKeys();

    // With Num Lock on, the system hides Shift and reports a keypad digit as the navigation key printed below it.
    const auto* keypad = std::ranges::find(kKeypad, key, &KeypadKey::navigationKey);
    if (keypad != std::end(kKeypad) && !extended && IsToggled(VK_NUMLOCK))
        return {keypad->numberKey, keypad->character, modKeys.With(kShiftKey)};
    return {key, LOWORD(MapVirtualKeyW(key, MAPVK_VK_TO_CHAR)), modKeys};
}

KeyStroke ReadCharacterMessage(const OS_Event& event)
{
    constexpr wchar_t kDeleteCharacter = 127;

    const BYTE scanCode = LOBYTE(HIWORD(event.GetLParam()));
    const WORD key = LOWORD(MapVirtualKeyW(scanCode, MAPVK_VSC_TO_VK));
    const wchar_t character = LOWORD(event.GetWParam());

    // AltGr counts as Control and Alt for the system, but what it types is no shortcut.
    ModKeys modKeys = utility::GetRecentEventModKeys();
    if (IsDown(&GetKeyState, VK_RMENU))
        modKeys.Clear(kControlKey);

    // Control with a letter yields the letter rather than a control character.
    const bool isControlCharacter = character < L' ' || character == kDeleteCharacter;
    return {key, isControlCharacter && modKeys.Test(kControlKey) ? static_cast<wchar_t>(key) : character, modKeys};
}

} // namespace

bool UI_IsKeyboardOSEvent(const OS_Event* osEvent)
{
    Require(osEvent);
    return GetKeyAction(osEvent->GetMsg()) != Action::None;
}

KeyboardEvent UI_GetKeyboardEventFromOSEvent(const OS_Event* osEvent)
{
    if (!UI_IsKeyboardOSEvent(osEvent)) {
        return KeyboardEvent(Action::None, 0, KeyboardEvent::kNoOSCode, utility::GetRecentEventModKeys(),
                             /*repeat=*/false, *osEvent);
    }

    const Action action = GetKeyAction(osEvent->GetMsg());
    const Flags<WORD> keyFlags = HIWORD(osEvent->GetLParam());
    const bool extended = keyFlags.Test(KF_EXTENDED);
    const auto [key, character, modKeys] = action == Action::KeyDown || action == Action::KeyUp
                                               ? ReadKeyMessage(*osEvent, extended)
                                               : ReadCharacterMessage(*osEvent);

    const bool isModifier = key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU;
    const auto osCode = static_cast<short>(extended && !isModifier ? -key : key);
    const bool repeat = action != Action::KeyUp && keyFlags.Test(KF_REPEAT);
    return KeyboardEvent(action, character, osCode, modKeys, repeat, *osEvent);
}

KeyboardEvent UI_GetKeyboardEventsFromOSEvent(const OS_Event* osEvent, KeyboardEvent*)
{
    return UI_GetKeyboardEventFromOSEvent(osEvent);
}

Point32 GetGlobalMousePosition()
{
    POINT position{};
    GetCursorPos(&position);
    return utility::WINtoQEL(position);
}

} // namespace qelui::ui

namespace qelui::utility {

using ui::MouseButton;

ui::ModKeys GetRecentEventModKeys()
{
    return ui::ReadModKeys(&GetKeyState);
}

ui::ModKeys GetCurrentModKeys()
{
    return ui::ReadModKeys(&GetAsyncKeyState);
}

bool AreModKeysDown(ui::ModKeys modKeys)
{
    return GetCurrentModKeys() == modKeys;
}

MouseButton GetCurrentMouseButtonState()
{
    const auto buttonIf = [](int physicalButton, MouseButton button) {
        return ui::IsDown(&GetAsyncKeyState, physicalButton) ? button : MouseButton::None;
    };
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON);
    return buttonIf(swapped ? VK_RBUTTON : VK_LBUTTON, MouseButton::Left) |
           buttonIf(swapped ? VK_LBUTTON : VK_RBUTTON, MouseButton::Right) | buttonIf(VK_MBUTTON, MouseButton::Middle);
}

bool IsKeyPressed(ui::KeyboardCodeValue code)
{
    const short osCode = KeyboardCodeToOSCode(code);
    return osCode != ui::KeyboardEvent::kNoOSCode && ui::IsDown(&GetAsyncKeyState, std::abs(osCode));
}

void ConsumeNextKeyEvent()
{
    MSG message;
    // A request to quit passes every filter, and must not be lost here.
    if (PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE) && message.message == WM_QUIT)
        PostQuitMessage(static_cast<int>(message.wParam));
}

void ConsumeNextCharacter(wchar_t character)
{
    MSG next;
    if (PeekMessageW(&next, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE) && next.message == WM_CHAR &&
        next.wParam == character)
        ConsumeNextKeyEvent();
}

} // namespace qelui::utility
