#pragma once

#include <qelui/platform/Types.h>

/// Lets a rule for rows and its mirror image for columns be written once.
namespace qelui::layout {

/// The two directions in which lengths are measured and items set out.
enum class Axis { Horizontal, Vertical };

/// The other axis.
constexpr Axis Across(Axis axis)
{
    return axis == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal;
}

/// The x or y of a point or size.
template <class Point>
constexpr auto& Along(Point& point, Axis axis)
{
    return axis == Axis::Horizontal ? point.x : point.y;
}

/// The point or size with `along` on the given axis and `across` on the other.
constexpr PointF MakePoint(Axis axis, float along, float across)
{
    return axis == Axis::Horizontal ? PointF(along, across) : PointF(across, along);
}

/// The left or top edge of a rectangle, to read or to change.
template <class Rect>
constexpr auto& Start(Rect& rect, Axis axis)
{
    return axis == Axis::Horizontal ? rect.x : rect.y;
}

/// The width or the height of a rectangle, to read or to change.
template <class Rect>
constexpr auto& Length(Rect& rect, Axis axis)
{
    return axis == Axis::Horizontal ? rect.width : rect.height;
}

/// The right or bottom edge, which lies just outside the rectangle.
constexpr float End(const RectF& rect, Axis axis)
{
    return Start(rect, axis) + Length(rect, axis);
}

} // namespace qelui::layout
