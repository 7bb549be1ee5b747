#pragma once

#include <qelui/drawing/theme/UI_Color.h>

namespace qelui::controls {

// The frame and pins of a pin selector: outline, fill of an unselected pin, fill of the selected one.

inline constexpr ui::UI_Color kPinOutline{369};
inline constexpr ui::UI_Color kPinFill{370};
inline constexpr ui::UI_Color kPinSelectedFill{371};
inline constexpr ui::UI_Color kPinOutlineDisabled{372};
inline constexpr ui::UI_Color kPinFillDisabled{373};
inline constexpr ui::UI_Color kPinSelectedFillDisabled{374};

} // namespace qelui::controls
