#pragma once

#include <qelui/drawing/theme/UI_Color.h>

namespace qelui::controls {

// The frame of an outline box or a radio group: a line, over a highlight that lies lower and further out.

inline constexpr ui::UI_Color kGroupFrameLine{208};
inline constexpr ui::UI_Color kGroupFrameHighlight{209};

} // namespace qelui::controls
