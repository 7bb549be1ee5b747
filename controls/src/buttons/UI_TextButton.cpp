#include <qelui/controls/buttons/UI_TextButton.h>

#include <qelui/controls/dialog_host/UI_Dialog.h>
#include <qelui/drawing/helpers/FourEdgeTupleT.h>

#include <algorithm>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

constexpr TextControlFlags kTextButtonFlags{0x23};
constexpr utils::FourEdgeTupleT<float> kLabelInsets{.left = 10, .top = 4, .right = 10, .bottom = 4};
constexpr float kLabelShadowHeight = 1;

float Rounded(float length)
{
    return static_cast<float>(RoundToInt(length));
}

PointF SizeAroundLabel(float textWidth, float fontSize)
{
    return {Rounded(kLabelInsets.left + textWidth + kLabelInsets.right),
            kLabelInsets.top + fontSize + kLabelShadowHeight + kLabelInsets.bottom};
}

} // namespace

UI_TextButton::UI_TextButton() : UI_TextControlBase(kTextButtonFlags)
{
    UI_SetNodeID("UI_TextButton");
}

void UI_TextButton::Draw(const DrawTextButtonParameters& parameters, Limner* limner)
{
    const DrawButtonText label({.text = parameters.GetString().c_str(),
                                .fontSize = parameters.GetFontSize(),
                                .indent = parameters.GetTextIndent(),
                                .alignment = parameters.GetTextAlignment(),
                                .useMnemonics = parameters.GetAllowMnemonics(),
                                .showMnemonic = parameters.GetDisplayMnemonics(),
                                .mnemonicLocation = parameters.GetMnemonicLocation()});
    const ScButtonFace face(parameters, label);
    UI_Button::Draw(parameters, limner);
}

void UI_TextButton::UI_Draw(Limner* limner) const
{
    DrawTextButtonParameters parameters(this);
    if (parameters.IsDown())
        parameters.SetOffset(GetContentOffset() + GetDownOffset());
    if (HasKeyboardFocusInDialog(*this)) {
        parameters.SetDefaultAppearance(true);
        parameters.SetStrokeSize(GetStrokeSizes().second);
    }
    Draw(parameters, limner);
    UI_DispatchDrawToChildren(limner);
}

PointF UI_TextButton::UI_GetRecommendedSize(const SupplierInterface* supplier, const UTF16String& text, float fontSize)
{
    if (!supplier || text.empty() || fontSize == 0)
        return SizeAroundLabel(/*textWidth=*/0, fontSize);
    const FontP font(supplier, ui::GetFontName(kFontUI).c_str(), /*style=*/nullptr, fontSize);
    return SizeAroundLabel(font->MeasureStringWidth(text.c_str()), fontSize);
}

PointF UI_TextButton::UI_GetRecommendedSize(Limner* limner) const
{
    const float fontSize = GetFontSize();
    if (mText.empty() || fontSize == 0)
        return {};
    Require(limner != nullptr);
    const ScSurfaceState state(limner->GetSurface());
    const FontP font(limner->GetSupplier(), GetThemeFontName(kFontUI).c_str(), /*style=*/nullptr, fontSize);
    const PointF size = SizeAroundLabel(limner->GetSurface()->MeasureStringWidth(font, mText.c_str()), fontSize);
    return {size.x, Rounded(std::max(size.y, UI_GetLocalRectF().height))};
}

void UI_TextButton::measure(tamix::extents_t& extents)
{
    const PointF size = UI_GetRecommendedSize(UI_GetDrawSupplier(), mText, GetFontSize());
    extents.horizontal().length = TruncateToInt(size.x);
    extents.vertical().length = TruncateToInt(size.y);
}

bool UI_TextButton::UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    const bool isPlainReturn =
        event.CompareShortcut(Key::Return, kNoModKeys) || event.CompareShortcut(Key::KeypadEnter, kNoModKeys);
    if (isPlainReturn && mPlainReturnActivates && IsEnabled())
        return event.IsRepeat() || HandleControlActivateViaKeyboard(event);
    return UI_Button::UI_DoKeyboardEvent(target, event);
}

void UI_TextButton::InsertModifiedName(ModKeys modKeys, const UTF16String& name)
{
    mNames.Insert(modKeys, name);
    SetModifierKeyCallbackEnabled(true);
}

void UI_TextButton::ModKeyChanged(ModKeys modKeys)
{
    if (!mNames.IsEmpty())
        SetText(mNames.Choose(modKeys));
    UI_Button::ModKeyChanged(modKeys);
}

DrawTextButtonParameters::DrawTextButtonParameters(const UI_TextButton* button)
    : DrawButtonParameters(button),
      DrawTextControlBaseParameters(button),
      mText(button->GetLabelText()),
      mTextIndent(button->GetTextIndent())
{}

void DrawTextButtonParameters::SetDefaults()
{
    mText.clear();
    mTextIndent = UI_TextButton::kDefaultTextIndent;
}

void DrawButtonText::DrawFace(ControlState state, const RectF& rect, const PointF& offset, Limner* limner,
                              const ThemePtr& theme, const ColorChangeMap* colorChanges) const
{
    DrawButtonLabel(limner, theme, state, rect, offset, mLabel, colorChanges);
}

} // namespace qelui::controls
