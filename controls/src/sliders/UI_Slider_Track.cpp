/*
 * Paints the track of a slider: an optional frame, the groove and optional tick marks. DrawSlider
 * builds a TrackPainter for the one call, which takes its geometry and colours from the parameters
 * and paints through the limner. Layers go from back to front, and a later, smaller rectangle
 * covers the middle of an earlier one, so that only a rim of the earlier one stays visible.
 * Changing the order would hide those rims. A disabled slider and one whose value is unknown share
 * the same dimmed look.
 */
#include <qelui/controls/sliders/UI_Slider.h>

#include "SliderMetrics.h"

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/sliders/SliderColors.h>
#include <qelui/drawing/helpers/DrawUtils.h>

namespace qelui::controls {

using namespace limner;
using namespace ui;
using enum SliderDirection;
using enum SliderPart;

namespace {

constexpr float kLineWidth = 1;
constexpr Insets kOuterEdgeInsets{.top = kLineWidth};
// Applied to the rectangle of the outer edge, not to the slider's own, so the top is already one
// unit down and needs no inset here.
constexpr Insets kSecondEdgeInsets{.left = kLineWidth, .right = kLineWidth, .bottom = kLineWidth};
constexpr Insets kInnerFaceInsets{.left = 2 * kLineWidth, .right = 2 * kLineWidth, .bottom = 2 * kLineWidth};

constexpr float kGrooveThickness = 4;
constexpr float kGrooveRadius = 1;
// Negative insets grow a rectangle: the shading reaches one unit past the groove at the left, the
// right and the bottom, but not at the top.
constexpr Insets kGrooveShadingInsets{.left = -kLineWidth, .right = -kLineWidth, .bottom = -kLineWidth};

constexpr int kDefaultTickLength = 12;
constexpr int kDefaultTickGap = 0;
constexpr ColorRGBA kDefaultTickColor{0.1f, 0.1f, 0.1f};

struct Gradient {
    UI_Color start, end;
    float middle; ///< How far from its start it reaches the mean of its colours.
};

constexpr float kFrameMiddle = 0.4121f;
constexpr float kGrooveMiddle = 0.6667f;
constexpr Gradient kInnerFace{kSliderFrameInnerFaceTop, kSliderFrameInnerFaceBottom, kFrameMiddle};
constexpr Gradient kFace{kSliderFrameFaceTop, kSliderFrameFaceBottom, kFrameMiddle};
constexpr Gradient kDimmedFace{kSliderFrameFaceDimmedTop, kSliderFrameFaceDimmedBottom, kFrameMiddle};
constexpr Gradient kShading{kSliderGrooveShadingStart, kSliderGrooveShadingEnd, kGrooveMiddle};
constexpr Gradient kDimmedShading{kSliderGrooveShadingDimmedStart, kSliderGrooveShadingDimmedEnd, kGrooveMiddle};

/// The groove lies on the blunt side of the thumb's middle, so that the point stands clear of it.
float GetGrooveEdge(SliderDirection direction, float middle)
{
    // For a middle of 15.3 the groove covers 15 to 19 when the thumb points up or left, 13 to 17
    // when it points both ways and 12 to 16 otherwise. Every case gives a whole number, so the
    // groove's long edges fall on whole units.
    switch (direction) {
    case X_POINTER_UP:
    case Y_POINTER_LEFT:
        return std::floor(middle);
    case X_POINTER_UP_AND_DOWN:
    case Y_POINTER_LEFT_AND_RIGHT:
        return RoundToInt(middle) - kGrooveThickness / 2;
    default:
        return std::ceil(middle) - kGrooveThickness;
    }
}

// Keeps a reference to the parameters and a plain pointer to the limner, so both must outlive it.
class TrackPainter {
public:
    TrackPainter(const DrawSliderParameters& slider, Limner* limner)
        : mSlider(slider),
          mLimner(limner),
          mDimmed(slider.IsDisabled() || slider.GetValueUnknown()),
          mHorizontal(IsHorizontalDirection(slider.GetSliderDirection()))
    {}

    void Paint() const
    {
        if (mSlider.GetDrawSliderBorder())
            PaintFrame();
        const RectF groove = GetGroove();
        PaintGroove(groove);
        if (mSlider.GetShowTicks())
            PaintTicks(groove);
    }

private:
    RectF GetGroove() const
    {
        const SliderDirection direction = mSlider.GetSliderDirection();
        // The body rectangle settles where the groove lies across the slider, while the slideable
        // rectangle settles where it starts and how long it is.
        const PointF middle = GetSliderBodyRect(mSlider.GetRectF(), direction, mSlider.GetDrawSliderBorder()).Center();
        const RectF track = mSlider.GetSlideableRectFR();
        return mHorizontal ? RectF(track.x, GetGrooveEdge(direction, middle.y), track.width, kGrooveThickness)
                           : RectF(GetGrooveEdge(direction, middle.x), track.y, kGrooveThickness, track.height);
    }

    void PaintFrame() const
    {
        const ScSurfaceState state(mLimner->GetSurface(), AntiAliasPolicy::AntiAliased);
        // For a slider of 100 by 30 at the origin, the outer edge is (0, 1, 100, 29), the second
        // edge (1, 1, 98, 28) and this rectangle (2, 0, 96, 28). The face then takes (3, 1, 94,
        // 26) and the field (4, 2, 92, 24).
        const RectF inner = Deflated(mSlider.GetRectF(), kInnerFaceInsets);
        // A dimmed frame has neither edges nor inner face; it consists of the dimmed face and the
        // field.
        if (!mDimmed) {
            const RectF outer = Deflated(mSlider.GetRectF(), kOuterEdgeInsets);
            Fill(FrameOuterEdge, outer);
            Fill(FrameSecondEdge, Deflated(outer, kSecondEdgeInsets));
            Shade(kInnerFace, inner, utils::kGradientTopToBottom);
        }
        Shade(mDimmed ? kDimmedFace : kFace, inner.Deflated(kLineWidth), utils::kGradientTopToBottom);
        Fill(FrameField, inner.Deflated(2 * kLineWidth));
    }

    void PaintGroove(const RectF& groove) const
    {
        // The shading must come before the bed, which covers all of it except the rim outside the
        // groove.
        Shade(mDimmed ? kDimmedShading : kShading, Deflated(groove, kGrooveShadingInsets),
              mHorizontal ? utils::kGradientLeftToRight : utils::kGradientBottomToTop);
        Fill(GrooveBed, groove);

        // A groove 4 thick leaves a field 2 thick. A track no longer than 2 has no field, and then
        // only the shading and the bed are painted.
        const RectF field = groove.Deflated(kLineWidth);
        if (field.IsEmpty())
            return;
        Fill(GrooveField, field, kGrooveRadius);
        utils::FillRoundedBar(mLimner, mHorizontal ? field.BottomRight() : field.TopRight(), kGrooveRadius,
                              mHorizontal ? field.width : field.height, /*vertical=*/!mHorizontal, /*mirrored=*/true,
                              GetColorOf(GrooveEdge));
    }

    void PaintTicks(const RectF& groove) const
    {
        const std::vector<RectF> thumbs = mSlider.GetThumbRectFR();
        if (thumbs.empty())
            return;

        const layout::Axis axis = mHorizontal ? layout::Axis::Horizontal : layout::Axis::Vertical;
        // Ticks stand above a horizontal groove and to the left of a vertical one. With the
        // default gap and length, a groove starting at 12 gives a foot at 12 and a head at 0.
        const float foot =
            Start(groove, Across(axis)) - GetControlSetting(settings::kSliderCenterTickGap, kDefaultTickGap);
        const float head = foot - GetControlSetting(settings::kSliderCenterTickHeight, kDefaultTickLength);
        const PathP path(mLimner->GetSupplier());
        for (const RectF& thumb : thumbs) {
            // Half the thumb's size moves the tick from the thumb's leading edge to its middle.
            const float along = Start(thumb, axis) + mSlider.GetThumbSize() / 2;
            path->MoveTo(MakePoint(axis, along, head));
            path->LineTo(MakePoint(axis, along, foot));
        }

        // This colour comes straight from GetColor, not through GetChangedColor as the groove's
        // own colours do.
        const ColorRGBA color = GetControlSetting(settings::kSliderCenterTickColor, false)
                                    ? GetColor(GetSliderPartColorId(GrooveBed, mDimmed))
                                    : kDefaultTickColor;
        const ScSurfaceState state(mLimner->GetSurface(), AntiAliasPolicy::None);
        mLimner->GetSurface()->StrokePath(PenP(mLimner->GetSupplier(), color, kLineWidth), path);
    }

    ColorRGBA GetColorOf(SliderPart part) const { return mSlider.GetChangedColor(GetSliderPartColorId(part, mDimmed)); }

    // A slider that is too small for a layer would show it inside out.
    void Fill(SliderPart part, const RectF& rect, float radius = 0) const
    {
        if (!rect.IsEmpty())
            utils::DrawRoundedFill(mLimner, rect, GetColorOf(part), radius);
    }

    void Shade(const Gradient& gradient, const RectF& rect, int angle) const
    {
        if (!rect.IsEmpty())
            utils::DrawGradient(mLimner, rect, mSlider.GetChangedColor(gradient.start),
                                mSlider.GetChangedColor(gradient.end), gradient.middle, angle);
    }

    const DrawSliderParameters& mSlider;
    Limner* mLimner;
    bool mDimmed;
    bool mHorizontal;
};

} // namespace

// Only the groove's parts have dimmed variants; the frame's parts keep one id in both states. A
// part without a case here gives kColorNone.
UI_Color GetSliderPartColorId(SliderPart part, bool dimmed)
{
    switch (part) {
    case FrameField:
        return kSliderFrameField;
    case FrameOuterEdge:
        return kSliderFrameOuterEdge;
    case FrameSecondEdge:
        return kSliderFrameSecondEdge;
    case GrooveBed:
        return dimmed ? kSliderGrooveBedDimmed : kSliderGrooveBed;
    case GrooveField:
        return dimmed ? kSliderGrooveFieldDimmed : kSliderGrooveField;
    case GrooveEdge:
        return dimmed ? kSliderGrooveEdgeDimmed : kSliderGrooveEdge;
    default:
        return kColorNone;
    }
}

void UI_Slider::DrawSlider(const DrawSliderParameters& parameters, Limner* limner)
{
    TrackPainter(parameters, limner).Paint();
}

} // namespace qelui::controls
