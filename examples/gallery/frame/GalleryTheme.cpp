#include "frame/GalleryTheme.h"

#include <qelui/controls/buttons/ButtonColors.h>
#include <qelui/controls/labels/LabelColors.h>
#include <qelui/controls/lists/ListColors.h>
#include <qelui/controls/numbers/NumberColors.h>
#include <qelui/controls/pickers/PickerColors.h>
#include <qelui/controls/pickers/StepperColors.h>
#include <qelui/controls/scrolling/ScrollingColors.h>
#include <qelui/controls/text/TextColors.h>
#include <qelui/controls/tree/TreeColors.h>
#include <qelui/dialogs/progress/ProgressColors.h>

#include <algorithm>
#include <map>

namespace gallery {
namespace {

using namespace qelui;
using namespace qelui::ui;
using limner::ColorRGBA;

constexpr ColorRGBA Grey(float level, float alpha = 1)
{
    return {level, level, level, alpha};
}

constexpr ColorRGBA kLightLink{0.4f, 0.7f, 1};

/// The colours whose role the rule of Darken cannot tell from their value.
const std::map<std::size_t, ColorRGBA> kDarkColors{
    {kColorTextDisabled, Grey(0.52f)},
    {kColorTextShadow, Grey(0, 0.3f)},
    {kColorTextShadowDisabled, Grey(0, 0.15f)},
    {kColorLabelShadow, Grey(0, 0.3f)},
    {kColorLabelShadowDisabled, Grey(0, 0.15f)},
    {kColorLabelDisabled, Grey(0.52f)},
    {kColorFrame, Grey(0.45f)},
    // A pressed face is darker than the face that is up, light at its top. Darkened by rule, its gradient would turn
    // round and come out as light as the face that is up.
    {controls::kButtonFacePressedTop, Grey(0.1f)},
    {controls::kButtonFacePressedBottom, Grey(0.05f)},
    {controls::kButtonFaceRolloverPressedTop, Grey(0.13f)},
    {controls::kButtonFaceRolloverPressedBottom, Grey(0.08f)},
    {kColorFrameDisabled, Grey(0.45f, 0.5f)},
    {controls::kRadioLabel, Grey(0.82f)},
    {controls::kRadioLabelDisabled, Grey(0.52f)},
    {controls::kCheckboxTickDisabledTop, Grey(0.6f)},
    {controls::kCheckboxTickDisabledBottom, Grey(0.6f)},
    {controls::kGroupFrameLine, Grey(0.38f)},
    {controls::kGroupFrameHighlight, Grey(0.16f)},
    {kColorEtchedLineDark, Grey(0, 0.45f)},
    {kColorFieldBackground, Grey(0.13f)},
    {kColorFieldBackgroundDisabled, Grey(0.13f, 0.4f)},
    {kColorFieldTextDisabled, Grey(0.52f)},
    {controls::kHotText, kLightLink},
    {controls::kHotTextUnderline, kLightLink},
    {controls::kHotTextDisabled, Grey(0.52f)},
    {controls::kHotTextUnderlineDisabled, Grey(0.52f)},
    {controls::kHotNumberEditLabelDisabled, Grey(0.52f)},
    // Black ink, see-through: kept as it is by Darken, it would vanish into the dark list.
    {controls::kListItemText, Grey(0.88f)},
    {controls::kListItemTextSelected, Grey(0.96f)},
    {controls::kListItemTextHighlighted, Grey(0.96f)},
    {utility::kProgressCellText, Grey(0.88f)},
    // A face grey and an ink grey in the light theme; darkened by rule, the arrow would shrink to its lighter top.
    {controls::kStepperArrowApexDisabled, Grey(0.42f)},
    {controls::kStepperArrowBaseDisabled, Grey(0.5f)},
    // Between the light shape and the dark field, as the light theme's lies between black and white.
    {controls::kBrushPreviewVariation, Grey(0.55f)},
    // Light ink on the dark ruler, a little under white, so that the stop whose choice is open stands out in white.
    {controls::kTabStopRulerInk, Grey(0.75f)},
    {controls::kTabStopRulerInkHighlighted, Grey(1)},
    // A light grey a little under the rows', darkened by rule, would leave the selection 11 levels under the rows.
    {controls::kTreeSelectedRow, Grey(0.4f)},
    // The marquee selects what it covers: darkened by rule, its see-through grey would lie 3 levels off that
    // selection, where the light theme's lies 36 off it.
    {controls::kTreeMarquee, Grey(0.7f, 0.5f)},
    // As in the light theme, the selection lies a little off the rows towards the text, and far from the disabled
    // text (0.52), so that the selected row of a disabled list stays readable.
    {controls::kListSelection, Grey(0.3f)},
};

/// Text and outlines turn light. Faces turn dark but keep their order, so that light still falls from above.
ColorRGBA Darken(const ColorRGBA& color)
{
    constexpr float kLightestInk = 0.35f;
    constexpr float kDarkestFace = 0.6f;
    constexpr float kLightBackground = 0.84f;
    constexpr float kDarkBackground = 0.21f;
    constexpr float kContrast = 0.6f;
    constexpr float kHighlightStrength = 0.25f;

    const auto [low, level] = std::minmax({color.red, color.green, color.blue});
    const bool isGrey = level - low < 0.05f;
    const bool isSeeThrough = color.alpha < 1;
    if (!isGrey || (isSeeThrough && level == 0))
        return color;
    if (isSeeThrough && level == 1)
        return color.WithAlpha(color.alpha * kHighlightStrength);
    if (level < kLightestInk)
        return Grey(0.96f - level * kContrast, color.alpha);
    if (level < kDarkestFace)
        return Grey(0.9f - level, color.alpha);
    return Grey(kDarkBackground + (level - kLightBackground) * kContrast, color.alpha);
}

KeyframeThemeEditor::KeyValue ToKeyValue(const ColorRGBA& color)
{
    KeyframeThemeEditor::KeyValue value;
    limner::RGBtoHSB(color, value.mHue, value.mSaturation, value.mBrightness);
    value.mAlpha = color.alpha;
    return value;
}

} // namespace

GalleryTheme::GalleryTheme() : mTheme(MakeRef<KeyframeThemeEditor>())
{
    for (std::size_t id = 0; id < kThemeColorCount; ++id) {
        const auto chosen = kDarkColors.find(id);
        const ColorRGBA dark = chosen != kDarkColors.end() ? chosen->second : Darken(mTheme->GetColor(id));
        mTheme->SetColorKeyValue(id, GetDefaultBrightness(), ToKeyValue(dark));
    }
    Theme::Initialize(mTheme);
}

void GalleryTheme::SetDark(bool dark)
{
    // An independent colour ignores its keyframes and keeps the library's palette.
    for (std::size_t id = 0; id < kThemeColorCount; ++id)
        mTheme->SetIndependent(id, !dark);
    mTheme->Update();
    mTheme->NotifyThemeChanged();
}

} // namespace gallery
