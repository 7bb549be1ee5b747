/*
 * Keeps what stored actions have in common: a timestamp, the node path under kNodeID and one
 * sub-list named after the kind. KeyboardAction shows the order of calls: BeginSerialize, fill the
 * sub-list it returns, then EndSerialize; reading starts with BeginDeserialize.
 * DeserializeUnknownAction picks the class by the sub-list that an event holds, then lets the new
 * action read itself.
 */
#include <qelui/automation/actions/Action.h>
#include <qelui/automation/actions/KeyboardAction.h>
#include <qelui/automation/actions/MenuAction.h>
#include <qelui/automation/actions/MouseAction.h>
#include <qelui/ui/node/UI_Node.h>

namespace qelui::automateui {

using qelcore::proplist::PropList;

namespace {

/// A new action of the first kind that the event holds, in the order in which kinds are looked for.
ActionPtr MakeActionForEvent(const PropList& event)
{
    if (event.GetSubList(scriptkeys::kKeyboardAction))
        return qelcore::utility::MakeRef<KeyboardAction>();
    if (event.GetSubList(scriptkeys::kMouseAction))
        return qelcore::utility::MakeRef<MouseAction>();
    if (event.GetSubList(scriptkeys::kMenuItemAction))
        return qelcore::utility::MakeRef<MenuItemAction>();
    if (event.GetSubList(scriptkeys::kContextMenuItemAction))
        return qelcore::utility::MakeRef<ContextMenuItemAction>();
    return nullptr;
}

} // namespace

PropList* Action::BeginSerialize(PropList& event, std::string_view kind) const
{
    event.Clear();
    // Only makes room for the path; EndSerialize looks this list up again and fills it.
    if (!event.NewSubList(scriptkeys::kNodeID))
        return nullptr;
    PropList* values = event.NewSubList(kind);
    if (values)
        event.SetValue(scriptkeys::kTimestamp, mTimestamp);
    return values;
}

bool Action::EndSerialize(PropList& event) const
{
    PropList* path = event.GetSubList(scriptkeys::kNodeID);
    return path && mNodeIdentifier.Serialize(*path);
}

const PropList* Action::BeginDeserialize(const PropList& event, std::string_view kind)
{
    // A null result may come after mTimestamp or mNodeIdentifier has already changed.
    if (!event.GetValue(scriptkeys::kTimestamp, mTimestamp))
        return nullptr;
    const PropList* path = event.GetSubList(scriptkeys::kNodeID);
    if (!path || !mNodeIdentifier.Deserialize(*path))
        return nullptr;
    return event.GetSubList(kind);
}

bool Action::DeserializeUnknownAction(const PropList& event, ActionPtr& action)
{
    ActionPtr made = MakeActionForEvent(event);
    if (!made)
        return false;
    // Set only once a kind is found, so an unknown event leaves the caller's pointer as it was.
    action = made;
    action->Deserialize(event);
    return true;
}

} // namespace qelui::automateui
