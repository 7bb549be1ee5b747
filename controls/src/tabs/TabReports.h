#pragma once

#include <qelui/controls/tabs/TabItemAction.h>

#include <boost/numeric/conversion/cast.hpp>

#include <cmath>
#include <cstdint>

namespace qelui::controls::tabs {

/// Calls the callback when anybody listens. The function is held for the call, so that a listener that replaces or
/// empties it meanwhile does no harm. An index outside the range of int raises boost's overflow error.
inline void Report(const TabItemActionCallback& callback, TabItemAction action, std::int64_t index,
                   const Rect32* globalRect)
{
    if (!IsListening(callback))
        return;
    const TabItemActionCallback held = callback;
    const int reported = boost::numeric_cast<int>(index);
    (*held)(action, reported, globalRect);
}

/// To the nearest whole unit, halves upwards.
inline std::int32_t RoundHalfUp(float value)
{
    return static_cast<std::int32_t>(std::floor(value + 0.5f));
}

inline Rect32 RoundHalfUp(const RectF& rect)
{
    const std::int32_t left = RoundHalfUp(rect.x), top = RoundHalfUp(rect.y);
    return {left, top, RoundHalfUp(rect.Right()) - left, RoundHalfUp(rect.Bottom()) - top};
}

/// A global point as a rectangle of size 0.
inline Rect32 PointRect(const PointF& global)
{
    return {RoundHalfUp(global.x), RoundHalfUp(global.y), 0, 0};
}

} // namespace qelui::controls::tabs
