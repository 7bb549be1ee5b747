/*
 * Stream operators for points, rectangles, matrices and colours, each in the namespace of its type
 * so that argument-dependent lookup finds it from a test framework's own namespace.
 */
#pragma once

/// Makes failed expectations show geometry and colours as numbers.

#include <qelui/drawing/limner/ColorRGBA.h>
#include <qelui/platform/Types.h>

#include <ostream>

namespace qelcore::geom {

template <typename T>
std::ostream& operator<<(std::ostream& out, const PointT<T>& point)
{
    return out << '(' << point.x << ", " << point.y << ')';
}

template <typename T>
std::ostream& operator<<(std::ostream& out, const RectT<T>& rect)
{
    // Size, not the far corner: from (10, 20) to (40, 60) gives "(10, 20, 30, 40)".
    return out << '(' << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << ')';
}

template <typename T>
std::ostream& operator<<(std::ostream& out, const MatrixT<T>& m)
{
    // The translation comes last; identity gives "[1 0, 0 1, 0 0]".
    return out << '[' << m.m11 << ' ' << m.m12 << ", " << m.m21 << ' ' << m.m22 << ", " << m.dx << ' ' << m.dy << ']';
}

} // namespace qelcore::geom

namespace qelui::limner {

// Unlike the templates above, this needs inline, or several sources including it would define it
// twice at link time.
inline std::ostream& operator<<(std::ostream& out, const ColorRGBA& color)
{
    return out << "rgba(" << color.red << ", " << color.green << ", " << color.blue << ", " << color.alpha << ')';
}

} // namespace qelui::limner
