#include <qelui/ui/node/UI_Node.h>

#include "input/HeldNodes.h"

#include <qelui/ui/input/InputCapture.h>
#include <qelui/ui/input/TouchCapture.h>
#include <qelui/ui/input/UI_NodeTimerManager.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/UI_ToolTipManager.h>

namespace qelui::ui {

UI_NodeTimerManager* UI_Node::UI_GetTimerManager(bool unused)
{
    UI_Node* parent = UI_GetParentNode();
    return parent ? parent->UI_GetTimerManager(unused) : nullptr;
}

const UI_NodeTimerManager* UI_Node::UI_GetTimerManager(bool unused) const
{
    const UI_Node* parent = UI_GetParentNode();
    return parent ? parent->UI_GetTimerManager(unused) : nullptr;
}

void UI_Node::UI_InstallTimer(float seconds, long id)
{
    if (UI_NodeTimerManager* timers = UI_GetTimerManager()) {
        timers->RemoveTimer(this, id, &mInstalledTimers);
        mInstalledTimers.push_back(timers->CreateTimer(this, id, seconds));
    }
}

bool UI_Node::UI_RemoveTimer(long id, bool)
{
    UI_NodeTimerManager* timers = UI_GetTimerManager();
    return timers && timers->RemoveTimer(this, id, &mInstalledTimers);
}

bool UI_Node::UI_DoTimerNotify(long id)
{
    return mTimerNotifyFunctions.CallUntilTrue(id);
}

void UI_Node::UI_InstallTimerNotifyFunction(SharedFunction<bool(long)> function)
{
    mTimerNotifyFunctions.Add(std::move(function));
}

bool UI_Node::UI_DispatchPossibleTimer(UI_NodeTimerData* timer)
{
    const UI_NodeTimerManager* timers = UI_GetTimerManager();
    if (!timers || !timers->GetTimerData(timer))
        return false;

    // Any hook may remove the timer, and its record with it.
    const HeldNode node(timer->GetNode());
    const long id = timer->GetTimerID();
    if (node.Get() != this && !node->UI_IsChildOf(*this))
        return false;

    if (node->UI_DispatchCapturedTimer(id))
        return true;
    if (id == UI_NodeManager::GetTooltipTimerID())
        node->UI_DoToolTipTimer();
    else if (!node->UI_DoTimerNotify(id))
        node->UI_RemoveTimer(id);
    return true;
}

bool UI_Node::UI_DispatchCapturedTimer(long id)
{
    const UI_NodeManager* manager = UI_NodeManager::Get();
    if (const InputCapturePtr capture = manager->GetActiveInputCapture(this); capture && capture->DoTimerNotify(id))
        return true;

    bool claimed = false;
    for (const TouchCapturePtr& capture : manager->GetActiveTouchCapture(this))
        claimed |= capture->DoTimerNotify(id);
    return claimed;
}

void UI_Node::UI_DoToolTipTimer()
{
    // It fires once: first to show the tip, which installs it anew, and then to take the tip away.
    UI_RemoveTimer(UI_NodeManager::GetTooltipTimerID());

    UI_NodeManager* manager = UI_NodeManager::Get();
    UI_Node* leaf = manager->GetMouseOverLeafNode();
    if (!leaf || UI_GetToolTipForDisplay(leaf) != this)
        return;

    UI_ToolTipManager* toolTips = manager->GetToolTipManager();
    if (toolTips->OwnerOfDisplayedTip(this))
        toolTips->DisposeTip();
    else if (manager->IsApplicationFrontmost())
        UI_DisplayToolTip(/*force=*/true);
}

} // namespace qelui::ui
