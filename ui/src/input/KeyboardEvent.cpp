#include <qelui/ui/input/KeyboardEvent.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace qelui::ui {

namespace {

constexpr wchar_t kFirstTypedCharacter = L' ';
constexpr wchar_t kDeleteCharacter = 0x7F;

/// Keys that are the same in every layout, so that the usual editing shortcuts need no lookup.
constexpr std::string_view kFixedShortcutKeys = "ACEKNRSTUVWXY";

/// Code pages whose layouts have Latin letters on their keys. In any other layout, shortcuts follow the US keyboard.
constexpr int kLatinKeyCodePages[] = {932, 936, 949, 950, 1200, 1250, 1252, 1254, 1257};
constexpr ULONG_PTR kUSEnglishLayout = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

struct ControlKey {
    short osCode;
    Key key;
};

constexpr ControlKey kControlKeys[] = {
    {VK_BACK, Key::Backspace},   {VK_TAB, Key::Tab},
    {VK_CLEAR, Key::Clear},      {KeyboardEvent::kNoOSCode, Key::Clear},
    {VK_RETURN, Key::Return},    {-VK_RETURN, Key::KeypadEnter},
    {VK_SHIFT, Key::Shift},      {VK_CONTROL, Key::Control},
    {VK_MENU, Key::Alt},         {VK_PAUSE, Key::Pause},
    {VK_CAPITAL, Key::CapsLock}, {VK_ESCAPE, Key::Escape},
    {VK_SPACE, Key::Space},      {-VK_SNAPSHOT, Key::PrintScreen},
    {VK_HELP, Key::Help},        {-VK_APPS, Key::ContextMenu},
    {-VK_NUMLOCK, Key::NumLock}, {VK_SCROLL, Key::ScrollLock},
};

/// These exist twice: with this code on the keypad, and with its negation in the cursor block.
constexpr ControlKey kNavigationKeys[] = {
    {VK_PRIOR, Key::PageUp},  {VK_NEXT, Key::PageDown}, {VK_END, Key::End},     {VK_HOME, Key::Home},
    {VK_LEFT, Key::Left},     {VK_UP, Key::Up},         {VK_RIGHT, Key::Right}, {VK_DOWN, Key::Down},
    {VK_INSERT, Key::Insert}, {VK_DELETE, Key::Delete},
};

template <std::size_t N>
Key FindKey(const ControlKey (&table)[N], int osCode)
{
    const auto found = std::ranges::find(table, osCode, &ControlKey::osCode);
    return found != std::end(table) ? found->key : Key::None;
}

bool HasFixedShortcutCharacter(short osCode)
{
    return osCode == VK_LWIN || osCode == VK_RWIN ||
           std::ranges::find(kFixedShortcutKeys, osCode) != kFixedShortcutKeys.end();
}

HKL GetShortcutLayout()
{
    const HKL layout = GetKeyboardLayout(0);
    char codePage[10] = {};
    GetLocaleInfoA(LOWORD(layout), LOCALE_IDEFAULTANSICODEPAGE, codePage, sizeof codePage);
    if (std::ranges::count(kLatinKeyCodePages, std::strtol(codePage, nullptr, 10)) > 0)
        return layout;
    return reinterpret_cast<HKL>(kUSEnglishLayout);
}

/// The capital of what the key types without modifiers, or `typed` when the layout does not tell.
wchar_t GetUnshiftedCharacter(short osCode, wchar_t typed)
{
    const HKL layout = GetShortcutLayout();
    UINT virtualKey = static_cast<UINT>(osCode);
    if (osCode == 0) {
        const SHORT keyAndShiftState = VkKeyScanExW(typed, layout);
        if (keyAndShiftState == -1)
            return typed;
        virtualKey = LOBYTE(keyAndShiftState);
    }

    const UINT mapped = MapVirtualKeyExW(virtualKey, MAPVK_VK_TO_CHAR, layout);
    if (mapped == 0)
        return typed;
    wchar_t character = LOWORD(mapped);
    CharUpperBuffW(&character, 1);
    return character;
}

} // namespace

KeyboardEvent::KeyboardEvent(Action action, wchar_t character, short osCode, ModKeys modKeys, bool repeat,
                             const OS_Event& osEvent)
    : mAction(action), mCharacters(1, character), mOSCode(osCode), mModKeys(modKeys), mRepeat(repeat), mOSEvent(osEvent)
{
    ValidateKeyChars();
}

KeyboardEvent::KeyboardEvent(const std::vector<wchar_t>& characters, ModKeys modKeys, bool repeat,
                             const OS_Event& osEvent)
    : mAction(Action::Character),
      mCharacters(characters.begin(), characters.end()),
      mOSCode(kNoOSCode),
      mModKeys(modKeys),
      mRepeat(repeat),
      mOSEvent(osEvent)
{
    ValidateKeyChars();
}

KeyboardEvent::KeyboardEvent(const OS_Event& osEvent)
    : KeyboardEvent(Action::None, L'\0', kNoOSCode, kNoModKeys, /*repeat=*/false, osEvent)
{}

KeyboardEvent::~KeyboardEvent() = default;

void KeyboardEvent::ValidateKeyChars()
{
    std::ranges::replace_if(mCharacters, [](wchar_t character) { return character < kFirstTypedCharacter; }, L'\0');
}

wchar_t KeyboardEvent::GetCharacter(std::size_t index) const
{
    Require(index < mCharacters.size());
    return mCharacters[index];
}

wchar_t KeyboardEvent::GetShortcutCharacter() const
{
    if (mShortcutCharacter == 0 && !mCharacters.empty()) {
        const wchar_t typed = mCharacters.front();
        const bool standsAsTyped = typed == 0 || typed == kDeleteCharacter || HasFixedShortcutCharacter(mOSCode);
        mShortcutCharacter = standsAsTyped ? typed : GetUnshiftedCharacter(mOSCode, typed);
    }
    return mShortcutCharacter;
}

KeyboardCode KeyboardEvent::GetCode() const
{
    if (mCode == Key::None) {
        const bool onKeypad = IsExtendedOSCode(mOSCode);
        const Key controlCode = GetControlCode(mOSCode);
        mCode = controlCode != Key::None ? KeyboardCode::CreateFromControlCode(controlCode, onKeypad)
                                         : KeyboardCode::CreateFromKeyboardChar(GetShortcutCharacter(), onKeypad);
    }
    return mCode;
}

bool KeyboardEvent::CompareCode(const KeyboardCode& code) const
{
    return code != Key::None && GetCode() == code;
}

bool KeyboardEvent::CompareShortcut(const KeyboardCode& code, ModKeys modKeys) const
{
    return WithoutCapsLock(mModKeys) == modKeys && CompareCode(code);
}

bool KeyboardEvent::IsExtendedOSCode(short osCode)
{
    const bool isDigitOrOperator = osCode >= VK_NUMPAD0 && osCode <= VK_DECIMAL && osCode != VK_SEPARATOR;
    return isDigitOrOperator || osCode == -VK_DIVIDE || osCode == -VK_NUMLOCK ||
           FindKey(kNavigationKeys, osCode) != Key::None;
}

KeyboardCodeValue KeyboardEvent::GetControlCode(short osCode)
{
    if (osCode >= VK_F1 && osCode <= VK_F24)
        return static_cast<Key>(static_cast<int>(Key::F1) + osCode - VK_F1);
    const Key navigationKey = FindKey(kNavigationKeys, std::abs(osCode));
    return navigationKey != Key::None ? navigationKey : FindKey(kControlKeys, osCode);
}

void FlushPostActionKeyEvents(const KeyboardEvent& event)
{
    const UINT message = event.GetOSEvent().GetMsg();
    if (message == WM_SYSKEYDOWN || message == WM_SYSKEYUP) {
        MSG dropped;
        PeekMessageW(&dropped, nullptr, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE);
    }
}

} // namespace qelui::ui
