#include <qelui/controls/numbers/UI_HotTextUnitNumber.h>

namespace qelui::controls {

using namespace ui;
using StepperStyle = UI_Stepper::StepperStyle;
using ListStyle = UI_PopupButton::PopupButtonStyle;

namespace {

/// Room between the editor's text and its left edge.
constexpr long kEditorLeftMargin = 2;

} // namespace

UI_HotTextUnitNumber::UI_HotTextUnitNumber(Options options) : Base(options)
{
    UI_SetNodeID("UI_HotTextUnitNumber");
    SetOverwritePostLabel(false);
    if (const UI_StepperPtr& stepper = GetStepper()) {
        ChildPushBack(stepper);
        stepper->SetDrawStyle(StepperStyle::ButtonsOnHover);
    }
    if (const UI_PopupButtonPtr& list = GetPopupList()) {
        ChildPushBack(list);
        list->SetDrawStyle(ListStyle::ButtonOnHover);
    }
    mInlineEditControlIndex = ChildSize();
    UpdateStringFromValue();
}

UI_HotTextUnitNumber::~UI_HotTextUnitNumber() = default;

// Text

UTF16String UI_HotTextUnitNumber::GetText() const
{
    UTF16String text = UI_HotText::GetText();
    RunInputTextFormatter(text);
    return text;
}

bool UI_HotTextUnitNumber::SetText(const UTF16String& text)
{
    UTF16String shown = text;
    RunOutputTextFormatter(shown);
    if (shown == GetText())
        return false;
    UI_HotText::SetText(shown.c_str(), /*makeKnown=*/true);
    return true;
}

void UI_HotTextUnitNumber::UpdateStringFromValue()
{
    const KeepAlive alive(this);
    UTF16String text;
    GetStringFromValue(text);
    // A number whose text is a special value's stands for that value.
    if (SetText(text))
        SetSpecialValue(SpecialValueStringToState(GetText(), /*localized=*/true));
    SelectPopupListItemFromText();
}

void UI_HotTextUnitNumber::DisplayUnitsChanged()
{
    // A blank value and a special value keep what they show.
    if (IsValueKnown() && !IsSpecialValueSelected())
        UpdateStringFromValue();
}

// The editor

UI_UnitNumberEditPtr UI_HotTextUnitNumber::MakeEditor() const
{
    const auto editor = MakeRef<UI_UnitNumberEdit>(mNumberData, Options(GetEditTextFlags().GetWord()));
    editor->SetFormatFlags(GetFormatFlags().With(NumberFormat::NoTrailingZeros));
    editor->SetDecimalPlaces(GetDecimalPlaces());
    editor->SetCornerRadius(GetCornerRadius());
    editor->SetUnits(GetUnits());
    editor->SetShowUnits(GetShowUnits());
    editor->SetBaseUnits(GetBaseUnits());
    editor->SetAllowEmptyNumberField(GetAllowEmptyNumberField());
    editor->SetMinValue(GetMinValue());
    editor->SetMaxValue(GetMaxValue());
    editor->SetValue(GetValue());
    editor->SetIncrement(GetIncrement());
    if (GetCustomUnit() != CustomNumberEditUnit::None &&
        GetUnits() == UnitHandlerRegistry::Get().GetNativeUnit(GetCustomUnit()))
        editor->SetCustomUnit(GetCustomUnit());
    // The editor knows the control's special values, so that it can open on one and the user can type one.
    for (const std::string& key : GetSpecialValueKeys())
        editor->PushSpecialValueString(key.c_str());
    editor->SetMargins(kEditorLeftMargin, 0, 0, 0);
    editor->SetLoseFocusOnPreMouse(true);
    editor->UI_SetLocalRectF(GetEditorFrame());
    return editor;
}

void UI_HotTextUnitNumber::BeginInPlaceEdit(bool beginsOwnChange, FocusChangeReason reason,
                                            const UTF16String& typedText)
{
    const auto start = [&](UI_UnitNumberEdit& editor) {
        const bool typed = typedText != kNothingTyped;
        if (typed) {
            editor.BeginInteractiveChangeWithText(typedText);
            ContinueInteractiveChange();
        } else {
            UpdateEditFromValue();
            editor.SetSpecialValue(GetValueAsSpecial());
        }
        const std::size_t end = editor.UI_TextEdit::GetValue().size();
        editor.SetSelection({typed ? end : 0, end});
    };
    OpenEditor(beginsOwnChange, reason, [this] { return MakeEditor(); }, start);
}

void UI_HotTextUnitNumber::UpdateEditFromValue()
{
    const UI_UnitNumberEditPtr editor = GetInlineEditControl(/*allowNull=*/false);
    if (IsValueUnknown() && ShowBlankFieldOnValueUnknown())
        editor->SetValueUnknown();
    else
        editor->SetValue(GetValue());
}

void UI_HotTextUnitNumber::UpdateValueFromEdit()
{
    const KeepAlive alive(this);
    const UI_UnitNumberEditPtr editor = GetInlineEditControl(/*allowNull=*/false);
    const double value = editor->GetValue();
    const double before = GetValue();
    if (!editor->IsSpecialValueSelected()) {
        SetSpecialValue(kNoSpecialState);
        mNumberData.SetValue(GetValueInDisplayUnits(value));
    } else {
        SetSpecialValue(editor->GetValueAsSpecial());
    }
    if (IsValueUnknown() || GetValue() != before) {
        SetValueKnown();
        UpdateStringFromValue();
    }
}

// Geometry

RectF UI_HotTextUnitNumber::GetTextDrawableRect() const
{
    RectF rect = UI_GetLocalRectF(/*inParent=*/false);
    if (GetStepper()) {
        rect.x += StepperWidth();
        rect.width -= StepperWidth();
    }
    if (GetPopupList())
        rect.width -= ListButtonWidth();
    return rect;
}

RectF UI_HotTextUnitNumber::GetEditControlRectF() const
{
    if (const UI_UnitNumberEditPtr editor = GetInlineEditControl(/*allowNull=*/true); editor && editor->UI_IsShown())
        return editor->UI_GetLocalRectF(/*inParent=*/true);
    return GetTextEditRectF();
}

RectF UI_HotTextUnitNumber::GetTextEditRectF() const
{
    if (GetTextLabel().empty())
        return GetTextDrawableRect();
    // Without a supplier the digits count as width 0.
    return GetEditRectForTexts({UTF16String(static_cast<std::size_t>(std::max(0, mMaxDigitsForEdit)), L'0')});
}

int UI_HotTextUnitNumber::GetMarginBetweenTextEditAndLabel() const
{
    const int margin = Base::GetMarginBetweenTextEditAndLabel();
    return GetStepper() ? margin + static_cast<int>(StepperWidth()) : margin;
}

void UI_HotTextUnitNumber::UI_SizeChanged(const RectF& bounds)
{
    Base::UI_SizeChanged(bounds);
    if (const UI_StepperPtr& stepper = GetStepper())
        stepper->UI_SetLocalRectF({0, 0, StepperWidth(), bounds.height});
    if (const UI_PopupButtonPtr& list = GetPopupList())
        list->UI_SetLocalRectF({bounds.width - ListButtonWidth(), 0, ListButtonWidth(), bounds.height});
}

bool UI_HotTextUnitNumber::UI_HitTest(const PointF& point) const
{
    // The buttons lie beside the text, but are the control's too.
    const auto inFrame = [&point](const UI_Node* button) {
        if (!button)
            return false;
        const RectF frame = button->UI_GetLocalRectF(/*inParent=*/true);
        return frame.width > 0 && frame.height > 0 && point.x >= frame.x && point.y >= frame.y &&
               point.x < frame.x + frame.width && point.y < frame.y + frame.height;
    };
    if (!IsEditingInPlace() && (inFrame(GetStepper().get()) || inFrame(GetPopupList().get())))
        return true;
    return Base::UI_HitTest(point);
}

// Scrubbing

void UI_HotTextUnitNumber::SetChildrenDrawStyle(StepperStyle stepperStyle, ListStyle listStyle)
{
    if (const UI_StepperPtr& stepper = GetStepper())
        stepper->SetDrawStyle(stepperStyle);
    if (const UI_PopupButtonPtr& list = GetPopupList())
        list->SetDrawStyle(listStyle);
}

void UI_HotTextUnitNumber::StartScrubbing()
{
    SetChildrenDrawStyle(StepperStyle::Arrows, ListStyle::Plain);
}

void UI_HotTextUnitNumber::FinishScrubbing()
{
    SetChildrenDrawStyle(StepperStyle::ButtonsOnHover, ListStyle::ButtonOnHover);
}

} // namespace qelui::controls
