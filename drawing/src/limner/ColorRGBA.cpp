#include <qelui/drawing/limner/ColorRGBA.h>

#include <algorithm>
#include <cmath>

namespace qelui::limner {

namespace {

constexpr int kSectorCount = 6;
constexpr int kDegreesPerSector = 60;
constexpr int kFullCircle = kSectorCount * kDegreesPerSector;

} // namespace

template <typename T>
void RGBtoHSB(const ColorRGBA& color, T& hue, T& saturation, T& brightness, bool markUndefinedHue)
{
    const T red = color.red;
    const T green = color.green;
    const T blue = color.blue;
    const T max = std::max({red, green, blue});
    const T spread = max - std::min({red, green, blue});

    brightness = max;
    saturation = max == 0 ? 0 : spread / max;
    if (saturation == 0) {
        hue = markUndefinedHue ? kUndefinedHue : 0;
        return;
    }

    const T sector = red == max     ? (green - blue) / spread
                     : green == max ? (blue - red) / spread + 2
                                    : (red - green) / spread + 4;
    hue = sector * kDegreesPerSector;
    if (hue < 0)
        hue += kFullCircle;
}

template <typename T>
ColorRGBA HSBtoRGB(T hue, T saturation, T brightness, float alpha)
{
    const auto color = [alpha](T red, T green, T blue) {
        return ColorRGBA(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue), alpha);
    };
    if (saturation == 0)
        return color(brightness, brightness, brightness);

    T degrees = std::isfinite(hue) ? std::fmod(hue, T(kFullCircle)) : 0;
    if (degrees < 0)
        degrees += kFullCircle;
    T position = degrees / kDegreesPerSector;
    if (position >= kSectorCount) // A tiny negative hue rounds up to the full circle.
        position = 0;

    const int sector = static_cast<int>(position);
    const T fraction = position - sector;
    const T low = (1 - saturation) * brightness;
    const T falling = (1 - saturation * fraction) * brightness;
    const T rising = (1 - saturation * (1 - fraction)) * brightness;
    const T sectors[kSectorCount][3] = {
        {brightness, rising, low},  {falling, brightness, low}, {low, brightness, rising},
        {low, falling, brightness}, {rising, low, brightness},  {brightness, low, falling},
    };
    const auto& [red, green, blue] = sectors[sector];
    return color(red, green, blue);
}

template QELUI_API void RGBtoHSB(const ColorRGBA&, float&, float&, float&, bool);
template QELUI_API void RGBtoHSB(const ColorRGBA&, double&, double&, double&, bool);
template QELUI_API ColorRGBA HSBtoRGB(float, float, float, float);
template QELUI_API ColorRGBA HSBtoRGB(double, double, double, float);

} // namespace qelui::limner
