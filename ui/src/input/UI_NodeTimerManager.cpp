/*
 * Owns timer records in a table keyed by their own address, while nodes keep lists of plain
 * pointers to them. A pointer counts as live only while the table has it, so each lookup goes
 * through the table before the record is read.
 */
#include <qelui/ui/input/UI_NodeTimerManager.h>

namespace qelui::ui {

UI_NodeTimerManager::UI_NodeTimerManager(UI_Node* managerNode, Factory factory)
    : mManagerNode(managerNode), mFactory(factory)
{
    Require(factory != nullptr);
}

UI_NodeTimerManager::~UI_NodeTimerManager() = default;

UI_NodeTimerData* UI_NodeTimerManager::CreateTimer(UI_Node* target, long timerID, float seconds)
{
    const boost::intrusive_ptr<UI_NodeTimerData> record = mFactory(mManagerNode, target, timerID, seconds);
    Require(record != nullptr);
    mTimers.emplace(record.get(), record);
    // The plain pointer stays valid as long as the table's entry holds its reference.
    return record.get();
}

UI_NodeTimerData* UI_NodeTimerManager::GetTimerData(UI_NodeTimerData* record) const
{
    // Compares the address without reading through it, so a pointer to a removed record may be
    // passed and gives null.
    return mTimers.contains(record) ? record : nullptr;
}

bool UI_NodeTimerManager::RemoveTimer(const UI_Node* node, long timerID, TimerList* nodeTimers)
{
    for (auto entry = nodeTimers->begin(); entry != nodeTimers->end(); ++entry) {
        const auto timer = GetTimerDataIter(node, *entry);
        if (timer != mTimers.end() && timer->second->GetTimerID() == timerID) {
            // Erasing invalidates the loop's iterator, so the method returns at once, having
            // removed the first match only.
            nodeTimers->erase(entry);
            mTimers.erase(timer);
            return true;
        }
    }
    return false;
}

void UI_NodeTimerManager::RemoveAllTimers(const UI_Node* node, TimerList* nodeTimers)
{
    for (UI_NodeTimerData* record : *nodeTimers) {
        if (const auto timer = GetTimerDataIter(node, record); timer != mTimers.end())
            mTimers.erase(timer);
    }
    nodeTimers->clear();
}

void UI_NodeTimerManager::RemoveAllTimers()
{
    // The nodes' own lists keep their pointers; later lookups simply fail to find them.
    mTimers.clear();
}

UI_NodeTimerManager::Timers::iterator UI_NodeTimerManager::GetTimerDataIter(const UI_Node* node,
                                                                            UI_NodeTimerData* record)
{
    const auto timer = mTimers.find(record);
    // A record that belongs to another node is treated as not found, so a node cannot remove it
    // through its list.
    return timer != mTimers.end() && timer->second->GetNode() == node ? timer : mTimers.end();
}

} // namespace qelui::ui
