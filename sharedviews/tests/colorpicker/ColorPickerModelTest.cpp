/*
 * Checks the colour picker's model, its hex text, the mapping of field points to channel values,
 * and the pixels rendered for the square and slider. The first tests call plain functions or a
 * model and compare exact results. The rendering tests fill a buffer and read single cells back
 * through CellBGRA. Both halves rest on the same geometry: a field has 256 steps, 0 to 255, its
 * horizontal value grows to the right, and its vertical value falls from 1 at the top to 0 at the
 * bottom.
 */
#include <qelui/sharedviews/colorpicker/ColorPickerModel.h>

#include "colorpicker/FieldRendering.h"

#include <boost/numeric/conversion/cast.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qelui::sharedui {
namespace {

using limner::ColorRGBA;
using limner::PixelLayout;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ColorPickerModel, StartsAsTheColourPickerOpens)
{
    const ColorPickerModel model;
    EXPECT_EQ(model.GetMode(), TamixColorPickerMode::Hue);
    for (ColorChannel channel : {ColorChannel::Hue, ColorChannel::Saturation, ColorChannel::Brightness,
                                 ColorChannel::Red, ColorChannel::Green, ColorChannel::Blue})
        EXPECT_EQ(model.GetChannelValue(channel), 0);
    // Saturation 0 is the left edge and brightness 0 the bottom one, so black starts in the lower
    // left corner; hue 0 puts the slider at 255 too.
    EXPECT_EQ(model.GetSquareViewCoords(), PointF(0, 255));
    EXPECT_EQ(model.GetSliderViewCoords(), PointF(0, 255));
    EXPECT_EQ(model.GetChipViewCoords(), PointF(0, 80));
    EXPECT_EQ(model.GetInitColor(), ColorRGBA(0, 0, 0, 1));
    EXPECT_EQ(model.GetNewColor(), ColorRGBA(0, 0, 0, 1));
    EXPECT_EQ(model.GetHexString(), L"000000");
    EXPECT_EQ(model.GetPixScale(), 255.0);
}

TEST(ColorPickerModel, AnswersOpaqueColoursAndRefusesChannelsBeyondAFloat)
{
    ColorPickerModel model;
    // The channels are exact in binary, so they survive the way through the model's doubles and
    // back to float. 1.5 comes back unclamped, while the alpha of 0.1 is answered as 1.
    model.SetColorRGB({0.25f, 0.5f, 1.5f, 0.1f});
    model.SetInitColor({1, 1, 1, 0.3f});
    EXPECT_EQ(model.GetColorRGB(), ColorRGBA(0.25f, 0.5f, 1.5f, 1));
    // 1e300 fits a double but not a float, whose largest value is about 3.4e38. The setter takes
    // it; only reading the colour as floats throws.
    model.SetRedValue(1e300);
    EXPECT_THROW(model.GetColorRGB(), boost::numeric::positive_overflow);
    model.SetRedValue(-1e300);
    EXPECT_THROW(model.GetColorRGB(), boost::numeric::negative_overflow);
}

TEST(ColorPickerModel, WritesSixUpperCaseHexDigits)
{
    struct Case {
        double red, green, blue;
        const wchar_t* text;
    };
    // 0.5 * 255 is 127.5, which rounds up to 128, hex 80; 0.0706 * 255 is about 18.003, hex 12.
    // Values outside 0 to 1, infinity included, go to the nearer end, and NaN writes 00.
    for (const Case& c : {Case{1.0, 0.5, 0.0, L"FF8000"}, Case{0, 0, 0.0706, L"000012"}, Case{1.5, -2, 0, L"FF0000"},
                          Case{kNaN, 1, kNaN, L"00FF00"}, Case{0, 0, 0, L"000000"},
                          Case{std::numeric_limits<double>::infinity(), 0, 0, L"FF0000"}})
        EXPECT_EQ(ColorToHexString(c.red, c.green, c.blue), c.text) << c.red << " " << c.green << " " << c.blue;
}

TEST(ColorPickerModel, ReadsHexTextAsTheCLibraryScansIt)
{
    struct Case {
        const wchar_t* text;
        bool read;
        int red, green, blue;
    };
    // The text is read as one number, so "12" is 0x000012 and lands in blue. Digits after the
    // sixth are ignored, and leading blanks and a 0x prefix are accepted.
    for (const Case& c :
         {Case{L"FF8000", true, 255, 128, 0}, Case{L"12", true, 0, 0, 18}, Case{L"1234567", true, 0x12, 0x34, 0x56},
          Case{L"  abcdef", true, 0xAB, 0xCD, 0xEF}, Case{L"0x12", true, 0, 0, 0x12}, Case{L"#123456", false},
          Case{L"G12345", false}, Case{L"", false}, Case{L"\u00E9", false}}) {
        // -1 is no value that a successful read yields, so it shows whether a failed read wrote to
        // its outputs.
        double red = -1, green = -1, blue = -1;
        EXPECT_EQ(HexStringToColor(c.text, red, green, blue), c.read) << c.text;
        if (c.read) {
            // The quotient is taken in float and then widened. 128 / 255 computed in double would
            // differ from it and fail the exact comparison.
            EXPECT_EQ(red, static_cast<float>(c.red) / 255.0f) << c.text;
            EXPECT_EQ(green, static_cast<float>(c.green) / 255.0f) << c.text;
            EXPECT_EQ(blue, static_cast<float>(c.blue) / 255.0f) << c.text;
        } else {
            EXPECT_EQ(red, -1) << c.text << " leaves the colour";
        }
    }
}

TEST(ColorPickerModel, MapsFieldPointsToValues)
{
    EXPECT_EQ(FieldHorizontalValue(0), 0);
    EXPECT_EQ(FieldVerticalValue(0), 1);
    EXPECT_EQ(FieldHorizontalValue(255), 1);
    EXPECT_EQ(FieldVerticalValue(255), 0);
    const FieldChannels hue = GetFieldChannels(TamixColorPickerMode::Hue);
    EXPECT_EQ(hue.slider, ColorChannel::Hue);
    EXPECT_EQ(hue.squareHorizontal, ColorChannel::Saturation);
    EXPECT_EQ(hue.squareVertical, ColorChannel::Brightness);
    const FieldChannels green = GetFieldChannels(TamixColorPickerMode::Green);
    EXPECT_EQ(green.slider, ColorChannel::Green);
    EXPECT_EQ(green.squareHorizontal, ColorChannel::Blue);
    EXPECT_EQ(green.squareVertical, ColorChannel::Red);
    EXPECT_EQ(FieldVerticalValue(0) * GetChannelRange(hue.slider), 360);
}

TEST(ColorPickerModel, RoundsHalvesUp)
{
    // Halves go towards positive infinity, not away from zero: -1.5 gives -1, where std::round
    // gives -2.
    for (const auto& [value, rounded] : {std::pair(127.5, 128.0), std::pair(-0.5, 0.0), std::pair(-1.5, -1.0),
                                         std::pair(2.49, 2.0), std::pair(-2.51, -3.0)})
        EXPECT_EQ(RoundHalfUp(value), rounded) << value;
    EXPECT_EQ(ChannelToByte(kNaN), 0);
    EXPECT_EQ(ChannelToByte(0.5), 128);
}

// Field rendering

/// The red, green and blue of a cell in BGRA.
std::array<int, 3> CellBGRA(const std::vector<std::uint32_t>& pixels, int width, int column, int row)
{
    // Cells lie row by row: in a field 18 wide, column 17 of row 255 is index 255 * 18 + 17 =
    // 4607, the last one. The bytes are read in memory order, blue first.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&pixels[static_cast<std::size_t>(row) * width + column]);
    EXPECT_EQ(bytes[3], 255) << "opaque";
    return {bytes[2], bytes[1], bytes[0]};
}

TEST(FieldRendering, FillsTheSquareCornersAsTheModeSpansThem)
{
    std::vector<std::uint32_t> pixels(std::size_t{256} * 256);
    RenderHSBField(pixels, 256, 256, MakeSquareHSBGradient(TamixColorPickerMode::Hue, 0, 0, 0), PixelLayout::BGRA);
    EXPECT_EQ(CellBGRA(pixels, 256, 0, 0), (std::array{255, 255, 255})) << "saturation 0, brightness 1";
    EXPECT_EQ(CellBGRA(pixels, 256, 255, 0), (std::array{255, 0, 0})) << "hue 0, saturated";
    EXPECT_EQ(CellBGRA(pixels, 256, 0, 255), (std::array{0, 0, 0}));
    EXPECT_EQ(CellBGRA(pixels, 256, 255, 255), (std::array{0, 0, 0}));

    // Red is fixed at 0.5, hence 128 in both corners. The 0.1 and 0.9 don't show, because the
    // square itself spans blue across and green upwards.
    RenderRGBField(pixels, 256, 256, MakeSquareRGBGradient(TamixColorPickerMode::Red, 0.5, 0.1, 0.9),
                   PixelLayout::BGRA);
    EXPECT_EQ(CellBGRA(pixels, 256, 0, 0), (std::array{128, 255, 0}));
    EXPECT_EQ(CellBGRA(pixels, 256, 255, 255), (std::array{128, 0, 255}));
    RenderRGBField(pixels, 256, 256, MakeSquareRGBGradient(TamixColorPickerMode::Blue, kNaN, kNaN, kNaN),
                   PixelLayout::BGRA);
    EXPECT_EQ(CellBGRA(pixels, 256, 255, 0), (std::array{255, 255, 0})) << "a blue that is no number counts as 0";
}

TEST(FieldRendering, WritesTheLayoutsByteOrder)
{
    std::uint32_t pixel = 0;
    // The expected bytes are in memory order, so ARGB puts alpha at the lowest address whatever
    // the integer's value is.
    WritePixel(pixel, PixelLayout::ARGB, 1, 2, 3);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&pixel);
    EXPECT_EQ((std::array<int, 4>{bytes[0], bytes[1], bytes[2], bytes[3]}), (std::array{255, 1, 2, 3}));
    // 3 + 256 is 0x103; it must be cut to 3 and not spill into the green byte beside it.
    WritePixel(pixel, PixelLayout::BGRA, 1, 2, 3 + 256);
    EXPECT_EQ((std::array<int, 4>{bytes[0], bytes[1], bytes[2], bytes[3]}), (std::array{3, 2, 1, 255}))
        << "channels keep their low 8 bits";
}

TEST(FieldRendering, FillsEachSliderRowWithOneColour)
{
    std::vector<std::uint32_t> pixels(std::size_t{18} * 256);
    const SliderColor color{0.2, 0.4, 0.6, 120, 0.5, 0.5};
    // Red 0.2 and blue 0.6 stay at 51 and 153 in each row, while green runs from 255 to 0 and the
    // colour's own 0.4 is ignored.
    RenderSliderField(pixels, 18, 256, TamixColorPickerMode::Green, color, PixelLayout::BGRA);
    EXPECT_EQ(CellBGRA(pixels, 18, 0, 0), (std::array{51, 255, 153}));
    EXPECT_EQ(CellBGRA(pixels, 18, 17, 255), (std::array{51, 0, 153}));
    // Row 85 stands for 1 - 85 / 255 = 2/3 of 360, hue 240. The strip shows full hues although the
    // colour's saturation and brightness are 0.5.
    RenderSliderField(pixels, 18, 256, TamixColorPickerMode::Hue, color, PixelLayout::BGRA);
    EXPECT_EQ(CellBGRA(pixels, 18, 0, 0), (std::array{255, 0, 0})) << "hue 360";
    EXPECT_EQ(CellBGRA(pixels, 18, 9, 85), (std::array{0, 0, 255})) << "hue 240, a third of the way down";
    EXPECT_EQ(CellBGRA(pixels, 18, 9, 170), (std::array{0, 255, 0})) << "hue 120";
    RenderSliderField(pixels, 18, 256, TamixColorPickerMode::Brightness, color, PixelLayout::BGRA);
    EXPECT_EQ(CellBGRA(pixels, 18, 5, 255), (std::array{0, 0, 0}));
}

} // namespace
} // namespace qelui::sharedui
