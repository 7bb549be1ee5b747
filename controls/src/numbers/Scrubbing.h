#pragma once

// The arithmetic of dragging a number, and the keys that step one.

#include <qelui/ui/input/KeyboardEvent.h>
#include <qelui/ui/input/MouseEvent.h>

#include <cmath>

namespace qelui::controls {

/// The steps that a move of the pointer is worth; right and up count upward.
inline double GetScrubAmount(const PointF& move, const PointF& stepsPerPixel)
{
    return move.x * stepsPerPixel.x - move.y * stepsPerPixel.y;
}

/// Whether the pointer has come so far from the press that the user means to scrub.
inline bool IsBeyondScrubThreshold(const PointF& move)
{
    constexpr double kThreshold = 4;
    return std::abs(GetScrubAmount(move, {1, 1})) >= kThreshold;
}

inline bool IsWheelTurn(const ui::MouseEvent& event)
{
    return event.IsAction(ui::MouseEvent::Action::Wheel) && event.GetMouseWheelDelta() != 0;
}

/// 1 for a press of Up, -1 for one of Down, and else 0.
inline int GetArrowKeyStep(const ui::KeyboardEvent& event)
{
    if (!event.IsActionKeyDown())
        return 0;
    const ui::Key key = event.GetCode().GetValue(/*withExtended=*/false);
    return key == ui::Key::Up ? 1 : key == ui::Key::Down ? -1 : 0;
}

} // namespace qelui::controls
