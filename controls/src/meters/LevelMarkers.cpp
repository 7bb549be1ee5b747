/*
 * Turns the pixel positions of a bar's peak and valley into marker rectangles that span the bar's
 * thickness. LED markers snap to a grid of cells counted from the bar's low end. The peak marker
 * is placed first, because the valley marker keeps its distance from where that one ended up.
 */
#include "LevelMarkers.h"

#include <algorithm>

namespace qelui::controls {

namespace {

constexpr float kPeakMarkThickness = 1;
constexpr float kValleyMarkThickness = 2;
/// How far the valley marker keeps below the peak marker.
constexpr float kHorizontalValleyDistance = 4;
constexpr float kVerticalValleyDistance = 3;
constexpr float kLEDValleyDistance = 8;
/// An upright LED peak this far above the bar goes back into it.
constexpr float kLEDPeakOvershoot = 2;

/// Where the LED grid of an upright bar starts, a pixel below it.
float UprightGridBase(const RectF& ch)
{
    return ch.Bottom() + 1;
}

} // namespace

RectF PlacePeakMarker(float peak, const RectF& ch, bool vertical, bool led)
{
    const float thickness = led ? kLEDPitch : kPeakMarkThickness;
    float k = peak;
    if (vertical) {
        k = std::max(k, ch.y);
        if (led) {
            // In a bar from y 0 to 100 the grid starts at 101, so a peak at 50 snaps to 49. A peak
            // at 0 snaps to -3, beyond the overshoot, and goes back to 1.
            k = SnapDown(k, UprightGridBase(ch));
            if (k < ch.y - kLEDPeakOvershoot)
                k += kLEDPitch;
        } else {
            k = std::min(k, ch.Bottom());
        }
        return {ch.x, k, ch.width, thickness};
    }
    k = std::min(k, ch.Right());
    if (led) {
        k = SnapUp(k, ch.x);
        // A bar that ends at 100 would put a full peak wholly outside, so it moves to 96.
        if (k >= ch.Right())
            k -= kLEDPitch;
    } else {
        k = std::max(k, ch.x);
    }
    return {k, ch.y, thickness, ch.height};
}

RectF PlaceValleyMarker(float valley, float peakMarker, const RectF& ch, bool vertical, bool led)
{
    const float thickness = led ? kLEDPitch : kValleyMarkThickness;
    const float k = peakMarker;
    if (vertical) {
        float w = std::max(valley, ch.y);
        if (led) {
            const float limit = k + kLEDValleyDistance;
            w = SnapDown(w, UprightGridBase(ch));
            if (w <= limit)
                w = std::min(limit, ch.Bottom());
        } else {
            const float limit = k + kVerticalValleyDistance;
            // With the peak marker at 20 the limit is 23: a valley at 50 stays, one at 21 moves to
            // 23.
            w = w > limit ? std::min(w, ch.Bottom()) : limit;
        }
        return {ch.x, w, ch.width, thickness};
    }
    float w = std::min(valley - 1, ch.Right());
    if (led) {
        const float limit = k - kLEDValleyDistance;
        w = SnapUp(w, ch.x);
        if (w >= limit)
            w = std::max(limit, ch.x);
    } else {
        const float limit = k - kHorizontalValleyDistance;
        w = w < limit ? std::max(w, ch.x) : limit;
    }
    return {w, ch.y, thickness, ch.height};
}

} // namespace qelui::controls
