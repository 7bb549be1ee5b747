/*
 * Shows one level as a bar, drawn from two cached pictures of the meter's whole size, one unlit
 * and one lit. SetLevel turns a linear level into a position on a decibel scale, lets it fall in
 * steps and invalidates the strip that changed. UI_Draw then shows the lit picture up to the level
 * and the unlit one beyond it. Thresholds, orientation and indicator are part of the pictures, so
 * a change to one of them empties both, and the next drawing makes them anew.
 */
#include <qelui/controls/meters/UI_LevelMeter.h>

#include "PicturePair.h"

#include <qelui/controls/meters/MeterColors.h>
#include <qelui/core/config/Localizer.h>
#include <qelui/core/math/Math.h>
#include <qelui/core/text/Numbers.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/theme/Theme.h>

#include <cmath>

namespace qelui::controls {

using namespace limner;
using namespace ui;
using qelcore::math::TruncateToInt;

namespace {

constexpr char kOverKey[] = "$$$/qelui/controls/UI_LevelMeter/Over=Over";
constexpr long kToolTipWidth = 400;
constexpr int kToolTipDecimals = 2;
constexpr double kSilence = 1e-15; ///< Where the logarithm of a level stops.

constexpr float kBevelMidStop = 0.42f;
constexpr float kHorizontalFrameMidStop = 0.42f;
constexpr float kVerticalFrameMidStop = 0.21f;
constexpr float kNormalMidStop = 0.3f;
constexpr float kWarningMidStop = 0.53f;
constexpr float kEdgeRadius = 0; ///< The edges of the bar take no room.

} // namespace

UI_LevelMeter::UI_LevelMeter()
{
    UI_SetNodeID("UI_LevelMeter");
    InstallThemeChangedFunction(AddHeldFunction(mHeldFunctions, [this] { ThemeChanged(); }));
}

UI_LevelMeter::~UI_LevelMeter() = default;

void UI_LevelMeter::SetOrientation(bool vertical)
{
    // Stores the new value and compares the old one in a single step; setting the same value again
    // keeps the pictures.
    if (std::exchange(mVertical, vertical) == vertical)
        return;
    UpdateBarLength();
    ResetCachesAndInvalidate();
}

void UI_LevelMeter::SetClipIndicatorSize(unsigned long size)
{
    // Sizes 0 and 1 are ignored, so the indicator cannot be hidden this way; SetShowClipIndicator
    // does that.
    if (size <= 1 || size == mClipIndicatorSize)
        return;
    mClipIndicatorSize = size;
    UpdateBarLength();
    ResetCachesAndInvalidate();
}

void UI_LevelMeter::SetShowClipIndicator(bool show)
{
    if (std::exchange(mShowClipIndicator, show) == show)
        return;
    UpdateBarLength();
    ResetCachesAndInvalidate();
}

// The lit picture already holds the lit indicator, so the pictures stay and a repaint of its strip
// is enough. The strip has to match the rectangle that UI_Draw uses.
void UI_LevelMeter::SetPeakClipped(bool clipped)
{
    if (std::exchange(mPeakClipped, clipped) == clipped)
        return;
    const Rect32 cover = PixelCover(UI_GetLocalRectF());
    // Across the bar the indicator takes one pixel more than its size, for the line that parts them.
    const long room = std::max(mVertical ? cover.height : cover.width - 1, 0L);
    const auto size = static_cast<long>(std::min(mClipIndicatorSize, static_cast<unsigned long>(room)));
    // For a width of 200 and a size of 10 the strip starts at 189 and is 11 wide. In a meter only
    // 5 wide the size is cut to 4, and the strip covers 0 to 5.
    const Rect32 indicator = mVertical ? Rect32(cover.x, cover.y, cover.width, size)
                                       : Rect32(cover.width - size - 1, cover.y, size + 1, cover.height);
    UI_Invalidate(&indicator);
}

void UI_LevelMeter::SetCautionThreshold(float threshold)
{
    // A NaN would differ even from itself, so without the first test it would pass as a new value
    // every time and spoil the zones.
    if (std::isfinite(threshold) && threshold != mCautionThreshold) {
        mCautionThreshold = threshold;
        ResetCachesAndInvalidate();
    }
}

void UI_LevelMeter::SetWarningThreshold(float threshold)
{
    if (std::isfinite(threshold) && threshold != mWarningThreshold) {
        mWarningThreshold = threshold;
        ResetCachesAndInvalidate();
    }
}

void UI_LevelMeter::SetFallbackAndUpdateRate(float decibelsPerSecond, float updatesPerSecond)
{
    // Written as a negation so that NaN is refused along with zero and negative rates.
    if (!(updatesPerSecond > 0) || !std::isfinite(updatesPerSecond) || !std::isfinite(decibelsPerSecond))
        return;
    mFallbackDBPerSecond = decibelsPerSecond;
    mUpdatesPerSecond = updatesPerSecond;
    // The share of the scale that the bar may fall with one call of SetLevel: 20 dB per second at
    // 10 updates per second makes 2 dB a call. No clock is read, so the fall has the right speed
    // only if SetLevel is called at the given rate.
    mFallbackStep = decibelsPerSecond / (updatesPerSecond * kRangeInDecibels);
}

float UI_LevelMeter::GetBarLength() const
{
    const RectF bounds = UI_GetLocalRectF();
    const float length = (mVertical ? bounds.height : bounds.width) - GetClipDepth();
    // Cut to whole pixels, so that SetLevel repaints for steps that can be seen.
    return std::floor(length * mLevel);
}

void UI_LevelMeter::SetLevel(float level)
{
    const float linear = level > 0 ? std::min(level, 1.0f) : 0.0f; // NaN too is silence.
    // A level of 1 is 0 dB and lands at 1, the top; 0.1 is -20 dB and lands 20 dB below it. Levels
    // under the floor of the scale give 0. The least level keeps the logarithm finite, at -300 dB.
    const float position =
        std::max(0.0f, 20 * std::log10(std::max(linear, static_cast<float>(kSilence))) + kRangeInDecibels) /
        kRangeInDecibels;
    // The bar rises at once but falls by one step at most, and not past the new position. With a
    // step of 0.05, a bar at 0.8 whose level drops to 0.5 shows 0.75 next.
    if (position >= mFallingLevel)
        mFallingLevel = position;
    else
        mFallingLevel = std::max({static_cast<double>(position), mFallingLevel - mFallbackStep, 0.0});
    mLevel = static_cast<float>(mFallingLevel);

    const float length = GetBarLength();
    // The last length is left as it was here, so small changes add up until they make a pixel.
    if (!(std::abs(length - mLastBarLength) >= 1))
        return;
    const Rect32 cover = PixelCover(UI_GetLocalRectF());
    // The extra pixel is there because UI_Draw rounds the length that GetBarLength cuts down, so
    // the drawn edge may lie one further. For a bar going from 40 to 50 in a height of 100, the
    // strip starts at y 49 and is 12 high; lying flat, it covers x 40 to 51.
    const long change = TruncateToInt(std::abs(length - mLastBarLength)) + 1;
    const RectF bounds = UI_GetLocalRectF();
    const Rect32 strip = mVertical
                             ? Rect32(cover.x, TruncateToInt(bounds.height - std::max(length, mLastBarLength)) - 1,
                                      cover.width, change + 1)
                             : Rect32(TruncateToInt(std::min(length, mLastBarLength)), cover.y, change, cover.height);
    UI_Invalidate(&strip);
    mLastBarLength = length;
}

// Drops the bar at once, without the fall. The last length goes to zero too, as SetLevel measures
// the next change from it. The clip indicator keeps its state.
void UI_LevelMeter::Reset()
{
    mLevel = 0;
    mFallingLevel = 0;
    mLastBarLength = 0;
    UI_Invalidate();
}

void UI_LevelMeter::ResetCachesAndInvalidate()
{
    // Emptying them is what forces a new rendering: RemakePictures keeps pictures whose size still
    // fits, whatever they show.
    mUnlitImage = SurfaceP();
    mLitImage = SurfaceP();
    UI_Invalidate();
}

void UI_LevelMeter::UI_SizeChanged(const RectF& bounds)
{
    InitCacheImages(bounds);
    UpdateBarLength();
    // Last, so that the host's functions see the new length and may release the meter.
    UI_ControlView::UI_SizeChanged(bounds);
}

void UI_LevelMeter::InitCacheImages(const RectF& rect) const
{
    // Rendering follows only when the pictures were really made anew, so calling this for an
    // unchanged size costs little.
    if (RemakePictures(UI_GetDrawSupplier(), PixelCover(rect), mUnlitImage, mLitImage))
        RenderCacheImages(rect);
}

void UI_LevelMeter::RenderCacheImages(const RectF& rect) const
{
    const SupplierInterface* const supplier = UI_GetDrawSupplier();
    if (!supplier || !mUnlitImage || !mLitImage)
        return;

    // The frame leaves the bevel visible at the sides and the bottom, and the bar lies inside the
    // frame. A meter of 200 by 20 has a frame of 198 by 19 at (1, 0) and a bar of 196 by 17 at (2,
    // 1).
    const RectF frame(rect.x + 1, rect.y, rect.width - 2, rect.height - 1);
    const RectF bar(rect.x + 2, rect.y + 1, rect.width - 4, rect.height - 3);
    const float clip = GetClipDepth();
    const float length = (mVertical ? bar.height : bar.width) - clip;
    // Thresholds are shares of the length from the low end, while these two zones are measured
    // from the high end. A length of 100 with thresholds 0.9 and 0.7 gives 10 for warning, 30 - 10
    // = 20 for caution, and leaves 70 for normal. Taking the rounded warning off first makes the
    // zones meet without a gap.
    const float warning = std::round((1 - mWarningThreshold) * length);
    const float caution = std::round((1 - mCautionThreshold) * length - warning);
    RectF normalZone, cautionZone, warningZone;
    if (mVertical) {
        warningZone = {bar.x, bar.y + clip, bar.width, warning};
        cautionZone = {bar.x, warningZone.Bottom(), bar.width, caution};
        normalZone = RectF::FromEdges(bar.x, cautionZone.Bottom(), bar.Right(), bar.Bottom());
    } else {
        normalZone = {bar.x, bar.y, length - warning - caution, bar.height};
        cautionZone = {normalZone.Right(), bar.y, caution, bar.height};
        warningZone = {cautionZone.Right(), bar.y, warning, bar.height};
    }
    if (rect.IsEmpty())
        return;

    const int along = mVertical ? utils::kGradientBottomToTop : utils::kGradientLeftToRight;
    const float barLength = mVertical ? bar.height : bar.width;
    const auto drawEdges = [&](Limner* limner) {
        const PointF shaded = mVertical ? bar.TopLeft() : bar.TopRight();
        const PointF lit = mVertical ? bar.TopRight() : bar.BottomRight();
        utils::FillRoundedBar(limner, shaded, kEdgeRadius, barLength, mVertical, /*mirrored=*/true,
                              GetColor(kMeterEdgeShade));
        utils::FillRoundedBar(limner, lit, kEdgeRadius, barLength, mVertical, /*mirrored=*/false,
                              GetColor(kMeterEdgeLight));
    };
    const auto drawBase = [&](Limner* limner) {
        limner->GetSurface()->SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
        utils::DrawRoundedGradient(limner, rect, 0, GetColor(kColorBevelBottom), GetColor(kColorBevelTop),
                                   kBevelMidStop, utils::kGradientBottomToTop);
        utils::DrawRoundedGradient(limner, frame, 0, GetColor(kMeterFrameStart), GetColor(kMeterFrameEnd),
                                   mVertical ? kVerticalFrameMidStop : kHorizontalFrameMidStop,
                                   utils::kGradientTopToBottom);
        utils::DrawRoundedFill(limner, bar, GetColor(kMeterBed), 0);
        drawEdges(limner);
    };
    const auto drawWarning = [&](Limner* limner, const RectF& area) {
        utils::DrawRoundedGradient(limner, area, 0, GetColor(kMeterWarningStart), GetColor(kMeterWarningEnd),
                                   kWarningMidStop, along);
    };

    Limner unlit(supplier, mUnlitImage.Get());
    Limner lit(supplier, mLitImage.Get());
    drawBase(&unlit);
    drawBase(&lit);
    utils::DrawRoundedGradient(&lit, normalZone, 0, GetColor(kMeterNormalStart), GetColor(kMeterNormalEnd),
                               kNormalMidStop, along);
    utils::DrawRect(&lit, cautionZone, GetColor(kMeterCaution));
    drawWarning(&lit, warningZone);
    // Once more, because the zones have just covered the edges that drawBase drew.
    drawEdges(&lit);

    // The lit picture alone gets the indicator's fill; the separator goes into both, so it shows
    // whether or not the level clipped.
    if (mShowClipIndicator) {
        const float size = static_cast<float>(mClipIndicatorSize);
        drawWarning(&lit, mVertical ? RectF(bar.x, bar.y, bar.width, size)
                                    : RectF(bar.Right() - size, bar.y, size, bar.height));
        // A notched line between the bar and the indicator, dark, with a light line beside it.
        const auto separator = [&](float shift) {
            const PathP path(supplier);
            if (mVertical) {
                // The half pixel puts the line on the centres of a row. In a bar 16 wide at x 2,
                // the line runs to 9, dips to 10 one pixel lower, and goes on from 11 to 18. In
                // both orientations the notch points towards the bar.
                const float y = bar.y + size - 0.5f + shift, middle = bar.x + (bar.width - 2) / 2;
                path->MoveTo(PointF(bar.x, y));
                path->LineTo(PointF(middle, y));
                path->LineTo(PointF(middle + 1, y + 1));
                path->LineTo(PointF(middle + 2, y));
                path->LineTo(PointF(bar.Right(), y));
            } else {
                const float x = bar.Right() - size + 0.5f + shift, middle = bar.y + (bar.height - 2) / 2;
                path->MoveTo(PointF(x, bar.y));
                path->LineTo(PointF(x, middle));
                path->LineTo(PointF(x - 1, middle + 1));
                path->LineTo(PointF(x, middle + 2));
                path->LineTo(PointF(x, bar.Bottom()));
            }
            return path;
        };
        const PathP dark = separator(0), light = separator(1);
        const PenP darkPen(supplier, GetColor(kMeterFrameStart)), lightPen(supplier, GetColor(kMeterEdgeShade));
        for (Limner* limner : {&unlit, &lit}) {
            limner->GetSurface()->StrokePath(darkPen, dark);
            limner->GetSurface()->StrokePath(lightPen, light);
        }
    }
    mUnlitImage->Flush();
    mLitImage->Flush();
}

void UI_LevelMeter::UI_Draw(Limner* limner) const
{
    const RectF r = UI_GetLocalRectF();
    if (!limner->GetSurface()->IsWithinClipBounds(PixelCover(r)))
        return;
    const float clip = GetClipDepth();
    const float length = mVertical ? r.height - (clip + 1) : r.width - clip;
    float lit = std::round(length * mLevel);
    // The pictures are missing after ResetCachesAndInvalidate, or when no size change has made
    // them yet.
    if (!mUnlitImage || !mLitImage)
        InitCacheImages(r);
    if (!mUnlitImage || !mLitImage)
        return; // Without a supplier, or with no pixel to draw.

    if (mVertical) {
        // The two parts share one edge and do not overlap. With a height of 100 and a clip depth
        // of 9 the length is 90, so a level of 0.5 shows 55 unlit rows above 45 lit ones.
        DrawPictureInside(limner, mUnlitImage, {RectF(r.x, r.y, r.width, r.height - lit)});
    } else {
        // Stops where the warning zone ends in the pictures, as the bar lies two pixels inside the
        // meter. For a width of 100 and a clip depth of 10 that is 88, though the length is 90.
        lit = std::min(lit, r.width - (clip + 2));
        DrawPictureInside(limner, mUnlitImage, {RectF(r.x + lit, r.y, r.width - lit, r.height)});
    }
    const RectF litBar = mVertical ? RectF(r.x, r.y + r.height - lit, r.width, lit) : RectF(r.x, r.y, lit, r.height);
    if (mShowClipIndicator && mPeakClipped) {
        const float size = static_cast<float>(mClipIndicatorSize);
        const RectF indicator =
            mVertical ? RectF(r.x, r.y, r.width, size) : RectF(r.width - (size + 1), r.y, size + 1, r.height);
        // Both rectangles go into one clip, so the lit picture is drawn once.
        DrawPictureInside(limner, mLitImage, {litBar, indicator});
    } else {
        DrawPictureInside(limner, mLitImage, {litBar});
    }
}

// The way back from a point to the scale that SetLevel uses. In a flat meter 200 wide with an
// indicator of 10, the length is 190: x 95 is half the range below 0 dB, and points beyond 190
// give more than 0. A meter with no room for a bar answers 0.
float UI_LevelMeter::GetDecibelsAt(const PointF& point, const PointF& size, bool vertical,
                                   unsigned long clipIndicatorSize)
{
    const auto indicator = static_cast<float>(clipIndicatorSize);
    const float length = vertical ? size.y - indicator - 1 : size.x - indicator;
    if (!(length > 0))
        return 0;
    const float fraction = vertical ? 1 - (point.y - indicator - 1) / length : point.x / length;
    return fraction * kRangeInDecibels - kRangeInDecibels;
}

bool UI_LevelMeter::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    // The hover and the host's functions below may release the meter while it still handles the
    // event.
    const KeepAlive alive(this);
    SendHover(event);

    if (event.IsAction(MouseEvent::Action::Move)) {
        const float decibels =
            GetDecibelsAt(event.GetPosition(), UI_GetLocalRectF().Size(), mVertical, mClipIndicatorSize);
        const UTF16String text = decibels > 0
                                     ? qelcore::config::Localize(kOverKey)
                                     : qelcore::utility::NumberToString(decibels, 1, kToolTipDecimals) + L" dB";
        if (const UTF16String shown = UI_GetToolTip(); text != shown) {
            UI_SetToolTip(text, kToolTipWidth);
            // A tool tip that had no text is brought up by force; later moves just change its
            // text. An unchanged text is not set again.
            if (shown.empty())
                UI_DisplayToolTip(/*force=*/true);
        }
        return false;
    }
    if (event.IsLeftButtonSingleDown()) {
        // The click puts out the indicator whether or not a callback is set. The callback is
        // called from a copy, so it may replace the member while it runs.
        SetPeakClipped(false);
        if (const ClipIndicatorResetCallback callback = mClipIndicatorResetCallback; IsCallable(callback))
            (*callback)(this);
        return true;
    }
    if (event.IsContextMenuClick()) {
        if (const ContextMenuHandler handler = mContextMenuHandler; IsCallable(handler))
            (*handler)(this, event);
        // The click counts as handled even without a handler.
        return true;
    }
    return false;
}

} // namespace qelui::controls
