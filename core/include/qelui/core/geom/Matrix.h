#pragma once

#include <qelui/core/config/Error.h>
#include <qelui/core/geom/Rect.h>

#include <cmath>

namespace qelcore::geom {

inline constexpr char kNonInvertableMatrixKey[] =
    "$$$/qelcore/geom/matrix/Error/NonInvertableMatrix=Matrix cannot be inverted.";

/// A scale followed by a translation: (x, y) becomes (sx * x + tx, sy * y + ty). It starts as the identity.
template <class T>
struct ScaleMatrixT {
    T tx = 0;
    T ty = 0;
    T sx = 1;
    T sy = 1;

    /// @name Translation
    /// A move by the offset, with a scale of 1.
    ///@{
    static constexpr ScaleMatrixT Translation(T dx, T dy) { return {dx, dy, 1, 1}; }
    static constexpr ScaleMatrixT Translation(const PointT<T>& offset) { return Translation(offset.x, offset.y); }
    ///@}
    /// A scale about the origin, with no move.
    static constexpr ScaleMatrixT Scaling(T scaleX, T scaleY) { return {0, 0, scaleX, scaleY}; }

    friend constexpr bool operator==(const ScaleMatrixT&, const ScaleMatrixT&) = default;

    /// The transform that applies `first` and then `second`.
    friend constexpr ScaleMatrixT operator*(const ScaleMatrixT& first, const ScaleMatrixT& second)
    {
        const PointT<T> translation = second.Map(first.GetTranslation());
        return {translation.x, translation.y, first.sx * second.sx, first.sy * second.sy};
    }
    /// Appends `second`: the result applies this matrix and then `second`.
    constexpr ScaleMatrixT& operator*=(const ScaleMatrixT& second) { return *this = *this * second; }

    /// Whether the matrix changes no point.
    constexpr bool IsIdentity() const { return *this == ScaleMatrixT(); }
    /// Whether neither scale is 0.
    constexpr bool IsInvertible() const { return sx != 0 && sy != 0; }
    /// The offset (tx, ty) that the matrix adds after its scale.
    constexpr PointT<T> GetTranslation() const { return {tx, ty}; }
    /// The factors (sx, sy).
    constexpr PointT<T> GetScale() const { return {sx, sy}; }

    /// The point mapped: scaled, then moved.
    [[nodiscard]] constexpr PointT<T> Map(const PointT<T>& point) const
    {
        return {sx * point.x + tx, sy * point.y + ty};
    }

    /// The bounds of the two mapped corners.
    [[nodiscard]] constexpr RectT<T> Map(const RectT<T>& rect) const
    {
        return RectT<T>::FromCorners(Map(rect.TopLeft()), Map(rect.BottomRight()));
    }

    /// A scale of 0 raises kNonInvertableMatrixKey, or else stays 0 and makes the answer false.
    bool Invert(bool raiseOnFailure = true)
    {
        const bool invertible = IsInvertible();
        if (!invertible && raiseOnFailure)
            config::ThrowError(config::ErrorLevel::Normal, kNonInvertableMatrixKey);
        sx = sx == 0 ? 0 : 1 / sx;
        sy = sy == 0 ? 0 : 1 / sy;
        tx = -tx * sx;
        ty = -ty * sy;
        return invertible;
    }

    /// Raises kNonInvertableMatrixKey when a scale is 0.
    [[nodiscard]] ScaleMatrixT Inverse() const
    {
        ScaleMatrixT inverse = *this;
        inverse.Invert();
        return inverse;
    }
};

/// An affine transform for row vectors, with the rows (m11, m12, 0), (m21, m22, 0) and (dx, dy, 1): (x, y) becomes
/// (x * m11 + y * m21 + dx, x * m12 + y * m22 + dy). It starts as the identity.
template <class T>
struct MatrixT {
    T m11 = 1;
    T m12 = 0;
    T m21 = 0;
    T m22 = 1;
    T dx = 0;
    T dy = 0;

    constexpr MatrixT() = default;
    /// The six entries, in the order of the rows.
    constexpr MatrixT(T m11, T m12, T m21, T m22, T dx, T dy) : m11(m11), m12(m12), m21(m21), m22(m22), dx(dx), dy(dy)
    {}
    /// The same transform as the scale matrix.
    constexpr MatrixT(const ScaleMatrixT<T>& other) : MatrixT(other.sx, 0, 0, other.sy, other.tx, other.ty) {}

    /// @name Translation
    /// A move by the offset, with no scale or rotation.
    ///@{
    static constexpr MatrixT Translation(T offsetX, T offsetY) { return {1, 0, 0, 1, offsetX, offsetY}; }
    static constexpr MatrixT Translation(const PointT<T>& offset) { return Translation(offset.x, offset.y); }
    ///@}
    /// A scale about the origin, with no move.
    static constexpr MatrixT Scaling(T scaleX, T scaleY) { return {scaleX, 0, 0, scaleY, 0, 0}; }

    /// A positive angle turns clockwise on the screen.
    static MatrixT Rotation(T degrees, const PointT<T>& center = {})
    {
        const double radians = math::DegreesToRadians(math::TruncatedModulo<double>(degrees, 360));
        const T cos = static_cast<T>(std::cos(radians));
        const T sin = static_cast<T>(std::sin(radians));
        return {cos, sin, -sin, cos, (1 - cos) * center.x + sin * center.y, (1 - cos) * center.y - sin * center.x};
    }

    friend constexpr bool operator==(const MatrixT&, const MatrixT&) = default;

    /// The transform that applies `a` and then `b`.
    friend constexpr MatrixT operator*(const MatrixT& a, const MatrixT& b)
    {
        const PointT<T> translation = b.Map(PointT<T>(a.dx, a.dy));
        return {a.m11 * b.m11 + a.m12 * b.m21,
                a.m11 * b.m12 + a.m12 * b.m22,
                a.m21 * b.m11 + a.m22 * b.m21,
                a.m21 * b.m12 + a.m22 * b.m22,
                translation.x,
                translation.y};
    }
    /// Appends `second`: the result applies this matrix and then `second`.
    constexpr MatrixT& operator*=(const MatrixT& second) { return *this = *this * second; }

    /// Whether the matrix changes no point.
    constexpr bool IsIdentity() const { return *this == MatrixT(); }
    /// Whether the matrix only moves points, by any offset, without scaling, turning or shearing them.
    constexpr bool IsTranslation() const { return m11 == 1 && m12 == 0 && m21 == 0 && m22 == 1; }

    /// The point mapped, as the class's comment gives the formula.
    [[nodiscard]] constexpr PointT<T> Map(const PointT<T>& point) const
    {
        return {point.x * m11 + point.y * m21 + dx, point.x * m12 + point.y * m22 + dy};
    }

    /// The bounds of the four mapped corners.
    [[nodiscard]] constexpr RectT<T> Map(const RectT<T>& rect) const
    {
        const PointT<T> a = Map(rect.TopLeft()), b = Map(rect.TopRight());
        const PointT<T> c = Map(rect.BottomRight()), d = Map(rect.BottomLeft());
        return RectT<T>::FromEdges(std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}),
                                   std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y}));
    }

    /// False, and nothing changes, when there is no inverse.
    bool Invert()
    {
        const double determinant = double(m11) * m22 - double(m12) * m21;
        if (!std::isnormal(determinant))
            return false;
        const auto divided = [determinant](double value) { return static_cast<T>(value / determinant); };
        *this = {divided(m22),
                 divided(-m12),
                 divided(-m21),
                 divided(m11),
                 divided(double(m21) * dy - double(m22) * dx),
                 divided(double(m12) * dx - double(m11) * dy)};
        return true;
    }
};

using ScaleMatrixF = ScaleMatrixT<float>;

/// The matrix in another type of number, each part converted as a static_cast converts it.
template <class To, class From>
constexpr ScaleMatrixT<To> MatrixCast(const ScaleMatrixT<From>& matrix)
{
    return {static_cast<To>(matrix.tx), static_cast<To>(matrix.ty), static_cast<To>(matrix.sx),
            static_cast<To>(matrix.sy)};
}

/// Whether a matrix held exactly is all numbers and moves by more than `held`, the float made of it, lets show: far
/// down a long content, a place that a float holds only to a pixel or two. What a float loses of a fraction near the
/// origin changes no pixel, and is left to the float.
inline bool IsBeyondFloat(const ScaleMatrixT<double>& exact, const ScaleMatrixF& held)
{
    constexpr double kUnseen = 1.0 / 1024;
    const auto finite = [](double value) { return value - value == 0; };
    const auto beyond = [&](double value, float heldValue) { return std::abs(value - heldValue) > kUnseen; };
    return finite(exact.tx) && finite(exact.ty) && finite(exact.sx) && finite(exact.sy) &&
           (beyond(exact.tx, held.tx) || beyond(exact.ty, held.ty) || beyond(exact.sx, held.sx) ||
            beyond(exact.sy, held.sy));
}
using MatrixF = MatrixT<float>;

/// Appends a rotation about `center` to the matrix. Whole turns change nothing.
template <class T>
void RotateAboutPoint(MatrixT<T>& matrix, std::type_identity_t<T> degrees, const PointT<T>& center)
{
    matrix *= MatrixT<T>::Rotation(degrees, center);
}

/// Appends a scale that leaves `center` in its place to a MatrixT or a ScaleMatrixT.
template <template <class> class Matrix, class T>
constexpr void ScaleMatrixAboutPoint(Matrix<T>& matrix, std::type_identity_t<T> scaleX, std::type_identity_t<T> scaleY,
                                     const PointT<T>& center)
{
    matrix *= ScaleMatrixT<T>{center.x * (1 - scaleX), center.y * (1 - scaleY), scaleX, scaleY};
}

} // namespace qelcore::geom
