/*
 * Turns key events into stored actions and plays them back as system input. A key code here is a
 * Windows virtual key whose sign carries the extended-key flag. RecordInto takes type and code
 * from an event, Serialize and Deserialize swap the code for an index into a fixed table, and Play
 * sends the result. Every key played, typed text included, ends in SendKeyboardInput, which
 * reaches the system through GetInputSystem.
 */
#include <qelui/automation/actions/InputSystem.h>
#include <qelui/automation/actions/KeyboardAction.h>
#include <qelui/ui/node/UI_Node.h>

#include <array>
#include <cstdlib>

namespace qelui::automateui {

using qelcore::proplist::PropList;
using ui::KeyboardEvent;

namespace {

constexpr char kTypeKey[] = "KeyboardActionType";
constexpr char kCodeKey[] = "OsKeyboardCode";
constexpr char kCharacterKey[] = "KeyboardCharacter";

constexpr short kShiftKey = VK_SHIFT;
constexpr std::size_t kKeyCodeCount = 128;

/// The key codes that scripts store by index. The gaps and the second Alt are part of the stored form.
constexpr std::array<short, kKeyCodeCount> kStoredKeyCodes = [] {
    std::array<short, kKeyCodeCount> codes{};
    codes.fill(KeyboardAction::kNoKey);
    // Index 0 stays kNoKey, as it stands for "no key" in a script. The lists below fill 1 to 127
    // exactly, so one entry more would run off the array and fail to compile, and a changed order
    // would give stored scripts other keys.
    std::size_t at = 1;
    const auto put = [&](std::initializer_list<short> list) {
        for (short code : list)
            codes[at++] = code;
    };
    const auto putRange = [&](short first, short last) {
        for (short code = first; code <= last; ++code)
            codes[at++] = code;
    };
    // A negative code is the extended twin of a key: VK_RETURN at index 4 is the main Enter,
    // -VK_RETURN at index 5 the one on the number pad.
    put({VK_SPACE, VK_BACK, VK_TAB, VK_RETURN, -VK_RETURN, VK_ESCAPE});
    putRange(VK_F1, VK_F24);
    put({-VK_SNAPSHOT, VK_SCROLL, VK_PAUSE});
    put({-VK_INSERT, -VK_DELETE, -VK_HOME, -VK_END, -VK_PRIOR, -VK_NEXT});
    put({VK_INSERT, VK_DELETE, VK_HOME, VK_END, VK_PRIOR, VK_NEXT});
    put({VK_HELP, VK_CLEAR});
    put({-VK_LEFT, -VK_RIGHT, -VK_UP, -VK_DOWN});
    put({VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN});
    put({VK_DECIMAL, VK_ADD, VK_SUBTRACT, VK_MULTIPLY, -VK_DIVIDE});
    put({KeyboardAction::kNoKey, KeyboardAction::kNoKey, -VK_NUMLOCK});
    // VK_MENU stands at 65 and 66. The search by code stops at 65, so a script that holds 66 plays
    // Alt but is written back with 65.
    put({VK_CONTROL, VK_MENU, VK_MENU, KeyboardAction::kNoKey, VK_SHIFT, VK_CAPITAL, -VK_APPS});
    putRange('A', 'Z');
    putRange('1', '9');
    put({'0'});
    putRange(VK_NUMPAD1, VK_NUMPAD9);
    put({VK_NUMPAD0});
    put({VK_OEM_3, VK_OEM_MINUS, VK_OEM_PLUS, VK_OEM_4, VK_OEM_6, VK_OEM_5, VK_OEM_1, VK_OEM_7, VK_OEM_COMMA,
         VK_OEM_PERIOD, VK_OEM_2});
    return codes;
}();

/// A key of the United States layout, and whether Shift goes with it.
struct USKey {
    short key = 0;
    bool shifted = false;
};

/// The punctuation of printable ASCII; letters, digits and space are found by rule.
USKey PunctuationKey(unsigned short character)
{
    struct Entry {
        char character;
        short key;
        bool shifted;
    };
    static constexpr Entry kKeys[] = {
        {'!', '1', true},           {'"', VK_OEM_7, true},
        {'#', '3', true},           {'$', '4', true},
        {'%', '5', true},           {'&', '7', true},
        {'\'', VK_OEM_7, false},    {'(', '9', true},
        {')', '0', true},           {'*', '8', true},
        {'+', VK_OEM_PLUS, true},   {',', VK_OEM_COMMA, false},
        {'-', VK_OEM_MINUS, false}, {'.', VK_OEM_PERIOD, false},
        {'/', VK_OEM_2, false},     {':', VK_OEM_1, true},
        {';', VK_OEM_1, false},     {'<', VK_OEM_COMMA, true},
        {'=', VK_OEM_PLUS, false},  {'>', VK_OEM_PERIOD, true},
        {'?', VK_OEM_2, true},      {'@', '2', true},
        {'[', VK_OEM_4, false},     {'\\', VK_OEM_5, false},
        {']', VK_OEM_6, false},     {'^', '6', true},
        {'_', VK_OEM_MINUS, true},  {'`', VK_OEM_3, false},
        {'{', VK_OEM_4, true},      {'|', VK_OEM_5, true},
        {'}', VK_OEM_6, true},      {'~', VK_OEM_3, true},
    };
    for (const Entry& entry : kKeys)
        if (static_cast<unsigned short>(entry.character) == character)
            return {entry.key, entry.shifted};
    // Key 0, which SendKeyboardInput refuses. The table and the rules in KeyForCharacter together
    // cover all of 32 to 126, so TypeChar does not get here.
    return {};
}

USKey KeyForCharacter(unsigned short character)
{
    if (character == ' ')
        return {VK_SPACE, false};
    if (character >= '0' && character <= '9')
        return {static_cast<short>(character), false};
    // Virtual keys of letters are the capital ASCII codes: 'a' (97) becomes 65 without Shift, 'A'
    // (65) stays 65 with Shift.
    if (character >= 'a' && character <= 'z')
        return {static_cast<short>(character - 'a' + 'A'), false};
    if (character >= 'A' && character <= 'Z')
        return {static_cast<short>(character), true};
    return PunctuationKey(character);
}

constexpr unsigned short kFirstPrintable = 32;
constexpr unsigned short kLastPrintable = 126;
constexpr int kScanCodeShift = 16;
constexpr LPARAM kScanCodeMask = 0xFF;

} // namespace

// Sends one key transition; true only when the system accepted it. kNoKey and 0 send nothing and
// answer false.
bool SendKeyboardInput(short code, bool down)
{
    if (code == KeyboardAction::kNoKey || code == 0)
        return false;
    const auto virtualKey = static_cast<WORD>(std::abs(code));
    DWORD flags = down ? 0 : KEYEVENTF_KEYUP;
    // The sign is gone from `virtualKey`, and the scan code asked for below does not tell the
    // twins apart, so this flag alone keeps -VK_LEFT from arriving as the 4 key of the number pad.
    if (code < 0)
        flags |= KEYEVENTF_EXTENDEDKEY;
    InputSystem& system = GetInputSystem();
    const auto scanCode = static_cast<WORD>(system.mapVirtualKeyEx(virtualKey, MAPVK_VK_TO_VSC, GetKeyboardLayout(0)));
    // With this flag Windows goes by the scan code and ignores the virtual key. A key that the
    // layout gives no scan code is sent by its virtual key instead.
    if (scanCode != 0)
        flags |= KEYEVENTF_SCANCODE;
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki = {virtualKey, scanCode, flags, 0, 0};
    return system.sendInput(1, &input, sizeof(INPUT)) == 1;
}

bool KeyboardAction::PerformKeyDown(short code)
{
    return SendKeyboardInput(code, /*down=*/true);
}

bool KeyboardAction::PerformKeyUp(short code)
{
    return SendKeyboardInput(code, /*down=*/false);
}

bool KeyboardAction::PerformKeyStroke(short code)
{
    // No release is sent for a press that failed.
    return PerformKeyDown(code) && PerformKeyUp(code);
}

bool KeyboardAction::TypeChar(const unsigned short& character)
{
    // Control characters such as tab and line feed are refused here, as is anything beyond ASCII.
    if (character < kFirstPrintable || character > kLastPrintable)
        return false;
    const USKey key = KeyForCharacter(character);
    if (!key.shifted)
        return PerformKeyStroke(key.key);
    const bool shiftDown = PerformKeyDown(kShiftKey);
    const bool stroke = shiftDown && PerformKeyStroke(key.key);
    // Sent even when the press or the stroke failed, so that Shift does not stay down for the
    // input that follows. '!' gives Shift down, 1 down, 1 up, Shift up.
    const bool shiftUp = PerformKeyUp(kShiftKey);
    return shiftDown && stroke && shiftUp;
}

bool KeyboardAction::TypeText(const UTF16String& text)
{
    // Stops at the first character that fails; those before it have been typed already. An empty
    // text answers true.
    for (const UTF16Char character : text)
        if (!TypeChar(static_cast<unsigned short>(character)))
            return false;
    return true;
}

bool KeyboardAction::Play()
{
    switch (mType) {
    case kKeyDown:
        return PerformKeyDown(mCode);
    case kKeyUp:
        return PerformKeyUp(mCode);
    case kTypeChar:
        return TypeChar(mChar);
    case kKeyStroke:
        return PerformKeyStroke(mCode);
    // kNone ends here too, so an action recorded from neither a press nor a release plays nothing.
    default:
        return false;
    }
}

bool KeyboardAction::RecordInto(double timestamp, ui::UI_NodePtr target, const KeyboardEvent& event)
{
    SetTimestamp(timestamp);
    SetNodeIdentifier(ParentToChildIdContainer(std::move(target), nullptr));
    // Works on a copy, since the translation replaces the event.
    KeyboardEvent translated = event;
    TranslateKeyboardEventForUnicodeText(translated);
    mType = QeluiKeyActionToAutomationKeyAction(translated.GetAction());
    mCode = translated.GetOSCode();
    mChar = 0;
    return true;
}

void KeyboardAction::TranslateKeyboardEventForUnicodeText(KeyboardEvent& event)
{
    // An input method reports VK_PROCESSKEY in place of the key that was pressed; recorded as it
    // is, it would not tell which key to play.
    if (event.GetOSCode() != VK_PROCESSKEY)
        return;
    // Bits 16 to 23 of the message's LPARAM hold the scan code: 0x001E0001 gives 0x1E, the A key
    // on a United States layout.
    const auto scanCode = static_cast<UINT>((event.GetOSEvent().GetLParam() >> kScanCodeShift) & kScanCodeMask);
    const auto key =
        static_cast<short>(GetInputSystem().mapVirtualKeyEx(scanCode, MAPVK_VSC_TO_VK_EX, GetKeyboardLayout(0)));
    const wchar_t character = event.GetNumCharacters() > 0 ? event.GetCharacter() : 0;
    event = KeyboardEvent(event.GetAction(), character, key, event.GetModKey(), event.IsRepeat(), event.GetOSEvent());
}

KeyboardAction::ActionType KeyboardAction::QeluiKeyActionToAutomationKeyAction(const KeyboardEvent::Action& action)
{
    switch (action) {
    case KeyboardEvent::Action::KeyDown:
        return kKeyDown;
    case KeyboardEvent::Action::KeyUp:
        return kKeyUp;
    default:
        return kNone;
    }
}

KeyboardEvent::Action KeyboardAction::AutomationKeyActionToQeluiKeyAction(const ActionType& type)
{
    switch (type) {
    case kKeyDown:
        return KeyboardEvent::Action::KeyDown;
    case kKeyUp:
        return KeyboardEvent::Action::KeyUp;
    // kTypeChar and kKeyStroke each stand for a press and a release, so no single event action
    // matches them.
    default:
        return KeyboardEvent::Action::None;
    }
}

long KeyboardAction::GetSerializeableKeyboardCodeFromOSKeyboardCode(short code)
{
    // The gaps in the table hold kNoKey as well; without this test the search would answer 61, the
    // first gap, instead of 0.
    if (code == kNoKey)
        return 0;
    for (std::size_t index = 1; index < kKeyCodeCount; ++index)
        if (kStoredKeyCodes[index] == code)
            return static_cast<long>(index);
    // A code outside the table is stored as 0 and read back as kNoKey, which does not play.
    return 0;
}

short KeyboardAction::GetOSKeyboardCodeFromSerializeableKeyboardCode(long index)
{
    return index >= 1 && index < static_cast<long>(kKeyCodeCount) ? kStoredKeyCodes[static_cast<std::size_t>(index)]
                                                                  : kNoKey;
}

bool KeyboardAction::Serialize(PropList& event) const
{
    PropList* values = BeginSerialize(event, scriptkeys::kKeyboardAction);
    if (!values)
        return false;
    // The enumerator's number goes into the script, so renumbering ActionType would change what
    // stored scripts mean.
    values->SetValue(kTypeKey, static_cast<std::int32_t>(mType));
    values->SetValue(kCodeKey, static_cast<std::int32_t>(GetSerializeableKeyboardCodeFromOSKeyboardCode(mCode)));
    values->SetValue(kCharacterKey, static_cast<std::uint16_t>(mChar));
    return EndSerialize(event);
}

bool KeyboardAction::Deserialize(const PropList& event)
{
    const PropList* values = BeginDeserialize(event, scriptkeys::kKeyboardAction);
    if (!values)
        return false;
    std::int32_t type = 0;
    std::int32_t index = 0;
    // Both values are needed, and both are read before either member changes. The character may be
    // missing and is then 0.
    if (!values->GetValue(kTypeKey, type) || !values->GetValue(kCodeKey, index))
        return false;
    mType = static_cast<ActionType>(type);
    mCode = GetOSKeyboardCodeFromSerializeableKeyboardCode(index);
    std::uint16_t character = 0;
    values->GetValue(kCharacterKey, character);
    mChar = character;
    return true;
}

} // namespace qelui::automateui
