#pragma once

#include <qelui/drawing/limner/DrawingTypes.h>
#include <qelui/platform/Types.h>

namespace qelui::controls {

/// Where content lies in its room, along both axes.
enum class ControlAlignment : int { Start = 0, Center = 1, End = 2 };

/// The matching text alignment; `anchor` gets the rectangle's top left corner, centre or bottom right corner.
QELUI_API limner::TextAlignment UI_GetLimnerTextAlignment(ControlAlignment alignment, const RectF& rect,
                                                          PointF* anchor);

/// Places a box of that size in the rectangle. An alignment that is none of the three answers the rectangle.
QELUI_API RectF AlignTextRectInRect(ControlAlignment alignment, const RectF& rect, float width, float height);
/// The same in double precision.
QELUI_API RectT<double> AlignTextRectInRect(ControlAlignment alignment, const RectT<double>& rect, double width,
                                            double height);

} // namespace qelui::controls
