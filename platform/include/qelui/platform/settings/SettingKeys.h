#pragma once

// The keys that the library looks up in the CustomSettingsManager, each with its type and its default.

namespace qelui::ui::settings {

/// bool, from the system: it underlines mnemonics without waiting for the Alt key.
inline constexpr char kMnemonicsAlwaysOn[] = "windows.MnemonicsAlwaysOn";
/// bool, false: both arrows of a scroll bar stand at one end. Windows has no such preference, but a host may set it.
inline constexpr char kScrollBarArrowsTogether[] = "apple.scrollbar.ArrowTogether";

/// bool, true.
inline constexpr char kShowCloseBoxOnModalDialogs[] = "qelui.ui.windows.ShowCloseBoxOnModalDialogs";
/// bool, false; for resizable dialogs.
inline constexpr char kShowMaximizeBoxOnModalDialogs[] = "qelui.ui.windows.ShowMaximizeBoxOnModalDialogs";

/// bool, false.
inline constexpr char kHotNumberBlankWhenUnknown[] =
    "qelui.controls.UI_HotTextNumber.ShowBlankEditFieldsForHotNumbersWithunknownState";
/// bool; by default each text edit keeps its own setting.
inline constexpr char kTextEditLosesFocusOnPreMouse[] = "qelui.controls.UI_TextEdit.LoseFocusOnPreMouse";
/// bool, true.
inline constexpr char kPictureButtonActivatesOnReturn[] = "qelui.controls.UI_PictureButton.ActivateOnReturnEnter";
/// bool, true.
inline constexpr char kButtonLosesFocusOnEscape[] = "qelui.controls.UI_Button.LoseFocusOnESC";
/// bool, false.
inline constexpr char kPopupSearchableWhenNotEditable[] = "qelui.controls.UI_Popup.KeyboardSearchableWhenNotEditable";

/// bool, false.
inline constexpr char kSliderGap[] = "qelui.controls.UI_SliderGap";
/// int, 12.
inline constexpr char kSliderCenterTickHeight[] = "qelui.controls.UI_SliderCenterTick_Height";
/// int, 0.
inline constexpr char kSliderCenterTickGap[] = "qelui.controls.UI_SliderCenterTick_Gap";
/// bool, false.
inline constexpr char kSliderCenterTickColor[] = "qelui.controls.UI_SliderCenterTick_Color";

/// bool, false.
inline constexpr char kFontDependentBaselines[] = "qelui.utils.FontDependentBaselines";

} // namespace qelui::ui::settings
