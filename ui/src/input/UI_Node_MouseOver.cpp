/*
 * Tracks which nodes lie under the pointer. The manager stores the deepest one and its root, and
 * each node on the path to it carries a state flag. Moves and exits go through the mouse proxy
 * first, then only the nodes on which the old and new paths differ are changed. The paths are held
 * throughout, because the hooks called on the way may take nodes out of the tree.
 */
#include <qelui/ui/node/UI_Node.h>

#include "input/HeldNodes.h"

#include <qelui/ui/input/MouseEvent.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <optional>

namespace qelui::ui {

bool UI_Node::UI_InvalidateOnMouseOverChange(bool) const
{
    return false;
}

void UI_Node::UI_MouseOverChanged() {}

bool UI_Node::UI_IsMouseOver(bool leafOnly) const
{
    return HasState(kStateMouseOver) && (!leafOnly || UI_GetMouseOverLeafNode() == this);
}

UI_Node* UI_Node::UI_GetMouseOverLeafNode()
{
    const UI_NodeManager* manager = UI_NodeManager::Get();
    return manager ? manager->GetMouseOverLeafNode() : nullptr;
}

void UI_Node::UI_InvalidateMouseOverNodes()
{
    // Climbs from the leaf to the root and asks each node about both roles, so one that redraws
    // for either is invalidated.
    for (HeldNode node(UI_GetMouseOverLeafNode()); node; node = HeldNode(node->UI_GetParentNode())) {
        if (node->UI_InvalidateOnMouseOverChange(/*isLeaf=*/false) ||
            node->UI_InvalidateOnMouseOverChange(/*isLeaf=*/true))
            node->UI_Invalidate();
    }
}

void UI_Node::UI_UpdateMouseOverState(const MouseEvent& event)
{
    MouseEvent converted = event;
    UI_Node* proxy = UI_GetMouseProxy(&converted);
    UI_DispatchMouseOverStateToTarget(proxy, converted);
}

void UI_Node::UI_DispatchMouseOverStateToTarget(UI_Node* target, const MouseEvent& event)
{
    // While updates are suspended the stored leaf stays as it was.
    if (!target || UI_NodeManager::Get()->IsSuspendingMouseOverUpdates())
        return;

    PointT<double> point = event.GetExactPosition();
    // The deepest child hit becomes the leaf; if no child is hit, the target itself does.
    const auto [hit, descendant] = target->GetChildHit(/*recursive=*/true, /*skipOSChildren=*/false, &point);
    (hit ? descendant->get() : target)->UI_SetMouseOverLeafNode(event);
}

void UI_Node::UI_SetMouseOverLeafNode(const MouseEvent& event)
{
    UI_NodeManager* manager = UI_NodeManager::Get();
    UI_Node* oldLeaf = manager->GetMouseOverLeafNode();
    if (oldLeaf == this)
        return;

    const HeldNodes oldPath = HeldNodes::PathTo(oldLeaf);
    const HeldNodes newPath = HeldNodes::PathTo(this);
    // Leaving comes before entering. The manager still names the old leaf during both calls, so a
    // hook that asks for the leaf gets that one.
    UI_SetMouseOverState(/*over=*/false, &event, oldPath.Beyond(newPath), oldLeaf);
    UI_SetMouseOverState(/*over=*/true, &event, newPath.Beyond(oldPath), this);

    // What the hooks took out of the tree is not under the pointer any more.
    const auto severed = newPath.Severed();
    // Entering has just set the flag on these nodes. If the new path is root, a, b and a hook
    // removes a, then a and b are cleared and root becomes the leaf.
    for (UI_Node* node : severed)
        node->SetState(kStateMouseOver, false);
    UI_Node* leaf = newPath.Above(severed);

    manager->SetMouseOverLeafNode(leaf);
    manager->SetMouseOverRootNode(leaf->UI_GetRootNode());
    UI_UpdateToolTipsAfterMouseOverChange();
}

void UI_Node::UI_MouseExited(const MouseEvent* event, UI_Node* node)
{
    if (!node)
        return;
    // The proxy may alter the event it is given, so it gets a copy; without an event it gets null.
    std::optional<MouseEvent> copy;
    MouseEvent* converted = event ? &copy.emplace(*event) : nullptr;
    UI_DispatchMouseExitedToTarget(node->UI_GetMouseProxy(converted), converted);
}

void UI_Node::UI_DispatchMouseExitedToTarget(UI_Node* target, const MouseEvent* event)
{
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (manager->IsSuspendingMouseOverUpdates())
        return;

    const HeldNodes path = HeldNodes::PathTo(manager->GetMouseOverLeafNode());
    const auto leaving = path.From(target);
    // The target is not on the path to the current leaf, so the pointer has already left it.
    if (leaving.empty())
        return;

    // Unlike a move, an exit stores the new leaf before the hooks run. It is the node above the
    // part being left.
    manager->SetMouseOverLeafNode(path.Above(leaving));
    UI_SetMouseOverState(/*over=*/false, event, leaving, leaving.back());
    UI_UpdateToolTipsAfterMouseOverChange();
}

void UI_Node::UI_SetMouseOverState(bool over, const MouseEvent* event, std::span<UI_Node* const> nodes, UI_Node* leaf)
{
    std::vector<UI_Node*> changed;
    const auto noteChange = [&](UI_Node* node) {
        changed.push_back(node);
        if (node->UI_InvalidateOnMouseOverChange(node == leaf))
            node->UI_Invalidate();
    };

    // An empty list means that the leaf stays on the path while its role changes, as when the
    // pointer goes from a node into its child. The node is told, but keeps its flag and gets no
    // event.
    if (nodes.empty() && leaf)
        noteChange(leaf);
    for (UI_Node* node : nodes) {
        // Nodes already in the wanted state are skipped, except the leaf, which is handled
        // regardless.
        if (node != leaf && node->HasState(kStateMouseOver) == over)
            continue;
        noteChange(node);
        node->SetState(kStateMouseOver, over);
        // Only nodes being left receive the mouse event, and only if the caller has one.
        if (!over && event)
            UI_DispatchMouseEventToLeaf(node, node, *event);
    }
    // Told after the loop, so each node sees the flags of the whole list already updated.
    UI_DispatchMouseOverChange(changed);
}

void UI_Node::UI_DispatchMouseOverChange(std::span<UI_Node* const> changed)
{
    for (UI_Node* node : changed)
        node->UI_MouseOverChanged();
}

} // namespace qelui::ui
