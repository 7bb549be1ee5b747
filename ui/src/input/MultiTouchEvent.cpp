#include <qelui/ui/input/MultiTouchEvent.h>

#include <qelui/ui/window/InputState.h>

#include <algorithm>

namespace qelui::ui {

MultiTouchEvent::MultiTouchEvent(const std::vector<TouchEvent>& touches, int touchCount, const OS_Event& osEvent,
                                 const PointF& position)
    : MouseEvent(Action::MultiTouch, MouseButton::None, /*clickCount=*/0, position, utility::GetCurrentModKeys(),
                 osEvent),
      mTouches(touches),
      mTouchCount(static_cast<int>(std::clamp<std::ptrdiff_t>(touchCount, 0, std::ssize(touches))))
{}

MultiTouchEvent::MultiTouchEvent(const MultiTouchEvent& other)
    : MultiTouchEvent(other.mTouches, other.mTouchCount, other.GetOSEvent(), other.GetPosition())
{}

MultiTouchEvent::~MultiTouchEvent() = default;

const TouchEvent* MultiTouchEvent::GetTouchEventByID(int touchID) const
{
    const auto touches = GetCountedTouches();
    const auto found = std::ranges::find(touches, touchID, &TouchEvent::GetTouchID);
    return found != touches.end() ? &*found : nullptr;
}

bool MultiTouchEvent::IsTouchUpEvent(int touchID) const
{
    const TouchEvent* touch = GetTouchEventByID(touchID);
    return touch && touch->GetTouchState() == TouchEvent::TouchState::TouchUp;
}

} // namespace qelui::ui
