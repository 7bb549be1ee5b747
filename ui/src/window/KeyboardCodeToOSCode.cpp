#include <qelui/ui/window/InputState.h>

namespace qelui::utility {

namespace {

using ui::Key;

/// The keys from `first` to `last` have consecutive OS codes.
struct KeyRange {
    constexpr KeyRange(Key first, Key last, short osCode) : first(first), last(last), osCode(osCode) {}
    constexpr KeyRange(Key key, short osCode) : KeyRange(key, key, osCode) {}

    Key first, last;
    short osCode;
};

constexpr KeyRange kKeys[] = {
    {Key::A, Key::Z, 'A'},
    {Key::Digit0, Key::Digit9, '0'},
    {Key::Apostrophe, VK_OEM_7},
    {Key::Comma, VK_OEM_COMMA},
    {Key::Minus, VK_OEM_MINUS},
    {Key::Period, VK_OEM_PERIOD},
    {Key::Slash, VK_OEM_2},
    {Key::Semicolon, VK_OEM_1},
    {Key::Equals, VK_OEM_PLUS},
    {Key::LeftBracket, VK_OEM_4},
    {Key::Backslash, VK_OEM_5},
    {Key::RightBracket, VK_OEM_6},
    {Key::Grave, VK_OEM_3},

    {Key::Keypad0, Key::Keypad9, VK_NUMPAD0},
    {Key::KeypadMultiply, VK_MULTIPLY},
    {Key::KeypadAdd, VK_ADD},
    {Key::KeypadSubtract, VK_SUBTRACT},
    {Key::KeypadDecimal, VK_DECIMAL},
    {Key::KeypadDivide, -VK_DIVIDE},
    {Key::KeypadEnter, -VK_RETURN},
    {Key::KeypadNumLock, -VK_NUMLOCK},
    {Key::KeypadInsert, VK_INSERT},
    {Key::KeypadDelete, VK_DELETE},
    {Key::KeypadHome, VK_HOME},
    {Key::KeypadEnd, VK_END},
    {Key::KeypadPageUp, VK_PRIOR},
    {Key::KeypadPageDown, VK_NEXT},
    {Key::KeypadLeft, VK_LEFT},
    {Key::KeypadRight, VK_RIGHT},
    {Key::KeypadUp, VK_UP},
    {Key::KeypadDown, VK_DOWN},

    {Key::Insert, -VK_INSERT},
    {Key::Delete, -VK_DELETE},
    {Key::Home, -VK_HOME},
    {Key::End, -VK_END},
    {Key::PageUp, -VK_PRIOR},
    {Key::PageDown, -VK_NEXT},
    {Key::Left, -VK_LEFT},
    {Key::Right, -VK_RIGHT},
    {Key::Up, -VK_UP},
    {Key::Down, -VK_DOWN},

    {Key::F1, Key::F24, VK_F1},
    {Key::Space, VK_SPACE},
    {Key::Backspace, VK_BACK},
    {Key::Tab, VK_TAB},
    {Key::Return, VK_RETURN},
    {Key::Escape, VK_ESCAPE},
    {Key::PrintScreen, -VK_SNAPSHOT},
    {Key::ScrollLock, VK_SCROLL},
    {Key::Pause, VK_PAUSE},
    {Key::Help, VK_HELP},
    {Key::Clear, VK_CLEAR},
    {Key::Control, VK_CONTROL},
    {Key::Alt, VK_MENU},
    {Key::Shift, VK_SHIFT},
    {Key::CapsLock, VK_CAPITAL},
    {Key::ContextMenu, -VK_APPS},
};

} // namespace

short KeyboardCodeToOSCode(ui::KeyboardCodeValue code)
{
    for (const auto& [first, last, osCode] : kKeys) {
        if (code >= first && code <= last)
            return static_cast<short>(osCode + (static_cast<unsigned long>(code) - static_cast<unsigned long>(first)));
    }
    return ui::KeyboardEvent::kNoOSCode;
}

} // namespace qelui::utility
