#pragma once

#include <qelui/platform/Types.h>

namespace qelui::ui {

class UI_Node;

/// The part of a rectangle of the screen that a node and all its ancestors let native controls cover
/// (`UI_GetOSControlsRectF`); all zero when there is none.
Rect32 ClipToNodeAndAncestors(Rect32 globalRect, const UI_Node& node);

} // namespace qelui::ui
