#pragma once

#include <qelui/drawing/theme/UI_Color.h>

namespace qelui::utility {

/// The titles and status texts in the cells of the progress trees.
inline constexpr ui::UI_Color kProgressCellText{325};
/// Behind the progress trees, or behind the message that stands in their place.
inline constexpr ui::UI_Color kProgressBackground = ui::kColorBackground;

} // namespace qelui::utility
