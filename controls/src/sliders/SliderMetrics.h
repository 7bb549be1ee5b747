#pragma once

// What the painters of the track and of the thumb must agree on.

#include <qelui/controls/sliders/SliderDirection.h>
#include <qelui/drawing/helpers/FourEdgeTupleT.h>
#include <qelui/platform/Types.h>

namespace qelui::controls {

using Insets = utils::FourEdgeTupleT<float>;

constexpr RectF Deflated(const RectF& rect, const Insets& insets)
{
    return rect.Deflated(insets.left, insets.top, insets.right, insets.bottom);
}

/// The room that a thumb and its groove leave for the frame.
constexpr Insets GetSliderBorderInsets(SliderDirection direction)
{
    using enum SliderDirection;
    switch (direction) {
    case X_POINTER_UP:
        return {.top = 2, .bottom = 7};
    case X_POINTER_DOWN:
        return {.top = 4, .bottom = 5};
    case X_POINTER_UP_AND_DOWN:
        return {.bottom = 2};
    case Y_POINTER_LEFT:
        return {.left = 4, .right = 8};
    case Y_POINTER_LEFT_AND_RIGHT:
        return {.left = 2.5f, .right = 2.5f};
    case Y_POINTER_RIGHT:
    default:
        return {.left = 8, .right = 4};
    }
}

/// The outline of the thumb, without its focus ring and shadow; the groove runs through the middle of it.
constexpr RectF GetSliderBodyRect(const RectF& rect, SliderDirection direction, bool hasBorder)
{
    constexpr Insets kRingAndShadow{.left = 1, .top = 1, .right = 1, .bottom = 2};
    const RectF body = Deflated(rect, kRingAndShadow);
    return hasBorder ? Deflated(body, GetSliderBorderInsets(direction)) : body;
}

} // namespace qelui::controls
