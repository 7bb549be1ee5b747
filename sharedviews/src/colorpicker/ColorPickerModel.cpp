/*
 * Holds the picker's colour and converts it to and from bytes and hex text. The HSB triple and the
 * RGB triple are stored side by side and no setter here derives one from the other, so a caller
 * that changes one must set the other itself. Values are stored as given; clamping happens only on
 * the way to bytes. GetFieldChannels ties a mode to the channels that the slider and the square
 * edit.
 */
#include <qelui/sharedviews/colorpicker/ColorPickerModel.h>

#include <boost/numeric/conversion/cast.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qelui::sharedui {
namespace {

constexpr double kByteMax = 255.0;
constexpr int kRedShift = 16;
constexpr int kGreenShift = 8;
constexpr unsigned long kByteMask = 0xFF;
constexpr std::size_t kHexDigits = 6;
/// At most six characters, a "0x" among them, as the text box holds.
constexpr char kHexReadFormat[] = "%6lx";
constexpr char kHexWriteFormat[] = "%X";

// Rounding to single precision is accepted, but a finite value beyond float's range makes
// numeric_cast throw, and GetColorRGB passes that on.
float ToFloat(double channel)
{
    return boost::numeric_cast<float>(channel);
}

} // namespace

// The order is slider, square horizontal, square vertical. It must agree with the ramps of
// MakeSquareRGBGradient and MakeSquareHSBGradient, or the marker would stand on a colour other
// than the chosen one.
FieldChannels GetFieldChannels(TamixColorPickerMode mode)
{
    using enum ColorChannel;
    switch (mode) {
    case TamixColorPickerMode::Saturation:
        return {Saturation, Hue, Brightness};
    case TamixColorPickerMode::Brightness:
        return {Brightness, Hue, Saturation};
    case TamixColorPickerMode::Red:
        return {Red, Blue, Green};
    case TamixColorPickerMode::Green:
        return {Green, Blue, Red};
    case TamixColorPickerMode::Blue:
        return {Blue, Red, Green};
    case TamixColorPickerMode::Hue:
        break;
    }
    return {Hue, Saturation, Brightness};
}

// Halves go towards positive infinity, unlike std::round: -2.5 gives -2, not -3.
double RoundHalfUp(double value)
{
    return std::floor(value + 0.5);
}

int ChannelToByte(double channel)
{
    // std::clamp passes NaN through, and converting NaN to int is undefined.
    if (std::isnan(channel))
        return 0;
    // Clamping comes first, so the result stays in 0 .. 255; 0.5 gives 127.5 and so 128.
    return static_cast<int>(RoundHalfUp(std::clamp(channel, 0.0, 1.0) * kByteMax));
}

UTF16String ColorToHexString(double red, double green, double blue)
{
    const unsigned packed = static_cast<unsigned>(ChannelToByte(red)) << kRedShift |
                            static_cast<unsigned>(ChannelToByte(green)) << kGreenShift |
                            static_cast<unsigned>(ChannelToByte(blue));
    char digits[16] = {};
    std::snprintf(digits, sizeof digits, kHexWriteFormat, packed);
    const std::string_view written(digits);
    // %X drops leading zeros, so they are put back here: pure green packs to FF00 and becomes
    // 00FF00. The min keeps the unsigned subtraction from wrapping.
    UTF16String text(kHexDigits - std::min(kHexDigits, written.size()), L'0');
    text += qelcore::utility::AsciiToUTF16(written);
    return text;
}

bool HexStringToColor(const UTF16String& text, double& red, double& green, double& blue)
{
    const StdString bytes = qelcore::utility::UTF16to8(text);
    unsigned long number = 0;
    // On text that does not start with a hex number the three outputs stay untouched. Fewer digits
    // fill from the low end, so "FF" reads as pure blue.
    if (std::sscanf(bytes.c_str(), kHexReadFormat, &number) != 1)
        return false;
    const auto channel = [number](int shift) {
        // Dividing in single precision gives a value that a float holds exactly, so GetColorRGB
        // returns it without further rounding.
        return static_cast<double>(static_cast<float>((number >> shift) & kByteMask) / static_cast<float>(kByteMax));
    };
    red = channel(kRedShift);
    green = channel(kGreenShift);
    blue = channel(0);
    return true;
}

void ColorPickerModel::SetColorHSB(double hue, double saturation, double brightness)
{
    mHue = hue;
    mSaturation = saturation;
    mBrightness = brightness;
}

void ColorPickerModel::GetColorHSB(double& hue, double& saturation, double& brightness) const
{
    hue = mHue;
    saturation = mSaturation;
    brightness = mBrightness;
}

// Writes one channel without a range check and leaves the other triple as it was.
void ColorPickerModel::SetChannelValue(ColorChannel channel, double value)
{
    switch (channel) {
    case ColorChannel::Hue:
        mHue = value;
        break;
    case ColorChannel::Saturation:
        mSaturation = value;
        break;
    case ColorChannel::Brightness:
        mBrightness = value;
        break;
    case ColorChannel::Red:
        mRed = value;
        break;
    case ColorChannel::Green:
        mGreen = value;
        break;
    case ColorChannel::Blue:
        mBlue = value;
        break;
    }
}

double ColorPickerModel::GetChannelValue(ColorChannel channel) const
{
    switch (channel) {
    case ColorChannel::Hue:
        return mHue;
    case ColorChannel::Saturation:
        return mSaturation;
    case ColorChannel::Brightness:
        return mBrightness;
    case ColorChannel::Red:
        return mRed;
    case ColorChannel::Green:
        return mGreen;
    case ColorChannel::Blue:
        break;
    }
    return mBlue;
}

void ColorPickerModel::SetColorRGB(const limner::ColorRGBA& color)
{
    mRed = color.red;
    mGreen = color.green;
    mBlue = color.blue;
}

limner::ColorRGBA ColorPickerModel::GetColorRGB() const
{
    // Alpha is not kept by SetColorRGB, so the colour comes back opaque.
    return {ToFloat(mRed), ToFloat(mGreen), ToFloat(mBlue), 1.0f};
}

} // namespace qelui::sharedui
