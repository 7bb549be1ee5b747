#include <qelui/dialogs/messagebox/UI_MessageBox.h>

#include <qelui/core/config/Localizer.h>
#include <qelui/core/text/TextUtils.h>
#include <qelui/ui/transfer/OS_SendDataBase.h>

namespace qelui::dialogs {

using ui::Key;
using ui::KeyboardEvent;

namespace {

constexpr char kCopyShortcutKey[] = "$$$/qelui/dialogs/messagebox/CopyToClipboard/KeyboardShortcut=C";

bool IsBackwardKey(const KeyboardEvent& event)
{
    return event.CompareCode(Key::Left) || event.CompareCode(Key::Up);
}

bool IsForwardKey(const KeyboardEvent& event)
{
    return event.CompareCode(Key::Right) || event.CompareCode(Key::Down);
}

} // namespace

bool UI_MessageBox::UI_DoKeyboardEvent(ui::UI_Node* target, const KeyboardEvent& event)
{
    if (!event.IsActionKeyDown() || mButtons.empty())
        return UI_Dialog::UI_DoKeyboardEvent(target, event);
    const KeepAlive alive(this);

    const std::size_t count = mButtons.size();
    bool buttonFocused = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!mButtons[i].button->UI_HasKeyboardFocus(/*leafOnly=*/true))
            continue;
        buttonFocused = true;
        const bool backward = IsBackwardKey(event);
        if (backward || IsForwardKey(event)) {
            const std::size_t next = backward ? (i + count - 1) % count : (i + 1) % count;
            mButtons[next].button->UI_GainKeyboardFocus(ui::FocusChangeReason::Programmatic);
            return true;
        }
        break;
    }
    if (!buttonFocused)
        return UI_Dialog::UI_DoKeyboardEvent(target, event);

    UTF16String shortcut;
    if (const wchar_t character = event.GetShortcutCharacter())
        shortcut.push_back(character);
    qelcore::utility::ToUpperCase(shortcut);
    const ui::ModKeys modKeys = ui::WithoutCapsLock(event.GetModKey());
    for (ButtonInfo& info : mButtons) {
        if (modKeys == ui::kAltKey) {
            // A box shown without RunModal has no accelerator texts; its buttons keep theirs.
            if (UTF16String accelerated = GetButtonTextWithAcc(&info); !accelerated.empty())
                info.button->SetText(accelerated);
            info.button->UI_TurnOnMnemonicDisplay();
            info.button->UI_Invalidate();
        }
        if (info.button->GetText().empty() || shortcut.empty())
            continue;
        if (modKeys == ui::kControlKey && shortcut == qelcore::config::Localize(kCopyShortcutKey)) {
            const auto data = datatransfer::NewClipboardSendData();
            data->PutText(mMessage);
            data->PutOnClipboard();
            return true;
        }
    }
    return UI_Dialog::UI_DoKeyboardEvent(target, event);
}

} // namespace qelui::dialogs
