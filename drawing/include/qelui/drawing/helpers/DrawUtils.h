#pragma once

/// The fills, outlines, gradients and labels that controls are drawn from.
///
/// Where the supplier has no linear shaders, every gradient becomes one solid colour: the first colour moved toward
/// the last by the brightness of the default theme.

#include <qelui/drawing/helpers/FourEdgeTupleT.h>
#include <qelui/drawing/limner/Limner.h>

namespace qelui::ui {
class Theme;
}

namespace qelui::utils {

/// The directions of a gradient over a rectangle, as angles in degrees. 270 is the same as -90; no other is allowed.
inline constexpr int kGradientLeftToRight = 0;
inline constexpr int kGradientBottomToTop = 90;
inline constexpr int kGradientRightToLeft = 180;
inline constexpr int kGradientTopToBottom = -90;

/// The underline index of a text without mnemonic.
inline constexpr std::size_t kNoUnderline = UTF16String::npos;

/// Adds the rectangle to the path as a closed figure of lines.
QELUI_API void FormRect(limner::PathP& path, const RectF& rect);
/// Adds a rectangle with circular corners. The radius is not limited to what fits.
QELUI_API void FormRoundedRect(limner::PathP& path, const RectF& rect, float radius,
                               const RoundedEdges& corners = kAllCorners);

/// Fills the path with a gradient from `first` at `start` to `second` at `end`.
QELUI_API void HandleGradient(limner::Limner* limner, const limner::PathP& path, const PointF& start, const PointF& end,
                              const limner::ColorRGBA& first, const limner::ColorRGBA& second);
/// The same through two or more stops, the first at 0 and the last at 1.
QELUI_API void HandleGradient(limner::Limner* limner, const limner::PathP& path, const PointF& start, const PointF& end,
                              const limner::ColorRGBA* colors, const float* positions, unsigned count);

/// Fills the path with a gradient laid over `rect`, which reaches the mean of its colours at `midPosition` (0 to 1).
QELUI_API void ShadeLinearGradient(limner::Limner* limner, const RectF& rect, const limner::PathP& path,
                                   const limner::ColorRGBA& first, const limner::ColorRGBA& second, float midPosition,
                                   int angle);
/// Fills the rectangle with such a gradient; `angle` is one of the kGradient... directions.
QELUI_API void DrawGradient(limner::Limner* limner, const RectF& rect, const limner::ColorRGBA& first,
                            const limner::ColorRGBA& second, float midPosition, int angle);
/// Fills a rectangle with circular corners, those of `corners`, with such a gradient.
QELUI_API void DrawRoundedGradient(limner::Limner* limner, const RectF& rect, float radius,
                                   const limner::ColorRGBA& first, const limner::ColorRGBA& second, float midPosition,
                                   int angle, const RoundedEdges& corners = kAllCorners);

/// Fills the rectangle.
QELUI_API void DrawRect(limner::Limner* limner, const RectF& rect, const limner::ColorRGBA& color);
/// Fills a rectangle with circular corners, those of `corners`.
QELUI_API void DrawRoundedFill(limner::Limner* limner, const RectF& rect, const limner::ColorRGBA& color, float radius,
                               const RoundedEdges& corners = kAllCorners);
/// Strokes an outline that lies inside the rectangle.
QELUI_API void DrawOutline(limner::Limner* limner, const RectF& rect, const limner::ColorRGBA& color, float radius,
                           const RoundedEdges& corners = kAllCorners, float penWidth = 1.0f);
/// Paints the pixels just inside the edges of `rect`, a frame one pixel wide, each pixel once. Where the surface's
/// transform only moves `rect` onto whole pixels, that is the fills of its four sides, so that a see-through colour
/// blends each pixel as a fill beside it does (a stroke of such a colour may round its blend otherwise); elsewhere, a
/// stroke through the centres of those pixels.
QELUI_API void DrawPixelFrame(limner::Limner* limner, const RectF& rect, const limner::ColorRGBA& color);
/// Covers the rectangle with one horizontal stroke.
QELUI_API void DrawLineRect(limner::Limner* limner, const RectF& rect, const limner::ColorRGBA& color);
/// The line along the middle of `rect` that DrawLineRect strokes `rect.height` wide.
QELUI_API limner::PathP MakeLineRectPath(const limner::SupplierInterface* supplier, const RectF& rect);

/// The clip lasts until the surface's state is popped.
QELUI_API void ClipToRect(const RectF& rect, limner::Limner* limner);

/// The colour in which each layer of an engraved text is drawn: its own, but one step of alpha short of opaque where
/// it is opaque, which no eye tells apart. A back end may draw opaque text on a window in another way than
/// translucent text, and under some window systems that way lays the glyphs on a narrower grid than they measure; the
/// engraving, which is translucent, would then drift right of its text along the line. Drawn alike, the two layers lie
/// letter for letter on each other.
QELUI_API limner::ColorRGBA GetEngravingLayerColor(const limner::ColorRGBA& color);

/// Clips to where one line of text, drawn with its baseline through `anchor` and shortened as DrawString shortens it,
/// lies as the font measures it: from ascent to descent, and across the measured width. An engraving drawn under
/// that clip ends where its text ends, although a translucent text may be drawn wider than the same text opaque.
/// The clip lasts until the surface's state is popped.
QELUI_API void ClipToTextExtent(limner::Limner* limner, const limner::FontInterface& font, const wchar_t* text,
                                const PointF& anchor, limner::TextAlignment alignment,
                                limner::TextTruncation truncation, float width);

/// Fills a thin bar with shaped ends, `length` long and twice `radius` thick.
/// A vertical bar runs down from `origin` and lies to its right, or mirrored to its left; a horizontal one runs to the
/// left and lies below it, or mirrored above it.
QELUI_API void FillRoundedBar(limner::Limner* limner, const PointF& origin, float radius, float length, bool vertical,
                              bool mirrored, const limner::ColorRGBA& color);

/// Draws the embossed triangle of a scroll button. It points down or right, and reversed up or left.
/// The surface is left transformed: draw it last, or inside a limner::ScSurfaceState.
QELUI_API void DrawArrowFace(bool pressed, bool vertical, bool reversed, const RectF& rect, limner::Limner* limner,
                             const boost::intrusive_ptr<ui::Theme>& theme);

/// Draws one line, centred vertically in the rectangle and shortened to its width. A null text draws nothing.
/// The character at `underlineIndex` is underlined when both flags are set. `fontStyle` may be null.
QELUI_API void DrawString(limner::Limner* limner, const wchar_t* fontName, const limner::ColorRGBA& color,
                          const wchar_t* text, const RectF& rect, float fontSize, limner::TextAlignment alignment,
                          limner::TextTruncation truncation, bool showUnderline = false, bool mnemonic = false,
                          std::size_t underlineIndex = kNoUnderline, const wchar_t* fontStyle = nullptr);
/// The same over a shadow that lies `shadowOffset` further down.
QELUI_API void DrawTextWithShadow(limner::Limner* limner, const wchar_t* fontName, const limner::ColorRGBA& textColor,
                                  const limner::ColorRGBA& shadowColor, const wchar_t* text, const RectF& rect,
                                  float fontSize, float shadowOffset, limner::TextAlignment alignment,
                                  limner::TextTruncation truncation, bool mnemonic = false, bool showUnderline = false,
                                  std::size_t underlineIndex = kNoUnderline, const wchar_t* fontStyle = nullptr);

} // namespace qelui::utils
