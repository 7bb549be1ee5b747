#pragma once

#include <qelui/controls/buttons/UI_PictureButton.h>
#include <qelui/controls/text/UI_TextEdit.h>

namespace qelui::controls {

/// A line for a web address, and a button that opens it in the browser; Control+Return does too. Only what
/// qelcore::utility::ToWebAddress accepts is opened, never a file or a program.
///
/// The value, its unknown state and the change listeners are the text edit's, and so that is the messages' subject.
/// A new URL edit is 100 wide and has no height.
class QELUI_API UI_URLEdit : public UI_ControlView {
public:
    /// kEditMultiLine is ignored.
    explicit UI_URLEdit(EditTextFlags flags = {});

    /// The text edit's text.
    UTF16String GetValue() const { return mTextEdit->GetValue(); }
    /// Sets the text edit's text; sends nothing.
    void SetValue(const UTF16String& text) { mTextEdit->SetValue(text); }
    /// Whether the text edit's value is unknown.
    bool IsValueUnknown() const { return mTextEdit->IsValueUnknown(); }
    void SetValueUnknown() override { mTextEdit->SetValueUnknown(); }
    /// Adds a listener to the text edit's changes; the messages' subject is the text edit.
    void NotifyWhenChanged(ControlListener listener) { mTextEdit->NotifyWhenChanged(std::move(listener)); }

    /// Whether the button beside the field takes the keyboard focus by Tab.
    void SetButtonWantsKeyboardFocus(bool wants) { mButton->SetWantsKeyboardFocus(wants); }

    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;
    bool UI_GainKeyboardFocus(ui::FocusChangeReason reason) override;

protected:
    void UI_DisabledStateChanged() override;

private:
    void OnButtonClicked();

    UI_TextEditPtr mTextEdit;
    UI_PictureButtonPtr mButton = MakeRef<UI_PictureButton>();
    HeldFunctions mListeners;
};

using UI_URLEditPtr = boost::intrusive_ptr<UI_URLEdit>;

} // namespace qelui::controls
