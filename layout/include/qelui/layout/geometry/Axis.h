#pragma once

#include <qelui/platform/Types.h>

/// Lets a rule for rows and its mirror image for columns be written once.
namespace qelui::layout {

enum class Axis { Horizontal, Vertical };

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

template <class Rect>
constexpr auto& Start(Rect& rect, Axis axis)
{
    return axis == Axis::Horizontal ? rect.x : rect.y;
}

template <class Rect>
constexpr auto& Length(Rect& rect, Axis axis)
{
    return axis == Axis::Horizontal ? rect.width : rect.height;
}

constexpr float End(const RectF& rect, Axis axis)
{
    return Start(rect, axis) + Length(rect, axis);
}

} // namespace qelui::layout
