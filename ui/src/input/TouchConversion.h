#pragma once

#include <qelui/ui/input/MultiTouchEvent.h>
#include <qelui/ui/node/UI_Node.h>

#include <vector>

namespace qelui::ui {

/// An event of exactly these touches, positioned at the first. There must be one.
inline MultiTouchEvent MakeTouchEvent(const std::vector<TouchEvent>& touches, const OS_Event& osEvent)
{
    return {touches, static_cast<int>(touches.size()), osEvent, touches.front().GetTouchPosition()};
}

/// The counted touches of an event in global coordinates, as a node sees them.
inline MultiTouchEvent ToLocalTouchEvent(const MultiTouchEvent& event, const UI_Node& node)
{
    std::vector<TouchEvent> touches(event.GetCountedTouches().begin(), event.GetCountedTouches().end());
    for (TouchEvent& touch : touches)
        touch.SetPosition(node.UI_GlobalToLocalF(touch.GetTouchPosition()));
    return MakeTouchEvent(touches, event.GetOSEvent());
}

} // namespace qelui::ui
