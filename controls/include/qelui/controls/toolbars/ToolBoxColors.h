#pragma once

#include <qelui/drawing/theme/UI_Color.h>

namespace qelui::controls {

/// The theme colours of tool boxes, by role, so that a host can theme them.
inline constexpr ui::UI_Color kToolGroupMarker = ui::kColorText;
inline constexpr ui::UI_Color kToolGroupMarkerDisabled = ui::kColorTextDisabled;

} // namespace qelui::controls
