#pragma once

#include <qelui/platform/Types.h>

namespace qelui::layout {

/// Far beyond any screen, yet small enough for sums and areas to stay finite.
inline constexpr float kMaxLength = 1e9f;

/// A host's number made safe to compute with: NaN becomes 0, and nothing lies beyond kMaxLength on either side.
constexpr float Bounded(float length)
{
    return length != length ? 0 : std::clamp(length, -kMaxLength, kMaxLength);
}

/// Each coordinate made safe, as for a single length.
constexpr PointF Bounded(const PointF& point)
{
    return {Bounded(point.x), Bounded(point.y)};
}

/// The origin and the size made safe, as for a single length.
constexpr RectF Bounded(const RectF& rect)
{
    return {Bounded(rect.Origin()), Bounded(rect.Size())};
}

} // namespace qelui::layout
