/*
 * Turns CMYK fractions and HSB percentages into RGBA for both the ramp images and the ramp
 * control.
 */
#pragma once

#include <qelui/drawing/limner/ColorRGBA.h>

namespace qelui::controls {

inline constexpr float kFullPercent = 100;

constexpr limner::ColorRGBA FromCMYK(float cyan, float magenta, float yellow, float black)
{
    const float white = 1 - black;
    return {(1 - cyan) * white, (1 - magenta) * white, (1 - yellow) * white};
}

inline limner::ColorRGBA FromHSBPercent(float degrees, float saturation, float brightness)
{
    // Hue stays in degrees; a saturation of 50 becomes 0.5.
    return limner::HSBtoRGB(degrees, saturation / kFullPercent, brightness / kFullPercent);
}

} // namespace qelui::controls
