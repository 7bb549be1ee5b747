#include <qelui/automation/actions/ActionSerializer.h>

#include <qelui/core/files/File.h>
#include <qelui/core/proplist/PropListUtils.h>

#include <string>
#include <vector>

namespace qelui::automateui {

using qelcore::proplist::PropList;

namespace {

constexpr char kHeaderKey[] = "ScriptHeader";
constexpr char kEventListKey[] = "EventList";
constexpr char kVersionKey[] = "VersionInfo";
constexpr char kCreationTimeKey[] = "CreationTime";
constexpr char kCreationOSKey[] = "CreationOS";
constexpr char kCreationOSVersionKey[] = "CreationOSVersion";

constexpr float kScriptVersion = 1.0f;

/// "Event-001" ... "Event-999", "Event-1000". Found by number, since "Event-1000" sorts before "Event-101".
StdString EventKey(std::size_t number)
{
    const std::string digits = std::to_string(number);
    constexpr std::size_t kMinimumDigits = 3;
    return "Event-" + std::string(digits.size() < kMinimumDigits ? kMinimumDigits - digits.size() : 0, '0') + digits;
}

} // namespace

ActionSerializer::ScriptHeaderData ActionSerializer::StandardHeader()
{
    // The texts are what every script of this system has carried; readers may compare them.
    return {kScriptVersion, "Creation Time (not implimented)", "Creation OS (not implimented)",
            "Creation OS Version (not implimented)"};
}

bool ActionSerializer::WriteScript(const ActionList& actions, const ScriptHeaderData& header, PropList& script)
{
    script.Clear();
    PropList* head = script.NewSubList(kHeaderKey);
    if (!head)
        return false;
    head->SetValue(kVersionKey, header.version);
    head->SetValue(kCreationTimeKey, header.creationTime);
    head->SetValue(kCreationOSKey, header.creationOS);
    head->SetValue(kCreationOSVersionKey, header.creationOSVersion);
    // The events are gathered and put in order once: stored one by one, each "Event-1000" and later would go among
    // those before it ("Event-1000" comes before "Event-101") and move them, so that writing grew with the square of
    // the script.
    std::vector<PropList::Entry> events;
    events.reserve(actions.size());
    std::size_t number = 0;
    for (const ActionPtr& action : actions) {
        PropList event;
        if (action)
            action->Serialize(event);
        events.emplace_back(EventKey(++number), PropList::SubList(std::move(event)));
    }
    script.SetValue(kEventListKey, PropList::SubList(PropList(std::move(events))));
    return true;
}

bool ActionSerializer::ReadScript(const PropList& script, ActionList& actions, ScriptHeaderData& header)
{
    actions.clear();
    const PropList* head = script.GetSubList(kHeaderKey);
    if (!head)
        return false;
    header = {};
    head->GetValue(kVersionKey, header.version);
    head->GetValue(kCreationTimeKey, header.creationTime);
    head->GetValue(kCreationOSKey, header.creationOS);
    head->GetValue(kCreationOSVersionKey, header.creationOSVersion);
    const PropList* events = script.GetSubList(kEventListKey);
    if (!events)
        return false;
    for (std::size_t number = 1;; ++number) {
        const PropList* event = events->GetSubList(EventKey(number));
        if (!event)
            return true;
        ActionPtr action;
        if (!Action::DeserializeUnknownAction(*event, action))
            return false;
        actions.push_back(std::move(action));
    }
}

void ActionSerializer::Serialize(const ActionList& actions, const UTF16String& path) const
{
    Serialize(actions, path, StandardHeader());
}

void ActionSerializer::Serialize(const ActionList& actions, const UTF16String& path,
                                 const ScriptHeaderData& header) const
{
    PropList script;
    if (!WriteScript(actions, header, script))
        return;
    try {
        qelcore::proplist::utils::SavePropList(path, script);
    } catch (...) {
        // The file is never left half written, and writing a script reports nothing.
    }
}

bool ActionSerializer::Deserialize(const UTF16String& path, ActionList& actions, ScriptHeaderData& header) const
{
    actions.clear();
    PropList script;
    if (!qelcore::proplist::utils::LoadPropList(path, script, /*ignoreErrors=*/true))
        return false;
    return ReadScript(script, actions, header);
}

bool ActionSerializer::Deserialize(const UTF16String& path, ActionList& actions) const
{
    ScriptHeaderData header;
    return Deserialize(path, actions, header);
}

} // namespace qelui::automateui
