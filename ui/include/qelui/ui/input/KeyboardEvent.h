#pragma once

#include <qelui/platform/Types.h>
#include <qelui/ui/input/KeyboardCode.h>
#include <qelui/ui/input/ModKeys.h>
#include <qelui/ui/input/OS_Event.h>

#include <cstddef>
#include <vector>

namespace qelui::ui {

/// A key press, a key release, or a typed or dead character. A plain value.
///
///     if (event.IsKeyDown(Key::S, kControlKey))
///         Save();
class QELUI_API KeyboardEvent {
public:
    /// What happened: a key went down or up, or the system made a character or a dead character of it.
    enum class Action : int { None = 0, KeyDown = 1, KeyUp = 2, Character = 3, DeadCharacter = 4 };

    /// The OS code of an event that no single key made. Its key code is Key::Clear.
    static constexpr short kNoOSCode = -1;

    /// `osCode` is the virtual key, negated for the keys that Windows flags as extended (the cursor block, keypad
    /// Enter), except Shift, Control and Alt. Every constructor stores a character below 32 as 0.
    KeyboardEvent(Action action, wchar_t character, short osCode, ModKeys modKeys = kNoModKeys, bool repeat = false,
                  const OS_Event& osEvent = {});

    /// A Character event for several characters at once.
    KeyboardEvent(const std::vector<wchar_t>& characters, ModKeys modKeys, bool repeat, const OS_Event& osEvent);

    /// An event without action.
    explicit KeyboardEvent(const OS_Event& osEvent);

    KeyboardEvent(const KeyboardEvent&) = default;
    KeyboardEvent& operator=(const KeyboardEvent&) = default;
    virtual ~KeyboardEvent();

    /// @name Action
    /// What happened, and whether it is each of the four.
    ///@{
    Action GetAction() const { return mAction; }
    bool IsActionKeyDown() const { return mAction == Action::KeyDown; }
    bool IsActionKeyUp() const { return mAction == Action::KeyUp; }
    bool IsActionKeyChar() const { return mAction == Action::Character; }
    bool IsActionKeyDeadChar() const { return mAction == Action::DeadCharacter; }
    ///@}

    /// Whether the key was down already.
    bool IsRepeat() const { return mRepeat; }

    /// The modifier keys that were down.
    ModKeys GetModKey() const { return mModKeys; }
    /// Whether any of these modifier keys is down.
    bool HasModKey(ModKeys keys) const { return mModKeys.Test(keys); }

    /// The system's virtual-key code, or kNoOSCode.
    short GetOSCode() const { return mOSCode; }
    /// The system's message that the event came from; empty for one that was made in code.
    const OS_Event& GetOSEvent() const { return mOSEvent; }

    /// The number of characters that the event carries.
    std::size_t GetNumCharacters() const { return mCharacters.size(); }
    /// Raises the contract error unless the index is below GetNumCharacters().
    wchar_t GetCharacter(std::size_t index = 0) const;

    /// The character by which a shortcut knows this key, whatever the shift state of the keyboard layout.
    wchar_t GetShortcutCharacter() const;

    /// The key: its control code if it has one, else its shortcut character, else no key.
    KeyboardCode GetCode() const;

    /// Whether the event is about this very key (a keypad key is not its twin), whatever the action and modifiers.
    bool CompareCode(const KeyboardCode& code) const;

    /// As CompareCode(), with exactly these modifier keys down. Caps Lock is ignored.
    bool CompareShortcut(const KeyboardCode& code, ModKeys modKeys) const;

    /// A press of the key with exactly these modifier keys, repeats included.
    bool IsKeyDown(const KeyboardCode& code, ModKeys modKeys = kNoModKeys) const
    {
        return IsActionKeyDown() && CompareShortcut(code, modKeys);
    }

    /// Whether an OS code is that of a keypad key which carries the keypad bit in its key code.
    static bool IsExtendedOSCode(short osCode);

    /// The control code, without the keypad bit, for an OS code; Key::None for a key that has none.
    static KeyboardCodeValue GetControlCode(short osCode);

protected:
    /// Replaces every character below 32 by 0.
    void ValidateKeyChars();

private:
    Action mAction;
    UTF16String mCharacters;
    short mOSCode;
    ModKeys mModKeys;
    bool mRepeat;
    OS_Event mOSEvent;
    mutable wchar_t mShortcutCharacter = 0;
    mutable KeyboardCode mCode;
};

/// Call after handling an Alt shortcut: drops the system character that follows it, which would reach the system menu.
QELUI_API void FlushPostActionKeyEvents(const KeyboardEvent& event);

} // namespace qelui::ui
