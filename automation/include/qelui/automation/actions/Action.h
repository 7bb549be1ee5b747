#pragma once

#include <qelui/automation/actions/ParentToChildIdContainer.h>

#include <qelui/core/utility/RefCountedObject.h>

#include <boost/intrusive_ptr.hpp>

#include <deque>

namespace qelui::automateui {

class Action;
using ActionPtr = boost::intrusive_ptr<Action>;
using ActionList = std::deque<ActionPtr>;

/// One timed step of user input, aimed at the node that its path names. The recorder makes actions from live
/// events, scripts store them and the player replays them as system input. No operation raises: play and the
/// input operations answer false when they fail.
class QELUI_API Action : public qelcore::utility::RefCountedObject {
public:
    /// Seconds from the start of the recording or script.
    double GetTimestamp() const { return mTimestamp; }
    void SetTimestamp(double timestamp) { mTimestamp = timestamp; }

    ParentToChildIdContainer GetNodeIdentifier() const { return mNodeIdentifier; }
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
inline constexpr char kTimestamp[] = "Timestamp";
inline constexpr char kNodeID[] = "NodeID";
inline constexpr char kKeyboardAction[] = "KeyboardAction";
inline constexpr char kMouseAction[] = "MouseAction";
inline constexpr char kMenuItemAction[] = "MenuItemAction";
inline constexpr char kContextMenuItemAction[] = "ContextMenuItemAction";
} // namespace scriptkeys

} // namespace qelui::automateui
