/*
 * Draws basic shapes, gradients, outlines, arrows, bars and text on the surface of a limner. The
 * shape functions form a path from the limner's supplier and end in a fill, a stroke or a
 * gradient; gradients meet in one overload of HandleGradient, which falls back to a plain fill
 * where the supplier has no linear shaders. Both text functions pass a list of layers to one
 * routine, which paints them in order, so a shadow has to come before its text. Some functions
 * change the clip or transform of the surface and leave it so, and callers that draw on must keep
 * and restore its state themselves.
 */
#include <qelui/drawing/helpers/DrawUtils.h>

#include <qelui/drawing/helpers/ShapeUtils.h>
#include <qelui/drawing/limner/FontInterface.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/drawing/limner/TextTruncation.h>
#include <qelui/drawing/theme/Theme.h>

#include <cmath>

namespace qelui::utils {

using namespace limner;

namespace {

// Where on a circle an arc starts, and how far a corner turns.
constexpr float kEast = 0.0f;
// Angles grow clockwise because y runs down: a quarter turn from east is south, so an arc from
// kWest by kQuarterTurn ends at north.
constexpr float kSouth = 90.0f;
constexpr float kWest = 180.0f;
constexpr float kNorth = 270.0f;
constexpr float kQuarterTurn = 90.0f;

// Lets GetGradientLine take top to bottom with a full turn added as the same direction.
constexpr int kFullTurn = 360;

void Fill(Limner* limner, const PathP& path, const ColorRGBA& color)
{
    limner->GetSurface()->FillPath(BrushP(limner->GetSupplier(), color), path, FillType::Winding);
}

void Stroke(Limner* limner, const PathP& path, const ColorRGBA& color, float width)
{
    limner->GetSurface()->StrokePath(PenP(limner->GetSupplier(), color, width), path);
}

PathP MakeRoundedRect(Limner* limner, const RectF& rect, float radius, const RoundedEdges& corners)
{
    PathP path(limner->GetSupplier());
    FormRoundedRect(path, rect, radius, corners);
    return path;
}

// The points where the gradient's first and last colours lie, on one side of the rectangle. Angles
// are matched exactly, not computed: one that is not listed gives two equal points, and so no
// direction.
std::pair<PointF, PointF> GetGradientLine(const RectF& rect, int angle)
{
    switch (angle) {
    case kGradientLeftToRight:
        return {rect.TopLeft(), rect.TopRight()};
    case kGradientBottomToTop:
        return {rect.BottomLeft(), rect.TopLeft()};
    case kGradientRightToLeft:
        return {rect.TopRight(), rect.TopLeft()};
    case kGradientTopToBottom:
    case kGradientTopToBottom + kFullTurn:
        return {rect.TopLeft(), rect.BottomLeft()};
    default:
        return {};
    }
}

// An arrow that points down, in the unit square.
constexpr PointF kArrowLeft(0.18f, 0.4f);
constexpr PointF kArrowRight(0.82f, 0.4f);
constexpr PointF kArrowTip(0.5f, 0.73f);

// The button heights at which the arrow's shadow is one pixel away.
constexpr float kVerticalArrowHeight = 15.0f;
// The shadow's offset is a fraction of the unit square, which is later scaled to the button: 1/11
// of a button 11 pixels high is one pixel, and of one 22 high it is two.
constexpr float kHorizontalArrowHeight = 11.0f;

// Theme colour identifiers, not colours: DrawArrowFace looks them up in its theme at each drawing.
struct ArrowColors {
    ui::UI_Color tip, base, shadow;
};
constexpr ArrowColors kArrowColors{ui::kColorArrowTip, ui::kColorArrowBase, ui::kColorArrowShadow};
constexpr ArrowColors kPressedArrowColors{ui::kColorArrowTipPressed, ui::kColorArrowBasePressed,
                                          ui::kColorArrowShadowPressed};

// The offset is in units of the unit square too, so it is turned and scaled along with the arrow
// by the surface's transform.
PathP MakeArrow(Limner* limner, const PointF& offset)
{
    PathP path(limner->GetSupplier());
    path->MoveTo(kArrowLeft + offset);
    path->LineTo(kArrowRight + offset);
    path->LineTo(kArrowTip + offset);
    path->ClosePath();
    return path;
}

/// A layer that lies off the text, by `offset` down, is its engraving.
struct TextLayer {
    ColorRGBA color;
    float offset = 0.0f;
};

/// Draws the text once for each layer, in order.
void DrawTextImpl(Limner* limner, std::initializer_list<TextLayer> layers, const wchar_t* fontName,
                  const wchar_t* fontStyle, float fontSize, const wchar_t* text, const RectF& rect,
                  TextAlignment alignment, TextTruncation truncation, std::size_t underlineIndex)
{
    // Returns before a font is made, so a null text or a zero size is a harmless way to draw
    // nothing.
    if (!text || fontSize == 0)
        return;

    const SupplierInterface* const supplier = limner->GetSupplier();
    const FontP font(supplier, fontName, fontStyle, fontSize);
    // The alignment picks the point of the rectangle that the text hangs on: with x 10, width 100
    // and a fraction of 0.5 the anchor lies at 60. Its y is the baseline, not the top of the text.
    const PointF anchor(rect.x + rect.width * GetAnchorFraction(alignment), GetFontBaseline(font, rect));
    // A single layer keeps its colour as given; with two or more, the text itself goes through
    // GetEngravingLayerColor as well as its shadow.
    const bool engraved = layers.size() > 1;
    for (const auto& [color, offset] : layers) {
        const ColorRGBA layerColor = engraved ? GetEngravingLayerColor(color) : color;
        const BrushP brush(supplier, layerColor);
        const PointF point = anchor + PointF(0, offset);
        // Lives for one turn of the loop, so that the clip of a shifted layer does not cut the
        // layer drawn after it.
        const ScSurfaceState state(limner->GetSurface());
        if (offset != 0)
            ClipToTextExtent(limner, *font, text, point, alignment, truncation, rect.width);
        // The underline's pen takes the colour of the layer, so a shadow has its underline in the
        // shadow's colour.
        if (underlineIndex == kNoUnderline) {
            limner->GetSurface()->DrawString(brush, font, text, point, alignment, truncation, rect.width);
        } else {
            limner->DrawMnemonicString(brush, font, PenP(supplier, layerColor), text, point, alignment, truncation,
                                       rect.width, /*showUnderline=*/true, underlineIndex);
        }
    }
}

} // namespace

// Lowers an alpha above 254/255 to just that and leaves others alone: 1.0 becomes about 0.996,
// while 0.5 stays 0.5.
ColorRGBA GetEngravingLayerColor(const ColorRGBA& color)
{
    constexpr float kOneStepShortOfOpaque = 254.0f / 255.0f;
    return color.alpha > kOneStepShortOfOpaque ? color.WithAlpha(kOneStepShortOfOpaque) : color;
}

void FormRect(PathP& path, const RectF& rect)
{
    path->MoveTo(rect.TopLeft());
    path->LineTo(rect.TopRight());
    path->LineTo(rect.BottomRight());
    path->LineTo(rect.BottomLeft());
    path->ClosePath();
}

// Walks clockwise from the left edge. A corner is round only where both edges that meet there are
// set: with top, left and right set but not bottom, the two upper corners are round and the lower
// two square. The radius is not reduced to fit, so callers keep it to half the shorter side at
// most; with width 10 and radius 6 the arc centres would lie at 6 and 4, crossed over.
void FormRoundedRect(PathP& path, const RectF& rect, float radius, const RoundedEdges& corners)
{
    // Catches negative radii as well as zero, which would leave nothing to turn an arc about.
    if (radius < std::numeric_limits<float>::epsilon()) {
        FormRect(path, rect);
        return;
    }

    // The line before a round corner stops where its arc begins, so the start angle must be the
    // direction from the centre to `arcStart`; otherwise the outline would jump.
    const auto turn = [&](bool rounded, const PointF& corner, const PointF& arcStart, const PointF& center,
                          float startAngle) {
        path->LineTo(rounded ? arcStart : corner);
        if (rounded)
            path->AddArc(center, radius, startAngle, kQuarterTurn);
    };
    const float left = rect.x + radius;
    const float top = rect.y + radius;
    const float right = rect.Right() - radius;
    const float bottom = rect.Bottom() - radius;

    // Starts where the bottom left corner will end, at the end of its arc or at the square corner
    // itself, so that closing the path adds no stray edge.
    path->MoveTo(rect.x, corners.bottom && corners.left ? bottom : rect.Bottom());
    turn(corners.top && corners.left, rect.TopLeft(), {rect.x, top}, {left, top}, kWest);
    turn(corners.top && corners.right, rect.TopRight(), {right, rect.y}, {right, top}, kNorth);
    turn(corners.bottom && corners.right, rect.BottomRight(), {rect.Right(), bottom}, {right, bottom}, kEast);
    turn(corners.bottom && corners.left, rect.BottomLeft(), {left, rect.Bottom()}, {left, bottom}, kSouth);
    path->ClosePath();
}

void HandleGradient(Limner* limner, const PathP& path, const PointF& start, const PointF& end, const ColorRGBA& first,
                    const ColorRGBA& second)
{
    const ColorRGBA colors[] = {first, second};
    const float positions[] = {0.0f, 1.0f};
    HandleGradient(limner, path, start, end, colors, positions, std::size(colors));
}

// Both arrays must hold `count` entries. Without linear shaders the path gets one colour, mixed
// from the first and last by the theme's brightness; the stops between them and their positions
// have no say.
void HandleGradient(Limner* limner, const PathP& path, const PointF& start, const PointF& end, const ColorRGBA* colors,
                    const float* positions, unsigned count)
{
    // The fallback reads the entry at `count - 1`, which for 0 would wrap round to a huge index.
    Require(count > 0);
    const SupplierInterface* const supplier = limner->GetSupplier();
    if (supplier->SupportsLinearShaders()) {
        const LinearShaderP shader(supplier, start, end, colors, positions, count);
        limner->GetSurface()->ShadePath(shader, path, FillType::Winding);
    } else {
        Fill(limner, path, MixColors(colors[0], colors[count - 1], ui::Theme::Get().GetBrightness()));
    }
}

// The even mix of both colours is put at `midPosition`, which should lie between 0 and 1 to keep
// the stops in order. At 0.3 the first half of the change takes 30% of the way and the second half
// the other 70%.
void ShadeLinearGradient(Limner* limner, const RectF& rect, const PathP& path, const ColorRGBA& first,
                         const ColorRGBA& second, float midPosition, int angle)
{
    constexpr float kSmallestSide = 1e-12f;
    // A side of almost no length can leave the shader's start and end on one point. The plain fill
    // has no such line, so it goes ahead.
    if (limner->GetSupplier()->SupportsLinearShaders() && (rect.width < kSmallestSide || rect.height < kSmallestSide))
        return;

    const auto [start, end] = GetGradientLine(rect, angle);
    const ColorRGBA colors[] = {first, MixColors(first, second, 0.5f), second};
    const float positions[] = {0.0f, midPosition, 1.0f};
    HandleGradient(limner, path, start, end, colors, positions, std::size(colors));
}

void DrawGradient(Limner* limner, const RectF& rect, const ColorRGBA& first, const ColorRGBA& second, float midPosition,
                  int angle)
{
    DrawRoundedGradient(limner, rect, /*radius=*/0.0f, first, second, midPosition, angle);
}

void DrawRoundedGradient(Limner* limner, const RectF& rect, float radius, const ColorRGBA& first,
                         const ColorRGBA& second, float midPosition, int angle, const RoundedEdges& corners)
{
    ShadeLinearGradient(limner, rect, MakeRoundedRect(limner, rect, radius, corners), first, second, midPosition,
                        angle);
}

void DrawRect(Limner* limner, const RectF& rect, const ColorRGBA& color)
{
    DrawRoundedFill(limner, rect, color, /*radius=*/0.0f);
}

void DrawRoundedFill(Limner* limner, const RectF& rect, const ColorRGBA& color, float radius,
                     const RoundedEdges& corners)
{
    Fill(limner, MakeRoundedRect(limner, rect, radius, corners), color);
}

// The pen straddles its path, so the path is moved in by half the pen to keep the stroke within
// `rect`: a pen of 2 runs 1 inside each edge. The radius is that of the middle of the stroke, not
// of its outer edge.
void DrawOutline(Limner* limner, const RectF& rect, const ColorRGBA& color, float radius, const RoundedEdges& corners,
                 float penWidth)
{
    Stroke(limner, MakeRoundedRect(limner, rect.Deflated(penWidth / 2), radius, corners), color, penWidth);
}

void DrawPixelFrame(Limner* limner, const RectF& rect, const ColorRGBA& color)
{
    constexpr float kLine = 1, kHalfLine = kLine / 2;
    SurfaceInterface& surface = *limner->GetSurface();
    const MatrixF transform = surface.GetTransform();
    const RectF pixels = transform.Map(rect);
    const auto whole = [](float value) { return value == std::round(value); };
    // Whole device pixels under a mere move can be painted as plain rectangles. Below two lines in
    // width or height, opposite sides would overlap.
    if (transform.IsTranslation() && whole(pixels.x) && whole(pixels.y) && whole(pixels.width) &&
        whole(pixels.height) && rect.width >= 2 * kLine && rect.height >= 2 * kLine) {
        surface.PaintRect(color, {rect.x, rect.y, rect.width, kLine});
        surface.PaintRect(color, {rect.x, rect.Bottom() - kLine, rect.width, kLine});
        // The sides leave out the corners, which the top and bottom already cover, so that a
        // translucent colour is not laid on twice. A frame of 10 by 6 has two bars of 10 by 1 and
        // two of 1 by 4.
        surface.PaintRect(color, {rect.x, rect.y + kLine, kLine, rect.height - 2 * kLine});
        surface.PaintRect(color, {rect.Right() - kLine, rect.y + kLine, kLine, rect.height - 2 * kLine});
        return;
    }
    PathP frame(limner->GetSupplier());
    frame->AddRect(rect.Deflated(kHalfLine, kHalfLine));
    surface.StrokePath(PenP(limner->GetSupplier(), color), frame);
}

void DrawLineRect(Limner* limner, const RectF& rect, const ColorRGBA& color)
{
    // A line along the middle with a pen as wide as the rectangle is high covers the rectangle
    // from top to bottom.
    Stroke(limner, MakeLineRectPath(limner->GetSupplier(), rect), color, rect.height);
}

PathP MakeLineRectPath(const SupplierInterface* supplier, const RectF& rect)
{
    PathP path(supplier);
    path->MoveTo(rect.x, rect.Center().y);
    path->LineTo(rect.Right(), rect.Center().y);
    return path;
}

void ClipToRect(const RectF& rect, Limner* limner)
{
    const PathP path(limner->GetSupplier());
    path->AddRect(rect);
    limner->GetSurface()->Clip(path, FillType::Winding);
}

// `anchor` is on the baseline, as for drawing the string, and the box reaches from the ascent
// above it to the descent below. An extent of 40 with a fraction of 0.5 at x 100 starts at 80.
void ClipToTextExtent(Limner* limner, const FontInterface& font, const wchar_t* text, const PointF& anchor,
                      TextAlignment alignment, TextTruncation truncation, float width)
{
    // Truncated text is measured as it will be shown, since the full string could be wider than
    // what is drawn. Without truncation `width` is not used.
    const float extent = truncation == TextTruncation::None
                             ? font.MeasureStringWidth(text)
                             : font.MeasureStringWidth(TruncateString(font, text, truncation, width).c_str());
    const float top = anchor.y - font.GetAscent();
    ClipToRect({anchor.x - extent * GetAnchorFraction(alignment), top, extent, font.GetAscent() + font.GetDescent()},
               limner);
}

// The body is one radius thick and stands one radius off the origin; at both ends it curls back to
// a point. With the origin at 0, radius 2 and length 20, the body covers x 2 to 4 and the points
// lie at y 0 and 20.
void FillRoundedBar(Limner* limner, const PointF& origin, float radius, float length, bool vertical, bool mirrored,
                    const ColorRGBA& color)
{
    // The bar is formed running down from the origin, and turned into place.
    MatrixF placement = vertical ? MatrixF() : MatrixF::Rotation(kQuarterTurn, origin);
    // Scaling about the origin keeps that point in place: a vertical bar changes sides, its body
    // going from x 2 to 4 over to x -4 to -2.
    if (mirrored)
        ScaleMatrixAboutPoint(placement, vertical ? -1 : 1, vertical ? 1 : -1, origin);

    const float middle = origin.x + radius;
    const float top = origin.y + radius;
    const float bottom = origin.y + length - radius;
    const PathP path(limner->GetSupplier());
    path->MoveTo(origin);
    path->LineTo(middle, origin.y);
    path->AddArc({middle, top}, radius, kNorth, kQuarterTurn);
    path->LineTo(middle + radius, bottom);
    path->AddArc({middle, bottom}, radius, kEast, kQuarterTurn);
    path->LineTo(origin.x, origin.y + length);
    // The inner arcs turn backwards, about centres on the origin's side, which hollows the ends
    // out; this one ends at the inner edge of the body.
    path->AddArc({origin.x, bottom}, radius, kSouth, -kQuarterTurn);
    path->LineTo(middle, bottom);
    path->LineTo(middle, top);
    path->AddArc({origin.x, top}, radius, kEast, -kQuarterTurn);
    path->ClosePath();

    // Must come before the transform, so that the placement is undone when the function returns.
    const ScSurfaceState state(limner->GetSurface());
    limner->GetSurface()->Transform(placement);
    Fill(limner, path, color);
}

// Unlike FillRoundedBar, this leaves its transform on the surface, so a caller that goes on
// drawing has to restore the state.
void DrawArrowFace(bool pressed, bool vertical, bool reversed, const RectF& rect, Limner* limner,
                   const boost::intrusive_ptr<ui::Theme>& theme)
{
    Require(theme);
    if (rect.IsEmpty())
        return;

    MatrixF orientation;
    // The arrow is flipped first and turned second, and the moves by 1 bring it back into the unit
    // square. The tip at (0.5, 0.73) goes to (0.5, 0.27) when reversed, and to (0.73, 0.5),
    // pointing right, when horizontal.
    if (reversed)
        orientation *= MatrixF::Scaling(1, -1) * MatrixF::Translation(0, 1);
    if (!vertical)
        orientation *= MatrixF::Rotation(-kQuarterTurn) * MatrixF::Translation(0, 1);
    limner->GetSurface()->Transform(orientation * MatrixF::Scaling(rect.width, rect.height) *
                                    MatrixF::Translation(rect.Origin()));

    // However the arrow is turned, its shadow falls down the screen, or up in a dark theme.
    const float down = ui::GetIconType() == ui::kIconTypeDark ? 1.0f : -1.0f;
    // Undoes in advance what the orientation will do. A reversed vertical arrow starts with -1/15,
    // which the flip makes +1/15; a horizontal one starts with -1/11 along x, which the turn makes
    // +1/11 down.
    const PointF shadowOffset = vertical ? PointF(0, (reversed ? -down : down) / kVerticalArrowHeight)
                                         : PointF(-down / kHorizontalArrowHeight, 0);

    const ArrowColors& colors = pressed ? kPressedArrowColors : kArrowColors;
    // The shadow goes first so that the arrow covers all but its edge.
    Fill(limner, MakeArrow(limner, shadowOffset), theme->GetColor(colors.shadow));
    HandleGradient(limner, MakeArrow(limner, PointF()), kArrowTip, PointF(kArrowTip.x, kArrowLeft.y),
                   theme->GetColor(colors.tip), theme->GetColor(colors.base));
}

void DrawString(Limner* limner, const wchar_t* fontName, const ColorRGBA& color, const wchar_t* text, const RectF& rect,
                float fontSize, TextAlignment alignment, TextTruncation truncation, bool showUnderline, bool mnemonic,
                std::size_t underlineIndex, const wchar_t* fontStyle)
{
    // The index counts only where both flags are set; otherwise the text is drawn as a plain
    // string.
    DrawTextImpl(limner, {{color}}, fontName, fontStyle, fontSize, text, rect, alignment, truncation,
                 mnemonic && showUnderline ? underlineIndex : kNoUnderline);
}

void DrawTextWithShadow(Limner* limner, const wchar_t* fontName, const ColorRGBA& textColor,
                        const ColorRGBA& shadowColor, const wchar_t* text, const RectF& rect, float fontSize,
                        float shadowOffset, TextAlignment alignment, TextTruncation truncation, bool mnemonic,
                        bool showUnderline, std::size_t underlineIndex, const wchar_t* fontStyle)
{
    // The shadow is listed first, so the text lies over it. A positive offset moves it down, a
    // negative one up, and with 0 it is not clipped to the text's extent.
    DrawTextImpl(limner, {{shadowColor, shadowOffset}, {textColor}}, fontName, fontStyle, fontSize, text, rect,
                 alignment, truncation, mnemonic && showUnderline ? underlineIndex : kNoUnderline);
}

} // namespace qelui::utils
