/*
 * Keeps a view's level meters and turns new readings into areas to repaint. SetLevel picks a
 * meter, runs each channel's stored state and new level through FollowLevel, stores the result,
 * rebuilds that channel's drawing rectangles and invalidates the union of the dirty ones. The
 * scale limits, the optional fader translator and the display flags belong to the view and apply
 * to all its meters, so a new limit goes through Reset, which clears the levels and recomputes
 * colours, zone boundaries and layout. Code that changes stored values or flags must update the
 * derived rectangles before the next paint, because painting reads only those.
 */
#include <qelui/controls/meters/UI_LevelMeterView.h>

#include "LevelBallistics.h"

#include <qelui/core/config/Localizer.h>
#include <qelui/core/utility/HighPrecisionTime.h>
#include <qelui/drawing/theme/Theme.h>

#include <algorithm>
#include <cmath>

namespace qelui::controls {

using namespace limner;
using namespace ui;
using Time = qelcore::utility::HighPrecisionTime;

namespace {

constexpr char kMasterKey[] = "$$$/qelui/controls/UI_LevelMeterView/Master=Master";

/// How long dynamic peaks hold.
constexpr double kPeakHoldMilliseconds = 2000;
constexpr double kNanosPerMillisecond = 1e6;

// The smaller tick count is taken from the larger, so the result is never negative, whichever
// order the arguments come in. A difference of 5,000,000 ns gives 5 ms.
double ElapsedMilliseconds(Time::Ticks from, Time::Ticks to)
{
    const Time::Ticks ticks = to > from ? to - from : from - to;
    return static_cast<double>(Time::ConvertToNanos(ticks)) / kNanosPerMillisecond;
}

// The values are given by position, so their order must match the members of ChannelLevels. A
// field added here needs its counterpart in StoreChannel, or its new value is lost after every
// update.
ChannelLevels ReadChannel(const LevelMeterProperty& meter, std::size_t i)
{
    return {meter.mLevels[i],  meter.mPeaks[i],   meter.mRawPeaks[i],    meter.mValleys[i],
            meter.mClipped[i], meter.mNewClip[i], meter.mMarkersShown[i]};
}

void StoreChannel(const ChannelLevels& channel, LevelMeterProperty& meter, std::size_t i)
{
    meter.mLevels[i] = channel.level;
    meter.mPeaks[i] = channel.peak;
    meter.mRawPeaks[i] = channel.rawPeak;
    meter.mValleys[i] = channel.valley;
    meter.mClipped[i] = channel.clipped;
    meter.mNewClip[i] = channel.newClip;
    meter.mMarkersShown[i] = channel.markersShown;
}

} // namespace

// One counter serves all views, and removing a meter does not give its ID back. It is incremented
// before use, so the first meter gets 1.
UI_LevelMeterView::MeterID UI_LevelMeterView::sLastMeterID = 0;

// Leaves the view without a meter. Until AddMeter is called, the SetLevel overloads that take no
// ID do nothing and GetGreatestPeakValue returns 0.
UI_LevelMeterView::UI_LevelMeterView()
{
    Initialize();
}

UI_LevelMeterView::UI_LevelMeterView(long channelCount, LevelMeterOrientation orientation, LevelMeterType type,
                                     const UTF16String& name)
    : mOrientation(orientation)
{
    // A fixed orientation decides mVertical here; with kLevelMeterAutomatic it keeps its initial
    // value.
    if (orientation != kLevelMeterAutomatic)
        mVertical = orientation == kLevelMeterVertical;
    Initialize();
    AddMeter(channelCount, type, name.empty() ? qelcore::config::Localize(kMasterKey) : name);
}

UI_LevelMeterView::~UI_LevelMeterView() = default;

void UI_LevelMeterView::Initialize()
{
    mSettingsChangedFunction = mBindings.Hold<void(const LevelMeterSettings&)>(
        [this](const LevelMeterSettings& settings) { SettingsChanged(settings); });
    CreateDBRuler();
    // The ruler view does not exist yet at this point, so nothing called before its creation below
    // may touch mRulerView.
    UpdateLevelMeterColors();
    UpdateLevelMeterSegmentLevels();
    InstallThemeChangedFunction(AddHeldFunction(mHeldFunctions, [this] { ThemeChanged(); }));

    mRulerView = MakeRef<UI_SubView>();
    mRulerView->UI_SetCustomDrawFunction(mBindings.Hold<bool(const UI_Node*, Limner*)>(
        [this](const UI_Node*, Limner* limner) { return DrawRuler(limner); }));
    ChildPushBack(mRulerView);
    mRulerView->UI_Show(true);
}

// Meters

void UI_LevelMeterView::InitLevelMeterProperty(LevelMeterProperty& meter, long channelCount, LevelMeterType type,
                                               const UTF16String& name) const
{
    // A negative count becomes 0 before the conversion to an unsigned size, where -1 would ask for
    // an enormous vector.
    const long count = std::max(channelCount, 0L);
    const auto channels = static_cast<std::size_t>(count);
    meter.mChannelCount = count;
    meter.mType = type;
    meter.mName = name;
    // Every per-channel vector gets the same length. The update and drawing loops take one
    // vector's size as their bound and index the others with it.
    for (auto* rects : {&meter.mChannelRects, &meter.mClipRects, &meter.mDirtyRects, &meter.mLowZoneRects,
                        &meter.mMidZoneRects, &meter.mHighZoneRects, &meter.mPeakMarkRects, &meter.mValleyMarkRects})
        rects->assign(channels, RectF());
    meter.mLevels.assign(channels, 0);
    meter.mClipped.assign(channels, false);
    meter.mNewClip.assign(channels, false);
    meter.mMarkersShown.assign(channels, mShowAurvalePeakIndicators);
    meter.mPeaks.assign(channels, 0);
    // A valley starts at a marker value rather than 0, since 0 is itself a possible level.
    meter.mValleys.assign(channels, LevelMeterProperty::kNoValley);
    meter.mRawPeaks.assign(channels, 0);
}

UI_LevelMeterView::MeterID UI_LevelMeterView::AddMeter(long channelCount, LevelMeterType type, const UTF16String& name)
{
    LevelMeterProperty meter;
    InitLevelMeterProperty(meter, channelCount, type, name);
    const MeterID id = ++sLastMeterID;
    mMeters.emplace(id, std::move(meter));
    return id;
}

void UI_LevelMeterView::RemoveMeter(MeterID id)
{
    mMeters.erase(id);
}

void UI_LevelMeterView::RemoveAllMeters()
{
    mMeters.clear();
}

long UI_LevelMeterView::GetChannelCountByIndex(long index) const
{
    // The index is a position in mMeters, not an ID, and positions shift when an earlier meter is
    // removed. The check comes first because std::next must not step past the end.
    if (index < 0 || index >= GetNumMeters())
        return 0;
    return std::next(mMeters.begin(), index)->second.mChannelCount;
}

long UI_LevelMeterView::GetChannelCountByID(MeterID id) const
{
    const LevelMeterProperty* const meter = FindMeter(id);
    return meter ? meter->mChannelCount : 0;
}

const LevelMeterProperty* UI_LevelMeterView::FindMeter(MeterID id) const
{
    const auto found = mMeters.find(id);
    return found != mMeters.end() ? &found->second : nullptr;
}

LevelMeterProperty* UI_LevelMeterView::FindMeter(MeterID id)
{
    const auto found = mMeters.find(id);
    return found != mMeters.end() ? &found->second : nullptr;
}

// Levels

double UI_LevelMeterView::GetRange() const
{
    // The span of the scale in dB: limits of -60 and 6 give 66. The setters keep the maximum above
    // the minimum, so that code dividing by this span does not meet 0.
    return std::abs(static_cast<double>(mMaxDBValue) - mMinDBValue);
}

LevelScale UI_LevelMeterView::GetLevelScale() const
{
    // The translator is handed over as a plain pointer, null when none was created, so the scale
    // must not outlive the current mFaderTranslator.
    return {GetRange(), mFaderTranslator.get(), mShowAurvalePeakIndicators, mClippedRefDBValue};
}

LevelMeterPlace UI_LevelMeterView::GetDisplayPosition(double level) const
{
    return PlaceLevel(level, GetLevelScale());
}

void UI_LevelMeterView::SetLevel(const std::vector<float>& levels, LevelMeterProperty& meter, bool invalidate)
{
    const Time::Ticks now = Time::GetTickCount();
    // A tick value of 0 marks a meter that has never been updated. The elapsed time must be worked
    // out before mLastUpdateTicks is overwritten below.
    const BarBallistics ballistics =
        GetBarBallistics(meter.mLastUpdateTicks == 0, ElapsedMilliseconds(meter.mLastUpdateTicks, now));
    meter.mLastUpdateTicks = now;

    // Extra levels are ignored, while too few leave all channels as they are: a stereo meter given
    // six values uses the first two, and given one value it changes nothing but its time stamp.
    if (levels.size() >= meter.mLevels.size()) {
        // One timer serves all channels of the meter, so their peaks are released together. The
        // comparison is strict: after exactly 2000 ms the peaks still hold. Without dynamic peaks
        // this never becomes true.
        const bool resetPeaks =
            mShowDynamicPeaks && ElapsedMilliseconds(meter.mLastPeakResetTicks, now) > kPeakHoldMilliseconds;
        const LevelScale scale = GetLevelScale();
        for (std::size_t i = 0; i < meter.mLevels.size(); ++i) {
            StoreChannel(FollowLevel(ReadChannel(meter, i), levels[i], scale, ballistics, resetPeaks), meter, i);
            // Reads the channel back from the meter, so it has to follow StoreChannel.
            UpdateLevelMeterDrawingRects(i, meter);
        }
        // The hold time restarts only after a release, not with each update; otherwise frequent
        // updates would keep the peaks up for good.
        if (resetPeaks)
            meter.mLastPeakResetTicks = now;
    }
    if (invalidate)
        InvalidateArea(UniteDirtyRects(meter));
}

RectF UI_LevelMeterView::UniteDirtyRects(const LevelMeterProperty& meter)
{
    RectF dirty;
    for (const RectF& rect : meter.mDirtyRects)
        dirty = dirty.Union(rect);
    return dirty;
}

void UI_LevelMeterView::InvalidateArea(const RectF& area)
{
    if (area.IsEmpty())
        return;
    // Rounding outward takes in pixels the area covers only in part: an extent from 2.3 to 5.6
    // becomes 2 to 6. Rounding to nearest could leave stale edges on screen.
    const Rect32 pixels = RoundToIntegerRect(area, RectRounding::Outward);
    if (pixels.width > 0 && pixels.height > 0)
        UI_Invalidate(&pixels);
}

void UI_LevelMeterView::SetLevel(const std::vector<float>& levels, bool invalidate)
{
    if (!mMeters.empty())
        SetLevel(levels, mMeters.begin()->second, invalidate);
}

void UI_LevelMeterView::SetLevel(MeterID id, const std::vector<float>& levels, bool invalidate)
{
    if (LevelMeterProperty* const meter = FindMeter(id))
        SetLevel(levels, *meter, invalidate);
}

void UI_LevelMeterView::SetLevel(MeterID id, float level, bool invalidate)
{
    // The vector is made exactly as long as the meter's, so the size check in the called overload
    // passes.
    if (LevelMeterProperty* const meter = FindMeter(id))
        SetLevel(std::vector<float>(meter->mLevels.size(), level), *meter, invalidate);
}

void UI_LevelMeterView::SetLevel(float level, bool invalidate)
{
    if (!mMeters.empty())
        SetLevel(mMeters.begin()->first, level, invalidate);
}

// Looks at the raw peaks of the first meter only, and never returns less than 0. The test for an
// empty vector is needed because max_element would then return the end iterator, which must not be
// dereferenced.
float UI_LevelMeterView::GetGreatestPeakValue() const
{
    if (mMeters.empty())
        return 0;
    const std::vector<float>& peaks = mMeters.begin()->second.mRawPeaks;
    return std::max(0.0f, peaks.empty() ? 0.0f : *std::max_element(peaks.begin(), peaks.end()));
}

// Resets

void UI_LevelMeterView::ResetLevels()
{
    // Levels and valleys are cleared in any case, but peaks only while they are dynamic; held
    // peaks survive until ResetPeaksAndValleys. The rectangles are rebuilt, but nothing is
    // invalidated here: that is left to the caller.
    for (auto& [id, meter] : mMeters) {
        for (std::size_t i = 0; i < meter.mLevels.size(); ++i) {
            meter.mLevels[i] = 0;
            meter.mValleys[i] = LevelMeterProperty::kNoValley;
            if (mShowDynamicPeaks) {
                meter.mPeaks[i] = 0;
                meter.mMarkersShown[i] = mShowAurvalePeakIndicators;
                meter.mRawPeaks[i] = 0;
            }
            UpdateLevelMeterDrawingRects(i, meter);
        }
    }
}

void UI_LevelMeterView::ResetPeaksAndValleys()
{
    for (auto& [id, meter] : mMeters) {
        // A peak drops to the present level, not to 0, so its mark is not left below the bar. The
        // drawing rectangles are untouched, which is why callers follow up with an update of them.
        meter.mPeaks = meter.mLevels;
        std::ranges::fill(meter.mValleys, LevelMeterProperty::kNoValley);
        std::ranges::fill(meter.mRawPeaks, 0.0f);
    }
}

void UI_LevelMeterView::ResetAndUpdatesPeaksAndValleys()
{
    ResetPeaksAndValleys();
    UpdateAllLevelMeterDrawingRects();
}

void UI_LevelMeterView::ResetClippedStates()
{
    for (auto& [id, meter] : mMeters) {
        meter.mClipped.assign(meter.mClipped.size(), false);
        meter.mNewClip.assign(meter.mNewClip.size(), false);
    }
    UI_Invalidate();
}

void UI_LevelMeterView::ResetMeters()
{
    // The levels go first, so that RefreshMeters unites the dirty rectangles produced by this
    // reset.
    ResetLevels();
    RefreshMeters();
}

void UI_LevelMeterView::RefreshMeters()
{
    RectF dirty;
    for (const auto& [id, meter] : mMeters)
        dirty = dirty.Union(UniteDirtyRects(meter));
    InvalidateArea(dirty);
}

void UI_LevelMeterView::Reset()
{
    // This order matters: the next call copies levels into peaks, so with the levels already at 0
    // the peaks end at 0 too, even when they are not dynamic.
    ResetLevels();
    ResetPeaksAndValleys();
    UpdateLevelMeterColors();
    UpdateLevelMeterSegmentLevels();
    const RectF bounds = UI_GetLocalRectF();
    UpdateLevelMeterRulerRect(bounds);
    UpdateLevelMeterRect(bounds);
    UI_Invalidate();
}

// The scale

void UI_LevelMeterView::SetMinDBValue(float value)
{
    // Equal limits are refused as well, because a span of 0 would be a divisor in
    // UpdateLevelMeterSegmentLevels. A refused value leaves the view unchanged.
    if (!std::isfinite(value) || !(mMaxDBValue > value))
        return;
    mMinDBValue = value;
    Reset();
}

void UI_LevelMeterView::SetMaxDBValue(float value)
{
    if (!std::isfinite(value) || !(value > mMinDBValue))
        return;
    mMaxDBValue = value;
    Reset();
}

void UI_LevelMeterView::SetZeroRefDBValue(float value)
{
    if (!std::isfinite(value) || !(value > mMinDBValue))
        return;
    mZeroRefDBValue = value;
    Reset();
}

void UI_LevelMeterView::CreateFaderTranslator(float zeroPosition)
{
    // The translator is built from mMaxDBValue as it stands at this call. Once it exists, zone
    // boundaries and gradient stops are taken from it instead of the linear formulas.
    mFaderTranslator = MakeRef<qelcore::utility::FaderTranslator<double>>(zeroPosition, mMaxDBValue);
}

// Options and notifications

void UI_LevelMeterView::SetShowGradient(bool show)
{
    mShowGradient = show;
    UpdateLevelMeterSegmentLevels();
}

void UI_LevelMeterView::SetShowAurvalePeakIndicators(bool show)
{
    // Set before ResetLevels, which copies the flag into each channel's mMarkersShown when peaks
    // are dynamic.
    mShowAurvalePeakIndicators = show;
    ResetLevels();
    RefreshMeters();
}

void UI_LevelMeterView::SetMeterGap(float gap)
{
    if (std::isfinite(gap))
        mMeterGap = gap;
}

void UI_LevelMeterView::SettingsChanged(const LevelMeterSettings& settings)
{
    // Reset wipes all levels, so it runs only for a minimum that really differs. NaN differs from
    // everything, hence the separate test for a finite value.
    if (settings.mMinDBValue != mMinDBValue && std::isfinite(settings.mMinDBValue) &&
        settings.mMinDBValue < mMaxDBValue) {
        mMinDBValue = settings.mMinDBValue;
        Reset();
    }
    if (settings.mAction == LevelMeterSettings::kResetPeaksAndClips) {
        ResetPeaksAndValleys();
        ResetClippedStates();
    }
    mShowDynamicPeaks = settings.mShowDynamicPeaks;
    mShowValley = settings.mShowValley;
    mShowGradient = settings.mShowGradient;
    mShowLEDMeters = settings.mShowLEDMeters;
    // Both updates read mShowGradient through IsGradientInEffect, so they must come after the
    // flags are copied.
    UpdateLevelMeterSegmentLevels();
    UpdateLevelMeterColors();
    UpdateAllLevelMeterDrawingRects();
    mRulerView->UI_Invalidate();
    UI_Invalidate();
}

void UI_LevelMeterView::ThemeChanged()
{
    UpdateLevelMeterSegmentLevels();
    UpdateLevelMeterColors();
    UpdateAllLevelMeterDrawingRects();
    UI_Invalidate();
}

void UI_LevelMeterView::UI_SetParent(UI_Container* parent)
{
    UI_SubView::UI_SetParent(parent);
    if (parent) {
        // Done once the base class has the new parent, because both results depend on the draw
        // supplier that IsGradientInEffect asks for.
        UpdateLevelMeterSegmentLevels();
        UpdateLevelMeterColors();
    }
}

bool UI_LevelMeterView::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    // A left press clears peaks and clip flags on all meters, yet returns false, as an event left
    // unhandled does below.
    if (event.IsLeftButtonSingleDown()) {
        ResetPeaksAndValleys();
        ResetClippedStates();
        UpdateAllLevelMeterDrawingRects();
        return false;
    }
    if (event.IsContextMenuClick()) {
        if (const ContextMenuHandler handler = mContextMenuHandler; IsCallable(handler)) {
            // The handler may drop the last reference to this view, so the view is kept alive
            // until the call returns.
            const KeepAlive alive(this);
            (*handler)(this, event);
            return true;
        }
    }
    return false;
}

} // namespace qelui::controls
