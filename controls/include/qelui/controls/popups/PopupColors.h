#pragma once

#include <qelui/drawing/theme/UI_Color.h>

namespace qelui::controls {

// The face of a drop-down popup. Its text has the label colours of UI_Color, its arrow those of the stepper
// (StepperColors.h), and the field of an editable popup those of a text edit (TextColors.h).

/// The middle one of the three lines between the text and the arrow.
inline constexpr ui::UI_Color kPopupDividerMiddle{57};
inline constexpr ui::UI_Color kPopupDividerMiddleRollover{58};
inline constexpr ui::UI_Color kPopupDividerMiddlePressed{59};
inline constexpr ui::UI_Color kPopupDividerMiddleDisabled{60};
/// The two lines either side of it.
inline constexpr ui::UI_Color kPopupDividerOuter{61};
inline constexpr ui::UI_Color kPopupDividerOuterRollover{62};
inline constexpr ui::UI_Color kPopupDividerOuterPressed{63};
inline constexpr ui::UI_Color kPopupDividerOuterDisabled{64};

/// The outline of the colour swatch of a colour item.
inline constexpr ui::UI_Color kPopupSwatchOutline{ui::kColorFrame};

} // namespace qelui::controls
