/*
 * Rounds rectangles to whole coordinates and finds the upright bounds of points and of transformed
 * rectangles.
 */
#include <qelui/drawing/limner/RectMath.h>

#include <algorithm>

namespace qelui::limner {

Rect32 RoundToIntegerRect(const RectF& rect, RectRounding rounding)
{
    // Edges are rounded, not the size. A rectangle from 0.6 to 2.4 becomes 1 to 2 inward or
    // nearest, and 0 to 3 by default.
    const auto roundEdges = [&rect](auto roundNear, auto roundFar) {
        return Rect32::FromEdges(roundNear(rect.x), roundNear(rect.y), roundFar(rect.Right()), roundFar(rect.Bottom()));
    };
    switch (rounding) {
    case RectRounding::Inward:
        return roundEdges(CeilToInt, FloorToInt);
    case RectRounding::Nearest:
        return roundEdges(RoundToInt, RoundToInt);
    default:
        return roundEdges(FloorToInt, CeilToInt);
    }
}

RectF* BoundingRectOfPoints(RectF* bounds, const PointF* points, int count)
{
    // With no points, `points` is not read and the bounds are an empty rectangle at the origin.
    PointF low = count > 0 ? points[0] : PointF();
    PointF high = low;
    for (int i = 1; i < count; ++i) {
        low = {std::min(low.x, points[i].x), std::min(low.y, points[i].y)};
        high = {std::max(high.x, points[i].x), std::max(high.y, points[i].y)};
    }
    *bounds = RectF(low, high - low);
    return bounds;
}

void TransformPoints(const MatrixF& matrix, int count, PointF* points)
{
    for (int i = 0; i < count; ++i)
        points[i] = matrix.Map(points[i]);
}

void TransformRectBounds(const MatrixF& matrix, RectF* rect, PointF* corners)
{
    // The corners are copied out before `rect` is overwritten. If `corners` is given, it needs
    // room for four points, which arrive in this order.
    PointF mapped[] = {rect->TopLeft(), rect->TopRight(), rect->BottomRight(), rect->BottomLeft()};
    TransformPoints(matrix, std::size(mapped), mapped);
    BoundingRectOfPoints(rect, mapped, std::size(mapped));
    if (corners)
        std::ranges::copy(mapped, corners);
}

} // namespace qelui::limner
