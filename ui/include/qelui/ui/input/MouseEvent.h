#pragma once

#include <qelui/platform/Types.h>
#include <qelui/ui/input/ModKeys.h>
#include <qelui/ui/input/MouseButton.h>
#include <qelui/ui/input/OS_Event.h>

namespace qelui::ui {

/// Input from a mouse, a pen or a finger, or a step of a touch gesture. A plain value that refers to no node.
///
///     if (event.IsPress(MouseButton::Left) && event.HasModKey(kShiftKey))
///         ExtendSelectionTo(event.GetPosition());
class QELUI_API MouseEvent {
public:
    /// What happened; the values are those that recorded scripts hold.
    enum class Action : int {
        ButtonDown = 1, ///< A double click arrives as a second press with click count 2.
        ButtonUp = 2,
        Move = 3, ///< A drag when buttons are held.
        Wheel = 4,
        Hover = 5, ///< Drives mouse-over tracking; a node receives one when the pointer leaves it.
        Rotate = 8,
        Magnify = 9,
        Swipe = 10,
        Pan = 11,
        GestureBegin = 12,
        GestureEnd = 13,
        MultiTouch = 14, ///< The event is a MultiTouchEvent.
    };

    /// What produced the event. Touch is a mouse message that the system made from a finger.
    enum class SubType : int { Mouse = 0, Touch = 1, Pen = 2 };

    /// The direction of a Swipe gesture.
    enum class SwipeDirection : int { SwipeRight = 0, SwipeLeft = 1, SwipeUp = 2, SwipeDown = 3 };

    /// Which wheel turned: the horizontal or the vertical one.
    enum class WheelAxis : int { Horizontal = 0, Vertical = 1 };

    /// `position` is in the coordinates of the node that receives the event, `wheelDelta` in signed notches; the
    /// gesture values count only for their actions.
    MouseEvent(Action action, MouseButton button, int clickCount, const PointF& position, ModKeys modKeys = kNoModKeys,
               const OS_Event& osEvent = {}, int wheelDelta = 0, WheelAxis wheelAxis = WheelAxis::Vertical,
               float rotationDegrees = 0, float magnificationAmount = 0,
               SwipeDirection swipeDirection = SwipeDirection::SwipeRight, int wheelDeltaX = 0,
               SubType subType = SubType::Mouse);
    MouseEvent(const MouseEvent&) = default;
    MouseEvent& operator=(const MouseEvent&) = default;
    virtual ~MouseEvent();

    /// @name Action
    /// What happened, and whether it is that.
    ///@{
    Action GetAction() const { return mAction; }
    bool IsAction(Action action) const { return mAction == action; }
    ///@}

    /// The button that changed for a press or release; the buttons held for a move or wheel event.
    MouseButton GetButton() const { return mButton; }
    /// Whether GetButton() has any of these buttons.
    bool IsButton(MouseButton button) const { return (mButton & button) != MouseButton::None; }

    /// The button as the hardware reported it; the same as GetButton() unless it was set.
    MouseButton GetPhysicalButton() const { return mPhysicalButton; }
    /// Records the hardware's button, where it differs from the one that the event stands for.
    void SetPhysicalButton(MouseButton button) { mPhysicalButton = button; }

    /// 1 for a single click, 2 for a double click and so on, in each press and in its release.
    int GetClickCount() const { return mClickCount; }

    /// In the coordinates of the node that receives the event.
    PointF GetPosition() const { return mPosition; }
    /// Moves the event into other coordinates, as the dispatch does for each node.
    void SetPosition(PointF position)
    {
        mPosition = position;
        mExactPosition = PointT<double>(position);
    }
    /// The position held exactly: in a view far down a long content, whose coordinates a float holds only to a pixel
    /// or two, the pixel under the pointer. Elsewhere the same as GetPosition.
    PointT<double> GetExactPosition() const { return mExactPosition; }
    /// Moves the event into other coordinates with its position held exactly; GetPosition gives the nearest float.
    void SetExactPosition(const PointT<double>& position)
    {
        mPosition = PointF(position);
        mExactPosition = position;
    }

    /// The modifier keys that were down.
    ModKeys GetModKey() const { return mModKeys; }
    /// Whether any of these modifier keys is down.
    bool HasModKey(ModKeys keys) const { return mModKeys.Test(keys); }

    /// The system's message that the event came from; empty for one that was made in code.
    const OS_Event& GetOSEvent() const { return mOSEvent; }

    /// Signed notches for a wheel event; the whole y of the position for GestureBegin and Pan.
    int GetMouseWheelDelta() const { return mWheelDelta; }
    /// The whole x of the position for GestureBegin and Pan; otherwise 0.
    int GetMouseWheelDeltaX() const { return mWheelDeltaX; }
    /// Which wheel turned, for a Wheel event.
    WheelAxis GetMouseWheelAxis() const { return mWheelAxis; }
    /// The horizontal wheel, or the vertical one with Shift.
    bool IsHorizontalScroll() const { return mWheelAxis == WheelAxis::Horizontal || HasModKey(kShiftKey); }

    /// The angle of a Rotate gesture, in degrees.
    float GetRotationDegrees() const { return mRotationDegrees; }
    /// The distance between the two fingers of a Magnify gesture, in pixels.
    float GetMagnificationAmount() const { return mMagnificationAmount; }
    /// The direction of a Swipe gesture.
    SwipeDirection GetSwipeDirection() const { return mSwipeDirection; }

    /// Whether the event came from a mouse, a finger or a pen.
    SubType GetMouseSubType() const { return mSubType; }
    /// Whether the system made the event from a finger.
    bool IsMouseFromTouch() const { return mSubType == SubType::Touch; }

    /// The button went down or up, whatever the click count.
    bool IsPress(MouseButton button = MouseButton::Any) const
    {
        return IsAction(Action::ButtonDown) && IsButton(button);
    }
    /// The button went up, whatever the click count.
    bool IsRelease(MouseButton button = MouseButton::Any) const
    {
        return IsAction(Action::ButtonUp) && IsButton(button);
    }

    /// The first press of a click series.
    bool IsButtonSingleDown(MouseButton button) const { return IsPress(button) && mClickCount == 1; }
    /// @name Single clicks
    /// A first press of that button; a context-menu click is a single press of the right button.
    ///@{
    bool IsLeftButtonSingleDown() const { return IsButtonSingleDown(MouseButton::Left); }
    bool IsMiddleButtonSingleDown() const { return IsButtonSingleDown(MouseButton::Middle); }
    bool IsRightButtonSingleDown() const { return IsButtonSingleDown(MouseButton::Right); }
    bool IsContextMenuClick() const { return IsRightButtonSingleDown(); }
    ///@}

    /// The release, not the press, that completes a double click.
    bool IsButtonDoubleClick(MouseButton button) const { return IsRelease(button) && mClickCount == 2; }
    /// @name Double clicks
    /// The release that completes a double click of that button.
    ///@{
    bool IsLeftButtonDoubleClick() const { return IsButtonDoubleClick(MouseButton::Left); }
    bool IsMiddleButtonDoubleClick() const { return IsButtonDoubleClick(MouseButton::Middle); }
    bool IsRightButtonDoubleClick() const { return IsButtonDoubleClick(MouseButton::Right); }
    ///@}

    /// Whether this is the release of the physical button whose event `start` began a drag.
    bool IsEndDragEvent(const MouseEvent& start) const
    {
        return IsAction(Action::ButtonUp) && mPhysicalButton == start.mPhysicalButton;
    }

private:
    Action mAction;
    MouseButton mButton;
    MouseButton mPhysicalButton;
    int mClickCount;
    PointF mPosition;
    PointT<double> mExactPosition;
    ModKeys mModKeys;
    OS_Event mOSEvent;
    int mWheelDelta;
    WheelAxis mWheelAxis;
    float mRotationDegrees;
    float mMagnificationAmount;
    SwipeDirection mSwipeDirection;
    int mWheelDeltaX;
    SubType mSubType;
};

} // namespace qelui::ui
