/*
 * Draws a control's label as engraved text: a shadow first, then the text over it, one unit away.
 * The control's state picks a colour for each part, and the colour change map may replace it
 * before the theme resolves it. DrawButtonLabel adds anti-aliasing and full opacity to
 * DrawControlLabelText, which looks up the colours and hands them to DrawShadowedLabelText.
 */
#include <qelui/controls/base/LabelDrawing.h>

#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/helpers/ShapeUtils.h>
#include <qelui/drawing/limner/TextTruncation.h>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

// The shadow has no pressed variant, so a press changes the text alone.
struct LabelColors {
    UI_Color up, down, shadow;
};

constexpr LabelColors kNormalLabel{kColorLabel, kColorLabelPressed, kColorLabelShadow};
constexpr LabelColors kRolloverLabel{kColorLabelRollover, kColorLabelRolloverPressed, kColorLabelShadow};
constexpr LabelColors kDisabledLabel{kColorLabelDisabled, kColorLabelDisabledPressed, kColorLabelShadowDisabled};

// The indent counts inwards from the aligned edge and is ignored for centred text. For a rect from
// 10 to 110 and an indent of 4, left, right and centre give 14, 106 and 60.
float AnchorX(const RectF& rect, const ControlLabel& label)
{
    switch (label.alignment) {
    case TextAlignment::Left:
        return rect.Left() + label.indent;
    case TextAlignment::Right:
        return rect.Right() - label.indent;
    default:
        return rect.Center().x;
    }
}

} // namespace

// Disabled beats rollover, and the press then picks within that set: the text of a disabled,
// hovered and pressed control gets kColorLabelDisabledPressed.
bool GetLabelColorId(std::size_t* colorID, LabelPart part, ControlState state)
{
    Require(colorID != nullptr);
    const LabelColors& colors = state.Test(kControlDisabled)   ? kDisabledLabel
                                : state.Test(kControlRollover) ? kRolloverLabel
                                                               : kNormalLabel;
    switch (part) {
    case LabelPart::Text:
        *colorID = state.Test(kControlDown) ? colors.down : colors.up;
        return true;
    case LabelPart::Shadow:
        *colorID = colors.shadow;
        return true;
    }
    // Reached only by a value outside both parts; colorID is then left as it was.
    return false;
}

void DrawShadowedLabelText(Limner* limner, const ThemePtr& theme, std::size_t shadowColor, std::size_t textColor,
                           const RectF& rect, const PointF& offset, const ControlLabel& label, float alpha,
                           const ColorChangeMap* colorChanges)
{
    if (!label.text || label.fontSize == 0)
        return;

    const SupplierInterface* const supplier = limner->GetSupplier();
    const ScSurfaceState state(limner->GetSurface());
    const FontP font(supplier, theme->GetFontName(kFontUI).c_str(), /*style=*/nullptr, label.fontSize);

    const auto drawAt = [&](const PointF& anchor, std::size_t colorID, bool engraving) {
        ColorRGBA color = theme->GetColor(UI_GetColorFromChangeMap(colorID, colorChanges));
        // The alpha scales the colour's own: 0.5 on a colour of 0.5 gives 0.25.
        color.alpha *= alpha;
        color = utils::GetEngravingLayerColor(color);
        const BrushP brush(supplier, color);
        const ScSurfaceState layer(limner->GetSurface());
        // Only the shadow is clipped, with the same truncation and width as the mnemonic drawing
        // below; the scoped state keeps the clip out of the text pass.
        if (engraving)
            utils::ClipToTextExtent(limner, *font, label.text, anchor, label.alignment,
                                    label.useMnemonics ? TextTruncation::EndEllipsis : TextTruncation::None,
                                    rect.width);
        // The plain path passes no width, so long text is not shortened to the rectangle.
        if (label.useMnemonics)
            limner->DrawMnemonicString(brush, font, PenP(supplier, color), label.text, anchor, label.alignment,
                                       TextTruncation::EndEllipsis, rect.width, label.showMnemonic,
                                       label.mnemonicLocation);
        else
            limner->GetSurface()->DrawString(brush, font, label.text, anchor, label.alignment);
    };

    // Dark text lies on a highlight below it, light text under a shadow above it: engraved either way.
    const PointF shadowOffset(0, GetIconType() == kIconTypeDark ? 1 : -1);
    const PointF anchor = PointF(AnchorX(rect, label), GetFontBaseline(font, rect)) + offset;
    drawAt(anchor + shadowOffset, shadowColor, /*engraving=*/true);
    drawAt(anchor, textColor, /*engraving=*/false);
}

void DrawControlLabelText(Limner* limner, const ThemePtr& theme, ControlState state, const RectF& rect,
                          const PointF& offset, const ControlLabel& label, float alpha,
                          const ColorChangeMap* colorChanges)
{
    // GetLabelColorId handles both parts, so its answers need no check here.
    std::size_t shadowColor = 0, textColor = 0;
    GetLabelColorId(&shadowColor, LabelPart::Shadow, state);
    GetLabelColorId(&textColor, LabelPart::Text, state);
    DrawShadowedLabelText(limner, theme, shadowColor, textColor, rect, offset, label, alpha, colorChanges);
}

// The answer is true even when the label has no text and nothing is drawn.
bool DrawButtonLabel(Limner* limner, const ThemePtr& theme, ControlState state, const RectF& rect, const PointF& offset,
                     const ControlLabel& label, const ColorChangeMap* colorChanges)
{
    const ScSurfaceState antiAliased(limner->GetSurface(), AntiAliasPolicy::AntiAliased);
    DrawControlLabelText(limner, theme, state, rect, offset, label, /*alpha=*/1, colorChanges);
    return true;
}

} // namespace qelui::controls
