#pragma once

#include <qelui/platform/Types.h>
#include <qelui/platform/time/OS_Time.h>

namespace qelui::ui {

/// One finger of a MultiTouchEvent.
class TouchEvent {
public:
    /// What the finger did; the values are those that recorded scripts hold.
    enum class TouchState : int {
        None = 0,
        TouchDown = 1,
        TouchMove = 2,
        TouchUp = 3,
        TouchInRange = 4, ///< Hovering over the surface.
    };

    /// `position` is in the coordinates of the node that receives the event; `mask` says which of the optional values
    /// are valid.
    TouchEvent(const PointF& position, int touchID, TouchState state, unsigned long mask = 0,
               const utility::OS_Time& time = {}, bool primary = false, bool noCoalesce = false, bool palm = false)
        : mPosition(position),
          mTouchID(touchID),
          mState(state),
          mMask(mask),
          mTime(time),
          mPrimary(primary),
          mNoCoalesce(noCoalesce),
          mPalm(palm)
    {}

    /// In screen pixels as the platform reports it; dispatch converts it for the window or capture that receives it.
    PointF GetTouchPosition() const { return mPosition; }
    /// Moves the touch into other coordinates, as the dispatch does for each node.
    void SetPosition(PointF position) { mPosition = position; }

    /// Stays the same from touch-down to touch-up.
    int GetTouchID() const { return mTouchID; }

    /// @name State
    /// What the finger did.
    ///@{
    TouchState GetTouchState() const { return mState; }
    void SetTouchState(TouchState state) { mState = state; }
    ///@}

    /// The platform's mask of the optional values that are valid.
    unsigned long GetTouchMask() const { return mMask; }
    /// When the system saw the touch.
    utility::OS_Time GetTouchTime() const { return mTime; }

    /// Whether this is the first finger that went down.
    bool IsPrimaryTouch() const { return mPrimary; }
    /// Whether the platform did not merge this touch with others.
    bool IsNoCoalesce() const { return mNoCoalesce; }
    /// Whether the system took the touch for the palm of a hand rather than a finger.
    bool IsPalm() const { return mPalm; }

private:
    PointF mPosition;
    int mTouchID;
    TouchState mState;
    unsigned long mMask;
    utility::OS_Time mTime;
    bool mPrimary;
    bool mNoCoalesce;
    bool mPalm;
};

} // namespace qelui::ui
