#pragma once

#include <qelui/automation/actions/Action.h>
#include <qelui/ui/input/MouseEvent.h>

#include <cstdint>

namespace qelui::automateui {

/// A press, release, move, wheel turn or click of the mouse. The location is in the local coordinates of the node
/// that the path names, or on the screen when the path is empty. Play always turns the vertical wheel.
class QELUI_API MouseAction : public Action {
public:
    enum ActionType : std::int32_t { kNone = 0, kButtonDown = 1, kButtonUp = 2, kMove = 3, kWheel = 4, kClick = 5 };
    enum Button : std::int32_t { kNoButton = 0, kLeft = 1, kMiddle = 2, kRight = 4 };
    enum WheelAxis : std::int32_t { kHorizontal = 0, kVertical = 1 };

    /// More clicks than this in one action are refused: a damaged script must not hold the program.
    static constexpr unsigned long kMaxClicks = 100;
    /// One wheel notch, in the system's units.
    static constexpr long kWheelUnitsPerNotch = WHEEL_DELTA;

    ActionType GetActionType() const { return mType; }
    void SetActionType(ActionType type) { mType = type; }
    Button GetButton() const { return mButton; }
    void SetButton(Button button) { mButton = button; }
    std::uint32_t GetNumClicks() const { return mClicks; }
    void SetNumClicks(std::uint32_t clicks) { mClicks = clicks; }
    PointF GetLocation() const { return mLocation; }
    void SetLocation(const PointF& location) { mLocation = location; }
    /// In notches.
    std::int32_t GetWheelDelta() const { return mWheelDelta; }
    void SetWheelDelta(std::int32_t notches) { mWheelDelta = notches; }
    /// Where the event was recorded, in the coordinates of the node that it was dispatched to; not played.
    PointF GetRecordedGlobalLocation() const { return mRecordedLocation; }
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

    static bool PerformMouseMove(const PointT<long>& screenPoint);
    /// False, sending nothing, without a button.
    static bool PerformMouseButtonDown(Button button);
    static bool PerformMouseButtonUp(Button button);
    /// Down and up as often as `clicks` says, up to the first failure; more than kMaxClicks send nothing.
    static bool PerformMouseButtonClick(Button button, unsigned long clicks);
    /// The vertical wheel; false, sending nothing, when the units do not fit the record.
    static bool PerformMouseWheel(long notches);
    /// To the node's centre, or to its top left corner plus an offset in its coordinates.
    static bool PerformMouseMoveToNode(ui::UI_NodePtr node);
    static bool PerformMouseMoveToNode(ui::UI_NodePtr node, const PointT<long>& offset);
    static bool PerformMouseMoveToNode(const ParentToChildIdContainer& path);
    static bool PerformMouseMoveToNode(const ParentToChildIdContainer& path, const PointT<long>& offset);

    static ActionType QeluiMouseActionToAutomationMouseAction(const ui::MouseEvent::Action& action);
    static ui::MouseEvent::Action AutomationMouseActionToQeluiMouseAction(const ActionType& type);
    static Button QeluiMouseButtonToAutomationMouseButton(const ui::MouseButton& button);
    static ui::MouseButton AutomationMouseButtonToQeluiMouseButton(const Button& button);
    static WheelAxis QeluiWheelAxisToAutomationWheelAxis(const ui::MouseEvent::WheelAxis& axis);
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
