#include <qelui/sharedviews/colorpicker/UI_ColorPickerControlsContainer.h>

#include <qelui/controls/buttons/UI_RadioGroup.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/numbers/UI_HotTextNumber.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/core/text/TextUtils.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/platform/utility/LocalizeString.h>

#include "ColorPickerScales.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qelui::sharedui {

using namespace controls;
using namespace limner;
using namespace ui;
using qelcore::utility::NumberFormat;
using utility::CheckedDynamicCast;

namespace {

constexpr float kRadioButtonWidth = 34;
constexpr float kRadioButtonHeight = 16;
constexpr float kNumberLeft = 338;
constexpr float kNumberWidth = 47;
constexpr float kNumberHeight = 16;
constexpr NumberFormatFlags kNumberFormat = NumberFormat::NoTrailingZeros | NumberFormat::UseSeparator;

constexpr double kPercent = 0.01;
constexpr wchar_t kDegreeSign[] = L"\u00B0";
constexpr wchar_t kPercentSign[] = L"%";
constexpr wchar_t kHexPrefix[] = L"#";
constexpr std::size_t kHexDigits = 6;

// From kWholeNumberScale on the RGB fields show whole numbers, and from a 16-bit scale on they step by 100.
constexpr double kWideScale = 256;
constexpr int kFractionDecimals = 4;
constexpr double kFractionIncrement = 0.01;
constexpr double kWholeIncrement = 1;
constexpr double kWideIncrement = 100;

struct RadioButtonEntry {
    const char* labelKey;
    const char* id;
    float top;
};

/// In mode order.
constexpr RadioButtonEntry kRadioButtons[] = {
    {"$$$/qelui/sharedui/ColorPicker/HueRadioString=H:", "Hue", 0},
    {"$$$/qelui/sharedui/ColorPicker/SatRadioString=S:", "Saturation", 23},
    {"$$$/qelui/sharedui/ColorPicker/BriRadioString=B:", "Brightness", 46},
    {"$$$/qelui/sharedui/ColorPicker/RedRadioString=R:", "Red", 75},
    {"$$$/qelui/sharedui/ColorPicker/GreenRadioString=G:", "Green", 98},
    {"$$$/qelui/sharedui/ColorPicker/BlueRadioString=B:", "Blue", 121},
};
constexpr int kModeCount = static_cast<int>(std::size(kRadioButtons));

struct NumberEntry {
    const char* id;
    float top;
};

constexpr NumberEntry kNumbers[] = {
    {UI_ColorPickerControlsContainer::kHueNumberID, 85},
    {UI_ColorPickerControlsContainer::kSaturationNumberID, 108},
    {UI_ColorPickerControlsContainer::kBrightnessNumberID, 131},
    {UI_ColorPickerControlsContainer::kRedNumberID, 160},
    {UI_ColorPickerControlsContainer::kGreenNumberID, 183},
    {UI_ColorPickerControlsContainer::kBlueNumberID, 206},
};

int DecimalPlacesForScale(double scale)
{
    return scale < kWholeNumberScale ? kFractionDecimals : 0;
}

double IncrementForScale(double scale)
{
    if (scale < kWholeNumberScale)
        return kFractionIncrement;
    return scale < kWideScale ? kWholeIncrement : kWideIncrement;
}

} // namespace

UI_ColorPickerControlsContainer::UI_ColorPickerControlsContainer(const ColorRGBA& color, TamixColorPickerMode mode,
                                                                 double pixelScale, bool hdrSupported)
    : UI_ControlsContainer(Flags()), mHDRSupported(hdrSupported)
{
    // Every RGB value is divided by the scale.
    qelcore::config::Require(IsValidPixelScale(pixelScale));
    qelcore::config::Require(static_cast<int>(mode) >= 0 && static_cast<int>(mode) < kModeCount);
    UI_SetNodeID(kNodeID);
    mModel.SetPixScale(pixelScale);
    InitializeView(color, mode);
}

UI_ColorPickerControlsContainer::~UI_ColorPickerControlsContainer() = default;

// Building

void UI_ColorPickerControlsContainer::InitializeView(const ColorRGBA& color, TamixColorPickerMode mode)
{
    UI_SubView& content = *GetContentView();

    const auto group = MakeRef<UI_RadioGroup>(/*drawBorder=*/false);
    group->UI_SetNodeID(kRadioGroupID);
    group->SetWantsKeyboardFocus(true);
    group->UI_SetLocalRectF(kRadioGroupFrame);
    group->UI_Show(true);
    for (const RadioButtonEntry& entry : kRadioButtons)
        InitRadioButton(*group, entry.labelKey, entry.id, entry.top);
    CheckedDynamicCast<UI_RadioButton>(group->ChildGet(static_cast<std::size_t>(mode)).get())->SetValue(RadioValue::On);
    content.ChildPushBack(group);

    for (const NumberEntry& entry : kNumbers)
        InitHotTextNumber(entry.id, entry.top);
    TypifyHotTextNumber(kHueNumberID, kHueMaximum, kDegreeSign);
    TypifyHotTextNumber(kSaturationNumberID, kPercentMaximum, kPercentSign);
    TypifyHotTextNumber(kBrightnessNumberID, kPercentMaximum, kPercentSign);
    SetPixelScale();

    const auto prefix = MakeRef<UI_StaticText>();
    prefix->SetValue(kHexPrefix);
    prefix->UI_SetLocalRectF(kHexPrefixFrame);
    prefix->UI_Show(true);
    content.ChildPushBack(prefix);

    const auto hex = MakeRef<UI_TextEdit>(EditTextFlags(), EditTextAlignment::Left);
    hex->UI_SetNodeID(kHexFieldID);
    hex->UI_SetLocalRectF(kHexFieldFrame);
    hex->UI_Show(true);
    hex->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        mHeldFunctions, [this](UI_InteractiveControlChangedMessage* message) { TextEditChanged(message); }));
    hex->SetValue(mModel.GetHexString());
    content.ChildPushBack(hex);

    mSquare = MakeRef<ColorPickerSquareView>();
    mSlider = MakeRef<ColorPickerSliderView>();
    mChip = MakeRef<ColorPickerChipView>();
    for (const auto& [view, id, frame] :
         {std::tuple<UI_Node*, const char*, RectF>(mSquare.get(), kSquareViewID, kSquareFrame),
          {mSlider.get(), kSliderViewID, kSliderFrame},
          {mChip.get(), kChipViewID, kChipFrame}}) {
        view->UI_SetNodeID(id);
        view->UI_Show(true);
        view->UI_SetLocalRectF(frame);
        content.ChildPushBack(view);
    }

    SetInitColor(color);
    mModel.SetColorRGB(color);

    ColorPickerModel candidate = mModel;
    candidate.SetMode(mode);
    ModelUpdate(&candidate);
}

void UI_ColorPickerControlsContainer::InitRadioButton(UI_RadioGroup& group, const char* labelKey, const char* id,
                                                      float top)
{
    const auto button = MakeRef<UI_RadioButton>(utility::LocalizeString(labelKey), RadioValue::Off);
    button->UI_SetNodeID(id);
    button->SetWantsKeyboardFocus(true);
    button->UI_SetLocalRectF({0, top, kRadioButtonWidth, kRadioButtonHeight});
    button->UI_Show(true);
    button->NotifyWhenChanged(HoldListener<UI_ControlChangedMessage>(
        mHeldFunctions, [this](UI_ControlChangedMessage* message) { RadioButtonChanged(message); }));
    group.ChildPushBack(button);
}

void UI_ColorPickerControlsContainer::InitHotTextNumber(const char* id, float top)
{
    const auto number = MakeRef<UI_HotTextNumber>();
    number->UI_SetNodeID(id);
    number->UI_SetLocalRectF({kNumberLeft, top, kNumberWidth, kNumberHeight});
    number->SetFormatFlags(kNumberFormat);
    number->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        mHeldFunctions, [this](UI_InteractiveControlChangedMessage* message) { HotTextNumberChanged(message); }));
    number->SetWantsKeyboardFocus(true);
    number->UI_Show(true);
    GetContentView()->ChildPushBack(number);
}

void UI_ColorPickerControlsContainer::TypifyHotTextNumber(const char* id, double maximum, const wchar_t* label)
{
    UI_HotTextNumber& number = GetHotTextNumber(id);
    number.SetValue(0);
    number.SetMinValue(0);
    number.SetMaxValue(maximum);
    number.SetTextLabel(label);
}

void UI_ColorPickerControlsContainer::SetPixelScale()
{
    const double scale = mModel.GetPixScale();
    const double increment = IncrementForScale(scale);
    const ColorRGBA color = mModel.GetColorRGB();
    for (const char* id : {kRedNumberID, kGreenNumberID, kBlueNumberID})
        SetHotTextNumber(id, color, scale, increment);
}

void UI_ColorPickerControlsContainer::SetHotTextNumber(const char* id, const ColorRGBA& color, double scale,
                                                       double increment)
{
    UI_HotTextNumber& number = GetHotTextNumber(id);
    if (!IsHDRSupported()) {
        number.SetMinValue(0);
        number.SetMaxValue(scale);
    }
    number.SetDecimalPlaces(DecimalPlacesForScale(scale));
    number.SetIncrement(increment);
    const std::string_view which(id);
    const float channel = which == kRedNumberID ? color.red : which == kGreenNumberID ? color.green : color.blue;
    number.SetValue(channel * scale);
}

UI_HotTextNumber& UI_ColorPickerControlsContainer::GetHotTextNumber(const char* id) const
{
    return *CheckedDynamicCast<UI_HotTextNumber>(
        const_cast<UI_SubView*>(GetContentView())->UI_ChildGetFromID(id).get());
}

UI_TextEdit& UI_ColorPickerControlsContainer::GetHexField() const
{
    return *CheckedDynamicCast<UI_TextEdit>(
        const_cast<UI_SubView*>(GetContentView())->UI_ChildGetFromID(kHexFieldID).get());
}

void UI_ColorPickerControlsContainer::InstallSquareAndSliderColorManageFunction(const ColorManageFunctionPtr& function)
{
    mSquare->InstallColorManageFunction(function);
    mSlider->InstallColorManageFunction(function);
}

void UI_ColorPickerControlsContainer::InstallChipColorManageFunction(const ChipColorManageFunctionPtr& function)
{
    mChip->InstallColorManageFunction(function);
}

// Input

void UI_ColorPickerControlsContainer::RadioButtonChanged(UI_ControlChangedMessage* message)
{
    const UI_RadioButton* const button = CheckedDynamicCast<UI_RadioButton>(message->GetControl());
    ColorPickerModel candidate = mModel;
    candidate.SetMode(static_cast<TamixColorPickerMode>(button->UI_GetIndex()));
    ModelUpdate(&candidate);
}

void UI_ColorPickerControlsContainer::HotTextNumberChanged(UI_InteractiveControlChangedMessage* message)
{
    if (message->GetChangeMessage() != ChangeMessage::Continue)
        return;
    const UI_HotTextNumber* const number = CheckedDynamicCast<UI_HotTextNumber>(message->GetControl());
    const StdString id = number->UI_GetNodeID();
    const double value = number->GetValue();
    const double scale = mModel.GetPixScale();
    ColorPickerModel candidate = mModel;
    if (id == kHueNumberID)
        candidate.SetHueValue(value);
    else if (id == kSaturationNumberID)
        candidate.SetSaturationValue(value * kPercent);
    else if (id == kBrightnessNumberID)
        candidate.SetBrightnessValue(value * kPercent);
    else if (id == kRedNumberID)
        candidate.SetRedValue(value / scale);
    else if (id == kGreenNumberID)
        candidate.SetGreenValue(value / scale);
    else if (id == kBlueNumberID)
        candidate.SetBlueValue(value / scale);
    ModelUpdate(&candidate);
}

void UI_ColorPickerControlsContainer::TextEditChanged(UI_InteractiveControlChangedMessage* message)
{
    if (message->GetChangeMessage() == ChangeMessage::Begin)
        return;
    UI_TextEdit& field = *CheckedDynamicCast<UI_TextEdit>(message->GetControl());
    UTF16String text = field.GetValue();
    const std::size_t selectionEnd = field.GetSelection().second;
    const std::size_t length = text.size();

    qelcore::utility::ValidateForHex(text);
    if (message->GetChangeMessage() == ChangeMessage::Finish) {
        text.insert(0, kHexDigits - std::min(kHexDigits, text.size()), L'0');
        text.resize(kHexDigits);
    }

    field.SetValue(text);
    // The caret stays where it was: a character that was dropped stood before it. It never leaves the text, not even
    // when the text was cut while the caret stood at its start.
    const std::size_t back = text.size() < length ? 1 : 0;
    const std::size_t caret = std::min(selectionEnd - std::min(selectionEnd, back), text.size());
    field.SetSelection({caret, caret});

    ColorPickerModel candidate = mModel;
    candidate.SetHexString(text);
    ModelUpdate(&candidate);
}

} // namespace qelui::sharedui
