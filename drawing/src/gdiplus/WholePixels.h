#pragma once

// Coordinates that fall on the edges of device pixels.

#include <qelui/platform/Types.h>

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

/// Whether the transform only moves, and by such whole numbers of pixels.
inline bool MovesByWholePixels(const MatrixF& transform)
{
    return transform.m11 == 1 && transform.m12 == 0 && transform.m21 == 0 && transform.m22 == 1 &&
           IsExactlyWhole(transform.dx) && IsExactlyWhole(transform.dy);
}

} // namespace qelui::limner
