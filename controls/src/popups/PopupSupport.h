#pragma once

// What the popups' sources share.

#include <qelui/controls/base/ControlState.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/Limner.h>

#include <cmath>
#include <cstdint>

namespace qelui::controls::popup_support {

/// The colours of the first state that matches: disabled, down, rollover, else normal. A copy, as the arguments may be
/// temporaries.
template <class Colors>
Colors ByState(ControlState state, const Colors& normal, const Colors& rollover, const Colors& down,
               const Colors& disabled)
{
    if (state.Test(kControlDisabled))
        return disabled;
    if (state.Test(kControlDown))
        return down;
    if (state.Test(kControlRollover))
        return rollover;
    return normal;
}

/// The nearest whole number, halves upward.
inline float RoundHalfUp(float value)
{
    return std::floor(value + 0.5f);
}

/// A line a unit wide from `top` to `bottom`.
inline void StrokeVerticalLine(limner::Limner* limner, float x, float top, float bottom, const limner::ColorRGBA& color)
{
    limner::PathP path(limner->GetSupplier());
    path->MoveTo(x, top);
    path->LineTo(x, bottom);
    limner->GetSurface()->StrokePath(limner::PenP(limner->GetSupplier(), color), path);
}

/// Raised for a scope: the popup itself is changing its field's text, which must not feed back into the search.
class ScReentry {
public:
    explicit ScReentry(std::uint32_t& counter) : mCounter(counter) { ++mCounter; }
    ScReentry(const ScReentry&) = delete;
    ScReentry& operator=(const ScReentry&) = delete;
    ~ScReentry() { --mCounter; }

private:
    std::uint32_t& mCounter;
};

} // namespace qelui::controls::popup_support
