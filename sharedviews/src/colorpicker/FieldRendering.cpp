/*
 * Computes the pixels of the picker's square and slider. For the square, a Make function turns
 * mode and colour into three linear ramps, and the matching Render function evaluates them cell by
 * cell; the slider computes one colour per row and repeats it. All of them end in WritePixel,
 * which alone knows the byte order. Cells are packed row after row without padding, and the
 * caller's span must hold width times height of them.
 */
#include "FieldRendering.h"

#include <algorithm>
#include <cmath>

namespace qelui::sharedui {
namespace {

constexpr int kTopByte = 255;
constexpr std::uint8_t kOpaque = 255;
constexpr float kByteScale = 255.0f;
constexpr std::uint32_t kLowByte = 0xFF;
/// The top of a ramp that falls down the field: the whole of a unit channel, or of the hues.
constexpr double kTopValue = 1;
constexpr double kTopHue = GetChannelRange(ColorChannel::Hue);
constexpr double kFullSaturation = 1, kFullBrightness = 1;

/// A channel byte of the view colour for the ramps.
int ToByte(double channel)
{
    return ChannelToByte(channel);
}

/// HSB to RGB as the picker does everywhere: a grey has hue 0.
void WriteHSB(std::uint32_t& pixel, limner::PixelLayout layout, double hue, double saturation, double brightness)
{
    const limner::ColorRGBA color = limner::HSBtoRGB<double>(saturation == 0 ? 0 : hue, saturation, brightness, 1.0f);
    WritePixel(pixel, layout, FloatChannelToByte(color.red), FloatChannelToByte(color.green),
               FloatChannelToByte(color.blue));
}

} // namespace

// The mode's own channel is constant, one other falls by 1 per row and the last rises by 1 per
// column. In Red mode with red 0.5, the cell at column 10, row 20 is 128, 235, 10.
RGBGradient MakeSquareRGBGradient(TamixColorPickerMode mode, double red, double green, double blue)
{
    constexpr ChannelRamp<int> kFalling{kTopByte, 0, -1}, kRising{0, 1, 0};
    switch (mode) {
    case TamixColorPickerMode::Green:
        return {kFalling, {ToByte(green), 0, 0}, kRising};
    case TamixColorPickerMode::Blue:
        return {kRising, kFalling, {ToByte(blue), 0, 0}};
    default:
        return {ChannelRamp<int>{ToByte(red), 0, 0}, kFalling, kRising};
    }
}

// Hue always runs along the columns when it varies: column 85 is at about 120 degrees. The falling
// ramp starts at 1 in the top row.
HSBGradient MakeSquareHSBGradient(TamixColorPickerMode mode, double hue, double saturation, double brightness)
{
    constexpr ChannelRamp<double> kFalling{kTopValue, 0, -kUnitStep}, kHues{0, kHueStep, 0};
    switch (mode) {
    case TamixColorPickerMode::Saturation:
        return {kHues, {saturation, 0, 0}, kFalling};
    case TamixColorPickerMode::Brightness:
        return {kHues, kFalling, {brightness, 0, 0}};
    default:
        return {ChannelRamp<double>{hue, 0, 0}, {0, kUnitStep, 0}, kFalling};
    }
}

std::uint8_t FloatChannelToByte(float channel)
{
    const float scaled = channel * kByteScale;
    // Written as a negated comparison so that NaN lands here too. Small negatives do occur:
    // kUnitStep is slightly above 1/255, so a ramp falling from 1 is just below 0 at row 255.
    if (!(scaled > 0))
        return 0; // also what is not a number
    // The limit applies before the cast, because a float beyond the byte's range has no defined
    // conversion: 1.5 gives 383 and is cut to 255.
    return static_cast<std::uint8_t>(std::min(std::floor(scaled + 0.5f), kByteScale));
}

void WritePixel(std::uint32_t& pixel, limner::PixelLayout layout, int red, int green, int blue)
{
    // Wraps instead of clamping: 256 becomes 0 and -1 becomes 255. The integer ramps thus stay in
    // range only up to row and column 255.
    const auto byte = [](int value) { return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & kLowByte); };
    // Writing single bytes fixes their order in memory whatever the processor's endianness.
    auto* const bytes = reinterpret_cast<std::uint8_t*>(&pixel);
    if (layout == limner::PixelLayout::ARGB) {
        bytes[0] = kOpaque;
        bytes[1] = byte(red);
        bytes[2] = byte(green);
        bytes[3] = byte(blue);
    } else {
        // Every layout other than ARGB is written as blue, green, red, alpha.
        bytes[0] = byte(blue);
        bytes[1] = byte(green);
        bytes[2] = byte(red);
        bytes[3] = kOpaque;
    }
}

void RenderRGBField(std::span<std::uint32_t> pixels, int width, int height, const RGBGradient& gradient,
                    limner::PixelLayout layout)
{
    const auto [red, green, blue] = gradient;
    std::uint32_t* cell = pixels.data();
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const auto value = [&](const ChannelRamp<int>& ramp) {
                return ramp.start + column * ramp.columnStep + row * ramp.rowStep;
            };
            WritePixel(*cell++, layout, value(red), value(green), value(blue));
        }
    }
}

void RenderHSBField(std::span<std::uint32_t> pixels, int width, int height, const HSBGradient& gradient,
                    limner::PixelLayout layout)
{
    const auto [hue, saturation, brightness] = gradient;
    std::uint32_t* cell = pixels.data();
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const auto value = [&](const ChannelRamp<double>& ramp) {
                // Multiplying from the start value, rather than adding a step per cell, keeps
                // rounding errors from piling up across the field.
                return ramp.start + column * ramp.columnStep + row * ramp.rowStep;
            };
            WriteHSB(*cell++, layout, value(hue), value(saturation), value(brightness));
        }
    }
}

void RenderSliderField(std::span<std::uint32_t> pixels, int width, int height, TamixColorPickerMode mode,
                       const SliderColor& color, limner::PixelLayout layout)
{
    for (int row = 0; row < height; ++row) {
        // The row's first cell is computed and then copied, so the HSB conversion runs once per
        // row. The width must be at least 1.
        std::uint32_t& first = pixels[static_cast<std::size_t>(row) * width];
        switch (mode) {
        case TamixColorPickerMode::Red:
            // Row 0 has the full channel and row 55 has 200, matching a marker that stands at the
            // top for a fraction of 1.
            WritePixel(first, layout, kTopByte - row, ToByte(color.green), ToByte(color.blue));
            break;
        case TamixColorPickerMode::Green:
            WritePixel(first, layout, ToByte(color.red), kTopByte - row, ToByte(color.blue));
            break;
        case TamixColorPickerMode::Blue:
            WritePixel(first, layout, ToByte(color.red), ToByte(color.green), kTopByte - row);
            break;
        case TamixColorPickerMode::Saturation:
            WriteHSB(first, layout, color.hue, kTopValue - row * kUnitStep, color.brightness);
            break;
        case TamixColorPickerMode::Brightness:
            WriteHSB(first, layout, color.hue, color.saturation, kTopValue - row * kUnitStep);
            break;
        case TamixColorPickerMode::Hue:
            WriteHSB(first, layout, kTopHue - row * kHueStep, kFullSaturation, kFullBrightness);
            break;
        }
        std::fill_n(&first + 1, width - 1, first);
    }
}

} // namespace qelui::sharedui
