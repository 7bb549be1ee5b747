#pragma once

#include <qelui/drawing/theme/UI_Color.h>

namespace qelui::controls {

// Tabs, the strip under them and the flyout at its end. "Quiet" is the look without the focus colour.

/// The flat strip of a well inside a dialog.
inline constexpr ui::UI_Color kTabWellDialogBackground{ui::kColorBackground};
/// Every tab outline in a dialog; the front tab's outline and the focus line while the focus is elsewhere.
inline constexpr ui::UI_Color kTabOutlineQuiet{ui::kColorPanelOutline};
inline constexpr ui::UI_Color kFrontTabTop{285};
/// Also the fade at the bottom of a coloured front tab.
inline constexpr ui::UI_Color kFrontTabBottom{286};
inline constexpr ui::UI_Color kBackTabOutline{ui::kColorPanelOutlineInactive};
inline constexpr ui::UI_Color kBackTabTop{288};
inline constexpr ui::UI_Color kBackTabBottom{289};
/// The front tab's outline and the focus line while the panel group holds the focus.
inline constexpr ui::UI_Color kTabOutlineFocused{ui::kColorPanelFocus};
/// Also the base line that background tabs stand on.
inline constexpr ui::UI_Color kTabWellBottom{291};
/// Also the fades at both ends of the strip.
inline constexpr ui::UI_Color kTabWellTop{292};
/// Only its alpha counts: the opacity of titles on background tabs.
inline constexpr ui::UI_Color kBackTabTextAlpha{294};

} // namespace qelui::controls
