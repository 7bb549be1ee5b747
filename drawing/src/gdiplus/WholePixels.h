#pragma once

// Coordinates that fall on the edges of device pixels.

#include <qelui/platform/Types.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace qelui::limner {

inline bool IsWhole(float value)
{
    return std::isfinite(value) && std::floor(value) == value;
}

/// Whether the value is a whole number of pixels few enough that a float adds and subtracts it exactly to and from the
/// coordinates of a device.
inline bool IsExactlyWhole(float value)
{
    constexpr float kLongestExactMove = 1 << 23;
    return IsWhole(value) && std::abs(value) < kLongestExactMove;
}

/// Steps of a pixel on which a coordinate stays exact in a float when it is moved by whole pixels.
inline constexpr float kExactPixelSteps = 16;

/// Whether the value lies on a sixteenth of a pixel, near enough to the origin that moving it by whole pixels keeps it
/// exact.
inline bool IsOnExactStep(float value)
{
    return IsExactlyWhole(value * kExactPixelSteps);
}

/// Steps of a pixel on which the points of a shape are laid out where its transform only moves it. A point that is
/// meant to lie on one but is computed, as a curve's point or a marker's place from a colour is, may lie a float's
/// error beside it: on whichever side adding where a layer begins then leaves it, GDI+ rounds it, so that a part of a
/// window painted alone would cover other pixels than a paint of the whole. Put on its step, it stays exact wherever
/// the layer begins. Points farther from a step lie far from where GDI+ rounds either way, and are left as they are.
inline constexpr float kShapePointSteps = 256;

/// How near a step a coordinate lies that is taken to be meant to lie on it: far beyond the error of floats in the
/// coordinates of a window, and far within what tips GDI+'s rounding of a point that is not meant to lie on it.
inline constexpr float kShapePointStepTolerance = 1.0f / 4096;

/// Beyond this a point on a step of kShapePointSteps would not stay exact when it is moved by whole pixels.
inline constexpr float kFarthestShapePoint = 1 << 15;

/// The coordinate on its step of kShapePointSteps where it lies within kShapePointStepTolerance of one, and as it is
/// otherwise.
inline float OnShapePointStep(float coordinate)
{
    if (!(std::abs(coordinate) < kFarthestShapePoint))
        return coordinate;
    const float step = std::round(coordinate * kShapePointSteps) / kShapePointSteps;
    return std::abs(coordinate - step) <= kShapePointStepTolerance ? step : coordinate;
}

/// Beyond this, coordinates would not fit the integers of device pixels, nor keep whole pixels exactly in a float.
inline constexpr float kFarthestPixel = 1 << 22;

/// Smoothed edges and glyphs reach into the next pixel, and GDI+ rounds: the pixels that a paint may change lie within
/// this of its bounds.
inline constexpr float kRoundingMargin = 1;

/// Whether the coordinate is finite and within kFarthestPixel of the origin.
inline bool IsWithinDeviceReach(float coordinate)
{
    return std::isfinite(coordinate) && std::abs(coordinate) < kFarthestPixel;
}

/// Whether each edge is finite and within kFarthestPixel of the origin.
inline bool IsWithinDeviceReach(const RectF& rect)
{
    return std::ranges::all_of(std::array{rect.x, rect.y, rect.Right(), rect.Bottom()},
                               [](float edge) { return IsWithinDeviceReach(edge); });
}

/// Whether the transform only moves, and by such whole numbers of pixels.
inline bool MovesByWholePixels(const MatrixF& transform)
{
    return transform.IsTranslation() && IsExactlyWhole(transform.dx) && IsExactlyWhole(transform.dy);
}

} // namespace qelui::limner
