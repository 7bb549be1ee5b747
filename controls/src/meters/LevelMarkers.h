#pragma once

// Where the peak and valley markers of a level meter's bar go, as functions of plain values. A bar's pixels run
// from left to right, or from bottom to top for an upright one.

#include <qelui/platform/Api.h>
#include <qelui/platform/Types.h>

#include <cmath>

namespace qelui::controls {

/// The distance between the cells of LED meters, in pixels.
inline constexpr float kLEDPitch = 4;

/// The first point of the LED grid from `base` on that `value` does not pass, counting upwards.
inline float SnapUp(float value, float base)
{
    return base + kLEDPitch * std::ceil((value - base) / kLEDPitch);
}

/// The same, counting downwards.
inline float SnapDown(float value, float base)
{
    return base - kLEDPitch * std::ceil((base - value) / kLEDPitch);
}

/// The peak marker of a bar whose peak lies at pixel `peak` along its axis, kept within the bar.
QELUI_API RectF PlacePeakMarker(float peak, const RectF& channel, bool vertical, bool led);

/// The valley marker of a bar whose valley lies at pixel `valley`, kept on the low side of the peak marker at
/// `peakMarker` (its x, or its y when upright), at a distance from it.
QELUI_API RectF PlaceValleyMarker(float valley, float peakMarker, const RectF& channel, bool vertical, bool led);

} // namespace qelui::controls
