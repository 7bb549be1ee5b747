/*
 * Works out the colours, zone boundaries and gradient stops of the meters and paints them from
 * rectangles computed beforehand. For each visible meter the background comes first, then the
 * bars, the marks and clip indicators, the LED lines and finally the frame. Shaded bars are
 * gathered in mShadedBars, which holds one shader and one pending path, so that channels with the
 * same ends are filled in a single call. Changed colours or scale limits must pass through
 * UpdateLevelMeterColors, which rebuilds the stops and drops the cached shader.
 */
#include <qelui/controls/meters/UI_LevelMeterView.h>

#include <qelui/core/math/Math.h>
#include <qelui/drawing/theme/Theme.h>

#include <cmath>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

// The zones of the bar, in dB. With a gradient the colours pass their boundaries where they are most distinct.
constexpr double kLowZoneEnd = -18;
constexpr double kMidZoneEnd = -6;
// These keys replace the zone ends in both UpdateLevelMeterSegmentLevels and
// UpdateLevelMeterColors, so a boundary and its colour stay matched in either mode.
constexpr double kGradientLowKey = -19;
constexpr double kGradientMidKey = -7.5;

// The colour scale of levels.
constexpr double kColorScaleSpan = 65; ///< dB
constexpr double kColorScaleCurve = 2.3;
constexpr double kScaleGreen = 0.5;
constexpr double kScaleYellow = 0.75;

/// The background is this much darker than the window's, and the segment lines darker again.
constexpr float kBackgroundDarkening = 0.25f;
constexpr float kDarkestBackground = 0.5f;
constexpr float kSegmentLineLightening = 0.1f;

/// Below this, in either direction, a zone rectangle adds nothing to a shaded bar.
constexpr float kLeastShadedSide = 0.001f;

// Fractions are cut off, not rounded: 239.6 becomes 239 / 255. The mask keeps the low eight bits,
// so 256 would wrap to 0; callers have to stay within 0 to 255.
float ComponentOf(double level)
{
    return static_cast<float>(qelcore::math::TruncateToInt(level) & 0xFF) / 255.0f;
}

/// The rectangle one pixel longer along the bar.
RectF Lengthened(const RectF& rect, bool vertical)
{
    return vertical ? RectF(rect.x, rect.y, rect.width, rect.height + 1)
                    : RectF(rect.x, rect.y, rect.width + 1, rect.height);
}

RectF ClipTo(const RectF& rect, const Rect32& clip)
{
    return rect.Intersection(RectF(clip));
}

} // namespace

// Only the distance from 0 dB counts, and everything beyond 65 dB gets the same colour. At 0 dB v
// is 1, giving red 245 and green 70. At -6 dB v is about 0.80, giving 245 and 209, and at -18 dB
// about 0.47, giving 55 and 239. The branches meet without a jump: at v = 0.5 both sides give 55
// and 245, at 0.75 both give 245 and 245.
ColorRGBA UI_LevelMeterView::GetLevelColor(double decibels)
{
    const double t = std::min(std::abs(decibels), kColorScaleSpan) / kColorScaleSpan;
    const double v = std::pow(1 - t, kColorScaleCurve);
    double red = 245, green = 245;
    if (v < kScaleGreen) {
        red = 55;
        green = 140 + 210 * v;
    } else if (v < kScaleYellow) {
        red = 55 + 760 * (v - kScaleGreen);
    } else {
        green = 245 - 700 * (v - kScaleYellow);
    }
    return {ComponentOf(red), ComponentOf(green), ComponentOf(70), 1};
}

bool UI_LevelMeterView::IsGradientInEffect() const
{
    // Without a supplier the gradient counts as available. DrawMeterBar is stricter and needs a
    // supplier that supports linear shaders.
    const SupplierInterface* const supplier = UI_GetDrawSupplier();
    return mShowGradient && (!supplier || supplier->GetShadersEnabled());
}

void UI_LevelMeterView::UpdateLevelMeterSegmentLevels()
{
    const bool gradient = IsGradientInEffect();
    const double low = gradient ? kGradientLowKey : kLowZoneEnd;
    const double mid = gradient ? kGradientMidKey : kMidZoneEnd;
    const double range = GetRange();
    // On a scale narrower than a zone the zone's boundary lies off the bar: at its start.
    const auto onScale = [](double position) { return static_cast<float>(std::clamp(position, 0.0, 1.0)); };
    // Positions run from 0 at the bar's start to 1 at its end. The translator maps decibels to
    // positions by itself, so the range is used only in the other branch.
    if (mFaderTranslator) {
        mSegmentLevel1 = onScale(mFaderTranslator->GetNormalizedValue(low));
        mSegmentLevel2 = onScale(mFaderTranslator->GetNormalizedValue(mid));
    } else {
        // On a scale from -60 to 0 the flat boundaries are 1 - 18/60 = 0.7 and 1 - 6/60 = 0.9.
        // With a span of 12, -18 dB would give -0.5, which is clamped to 0 and leaves the low zone
        // without length.
        mSegmentLevel1 = onScale(1 - std::abs(low / range));
        mSegmentLevel2 = onScale(1 - std::abs(mid / range));
    }
    // With limits of -60 and 6 this is 1 - 6/66, about 0.91.
    mZeroLevel = static_cast<float>(1 - std::abs(mMaxDBValue / range));
}

void UI_LevelMeterView::UpdateLevelMeterColors()
{
    const bool gradient = IsGradientInEffect();
    mFloorKeyColor = GetLevelColor(mMinDBValue);
    // The flat zone and the gradient stop share one colour, so both ways of drawing agree at the
    // boundary.
    mLowZoneColor = mLowKeyColor = GetLevelColor(gradient ? kGradientLowKey : kLowZoneEnd);
    mMidZoneColor = mMidKeyColor = GetLevelColor(gradient ? kGradientMidKey : kMidZoneEnd);
    mHighZoneColor = GetLevelColor(0);
    // Must follow the colour assignments above, since the stops copy them.
    UpdateColorGradientKeyframes();

    float hue = 0, saturation = 0, brightness = 0;
    RGBtoHSB(GetColor(kColorBackground), hue, saturation, brightness, /*markUndefinedHue=*/true);
    // A brightness of 0.9 gives a background of 0.5, the upper limit, and lines at 0.25. A dark
    // 0.4 gives 0.15, and as the lines would fall to -0.1 they turn lighter than the window
    // instead, at 0.5.
    const float background = std::clamp(brightness - kBackgroundDarkening, 0.0f, kDarkestBackground);
    mBackgroundColor = HSBtoRGB(hue, saturation, background, 1);
    float lines = background - kBackgroundDarkening;
    if (lines < 0)
        lines = brightness + kSegmentLineLightening;
    mSegmentLineColor = HSBtoRGB(hue, saturation, lines, 1);
}

void UI_LevelMeterView::UpdateColorGradientKeyframes()
{
    // The cached shader was built from the old stops. DrawMeterBar compares only supplier and
    // ends, so it would not notice the change by itself.
    mShadedBars = {};
    mGradientKeyframes.clear();
    mGradientKeyframes.emplace_back(0.0f, mFloorKeyColor);
    if (mFaderTranslator) {
        const auto position = [&](double decibels) {
            return static_cast<float>(mFaderTranslator->GetNormalizedValue(decibels));
        };
        mGradientKeyframes.emplace_back(position(kGradientLowKey), mLowKeyColor);
        mGradientKeyframes.emplace_back(position(kGradientMidKey), mMidKeyColor);
        // From the zero position to the end the colour stays constant, which takes two stops of
        // the same colour.
        mGradientKeyframes.emplace_back(static_cast<float>(mFaderTranslator->GetZeroPosition()), mHighZoneColor);
        mGradientKeyframes.emplace_back(1.0f, mHighZoneColor);
    } else {
        // Converts decibels to an amplitude ratio: 0 dB gives 1 and -20 dB gives 0.1. The result
        // serves directly as the position of the last colour change.
        const float zero = std::pow(10.0f, mZeroRefDBValue / 20);
        const float zeroPosition = 1 - (1 - zero);
        // A scale symmetric about 0 dB has no sum: its span takes the sum's place.
        float sum = mMaxDBValue + mMinDBValue;
        // With limits of -20 and 20 the divisor becomes -40, which puts the low key at 1 - 19/40 =
        // 0.525 instead of dividing by 0.
        if (sum == 0)
            sum = -(mMaxDBValue - mMinDBValue);
        // Both operands are negative for a scale from -60 to 0, so the quotient is positive: 1 -
        // 19/60 is about 0.68 and 1 - 7.5/60 is 0.875, the same places
        // UpdateLevelMeterSegmentLevels finds.
        mGradientKeyframes.emplace_back(static_cast<float>(zeroPosition - (kGradientLowKey / sum)), mLowKeyColor);
        mGradientKeyframes.emplace_back(static_cast<float>(zeroPosition - (kGradientMidKey / sum)), mMidKeyColor);
        mGradientKeyframes.emplace_back(zeroPosition, mHighZoneColor);
        // With a zero reference of 0 dB the stop before already sits at 1, and a second one there
        // is not needed.
        if (1 - zero != 0)
            mGradientKeyframes.emplace_back(1.0f, mHighZoneColor);
    }
    // A shader takes stops from 0 to 1 in order; a narrow scale or an unusual zero would give others.
    float previous = 0;
    for (auto& [position, color] : mGradientKeyframes) {
        // Each stop is raised at least to the one before it: on a scale from -12 to 0 the low key
        // comes out near -0.58 and moves to 0. NaN needs its own case, because std::clamp would
        // hand it back unchanged.
        position = std::isnan(position) ? previous : std::clamp(position, previous, 1.0f);
        previous = position;
    }
}

void UI_LevelMeterView::UI_Draw(Limner* limner) const
{
    // The meters come first, so that whatever the base class draws lies on top of them.
    DrawMeters(limner);
    UI_SubView::UI_Draw(limner);
}

void UI_LevelMeterView::DrawMeters(Limner* limner) const
{
    const ScSurfaceState state(limner->GetSurface(), AntiAliasPolicy::None);
    for (const auto& [id, meter] : mMeters) {
        if (!meter.mVisible)
            continue;
        limner->GetSurface()->PaintRect(mBackgroundColor, meter.mMeterRect);
        DrawMeterValues(limner, meter);
        DrawFrames(limner, meter);
    }
    mShadedBars = {}; // Nothing of a surface's supplier outlives the paint.
}

void UI_LevelMeterView::DrawMeterValues(Limner* limner, const LevelMeterProperty& meter) const
{
    SurfaceInterface& surface = *limner->GetSurface();
    // An update repaints a strip across the channels: what lies beside it is left out before it reaches the surface.
    const RectF clip(surface.GetClipBounds());
    const auto paint = [&](const ColorRGBA& color, const RectF& rect) {
        if (rect.Intersects(clip))
            surface.PaintRect(color, rect);
    };
    // The bars first, which the default DrawMeterBar shades all at once; then what lies on them. Each channel keeps
    // to its own row, so this paints what channel after channel would.
    RectF channels;
    // While this is set, DrawMeterBar only adds rectangles to the pending path, unless a change of
    // shader forces a flush.
    mShadedBars.batching = true;
    for (std::size_t i = 0; i < meter.mChannelRects.size(); ++i) {
        const RectF& channel = meter.mChannelRects[i];
        // The margin of one pixel matters because bars are drawn a pixel longer than their
        // rectangles; a clip touching just that pixel would otherwise skip the channel.
        if (channel.Inflated(1).Intersects(clip))
            DrawMeterBar(limner, meter.mLowZoneRects[i], meter.mMidZoneRects[i], meter.mHighZoneRects[i], channel);
        // Channels outside the clip count too, so the LED grid starts from the same origin
        // whichever strip is repainted.
        channels = channels.Union(channel);
    }
    mShadedBars.batching = false;
    // The gathered bars must reach the surface before the marks, or they would cover them.
    FlushShadedBars(limner);
    // DrawMeterBar switches anti-aliasing off, so it is turned on again for the marks.
    surface.SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
    for (std::size_t i = 0; i < meter.mChannelRects.size(); ++i) {
        paint(mValleyMarkColor, meter.mValleyMarkRects[i]);
        if (mShowPeaks)
            paint(mPeakMarkColor, meter.mPeakMarkRects[i]);
        // An indicator that is not lit is painted in the background colour rather than left out.
        if (mShowClipIndicators)
            paint(meter.mClipped[i] ? mHighZoneColor : mBackgroundColor, meter.mClipRects[i]);
    }
    // Drawn after bars and marks, so that the lines cut through both.
    if (mShowLEDMeters && !channels.IsEmpty())
        DrawLEDSegmentLines(limner, channels, mSegmentLineColor, mVertical, surface.GetClipBounds());
}

void UI_LevelMeterView::DrawMeterBar(Limner* limner, const RectF& low, const RectF& mid, const RectF& high,
                                     const RectF& ch) const
{
    // A bar that lies wholly above the low zone, on a narrow scale, shows too.
    if (low.IsEmpty() && mid.IsEmpty() && high.IsEmpty())
        return;
    SurfaceInterface& surface = *limner->GetSurface();
    surface.SetAntiAliasPolicy(AntiAliasPolicy::None);
    // The gradient spans the whole channel, not just the lit part, so a given position keeps its
    // colour as the level moves. The extra pixel matches the lengthened bar.
    const PointF start = mVertical ? PointF(ch.x, ch.Bottom() + 1) : ch.TopLeft();
    const PointF end = mVertical ? ch.TopLeft() : PointF(ch.Right() + 1, ch.y);
    const RectF longLow = Lengthened(low, mVertical);

    const SupplierInterface* const supplier = limner->GetSupplier();
    if (mShowGradient && supplier && supplier->SupportsLinearShaders() && supplier->GetShadersEnabled()) {
        RectF lit = longLow;
        for (const RectF& zone : {mid, high}) {
            // A zone without extent must be left out before lengthening, which would turn it into
            // a visible pixel.
            if (zone.width >= kLeastShadedSide && zone.height >= kLeastShadedSide)
                lit = lit.Union(Lengthened(zone, mVertical));
        }
        const RectF shown = ClipTo(lit, surface.GetClipBounds());
        if (shown.IsEmpty())
            return;
        const float from = mVertical ? start.y : start.x, to = mVertical ? end.y : end.x;
        ShadedBars& bars = mShadedBars;
        // Only the coordinates along the bar are compared. Channels lying side by side share them,
        // and so share one shader. The pending path is flushed before the shader is replaced, as
        // its rectangles belong to the old one.
        if (!bars.shader || bars.supplier != supplier || bars.start != from || bars.end != to) {
            FlushShadedBars(limner);
            bars.supplier = supplier;
            bars.start = from;
            bars.end = to;
            bars.shader = LinearShaderP(supplier, start, end, mGradientKeyframes);
        }
        if (!bars.path)
            bars.path = PathP(supplier);
        bars.path->AddRect(shown);
        // Outside a batch nobody flushes later, so a direct call paints at once.
        if (!bars.batching)
            FlushShadedBars(limner);
        return;
    }

    if (!low.IsEmpty())
        surface.PaintRect(mLowZoneColor, longLow);
    // Each zone reaches back to the end of the one below, so that no seam shows between them.
    const auto above = [&](const RectF& zone, const RectF& below) {
        // With vertical bars a zone at y 20 above one at y 50 is 30 high. With horizontal ones, a
        // lower zone ending at 50 and an upper one ending at 80 give a width of 31, including the
        // extra pixel at the end.
        return mVertical ? RectF(zone.x, zone.y, zone.width, below.y - zone.y)
                         : RectF(below.Right(), zone.y, zone.Right() + 1 - below.Right(), zone.height);
    };
    if (!mid.IsEmpty())
        surface.PaintRect(mMidZoneColor, above(mid, low));
    if (!high.IsEmpty())
        surface.PaintRect(mHighZoneColor, above(high, mid));
}

void UI_LevelMeterView::FlushShadedBars(Limner* limner) const
{
    if (!mShadedBars.path)
        return;
    // The winding rule fills overlapping rectangles of the same direction once, where an even-odd
    // rule would leave holes.
    limner->GetSurface()->ShadePath(mShadedBars.shader, mShadedBars.path, FillType::Winding);
    // Only the path is dropped; the shader stays for further bars with the same ends until
    // DrawMeters clears the whole cache.
    mShadedBars.path = PathP();
}

void UI_LevelMeterView::ShadeRect(Limner* limner, const RectF& rect, const PointF& start, const PointF& end,
                                  const ColorStops& keyframes)
{
    // Builds a new shader for each call. A caller with several rectangles on the same gradient can
    // make one and use the other overload.
    ShadeRect(limner, rect, LinearShaderP(limner->GetSupplier(), start, end, keyframes));
}

void UI_LevelMeterView::ShadeRect(Limner* limner, const RectF& rect, const ShaderInterface& shader)
{
    const PathP path(limner->GetSupplier());
    path->AddRect(rect);
    limner->GetSurface()->ShadePath(shader, path, FillType::Winding);
}

void UI_LevelMeterView::DrawLEDSegmentLines(Limner* limner, const RectF& area, const ColorRGBA& color, bool vertical,
                                            const Rect32& clip)
{
    SurfaceInterface& surface = *limner->GetSurface();
    surface.SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
    constexpr float kPitch = 4;
    // Only the grid lines inside the clip are visited, from the first one there to just beyond it.
    if (vertical) {
        // The grid is counted from just below the area upwards, one line every four pixels.
        const float first = area.Bottom() + 1;
        float y = first;
        if (const auto below = static_cast<float>(clip.Bottom()); y > below)
            y = first - kPitch * std::floor((first - below) / kPitch);
        const float end = std::max(area.y - 1, static_cast<float>(clip.y) - kPitch);
        for (; y > end; y -= kPitch) {
            if (const RectF line = ClipTo({area.x, y, area.width, 1}, clip); !line.IsEmpty())
                surface.PaintRect(color, line);
        }
    } else {
        const float first = area.x - 1;
        float x = first;
        if (const auto left = static_cast<float>(clip.x); x < left)
            x = first + kPitch * std::floor((left - first) / kPitch);
        const float end = std::min(area.Right() + 1, static_cast<float>(clip.Right()) + kPitch);
        for (; x < end; x += kPitch) {
            if (const RectF line = ClipTo({x, area.y, 1, area.height}, clip); !line.IsEmpty())
                surface.PaintRect(color, line);
        }
    }
}

void UI_LevelMeterView::DrawFrames(Limner* limner, const LevelMeterProperty& meter) const
{
    // The separator is placed from the first channel, so there has to be one.
    if (meter.mChannelRects.empty())
        return;
    const SupplierInterface* const supplier = limner->GetSupplier();
    const PenP pen(supplier, mSegmentLineColor, 1);
    limner->GetSurface()->SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
    const RectF& m = meter.mMeterRect;
    // The half pixel puts the centre of the one-pixel pen in the middle of a pixel. A meter at x
    // 10 with width 100 gets lines at 10.5 and 109.5, which fill its outermost pixels exactly.
    const float x = m.x + 0.5f, y = m.y + 0.5f, w = m.width - 1, h = m.height - 1;
    const PathP path(supplier);
    path->MoveTo(PointF(x, y + h));
    path->LineTo(PointF(x, y));
    path->LineTo(PointF(x + w, y));
    path->LineTo(PointF(x + w, y + h));
    path->LineTo(PointF(x, y + h));
    if (mShowClipIndicators) {
        // The line between bars and clip indicators, and those between the indicators of neighbouring channels.
        const RectF& first = meter.mChannelRects.front();
        if (mVertical) {
            // Lands on a pixel centre again when channels start on whole pixels: a channel at y 12
            // puts the line at 10.5.
            const float separator = first.y - 1.5f;
            path->MoveTo(PointF(x, separator));
            path->LineTo(PointF(x + w, separator));
            // Starting with the second channel gives one line fewer than there are channels. The
            // lines stop at the separator, so they divide the indicators but not the bars.
            for (std::size_t k = 1; k < meter.mChannelRects.size(); ++k) {
                const float between = meter.mChannelRects[k].x - 0.5f;
                path->MoveTo(PointF(between, y));
                path->LineTo(PointF(between, separator));
            }
        } else {
            // The offset leaves room for the lengthened bar: a channel ending at 80 may be lit up
            // to 81, and the line covers 82 to 83.
            const float separator = first.Right() + 2.5f;
            path->MoveTo(PointF(separator, y));
            path->LineTo(PointF(separator, y + h));
            for (std::size_t k = 1; k < meter.mChannelRects.size(); ++k) {
                const float between = meter.mChannelRects[k].y - 0.5f;
                path->MoveTo(PointF(separator, between));
                path->LineTo(PointF(x + w, between));
            }
        }
    }
    // Frame and separators form one path, so a single stroke draws them all with the same pen.
    limner->GetSurface()->StrokePath(pen, path);
}

} // namespace qelui::controls
