/*
 * Builds the text a menu shows for a shortcut, such as Ctrl+Shift+S after a tab. A plain printable
 * key shows its own character as a capital; other keys get a localisation entry, either computed
 * for the numbered runs or taken from a table. ShortcutToString joins the results of the other two
 * public functions. An empty string means that there is no text to show, and the functions here
 * test for it before joining.
 */
#include <qelui/ui/menu/ShortcutNames.h>

#include <qelui/core/config/Localizer.h>
#include <qelui/core/text/TextUtils.h>

namespace qelui::utility {

using qelcore::config::Localize;
using ui::Key;
using ui::KeyboardCode;

namespace {

constexpr char kKeyNamePath[] = "$$$/qelui/utility/OS_Menu/Key/";
constexpr char kModKeysOnlyKey[] = "$$$/qelui/utility/OS_Menu/ModKey/OnlyFormatTemplate=tap @0";

struct KeyName {
    KeyboardCode key;
    const char* entry; ///< The localisation key after kKeyNamePath.
};

constexpr KeyName kKeyNames[] = {
    {Key::Space, "Spacebar=Spacebar"},
    {Key::Backspace, "Backspace=Backspace"},
    {Key::Tab, "Tab=Tab"},
    {Key::Return, "Return=Return"},
    {Key::KeypadEnter, "NumpadEnter=Numpad Enter"},
    {Key::Escape, "Escape=Esc"},
    {Key::Pause, "Pause=Pause"},
    {Key::Insert, "Insert=Insert"},
    {Key::Delete, "Delete=Delete"},
    {Key::Home, "Home=Home"},
    {Key::End, "End=End"},
    {Key::PageUp, "PageUp=PageUp"},
    {Key::PageDown, "PageDown=PageDown"},
    {Key::Help, "Help=Help"},
    {Key::Left, "LeftArrow=Left Arrow"},
    {Key::Right, "RightArrow=Right Arrow"},
    {Key::Up, "UpArrow=Up Arrow"},
    {Key::Down, "DownArrow=Down Arrow"},
    {Key::CapsLock, "CapsLock=CapsLock"},
    {Key::KeypadInsert, "NumpadInsert=Numpad 0"},
    {Key::KeypadDelete, "NumpadDelete=Numpad ."},
    {Key::KeypadHome, "NumpadHome=Numpad 7"},
    {Key::KeypadEnd, "NumpadEnd=Numpad 1"},
    {Key::KeypadPageUp, "NumpadPageUp=Numpad 9"},
    {Key::KeypadPageDown, "NumpadPageDown=Numpad 3"},
    {Key::KeypadNumLock, "PadNumLock=NumLock"},
    {Key::KeypadMultiply, "NumpadMultiply=Numpad *"},
    {Key::KeypadAdd, "NumpadPlus=Numpad +"},
    {Key::KeypadSubtract, "NumpadMinus=Numpad -"},
    {Key::KeypadDecimal, "NumpadPeriod=Numpad ."},
    {Key::KeypadDivide, "NumpadDivide=Numpad /"},
    {KeyboardCode::CreateFromKeyboardChar(L',', /*extended=*/true), "NumpadComma=Numpad ,"},
    {KeyboardCode::CreateFromKeyboardChar(L'=', /*extended=*/true), "NumpadEqual=Numpad ="},
};

// ModKeyToString walks this table from the top, so its order is the order shown: Shift and Ctrl
// together read Ctrl+Shift.
constexpr std::pair<ui::ModKeys, const char*> kModKeyNames[] = {
    {ui::kControlKey, "$$$/qelui/utility/OS_Menu/ModKey/Ctrl=Ctrl"},
    {ui::kAltKey, "$$$/qelui/utility/OS_Menu/ModKey/Alt=Alt"},
    {ui::kShiftKey, "$$$/qelui/utility/OS_Menu/ModKey/Shift=Shift"},
};

/// The small letters that are shown as capitals: a to z, and the accented letters of Latin-1.
constexpr std::pair<UTF16Char, UTF16Char> kSmallLetters[] = {
    {L'a', L'z'}, {L'\u00E0', L'\u00E5'}, {L'\u00E7', L'\u00EF'}, {L'\u00F1', L'\u00F6'}, {L'\u00F9', L'\u00FC'},
};

UTF16Char ToCapital(UTF16Char character)
{
    // Capitals lie 32 below their small letters, so é (U+00E9) becomes É (U+00C9). The gaps
    // between the ranges matter: the same step would turn ÷ (U+00F7) into × and ÿ (U+00FF) into ß,
    // so these come back unchanged.
    for (const auto& [first, last] : kSmallLetters) {
        if (character >= first && character <= last)
            return static_cast<UTF16Char>(character - (L'a' - L'A'));
    }
    return character;
}

/// Empty for a key without a name.
StdString FindEntry(Key key)
{
    // Relies on the codes of a run being consecutive: F5 lies 4 after F1, and 4 + 1 gives "F5=F5".
    // The keypad digits count from 0 instead.
    const auto numberAfter = [key](Key first, int firstNumber) {
        return std::to_string(static_cast<unsigned long>(key) - static_cast<unsigned long>(first) + firstNumber);
    };
    if (key >= Key::F1 && key <= Key::F24)
        return "F" + numberAfter(Key::F1, 1) + "=F" + numberAfter(Key::F1, 1);
    if (key >= Key::Keypad0 && key <= Key::Keypad9)
        return "Numpad" + numberAfter(Key::Keypad0, 0) + "=Numpad " + numberAfter(Key::Keypad0, 0);
    for (const KeyName& name : kKeyNames) {
        if (name.key == key)
            return name.entry;
    }
    return {};
}

// Only the first part may be empty. An empty second part would leave a trailing plus sign, so
// ShortcutToString checks the key text before joining.
UTF16String JoinKeys(const UTF16String& first, const UTF16String& second)
{
    return first.empty() ? second : first + L'+' + second;
}

} // namespace

UTF16String KeyCodeToString(const KeyboardCode& key)
{
    // An extended printable key goes on to the named entries instead of showing its bare
    // character. A zero character gives an empty string, not a string holding a null.
    if (key.IsPrintable() && !key.IsExtended())
        return key.GetCharacter() ? UTF16String(1, ToCapital(key.GetCharacter())) : UTF16String();
    const StdString entry = FindEntry(key.GetValue());
    return entry.empty() ? UTF16String() : Localize(kKeyNamePath + entry);
}

UTF16String ModKeyToString(const ui::ModKeys& modKeys)
{
    UTF16String text;
    for (const auto& [modKey, name] : kModKeyNames) {
        if (modKeys.Test(modKey))
            text = JoinKeys(text, Localize(name));
    }
    return text;
}

UTF16String ShortcutToString(const KeyboardCode& key, const ui::ModKeys& modKeys)
{
    const UTF16String modKeyText = ModKeyToString(modKeys);
    if (const UTF16String keyText = KeyCodeToString(key); !keyText.empty())
        return L'\t' + JoinKeys(modKeyText, keyText);
    // A key that is set but has no name gives no text at all, as the modifiers alone would
    // describe another shortcut. Without a key, Alt gives "tap Alt" in the untranslated template.
    if (key == Key::None && !modKeyText.empty())
        return L'\t' + qelcore::utility::ReplaceInString(Localize(kModKeysOnlyKey), modKeyText);
    return {};
}

} // namespace qelui::utility
