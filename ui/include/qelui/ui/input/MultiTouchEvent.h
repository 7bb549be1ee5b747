#pragma once

#include <qelui/ui/input/MouseEvent.h>
#include <qelui/ui/input/TouchEvent.h>

#include <span>
#include <vector>

namespace qelui::ui {

/// The fingers that were reported together: a MouseEvent whose action is MultiTouch.
/// Both constructors take the modifier keys that are down at that moment; assignment copies those of its source.
class QELUI_API MultiTouchEvent : public MouseEvent {
public:
    /// Only the first `touchCount` touches count; the count is clamped to what `touches` holds.
    MultiTouchEvent(const std::vector<TouchEvent>& touches, int touchCount, const OS_Event& osEvent,
                    const PointF& position);
    /// A copy of the touches and the message, with the modifier keys that are down now.
    MultiTouchEvent(const MultiTouchEvent& other);
    MultiTouchEvent& operator=(const MultiTouchEvent&) = default;
    ~MultiTouchEvent() override;

    /// All touches that the event was made with, counted or not.
    const std::vector<TouchEvent>& GetTouchEvent() const { return mTouches; }
    /// How many of the touches count.
    int GetTouchCount() const { return mTouchCount; }
    /// The touches that count.
    std::span<const TouchEvent> GetCountedTouches() const { return std::span(mTouches).first(mTouchCount); }

    /// The first counted touch with this id, or null.
    const TouchEvent* GetTouchEventByID(int touchID) const;

    /// Whether the finger with this id was lifted.
    virtual bool IsTouchUpEvent(int touchID) const;

private:
    std::vector<TouchEvent> mTouches;
    int mTouchCount;
};

} // namespace qelui::ui
