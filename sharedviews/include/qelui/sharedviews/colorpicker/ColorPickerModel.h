#pragma once

#include <qelui/core/geom/Point.h>
#include <qelui/drawing/limner/ColorRGBA.h>
#include <qelui/platform/Types.h>

namespace qelui::sharedui {

/// The channel that the colour picker's slider shows; the square shows the other two of the same family.
enum class TamixColorPickerMode : std::int32_t {
    Hue = 0,
    Saturation = 1,
    Brightness = 2,
    Red = 3,
    Green = 4,
    Blue = 5,
};

/// True for the red, green and blue modes, whose fields span RGB channels; false for hue, saturation and brightness.
constexpr bool IsRGBMode(TamixColorPickerMode mode)
{
    return static_cast<std::int32_t>(mode) > static_cast<std::int32_t>(TamixColorPickerMode::Brightness);
}

/// One channel of a colour: red, green, blue, saturation and brightness run from 0 to 1, hue from 0 to 360 degrees.
enum class ColorChannel { Hue, Saturation, Brightness, Red, Green, Blue };

/// Which channel each of the fields spans in a mode.
struct FieldChannels {
    ColorChannel slider;           ///< The slider's height.
    ColorChannel squareHorizontal; ///< The square's width.
    ColorChannel squareVertical;   ///< The square's height.
};

/// The mode's own channel on the slider, and the other two of its family on the square: hue mode puts saturation
/// across and brightness up; red mode blue across and green up.
QELUI_API FieldChannels GetFieldChannels(TamixColorPickerMode mode);

/// What a field value of 1 means in the channel: 360 for hue, 1 for the others.
constexpr double GetChannelRange(ColorChannel channel)
{
    return channel == ColorChannel::Hue ? 360.0 : 1.0;
}

/// The square's field is kFieldCells x kFieldCells cells, the slider's 18 wide and as high. A field point runs from 0
/// to kLastFieldCell on both axes, from the top left; the top of a field has the value 1, its bottom the value 0.
inline constexpr int kFieldCells = 256;
inline constexpr float kLastFieldCell = 255.0f;

/// x / 255 and (255 - y) / 255 of a field point, in single precision.
constexpr float FieldHorizontalValue(float x)
{
    return x / kLastFieldCell;
}
/// See FieldHorizontalValue.
constexpr float FieldVerticalValue(float y)
{
    return (kLastFieldCell - y) / kLastFieldCell;
}

/// Rounds to the nearest whole number with halves going up, as the picker does wherever it shows or packs a channel.
QELUI_API double RoundHalfUp(double value);

/// A channel from 0 to 1 as a byte: clamped, times 255 and rounded. What is not a number counts as 0.
QELUI_API int ChannelToByte(double channel);

/// Six upper-case hexadecimal digits RRGGBB.
QELUI_API UTF16String ColorToHexString(double red, double green, double blue);

/// Reads a colour in the form "%06lx" of the C library: blanks first are skipped, at most six characters are read, and
/// a "0x" counts among them. False, and the channels untouched, when no number could be read.
QELUI_API bool HexStringToColor(const UTF16String& text, double& red, double& green, double& blue);

/// The whole state of one colour picker, as a plain value. Every input copies the picker's model, changes one field of
/// the copy and hands it to the picker, which applies the first field that differs. No setter keeps RGB and HSB
/// consistent: that is the picker's work.
class QELUI_API ColorPickerModel {
public:
    ColorPickerModel() = default;
    ColorPickerModel(const ColorPickerModel&) = default;
    ColorPickerModel& operator=(const ColorPickerModel&) = default;
    virtual ~ColorPickerModel() = default;

    /// Which channel the slider picks; the square picks the other two of its family.
    void SetMode(TamixColorPickerMode mode) { mMode = mode; }
    /// The mode set last; Hue at first.
    TamixColorPickerMode GetMode() const { return mMode; }

    /// Stores the three as given, hue in degrees (0 to 360), the others from 0 to 1; red, green and blue stay.
    void SetColorHSB(double hue, double saturation, double brightness);
    /// The three stored by SetColorHSB or the channel setters.
    void GetColorHSB(double& hue, double& saturation, double& brightness) const;
    /// In degrees, from 0 to 360; stored as given.
    void SetHueValue(double hue) { mHue = hue; }
    /// In degrees, from 0 to 360.
    double GetHueValue() const { return mHue; }
    /// From 0 to 1; stored as given.
    void SetSaturationValue(double saturation) { mSaturation = saturation; }
    /// From 0 to 1.
    double GetSaturationValue() const { return mSaturation; }
    /// From 0 to 1; stored as given.
    void SetBrightnessValue(double brightness) { mBrightness = brightness; }
    /// From 0 to 1.
    double GetBrightnessValue() const { return mBrightness; }

    /// From 0 to 1; stored as given.
    void SetRedValue(double red) { mRed = red; }
    /// From 0 to 1.
    double GetRedValue() const { return mRed; }
    /// From 0 to 1; stored as given.
    void SetGreenValue(double green) { mGreen = green; }
    /// From 0 to 1.
    double GetGreenValue() const { return mGreen; }
    /// From 0 to 1; stored as given.
    void SetBlueValue(double blue) { mBlue = blue; }
    /// From 0 to 1.
    double GetBlueValue() const { return mBlue; }

    /// Any of the six channels, by name.
    void SetChannelValue(ColorChannel channel, double value);
    /// Hue in degrees, the others from 0 to 1.
    double GetChannelValue(ColorChannel channel) const;

    /// Takes red, green and blue; alpha is ignored.
    void SetColorRGB(const limner::ColorRGBA& color);
    /// Alpha is always 1. A channel that does not fit a float raises Boost's overflow error.
    limner::ColorRGBA GetColorRGB() const;

    /// The last points picked in the views, in field coordinates.
    void SetSquareViewCoords(const PointF& point) { mSquareViewCoords = point; }
    /// The bottom left of the field until a pick.
    const PointF& GetSquareViewCoords() const { return mSquareViewCoords; }
    /// Only the vertical coordinate counts; the slider is one column.
    void SetSliderViewCoords(const PointF& point) { mSliderViewCoords = point; }
    /// The bottom of the field until a pick.
    const PointF& GetSliderViewCoords() const { return mSliderViewCoords; }
    /// The point of the chip's last press, in the chip's coordinates.
    void SetChipViewCoords(const PointF& point) { mChipViewCoords = point; }
    /// (0, 80) until a press.
    const PointF& GetChipViewCoords() const { return mChipViewCoords; }

    /// The colour the picker was opened with.
    void SetInitColor(const limner::ColorRGBA& color) { mInitColor = color; }
    /// The colour given to SetInitColor; the chip shows it beside the new one.
    const limner::ColorRGBA& GetInitColor() const { return mInitColor; }
    /// The colour that the picker answers with, once accepted.
    void SetNewColor(const limner::ColorRGBA& color) { mNewColor = color; }
    /// The colour set last by SetNewColor.
    const limner::ColorRGBA& GetNewColor() const { return mNewColor; }

    /// The text of the hexadecimal field, stored as typed; HexStringToColor reads it.
    void SetHexString(const UTF16String& text) { mHexString = text; }
    /// "000000" until a colour is set.
    UTF16String GetHexString() const { return mHexString; }

    /// The number that an RGB field shows for a channel of 1.
    void SetPixScale(double scale) { mPixScale = scale; }
    /// 255 unless set.
    double GetPixScale() const { return mPixScale; }

private:
    static constexpr PointF kFieldBottomLeft{0, kLastFieldCell};
    static constexpr PointF kChipDefaultPoint{0, 80};

    TamixColorPickerMode mMode = TamixColorPickerMode::Hue;
    double mRed = 0;
    double mGreen = 0;
    double mBlue = 0;
    double mHue = 0;
    double mSaturation = 0;
    double mBrightness = 0;
    PointF mSquareViewCoords = kFieldBottomLeft;
    PointF mSliderViewCoords = kFieldBottomLeft;
    PointF mChipViewCoords = kChipDefaultPoint;
    limner::ColorRGBA mInitColor;
    limner::ColorRGBA mNewColor;
    UTF16String mHexString = L"000000";
    double mPixScale = 255.0;
};

/// What the colour picker's views pick into: the picker's controls container, or a host's own node that shows the
/// views without it. A view hands each pick to the first node above it that is one.
class QELUI_API ColorPickerModelHost {
public:
    virtual ~ColorPickerModelHost() = default;

    /// The host's current model; views read their colour and points from it.
    virtual const ColorPickerModel& GetConstModel() const = 0;
    /// Applies the first field of `candidate` that differs from the current model. The caller owns the candidate.
    virtual void ModelUpdate(ColorPickerModel* candidate) = 0;
    /// A press on the chip, whose point `candidate` holds. A host that gives a press a meaning even where the last
    /// one was stores nothing that differs, and so tells it apart here; by default it is any other pick.
    virtual void ChipPressed(ColorPickerModel* candidate) { ModelUpdate(candidate); }
};

} // namespace qelui::sharedui
