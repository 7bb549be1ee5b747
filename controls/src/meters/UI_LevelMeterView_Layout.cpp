/*
 * Lays out the level meter view: it places the decibel ruler, shares the remaining room among the
 * meters and their channels, and turns levels into bar, marker and repaint rectangles. A change of
 * size or direction runs UpdateLevelMeterRulerRect before UpdateLevelMeterRect, because the second
 * reads the rectangle and the pixel range that the first gives the ruler. The bars are then
 * recalculated inside the new channel rectangles. That last stage compares its results with the
 * stored ones and records for each channel the strip that changed.
 */
#include <qelui/controls/meters/UI_LevelMeterView.h>

#include "LevelMarkers.h"

#include <qelui/core/math/Math.h>

#include <cmath>

namespace qelui::controls {

using namespace limner;
using namespace ui;
using qelcore::math::TruncateToInt;

namespace {

// The ruler
constexpr int kMajorTickLength = 4;
constexpr int kMinorTickLength = 2;
constexpr float kRulerFontSize = 9;
constexpr wchar_t kDecibelLabel[] = L"dB";
constexpr float kRulerWidth = 24;
constexpr float kRulerHeight = 15;
/// A scale that reaches this far down has numbers of three digits, and a wider ruler.
constexpr float kWideNumbersFloor = -100;
constexpr float kWideNumbersExtra = 4;
/// Inside the ruler view, the ruler leaves this room at both ends.
constexpr float kRulerViewInset = 2;

// The meters
constexpr float kClipIndicatorDepth = 10;
constexpr float kChannelGap = 1;
constexpr float kLeastMeterThickness = 4;
constexpr float kBorder = 2;

// The bars
/// How far a repaint reaches beyond a changed strip, at either end.
constexpr float kRepaintMargin = 2;
constexpr float kLEDRepaintMargin = 5;

/// Makes a changed strip longer at both ends along the bar.
RectF Widened(const RectF& strip, float margin, bool vertical)
{
    // An empty strip means that nothing changed, and widening it would turn that into a repaint of
    // a few pixels.
    if (strip.IsEmpty())
        return strip;
    return vertical ? strip.Inflated(0, margin) : strip.Inflated(margin, 0);
}

} // namespace

// The layout methods use mRuler without a null check, so this has to run before them. Values are
// relative to mZeroRefDBValue: a scale from -60 to 6 with the reference at -18 reads from -42 to
// 24. UpdateLevelMeterRulerRect sets the labels and the range again to suit the direction.
void UI_LevelMeterView::CreateDBRuler()
{
    mRuler = MakeRef<utility::LinearRuler>();
    mRuler->SetStyle(utility::LinearRulerStyle::ThirdsLadder); // Steps of 1, 3, 6 and 12 dB.
    mRuler->SetTextNearTickStart(false);
    mRuler->SetMajorTickExtent(0, kMajorTickLength);
    mRuler->SetMinorTickExtent(0, kMinorTickLength);
    mRuler->SetVertical(mVertical);
    mRuler->HideTruncatedStrings(true);
    mRuler->SetLabel1(kDecibelLabel);
    mRuler->SetFontSize(kRulerFontSize);
    mRuler->SetValueRange(mMinDBValue - mZeroRefDBValue, mMaxDBValue - mZeroRefDBValue);
}

// Redoes the layout at the present size. It repaints the whole view, since the dirty strips of the
// channels would not cover a ruler or a meter that has moved.
void UI_LevelMeterView::ArrangeMeters()
{
    const RectF bounds = UI_GetLocalRectF();
    UpdateLevelMeterRulerRect(bounds);
    UpdateLevelMeterRect(bounds);
    UI_Invalidate();
}

void UI_LevelMeterView::UI_SizeChanged(const RectF& bounds)
{
    UI_SubView::UI_SizeChanged(bounds);
    // Only the automatic mode lets the size turn the meters. A view of 60 by 200 becomes vertical;
    // a square one is horizontal, because the comparison is strict.
    if (mOrientation == kLevelMeterAutomatic) {
        const bool vertical = bounds.height > bounds.width;
        if (std::exchange(mVertical, vertical) != vertical)
            mRuler->SetVertical(vertical);
    }
    UpdateLevelMeterRulerRect(bounds);
    UpdateLevelMeterRect(bounds);
}

void UI_LevelMeterView::SetOrientation(LevelMeterOrientation orientation)
{
    if (orientation == mOrientation)
        return;
    mOrientation = orientation;
    const RectF bounds = UI_GetLocalRectF();
    const bool vertical =
        orientation != kLevelMeterAutomatic ? orientation == kLevelMeterVertical : bounds.height > bounds.width;
    // The new mode is stored even if the direction stays the same. Going from automatic to
    // vertical in a tall view moves nothing now, but later size changes no longer turn the meters.
    if (vertical == mVertical)
        return;
    mVertical = vertical;
    mRuler->SetVertical(vertical);
    UpdateLevelMeterRulerRect(bounds);
    UpdateLevelMeterRect(bounds);
}

// Channel -1 stands for the whole meter. An unknown meter or a channel out of range gives an empty
// rectangle, while a meter hidden for lack of room still gives the one from its last layout.
RectF UI_LevelMeterView::GetMeterRect(MeterID id, long channel) const
{
    const LevelMeterProperty* const meter = FindMeter(id);
    if (!meter)
        return {};
    if (channel == -1)
        return meter->mMeterRect;
    if (channel >= 0 && channel < meter->mChannelCount)
        return meter->mChannelRects[static_cast<std::size_t>(channel)];
    return {};
}

// Places the ruler at the right edge of a vertical view or at the bottom of a horizontal one, and
// sets the pixel range that the bars share with it. Both branches set both labels, or the one from
// the other direction would remain.
void UI_LevelMeterView::UpdateLevelMeterRulerRect(const RectF& bounds)
{
    const float lower = mMinDBValue - mZeroRefDBValue, upper = mMaxDBValue - mZeroRefDBValue;
    if (mVertical) {
        const float extra = mMinDBValue <= kWideNumbersFloor ? kWideNumbersExtra : 0;
        const float top = bounds.y + (mShowClipIndicators ? 18 : 8);
        // In a view of 60 by 200 with clip indicators, top is 18, so the ruler starts at x = 34,
        // is 176 high and ends at 194. The pixel range below then runs from 17 to 194.
        mRulerRect = {bounds.width - kRulerWidth - kBorder - extra, top, kRulerWidth + extra, bounds.height - 6 - top};
        mRuler->SetPixelRange(TruncateToInt(mRulerRect.y) - 1, TruncateToInt(mRulerRect.Bottom()));
        mRuler->SetLabel1(L"");
        mRuler->SetLabel2(kDecibelLabel);
        mRuler->SetValueRange(upper, lower); // The maximum at the top.
    } else {
        // Without clip indicators the ruler reaches further right, where they would be; it starts where it did.
        const float left = bounds.x + 6;
        const float right = mShowClipIndicators ? 18 : 8;
        mRulerRect = {left, bounds.y + bounds.height - kRulerHeight - kBorder, bounds.width - right - left,
                      kRulerHeight};
        mRuler->SetPixelRange(TruncateToInt(left), TruncateToInt(left + mRulerRect.width) + 1);
        mRuler->SetLabel1(kDecibelLabel);
        mRuler->SetLabel2(L"");
        mRuler->SetValueRange(lower, upper);
    }
    // Has to follow the branches, since the view's rectangle is derived from mRulerRect.
    mRulerView->UI_SetLocalRectF(GetRulerViewRect(/*inner=*/false));
}

// Takes the position across the bars from the ruler, rounded outward to whole pixels, but spans
// the full length of the meter view. The outer form is a pixel thicker; the inner one is inset at
// both ends.
RectF UI_LevelMeterView::GetRulerViewRect(bool inner) const
{
    const RectF ruler(RoundToIntegerRect(mRulerRect, RectRounding::Outward));
    const RectF local = UI_GetLocalRectF();
    const float inset = inner ? kRulerViewInset : 0;
    const float thicker = inner ? 0 : 1;
    if (mVertical)
        return {ruler.x, inset, ruler.width + thicker, static_cast<float>(TruncateToInt(local.height)) - 2 * inset};
    return {inset, ruler.y, static_cast<float>(TruncateToInt(local.width)) - 2 * inset, ruler.height + thicker};
}

bool UI_LevelMeterView::DrawRuler(Limner* limner) const
{
    // The inner rectangle is in this view's coordinates, and drawing needs those of the ruler
    // view. With the ruler view at (34, 0), the corner (34, 2) becomes (0, 2).
    const RectF inner = GetRulerViewRect(/*inner=*/true).Translated(-mRulerView->UI_GetLocalRectF(true).Origin());
    mRuler->Draw(limner, RoundToIntegerRect(inner, RectRounding::Nearest));
    return true;
}

// Without meters it returns early and leaves the ruler view's visibility as it was. Otherwise it
// needs a fresh mRulerRect, because a crowded layout sets the ruler's thickness to 0 and only
// UpdateLevelMeterRulerRect restores it.
void UI_LevelMeterView::UpdateLevelMeterRect(const RectF& bounds)
{
    if (mMeters.empty())
        return;
    const auto count = static_cast<float>(mMeters.size());
    // Three meters with a gap of 2 need 2 * 2 + 4 * 3 = 16 pixels.
    const float needed = (count - 1) * mMeterGap + kLeastMeterThickness * count;
    RectF& ruler = mRulerRect;
    const float clip = mShowClipIndicators ? kClipIndicatorDepth : 0;

    if (mVertical) {
        const float x0 = bounds.x + kBorder;
        const float top = ruler.y - clip - kBorder;
        const float full = bounds.Right() - x0 - kBorder;
        float width = mShowRuler ? ruler.x - x0 : full;
        mNoRoomForRuler = needed > width - x0;
        // Only the thickness goes. The ruler's pixel range stays valid and still gives the bars
        // their length.
        if (mNoRoomForRuler) {
            width = full;
            ruler.width = 0;
        }
        mMetersRect = {x0, top, width, ruler.Bottom() - top + 3};
    } else {
        const float y0 = bounds.y + kBorder;
        const float left = ruler.x - kBorder;
        const float full = bounds.Bottom() - y0 - kBorder;
        float height = mShowRuler ? ruler.y - y0 : full;
        mNoRoomForRuler = needed > height - y0;
        if (mNoRoomForRuler) {
            height = full;
            ruler.height = 0;
        }
        mMetersRect = {left, y0, ruler.Right() - left + clip + 3, height};
    }

    const RectF& area = mMetersRect;
    const float across = (mVertical ? area.width : area.height) - (mNoRoomForRuler ? 0 : (count - 1) * mMeterGap);
    const float share = across / count;
    const float step = share + (mNoRoomForRuler ? 0 : mMeterGap);
    const float pixel1 = static_cast<float>(mRuler->GetPixel1());
    const float length = static_cast<float>(mRuler->GetPixel2()) - pixel1;
    float cursor = mVertical ? area.x : area.y;
    for (auto& [id, meter] : mMeters) {
        // A lone meter stays whatever its type. Hidden ones are skipped before the cursor
        // advances, so they leave no hole.
        meter.mVisible = !(mMeters.size() > 1 && mNoRoomForRuler && meter.mType != kLevelMeterTypeKeptWhenCrowded);
        if (!meter.mVisible)
            continue;
        const auto channels = static_cast<float>(meter.mChannelCount);
        // Each channel has a border pixel before it, and one more closes the meter. A stereo share
        // of 32 leaves 29 pixels: two bars of 14 and a rest of 1, which goes in front so that the
        // bars keep whole widths.
        const float room = share - channels - kChannelGap;
        const float thickness = channels > 0 ? std::floor(room / channels) : 0;
        const float rest = channels > 0 ? std::floor(std::fmod(room, channels)) : 0;
        meter.mMeterRect = mVertical ? RectF(cursor + rest, area.y, share - rest, area.height)
                                     : RectF(area.x, cursor + rest, area.width, share - rest);
        float position = cursor + rest + kChannelGap;
        for (std::size_t i = 0; i < meter.mChannelRects.size(); ++i) {
            if (mVertical) {
                meter.mChannelRects[i] = {position, pixel1, thickness, length};
                meter.mClipRects[i] = {position, area.y, thickness, kClipIndicatorDepth};
            } else {
                meter.mChannelRects[i] = {pixel1, position, length, thickness};
                meter.mClipRects[i] = {pixel1 + length + kBorder, position, kClipIndicatorDepth, thickness};
            }
            position += thickness + kChannelGap;
        }
        cursor += step;
    }

    // Needs the channel rectangles just set above.
    UpdateAllLevelMeterDrawingRects();
    mRulerView->UI_Show(mShowRuler && !mNoRoomForRuler);
}

// Rounds to the nearest pixel, counted from the ruler's first one so that bars and ticks agree.
// For a vertical bar of 177 pixels that starts at 17, position 1 gives 17, 0.5 gives 106 and 0
// gives 194.
float UI_LevelMeterView::GetPixelOfPosition(double position, const RectF& channel) const
{
    const double length = mVertical ? channel.height : channel.width;
    const double along = mVertical ? 1 - position : position;
    const double offset = length > 0 ? std::floor(std::min(length / 2, 0.5) + along * length) : 0;
    return static_cast<float>(mRuler->GetPixel1() + offset);
}

UI_LevelMeterView::BarRects UI_LevelMeterView::CalculateLevelMeterDrawingRects(double level, double peak, double valley,
                                                                               const RectF& ch) const
{
    float q0 = GetPixelOfPosition(level, ch);
    float q1 = GetPixelOfPosition(mSegmentLevel1, ch);
    float q2 = GetPixelOfPosition(mSegmentLevel2, ch);
    const float base = mVertical ? ch.Bottom() + 1 : ch.x - 1;
    if (mShowLEDMeters) {
        for (float* q : {&q0, &q1, &q2})
            *q = mVertical ? SnapDown(*q, base) : SnapUp(*q, base);
        // The grid starts a pixel before the bar, so that the floor would light the first cell.
        if (!(level > 0))
            q0 = mVertical ? ch.Bottom() : ch.x;
    }

    BarRects bar;
    // Pixels fall as the level rises, hence the swapped comparisons. With the floor at 194, the
    // segments at 60 and 40 and the level at 50, low covers 60 to 194, mid covers 50 to 60 and
    // high has no height.
    if (mVertical) {
        const float lowTop = std::max(q0, q1);
        bar.low = {ch.x, lowTop, ch.width, ch.Bottom() - lowTop};
        const float midTop = q1 > q0 ? std::min(q1, std::max(q0, q2)) : q1;
        bar.mid = {ch.x, midTop, ch.width, q1 - midTop};
        const float highTop = q2 > q0 ? std::min(q2, std::max(q0, ch.y)) : q2;
        bar.high = {ch.x, highTop, ch.width, q2 - highTop};
    } else {
        bar.low = {ch.x, ch.y, std::min(q0, q1) - ch.x, ch.height};
        const float midEnd = q0 > q1 ? std::max(q1, std::min(q0, q2)) : q1;
        bar.mid = {q1, ch.y, midEnd - q1, ch.height};
        const float highEnd = q0 > q2 ? std::max(q2, std::min(q0, ch.Right())) : q2;
        bar.high = {q2, ch.y, highEnd - q2, ch.height};
    }

    bar.peakMark = PlacePeakMarker(GetPixelOfPosition(std::clamp(peak, 0.0, 1.0), ch), ch, mVertical, mShowLEDMeters);
    // A valley above 1 gets no marker. The peak marker has to be placed first, because its
    // position is passed on here.
    if (mShowValley && valley <= 1.0)
        bar.valleyMark = PlaceValleyMarker(GetPixelOfPosition(valley, ch), mVertical ? bar.peakMark.y : bar.peakMark.x,
                                           ch, mVertical, mShowLEDMeters);
    return bar;
}

// Compares only the right and the top edge, the ones that move when a bar grows from the left or
// from the bottom. If the top goes from 106 to 100, the strip is the 6 pixels from 100.
RectF UI_LevelMeterView::GetChangedRect(const RectF& now, const RectF& before)
{
    if (now == before)
        return {};
    if (now.IsEmpty())
        return before;
    if (before.IsEmpty())
        return now;
    RectF strip = now;
    if (now.Right() != before.Right()) {
        strip.x = std::min(now.Right(), before.Right());
        strip.width = std::max(now.Right(), before.Right()) - strip.x;
    }
    if (now.y != before.y) {
        strip.y = std::min(now.y, before.y);
        strip.height = std::max(now.y, before.y) - strip.y;
    }
    return strip;
}

void UI_LevelMeterView::UpdateAllLevelMeterDrawingRects()
{
    for (auto& [id, meter] : mMeters) {
        for (std::size_t i = 0; i < meter.mLevels.size(); ++i)
            UpdateLevelMeterDrawingRects(i, meter);
    }
}

void UI_LevelMeterView::UpdateLevelMeterDrawingRects(std::size_t channel, LevelMeterProperty& meter)
{
    // The stored rectangles stay untouched here, so the next call with a supplier still sees the
    // whole difference.
    if (!UI_GetDrawSupplier())
        return;
    BarRects bar = CalculateLevelMeterDrawingRects(meter.mLevels[channel], meter.mPeaks[channel],
                                                   meter.mValleys[channel], meter.mChannelRects[channel]);
    // Hidden markers are blank before they are compared, so that one that has just gone is repainted.
    if (!meter.mMarkersShown[channel])
        bar.peakMark = bar.valleyMark = RectF();

    const float margin = mShowLEDMeters ? kLEDRepaintMargin : kRepaintMargin;
    const auto changed = [&](const RectF& now, const RectF& before) {
        return Widened(GetChangedRect(now, before), margin, mVertical);
    };
    // The zones are compared as one bar, so a level that crosses a segment limit repaints just the
    // part between the old and the new end.
    const RectF zones = bar.low.Union(bar.mid).Union(bar.high);
    const RectF storedZones =
        meter.mLowZoneRects[channel].Union(meter.mMidZoneRects[channel]).Union(meter.mHighZoneRects[channel]);
    RectF dirty = changed(zones, storedZones).Union(changed(bar.peakMark, meter.mPeakMarkRects[channel]));
    // A new clip is reported once: the flag is cleared as soon as its indicator has joined the
    // strip.
    if (meter.mNewClip[channel]) {
        dirty = dirty.Union(meter.mClipRects[channel]);
        meter.mNewClip[channel] = false;
    }
    dirty = dirty.Union(changed(bar.valleyMark, meter.mValleyMarkRects[channel]));

    meter.mDirtyRects[channel] = dirty;
    // Stored only after the comparisons above, which need the previous rectangles.
    meter.mLowZoneRects[channel] = bar.low;
    meter.mMidZoneRects[channel] = bar.mid;
    meter.mHighZoneRects[channel] = bar.high;
    meter.mPeakMarkRects[channel] = bar.peakMark;
    meter.mValleyMarkRects[channel] = bar.valleyMark;
}

} // namespace qelui::controls
