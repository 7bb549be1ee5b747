#pragma once

#include <qelui/platform/Types.h>

#include <cstdint>

namespace qelui::limner {

/// Which way the edges of a rectangle move to reach whole numbers.
enum class RectRounding : std::int32_t {
    Outward = 0,
    Inward = 1,
    Nearest = 2, ///< Halves go toward positive infinity.
};

/// Values beyond the range of the result stop at its ends, and a NaN gives 0.
QELUI_API Rect32 RoundToIntegerRect(const RectF& rect, RectRounding rounding = RectRounding::Outward);

/// Stores the bounds of the points, all zero without points, in `bounds` and returns that.
QELUI_API RectF* BoundingRectOfPoints(RectF* bounds, const PointF* points, int count);

/// Maps the points in place.
QELUI_API void TransformPoints(const MatrixF& matrix, int count, PointF* points);

/// Replaces `rect` by the bounds of its mapped corners. `corners`, when given, receives those four, clockwise from the
/// top left one.
QELUI_API void TransformRectBounds(const MatrixF& matrix, RectF* rect, PointF* corners = nullptr);

} // namespace qelui::limner
