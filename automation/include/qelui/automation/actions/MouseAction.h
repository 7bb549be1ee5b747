#pragma once

#include <qelui/automation/actions/Action.h>
#include <qelui/ui/input/MouseEvent.h>

#include <cstdint>

namespace qelui::automateui {

/// A press, release, move, wheel turn or click of the mouse. The location is in the local coordinates of the node
/// that the path names, or on the screen when the path is empty. Play always turns the vertical wheel.
class QELUI_API MouseAction : public Action {
public:
    /// What Play sends. kClick sends GetNumClicks presses and releases; kNone plays nothing and fails.
    enum ActionType : std::int32_t { kNone = 0, kButtonDown = 1, kButtonUp = 2, kMove = 3, kWheel = 4, kClick = 5 };
    /// The values are the button bits that scripts store.
    enum Button : std::int32_t { kNoButton = 0, kLeft = 1, kMiddle = 2, kRight = 4 };
    /// Recorded from the event; play turns the vertical wheel whatever it says.
    enum WheelAxis : std::int32_t { kHorizontal = 0, kVertical = 1 };

    /// More clicks than this in one action are refused: a damaged script must not hold the program.
    static constexpr unsigned long kMaxClicks = 100;
    /// One wheel notch, in the system's units.
    static constexpr long kWheelUnitsPerNotch = WHEEL_DELTA;

    /// What Play sends.
    ActionType GetActionType() const { return mType; }
    /// Takes effect at the next Play.
    void SetActionType(ActionType type) { mType = type; }
    /// The button that presses, releases and clicks use; kNoButton makes them fail.
    Button GetButton() const { return mButton; }
    /// Takes effect at the next Play.
    void SetButton(Button button) { mButton = button; }
    /// The number of presses of a kClick; more than kMaxClicks send nothing.
    std::uint32_t GetNumClicks() const { return mClicks; }
    /// Takes effect at the next Play.
    void SetNumClicks(std::uint32_t clicks) { mClicks = clicks; }
    /// Where the action plays: in the coordinates of the node that the path names, or screen pixels without a path.
    PointF GetLocation() const { return mLocation; }
    /// `location` is taken as the class says; a value that is not finite makes Play fail.
    void SetLocation(const PointF& location) { mLocation = location; }
    /// In notches.
    std::int32_t GetWheelDelta() const { return mWheelDelta; }
    /// `notches` are whole wheel notches, positive away from the user.
    void SetWheelDelta(std::int32_t notches) { mWheelDelta = notches; }
    /// Where the event was recorded, in the coordinates of the node that it was dispatched to; not played.
    PointF GetRecordedGlobalLocation() const { return mRecordedLocation; }
    /// Kept for the reader of a script; play never uses it.
    void SetRecordedGlobalLocation(const PointF& location) { mRecordedLocation = location; }

    /// Takes an event dispatched to `dispatchNode` and aims it at the deepest shown node under its position.
    bool RecordInto(double timestamp, ui::UI_NodePtr dispatchNode, const ui::MouseEvent& event);

    bool Play() override;
    bool Serialize(qelcore::proplist::PropList& event) const override;
    bool Deserialize(const qelcore::proplist::PropList& event) override;

    /// Plays at the stored location taken as screen pixels. A location that is not finite or does not fit the
    /// screen's integers sends nothing.
    virtual bool PlayWithoutNode();
    /// Plays at the stored location taken in the node's coordinates; false for a null node.
    virtual bool PlayAgainstNode(ui::UI_NodePtr node);
    /// Looks the path up and plays against its one node.
    virtual bool PlayAgainstNode();

    // Synthesised input; positions are screen pixels.

    /// Moves the pointer unless it is there already; false when the system refuses.
    static bool PerformMouseMove(const PointT<long>& screenPoint);
    /// False, sending nothing, without a button.
    static bool PerformMouseButtonDown(Button button);
    /// False, sending nothing, without a button.
    static bool PerformMouseButtonUp(Button button);
    /// Down and up as often as `clicks` says, up to the first failure; more than kMaxClicks send nothing.
    static bool PerformMouseButtonClick(Button button, unsigned long clicks);
    /// The vertical wheel; false, sending nothing, when the units do not fit the record.
    static bool PerformMouseWheel(long notches);
    /// To the node's centre, or to its top left corner plus an offset in its coordinates.
    static bool PerformMouseMoveToNode(ui::UI_NodePtr node);
    /// `offset` is in the node's coordinates, from its top left corner.
    static bool PerformMouseMoveToNode(ui::UI_NodePtr node, const PointT<long>& offset);
    /// To the centre of the one node that `path` names; false when it names none or several.
    static bool PerformMouseMoveToNode(const ParentToChildIdContainer& path);
    /// To the one node that `path` names, at `offset` from its top left corner in its coordinates.
    static bool PerformMouseMoveToNode(const ParentToChildIdContainer& path, const PointT<long>& offset);

    /// kButtonDown, kButtonUp, kMove and kWheel for those events, kNone for any other.
    static ActionType QeluiMouseActionToAutomationMouseAction(const ui::MouseEvent::Action& action);
    /// The event action of the first four types; MouseEvent::Action::None for kNone and kClick.
    static ui::MouseEvent::Action AutomationMouseActionToQeluiMouseAction(const ActionType& type);
    /// kNoButton for a button that scripts have no value for.
    static Button QeluiMouseButtonToAutomationMouseButton(const ui::MouseButton& button);
    /// MouseButton::None for kNoButton.
    static ui::MouseButton AutomationMouseButtonToQeluiMouseButton(const Button& button);
    /// kVertical for a vertical turn, kHorizontal for any other.
    static WheelAxis QeluiWheelAxisToAutomationWheelAxis(const ui::MouseEvent::WheelAxis& axis);
    /// MouseEvent::WheelAxis::Horizontal for anything but kVertical.
    static ui::MouseEvent::WheelAxis AutomationWheelAxisToQeluiWheelAxis(const WheelAxis& axis);

private:
    ActionType mType = kNone;
    Button mButton = kNoButton;
    std::uint32_t mClicks = 0;
    PointF mLocation;
    std::int32_t mWheelDelta = 0;
    PointF mRecordedLocation;
};

} // namespace qelui::automateui
