#pragma once

#include <qelui/automation/actions/Action.h>
#include <qelui/ui/input/KeyboardEvent.h>

#include <cstdint>

namespace qelui::automateui {

/// A key going down or up, a stroke of both, or one character typed. Keys go to whatever has the keyboard focus;
/// the node path is kept for the reader only.
///
/// A key code is a virtual key, negated for an extended key (-13 the keypad Enter), and kNoKey for none.
class QELUI_API KeyboardAction : public Action {
public:
    /// What the action sends: a key down, a key up, a character typed by its keys, or a key down and up. kNone
    /// plays nothing and fails.
    enum ActionType : std::int32_t { kNone = 0, kKeyDown = 1, kKeyUp = 2, kTypeChar = 3, kKeyStroke = 4 };

    /// The key code of no key.
    static constexpr short kNoKey = -1;

    KeyboardAction() = default;
    /// An action of `type` on key `code` (see the class for codes), at timestamp 0 and with no node path.
    KeyboardAction(ActionType type, short code) : mType(type), mCode(code) {}

    /// What Play sends.
    ActionType GetActionType() const { return mType; }
    /// Takes effect at the next Play.
    void SetActionType(ActionType type) { mType = type; }
    /// The key that kKeyDown, kKeyUp and kKeyStroke send; see the class for the coding.
    short GetKeyboardCode() const { return mCode; }
    /// `code` is a virtual key, negated for an extended key, or kNoKey.
    void SetKeyboardCode(short code) { mCode = code; }
    /// The character that kTypeChar types; 0 after recording, which only makes key downs and ups.
    unsigned short GetKeyboardChar() const { return mChar; }
    /// `character` must be printable ASCII (32 to 126) for Play to succeed.
    void SetKeyboardChar(unsigned short character) { mChar = character; }

    /// Takes a dispatched key event aimed at `target`, at `timestamp` seconds.
    bool RecordInto(double timestamp, ui::UI_NodePtr target, const ui::KeyboardEvent& event);

    bool Play() override;
    bool Serialize(qelcore::proplist::PropList& event) const override;
    bool Deserialize(const qelcore::proplist::PropList& event) override;

    // Synthesised input. Codes kNoKey and 0 send nothing and give false.

    /// Sends the key's down record; false when the system took none.
    static bool PerformKeyDown(short code);
    /// Sends the key's up record; false when the system took none.
    static bool PerformKeyUp(short code);
    /// A key down and, when that was sent, a key up.
    static bool PerformKeyStroke(short code);
    /// One printable ASCII character (32 to 126) by the keys of the United States layout, with Shift where that
    /// layout needs it. False when any of its keys failed; Shift is released all the same.
    static bool TypeChar(const unsigned short& character);
    /// Each character by TypeChar, up to the first that fails.
    static bool TypeText(const UTF16String& text);

    /// kKeyDown and kKeyUp for those actions of an event, kNone for any other.
    static ActionType QeluiKeyActionToAutomationKeyAction(const ui::KeyboardEvent::Action& action);
    /// The event action of a kKeyDown or kKeyUp; KeyboardEvent::Action::None for any other type.
    static ui::KeyboardEvent::Action AutomationKeyActionToQeluiKeyAction(const ActionType& type);
    /// The index by which scripts store a key code: 1 to 127, or 0 for no key and for keys without index.
    static long GetSerializeableKeyboardCodeFromOSKeyboardCode(short code);
    /// kNoKey for an index outside 1 to 127 and for the table's gaps.
    static short GetOSKeyboardCodeFromSerializeableKeyboardCode(long index);

protected:
    /// A key that an input method took (VK_PROCESSKEY) becomes the key of its scan code.
    static void TranslateKeyboardEventForUnicodeText(ui::KeyboardEvent& event);

private:
    ActionType mType = kNone;
    short mCode = 0;
    unsigned short mChar = 0;
};

/// Sends one key record: virtual key and scan code, extended for a negative code. Codes kNoKey and 0 send nothing
/// and give false.
QELUI_API bool SendKeyboardInput(short code, bool down);

} // namespace qelui::automateui
