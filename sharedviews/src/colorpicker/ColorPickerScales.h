#pragma once

#include <cmath>

namespace qelui::sharedui {

// What the colour picker's fields show for a channel of 1.
inline constexpr double kHueMaximum = 360;
inline constexpr double kPercentMaximum = 100;
/// Below this pixel scale the RGB fields show fractions.
inline constexpr double kWholeNumberScale = 100;

/// Every RGB value is divided by the pixel scale.
inline bool IsValidPixelScale(double scale)
{
    return std::isfinite(scale) && scale > 0;
}

} // namespace qelui::sharedui
