#pragma once

#include <cstddef>
#include <cstdint>

namespace qelui::ui {

/// A theme's palette has the colour ids below this; ids from here on are the host's.
inline constexpr std::size_t kThemeColorCount = 384;

/// The colour ids that several families of controls share. Each converts to the id that a Theme takes, and its number
/// is what theme descriptions use. A family names the ids that only it uses in its own `<Family>Colors.h`:
///
///     inline constexpr UI_Color kSliderThumbTop{123};
enum UI_Color : std::int32_t {
    // Windows, panels and plain text.
    kColorBackground = 277,
    kColorText = 282, ///< Also decides the theme's icon type.
    kColorTextDisabled = 283,
    kColorTextShadow = 307,
    kColorTextShadowDisabled = 308,
    kColorDisabledOpacity = 306, ///< Only its alpha counts: the opacity of disabled pictures.

    // Frames and lines.
    kColorFocusRing = 18,
    kColorFrame = 19,
    kColorFrameDisabled = 309,
    kColorFieldFocusRing = 161,
    kColorEtchedLineDark = 183,
    kColorEtchedLineLight = 184,
    kColorBorder = 232,
    kColorSeparator = 236,
    kColorRulerMark = 305,
    kColorPopupBorder = 368,
    kColorPanelOutline = 284,
    kColorPanelOutlineInactive = 287, ///< Also the pill behind a text.
    kColorPanelFocus = 290,

    // The faces of buttons, and of whatever looks like one.
    kColorBevelBottom = 14,
    kColorBevelTop = 15,
    kColorButtonOutline = 20,
    kColorButtonOutlinePressed = 21,
    kColorButtonOutlineRollover = 22,
    kColorButtonOutlineRolloverPressed = 23,
    kColorButtonFaceShade = 29,
    kColorButtonFaceLight = 30,

    // The labels and marks on controls.
    kColorLabel = 49,
    kColorLabelPressed = 50,
    kColorLabelRollover = 51,
    kColorLabelRolloverPressed = 52,
    kColorLabelDisabled = 53,
    kColorLabelDisabledPressed = 54,
    kColorLabelShadow = 55,
    kColorLabelShadowDisabled = 56,

    // The small arrows of steppers, scroll bars and the like.
    kColorArrowTip = 155,
    kColorArrowBase = 156,
    kColorArrowTipPressed = 157,
    kColorArrowBasePressed = 158,
    kColorArrowShadow = 159,
    kColorArrowShadowPressed = 160,

    // Fields that take text.
    kColorFieldBackground = 278,
    kColorFieldBackgroundDisabled = 279,
    kColorFieldText = 280,
    kColorFieldTextDisabled = 281,

    // Lists and their items.
    kColorListBackground = 233,
    kColorListSelection = 234,
    kColorListHighlight = 235,

    // The headers of sections and columns: two nested gradients over a line.
    kColorHeaderOuterStart = 247,
    kColorHeaderOuterEnd = 248,
    kColorHeaderInnerStart = 249,
    kColorHeaderInnerEnd = 250,
    kColorHeaderLine = 251,

    /// The inside of an empty track or slot.
    kColorTrackFill = 274,

    /// Where a colour is optional: none.
    kColorNone = kThemeColorCount,
};

/// The fonts that every theme has.
enum UI_Font : std::size_t {
    kFontUI = 0, ///< The one that the library's controls use.
    kFontSecondary = 1,
    kFontTertiary = 2,
};

inline constexpr std::size_t kThemeFontCount = 3;

} // namespace qelui::ui
