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
    enum ActionType : std::int32_t { kNone = 0, kKeyDown = 1, kKeyUp = 2, kTypeChar = 3, kKeyStroke = 4 };

    static constexpr short kNoKey = -1;

    KeyboardAction() = default;
    KeyboardAction(ActionType type, short code) : mType(type), mCode(code) {}

    ActionType GetActionType() const { return mType; }
    void SetActionType(ActionType type) { mType = type; }
    short GetKeyboardCode() const { return mCode; }
    void SetKeyboardCode(short code) { mCode = code; }
    unsigned short GetKeyboardChar() const { return mChar; }
    void SetKeyboardChar(unsigned short character) { mChar = character; }

    /// Takes a dispatched key event aimed at `target`, at `timestamp` seconds.
    bool RecordInto(double timestamp, ui::UI_NodePtr target, const ui::KeyboardEvent& event);

    bool Play() override;
    bool Serialize(qelcore::proplist::PropList& event) const override;
    bool Deserialize(const qelcore::proplist::PropList& event) override;

    // Synthesised input. Codes kNoKey and 0 send nothing and give false.

    static bool PerformKeyDown(short code);
    static bool PerformKeyUp(short code);
    /// A key down and, when that was sent, a key up.
    static bool PerformKeyStroke(short code);
    /// One printable ASCII character (32 to 126) by the keys of the United States layout, with Shift where that
    /// layout needs it. False when any of its keys failed; Shift is released all the same.
    static bool TypeChar(const unsigned short& character);
    /// Each character by TypeChar, up to the first that fails.
    static bool TypeText(const UTF16String& text);

    static ActionType QeluiKeyActionToAutomationKeyAction(const ui::KeyboardEvent::Action& action);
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
