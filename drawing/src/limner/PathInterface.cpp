/*
 * Converts integer coordinates to floating point and forwards them to the overloads that build the
 * path, so both kinds of caller share one implementation.
 */
#include <qelui/drawing/limner/PathInterface.h>

namespace qelui::limner {

void PathInterface::MoveTo(const Point32& point)
{
    MoveTo(PointF(point));
}

void PathInterface::LineTo(const Point32& point)
{
    LineTo(PointF(point));
}

void PathInterface::BezierTo(const Point32& control1, const Point32& control2, const Point32& end)
{
    BezierTo(PointF(control1), PointF(control2), PointF(end));
}

void PathInterface::AddRect(const Rect32& rect)
{
    AddRect(RectF(rect));
}

} // namespace qelui::limner
