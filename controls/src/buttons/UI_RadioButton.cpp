/*
 * Keeps an on or off value for a radio button, with its mark and label laid out by the shared base
 * class. Activation can only switch the button on; nothing here switches off the others of a set.
 * The value is updated before the change message goes out, so listeners see the new one.
 */
#include <qelui/controls/buttons/UI_RadioButton.h>

#include <qelui/drawing/limner/Limner.h>

#include <algorithm>

namespace qelui::controls {

using namespace limner;

namespace {

constexpr float kRadioCornerRadius = 4.5f;

} // namespace

UI_RadioButton::UI_RadioButton(TextControlFlags flags) : UI_MarkButton(flags)
{
    UI_SetNodeID("UI_RadioButton");
    SetCornerRadius(kRadioCornerRadius);
}

// Starts with an unknown value, which lasts until the first SetValue.
UI_RadioButton::UI_RadioButton() : UI_RadioButton(kMarkButtonFlags)
{
    SetValueUnknown();
    SetStrokeSizes({1, 1});
}

// SetValue marks the value as known, so a button built this way does not start out unknown. It
// also gets no flags, unlike the default one.
UI_RadioButton::UI_RadioButton(const UTF16String& text, RadioValue value) : UI_RadioButton(TextControlFlags())
{
    SetText(text);
    SetValue(value);
}

void UI_RadioButton::SetValue(RadioValue value)
{
    const KeepAlive alive(this);
    SetValueKnown();
    SetAndInvalidate(mValue, value);
}

void UI_RadioButton::SendButtonChangedMessage(ui::ModKeys modKeys)
{
    const KeepAlive alive(this);
    // A click on a button that is already on leaves the value alone, but the message is still
    // sent.
    if (mValue == RadioValue::Off)
        SetValue(RadioValue::On);
    UI_MarkButton::SendButtonChangedMessage(modKeys);
}

PointF UI_RadioButton::UI_GetRecommendedSize(const SupplierInterface* supplier, const UTF16String& text, float fontSize)
{
    // With nothing to measure the size is that of the bare mark, without the label gap.
    if (!supplier || text.empty() || fontSize == 0)
        return {kDefaultMarkSize, kDefaultMarkSize};
    const FontP font(supplier, ui::GetFontName(ui::kFontUI).c_str(), /*style=*/nullptr, fontSize);
    return {kDefaultMarkSize + kLabelGap + font->MeasureStringWidth(text.c_str()), kDefaultMarkSize};
}

PointF UI_RadioButton::UI_GetRecommendedSize(Limner* limner) const
{
    const PointF size = UI_MarkButton::UI_GetRecommendedSize(limner);
    // A zero size from the base class means no text and is passed on as it is. Otherwise the
    // height is raised to hold the mark: 10 becomes kDefaultMarkSize if that is larger.
    return size == PointF() ? size : PointF(size.x, std::max(size.y, kDefaultMarkSize));
}

void UI_RadioButton::UI_Draw(Limner* limner) const
{
    Draw(DrawRadioButtonParams(this), limner);
    UI_Node::UI_Draw(limner);
}

DrawRadioButtonParams::DrawRadioButtonParams(const UI_RadioButton* button) : DrawMarkButtonParameters(button)
{
    // Without a button the value and size keep their initial state.
    if (!button)
        return;
    mValue = button->GetValue();
    mButtonSize = button->GetButtonSize();
}

void DrawRadioButtonParams::SetDefaults()
{
    SetString({});
    mValue = RadioValue::Off;
    mButtonSize = 0;
}

} // namespace qelui::controls
