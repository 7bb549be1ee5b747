#pragma once

#include <qelui/drawing/theme/UI_Color.h>

namespace qelui::controls {

// The drawn flyout menu.

inline constexpr ui::UI_Color kFlyoutMenuBackground{366};
/// The row under the pointer or the keyboard highlight.
inline constexpr ui::UI_Color kFlyoutMenuHighlight{367};
inline constexpr ui::UI_Color kFlyoutMenuFrame{ui::kColorPopupBorder};

} // namespace qelui::controls
