#pragma once

#include <qelui/drawing/theme/UI_Color.h>

namespace qelui::controls {

// The label of a hot text number, while it stands beside the open editor.

inline constexpr ui::UI_Color kHotNumberEditLabelDisabled{229};
inline constexpr ui::UI_Color kHotNumberEditLabelRollover{230};
inline constexpr ui::UI_Color kHotNumberEditLabel{231};

} // namespace qelui::controls
