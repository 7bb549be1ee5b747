#pragma once

#include <cstdint>

namespace qelui::controls {

/// The axis along which a slider's thumb moves, and where the thumb points.
enum class SliderDirection : std::int32_t {
    X_POINTER_UP = 0,
    X_POINTER_DOWN = 1,
    X_POINTER_UP_AND_DOWN = 2,
    Y_POINTER_LEFT = 3,
    Y_POINTER_RIGHT = 4,
    Y_POINTER_LEFT_AND_RIGHT = 5,
};

/// Whether the direction's groove lies along x: the X_ directions.
constexpr bool IsHorizontalDirection(SliderDirection direction)
{
    return direction < SliderDirection::Y_POINTER_LEFT;
}

} // namespace qelui::controls
