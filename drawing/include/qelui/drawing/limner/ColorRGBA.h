#pragma once

#include <qelui/platform/Api.h>

namespace qelui::limner {

/// A colour with straight alpha. Components run from 0 to 1, but nothing clamps them.
struct ColorRGBA {
    /// Opaque black.
    constexpr ColorRGBA() = default;
    /// Components from 0 to 1; opaque unless `alpha` says otherwise.
    constexpr ColorRGBA(float red, float green, float blue, float alpha = 1.0f)
        : red(red), green(green), blue(blue), alpha(alpha)
    {}

    /// The same colour with another alpha.
    [[nodiscard]] constexpr ColorRGBA WithAlpha(float newAlpha) const { return {red, green, blue, newAlpha}; }

    friend constexpr bool operator==(const ColorRGBA&, const ColorRGBA&) = default;

    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 1.0f;
};

/// Whether any component compares unequal; a colour that holds a NaN differs even from itself.
constexpr bool ColorsDiffer(const ColorRGBA& a, const ColorRGBA& b)
{
    return a != b;
}

/// Moves every component, alpha included, from `from` (amount 0) to `to` (amount 1).
constexpr ColorRGBA MixColors(const ColorRGBA& from, const ColorRGBA& to, float amount)
{
    const auto mix = [amount](float a, float b) { return a + (b - a) * amount; };
    return {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue), mix(from.alpha, to.alpha)};
}

/// What RGBtoHSB reports, when asked to, as the hue of a grey.
inline constexpr float kUndefinedHue = -1.0f;

/// Hue comes in degrees from 0 up to 360, saturation and brightness from 0 to 1. T is float or double.
/// The hue of a grey is kUndefinedHue with `markUndefinedHue`, else 0.
template <typename T>
QELUI_API void RGBtoHSB(const ColorRGBA& color, T& hue, T& saturation, T& brightness, bool markUndefinedHue = false);

/// The hue may lie outside 0 to 360; one that is not finite counts as 0. T is float or double.
template <typename T>
QELUI_API ColorRGBA HSBtoRGB(T hue, T saturation, T brightness, float alpha = 1.0f);

} // namespace qelui::limner
