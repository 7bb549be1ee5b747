#pragma once

#include <compare>

namespace qelui::ui {

/// Set in the code of a printable key, whose low 16 bits are then a UTF-16 character.
inline constexpr unsigned long kPrintableKeyBit = 0x80000000;

/// Set in the code of a key on the numeric keypad. The operations of KeyboardCode call such a key "extended".
inline constexpr unsigned long kKeypadKeyBit = 0x40000000;

/// The identities of keys. Characters of other keyboard layouts have codes too, though no names:
/// see KeyboardCode::CreateFromKeyboardChar().
enum class KeyboardCodeValue : unsigned long {
    None = 0xFFFF,

    // Keys that type nothing.
    Space = 1,
    Backspace = 2,
    Tab = 3,
    Return = 4,
    KeypadEnter = 5, ///< Has no keypad bit.
    Escape = 6,
    F1 = 7,
    F2 = 8,
    F3 = 9,
    F4 = 10,
    F5 = 11,
    F6 = 12,
    F7 = 13,
    F8 = 14,
    F9 = 15,
    F10 = 16,
    F11 = 17,
    F12 = 18,
    F13 = 19,
    F14 = 20,
    F15 = 21,
    F16 = 22,
    F17 = 23,
    F18 = 24,
    F19 = 25,
    F20 = 26,
    F21 = 27,
    F22 = 28,
    F23 = 29,
    F24 = 30,
    PrintScreen = 31,
    ScrollLock = 32,
    Pause = 33,
    Insert = 34,
    Delete = 35,
    Home = 36,
    End = 37,
    PageUp = 38,
    PageDown = 39,
    Help = 40,
    Clear = 41,
    Left = 42,
    Right = 43,
    Up = 44,
    Down = 45,
    NumLock = 46, ///< Events carry KeypadNumLock.
    Control = 47,
    Alt = 48,
    Command = 49, ///< No Windows key produces it.
    Shift = 50,
    CapsLock = 51,
    ContextMenu = 52,

    // The keypad with Num Lock off.
    KeypadInsert = kKeypadKeyBit | Insert,
    KeypadDelete = kKeypadKeyBit | Delete,
    KeypadHome = kKeypadKeyBit | Home,
    KeypadEnd = kKeypadKeyBit | End,
    KeypadPageUp = kKeypadKeyBit | PageUp,
    KeypadPageDown = kKeypadKeyBit | PageDown,
    KeypadLeft = kKeypadKeyBit | Left,
    KeypadRight = kKeypadKeyBit | Right,
    KeypadUp = kKeypadKeyBit | Up,
    KeypadDown = kKeypadKeyBit | Down,
    KeypadNumLock = kKeypadKeyBit | NumLock,

    // Printable keys, by the character that they type unshifted; letters are capitals.
    A = kPrintableKeyBit | 'A',
    B = kPrintableKeyBit | 'B',
    C = kPrintableKeyBit | 'C',
    D = kPrintableKeyBit | 'D',
    E = kPrintableKeyBit | 'E',
    F = kPrintableKeyBit | 'F',
    G = kPrintableKeyBit | 'G',
    H = kPrintableKeyBit | 'H',
    I = kPrintableKeyBit | 'I',
    J = kPrintableKeyBit | 'J',
    K = kPrintableKeyBit | 'K',
    L = kPrintableKeyBit | 'L',
    M = kPrintableKeyBit | 'M',
    N = kPrintableKeyBit | 'N',
    O = kPrintableKeyBit | 'O',
    P = kPrintableKeyBit | 'P',
    Q = kPrintableKeyBit | 'Q',
    R = kPrintableKeyBit | 'R',
    S = kPrintableKeyBit | 'S',
    T = kPrintableKeyBit | 'T',
    U = kPrintableKeyBit | 'U',
    V = kPrintableKeyBit | 'V',
    W = kPrintableKeyBit | 'W',
    X = kPrintableKeyBit | 'X',
    Y = kPrintableKeyBit | 'Y',
    Z = kPrintableKeyBit | 'Z',
    Digit0 = kPrintableKeyBit | '0',
    Digit1 = kPrintableKeyBit | '1',
    Digit2 = kPrintableKeyBit | '2',
    Digit3 = kPrintableKeyBit | '3',
    Digit4 = kPrintableKeyBit | '4',
    Digit5 = kPrintableKeyBit | '5',
    Digit6 = kPrintableKeyBit | '6',
    Digit7 = kPrintableKeyBit | '7',
    Digit8 = kPrintableKeyBit | '8',
    Digit9 = kPrintableKeyBit | '9',
    Apostrophe = kPrintableKeyBit | '\'',
    Comma = kPrintableKeyBit | ',',
    Minus = kPrintableKeyBit | '-',
    Period = kPrintableKeyBit | '.',
    Slash = kPrintableKeyBit | '/',
    Semicolon = kPrintableKeyBit | ';',
    Equals = kPrintableKeyBit | '=',
    LeftBracket = kPrintableKeyBit | '[',
    Backslash = kPrintableKeyBit | '\\',
    RightBracket = kPrintableKeyBit | ']',
    Grave = kPrintableKeyBit | '`',

    // The printable keys of the keypad.
    Keypad0 = kPrintableKeyBit | kKeypadKeyBit | '0',
    Keypad1 = kPrintableKeyBit | kKeypadKeyBit | '1',
    Keypad2 = kPrintableKeyBit | kKeypadKeyBit | '2',
    Keypad3 = kPrintableKeyBit | kKeypadKeyBit | '3',
    Keypad4 = kPrintableKeyBit | kKeypadKeyBit | '4',
    Keypad5 = kPrintableKeyBit | kKeypadKeyBit | '5',
    Keypad6 = kPrintableKeyBit | kKeypadKeyBit | '6',
    Keypad7 = kPrintableKeyBit | kKeypadKeyBit | '7',
    Keypad8 = kPrintableKeyBit | kKeypadKeyBit | '8',
    Keypad9 = kPrintableKeyBit | kKeypadKeyBit | '9',
    KeypadMultiply = kPrintableKeyBit | kKeypadKeyBit | '*',
    KeypadAdd = kPrintableKeyBit | kKeypadKeyBit | '+',
    KeypadSubtract = kPrintableKeyBit | kKeypadKeyBit | '-',
    KeypadDecimal = kPrintableKeyBit | kKeypadKeyBit | '.',
    KeypadDivide = kPrintableKeyBit | kKeypadKeyBit | '/',
};

/// For call sites: `event.IsKeyDown(Key::Escape)`.
using Key = KeyboardCodeValue;

/// The identity of a key: a control code or a printable character, on the keypad or not.
class KeyboardCode {
public:
    /// No key; it matches no event.
    constexpr KeyboardCode() = default;
    /// The key of a control code, off the keypad.
    constexpr KeyboardCode(KeyboardCodeValue value) : mValue(static_cast<unsigned long>(value)) {}
    /// A code as the stored value holds it: the key, and the bits that mark it printable or on the keypad.
    constexpr explicit KeyboardCode(unsigned long value) : mValue(value) {}

    /// The key that types a character; no key for the character 0. Events report letters as capitals.
    static constexpr KeyboardCode CreateFromKeyboardChar(wchar_t character, bool extended = false)
    {
        if (character == 0)
            return {};
        return KeyboardCode(character | kPrintableKeyBit | (extended ? kKeypadKeyBit : 0));
    }

    /// The key of a control code, on the keypad with `extended`.
    static constexpr KeyboardCode CreateFromControlCode(KeyboardCodeValue code, bool extended = false)
    {
        return KeyboardCode((static_cast<unsigned long>(code) & kKeyMask) | (extended ? kKeypadKeyBit : 0));
    }

    /// Whether the key types a character.
    constexpr bool IsPrintable() const { return (mValue & kPrintableKeyBit) != 0; }

    /// Whether the key lies on the numeric keypad.
    constexpr bool IsExtended() const { return (mValue & kKeypadKeyBit) != 0; }

    /// The character of a printable key.
    constexpr wchar_t GetCharacter() const { return static_cast<wchar_t>(mValue & kKeyMask); }

    /// The control code of a key that is not printable, never with the keypad bit.
    constexpr KeyboardCodeValue GetControlCode(bool /*unused*/ = false) const
    {
        return static_cast<KeyboardCodeValue>(mValue & kKeyMask);
    }

    /// Without the keypad bit, Key::KeypadEnd gives Key::End and Key::Keypad7 gives Key::Digit7.
    constexpr KeyboardCodeValue GetValue(bool withExtended = true) const
    {
        return static_cast<KeyboardCodeValue>(withExtended ? mValue : mValue & ~kKeypadKeyBit);
    }

    friend constexpr bool operator==(KeyboardCode a, KeyboardCode b) = default;

    /// Codes sort by descending value.
    friend constexpr std::strong_ordering operator<=>(KeyboardCode a, KeyboardCode b) { return b.mValue <=> a.mValue; }

private:
    static constexpr unsigned long kKeyMask = 0xFFFF;

    unsigned long mValue = static_cast<unsigned long>(KeyboardCodeValue::None);
};

} // namespace qelui::ui
