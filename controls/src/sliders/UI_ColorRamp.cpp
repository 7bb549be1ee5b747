/*
 * Draws a slider whose track is a strip filled with a color gradient, with a small picture as its
 * thumb. The Update methods store a gradient image or tick fractions and ask for a repaint.
 * UI_Draw then gathers the state into a parameter object, from which DrawSlider paints gradient,
 * frame, zero line and ticks in that order, and adds the thumb itself last. The strip is derived
 * from the thumb's size, so that the middle of the thumb always stands at the value's place on the
 * strip.
 */
#include <qelui/controls/sliders/UI_ColorRamp.h>

#include "RampColors.h"

#include <qelui/controls/base/ControlServices.h>
#include <qelui/drawing/color/ColorManagement.h>
#include <qelui/drawing/limner/Limner.h>

namespace qelui::controls {

using namespace limner;
using namespace ui;
using layout::Axis;

namespace {

constexpr PointF kHorizontalThumbSize{11, 9};
constexpr PointF kVerticalThumbSize{8, 9};
/// The thumb pictures: under a horizontal strip pointing up, and left of a vertical one pointing right, each of its
/// thumb's size.
constexpr char kThumbPicture[] = "SP_Slider_N";
constexpr char kVerticalThumbPicture[] = "SP_SliderRight_N";
constexpr long kLastThumbColor = 2;
constexpr float kLineWidth = 1;

/// Adds a line across the strip, at a fraction of its length.
void AddMark(const PathP& path, const RectF& strip, Axis axis, float fraction, float from, float to)
{
    // A fraction of 0.25 on a strip that starts at 5 and is 100 long gives 30.
    const float along = Start(strip, axis) + Length(strip, axis) * fraction;
    path->MoveTo(MakePoint(axis, along, from));
    path->LineTo(MakePoint(axis, along, to));
}

} // namespace

UI_ColorRamp::UI_ColorRamp(SliderDirection direction) : UI_Slider(direction, /*hasBorder=*/false)
{
    UI_SetNodeID("UI_ColorRamp");
    SetKeyboardAlternateIncrement(true);
}

void UI_ColorRamp::UI_SetLocalRectF(const RectF& frame)
{
    const KeepAlive alive(this);
    UI_Slider::UI_SetLocalRectF(frame);
    // The thumb keeps its fixed size whatever the frame, so it is set again after the base class
    // has handled the new frame.
    const PointF size = IsHorizontal() ? kHorizontalThumbSize : kVerticalThumbSize;
    SetThumbSize(size.x, size.y);
}

void UI_ColorRamp::UpdateGradient(AbstractImagePtr gradient)
{
    // A null gradient is allowed: UI_Draw then shows a black to white ramp.
    mGradient = std::move(gradient);
    UI_Invalidate();
}

void UI_ColorRamp::UpdateGradientRGBA(float red, float green, float blue, float alpha)
{
    // A component equal to kVaryingComponent runs from 0 to 1 along the strip; the others stay
    // constant.
    UpdateGradient(MakeRef<RGBARampImage>(IsVertical(), red, green, blue, alpha));
}

void UI_ColorRamp::UpdateGradientCMYK(float cyan, float magenta, float yellow, float black)
{
    const ColorRGBA color = FromCMYK(cyan, magenta, yellow, black);
    UpdateGradientRGBA(color.red, color.green, color.blue, color.alpha);
}

void UI_ColorRamp::UpdateGradientHSB(float hue, float saturation, float brightness)
{
    const ColorRGBA color = FromHSBPercent(hue, saturation, brightness);
    UpdateGradientRGBA(color.red, color.green, color.blue, color.alpha);
}

void UI_ColorRamp::UpdateTicks(int count)
{
    mDrawnTicks.clear();
    if (count > 0) {
        // Both ends get a mark besides the ticks asked for: a count of 3 makes 4 gaps and the
        // fractions 0, 0.25, 0.5, 0.75 and 1. Converting before adding 1 keeps the largest int
        // from overflowing. A count of 0 or less leaves no ticks at all.
        const std::size_t gaps = static_cast<std::size_t>(count) + 1;
        for (std::size_t tick = 0; tick <= gaps; ++tick)
            mDrawnTicks.push_back(float(tick) / gaps);
    }
    UI_Invalidate();
    SetTicks(mDrawnTicks);
}

void UI_ColorRamp::SetThumbColor(long color)
{
    // Accepts 1 and 2; everything else, negative numbers included, becomes 0.
    mThumbColor = color > 0 && color <= kLastThumbColor ? color : 0;
}

// Drawing

RectF UI_ColorRamp::GetStripRect() const
{
    // The strip starts half a thumb in and is one thumb shorter than the slideable rectangle. With
    // a thumb of 11 by 9 in a rectangle of 111 by 29, it starts at 5.5, 0 and measures 100 by 20,
    // which leaves 9 below for the thumb. A vertical strip leaves the thumb's width free on its
    // left instead.
    const PointF thumb = GetThumbRect().Size();
    const PointF origin = IsHorizontal() ? PointF(thumb.x / 2, 0) : PointF(thumb.x, thumb.y / 2);
    // The fixed-size thumb travels the slideable rectangle from the origin, which a plain ramp covers whole.
    return {origin, GetSlideableRect().Size() - thumb};
}

void UI_ColorRamp::UI_Draw(Limner* limner) const
{
    DrawColorRampParameters parameters(this);
    if (!mGradient)
        parameters.SetGradient(MakeRef<GrayscaleRampImage>(IsVertical(), /*reversed=*/false));
    parameters.SetSlideableRectFR(GetStripRect());
    // Only the orientation of the slider's own direction counts, because the thumb has one fixed
    // side for each.
    parameters.SetSliderDirection(IsHorizontal() ? SliderDirection::X_POINTER_UP : SliderDirection::Y_POINTER_RIGHT);
    // The zero line is wanted only when zero lies strictly inside the extent. From -50 to 150 it
    // falls at 50 / 200, or 0.25.
    if (const auto [minimum, maximum] = GetExtent(); minimum < 0 && maximum > 0)
        parameters.SetZeroPoint(static_cast<float>(-minimum / (maximum - minimum)));
    parameters.SetTicks(mDrawnTicks);
    parameters.SetBorderColor(GetThemeColor(UI_GetColorFromChangeMap(kColorFrame, &GetColorChangeMap())));
    parameters.SetValueUnknwon(IsValueUnknown());
    DrawSlider(parameters, limner);

    if (IsValueUnknown())
        return;
    // The thumb travels by fractions of a pixel. Its picture goes to the nearest whole one: drawn between pixels, a
    // picture is blurred, or differs with the clip of the paint, so that a thumb repainted alone after a move would not
    // show what a full repaint shows.
    if (const ImageInterface* const thumb =
            GetThemedLibraryImage(limner->GetSupplier(), IsHorizontal() ? kThumbPicture : kVerticalThumbPicture))
        limner->GetSurface()->DrawImage(*thumb, PointF(Round(GetThumbRect().Origin())));
}

void UI_ColorRamp::DrawSlider(const DrawColorRampParameters& parameters, Limner* limner)
{
    const RectF strip = parameters.GetSlideableRectFR();
    if (strip.IsEmpty())
        return;
    const bool horizontal = IsHorizontalDirection(parameters.GetSliderDirection());
    const bool known = !parameters.IsValueUnknwon();

    // The thumb's side needs no inset, since the frame is moved one line width towards that side
    // below.
    const RectF inside = horizontal ? strip.Deflated(kLineWidth, kLineWidth, kLineWidth, 0)
                                    : strip.Deflated(0, kLineWidth, kLineWidth, kLineWidth);
    if (known && parameters.GetGradient() && !inside.IsEmpty())
        PaintColorManagedImage(*limner, inside, parameters.GetGlobalOffset(), parameters.GetGradient());

    SurfaceInterface* const surface = limner->GetSurface();
    const PenP pen(limner->GetSupplier(), parameters.GetBorderColor(), kLineWidth);
    // Set before the frame, this also covers the zero line and the ticks, which would otherwise
    // blur across neighboring pixels.
    surface->SetAntiAliasPolicy(AntiAliasPolicy::None);
    const PathP border(limner->GetSupplier());
    border->AddRect(horizontal ? strip.Translated(0, kLineWidth) : strip.Translated(-kLineWidth, 0));
    surface->StrokePath(pen, border);
    if (!known)
        return;

    const Axis axis = horizontal ? Axis::Horizontal : Axis::Vertical;
    // These are the edges across the strip: top and bottom of a horizontal one, left and right of
    // a vertical one.
    const float start = Start(strip, Across(axis));
    const float end = End(strip, Across(axis));
    // Zero or less stands for no zero line, so a line at the very start of the strip can't be
    // asked for.
    if (parameters.GetZeroPoint() > 0) {
        const PathP zeroLine(limner->GetSupplier());
        AddMark(zeroLine, strip, axis, parameters.GetZeroPoint(), start, end);
        surface->StrokePath(pen, zeroLine);
    }
    if (const std::vector<float> ticks = parameters.GetTicks(); !ticks.empty()) {
        // They stand on the thumb's side.
        const PathP marks(limner->GetSupplier());
        // Each tick reaches from the thumb's edge to the middle. On a horizontal strip from 0 to
        // 20 that is from 20 up to 10.
        for (const float tick : ticks)
            AddMark(marks, strip, axis, tick, horizontal ? end : start, (start + end) / 2);
        surface->StrokePath(pen, marks);
    }
}

DrawColorRampParameters::DrawColorRampParameters(const UI_ColorRamp* ramp) : DrawSliderParameters(ramp)
{
    // Without a ramp the gradient and the offset keep their defaults, and DrawSlider skips a null
    // gradient.
    if (!ramp)
        return;
    mGradient = ramp->mGradient;
    // The control's origin in global coordinates, which the color managed painting of the gradient
    // is given along with the local rectangle.
    mGlobalOffset = ramp->UI_LocalToGlobal(Point32());
}

} // namespace qelui::controls
