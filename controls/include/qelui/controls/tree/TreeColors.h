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

// The header row's, read from the default theme.

inline constexpr ui::UI_Color kTreeHeaderOuterTop{247};
inline constexpr ui::UI_Color kTreeHeaderOuterBottom{248};
inline constexpr ui::UI_Color kTreeHeaderInnerTop{249};
inline constexpr ui::UI_Color kTreeHeaderInnerBottom{250};
/// The middle line of a separator, and the two beside it.
inline constexpr ui::UI_Color kTreeHeaderSeparator{251};
inline constexpr ui::UI_Color kTreeHeaderSeparatorOuter{252};
inline constexpr ui::UI_Color kTreeHeaderTitle{253};
inline constexpr ui::UI_Color kTreeHeaderTitleShadow{254};
/// The title being dragged.
inline constexpr ui::UI_Color kTreeHeaderDraggedFill{255};
inline constexpr ui::UI_Color kTreeHeaderDraggedFrame{256};
inline constexpr ui::UI_Color kTreeHeaderBottomLine{333};
/// Where a dragged title would land.
inline constexpr ui::UI_Color kTreeHeaderDropMark{334};

} // namespace qelui::controls
