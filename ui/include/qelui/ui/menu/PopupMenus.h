#pragma once

// Both functions return when the menu has closed, with the chosen command id or 0. Messages are dispatched meanwhile
// and tooltips are off. They raise the invalid-type-conversion error for a node that is in no window.
// Nodes use UI_DoPopupMenu() and UI_DoContextMenu(), which also tell the node manager that a menu is up.

#include <qelui/ui/menu/OS_Menu.h>
#include <qelui/ui/node/NodeFwd.h>

namespace qelui::ui {

/// The answer for a menu that was to drop from a rectangle on no monitor, and was not shown.
inline constexpr unsigned long kMenuOffScreen = 0xFFFFFFFF;

/// Drops the menu below a rectangle of the node, or opens it `beside` its right edge.
QELUI_API unsigned long UI_DoOSPopupMenu(const utility::OS_Menu& menu, const UI_Node& node, const RectF& rect,
                                         bool beside);

/// Opens the menu at a point of the node.
QELUI_API unsigned long UI_DoOSContextMenu(const utility::OS_Menu& menu, const UI_Node& node, const PointF& point);

} // namespace qelui::ui
