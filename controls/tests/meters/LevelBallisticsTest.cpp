/*
 * Checks the arithmetic of a level meter without any control or painting. PlaceLevel turns a
 * linear level into a position on a LevelScale, GetBarBallistics gives the share and the step by
 * which a bar may fall, and FollowLevel uses such a scale and ballistics to derive a channel's
 * next state from its previous one. The FollowLevel tables start each row from a fresh
 * ChannelLevels, so a row states the whole history that its result depends on.
 */
#include "meters/LevelBallistics.h"

#include <gmock/gmock.h>

#include <limits>
#include <optional>

namespace qelui::controls {
namespace {

// Means that no valley is held: the next signal on the scale becomes the valley, and silence
// without a reset brings this value back.
constexpr float kNoValley = LevelMeterProperty::kNoValley;

/// -60 to 0 dB, clipping at 4.
LevelScale LinearScale(bool markersBelowFloor = false)
{
    // The range is in decibels but the clip level is linear, so 4 is about +12 dB. A level's
    // position is (60 + 20 * log10(level)) / 60.
    return {/*range=*/60, /*fader=*/nullptr, markersBelowFloor, /*clipLevel=*/4};
}

TEST(LevelBallistics, LevelsPlaceOnTheScaleAndHideTheMarkersBelowItsFloor)
{
    // The position is held at 0 below the floor but not at 1 above the top: 2.0 is +6.02 dB and
    // lands at 66.02 / 60 = 1.1003.
    const struct {
        double level;
        bool markersBelowFloor;
        float position;
        bool markersShown;
    } kCases[] = {
        {1.0, false, 1.0f, true},                // 0 dB is the top, whatever the range
        {0.1, false, 2.0f / 3, true},            // -20 dB
        {0.001, false, 0.0f, true},              // -60 dB, the floor itself
        {0.0001, false, 0.0f, false},            // -80 dB, below the floor
        {0.0001, true, 0.0f, true},              // ... unless markers show there too
        {1e-20, false, 0.0f, false},             // the logarithm stops, and stays below the floor
        {2.0, false, 1.0f + 6.0206f / 60, true}, // above 0 dB and below the clip
    };
    for (const auto& each : kCases) {
        const LevelMeterPlace place = PlaceLevel(each.level, LinearScale(each.markersBelowFloor));
        EXPECT_NEAR(place.position, each.position, 1e-5) << each.level;
        EXPECT_EQ(place.markersShown, each.markersShown) << each.level << " " << each.markersBelowFloor;
    }

    const qelcore::utility::FaderTranslator<double> fader(0.75, 0);
    LevelScale faded = LinearScale();
    // The scale keeps only a pointer, so the translator has to outlive its use.
    faded.fader = &fader;
    const LevelMeterPlace place = PlaceLevel(0.0001, faded);
    EXPECT_FLOAT_EQ(place.position, static_cast<float>(fader.GetNormalizedValue(-80)));
    EXPECT_TRUE(place.markersShown) << "a fader's law shows the markers everywhere";
}

TEST(LevelBallistics, TheFirstUpdateGoesAllTheWayAndLaterOnesFallByTimeOrShare)
{
    // A factor and a step of 1 let the bar cross the whole scale at once, whatever time has
    // elapsed.
    const BarBallistics first = GetBarBallistics(/*firstUpdate=*/true, 1234);
    EXPECT_EQ(std::pair(first.fallFactor, first.fallStep), std::pair(1.0, 1.0));
    const BarBallistics later = GetBarBallistics(/*firstUpdate=*/false, 100);
    EXPECT_EQ(std::pair(later.fallFactor, later.fallStep), std::pair(0.15, 0.25));

    // A falling signal closes a share of the gap: from 1.0 towards 2/3 the bar drops 0.15 * 1/3 =
    // 0.05, to 0.95. Silence subtracts the fixed step instead, 0.5 - 0.25 = 0.25, and 0.2 - 0.25
    // is held at 0.
    const struct {
        const char* name;
        float old;
        float input;
        BarBallistics ballistics;
        float level;
    } kCases[] = {
        {"a rise is at once", 0.2f, 1.0f, later, 1.0f},
        {"a first fall goes all the way", 1.0f, 0.1f, first, 2.0f / 3},
        {"a later fall closes 15 % of the gap", 1.0f, 0.1f, later, 1.0f - (1.0f / 3) * 0.15f},
        {"silence falls by the elapsed time", 0.5f, 0.0f, later, 0.25f},
        {"and stops at the floor", 0.2f, 0.0f, later, 0.0f},
        {"NaN is silence", 0.5f, std::numeric_limits<float>::quiet_NaN(), later, 0.25f},
        {"a level of 1e-6 is silence", 0.5f, 1e-6f, later, 0.25f},
        {"a clip shows the top", 0.2f, 4.0f, later, 1.0f},
    };
    for (const auto& each : kCases) {
        ChannelLevels channel;
        channel.level = each.old;
        EXPECT_NEAR(FollowLevel(channel, each.input, LinearScale(), each.ballistics, /*resetPeaks=*/false).level,
                    each.level, 1e-6)
            << each.name;
    }
}

TEST(LevelBallistics, ClipsSilenceAndSignalsSetTheMarkersAndTheClipByTheirOwnRules)
{
    const BarBallistics ballistics = GetBarBallistics(/*firstUpdate=*/false, 40);
    // A clip is latched: silence after it leaves clipped set, and newClip is true only in the
    // update that sets it. A clipping input also leaves the markers as they were, while the other
    // inputs decide them anew from the floor and markersBelowFloor.
    const struct {
        const char* name;
        float input;
        bool clippedBefore, markersBefore, markersBelowFloor;
        bool clipped, newClip, markersShown;
    } kCases[] = {
        {"a clip starts", 4.0f, false, false, false, true, true, false},
        {"a clip goes on, and is no news", 5.0f, true, true, false, true, false, true},
        {"silence shows the markers as the floor does", 0.0f, true, true, false, true, false, false},
        {"... also where they show below it", 0.0f, false, false, true, false, false, true},
        {"a signal below the floor hides them", 0.0001f, false, true, false, false, false, false},
        {"a signal on the scale shows them", 0.1f, false, false, false, false, false, true},
    };
    for (const auto& each : kCases) {
        ChannelLevels channel;
        channel.clipped = each.clippedBefore;
        channel.markersShown = each.markersBefore;
        const ChannelLevels after =
            FollowLevel(channel, each.input, LinearScale(each.markersBelowFloor), ballistics, /*resetPeaks=*/false);
        EXPECT_EQ(std::tuple(after.clipped, after.newClip, after.markersShown),
                  std::tuple(each.clipped, each.newClip, each.markersShown))
            << each.name;
    }
}

TEST(LevelBallistics, PeaksHoldTheGreatestAndValleysTheLeastUntilAReset)
{
    const BarBallistics ballistics = GetBarBallistics(/*firstUpdate=*/true, 0);
    // An input of 0.1 puts the bar at 2/3. peak and valley hold such positions while rawPeak holds
    // the linear level, so a reset at 0.1 gives 2/3, 0.1 and 2/3. Without a reset, silence drops
    // the valley but keeps both peaks.
    const struct {
        const char* name;
        float peak, rawPeak, valley;
        float input;
        bool reset;
        float newPeak, newRawPeak, newValley;
    } kCases[] = {
        {"a higher level raises the peak", 0.5f, 0.03f, kNoValley, 0.1f, false, 2.0f / 3, 0.1f, 2.0f / 3},
        {"a lower one keeps it, and lowers the valley", 0.9f, 0.5f, 0.8f, 0.1f, false, 0.9f, 0.5f, 2.0f / 3},
        {"a higher one keeps the valley", 0.9f, 0.5f, 0.5f, 0.1f, false, 0.9f, 0.5f, 0.5f},
        {"silence leaves no valley", 0.9f, 0.5f, 0.5f, 0.0f, false, 0.9f, 0.5f, kNoValley},
        {"a reset starts all three at the level", 0.9f, 0.5f, 0.5f, 0.1f, true, 2.0f / 3, 0.1f, 2.0f / 3},
        {"also at silence, which is then a valley", 0.9f, 0.5f, 0.5f, 0.0f, true, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& each : kCases) {
        ChannelLevels channel;
        channel.level = 1; // Every level is reached at once on a first update.
        channel.peak = each.peak;
        channel.rawPeak = each.rawPeak;
        channel.valley = each.valley;
        const ChannelLevels after = FollowLevel(channel, each.input, LinearScale(), ballistics, each.reset);
        EXPECT_NEAR(after.peak, each.newPeak, 1e-6) << each.name;
        EXPECT_NEAR(after.rawPeak, each.newRawPeak, 1e-6) << each.name;
        EXPECT_NEAR(after.valley, each.newValley, 1e-6) << each.name;
    }
}

} // namespace
} // namespace qelui::controls
