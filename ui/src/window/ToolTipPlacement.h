#pragma once

// Where tooltips go, as functions of points and rectangles on the screen.

#include <qelui/platform/Api.h>
#include <qelui/platform/Types.h>

namespace qelui::ui {

/// The top-left corner of a tip that follows the pointer at `offset`: pulled left to end at the right edge of the
/// monitor, and above the pointer where it would stick out below.
QELUI_API Point32 PlaceTipByPointer(const Point32& pointer, const Point32& offset, const Point32& tipSize,
                                    const Rect32& monitor);

/// A tip's corner at a fixed location, moved below the cursor's picture when it would lie under it.
QELUI_API Point32 MoveTipFromUnderCursor(const Point32& location, const Rect32& cursor);

/// The tracking offset that puts a tip's corner past the nearer of the bottom and right edges of its owner's bounds,
/// when the offset would put it inside them.
QELUI_API Point32 AvoidOwnerBounds(const Point32& offset, const Point32& pointer, const Rect32& owner);

} // namespace qelui::ui
