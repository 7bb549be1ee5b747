// The disabled state, and the notifications of changes to a node.

#include <qelui/ui/node/UI_Node.h>

#include <qelui/ui/node/UI_NodeManager.h>

namespace qelui::ui {

// A node without a parent gets false here, even when it is shown itself.
bool UI_Node::UI_AreAllParentsVisible() const
{
    const UI_Node* parent = UI_GetParentNode();
    return UI_IsShown() && parent && parent->UI_AreAllParentsVisible();
}

// Only this node's own flag changes, so its parent-disabled flag is skipped on the way down. The
// children are given UI_IsDisabled() rather than the argument, because a hook run by
// UI_SetSelfDisabled may have changed the state again.
void UI_Node::UI_SetDisabled(bool disabled)
{
    if (UI_GetSelfDisabled() == disabled)
        return;
    const KeepAlive keepAlive(this);
    UI_SetSelfDisabled(disabled);
    UI_DispatchParentDisabledChange(/*skipSelf=*/true, UI_IsDisabled());
}

void UI_Node::UI_SetSelfDisabled(bool disabled)
{
    if (UI_GetSelfDisabled() == disabled)
        return;
    const KeepAlive keepAlive(this);
    SetState(kStateSelfDisabled, disabled);

    // The focus is first offered onward from this node's place among its siblings. If it is still
    // here after that, or there is no parent to search, it is dropped, so that a disabled node
    // does not keep it.
    if (disabled && UI_HasKeyboardFocus()) {
        if (mParent)
            UI_AdvanceFocus(/*forward=*/true, mIndex, mParent);
        if (UI_HasKeyboardFocus())
            UI_LoseKeyboardFocus();
    }
    UI_DisabledStateChanged();
}

void UI_Node::UI_SetParentDisabled(bool disabled)
{
    if (UI_GetParentDisabled() == disabled)
        return;
    SetState(kStateParentDisabled, disabled);
    UI_DisabledStateChanged();
}

// Passes a change down the tree. A node whose flag already agrees ends the walk for its subtree,
// since its children were told when that flag was set.
void UI_Node::UI_DispatchParentDisabledChange(bool skipSelf, bool parentDisabled)
{
    if (!skipSelf && UI_GetParentDisabled() == parentDisabled)
        return;
    const KeepAlive keepAlive(this);
    if (!skipSelf) {
        UI_SetParentDisabled(parentDisabled);
        // A node disabled by itself has already disabled its children, so a change above makes no
        // difference to them.
        if (UI_GetSelfDisabled())
            return;
        // Read again, because a hook called by UI_SetParentDisabled may have set the flag
        // differently.
        parentDisabled = UI_GetParentDisabled();
    }

    const bool wasDisabled = UI_IsDisabled();
    ForEachChild([&](UI_Node& child) {
        // When a hook has reversed the state, that change has told all children already.
        if (UI_IsDisabled() == wasDisabled)
            child.UI_DispatchParentDisabledChange(/*skipSelf=*/false, parentDisabled);
    });
}

void UI_Node::UI_DisabledStateChanged()
{
    UI_Invalidate();
    mDisabledStateChangedFunctions.CallEach();
}

void UI_Node::UI_InstallDisabledStateChangedNotifyFunction(SharedFunction<void()> function)
{
    mDisabledStateChangedFunctions.Add(std::move(function));
}

// A transform change skips each subtree in which no node watches for it, and is reported only to
// the watchers. Other changes reach every node, parents before their children.
void UI_Node::UI_DispatchNodeChange(NodeChange change)
{
    const bool transform = change == NodeChange::Transform;
    if (transform && !mTransformWatchedBelow)
        return;
    const KeepAlive keepAlive(this);
    if (!transform || mWatchesTransform)
        UI_NodeChanged(change);
    ForEachChild([change](UI_Node& child) { child.UI_DispatchNodeChange(change); });
}

void UI_Node::UI_WatchTransformChanges()
{
    mWatchesTransform = true;
    MarkTransformWatched();
}

void UI_Node::MarkTransformWatched()
{
    // Every node above one that is marked is marked too, so the walk stops at the first.
    for (UI_Node* node = this; node && !node->mTransformWatchedBelow; node = node->UI_GetParentNode())
        node->mTransformWatchedBelow = true;
}

// A node that is shown or hidden loses its mouse-over state, whichever of the two happened.
void UI_Node::UI_NodeChanged(NodeChange change)
{
    if (change == NodeChange::Visibility)
        SetState(kStateMouseOver, false);
}

void UI_Node::UI_SizeChanged(const RectF&)
{
    mSizeChangedFunctions.CallEach();
}

void UI_Node::UI_InstallSizeChangedNotifyFunction(SharedFunction<void()> function)
{
    mSizeChangedFunctions.Add(std::move(function));
}

void UI_Node::CommitChangeTransaction(CommitChangeReason reason)
{
    mCommitChangedFunctions.CallEach(reason);
}

void UI_Node::InstallCommitChangedNotifyFunction(SharedFunction<void(CommitChangeReason)> function)
{
    mCommitChangedFunctions.Add(std::move(function));
}

// Moves the keyboard focus along with the window's activation. Changes that arrive while the
// manager is itself updating the focus are ignored, so that the two do not interfere.
void UI_Node::UI_ActivationChanged(WindowActivation activation)
{
    const UI_NodeManager* manager = UI_NodeManager::GetConst();
    if (!manager || manager->IsUpdatingFocus())
        return;

    if (activation == WindowActivation::Deactivated) {
        // With the application still in front, the activation went to another of its windows. When
        // the whole application leaves the front, the focus state stays as it is.
        if (manager->IsApplicationFrontmost())
            UI_UpdateKeyboardFocusStateDueToLoss();
        return;
    }
    if (UI_HasKeyboardFocus())
        return;

    if (!manager->IsApplicationFrontmost()) {
        // The application is about to come to the front and to give the focus back to where it was. That is only
        // wrong when it was in another window.
        const UI_Node* previous = manager->GetPreviousKeyboardFocusLeafNode();
        // The earlier focus was here or below this node, or there was none, so nothing has to be
        // taken over.
        if (!previous || previous == this || previous->UI_IsChildOf(*this))
            return;
        UI_ClearPreviousKeyboardFocus();
    }
    UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
}

} // namespace qelui::ui
