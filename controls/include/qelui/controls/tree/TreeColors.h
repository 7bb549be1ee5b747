#pragma once

#include <qelui/drawing/theme/UI_Color.h>

namespace qelui::controls {

// The multi-column tree's theme colours, each passed through the tree's colour-change map first.

inline constexpr ui::UI_Color kTreeBackground{322};
inline constexpr ui::UI_Color kTreeFrame{324};
inline constexpr ui::UI_Color kTreeFrameFocused{323};
inline constexpr ui::UI_Color kTreeDragFeedbackFrame{244};
inline constexpr ui::UI_Color kTreeDragFeedbackInnerFrame{245};
/// A child row that has no background of its own.
inline constexpr ui::UI_Color kTreeChildRowBackground{246};
inline constexpr ui::UI_Color kTreeColumnGridLine{328};
/// Also the line under the last row.
inline constexpr ui::UI_Color kTreeRowGridLine{329};
inline constexpr ui::UI_Color kTreeSelectedRow{331};
inline constexpr ui::UI_Color kTreeSelectedCellFrame{332};
inline constexpr ui::UI_Color kTreeDragOverRow{335};
inline constexpr ui::UI_Color kTreeDropLine{336};
/// The marquee's fill and frame.
inline constexpr ui::UI_Color kTreeMarquee{326};

} // namespace qelui::controls
