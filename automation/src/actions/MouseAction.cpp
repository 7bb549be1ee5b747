/*
 * Records mouse events, stores them in a property list, and plays them back through the functions
 * of InputSystem. A location belongs to the node whose path is stored with it, or to the screen
 * when that path is empty. Playback turns it into a screen point, moves the pointer there, and
 * only then sends the button or wheel input, which carries no position and acts wherever the
 * pointer is. The static Perform functions can also be used without a recorded action.
 */
#include <qelui/automation/actions/InputSystem.h>
#include <qelui/automation/actions/MouseAction.h>
#include <qelui/ui/node/UI_Node.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace qelui::automateui {

using qelcore::proplist::PropList;
using ui::MouseEvent;
using ui::UI_NodePtr;

namespace {

constexpr char kTypeKey[] = "MouseActionType";
constexpr char kButtonKey[] = "MouseButton";
constexpr char kClicksKey[] = "NumClicks";
constexpr char kLocationXKey[] = "LocationX";
constexpr char kLocationYKey[] = "LocationY";
constexpr char kWheelKey[] = "MouseWheelDelta";
constexpr char kRecordedXKey[] = "GlobalRecordedLocationX";
constexpr char kRecordedYKey[] = "GlobalRecordedLocationY";

constexpr float kHalf = 0.5f;

/// Halves round upwards. False for a value that is not finite or does not fit a screen coordinate.
bool RoundToScreen(float value, long& rounded)
{
    // NaN has to be caught here, because both range comparisons below would be false for it and
    // let it through.
    if (!std::isfinite(value))
        return false;
    // The sum is made in double, as a large float could not hold the added half. 2.5 becomes 3 and
    // -2.5 becomes -2.
    const double floored = std::floor(static_cast<double>(value) + kHalf);
    // Converting a floating point value that does not fit the integer type is undefined in C++, so
    // the range is checked before the cast.
    if (floored < std::numeric_limits<LONG>::min() || floored > std::numeric_limits<LONG>::max())
        return false;
    rounded = static_cast<long>(floored);
    return true;
}

struct ButtonFlags {
    MouseAction::Button button;
    DWORD down, up;
};
constexpr ButtonFlags kButtonFlags[] = {
    {MouseAction::kLeft, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
    {MouseAction::kRight, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
    {MouseAction::kMiddle, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP},
};

// The zero coordinates move nothing, since the flags sent here ask for no movement. Success means
// that the one event was accepted, not that a window has handled it.
bool SendMouseInput(DWORD flags, DWORD data)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi = {0, 0, data, flags, 0, 0};
    return GetInputSystem().sendInput(1, &input, sizeof(INPUT)) == 1;
}

bool SendButton(MouseAction::Button button, bool down)
{
    for (const ButtonFlags& entry : kButtonFlags)
        if (entry.button == button)
            return SendMouseInput(down ? entry.down : entry.up, 0);
    // Reached for kNoButton and for any number from a script that names no button.
    return false;
}

bool MoveToNodePoint(const UI_NodePtr& node, float x, float y)
{
    if (!node)
        return false;
    const PointF global = node->UI_LocalToGlobalF(PointF(x, y));
    long screenX = 0;
    long screenY = 0;
    // Both coordinates are rounded before the pointer moves, so one bad value leaves it where it
    // was.
    return RoundToScreen(global.x, screenX) && RoundToScreen(global.y, screenY) &&
           MouseAction::PerformMouseMove(PointT<long>(screenX, screenY));
}

} // namespace

bool MouseAction::PerformMouseMove(const PointT<long>& screenPoint)
{
    InputSystem& system = GetInputSystem();
    POINT cursor{};
    if (!system.getCursorPos(&cursor))
        return false;
    // A pointer already in place counts as success, and no further call is made.
    if (cursor.x == screenPoint.x && cursor.y == screenPoint.y)
        return true;
    return system.setCursorPos(static_cast<int>(screenPoint.x), static_cast<int>(screenPoint.y)) != FALSE;
}

bool MouseAction::PerformMouseButtonDown(Button button)
{
    return SendButton(button, /*down=*/true);
}

bool MouseAction::PerformMouseButtonUp(Button button)
{
    return SendButton(button, /*down=*/false);
}

// Zero clicks succeed with any button, while a count above kMaxClicks is refused before any input
// is sent. The clicks follow each other without a pause.
bool MouseAction::PerformMouseButtonClick(Button button, unsigned long clicks)
{
    if (clicks > kMaxClicks)
        return false;
    if (clicks > 0 && button != kLeft && button != kMiddle && button != kRight)
        return false;
    for (unsigned long click = 0; click < clicks; ++click)
        if (!PerformMouseButtonDown(button) || !PerformMouseButtonUp(button))
            return false;
    return true;
}

bool MouseAction::PerformMouseWheel(long notches)
{
    // Multiplied in 64 bits, so a large count is seen as out of range and does not overflow first.
    const std::int64_t units = static_cast<std::int64_t>(notches) * kWheelUnitsPerNotch;
    if (units < std::numeric_limits<std::int32_t>::min() || units > std::numeric_limits<std::int32_t>::max())
        return false;
    // The data field is unsigned, but the wheel message reads it as signed. Going through a 32-bit
    // signed value keeps the bits of a negative turn.
    return SendMouseInput(MOUSEEVENTF_WHEEL, static_cast<DWORD>(static_cast<std::int32_t>(units)));
}

bool MouseAction::PerformMouseMoveToNode(UI_NodePtr node)
{
    if (!node)
        return false;
    const RectF rect = node->UI_GetLocalRectF(/*inParent=*/false);
    // Aims at the centre in the node's own coordinates, rounded to a whole number: with x 0 and
    // width 25 the target is 12.5, which becomes 13.
    return MoveToNodePoint(node, std::floor(rect.x + rect.width * kHalf + kHalf),
                           std::floor(rect.y + rect.height * kHalf + kHalf));
}

bool MouseAction::PerformMouseMoveToNode(UI_NodePtr node, const PointT<long>& offset)
{
    if (!node)
        return false;
    const RectF rect = node->UI_GetLocalRectF(/*inParent=*/false);
    // The corner is rounded before the offset is added, so whole offsets stay exact: a left edge
    // at 10.4 with offset 3 gives 13.
    return MoveToNodePoint(node, std::floor(rect.x + kHalf) + static_cast<float>(offset.x),
                           std::floor(rect.y + kHalf) + static_cast<float>(offset.y));
}

bool MouseAction::PerformMouseMoveToNode(const ParentToChildIdContainer& path)
{
    // With no start node the path is searched from the windows down. GetNode returns null unless
    // exactly one node matches, and the overload for nodes then returns false.
    return PerformMouseMoveToNode(path.GetNode(nullptr, ParentToChildIdContainer::kPreferIndex));
}

bool MouseAction::PerformMouseMoveToNode(const ParentToChildIdContainer& path, const PointT<long>& offset)
{
    return PerformMouseMoveToNode(path.GetNode(nullptr, ParentToChildIdContainer::kPreferIndex), offset);
}

// An empty path means that mLocation is a screen point already; otherwise it is relative to the
// node, which is looked up anew each time the action is played.
bool MouseAction::Play()
{
    const ParentToChildIdContainer path = GetNodeIdentifier();
    return path.empty() ? PlayWithoutNode() : PlayAgainstNode();
}

bool MouseAction::PlayAgainstNode()
{
    return PlayAgainstNode(GetNodeIdentifier().GetNodeToPlay());
}

bool MouseAction::PlayAgainstNode(UI_NodePtr node)
{
    if (!node)
        return false;
    // A location that a script damaged must not move the pointer at all.
    if (!std::isfinite(mLocation.x) || !std::isfinite(mLocation.y))
        return false;
    const PointF stored = mLocation;
    // PlayWithoutNode reads mLocation as a screen point, so the member holds the converted point
    // for the length of that call. For an unscaled node with its origin at (100, 50), a stored (5,
    // 7) plays at (105, 57).
    mLocation = node->UI_LocalToGlobalF(stored);
    const bool played = PlayWithoutNode();
    // Restored after failure too; otherwise the next play would convert a point that is already
    // global.
    mLocation = stored;
    return played;
}

// Expects mLocation in screen coordinates. The pointer moves for every type, wheel and clicks
// included, and nothing is pressed if the move fails.
bool MouseAction::PlayWithoutNode()
{
    long x = 0;
    long y = 0;
    if (!RoundToScreen(mLocation.x, x) || !RoundToScreen(mLocation.y, y))
        return false;
    if (!PerformMouseMove(PointT<long>(x, y)))
        return false;
    switch (mType) {
    case kButtonDown:
        return PerformMouseButtonDown(mButton);
    case kButtonUp:
        return PerformMouseButtonUp(mButton);
    case kMove:
        return true;
    case kWheel:
        return PerformMouseWheel(mWheelDelta);
    case kClick:
        return PerformMouseButtonClick(mButton, mClicks);
    // kNone and unknown numbers from a script end here, after the pointer has moved.
    default:
        return false;
    }
}

// Stores the event first against the node that dispatched it, then against the child under the
// pointer if there is one. The click count is not touched, as presses and releases are recorded as
// separate actions.
bool MouseAction::RecordInto(double timestamp, UI_NodePtr dispatchNode, const MouseEvent& event)
{
    SetTimestamp(timestamp);
    SetNodeIdentifier(ParentToChildIdContainer(dispatchNode, nullptr));
    mType = QeluiMouseActionToAutomationMouseAction(event.GetAction());
    mButton = QeluiMouseButtonToAutomationMouseButton(event.GetButton());
    mLocation = event.GetPosition();
    mRecordedLocation = event.GetPosition();
    mWheelDelta = event.GetMouseWheelDelta();
    // Without a node the path is empty, so playback takes the position as a screen point.
    if (!dispatchNode)
        return true;
    // A copy, because the hit test receives its address and can change it to the child's
    // coordinates. mRecordedLocation keeps the position the event came with.
    PointF point = event.GetPosition();
    if (const auto [hit, child] = dispatchNode->GetChildHit(/*recursive=*/true, /*skipOSChildren=*/false, &point);
        hit && *child) {
        // Path and location must change together, since playback converts the location with the
        // node that the path names.
        SetNodeIdentifier(ParentToChildIdContainer(*child, nullptr));
        mLocation = point;
    }
    return true;
}

// No event maps to kClick, which can come only from elsewhere, such as a script. Any other event
// becomes kNone, which does not play.
MouseAction::ActionType MouseAction::QeluiMouseActionToAutomationMouseAction(const MouseEvent::Action& action)
{
    switch (action) {
    case MouseEvent::Action::ButtonDown:
        return kButtonDown;
    case MouseEvent::Action::ButtonUp:
        return kButtonUp;
    case MouseEvent::Action::Move:
        return kMove;
    case MouseEvent::Action::Wheel:
        return kWheel;
    default:
        return kNone;
    }
}

MouseEvent::Action MouseAction::AutomationMouseActionToQeluiMouseAction(const ActionType& type)
{
    switch (type) {
    case kButtonDown:
        return MouseEvent::Action::ButtonDown;
    case kButtonUp:
        return MouseEvent::Action::ButtonUp;
    case kMove:
        return MouseEvent::Action::Move;
    case kWheel:
        return MouseEvent::Action::Wheel;
    // kClick and kNone have no single event to stand for them and give the zero value of the
    // enumeration.
    default:
        return MouseEvent::Action{};
    }
}

MouseAction::Button MouseAction::QeluiMouseButtonToAutomationMouseButton(const ui::MouseButton& button)
{
    switch (button) {
    case ui::MouseButton::Left:
        return kLeft;
    case ui::MouseButton::Middle:
        return kMiddle;
    case ui::MouseButton::Right:
        return kRight;
    default:
        return kNoButton;
    }
}

ui::MouseButton MouseAction::AutomationMouseButtonToQeluiMouseButton(const Button& button)
{
    switch (button) {
    case kLeft:
        return ui::MouseButton::Left;
    case kMiddle:
        return ui::MouseButton::Middle;
    case kRight:
        return ui::MouseButton::Right;
    default:
        return ui::MouseButton::None;
    }
}

MouseAction::WheelAxis MouseAction::QeluiWheelAxisToAutomationWheelAxis(const MouseEvent::WheelAxis& axis)
{
    return axis == MouseEvent::WheelAxis::Vertical ? kVertical : kHorizontal;
}

MouseEvent::WheelAxis MouseAction::AutomationWheelAxisToQeluiWheelAxis(const WheelAxis& axis)
{
    return axis == kVertical ? MouseEvent::WheelAxis::Vertical : MouseEvent::WheelAxis::Horizontal;
}

bool MouseAction::Serialize(PropList& event) const
{
    PropList* values = BeginSerialize(event, scriptkeys::kMouseAction);
    if (!values)
        return false;
    // The enumerations are stored as plain numbers, so renumbering them would change the meaning
    // of existing scripts.
    values->SetValue(kTypeKey, static_cast<std::int32_t>(mType));
    values->SetValue(kButtonKey, static_cast<std::int32_t>(mButton));
    values->SetValue(kClicksKey, mClicks);
    values->SetValue(kLocationXKey, mLocation.x);
    values->SetValue(kLocationYKey, mLocation.y);
    values->SetValue(kWheelKey, mWheelDelta);
    values->SetValue(kRecordedXKey, mRecordedLocation.x);
    values->SetValue(kRecordedYKey, mRecordedLocation.y);
    return EndSerialize(event);
}

bool MouseAction::Deserialize(const PropList& event)
{
    const PropList* values = BeginDeserialize(event, scriptkeys::kMouseAction);
    if (!values)
        return false;
    std::int32_t type = 0;
    std::int32_t button = 0;
    std::int32_t wheel = 0;
    // Clicks and location are kept as soon as read; type, button and wheel only when all six were there.
    const bool complete = values->GetValue(kTypeKey, type) && values->GetValue(kButtonKey, button) &&
                          values->GetValue(kClicksKey, mClicks) && values->GetValue(kLocationXKey, mLocation.x) &&
                          values->GetValue(kLocationYKey, mLocation.y) && values->GetValue(kWheelKey, wheel);
    if (!complete)
        return false;
    // The numbers are not checked here. An unknown type fails when played, in PlayWithoutNode, and
    // an unknown button finds no entry in kButtonFlags.
    mType = static_cast<ActionType>(type);
    mButton = static_cast<Button>(button);
    mWheelDelta = wheel;
    // The recorded position is optional and playback does not use it. It is reset first, so that a
    // list without these keys does not leave the position of an earlier load behind.
    mRecordedLocation = {};
    values->GetValue(kRecordedXKey, mRecordedLocation.x);
    values->GetValue(kRecordedYKey, mRecordedLocation.y);
    return true;
}

} // namespace qelui::automateui
