#include <qelui/sharedviews/colorpicker/UI_ColorPickerControlsContainer.h>

#include "ColorPickerScales.h"

#include <qelui/controls/numbers/UI_HotTextNumber.h>
#include <qelui/controls/text/UI_TextEdit.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qelui::sharedui {

using namespace limner;

namespace {

/// Whether the model's channels can be narrowed to floats, as GetColorRGB does; what is not a number passes, as it
/// does there.
bool ChannelsFitFloat(const ColorPickerModel& model)
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    return std::ranges::none_of(
        std::initializer_list<double>{model.GetRedValue(), model.GetGreenValue(), model.GetBlueValue()},
        [](double channel) { return std::abs(channel) > kLargest; });
}

/// Whether two channel values differ, a value that is not a number counted as 0: a colour that a host set with a NaN
/// neither hides the picks behind it nor changes by itself.
bool ChannelsDiffer(double a, double b)
{
    const auto channel = [](double value) { return std::isnan(value) ? 0.0 : value; };
    return channel(a) != channel(b);
}

bool ColorChanged(const ColorRGBA& a, const ColorRGBA& b)
{
    return ChannelsDiffer(a.red, b.red) || ChannelsDiffer(a.green, b.green) || ChannelsDiffer(a.blue, b.blue);
}

/// A chip point below the middle of the chip, which shows the colour that the picker was opened with.
bool IsInLowerHalf(const PointF& point, const ColorPickerChipView& chip)
{
    return point.y > float(chip.GetHeight() / 2);
}

} // namespace

// The colour

void UI_ColorPickerControlsContainer::SetColor(const ColorRGBA& color)
{
    double hue = 0, saturation = 0, brightness = 0;
    RGBtoHSB<double>(color, hue, saturation, brightness, /*markUndefinedHue=*/false);
    SetHueValue(hue);
    SetSaturationValue(saturation);
    SetBrightnessValue(brightness);
    SetWebText(color);
    SetRedValue(color.red);
    SetGreenValue(color.green);
    SetBlueValue(color.blue);
    mSquare->SetColorRGB(color);
    mSlider->SetColorRGB(color);
    mChip->SetColor(color);
}

void UI_ColorPickerControlsContainer::SetInitColor(const ColorRGBA& color)
{
    SetColor(color);
    mChip->SetInitColor(color);
    mModel.SetInitColor(color);
    mModel.SetNewColor(color);
}

void UI_ColorPickerControlsContainer::NotifyColorChanged() const
{
    mColorChangedFunctions.CallEach();
}

void UI_ColorPickerControlsContainer::ModelUpdate(ColorPickerModel* candidate)
{
    ApplyCandidate(*candidate, /*chipPress=*/false);
}

void UI_ColorPickerControlsContainer::ChipPressed(ColorPickerModel* candidate)
{
    ApplyCandidate(*candidate, /*chipPress=*/true);
}

void UI_ColorPickerControlsContainer::ApplyCandidate(const ColorPickerModel& candidate, bool chipPress)
{
    // A typed or scrubbed HDR value can lie beyond the range of the colour's floats.
    if (!ChannelsFitFloat(candidate))
        return;
    const KeepAlive alive(this);
    const ColorRGBA before = mModel.GetColorRGB();

    if (candidate.GetMode() != mModel.GetMode()) {
        mModel.SetMode(candidate.GetMode());
        SetMode(candidate.GetMode());
    } else if (ChannelsDiffer(candidate.GetHueValue(), mModel.GetHueValue()) ||
               ChannelsDiffer(candidate.GetSaturationValue(), mModel.GetSaturationValue()) ||
               ChannelsDiffer(candidate.GetBrightnessValue(), mModel.GetBrightnessValue())) {
        double hue = 0, saturation = 0, brightness = 0;
        candidate.GetColorHSB(hue, saturation, brightness);
        mModel.SetColorHSB(hue, saturation, brightness);
        UpdateTextEntries(TamixColorPickerMode::Hue, /*writeHex=*/true);
    } else if (const ColorRGBA color = candidate.GetColorRGB(); ColorChanged(color, before)) {
        mModel.SetColorRGB(color);
        UpdateTextEntries(TamixColorPickerMode::Red, /*writeHex=*/true);
    } else if (candidate.GetSquareViewCoords() != mModel.GetSquareViewCoords()) {
        mModel.SetSquareViewCoords(candidate.GetSquareViewCoords());
        SetSquareViewCoords(candidate.GetSquareViewCoords());
    } else if (candidate.GetSliderViewCoords() != mModel.GetSliderViewCoords()) {
        mModel.SetSliderViewCoords(candidate.GetSliderViewCoords());
        SetSliderViewCoords(candidate.GetSliderViewCoords());
    } else if (const PointF point = candidate.GetChipViewCoords();
               point != mModel.GetChipViewCoords() || (chipPress && IsInLowerHalf(point, *mChip))) {
        // A press in the lower half goes back to the first colour even where the last press was.
        mModel.SetChipViewCoords(point);
        SetChipViewCoords(point);
    } else if (candidate.GetHexString() != mModel.GetHexString()) {
        mModel.SetHexString(candidate.GetHexString());
        SetHexString(candidate.GetHexString());
    } else if (candidate.GetPixScale() != mModel.GetPixScale() && IsValidPixelScale(candidate.GetPixScale())) {
        mModel.SetPixScale(candidate.GetPixScale());
        SetPixelScale();
    }

    if (ColorChanged(before, mModel.GetColorRGB()))
        NotifyColorChanged();
    UI_UpdateNow(ui::kUpdateAll);
}

void UI_ColorPickerControlsContainer::SetMode(TamixColorPickerMode mode)
{
    mSquare->SetMode(mode);
    mSlider->SetMode(mode);
}

void UI_ColorPickerControlsContainer::SetHueValue(double hue)
{
    mModel.SetHueValue(hue);
    GetHotTextNumber(kHueNumberID).SetValue(RoundHalfUp(hue));
}

void UI_ColorPickerControlsContainer::SetSaturationValue(double saturation)
{
    mModel.SetSaturationValue(saturation);
    GetHotTextNumber(kSaturationNumberID).SetValue(RoundHalfUp(saturation * kPercentMaximum));
}

void UI_ColorPickerControlsContainer::SetBrightnessValue(double brightness)
{
    mModel.SetBrightnessValue(brightness);
    GetHotTextNumber(kBrightnessNumberID).SetValue(RoundHalfUp(brightness * kPercentMaximum));
}

void UI_ColorPickerControlsContainer::SetRedValue(float red)
{
    mModel.SetRedValue(red);
    ShowRGBValue(kRedNumberID, red);
}

void UI_ColorPickerControlsContainer::SetGreenValue(float green)
{
    mModel.SetGreenValue(green);
    ShowRGBValue(kGreenNumberID, green);
}

void UI_ColorPickerControlsContainer::SetBlueValue(float blue)
{
    mModel.SetBlueValue(blue);
    ShowRGBValue(kBlueNumberID, blue);
}

void UI_ColorPickerControlsContainer::ShowRGBValue(const char* id, float channel)
{
    const double scale = mModel.GetPixScale();
    const double shown = channel * scale;
    GetHotTextNumber(id).SetValue(scale >= kWholeNumberScale ? RoundHalfUp(shown) : shown);
}

void UI_ColorPickerControlsContainer::SetColorHSB(double, double, double)
{
    UpdateTextEntries(TamixColorPickerMode::Hue, /*writeHex=*/true);
}

void UI_ColorPickerControlsContainer::SetColorRGB(const ColorRGBA&)
{
    UpdateTextEntries(TamixColorPickerMode::Red, /*writeHex=*/true);
}

void UI_ColorPickerControlsContainer::SetSquareViewCoords(const PointF& point)
{
    const float x = FieldHorizontalValue(point.x), y = FieldVerticalValue(point.y);
    const TamixColorPickerMode mode = mSquare->GetMode();
    switch (mode) {
    case TamixColorPickerMode::Hue:
        SetSaturationValue(x);
        SetBrightnessValue(y);
        break;
    case TamixColorPickerMode::Saturation:
        SetHueValue(x * kHueMaximum);
        SetBrightnessValue(y);
        break;
    case TamixColorPickerMode::Brightness:
        SetHueValue(x * kHueMaximum);
        SetSaturationValue(y);
        break;
    case TamixColorPickerMode::Red:
        SetGreenValue(y);
        SetBlueValue(x);
        break;
    case TamixColorPickerMode::Green:
        SetRedValue(y);
        SetBlueValue(x);
        break;
    case TamixColorPickerMode::Blue:
        SetRedValue(x);
        SetGreenValue(y);
        break;
    }
    UpdateTextEntries(mode, /*writeHex=*/true);
}

void UI_ColorPickerControlsContainer::SetSliderViewCoords(const PointF& point)
{
    const float v = FieldVerticalValue(point.y);
    const TamixColorPickerMode mode = mSlider->GetMode();
    switch (mode) {
    case TamixColorPickerMode::Hue:
        SetHueValue(v * kHueMaximum);
        break;
    case TamixColorPickerMode::Saturation:
        SetSaturationValue(v);
        break;
    case TamixColorPickerMode::Brightness:
        SetBrightnessValue(v);
        break;
    case TamixColorPickerMode::Red:
        SetRedValue(v);
        break;
    case TamixColorPickerMode::Green:
        SetGreenValue(v);
        break;
    case TamixColorPickerMode::Blue:
        SetBlueValue(v);
        break;
    }
    UpdateTextEntries(mode, /*writeHex=*/true);
}

void UI_ColorPickerControlsContainer::SetChipViewCoords(const PointF& point)
{
    if (IsInLowerHalf(point, *mChip)) {
        const ColorRGBA initial = mModel.GetInitColor();
        SetInitColor(initial);
    }
}

void UI_ColorPickerControlsContainer::SetHexString(const UTF16String& text)
{
    double red = 0, green = 0, blue = 0;
    if (!HexStringToColor(text, red, green, blue))
        return;
    mModel.SetRedValue(red);
    mModel.SetGreenValue(green);
    mModel.SetBlueValue(blue);
    UpdateTextEntries(TamixColorPickerMode::Red, /*writeHex=*/false);
}

void UI_ColorPickerControlsContainer::SetWebText(const ColorRGBA& color)
{
    const UTF16String text = ColorToHexString(color.red, color.green, color.blue);
    GetHexField().SetValue(text);
    mModel.SetHexString(text);
}

void UI_ColorPickerControlsContainer::UpdateTextEntries(TamixColorPickerMode mode, bool writeHex)
{
    if (IsRGBMode(mode)) {
        const ColorRGBA color = mModel.GetColorRGB();
        double hue = 0, saturation = 0, brightness = 0;
        RGBtoHSB<double>(color, hue, saturation, brightness, /*markUndefinedHue=*/false);
        SetHueValue(hue);
        SetSaturationValue(saturation);
        SetBrightnessValue(brightness);
        if (writeHex) {
            SetWebText(color);
        } else {
            SetRedValue(color.red);
            SetGreenValue(color.green);
            SetBlueValue(color.blue);
        }
        mSquare->SetColorRGB(color);
        mSlider->SetColorRGB(color);
        mChip->SetColor(color);
    } else {
        double hue = 0, saturation = 0, brightness = 0;
        mModel.GetColorHSB(hue, saturation, brightness);
        const ColorRGBA color = HSBtoRGB<double>(saturation == 0 ? 0 : hue, saturation, brightness, 1.0f);
        SetRedValue(color.red);
        SetGreenValue(color.green);
        SetBlueValue(color.blue);
        if (writeHex) {
            SetWebText(color);
        } else {
            SetHueValue(hue);
            SetSaturationValue(saturation);
            SetBrightnessValue(brightness);
        }
        mSquare->SetColorHSB(hue, saturation, brightness);
        mSlider->SetColorHSB(hue, saturation, brightness);
        mChip->SetColor(color);
    }
}

} // namespace qelui::sharedui
