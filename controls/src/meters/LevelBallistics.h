#pragma once

// How a channel of a level meter view follows the levels that it is fed, as functions of plain values.

#include <qelui/controls/meters/UI_LevelMeterView.h>

namespace qelui::controls {

/// The scale on which levels show.
struct LevelScale {
    double range = 0; ///< In dB, from the floor of the scale to 0 dB.
    /// Replaces the linear scale when given.
    const qelcore::utility::FaderTranslator<double>* fader = nullptr;
    /// Peak and valley markers show also for levels below the floor.
    bool markersBelowFloor = false;
    /// A linear level at or above which the channel clips.
    double clipLevel = 0;
};

/// The place of a linear level above silence and below the clip level.
QELUI_API LevelMeterPlace PlaceLevel(double level, const LevelScale& scale);

/// How far a bar moves in one update.
struct BarBallistics {
    double fallFactor = 1; ///< The share of the way down to a lower level that is gone at once.
    double fallStep = 1;   ///< Of the whole scale, with which a bar falls into silence.
};

/// @param elapsedMilliseconds since the update before; the first update goes all the way
QELUI_API BarBallistics GetBarBallistics(bool firstUpdate, double elapsedMilliseconds);

/// One channel's state; positions as LevelMeterPlace's.
struct ChannelLevels {
    float level = 0; ///< After the ballistics.
    float peak = 0;
    float rawPeak = 0; ///< The greatest linear level.
    float valley = LevelMeterProperty::kNoValley;
    bool clipped = false; ///< Since the clip indicators were put out.
    bool newClip = false; ///< The indicator is yet to be repainted.
    bool markersShown = false;
};

/// The channel after a linear level came in; NaN is silence. With `resetPeaks` the peaks and the valley start again.
QELUI_API ChannelLevels FollowLevel(const ChannelLevels& channel, float input, const LevelScale& scale,
                                    const BarBallistics& ballistics, bool resetPeaks);

} // namespace qelui::controls
