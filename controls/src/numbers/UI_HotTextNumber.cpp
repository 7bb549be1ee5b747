#include <qelui/controls/numbers/UI_HotTextNumber.h>

namespace qelui::controls {

void UI_HotTextNumber::BeginInPlaceEdit(bool beginsOwnChange, ui::FocusChangeReason reason,
                                        const UTF16String& typedText)
{
    const auto start = [&](UI_NumberEdit& editor) {
        const bool typed = typedText != kNothingTyped;
        if (typed) {
            editor.BeginInteractiveChangeWithText(typedText);
            ContinueInteractiveChange();
        } else {
            UpdateEditFromValue();
        }
        const std::size_t end = editor.UI_TextEdit::GetValue().size();
        editor.SetSelection({typed ? end : 0, end});
    };
    OpenEditor(beginsOwnChange, reason, [this] { return MakeEditor(); }, start);
}

UI_NumberEditPtr UI_HotTextNumber::MakeEditor() const
{
    const auto editor = MakeRef<UI_NumberEdit>(mNumberData, GetEditTextFlags());
    editor->SetFormatFlags(GetFormatFlags().With(NumberFormat::NoTrailingZeros));
    editor->SetDecimalPlaces(GetInPlaceEditDecimalPlaces());
    editor->SetDisplayBorder(GetInPlaceEditShowFocus());
    editor->SetCornerRadius(GetCornerRadius());
    editor->SetNumericInput(GetNumericInput());
    editor->SetWantsInPlaceLiveUpdate(GetWantsInPlaceLiveUpdate());
    editor->SetMargins(0, 0, 0, 0);
    editor->UI_SetLocalRectF(GetEditorFrame());
    return editor;
}

void UI_HotTextNumber::UpdateEditFromValue()
{
    const UI_NumberEditPtr editor = GetInlineEditControl(/*allowNull=*/false);
    if (IsValueUnknown() && ShowBlankFieldOnValueUnknown())
        editor->SetValueUnknown();
    else
        editor->SetValue(GetValue());
}

void UI_HotTextNumber::UpdateValueFromEdit()
{
    const UI_NumberEditPtr editor = GetInlineEditControl(/*allowNull=*/false);
    if (!editor->GetWantsInPlaceLiveUpdate())
        editor->UpdateValueFromEdit();

    const double before = mNumberData.GetValue();
    mNumberData.SetValue(editor->GetValue());
    ShowValueIfChanged(before);
}

} // namespace qelui::controls
