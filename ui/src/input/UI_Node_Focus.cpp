/*
 * Moves the keyboard focus between nodes. The manager stores the leaf, and every node on the path
 * from the root to it carries a focus flag. A change compares the old path with the new one, sets
 * the leaf, updates the flags and the OS focus of the nodes that differ, and tells the changed
 * nodes last. Hooks run in the middle of this and may move the focus themselves, so the leaf is
 * read again after each stage and the flags are rebuilt if it has moved.
 */
#include <qelui/ui/node/UI_Node.h>

#include "input/HeldNodes.h"

#include <qelui/ui/node/UI_NodeManager.h>

namespace qelui::ui {

namespace {

bool IsOnFocusPath(const UI_Node& node)
{
    const UI_Node* leaf = UI_Node::UI_GetKeyboardFocusLeafNode();
    return leaf && (leaf == &node || leaf->UI_IsChildOf(node));
}

} // namespace

bool UI_Node::UI_WantsKeyboardFocus() const
{
    return false;
}

bool UI_Node::UI_WantsKeyboardFocusFromAdvance() const
{
    return false;
}

bool UI_Node::UI_InvalidateOnKeyboardFocusChange(bool) const
{
    return false;
}

bool UI_Node::UI_HasKeyboardFocus(bool leafOnly) const
{
    // The flag is also set on the leaf's ancestors; leafOnly narrows the answer to the leaf
    // itself.
    return mHasKeyboardFocus && (!leafOnly || UI_GetKeyboardFocusLeafNode() == this);
}

UI_Node* UI_Node::UI_GetKeyboardFocusLeafNode()
{
    const UI_NodeManager* manager = UI_NodeManager::Get();
    return manager ? manager->GetKeyboardFocusLeafNode() : nullptr;
}

UI_Node* UI_Node::UI_GetPreviousKeyboardFocusNode()
{
    const UI_NodeManager* manager = UI_NodeManager::Get();
    return manager ? manager->GetPreviousKeyboardFocusLeafNode() : nullptr;
}

void UI_Node::UI_ClearPreviousKeyboardFocus()
{
    if (UI_NodeManager* manager = UI_NodeManager::Get())
        manager->SetPreviousKeyboardFocusLeafNode(nullptr);
}

UI_Node* UI_Node::UI_GetFirstFocusableChildNode()
{
    // Depth first: a child is asked before its own descendants, and those before the next sibling.
    // The starting node itself is not considered.
    for (const UI_NodePtr& child : Children()) {
        if (child->UI_WantsKeyboardFocus())
            return child.get();
        if (UI_Node* descendant = child->UI_GetFirstFocusableChildNode())
            return descendant;
    }
    return nullptr;
}

// Moving the focus

bool UI_Node::UI_GainKeyboardFocus(FocusChangeReason reason)
{
    if (reason == FocusChangeReason::Advance && !UI_WantsKeyboardFocusFromAdvance())
        return false;
    // A node that does not want the focus offers it to its parent, and so on upwards. The answer
    // is still false, even if an ancestor took it, because this node did not.
    if (!UI_WantsKeyboardFocus()) {
        if (const HeldNode parent(UI_GetParentNode()); parent)
            parent->UI_GainKeyboardFocus(reason);
        return false;
    }

    UI_NodeManager* manager = UI_NodeManager::Get();
    UI_Node* oldLeaf = manager->GetKeyboardFocusLeafNode();
    if (oldLeaf == this)
        return true;

    // With an old path root, a, b and a new path root, c, the nodes a and b lose the focus and c
    // gains it; root is on both and is left alone.
    const HeldNodes oldPath = HeldNodes::PathTo(oldLeaf);
    const HeldNodes newPath = HeldNodes::PathTo(this);
    std::vector<UI_Node*> changed;
    {
        UI_NodeManager::UpdatingFocus updating(manager);
        // The leaf is set before any hook runs, so that a different leaf afterwards shows that a
        // hook has moved the focus.
        manager->SetKeyboardFocusLeafNode(this);
        UI_SetKeyboardFocusState(/*focused=*/false, oldPath.Beyond(newPath), oldLeaf, &changed, reason);
        if (manager->GetKeyboardFocusLeafNode() == this)
            UI_SetKeyboardFocusState(/*focused=*/true, newPath.Beyond(oldPath), this, &changed, reason);

        // Checked once more because the gaining hooks may move the focus too. Both paths then hold
        // flags from an abandoned change.
        if (manager->GetKeyboardFocusLeafNode() != this) {
            RestoreFocusFlags(oldPath);
            RestoreFocusFlags(newPath);
        }
    }
    // Told only after the guard's scope has ended and the flags are settled, so a listener sees
    // the final state.
    UI_DispatchFocusChange(changed, reason);
    return true;
}

void UI_Node::UI_GainKeyboardFocusFromOS()
{
    const UI_NodeManager* manager = UI_NodeManager::Get();
    // The OS may report the focus as a result of a change under way here, which must not start a
    // second one. If a descendant already has the focus, the report for its ancestor does not take
    // it away.
    if (manager && !manager->IsUpdatingFocus() && !IsOnFocusPath(*this))
        UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
}

void UI_Node::UI_LoseKeyboardFocus()
{
    KeepAlive self(this);
    const HeldNode parent(UI_GetParentNode());
    // False may also mean that a node above the parent took the focus. This node is then off the
    // focus path, and the call below finds nothing to lose.
    if (!parent || !parent->UI_GainKeyboardFocus(FocusChangeReason::Transferred))
        UI_UpdateKeyboardFocusStateDueToLoss();
}

void UI_Node::UI_UpdateKeyboardFocusStateDueToLoss()
{
    const HeldNodes path = HeldNodes::PathTo(UI_GetKeyboardFocusLeafNode());
    const auto losing = path.From(this);
    if (losing.empty())
        return;

    UI_NodeManager* manager = UI_NodeManager::Get();
    // The focus falls back to the node just above the part that loses it: with a path root, a, b,
    // losing it at a leaves root as the leaf.
    UI_Node* newLeaf = path.Above(losing);
    std::vector<UI_Node*> changed;
    {
        UI_NodeManager::UpdatingFocus updating(manager);
        manager->SetKeyboardFocusLeafNode(newLeaf);
        UI_SetKeyboardFocusState(/*focused=*/false, losing, losing.back(), &changed, FocusChangeReason::Lost);
        if (manager->GetKeyboardFocusLeafNode() != newLeaf)
            RestoreFocusFlags(path);
    }
    UI_DispatchFocusChange(changed, FocusChangeReason::Lost);
}

void UI_Node::UI_SetKeyboardFocusState(bool focused, std::span<UI_Node* const> nodes, UI_Node* leaf,
                                       std::vector<UI_Node*>* changed, FocusChangeReason reason)
{
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (manager->IsGroupingFocusChanges())
        return;
    UI_NodeManager::UpdatingFocus updating(manager);

    // The caller chooses the final flag, since a node can cease to be the leaf and yet stay on the
    // path. The OS is told before the flag changes.
    const auto change = [&](UI_Node* node, bool hasFocusAfterwards) {
        if (node->UI_InvalidateOnKeyboardFocusChange(node == leaf))
            node->UI_Invalidate();
        if (!manager->IsSuspendingOSFocusChanges()) {
            node->UI_NotifyBeforeFocusChangeWithOS(focused, reason);
            if (focused)
                node->UI_SetKeyboardFocusWithOS();
            else
                node->UI_ClearKeyboardFocusWithOS();
        }
        node->mHasKeyboardFocus = hasFocusAfterwards;
        changed->push_back(node);
    };

    // A leaf that passes the focus to its own descendant stays on the path.
    if (nodes.empty() && leaf)
        change(leaf, focused || leaf->mHasKeyboardFocus);
    // The leaf is handled even if its flag already matches, because its role changes; other nodes
    // are skipped when there is nothing to change.
    for (UI_Node* node : nodes) {
        if (node == leaf || node->mHasKeyboardFocus != focused)
            change(node, focused);
    }
}

void UI_Node::RestoreFocusFlags(std::span<UI_Node* const> nodes)
{
    // Derived from the manager's current leaf, so the result is right wherever a hook has moved
    // the focus.
    for (UI_Node* node : nodes)
        node->mHasKeyboardFocus = IsOnFocusPath(*node);
}

void UI_Node::UI_SetKeyboardFocusLeafNode(UI_Node* node)
{
    // Passes the request to the node without touching the manager's leaf or the flags; null does
    // nothing.
    if (node)
        node->UI_SetKeyboardFocusWithOS();
}

void UI_Node::UI_ClearKeyboardFocusWithOS() {}

// Notifications

void UI_Node::UI_DispatchFocusChange(std::span<UI_Node* const> changed, FocusChangeReason reason)
{
    if (UI_NodeManager::Get()->IsGroupingFocusChanges())
        return;
    for (UI_Node* node : changed)
        node->UI_FocusChanged(reason);
}

void UI_Node::UI_FocusChanged(FocusChangeReason reason)
{
    NotifyFocusChanged(this, reason);
}

void UI_Node::NotifyFocusChanged(UI_Node* node, FocusChangeReason reason) const
{
    // A listener may release the node, which the remaining listeners still receive.
    KeepAlive held(node);
    mFocusChangedFunctions.CallEach(node, reason);
}

void UI_Node::UI_NotifyBeforeFocusChangeWithOS(bool gaining, FocusChangeReason reason)
{
    mBeforeFocusChangeFunctions.CallEach(gaining, reason);
}

void UI_Node::InstallFocusChangedFunction(SharedFunction<void(UI_Node*, FocusChangeReason)> function)
{
    mFocusChangedFunctions.Add(std::move(function));
}

void UI_Node::UI_SetNotifyBeforeChangingFocusWithOS(SharedFunction<void(bool, FocusChangeReason)> function)
{
    mBeforeFocusChangeFunctions.Add(std::move(function));
}

} // namespace qelui::ui
