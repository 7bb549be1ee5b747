#pragma once

#include <qelui/core/geom/Point.h>

namespace qelcore::geom {

/// A corner of a rectangle, clockwise from the top left, as the values that stored files hold.
enum class RectCorner { TopLeft = 0, TopRight = 1, BottomRight = 2, BottomLeft = 3 };

/// A rectangle that holds its left and top edges, but not its right and bottom ones. It is empty unless both its width
/// and its height are positive. Integer sums saturate.
///
/// Offset and Inset change the rectangle; every other operation answers a new one.
template <class T>
struct RectT {
    using Point = PointT<T>;

    T x{};
    T y{};
    T width{};
    T height{};

    constexpr RectT() = default;
    /// The origin is the top left corner; a size that is not positive makes an empty rectangle.
    constexpr RectT(T x, T y, T width, T height) : x(x), y(y), width(width), height(height) {}
    /// The origin is the top left corner, `size` the width and height.
    constexpr RectT(const Point& origin, const Point& size) : RectT(origin.x, origin.y, size.x, size.y) {}

    /// Converts each of the four values; towards integers it truncates.
    template <class U>
    constexpr explicit RectT(const RectT<U>& other) : RectT(Point(other.Origin()), Point(other.Size()))
    {}

    /// The rectangle whose right and bottom edges lie just outside it; a right edge before the left one gives a
    /// negative width.
    static constexpr RectT FromEdges(T left, T top, T right, T bottom)
    {
        return {Point(left, top), Point(right, bottom) - Point(left, top)};
    }

    /// The rectangle between two opposite corners, given in any order.
    static constexpr RectT FromCorners(const Point& a, const Point& b)
    {
        return FromEdges(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    }

    friend constexpr bool operator==(const RectT&, const RectT&) = default;

    /// @name Edges
    /// The four edges. Right and Bottom lie just outside the rectangle; they saturate at the limits of an integer type.
    ///@{
    constexpr T Left() const { return x; }
    constexpr T Top() const { return y; }
    constexpr T Right() const { return math::SaturatingAdd(x, width); }
    constexpr T Bottom() const { return math::SaturatingAdd(y, height); }
    ///@}

    /// @name Origin and size
    /// The top left corner, and the width and height as a point.
    ///@{
    constexpr Point Origin() const { return {x, y}; }
    constexpr Point Size() const { return {width, height}; }
    ///@}
    /// The middle of the rectangle; for integers the half size is truncated.
    constexpr Point Center() const { return Origin() + Size() / 2; }
    /// @name Corners
    /// The corners, by the edges above: the right and bottom ones lie just outside the rectangle.
    ///@{
    constexpr Point TopLeft() const { return {x, y}; }
    constexpr Point TopRight() const { return {Right(), y}; }
    constexpr Point BottomRight() const { return {Right(), Bottom()}; }
    constexpr Point BottomLeft() const { return {x, Bottom()}; }
    ///@}

    /// The corner by its name, as TopLeft() and the others give it.
    constexpr Point Corner(RectCorner corner) const
    {
        const bool right = corner == RectCorner::TopRight || corner == RectCorner::BottomRight;
        const bool bottom = corner == RectCorner::BottomLeft || corner == RectCorner::BottomRight;
        return {right ? Right() : x, bottom ? Bottom() : y};
    }

    /// True unless both the width and the height are positive.
    constexpr bool IsEmpty() const { return !(width > 0 && height > 0); }

    /// Whether the point lies inside; points on the right or bottom edge do not.
    constexpr bool Contains(const Point& point) const
    {
        return point.x >= x && point.y >= y && point.x < Right() && point.y < Bottom();
    }

    /// False when either rectangle is empty.
    constexpr bool Contains(const RectT& other) const
    {
        return !other.IsEmpty() && Contains(other.Origin()) && other.Right() <= Right() && other.Bottom() <= Bottom();
    }

    /// Whether the two share some area; touching is not enough.
    constexpr bool Intersects(const RectT& other) const { return !Intersection(other).IsEmpty(); }

    /// The shared area, or (0, 0, 0, 0) when there is none.
    [[nodiscard]] constexpr RectT Intersection(const RectT& other) const
    {
        const RectT shared = FromEdges(std::max(x, other.x), std::max(y, other.y), std::min(Right(), other.Right()),
                                       std::min(Bottom(), other.Bottom()));
        return IsEmpty() || other.IsEmpty() || shared.IsEmpty() ? RectT() : shared;
    }

    /// The bounds of both. An empty rectangle adds nothing; of two empty ones `other` is the answer.
    [[nodiscard]] constexpr RectT Union(const RectT& other) const
    {
        if (IsEmpty())
            return other;
        if (other.IsEmpty())
            return *this;
        return FromEdges(std::min(x, other.x), std::min(y, other.y), std::max(Right(), other.Right()),
                         std::max(Bottom(), other.Bottom()));
    }

    /// @name Translation
    /// The same size, with the origin moved by the offset.
    ///@{
    [[nodiscard]] constexpr RectT Translated(const Point& offset) const { return {Origin() + offset, Size()}; }
    [[nodiscard]] constexpr RectT Translated(T dx, T dy) const { return Translated({dx, dy}); }
    ///@}

    /// Each edge moved inwards. The size may become negative.
    [[nodiscard]] constexpr RectT Deflated(T left, T top, T right, T bottom) const
    {
        return {Origin() + Point(left, top), Size() - (Point(left, top) + Point(right, bottom))};
    }
    /// Each side moved inwards by its own amount: `dx` from the left and the right, `dy` from the top and the bottom.
    [[nodiscard]] constexpr RectT Deflated(T dx, T dy) const { return Deflated(dx, dy, dx, dy); }
    /// Every edge moved inwards by `amount`.
    [[nodiscard]] constexpr RectT Deflated(T amount) const { return Deflated(amount, amount); }

    /// Each edge moved outwards.
    [[nodiscard]] constexpr RectT Inflated(T dx, T dy) const { return Deflated(-dx, -dy); }
    /// Every edge moved outwards by `amount`.
    [[nodiscard]] constexpr RectT Inflated(T amount) const { return Deflated(-amount); }

    /// @name Offset
    /// Moves this rectangle by the offset, as Translated does.
    ///@{
    constexpr void Offset(const Point& offset) { *this = Translated(offset); }
    constexpr void Offset(T dx, T dy) { *this = Translated(dx, dy); }
    ///@}
    /// @name Inset
    /// Moves this rectangle's edges inwards, as Deflated does.
    ///@{
    constexpr void Inset(T dx, T dy) { *this = Deflated(dx, dy); }
    constexpr void Inset(T amount) { *this = Deflated(amount); }
    ///@}
};

using RectF = RectT<float>;
using Rect32 = RectT<long>;

} // namespace qelcore::geom
