#pragma once

#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/platform/utility/NotifyFunctionList.h>

namespace qelui::controls {

class UI_LevelMeter;
using UI_LevelMeterPtr = boost::intrusive_ptr<UI_LevelMeter>;

/// One bar that shows an audio level on a scale of 48 dB. The host calls SetLevel at a steady rate with a linear
/// level; the bar rises at once and falls at a set rate in dB per second. It has a normal, a caution and a warning
/// zone, and at its far end a clip indicator that the host lights and a left click puts out.
///
/// Hovering shows the level under the pointer as a tool tip. It sends UI_HoverMessage, and calls the host's functions
/// for a click on the clip indicator and for a context-menu click. It draws from two pictures of its size, the unlit
/// and the lit bar, in the default theme's colours.
class QELUI_API UI_LevelMeter : public UI_ControlView {
public:
    using ClipIndicatorResetCallback = SharedFunction<void(UI_LevelMeterPtr meter)>;
    using ContextMenuHandler = SharedFunction<void(UI_LevelMeterPtr meter, const ui::MouseEvent& event)>;

    static constexpr unsigned long kDefaultClipIndicatorSize = 4;
    /// The span of the scale, from silence at its start to 0 dB at its end.
    static constexpr float kRangeInDecibels = 48;

    /// An empty vertical meter with its clip indicator; its node id is "UI_LevelMeter".
    UI_LevelMeter();
    ~UI_LevelMeter() override;

    /// Whether the bar grows upwards; on at first.
    bool IsOrientationVertical() const { return mVertical; }
    /// Makes the pictures anew and repaints when it changes.
    void SetOrientation(bool vertical);

    /// In pixels along the bar. A size of 1 or less is ignored.
    unsigned long GetClipIndicatorSize() const { return mClipIndicatorSize; }
    /// Makes the pictures anew and repaints when it changes.
    void SetClipIndicatorSize(unsigned long size);
    /// Whether the clip indicator shows at the bar's end; on at first.
    bool GetShowClipIndicator() const { return mShowClipIndicator; }
    /// Makes the pictures anew and repaints when it changes.
    void SetShowClipIndicator(bool show);
    /// Whether the clip indicator is lit, whether or not it is shown.
    bool IsPeakClipped() const { return mPeakClipped; }
    /// Repaints the indicator when it changes.
    void SetPeakClipped(bool clipped);

    /// The bar's position, from 0 (-48 dB and below) to 1 (0 dB).
    float GetLevel() const { return mLevel; }
    /// Takes a linear level from 0 to 1; beyond that it is clamped, and NaN is silence.
    void SetLevel(float level);

    /// As fractions of the bar's length. A threshold that is not finite is ignored.
    float GetCautionThreshold() const { return mCautionThreshold; }
    /// Makes the pictures anew and repaints when it changes; 0.625 at first.
    void SetCautionThreshold(float threshold);
    /// Where the warning zone starts; 0.9375 at first.
    float GetWarningThreshold() const { return mWarningThreshold; }
    /// Makes the pictures anew and repaints when it changes.
    void SetWarningThreshold(float threshold);

    /// How fast the bar falls, given how often SetLevel is called. A call whose rate is not positive is ignored.
    void SetFallbackAndUpdateRate(float decibelsPerSecond, float updatesPerSecond);
    /// In dB a second; 20 at first.
    float GetFallbackdBPerSecond() const { return mFallbackDBPerSecond; }
    /// 25 at first.
    float GetUpdatesPerSecond() const { return mUpdatesPerSecond; }

    /// Empties the bar at once.
    void Reset();

    /// Called after a click has put the clip indicator out.
    void SetClipIndicatorResetCallback(const ClipIndicatorResetCallback& callback)
    {
        mClipIndicatorResetCallback = callback;
    }
    /// Replaces the function called for a context-menu click, with the meter and the event.
    void SetContextMenuHandlerCallback(const ContextMenuHandler& handler) { mContextMenuHandler = handler; }

    bool UI_SupportsLimner() const override { return true; }
    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    void UI_SizeChanged(const RectF& bounds) override;

    /// The level in dB at a point of a meter of that size, in its own coordinates. Above 0 it is over the scale.
    static float GetDecibelsAt(const PointF& point, const PointF& size, bool vertical, unsigned long clipIndicatorSize);

protected:
    /// Makes the pictures anew for the theme's colours.
    void ThemeChanged() { ResetCachesAndInvalidate(); }
    /// Drops both pictures and repaints; the next paint makes them anew.
    void ResetCachesAndInvalidate();
    /// Makes both pictures for `rect`, unless those there have its pixel size already. Needs a drawing supplier.
    void InitCacheImages(const RectF& rect) const;
    /// Paints the unlit and the lit bar into the pictures; nothing without a supplier or pictures.
    void RenderCacheImages(const RectF& rect) const;

private:
    /// The length of the lit bar in whole pixels, for SetLevel's repaints.
    float GetBarLength() const;
    float GetClipDepth() const { return mShowClipIndicator ? static_cast<float>(mClipIndicatorSize) : 0.0f; }
    /// After a change of size, orientation or indicator, the next SetLevel repaints from the bar's present end.
    void UpdateBarLength() { mLastBarLength = GetBarLength(); }

    float mLevel = 0;
    /// In double, so that the steps of a fall add up to the whole bar in the number of updates that they promise.
    double mFallingLevel = 0;
    float mCautionThreshold = 0.625f;
    float mWarningThreshold = 0.9375f;
    float mUpdatesPerSecond = 25;
    float mFallbackDBPerSecond = 20;
    float mFallbackStep = 1.0f / 60;
    bool mVertical = true;
    bool mShowClipIndicator = true;
    bool mPeakClipped = false;
    unsigned long mClipIndicatorSize = kDefaultClipIndicatorSize;
    utility::NotifyFunctionList mHeldFunctions{/*clearOnDestroy=*/true};
    mutable limner::SurfaceP mUnlitImage;
    mutable limner::SurfaceP mLitImage;
    float mLastBarLength = 0;
    ClipIndicatorResetCallback mClipIndicatorResetCallback;
    ContextMenuHandler mContextMenuHandler;
};

} // namespace qelui::controls
