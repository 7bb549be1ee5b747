#pragma once

#include <qelui/ui/input/UI_NodeTimerData.h>

#include <boost/intrusive_ptr.hpp>

#include <map>
#include <vector>

namespace qelui::ui {

/// Owns the timers of all nodes in one native window. Nodes reach it through UI_Node::UI_InstallTimer().
class QELUI_API UI_NodeTimerManager {
public:
    /// The records that one node installed, oldest first. The manager owns them.
    using TimerList = std::vector<UI_NodeTimerData*>;

    /// Makes the platform's record, which starts ticking at once.
    using Factory = UI_NodeTimerData* (*)(UI_Node* managerNode, UI_Node* target, long timerID, float seconds);

    /// The timers of the window of `managerNode`; `factory` makes each platform record.
    UI_NodeTimerManager(UI_Node* managerNode, Factory factory);
    UI_NodeTimerManager(const UI_NodeTimerManager&) = default;
    UI_NodeTimerManager& operator=(const UI_NodeTimerManager&) = default;
    virtual ~UI_NodeTimerManager();

    /// The window that owns this manager.
    UI_Node* GetManagerNode() const { return mManagerNode; }

    /// Makes and keeps a record that starts ticking at once; the manager owns it.
    UI_NodeTimerData* CreateTimer(UI_Node* target, long timerID, float seconds);

    /// The record if this manager holds it, else null. Any address may be asked about, as it is not followed.
    UI_NodeTimerData* GetTimerData(UI_NodeTimerData* record) const;

    /// Stops the node's timer with this id and takes it off the node's list; false when there is none.
    bool RemoveTimer(const UI_Node* node, long timerID, TimerList* nodeTimers);

    /// Stops all timers of the node and empties its list.
    void RemoveAllTimers(const UI_Node* node, TimerList* nodeTimers);

    /// Stops the timers of all nodes. Their lists keep entries that mean nothing any more.
    void RemoveAllTimers();

private:
    using Timers = std::map<UI_NodeTimerData*, boost::intrusive_ptr<UI_NodeTimerData>>;

    /// The position of a record, if it is the node's: a stale entry's address may since have gone to another node.
    Timers::iterator GetTimerDataIter(const UI_Node* node, UI_NodeTimerData* record);

    Timers mTimers;
    UI_Node* mManagerNode;
    Factory mFactory;
};

} // namespace qelui::ui
