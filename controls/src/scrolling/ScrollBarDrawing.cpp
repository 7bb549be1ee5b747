#include <qelui/controls/scrolling/UI_ScrollBar.h>

#include "ScrollingDrawing.h"

#include <qelui/controls/scrolling/ScrollingColors.h>

#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/limner/DrawingKey.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <algorithm>
#include <cmath>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

/// Where the gradients of lit arrows and thumbs reach the mean of their colours.
constexpr float kOuterMiddle = 0.39f;
constexpr float kPressedInnerMiddle = 0.63f;
constexpr float kHoverInnerMiddle = 0.4f;
/// Lines are a pixel wide and drawn on the pixel's centre.
constexpr float kHalfPixel = 0.5f;
constexpr float kPixel = 1;

struct TrackColors {
    UI_Color frame, face;
};
constexpr TrackColors kTrack{kScrollTrackFrame, kScrollTrackFace};
constexpr TrackColors kDimmedTrack{kScrollTrackFrameDimmed, kScrollTrackFaceDimmed};

struct ArrowColors {
    UI_Color innerA, innerB, outerA, outerB, separator;
    float innerMiddle;
};
constexpr ArrowColors kPressedArrow{kScrollArrowPressedInnerTop,  kScrollArrowPressedInnerBottom,
                                    kScrollArrowPressedOuterTop,  kScrollArrowPressedOuterBottom,
                                    kScrollArrowPressedSeparator, kPressedInnerMiddle};
constexpr ArrowColors kHoverArrow{kScrollArrowHoverInnerTop,    kScrollArrowHoverInnerBottom, kScrollArrowHoverOuterTop,
                                  kScrollArrowHoverOuterBottom, kScrollArrowHoverSeparator,   kHoverInnerMiddle};

struct ThumbColors {
    UI_Color edge, gradientA, gradientB, face;
};
constexpr ThumbColors kPressedThumb{kScrollThumbEdgePressed, kScrollThumbPressedTop, kScrollThumbPressedBottom,
                                    kScrollThumbFacePressed};
constexpr ThumbColors kHoverThumb{kScrollThumbEdgeHover, kScrollThumbHoverTop, kScrollThumbHoverBottom,
                                  kScrollThumbFaceHover};
constexpr ThumbColors kThumb{kScrollThumbEdge, kScrollThumbTop, kScrollThumbBottom, kScrollThumbFace};

const ThumbColors& GetThumbColors(ControlState state)
{
    if (state.Test(kControlDown))
        return kPressedThumb;
    return state.Test(kControlRollover) ? kHoverThumb : kThumb;
}

/// How far beyond the clip, in pixels, the track's fills and lines are still drawn, so that the pixels inside the clip
/// come out as from whole shapes whatever the smoothing does at an edge.
constexpr float kTrackReachPixels = 2;

/// The part of the bar whose pixels can show: the clip's bounds widened by the reach. Under a transform that turns the
/// plane it is the whole bar with room for its lines, so that shapes are drawn whole.
RectF GetTrackReach(const SurfaceInterface& surface, const RectF& bar)
{
    const MatrixF m = surface.GetTransform();
    const float scale = std::min(std::abs(m.m11), std::abs(m.m22));
    if (m.m12 != 0 || m.m21 != 0 || !(scale > 0))
        return bar.Inflated(2 * kPixel);
    const float margin = kTrackReachPixels * std::max(1.0f, 1 / scale);
    return RectF(surface.GetClipBounds()).Inflated(margin);
}

/// The rectangle's part within the reach; empty when none of it is.
RectF WithinReach(const RectF& rect, const RectF& reach)
{
    return rect.Intersection(reach);
}

/// Strokes a line across or along the bar over only the length that lies within the reach; a line a unit wide reaches
/// half a unit to either side of its axis. On whole pixels the part is stroked from the same points, the surface moved
/// to its start instead: the edge lines of a track are see-through, and a line of the same points and colour moved by
/// whole pixels over the same pixels is found again by the back end, where a part that begins at each thumb's place
/// would be blended anew by GDI+ at every step.
void StrokeLineWithin(Limner* limner, PointF from, PointF to, const ColorRGBA& color, const RectF& reach)
{
    const bool alongY = from.x == to.x;
    const float across = alongY ? from.x : from.y;
    const float acrossFrom = alongY ? reach.x : reach.y;
    const float acrossTo = alongY ? reach.x + reach.width : reach.y + reach.height;
    if (across + kHalfPixel <= acrossFrom || across - kHalfPixel >= acrossTo)
        return;
    float& start = alongY ? from.y : from.x;
    float& end = alongY ? to.y : to.x;
    const float low = alongY ? reach.y : reach.x;
    const float high = alongY ? reach.y + reach.height : reach.x + reach.width;
    if (std::max(start, end) <= low || std::min(start, end) >= high)
        return;
    start = std::clamp(start, low, high);
    end = std::clamp(end, low, high);
    SurfaceInterface& surface = *limner->GetSurface();
    const MatrixF transform = surface.GetTransform();
    const auto whole = [](float value) { return value == std::round(value); };
    const float shift = std::min(start, end);
    if (!transform.IsTranslation() || !whole(transform.dx) || !whole(transform.dy) || !whole(start) || !whole(end)) {
        StrokeLine(limner, from, to, color);
        return;
    }
    const ScSurfaceState moved(&surface);
    surface.Transform(alongY ? MatrixF(1, 0, 0, 1, 0, shift) : MatrixF(1, 0, 0, 1, shift, 0));
    start -= shift;
    end -= shift;
    StrokeLine(limner, from, to, color);
}

/// Fills a rectangle of the track. On whole pixels, under a move by whole pixels, it is the surface's fill of those
/// pixels, unsmoothed, which covers them as a smoothed fill does: the track's frame is see-through, and a fill of its
/// colour over pixels that the back end has not kept, as below a thumb's old place, is blended from the back end's
/// table of the colour rather than by GDI+, which blended a smoothed path of it anew at every step.
void FillTrackRect(Limner* limner, const RectF& rect, const ColorRGBA& color)
{
    SurfaceInterface& surface = *limner->GetSurface();
    const MatrixF transform = surface.GetTransform();
    const RectF pixels = transform.Map(rect);
    const auto whole = [](float value) { return value == std::round(value); };
    if (!transform.IsTranslation() || !whole(pixels.x) || !whole(pixels.y) || !whole(pixels.Right()) ||
        !whole(pixels.Bottom())) {
        utils::DrawRect(limner, rect, color);
        return;
    }
    const ScSurfaceState plain(&surface, AntiAliasPolicy::None);
    surface.PaintRect(color, rect);
}

const UI_ScrollBar* GetEnclosingScrollBar(const UI_Node& node)
{
    const UI_Node* ancestor = node.UI_GetParentNode();
    while (ancestor && !dynamic_cast<const UI_ScrollBar*>(ancestor))
        ancestor = ancestor->UI_GetParentNode();
    return static_cast<const UI_ScrollBar*>(ancestor);
}

} // namespace

void UI_ScrollBar::Draw(ControlState state, Flags flags, bool valueUnknown, const RectF& /*firstArrow*/,
                        const RectF& /*secondArrow*/, const RectF& rect, Limner* limner, const ThemePtr& theme,
                        bool /*together*/)
{
    SurfaceInterface& surface = *limner->GetSurface();
    const ScSurfaceState saved(&surface, AntiAliasPolicy::AntiAliased);
    const bool dim = state.Test(kControlDisabled) || valueUnknown;
    const bool endEdges = !dim || flags.Test(kHorizontal);
    const TrackColors& colors = dim ? kDimmedTrack : kTrack;
    const ColorRGBA& frameColor = theme->GetColor(colors.frame);
    const ColorRGBA& faceColor = theme->GetColor(colors.face);
    const ColorRGBA& rightEdge = theme->GetColor(kScrollTrackRightEdge);
    const ColorRGBA& leftEdge = theme->GetColor(kScrollTrackLeftEdge);
    const ColorRGBA& bottomEdge = theme->GetColor(kScrollTrackBottomEdge);
    const ColorRGBA& topEdge = theme->GetColor(kScrollTrackTopEdge);
    // A bar is mostly repainted over the thumb's old and new places alone: the track is drawn over what can show.
    const RectF reach = GetTrackReach(surface, rect);
    const auto draw = [&] {
        const RectF frame = WithinReach(rect, reach);
        if (!frame.IsEmpty())
            FillTrackRect(limner, frame, frameColor);
        const RectF face = WithinReach(rect.Deflated(kPixel, kPixel), reach);
        if (!face.IsEmpty())
            FillTrackRect(limner, face, faceColor);

        const float left = rect.x, top = rect.y, right = rect.x + rect.width, bottom = rect.y + rect.height;
        StrokeLineWithin(limner, {right - kPixel, top + kPixel}, {right - kPixel, bottom - kPixel}, rightEdge, reach);
        StrokeLineWithin(limner, {left + kPixel, top + kPixel}, {left + kPixel, bottom - kPixel}, leftEdge, reach);
        if (endEdges) {
            StrokeLineWithin(limner, {right - kPixel, bottom - kPixel}, {left + kPixel, bottom - kPixel}, bottomEdge,
                             reach);
            StrokeLineWithin(limner, {left + kPixel, top + kPixel}, {right - kPixel, top + kPixel}, topEdge, reach);
        }
    };
    // Drawn whole, as where a page of the content beside it is painted with the bar's length, the track looks the
    // same at every paint whatever the value: one copy of its pixels stands for its fills and edge lines, each of
    // which would otherwise blend anew along the whole length. A part is drawn as it is, as the thumb's places differ
    // from step to step. Its fills and lines lie on whole pixels within its bounds, so that the copy is of those pixels
    // alone: one a pixel wider would read the content's last column beside the bar, which each page changes.
    if (!reach.Contains(rect)) {
        draw();
        return;
    }
    DrawingKey key;
    key.MovesWithWholePixels()
        .Add(rect)
        .Add(endEdges)
        .Add(frameColor)
        .Add(faceColor)
        .Add(rightEdge)
        .Add(leftEdge)
        .Add(bottomEdge)
        .Add(topEdge);
    surface.DrawKept(key, rect, draw);
}

void UI_ScrollButton::Draw(ControlState state, bool /*defaultAppearance*/, float /*strokeSize*/, float /*cornerRadius*/,
                           const RectF& rect, const PointF& offset, bool first, bool vertical,
                           const DrawButtonFace& face, const ColorChangeMap* colorChanges, Limner* limner,
                           const ThemePtr& theme, bool /*together*/)
{
    const ScSurfaceState saved(limner->GetSurface(), AntiAliasPolicy::AntiAliased);
    const bool lit = !state.Test(kControlDisabled) && (state.Test(kControlDown) || state.Test(kControlRollover));
    const RectF r = rect.Deflated(kScrollButtonFaceInset, kScrollButtonFaceInset);
    if (lit) {
        const ArrowColors& colors = state.Test(kControlDown) ? kPressedArrow : kHoverArrow;
        const ColorRGBA& separator = theme->GetColor(colors.separator);
        const ColorRGBA& edge = theme->GetColor(kScrollTrackLeftEdge);
        // Lines across the bar, at the arrow's side that faces the track.
        const auto across = [&](float at, const ColorRGBA& color) {
            if (vertical)
                StrokeLine(limner, {r.x, at}, {r.x + r.width, at}, color);
            else
                StrokeLine(limner, {at, r.y}, {at, r.y + r.height}, color);
        };
        const float nearEnd = vertical ? r.y : r.x;
        const float farEnd = nearEnd + (vertical ? r.height : r.width);
        if (first) {
            across(farEnd + kHalfPixel, separator);
            across(farEnd + kPixel + kHalfPixel, edge);
        } else {
            across(nearEnd - kHalfPixel, separator);
        }
        utils::DrawGradient(limner, r, theme->GetColor(colors.outerA), theme->GetColor(colors.outerB), kOuterMiddle,
                            utils::kGradientBottomToTop);
        utils::DrawGradient(limner, r.Deflated(kPixel, kPixel), theme->GetColor(colors.innerA),
                            theme->GetColor(colors.innerB), colors.innerMiddle, utils::kGradientBottomToTop);
    }
    face.DrawFace(state, r, offset, limner, theme, colorChanges);
}

void DrawScrollButton::DrawFace(ControlState state, const RectF& rect, const PointF& /*offset*/, Limner* limner,
                                const ThemePtr& theme, const ColorChangeMap* /*colorChanges*/) const
{
    // The arrow painter points down or right unless reversed; the first button's arrow points to the start.
    utils::DrawArrowFace(/*pressed=*/state.Test(kControlDisabled), mVertical, /*reversed=*/mFirst, rect, limner, theme);
}

void UI_ScrollThumb::UI_Draw(Limner* limner) const
{
    ControlState state = GetControlState(/*asDrawn=*/true);
    const UI_ScrollBar* const bar = GetEnclosingScrollBar(*this);
    if (bar && bar->IsSliderThumbCaptured(UI_NodeManager::Get()->GetActiveInputCapture()))
        state.Set(kControlDown);
    const ThemePtr theme = UI_GetCurrentTheme();
    const ThumbColors& colors = GetThumbColors(state);
    const RectF t = UI_GetLocalRectF();
    {
        SurfaceInterface& surface = *limner->GetSurface();
        const ScSurfaceState saved(&surface, AntiAliasPolicy::AntiAliased);
        const ColorRGBA& edgeLine = theme->GetColor(kScrollTrackLeftEdge);
        const ColorRGBA& edge = theme->GetColor(colors.edge);
        const ColorRGBA& gradientA = theme->GetColor(colors.gradientA);
        const ColorRGBA& gradientB = theme->GetColor(colors.gradientB);
        const ColorRGBA& face = theme->GetColor(colors.face);
        constexpr float kLineInset = 1.5f;
        const auto draw = [&] {
            if (mVertical) {
                const float y = t.y + t.height + kHalfPixel;
                StrokeLine(limner, {t.x + kLineInset, y}, {t.x + t.width - kLineInset, y}, edgeLine);
            } else {
                const float x = t.x + t.width + kHalfPixel;
                StrokeLine(limner, {x, t.y + kLineInset}, {x, t.y + t.height - kLineInset}, edgeLine);
            }
            utils::DrawRect(limner, t, edge);
            utils::DrawGradient(limner, t.Deflated(kPixel, kPixel), gradientA, gradientB, kOuterMiddle,
                                utils::kGradientBottomToTop);
            utils::DrawRect(limner, t.Deflated(2 * kPixel, 2 * kPixel), face);
            DrawScrollThumbButton().DrawFace(state, t, {}, limner, theme, &GetColorChangeMap());
        };
        // The thumb looks the same wherever it stands over the track, whose pixels are alike along its length: one
        // copy, found again at each new place that a scroll gives it, stands for its fills, gradient and line.
        DrawingKey key;
        key.MovesWithWholePixels().Add(t).Add(mVertical).Add(edgeLine).Add(edge).Add(gradientA).Add(gradientB).Add(
            face);
        const RectF withLine =
            mVertical ? RectF(t.x, t.y, t.width, t.height + kPixel) : RectF(t.x, t.y, t.width + kPixel, t.height);
        surface.DrawKept(key, withLine, draw);
    }
    UI_Node::UI_Draw(limner);
}

} // namespace qelui::controls
