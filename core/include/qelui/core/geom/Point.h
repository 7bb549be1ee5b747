#pragma once

#include <qelui/core/math/Math.h>

namespace qelcore::geom {

/// A position, an offset or a size. y grows downwards. Integer sums saturate.
template <class T>
struct PointT {
    T x{};
    T y{};

    constexpr PointT() = default;
    /// The point (`x`, `y`).
    constexpr PointT(T x, T y) : x(x), y(y) {}

    /// Converts each coordinate; towards integers it truncates (see Round for the alternative).
    template <class U>
    constexpr explicit PointT(const PointT<U>& other)
        : x(math::SaturatingCast<T>(other.x)), y(math::SaturatingCast<T>(other.y))
    {}

    friend constexpr bool operator==(const PointT&, const PointT&) = default;

    /// @name Sum and difference
    /// Coordinate by coordinate; integer results saturate at the type's limits.
    ///@{
    friend constexpr PointT operator+(const PointT& a, const PointT& b)
    {
        return {math::SaturatingAdd(a.x, b.x), math::SaturatingAdd(a.y, b.y)};
    }
    friend constexpr PointT operator-(const PointT& a, const PointT& b)
    {
        return {math::SaturatingSubtract(a.x, b.x), math::SaturatingSubtract(a.y, b.y)};
    }
    ///@}
    /// @name Scaling
    /// Both coordinates multiplied or divided by the same number; integer division truncates towards zero.
    ///@{
    friend constexpr PointT operator*(const PointT& point, T factor) { return {point.x * factor, point.y * factor}; }
    friend constexpr PointT operator/(const PointT& point, T divisor) { return {point.x / divisor, point.y / divisor}; }
    ///@}
    /// Both coordinates negated, saturating for integers.
    constexpr PointT operator-() const { return PointT() - *this; }
    /// @name Compound sum and difference
    /// Adds or subtracts the other point, saturating as `+` and `-` do.
    ///@{
    constexpr PointT& operator+=(const PointT& other) { return *this = *this + other; }
    constexpr PointT& operator-=(const PointT& other) { return *this = *this - other; }
    ///@}
};

using PointF = PointT<float>;
using Point32 = PointT<long>;

/// The nearest whole point, halves upwards.
inline Point32 Round(const PointF& point)
{
    return {math::RoundToInt(point.x), math::RoundToInt(point.y)};
}

} // namespace qelcore::geom
