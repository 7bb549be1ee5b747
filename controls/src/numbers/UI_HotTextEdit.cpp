#include <qelui/controls/numbers/UI_HotTextEdit.h>

namespace qelui::controls {

using namespace ui;

void UI_HotTextEdit::BeginInPlaceEdit(bool beginsOwnChange, FocusChangeReason reason, const UTF16String& typedText)
{
    const auto make = [this] {
        const auto editor = MakeRef<UI_TextEdit>(GetEditTextFlags(), EditTextAlignment::Left);
        editor->SetValue(GetText());
        editor->SetCornerRadius(GetCornerRadius());
        editor->SetMargins(0, 0, 0, 0);
        if (mMaximumCharacters != 0)
            editor->SetMaximumCharacters(mMaximumCharacters);
        editor->UI_SetLocalRectF(GetEditorFrame());
        return editor;
    };
    OpenEditor(beginsOwnChange, reason, make, [&](UI_TextEdit& editor) {
        if (typedText == kNothingTyped) {
            UpdateEditFromValue();
            return;
        }
        editor.SetValue(typedText);
        if (GetWantsInPlaceLiveUpdate())
            UpdateValueFromEdit();
        ContinueInteractiveChange();
        const std::size_t end = editor.GetValue().size();
        editor.SetSelection({end, end});
    });
}

bool UI_HotTextEdit::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (target != this || IsDisabled())
        return false;
    const KeepAlive alive(this);
    SendHover(event);
    if (!event.IsPress(MouseButton::Left))
        return false;
    UI_GainKeyboardFocus(FocusChangeReason::MouseClick);
    BeginInPlaceEdit(/*beginsOwnChange=*/true, FocusChangeReason::MouseClick, kNothingTyped);
    return true;
}

void UI_HotTextEdit::UpdateEditFromValue()
{
    GetInlineEditControl(/*allowNull=*/false)->SetValue(GetText());
}

void UI_HotTextEdit::UpdateValueFromEdit()
{
    const KeepAlive alive(this);
    if (IsValueUnknown() && GetInlineEditControl(/*allowNull=*/false)->GetValue() != GetText())
        SetValueKnown();
    UpdateStringFromValue();
}

void UI_HotTextEdit::UpdateStringFromValue()
{
    if (IsValueKnown())
        SetText(GetInlineEditControl(/*allowNull=*/false)->GetValue().c_str(), /*makeKnown=*/true);
    else
        SetValueUnknown();
}

} // namespace qelui::controls
