#pragma once

// The painters behind the static drawing routines of the tab family. They keep nothing between calls.

#include <qelui/controls/tabs/DrawTabItemParameters.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/platform/Api.h>

namespace qelui::controls::tabs {

// The bits of the flags that the strip and flyout painters take.
inline constexpr unsigned long kStripInDialog = 1u << 0;
inline constexpr unsigned long kStripFocused = 1u << 1; ///< The well's parent holds the keyboard focus.
inline constexpr unsigned long kFlyoutJoinsEmptySpace = 1u << 2;

/// The width of the front tab's outline and of every other.
inline constexpr float kTabStrokeSize = 1;
/// The width of the line under the row and the strip.
inline constexpr float kTabFocusLineWidth = 2;
/// The chip of a coloured tab, in the tab's coordinates.
inline constexpr Rect32 kTabColorRect{12, 6, 10, 10};
/// A flyout's compartments: the menu button's, then a gap, then the gripper's.
inline constexpr float kFlyoutMenuCompartmentWidth = 27;
inline constexpr float kFlyoutGripperCompartmentLeft = 28;

/// The colour of an id in the theme, or in the default theme when there is none.
QELUI_API const limner::ColorRGBA& GetTabColor(const ui::ThemePtr& theme, std::size_t colorID);

/// A tab body with its outline, base line, fade and chip.
QELUI_API void DrawTabItem(const DrawTabItemParameters& record, limner::Limner* limner);
/// The body of the single tab of tabless mode, in the record's form.
QELUI_API void DrawSingleTab(const DrawTabItemParameters& record, limner::Limner* limner);
/// The strip under the tabs, with its fades and focus line.
QELUI_API void DrawTabWellBackground(const RectF& rect, unsigned long flags, limner::Limner* limner,
                                     const ui::ThemePtr& theme);
/// The flyout area: the strip and two background tabs, one for the menu button and one for the gripper.
QELUI_API void DrawTabWellFlyout(const RectF& rect, unsigned long flags, limner::Limner* limner,
                                 const ui::ThemePtr& theme);
/// A line of `penWidth` along the bottom edge of `rect`, in the focus colour or the quiet one.
QELUI_API void DrawTabFocusLine(const RectF& rect, bool focused, float penWidth, limner::Limner* limner,
                                const ui::ThemePtr& theme);

} // namespace qelui::controls::tabs
