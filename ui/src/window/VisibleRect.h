#pragma once

#include <qelui/platform/Types.h>

namespace qelui::ui {

class UI_Node;

/// The part of a rectangle of the screen that lies inside a node and all its ancestors; all zero when there is none.
Rect32 ClipToNodeAndAncestors(Rect32 globalRect, const UI_Node& node);

} // namespace qelui::ui
