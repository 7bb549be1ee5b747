#pragma once

#include <qelui/automation/actions/ParentToChildIdContainer.h>

#include <qelui/core/utility/RefCountedObject.h>

#include <boost/intrusive_ptr.hpp>

#include <deque>

namespace qelui::automateui {

class Action;
/// A counted reference; an action lives while a list, the player or a host holds one.
using ActionPtr = boost::intrusive_ptr<Action>;
/// Actions in the order they are played, oldest first.
using ActionList = std::deque<ActionPtr>;

/// One timed step of user input, aimed at the node that its path names. The recorder makes actions from live
/// events, scripts store them and the player replays them as system input. No operation raises: play and the
/// input operations answer false when they fail.
class QELUI_API Action : public qelcore::utility::RefCountedObject {
public:
    /// Seconds from the start of the recording or script.
    double GetTimestamp() const { return mTimestamp; }
    /// Seconds from the start of the recording or script; the player waits until then before it plays the action.
    void SetTimestamp(double timestamp) { mTimestamp = timestamp; }

    /// The path from a root window down to the node that the action was aimed at.
    ParentToChildIdContainer GetNodeIdentifier() const { return mNodeIdentifier; }
    /// The player moves the pointer to the node that `path` names before it plays a mouse action.
    void SetNodeIdentifier(const ParentToChildIdContainer& path) { mNodeIdentifier = path; }

    /// Sends the action's input; true when all of it was sent.
    virtual bool Play() = 0;
    /// Replaces an event list of a script by this action.
    virtual bool Serialize(qelcore::proplist::PropList& event) const = 0;
    /// Reads an event list; after a false the action keeps what was read.
    virtual bool Deserialize(const qelcore::proplist::PropList& event) = 0;

    /// Makes an action of the kind that the event names and reads it, also when reading fails part way. False,
    /// with `action` as it was, when the event names no kind.
    static bool DeserializeUnknownAction(const qelcore::proplist::PropList& event, ActionPtr& action);

protected:
    /// Writes the timestamp and makes the path's and the kind's sub-lists; null when either cannot be made.
    qelcore::proplist::PropList* BeginSerialize(qelcore::proplist::PropList& event, std::string_view kind) const;
    /// Writes the path into the event made by BeginSerialize.
    bool EndSerialize(qelcore::proplist::PropList& event) const;
    /// Reads timestamp and path, and answers the kind's sub-list, or null when any of them is missing.
    const qelcore::proplist::PropList* BeginDeserialize(const qelcore::proplist::PropList& event,
                                                        std::string_view kind);

private:
    double mTimestamp = 0;
    ParentToChildIdContainer mNodeIdentifier;
};

/// The keys of a script's event lists.
namespace scriptkeys {
/// The time of an event, in seconds.
inline constexpr char kTimestamp[] = "Timestamp";
/// The path of the node that an event was aimed at.
inline constexpr char kNodeID[] = "NodeID";
/// The sub-list of a key event.
inline constexpr char kKeyboardAction[] = "KeyboardAction";
/// The sub-list of a mouse event.
inline constexpr char kMouseAction[] = "MouseAction";
/// The sub-list of a pick in a window's menu bar.
inline constexpr char kMenuItemAction[] = "MenuItemAction";
/// The sub-list of a pick in a context menu.
inline constexpr char kContextMenuItemAction[] = "ContextMenuItemAction";
} // namespace scriptkeys

} // namespace qelui::automateui
