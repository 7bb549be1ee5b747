#pragma once

// Products of transforms that come out the same in floats whatever order GDI+ adds their terms in: where one factor
// neither scales nor turns, each term of the product is an element times 1 or 0, and each element of the product is
// one sum, rounded once.

#include <qelui/platform/Types.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace qelui::limner {

inline bool IsFinite(const MatrixF& matrix)
{
    const std::array elements{matrix.m11, matrix.m12, matrix.m21, matrix.m22, matrix.dx, matrix.dy};
    return std::ranges::all_of(elements, [](float element) { return std::isfinite(element); });
}

/// What GDI+ makes of `world` with `matrix` prepended, as its own product would hold it, where that is exact: where
/// `world` only moves, or `matrix` does nothing. Empty elsewhere.
inline std::optional<MatrixF> PrependedExactly(const MatrixF& matrix, const MatrixF& world)
{
    if (!IsFinite(matrix) || !IsFinite(world))
        return std::nullopt;
    if (matrix == MatrixF())
        return world;
    if (!world.IsTranslation())
        return std::nullopt;
    return MatrixF(matrix.m11, matrix.m12, matrix.m21, matrix.m22, matrix.dx + world.dx, matrix.dy + world.dy);
}

/// What GDI+ makes of `world` with a move by `offset` appended, after all that it does. Empty where either is not
/// finite.
inline std::optional<MatrixF> TranslatedExactly(const MatrixF& world, const PointF& offset)
{
    if (!IsFinite(world) || !std::isfinite(offset.x) || !std::isfinite(offset.y))
        return std::nullopt;
    return MatrixF(world.m11, world.m12, world.m21, world.m22, world.dx + offset.x, world.dy + offset.y);
}

/// Whether the two hold the same elements, where an element that is not a number matches one that is not either.
inline bool IsSameMatrix(const MatrixF& left, const MatrixF& right)
{
    const std::array a{left.m11, left.m12, left.m21, left.m22, left.dx, left.dy};
    const std::array b{right.m11, right.m12, right.m21, right.m22, right.dx, right.dy};
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]))))
            return false;
    }
    return true;
}

} // namespace qelui::limner
