/*
 * Keeps a checkbox value that can be Unchecked, Checked or Mixed and advances it on activation
 * before the base class sends the change message, so listeners read the new value. Drawing goes
 * through a parameter object filled from the checkbox.
 */
#include <qelui/controls/buttons/UI_Checkbox.h>

namespace qelui::controls {

UI_Checkbox::UI_Checkbox() : UI_MarkButton(kMarkButtonFlags)
{
    UI_SetNodeID("UI_Checkbox");
    SetValueUnknown();
    SetCornerRadius(0);
    SetStrokeSizes({1, 1});
}

void UI_Checkbox::SetValue(CheckboxValue value)
{
    const KeepAlive alive(this);
    SetValueKnown();
    SetAndInvalidate(mValue, value);
}

void UI_Checkbox::ToggleState()
{
    // With mTriState set the cycle runs Unchecked, Checked, Mixed, Unchecked. Without it Checked
    // goes straight to Unchecked.
    if (IsChecked() && mTriState)
        SetValue(CheckboxValue::Mixed);
    else
        SetChecked(mValue == CheckboxValue::Unchecked);
}

void UI_Checkbox::SendButtonChangedMessage(ui::ModKeys modKeys)
{
    const KeepAlive alive(this);
    ToggleState();
    UI_MarkButton::SendButtonChangedMessage(modKeys);
}

bool UI_Checkbox::UI_HitTest(const PointF& point) const
{
    // Without text the whole node can be hit; with text the base class stops at the label's end.
    return HasText() ? UI_MarkButton::UI_HitTest(point) : UI_Node::UI_HitTest(point);
}

void UI_Checkbox::UI_Draw(limner::Limner* limner) const
{
    Draw(DrawCheckBoxParams(this), limner);
    UI_Node::UI_Draw(limner);
}

DrawCheckBoxParams::DrawCheckBoxParams(const UI_Checkbox* checkbox) : DrawMarkButtonParameters(checkbox)
{
    if (!checkbox)
        return;
    mValue = checkbox->GetValue();
    mCheckSize = checkbox->GetCheckSize();
}

void DrawCheckBoxParams::SetDefaults()
{
    SetString({});
    mValue = CheckboxValue::Unchecked;
    mCheckSize = 0;
}

} // namespace qelui::controls
