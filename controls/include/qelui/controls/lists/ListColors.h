#pragma once

#include <qelui/drawing/theme/UI_Color.h>

namespace qelui::controls {

// The list box.

inline constexpr ui::UI_Color kListBorder{232};
inline constexpr ui::UI_Color kListBackground{233}; ///< Also the face of an item in no particular state.
inline constexpr ui::UI_Color kListSelection{234};
inline constexpr ui::UI_Color kListHighlight{235}; ///< The item under the pointer.

// The dividing lines of the items of a vertical list: a light one at the top, a dark one at the bottom.

inline constexpr ui::UI_Color kListItemDividerBottom{236};
inline constexpr ui::UI_Color kListItemDividerTop{240};

// The text of an item's label.

inline constexpr ui::UI_Color kListItemText{241};
inline constexpr ui::UI_Color kListItemTextSelected{242};
inline constexpr ui::UI_Color kListItemTextHighlighted{243};

} // namespace qelui::controls
