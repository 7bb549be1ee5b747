#pragma once

#include <qelui/drawing/theme/UI_Color.h>

namespace qelui::controls {

// The brush shape preview.

inline constexpr ui::UI_Color kBrushPreviewFrame{375};
inline constexpr ui::UI_Color kBrushPreviewField{376};
inline constexpr ui::UI_Color kBrushPreviewShape{377};
/// The two shapes that show the variation beside the nominal one.
inline constexpr ui::UI_Color kBrushPreviewVariation{378};

// The stars of a star rating; each fill is a gradient from top to bottom where the supplier shades.

inline constexpr ui::UI_Color kStarOutline{379};
inline constexpr ui::UI_Color kStarFilledTop{380};
inline constexpr ui::UI_Color kStarFilledBottom{381};
inline constexpr ui::UI_Color kStarEmptyTop{382};
inline constexpr ui::UI_Color kStarEmptyBottom{383};

} // namespace qelui::controls
