/*
 * Decides which node supplies the tooltip for the node under the mouse, and whether it shows at
 * once or after a delay. A mouse-over change starts at the leaf, whose UI_DisplayToolTip searches
 * upwards for a node with text and then either tells the tooltip manager to show it or starts a
 * timer. Changing a node's text takes the same path when that node's tip is displayed or would be
 * chosen.
 */
#include <qelui/ui/node/UI_Node.h>

#include <qelui/ui/input/InputCapture.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/UI_ToolTipManager.h>

namespace qelui::ui {

void UI_Node::UI_SetToolTip(const UTF16String& text, long width)
{
    if (text == mToolTipText)
        return;
    mToolTipText = text;
    mToolTipWidth = width;

    UI_NodeManager* manager = UI_NodeManager::Get();
    if (!manager)
        return;
    UI_ToolTipManager& tips = *manager->GetToolTipManager();
    const bool concernsPointer =
        tips.OwnerOfDisplayedTip(this) || UI_GetToolTipForDisplay(manager->GetMouseOverLeafNode()) == this;
    // A refusal means nothing should show now, so a tip with the old text must go too.
    if (concernsPointer && !UI_DisplayToolTip(/*force=*/false))
        tips.DisposeTip();
}

UTF16String UI_Node::UI_GetToolTip() const
{
    return mToolTipText;
}

long UI_Node::UI_GetToolTipWidth() const
{
    return mToolTipWidth;
}

bool UI_Node::UI_DisplaysToolTipForChild(const UI_Node*) const
{
    return false;
}

UI_Node* UI_Node::UI_GetToolTipForDisplay(UI_Node* leaf) const
{
    if (!leaf || UI_NodeManager::Get()->GetActiveInputCapture())
        return nullptr;
    for (UI_Node* node = leaf; node; node = node->UI_GetParentNode()) {
        // The leaf needs only a text of its own; an ancestor must also agree to speak for this
        // leaf, which the base class declines.
        if (!node->UI_GetToolTip().empty() && (node == leaf || node->UI_DisplaysToolTipForChild(leaf)))
            return node;
    }
    return nullptr;
}

bool UI_Node::UI_DisplayToolTip(bool force)
{
    UI_NodeManager* manager = UI_NodeManager::Get();
    UI_Node* leaf = manager ? manager->GetMouseOverLeafNode() : nullptr;
    if (!leaf)
        return false;

    UI_ToolTipManager& tips = *manager->GetToolTipManager();
    UI_Node* tipNode = UI_GetToolTipForDisplay(leaf);
    // Both nodes are used again after calls that may run other code, so they are held until the
    // end.
    const KeepAlive self(this), keepTipNode(tipNode);
    // This node's own text wins; the found node's text and width fill in only when it has none.
    const UI_Node* source = tipNode && UI_GetToolTip().empty() ? tipNode : this;
    const UTF16String text = source->UI_GetToolTip();
    if (!tips.GetTipsEnabled() || !tipNode || text.empty()) {
        tips.DisposeTip();
        return false;
    }

    // Only a node's own tip that is not yet displayed waits for the delay. A forced call, a tip
    // already up or one supplied by another node shows at once, and the timer then runs for the
    // display time.
    if (!force && tipNode == this && !tips.OwnerOfDisplayedTip(this)) {
        tips.DisposeTip();
        UI_InstallTimer(tips.GetDisplayDelay(), UI_NodeManager::GetTooltipTimerID());
    } else {
        tips.DisplayTip(text, this, source->UI_GetToolTipWidth());
        tipNode->UI_InstallTimer(UI_ToolTipManager::GetDisplayTime(text), UI_NodeManager::GetTooltipTimerID());
    }
    return true;
}

void UI_Node::UI_UpdateToolTipsAfterMouseOverChange()
{
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (!manager)
        return;
    UI_ToolTipManager& tips = *manager->GetToolTipManager();
    UI_Node* leaf = manager->GetMouseOverLeafNode();
    if (!leaf || !tips.GetTipsEnabled() || !leaf->UI_DisplayToolTip(/*force=*/false))
        tips.DisposeTip();
}

void UI_Node::PostDisposeToolTipCleanup() const
{
    // The delay and the display time share one timer ID, so this cancels whichever is pending on
    // this node.
    const_cast<UI_Node*>(this)->UI_RemoveTimer(UI_NodeManager::GetTooltipTimerID());
}

} // namespace qelui::ui
