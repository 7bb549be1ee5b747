/*
 * Draws a text that acts as a button, using the drawing code of UI_HotText, and shows a pointing
 * hand over it. Three overloads recommend a size: the static one works from given text and font
 * size, while the two members take their height from the control's present frame and differ in how
 * they measure the width.
 */
#include <qelui/controls/text/UI_HotTextButton.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/text/UI_HotText.h>
#include <qelui/drawing/limner/Limner.h>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

constexpr TextControlFlags kHotTextButtonFlags{0x12};
constexpr PointF kPadding{2, 2};
constexpr float kRoomForUnderline = 2.5f;

FontP MakeFont(const SupplierInterface* supplier, const ThemePtr& theme, float size)
{
    // The font comes from the theme with no style, so measuring depends on nothing but theme and
    // size.
    return {supplier, theme->GetFontName(kFontUI).c_str(), /*style=*/nullptr, size};
}

} // namespace

UI_HotTextButton::UI_HotTextButton() : UI_TextControlBase(kHotTextButtonFlags)
{
    UI_SetNodeID("UI_HotTextButton");
}

void UI_HotTextButton::UI_Draw(Limner* limner) const
{
    if (!mText.empty()) {
        DrawHotTextParameters parameters;
        // This assigns the base part alone; the fields that DrawHotTextParameters adds keep their
        // defaults until the setters below fill them.
        static_cast<DrawParameters&>(parameters) = DrawParameters(this);
        parameters.SetTextString(mText);
        parameters.SetFontSize(GetFontSize());
        parameters.SetTextTruncation(mTruncation);
        parameters.SetDrawDownStateColor(true);
        parameters.InitializeColors(this);
        UI_HotText::Draw(parameters, limner);
    }
    UI_DispatchDrawToChildren(limner);
}

bool UI_HotTextButton::UI_DoCursor(UI_Node* target, const PointF&, ModKeys)
{
    // The point is not looked at, so the hand appears over the whole node and not just over the
    // text.
    if (IsDisabled() || target != this)
        return false;
    ShowControlCursor(utility::kCursorPointingHand);
    return true;
}

PointF UI_HotTextButton::UI_GetRecommendedSize(const SupplierInterface* supplier, const ThemePtr& theme,
                                               const UTF16String& text, float fontSize)
{
    if (text.empty() || fontSize == 0)
        return {};
    // Without a supplier nothing can be measured and the width is the padding alone. Otherwise a
    // text 40 wide at size 12 gives 42 by 14.5.
    const float width = supplier ? MakeFont(supplier, theme, fontSize)->MeasureStringWidth(text.c_str()) : 0;
    return {width + kPadding.x, fontSize + kRoomForUnderline};
}

PointF UI_HotTextButton::UI_GetRecommendedSize(const SupplierInterface* supplier) const
{
    if (mText.empty() || GetFontSize() == 0)
        return {};
    // Just the width is taken from the static overload. The height is the present one plus 2, so
    // 16 gives 18, and setting the result as the new height each time would make the control keep
    // growing.
    return {UI_GetRecommendedSize(supplier, UI_GetCurrentTheme(), mText, GetFontSize()).x,
            UI_GetLocalRectF().height + kPadding.y};
}

PointF UI_HotTextButton::UI_GetRecommendedSize(Limner* limner) const
{
    if (mText.empty() || GetFontSize() == 0)
        return {};
    // The limner is needed from here on; an empty text or a font size of 0 has already returned an
    // empty size without it.
    Require(limner != nullptr);
    const ScSurfaceState state(limner->GetSurface());
    const FontP font = MakeFont(limner->GetSupplier(), UI_GetCurrentTheme(), GetFontSize());
    return PointF(limner->GetSurface()->MeasureStringWidth(font, mText.c_str()), UI_GetLocalRectF().height) + kPadding;
}

} // namespace qelui::controls
