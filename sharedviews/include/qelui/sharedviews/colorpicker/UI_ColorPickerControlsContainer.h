#pragma once

#include <qelui/controls/base/ControlMessages.h>
#include <qelui/controls/containers/UI_ControlsContainer.h>
#include <qelui/platform/utility/NotifyFunctionList.h>
#include <qelui/sharedviews/colorpicker/ColorPickerChipView.h>
#include <qelui/sharedviews/colorpicker/ColorPickerFieldView.h>

namespace qelui::controls {
class UI_HotTextNumber;
class UI_RadioGroup;
class UI_TextEdit;
} // namespace qelui::controls

namespace qelui::sharedui {

/// The whole colour picker as one node: six mode buttons, hue, saturation, brightness, red, green and blue as hot-text
/// numbers, a hexadecimal field, and the square, the slider and the chip. It holds the current ColorPickerModel and
/// keeps every control in line with it.
///
/// Every input copies the model, changes one field of the copy and hands it to ModelUpdate, which applies the first
/// field that differs. A press in the chip's lower half sets the whole picker back to the colour it was opened with.
/// The host hears of each change of the colour through its colour-changed functions, and reads the colour with
/// `GetConstModel().GetColorRGB()`; a change of mode alone tells it nothing.
///
///     const auto picker = MakeRef<UI_ColorPickerControlsContainer>(color, TamixColorPickerMode::Hue, 255.0, false);
///     picker->InstallColorChangedFunction(mHeld.Hold([this, picker] { Show(picker->GetConstModel().GetColorRGB());
///     }));
///
/// As a controls container, its controls can be rearranged with the middle button, and their layout saved.
class QELUI_API UI_ColorPickerControlsContainer : public controls::UI_ControlsContainer, public ColorPickerModelHost {
public:
    using ColorChangedFunction = SharedFunction<void()>;

    /// @param pixelScale what an RGB field shows for a channel of 1: 255 for bytes, 1 for fractions. It must be
    ///        positive and finite, else the contract error is raised.
    /// @param hdrSupported the RGB fields take values beyond 0 .. pixelScale.
    UI_ColorPickerControlsContainer(const limner::ColorRGBA& color, TamixColorPickerMode mode, double pixelScale,
                                    bool hdrSupported);
    ~UI_ColorPickerControlsContainer() override;

    const ColorPickerModel& GetConstModel() const override { return mModel; }

    /// Shows the colour in every control; the chip's lower half keeps the colour it was opened with. Tells the host
    /// nothing and does not repaint at once.
    void SetColor(const limner::ColorRGBA& color);
    /// Also makes it the colour that the chip's lower half shows and goes back to.
    void SetInitColor(const limner::ColorRGBA& color);

    /// Applies the first of mode, hue/saturation/brightness, RGB, square point, slider point, chip point, hexadecimal
    /// text and pixel scale in which the candidate differs, tells the host when the colour changed, and repaints. A
    /// candidate whose channels do not fit a float, or whose pixel scale is not positive and finite, changes none of
    /// them. The caller owns the candidate.
    void ModelUpdate(ColorPickerModel* candidate) override;
    /// A press in the chip's lower half restores even at the point that the last press stored.
    void ChipPressed(ColorPickerModel* candidate) override;
    /// Calls the colour-changed functions, in the order of their installation.
    void NotifyColorChanged() const;

    /// Adds a function that runs after each change of the colour, after those installed before; the container holds it.
    void InstallColorChangedFunction(ColorChangedFunction function) { mColorChangedFunctions.Add(std::move(function)); }
    /// One function for both fields.
    void InstallSquareAndSliderColorManageFunction(const ColorManageFunctionPtr& function);
    /// Null means none. The function acts from the chip's next drawing on.
    void InstallChipColorManageFunction(const ChipColorManageFunctionPtr& function);

    // The layout, in the content view's coordinates.

    static constexpr RectF kRadioGroupFrame{310, 86, 34, 150};
    static constexpr RectF kSquareFrame{4, 4, 2 * ColorPickerSquareView::kMargin + kFieldCells,
                                        2 * ColorPickerSquareView::kMargin + kFieldCells};
    static constexpr RectF kSliderFrame{268, -2, 2 * ColorPickerSliderView::kMargin + ColorPickerSliderView::kWidth,
                                        2 * ColorPickerSliderView::kMargin + kFieldCells};
    static constexpr RectF kChipFrame{308, 4, 2 * ColorPickerChipView::kMargin + ColorPickerChipView::kWidth,
                                      2 * ColorPickerChipView::kMargin + ColorPickerChipView::kHeight};
    static constexpr RectF kHexPrefixFrame{305, 235, 20, 16};
    static constexpr RectF kHexFieldFrame{314, 235, 60, 18};

    // The node ids of the controls, which are children of the content view; the radio buttons are children of the
    // radio group, in mode order.

    static constexpr char kNodeID[] = "UI_ColorPickerControlsContainer";
    static constexpr char kRadioGroupID[] = "radio_group";
    static constexpr char kHueNumberID[] = "HotText_Hue";
    static constexpr char kSaturationNumberID[] = "HotText_Sat";
    static constexpr char kBrightnessNumberID[] = "HotText_Bri";
    static constexpr char kRedNumberID[] = "HotText_Red";
    static constexpr char kGreenNumberID[] = "HotText_Green";
    static constexpr char kBlueNumberID[] = "HotText_Blue";
    static constexpr char kHexFieldID[] = "Hex";
    static constexpr char kSquareViewID[] = "SquareView";
    static constexpr char kSliderViewID[] = "SliderView";
    static constexpr char kChipViewID[] = "ChipView";

private:
    ColorPickerModel& GetModel() { return mModel; }
    bool IsHDRSupported() const { return mHDRSupported; }
    ColorPickerSquareView* GetSquareView() const { return mSquare.get(); }
    ColorPickerSliderView* GetSliderView() const { return mSlider.get(); }
    ColorPickerChipView* GetChipView() const { return mChip.get(); }

    void InitializeView(const limner::ColorRGBA& color, TamixColorPickerMode mode);
    void InitRadioButton(controls::UI_RadioGroup& group, const char* labelKey, const char* id, float top);
    void InitHotTextNumber(const char* id, float top);
    void TypifyHotTextNumber(const char* id, double maximum, const wchar_t* label);
    void SetHotTextNumber(const char* id, const limner::ColorRGBA& color, double scale, double increment);
    controls::UI_HotTextNumber& GetHotTextNumber(const char* id) const;
    controls::UI_TextEdit& GetHexField() const;

    /// ModelUpdate, where `chipPress` tells that the candidate comes of a press on the chip.
    void ApplyCandidate(const ColorPickerModel& candidate, bool chipPress);

    void SetPixelScale();
    void SetMode(TamixColorPickerMode mode);
    void SetHueValue(double hue);
    void SetSaturationValue(double saturation);
    void SetBrightnessValue(double brightness);
    void SetRedValue(float red);
    void SetGreenValue(float green);
    void SetBlueValue(float blue);
    void SetColorHSB(double hue, double saturation, double brightness);
    void SetColorRGB(const limner::ColorRGBA& color);
    void SetSquareViewCoords(const PointF& point);
    void SetSliderViewCoords(const PointF& point);
    void SetChipViewCoords(const PointF& point);
    void SetHexString(const UTF16String& text);
    void SetWebText(const limner::ColorRGBA& color);
    /// Brings the other family, the views and the chip in line with the family of `mode`, which has changed. With
    /// `writeHex` the hexadecimal text is written and the changed family's fields are left as the user left them;
    /// without it, after an edit of the text, all six fields are written and the text is left as typed.
    void UpdateTextEntries(TamixColorPickerMode mode, bool writeHex);
    /// Shows a channel from 0 to 1 in an RGB field.
    void ShowRGBValue(const char* id, float channel);

    void RadioButtonChanged(controls::UI_ControlChangedMessage* message);
    void HotTextNumberChanged(controls::UI_InteractiveControlChangedMessage* message);
    void TextEditChanged(controls::UI_InteractiveControlChangedMessage* message);

    ColorPickerSquareViewPtr mSquare;
    ColorPickerSliderViewPtr mSlider;
    ColorPickerChipViewPtr mChip;
    ColorPickerModel mModel;
    bool mHDRSupported;
    utility::NotifyFunctionList mColorChangedFunctions;
    HeldFunctions mHeldFunctions;
};

using UI_ColorPickerControlsContainerPtr = boost::intrusive_ptr<UI_ColorPickerControlsContainer>;

} // namespace qelui::sharedui
