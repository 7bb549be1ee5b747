#include "LevelBallistics.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qelui::controls {

namespace {

/// At or below this a linear level is silence.
constexpr double kSilence = 1e-6;
/// Where the logarithm of a level stops.
constexpr double kLeastLevel = 1e-15;
/// How much of the way down a falling bar goes with each update.
constexpr double kFallFactor = 0.15;
/// A bar that goes silent falls the whole scale in this time.
constexpr double kFullFallMilliseconds = 400;

constexpr double kDecibelsPerDecade = 20;

/// The position of the level that the ballistics head for, and what the level does to the markers.
struct Target {
    float position = 0;
    bool clips = false;
    std::optional<bool> markersShown; ///< Unchanged when empty.
};

Target GetTarget(double level, const LevelScale& scale)
{
    if (level >= scale.clipLevel)
        return {1, /*clips=*/true, {}};
    if (level <= kSilence)
        return {0, /*clips=*/false, scale.markersBelowFloor};
    const LevelMeterPlace place = PlaceLevel(level, scale);
    return {place.position, /*clips=*/false, place.markersShown};
}

float Follow(float old, float target, const BarBallistics& ballistics)
{
    if (target != 0)
        return old > target ? static_cast<float>(old - (old - target) * ballistics.fallFactor) : target;
    return old > 0 ? static_cast<float>(std::max(old - ballistics.fallStep, 0.0)) : 0.0f;
}

} // namespace

LevelMeterPlace PlaceLevel(double level, const LevelScale& scale)
{
    const double decibels = kDecibelsPerDecade * std::log10(std::max(level, kLeastLevel));
    if (scale.fader)
        return {static_cast<float>(scale.fader->GetNormalizedValue(decibels)), /*markersShown=*/true};
    const double aboveFloor = decibels + scale.range;
    return {static_cast<float>(std::max(aboveFloor, 0.0) / scale.range),
            /*markersShown=*/aboveFloor >= 0 || scale.markersBelowFloor};
}

BarBallistics GetBarBallistics(bool firstUpdate, double elapsedMilliseconds)
{
    if (firstUpdate)
        return {};
    return {kFallFactor, elapsedMilliseconds / kFullFallMilliseconds};
}

ChannelLevels FollowLevel(const ChannelLevels& channel, float input, const LevelScale& scale,
                          const BarBallistics& ballistics, bool resetPeaks)
{
    if (std::isnan(input))
        input = 0;
    const Target target = GetTarget(input, scale);
    ChannelLevels next = channel;
    if (target.clips) {
        next.newClip = !channel.clipped;
        next.clipped = true;
    }
    next.markersShown = target.markersShown.value_or(channel.markersShown);
    next.level = Follow(channel.level, target.position, ballistics);

    if (resetPeaks) {
        next.peak = next.level;
        next.rawPeak = input;
        next.valley = next.level;
    } else {
        next.peak = std::max(channel.peak, next.level);
        next.rawPeak = std::max(channel.rawPeak, input);
        const float valley = std::min(channel.valley, next.level);
        next.valley = valley <= kSilence ? LevelMeterProperty::kNoValley : valley;
    }
    return next;
}

} // namespace qelui::controls
