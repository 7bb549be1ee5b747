#include <qelui/ui/input/MouseEvent.h>

namespace qelui::ui {

MouseEvent::MouseEvent(Action action, MouseButton button, int clickCount, const PointF& position, ModKeys modKeys,
                       const OS_Event& osEvent, int wheelDelta, WheelAxis wheelAxis, float rotationDegrees,
                       float magnificationAmount, SwipeDirection swipeDirection, int wheelDeltaX, SubType subType)
    : mAction(action),
      mButton(button),
      mPhysicalButton(button),
      mClickCount(clickCount),
      mPosition(position),
      mExactPosition(position),
      mModKeys(modKeys),
      mOSEvent(osEvent),
      mWheelDelta(wheelDelta),
      mWheelAxis(wheelAxis),
      mRotationDegrees(rotationDegrees),
      mMagnificationAmount(magnificationAmount),
      mSwipeDirection(swipeDirection),
      mWheelDeltaX(wheelDeltaX),
      mSubType(subType)
{}

MouseEvent::~MouseEvent() = default;

} // namespace qelui::ui
