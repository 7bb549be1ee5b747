/*
 * Checks where the peak and valley markers of a level bar land, as plain rectangle arithmetic
 * without painting. PlacePeakMarker fits a coordinate to the bar and, if asked, to the LED grid.
 * PlaceValleyMarker also takes the edge of the placed peak marker, so the peak has to be placed
 * first.
 */
#include "meters/LevelMarkers.h"

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

/// A bar from x 10 to 110, and an upright one from y 10 to 110, whose LED grid starts at 111.
const RectF kAcross(10, 20, 100, 6);
// The grid is counted upwards from 111 in cells of 4, which start at 107, 103 and so on up to 11.
const RectF kUpright(20, 10, 6, 100);

TEST(LevelMarkers, ThePeakMarkerKeepsWithinTheBarAndToTheLEDGrid)
{
    // Across, cells start at 10 + 4n: a peak at 51 moves on to 54, and one held at the end, 110,
    // goes back a cell to 106 so that its 4 pixels fit. Upright, 50 lies 61 above 111, which takes
    // 16 cells, so the marker starts at 111 - 64 = 47.
    const struct {
        const char* name;
        bool vertical, led;
        float peak;
        RectF marker;
    } kCases[] = {
        {"across", false, false, 50, {50, 20, 1, 6}},
        {"across, before the start", false, false, 5, {10, 20, 1, 6}},
        {"across, past the end", false, false, 150, {110, 20, 1, 6}},
        {"across, on the grid", false, true, 50, {50, 20, 4, 6}},
        {"across, up to the next cell", false, true, 51, {54, 20, 4, 6}},
        {"across, at full scale back into the bar", false, true, 150, {106, 20, 4, 6}},
        {"upright", true, false, 50, {20, 50, 6, 1}},
        {"upright, above the top", true, false, 0, {20, 10, 6, 1}},
        {"upright, below the bottom", true, false, 200, {20, 110, 6, 1}},
        {"upright, up to the next cell", true, true, 50, {20, 47, 6, 4}},
        {"upright, a cell that starts above the top goes back", true, true, 0, {20, 11, 6, 4}},
        {"upright, the top cell", true, true, 12, {20, 11, 6, 4}},
    };
    for (const auto& each : kCases)
        EXPECT_EQ(PlacePeakMarker(each.peak, each.vertical ? kUpright : kAcross, each.vertical, each.led), each.marker)
            << each.name;
}

TEST(LevelMarkers, TheValleyMarkerKeepsItsDistanceBelowThePeak)
{
    // Across, the marker starts a pixel before the valley but at least 4 before the peak marker,
    // or 8 on the grid: 49 would give 48 and becomes 50 - 4 = 46. The bar's edge wins over that
    // distance: with the peak marker at 14, 14 - 8 = 6 is held at 10.
    const struct {
        const char* name;
        bool vertical, led;
        float valley, peakMarker;
        RectF marker;
    } kCases[] = {
        {"across, a pixel before the valley", false, false, 31, 50, {30, 20, 2, 6}},
        {"across, near the peak: 4 below it", false, false, 49, 50, {46, 20, 2, 6}},
        {"across, before the start", false, false, 5, 50, {10, 20, 2, 6}},
        {"across, past the end", false, false, 200, 110, {106, 20, 2, 6}},
        {"across, on the grid", false, true, 31, 50, {30, 20, 4, 6}},
        {"across, up to the next cell", false, true, 32, 50, {34, 20, 4, 6}},
        {"across, near the peak: 8 below it", false, true, 45, 50, {42, 20, 4, 6}},
        {"across, but not before the start", false, true, 10, 14, {10, 20, 4, 6}},
        {"upright", true, false, 80, 50, {20, 80, 6, 2}},
        {"upright, near the peak: 3 below it", true, false, 52, 50, {20, 53, 6, 2}},
        {"upright, above the peak: 3 below it", true, false, 0, 50, {20, 53, 6, 2}},
        {"upright, below the bottom", true, false, 200, 50, {20, 110, 6, 2}},
        {"upright, down to the next cell", true, true, 80, 47, {20, 79, 6, 4}},
        {"upright, near the peak: 8 below it", true, true, 56, 47, {20, 55, 6, 4}},
        {"upright, but not below the bottom", true, true, 108, 107, {20, 110, 6, 4}},
    };
    for (const auto& each : kCases)
        EXPECT_EQ(PlaceValleyMarker(each.valley, each.peakMarker, each.vertical ? kUpright : kAcross, each.vertical,
                                    each.led),
                  each.marker)
            << each.name;
}

} // namespace
} // namespace qelui::controls
