#pragma once

#include <qelui/platform/Types.h>

#include <algorithm>
#include <cmath>

namespace qelui::utility {

/// The linear mapping between a value range and a pixel range that the linear and the decibel ruler share.
struct LinearRulerMapping {
    double value1, value2;
    int pixel1, pixel2;

    /// At most half a pixel of rounding, less where one value unit covers less than a pixel.
    static constexpr double kRoundingBias = 0.5;

    double GetPixelCount() const { return static_cast<double>(pixel2) - pixel1; }

    /// Pixel 1 for an empty pixel or value range; far values stop at the ends of int.
    int ToPixel(double value) const
    {
        const double pixels = GetPixelCount();
        const double range = value2 - value1;
        if (pixels <= 0 || range == 0)
            return pixel1;
        const double offset = (value - value1) * pixels / range;
        const double bias = std::min(kRoundingBias, kRoundingBias * pixels / std::abs(range));
        return SaturatingCast<int>(pixel1 + std::floor(offset + bias));
    }

    /// Value 1 for an empty pixel range.
    double ToValue(int pixel) const
    {
        const double pixels = GetPixelCount();
        if (pixels <= 0)
            return value1;
        return value1 + (static_cast<double>(pixel) - pixel1) * (value2 - value1) / pixels;
    }
};

} // namespace qelui::utility
