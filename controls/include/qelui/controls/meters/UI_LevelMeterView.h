#pragma once

#include <qelui/controls/rulers/LinearRuler.h>
#include <qelui/core/utility/Translators.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/platform/utility/NotifyFunctionList.h>
#include <qelui/ui/input/MouseEvent.h>
#include <qelui/ui/node/UI_SubView.h>

#include <cstdint>
#include <map>
#include <vector>

namespace qelui::controls {

/// Which way the bars run. Automatic follows the view's shape: upright when it is taller than wide.
enum LevelMeterOrientation : std::int32_t {
    kLevelMeterAutomatic = 0,
    kLevelMeterVertical = 1,
    kLevelMeterHorizontal = 2, ///< So is every value but the two above.
};

/// The host's kind of a meter. The view tells only one kind apart: when the meters do not fit beside the ruler, only
/// those of kLevelMeterTypeKeptWhenCrowded stay shown.
enum LevelMeterType : std::int32_t {
    kLevelMeterTypeDefault = 0,
    kLevelMeterTypeKeptWhenCrowded = 2,
};

/// What a settings menu of the host hands to the view's settings function.
struct LevelMeterSettings {
    /// What the menu asks of the view besides the settings; kResetPeaksAndClips resets peaks, valleys and clips.
    enum Action : std::int32_t { kNoAction = 0, kResetPeaksAndClips = 1 };

    std::int32_t mAction = kNoAction;
    float mMinDBValue = -60;
    bool mShowDynamicPeaks = true;
    bool mShowValley = false;
    bool mShowGradient = true;
    bool mShowLEDMeters = true;
};

/// One meter of a level meter view and the state of its channels; the vectors hold one element a channel.
/// Positions run from 0 (the floor of the scale) to 1 (0 dB). Rectangles are in the view's coordinates.
struct LevelMeterProperty {
    /// A valley position that means "no valley".
    static constexpr float kNoValley = 2.0f;

    long mChannelCount = 0;
    LevelMeterType mType = kLevelMeterTypeDefault;
    UTF16String mName; ///< For the host; the view does not draw it.
    RectF mMeterRect;
    std::uint64_t mLastPeakResetTicks = 0;
    std::uint64_t mLastUpdateTicks = 0; ///< 0 until the first update.
    bool mVisible = true;

    std::vector<RectF> mChannelRects;
    std::vector<RectF> mClipRects;
    std::vector<RectF> mDirtyRects; ///< What the last update changed.
    std::vector<RectF> mLowZoneRects;
    std::vector<RectF> mMidZoneRects;
    std::vector<RectF> mHighZoneRects;
    std::vector<RectF> mPeakMarkRects;
    std::vector<RectF> mValleyMarkRects;
    std::vector<float> mLevels; ///< After the ballistics.
    std::vector<bool> mClipped; ///< Since the last reset of the clip indicators.
    std::vector<bool> mNewClip; ///< Its indicator is yet to be repainted.
    std::vector<bool> mMarkersShown;
    std::vector<float> mPeaks;
    std::vector<float> mValleys;
    std::vector<float> mRawPeaks; ///< The greatest linear level.
};

/// Where a level shows on a meter's scale, 0 (the floor) to 1 (0 dB), and whether the channel's markers show with it.
struct LevelMeterPlace {
    float position = 0;
    bool markersShown = false;
};

struct LevelScale;

/// A multi-channel audio level meter with a decibel ruler. A host adds meters, each of some channels, calls
/// ArrangeMeters, and feeds linear levels many times a second. Each channel is a bar that rises at once and falls
/// smoothly, with a peak marker that holds for two seconds, an optional valley marker, a clip indicator and LED cells,
/// in colours from green through yellow to red.
///
/// It is a node, not a control: it takes no focus and sends no messages. A left click resets the peaks, valleys and
/// clip indicators; a context-menu click goes to the host's handler. Main thread only.
class QELUI_API UI_LevelMeterView : public ui::UI_SubView {
public:
    using MeterID = std::uint32_t;
    using SettingsFunction = SharedFunction<void(const LevelMeterSettings& settings)>;
    using ContextMenuHandler =
        SharedFunction<void(boost::intrusive_ptr<UI_LevelMeterView> view, const ui::MouseEvent& event)>;
    using FaderTranslatorPtr = boost::intrusive_ptr<qelcore::utility::FaderTranslator<double>>;
    using LinearRulerPtr = boost::intrusive_ptr<utility::LinearRuler>;

    /// A linear level at or above which a channel has clipped.
    static constexpr float kDefaultClippedRefDBValue = 4.0f;

    /// A view without meters, oriented by its shape.
    UI_LevelMeterView();
    /// Also adds the first meter; an empty name becomes "Master".
    UI_LevelMeterView(long channelCount, LevelMeterOrientation orientation, LevelMeterType type,
                      const UTF16String& name);
    ~UI_LevelMeterView() override;

    // Meters. None of these lays out or repaints: call ArrangeMeters after them.

    /// A negative count is taken as 0. Ids count up from 1 across all views of the process.
    MeterID AddMeter(long channelCount, LevelMeterType type, const UTF16String& name);
    /// Nothing for an unknown id.
    void RemoveMeter(MeterID id);
    /// Leaves the view without meters.
    void RemoveAllMeters();
    /// The number of meters.
    long GetNumMeters() const { return static_cast<long>(mMeters.size()); }
    /// Of the meter at that place in the order of ids; 0 for an index outside.
    long GetChannelCountByIndex(long index) const;
    /// 0 for an unknown id.
    long GetChannelCountByID(MeterID id) const;

    /// Lays the ruler and the meters out in the view, and repaints it.
    void ArrangeMeters();
    /// The meter's area for channel -1, a channel's bar for a channel of the meter, else an empty rectangle.
    RectF GetMeterRect(MeterID id, long channel) const;

    // Levels: linear amplitudes, one a channel, where 1 is 0 dB. NaN is silence. With `invalidate` the changed strips
    // are repainted; see RefreshMeters. The vector forms allocate nothing.

    /// Of the first meter.
    void SetLevel(const std::vector<float>& levels, bool invalidate);
    /// Of the meter with that id; nothing for an unknown id.
    void SetLevel(MeterID id, const std::vector<float>& levels, bool invalidate);
    /// The same level for every channel.
    void SetLevel(MeterID id, float level, bool invalidate);
    /// The same level for every channel of the first meter.
    void SetLevel(float level, bool invalidate);
    /// The greatest linear level of the first meter since its peaks were reset.
    float GetGreatestPeakValue() const;

    // Resets

    /// Empties every bar, and its peaks when dynamic peaks are on. Repaints nothing.
    virtual void ResetLevels();
    /// Makes each channel's peak its current level and clears the valleys; repaints nothing.
    void ResetPeaksAndValleys();
    /// The same, and places the markers again; repaints nothing.
    void ResetAndUpdatesPeaksAndValleys();
    /// Puts every clip indicator out and repaints the view.
    void ResetClippedStates();
    /// Empties every bar and repaints what changed.
    void ResetMeters();
    /// Repaints what the last updates changed.
    void RefreshMeters();

    // The scale, in dB. A value that would leave the minimum not below the maximum, or one that is not finite, is
    // ignored; any other resets the meters, the same one too.

    /// The floor of the scale, in dB; -60 by default.
    float GetMinDBValue() const { return mMinDBValue; }
    /// Ignored unless finite and below the maximum; else resets the meters.
    void SetMinDBValue(float value);
    /// The top of the scale, in dB.
    float GetMaxDBValue() const { return mMaxDBValue; }
    /// Ignored unless finite and above the minimum; else resets the meters.
    void SetMaxDBValue(float value);
    /// The level that the ruler numbers as 0; above the minimum.
    float GetZeroRefDBValue() const { return mZeroRefDBValue; }
    /// Ignored unless finite and above the minimum; else resets the meters.
    void SetZeroRefDBValue(float value);
    /// The linear level at which a channel clips.
    float GetClippedRefDBValue() const { return mClippedRefDBValue; }
    /// Takes effect at the next level.
    void SetClippedRefDBValue(float value) { mClippedRefDBValue = value; }

    /// Maps levels by a fader's law from now on in place of the linear scale; takes effect with the next reset, theme
    /// change or settings change.
    void CreateFaderTranslator(float zeroPosition);
    /// Null until CreateFaderTranslator.
    FaderTranslatorPtr GetFaderTranslator() const { return mFaderTranslator; }
    /// The ruler that the view numbers its scale with.
    LinearRulerPtr GetRuler() const { return mRuler; }

    // Options. Most take effect with the next update or layout.

    /// Whether each channel shows its lowest level since the reset; off by default.
    bool GetShowValley() const { return mShowValley; }
    /// Takes effect with the next update.
    void SetShowValley(bool show) { mShowValley = show; }
    /// Bars shaded from green to red, rather than in one colour a zone; takes effect with the next update.
    void SetShowGradient(bool show);
    /// Whether peaks fall back over time, rather than holding until a reset; on by default.
    bool GetShowDynamicPeaks() const { return mShowDynamicPeaks; }
    /// Takes effect with the next update.
    void SetShowDynamicPeaks(bool show) { mShowDynamicPeaks = show; }
    /// Whether each channel shows its peak marker; on by default.
    bool GetShowPeaks() const { return mShowPeaks; }
    /// Takes effect with the next update.
    void SetShowPeaks(bool show) { mShowPeaks = show; }
    /// Whether each channel shows a clip indicator past the clip level; on by default.
    bool GetShowClipIndicators() const { return mShowClipIndicators; }
    /// Takes effect with the next update.
    void SetShowClipIndicators(bool show) { mShowClipIndicators = show; }
    /// Whether the dB ruler shows beside the meters; takes effect at the next layout.
    void SetShowRuler(bool show) { mShowRuler = show; }
    /// Lines across the bars that cut them into LED segments; on by default.
    void SetShowLEDMeters(bool show) { mShowLEDMeters = show; }
    /// Peak and valley markers also below the floor of the scale. Resets and repaints the meters.
    bool GetShowAurvalePeakIndicators() const { return mShowAurvalePeakIndicators; }
    /// Resets and repaints the meters.
    void SetShowAurvalePeakIndicators(bool show);
    /// Between meters, in pixels.
    void SetMeterGap(float gap);
    /// Does not repaint.
    void SetOrientation(LevelMeterOrientation orientation);
    /// Whether the bars grow upwards; from the orientation, or the view's shape when automatic.
    bool IsVertical() const { return mVertical; }

    /// For the host's settings menu: call it with the settings that the user chose.
    SettingsFunction GetLevelMeterSettingsChangedFunction() const { return mSettingsChangedFunction; }
    /// Replaces the function that a context click on the view calls.
    void SetContextMenuHandlerCallback(const ContextMenuHandler& handler) { mContextMenuHandler = handler; }

    void UI_SetParent(ui::UI_Container* parent) override;
    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    void UI_SizeChanged(const RectF& bounds) override;

    /// The colour of a level on the scale, from green far below 0 dB through yellow to red at 0 dB.
    static limner::ColorRGBA GetLevelColor(double decibels);
    /// The changed strip between two placements of a bar that grows rightwards or upwards.
    static RectF GetChangedRect(const RectF& now, const RectF& before);
    /// Lines across the bars every 4 pixels, inside `area` and within `clip` only; `vertical` for bars that grow
    /// upwards.
    static void DrawLEDSegmentLines(limner::Limner* limner, const RectF& area, const limner::ColorRGBA& color,
                                    bool vertical, const Rect32& clip);
    /// Fills the rectangle with a linear gradient of those stops from `start` to `end`.
    static void ShadeRect(limner::Limner* limner, const RectF& rect, const PointF& start, const PointF& end,
                          const limner::ColorStops& keyframes);
    /// Fills the rectangle with the shader.
    static void ShadeRect(limner::Limner* limner, const RectF& rect, const limner::ShaderInterface& shader);

protected:
    /// Where a linear level that is above silence and below the clip level shows, and whether the markers show there.
    LevelMeterPlace GetDisplayPosition(double level) const;
    /// Null for an id that names no meter.
    const LevelMeterProperty* FindMeter(MeterID id) const;
    /// Null for an id that names no meter.
    LevelMeterProperty* FindMeter(MeterID id);

    // Painting
    /// Paints every meter: frames, then bars and markers.
    virtual void DrawMeters(limner::Limner* limner) const;
    /// Paints the frames of the meter's channels.
    virtual void DrawFrames(limner::Limner* limner, const LevelMeterProperty& meter) const;
    /// Paints the meter's bars, peaks, valleys and clip indicators.
    virtual void DrawMeterValues(limner::Limner* limner, const LevelMeterProperty& meter) const;
    /// Paints one bar in its three zones inside the channel's rectangle; empty zones are skipped.
    virtual void DrawMeterBar(limner::Limner* limner, const RectF& low, const RectF& mid, const RectF& high,
                              const RectF& channel) const;

    // Layout
    /// Places the ruler in the view's bounds.
    virtual void UpdateLevelMeterRulerRect(const RectF& bounds);
    /// Shares the view's bounds among the meters.
    void UpdateLevelMeterRect(const RectF& bounds);
    /// Where the ruler's view lies; `inner` insets it to the ruler's drawing.
    RectF GetRulerViewRect(bool inner) const;
    /// Paints the ruler in its view; always true.
    bool DrawRuler(limner::Limner* limner) const;
    /// Places the bars and markers of every channel again.
    void UpdateAllLevelMeterDrawingRects();
    /// Places the bar and markers of one channel of the meter.
    void UpdateLevelMeterDrawingRects(std::size_t channel, LevelMeterProperty& meter);
    /// The parts of one channel's drawing: the bar's three zones and the two markers.
    struct BarRects {
        RectF low, mid, high, peakMark, valleyMark;
    };
    /// Where a channel of `channel`'s rectangle paints the level, peak and valley given, all linear.
    BarRects CalculateLevelMeterDrawingRects(double level, double peak, double valley, const RectF& channel) const;

    /// Takes the zones', gradient's, background's and lines' colours from the scale and the theme.
    virtual void UpdateLevelMeterColors();
    /// Makes the gradient's stops, from the floor's colour to the clip level's, along the scale.
    void UpdateColorGradientKeyframes();
    /// Puts the limits between the low, middle and high zones where the scale (or the fader's law) puts them.
    void UpdateLevelMeterSegmentLevels();
    /// Applies what the host's settings menu chose: the floor, a reset of peaks and clips, and the options.
    virtual void SettingsChanged(const LevelMeterSettings& settings);
    /// Takes the theme's colours and repaints.
    void ThemeChanged();
    /// After a change of the scale.
    void Reset();
    /// Takes the linear levels of the meter's channels; see the public SetLevel.
    void SetLevel(const std::vector<float>& levels, LevelMeterProperty& meter, bool invalidate);

private:
    void Initialize();
    void CreateDBRuler();
    void InitLevelMeterProperty(LevelMeterProperty& meter, long channelCount, LevelMeterType type,
                                const UTF16String& name) const;
    bool IsGradientInEffect() const;
    double GetRange() const;
    LevelScale GetLevelScale() const;
    /// The union of what the meter's last update changed.
    static RectF UniteDirtyRects(const LevelMeterProperty& meter);
    /// Where a position of the scale falls on a bar, along its axis.
    float GetPixelOfPosition(double position, const RectF& channel) const;
    void InvalidateArea(const RectF& area);

    static MeterID sLastMeterID;

    bool mShowValley = false;
    bool mShowGradient = true;
    bool mShowDynamicPeaks = true;
    bool mShowPeaks = true;
    bool mShowClipIndicators = true;
    bool mShowRuler = true;
    bool mShowLEDMeters = true;
    bool mShowAurvalePeakIndicators = false;
    float mMinDBValue = -60;
    float mMaxDBValue = 0;
    float mZeroRefDBValue = 0;
    float mClippedRefDBValue = kDefaultClippedRefDBValue;
    float mMeterGap = 5;
    LevelMeterOrientation mOrientation = kLevelMeterAutomatic;
    bool mVertical = false;

    std::map<MeterID, LevelMeterProperty> mMeters;
    float mZeroLevel = 1;
    float mSegmentLevel1 = 0;
    float mSegmentLevel2 = 0;
    FaderTranslatorPtr mFaderTranslator;

    LinearRulerPtr mRuler;
    ui::UI_SubViewPtr mRulerView;
    RectF mMetersRect;
    RectF mRulerRect;
    bool mNoRoomForRuler = false;

    limner::ColorRGBA mBackgroundColor{0, 0, 0, 1};
    limner::ColorRGBA mSegmentLineColor{0.2f, 0.2f, 0.2f, 1};
    limner::ColorRGBA mPeakMarkColor{1, 1, 0, 1};
    limner::ColorRGBA mValleyMarkColor{73 / 255.0f, 89 / 255.0f, 129 / 255.0f, 1};
    limner::ColorRGBA mFloorKeyColor{0, 0, 0, 1};
    limner::ColorRGBA mLowZoneColor{0, 0, 0, 1};
    limner::ColorRGBA mLowKeyColor{0, 0, 0, 1};
    limner::ColorRGBA mMidZoneColor{0, 0, 0, 1};
    limner::ColorRGBA mMidKeyColor{0, 0, 0, 1};
    limner::ColorRGBA mHighZoneColor{0, 0, 0, 1};
    limner::ColorStops mGradientKeyframes;
    /// The shaded bars of one meter, filled at once. Bars that start and end alike share a shader: it varies only
    /// along them.
    struct ShadedBars {
        const limner::SupplierInterface* supplier = nullptr;
        float start = 0, end = 0;
        limner::LinearShaderP shader;
        limner::PathP path;
        bool batching = false;
    };
    void FlushShadedBars(limner::Limner* limner) const;
    mutable ShadedBars mShadedBars;

    SettingsFunction mSettingsChangedFunction;
    ContextMenuHandler mContextMenuHandler;
    utility::NotifyFunctionList mHeldFunctions{/*clearOnDestroy=*/true};
    /// The settings function and the ruler's drawing, which others hold; emptied when the view dies.
    HeldFunctions mBindings;
};

using UI_LevelMeterViewPtr = boost::intrusive_ptr<UI_LevelMeterView>;

} // namespace qelui::controls
