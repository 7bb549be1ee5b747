#pragma once

#include <qelui/drawing/limner/DrawingTypes.h>
#include <qelui/sharedviews/colorpicker/ColorPickerModel.h>

#include <array>
#include <cstdint>
#include <span>

namespace qelui::sharedui {

/// A field's cells come from three channel ramps: value = start + column x column step + row x row step.
template <class T>
struct ChannelRamp {
    T start{}, columnStep{}, rowStep{};
    friend bool operator==(const ChannelRamp&, const ChannelRamp&) = default;
};

/// Red, green and blue bytes, kept to their low 8 bits.
using RGBGradient = std::array<ChannelRamp<int>, 3>;
/// Hue, saturation and brightness.
using HSBGradient = std::array<ChannelRamp<double>, 3>;

/// 1/255 and 360/255 as the single-precision constants they were, widened.
inline constexpr double kUnitStep = static_cast<double>(1.0f / 255.0f);
inline constexpr double kHueStep = static_cast<double>(360.0f / 255.0f);

/// The square's ramps in an RGB mode, over the view colour's bytes; and in an HSB mode, over its HSB values.
QELUI_API RGBGradient MakeSquareRGBGradient(TamixColorPickerMode mode, double red, double green, double blue);
QELUI_API HSBGradient MakeSquareHSBGradient(TamixColorPickerMode mode, double hue, double saturation,
                                            double brightness);

/// The bytes of a colour's float channel: times 255 in single precision, rounded half up, kept to 0 .. 255.
QELUI_API std::uint8_t FloatChannelToByte(float channel);

/// One cell in the layout's byte order, alpha 255.
QELUI_API void WritePixel(std::uint32_t& pixel, limner::PixelLayout layout, int red, int green, int blue);

QELUI_API void RenderRGBField(std::span<std::uint32_t> pixels, int width, int height, const RGBGradient& gradient,
                              limner::PixelLayout layout);
QELUI_API void RenderHSBField(std::span<std::uint32_t> pixels, int width, int height, const HSBGradient& gradient,
                              limner::PixelLayout layout);

/// The slider: every cell of a row has one colour, which falls from the top of the mode's channel to its bottom.
struct SliderColor {
    double red, green, blue, hue, saturation, brightness;
};
QELUI_API void RenderSliderField(std::span<std::uint32_t> pixels, int width, int height, TamixColorPickerMode mode,
                                 const SliderColor& color, limner::PixelLayout layout);

} // namespace qelui::sharedui
