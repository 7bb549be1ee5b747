#pragma once

/// Painting of colours and images that are converted for each monitor.

#include <qelui/drawing/color/AbstractVisual.h>
#include <qelui/drawing/limner/LimnerFwd.h>

#include <span>
#include <utility>
#include <vector>

namespace qelui::limner {

/// Parts of a rectangle in screen pixels, each with the display id of its monitor.
using MonitorParts = std::vector<std::pair<Rect32, const void*>>;

/// What lies on no monitor, or under the task bar, is in no part.
QELUI_API MonitorParts SubdivideByMonitor(const Rect32& screenRect);

/// What `rect` shares with each of the areas that it meets, in their order.
QELUI_API std::vector<Rect32> SubdivideRect(const Rect32& rect, std::span<const Rect32> areas);

/// Paints `rect`, widened to whole units. `screenOffset` is where the local origin lies on the screen.
QELUI_API void PaintColorManagedRect(Limner& limner, const RectF& rect, const Point32& screenOffset,
                                     AbstractColorPtr color);
/// The same with an image, which is asked for 8-bit PixelLayout::ARGB.
QELUI_API void PaintColorManagedImage(Limner& limner, const RectF& rect, const Point32& screenOffset,
                                      AbstractImagePtr image);

} // namespace qelui::limner
