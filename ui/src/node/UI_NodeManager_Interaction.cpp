// The nodes that the manager points at: filters, modal windows, the focus and the mouse-over path.

#include <qelui/ui/node/UI_NodeManager.h>

#include <qelui/ui/node/UI_WeakNodeRef.h>
#include <qelui/ui/window/OS_Window.h>
#include <qelui/ui/window/UI_ToolTipManager.h>

#include <algorithm>

namespace qelui::ui {
namespace {

// Two nulls count as a match, so callers that test pointers which may be null must rule out a null
// ancestor. Without includeChildren only the very same node matches.
bool IsWithin(const UI_Node* node, const UI_Node* ancestor, bool includeChildren = true)
{
    return node == ancestor || (includeChildren && node && ancestor && node->UI_IsChildOf(*ancestor));
}

// Takes out one entry per call, so a node added twice stays a filter until it is removed twice. A
// node that is not listed is ignored.
void RemoveFirst(std::vector<UI_Node*>& nodes, const UI_Node* node)
{
    if (const auto position = std::ranges::find(nodes, node); position != nodes.end())
        nodes.erase(position);
}

} // namespace

void UI_NodeManager::AddMouseEventFilterNode(UI_Node* node)
{
    if (!node)
        return;
    // Stays set after removal. It tells ForgetNode whether the two filter lists need a search at
    // all, which spares that for nodes that never were filters.
    node->mWasEventFilter = true;
    mMouseEventFilters.push_back(node);
}

void UI_NodeManager::RemoveMouseEventFilterNode(UI_Node* node)
{
    RemoveFirst(mMouseEventFilters, node);
}

void UI_NodeManager::AddKeyboardEventFilterNode(UI_Node* node)
{
    if (!node)
        return;
    node->mWasEventFilter = true;
    mKeyboardEventFilters.push_back(node);
}

void UI_NodeManager::RemoveKeyboardEventFilterNode(UI_Node* node)
{
    RemoveFirst(mKeyboardEventFilters, node);
}

HWND UI_NodeManager::GetSuspendOSMouseActivatePlatformWindow() const
{
    return mSuspendedMouseActivates.empty() ? nullptr : mSuspendedMouseActivates.back();
}

void UI_NodeManager::SetKeyboardFocusLeafNode(UI_Node* node)
{
    // Remembers one step back: after A and then B the previous leaf is A, and dropping the focus
    // makes it B. Setting null twice in a row forgets both.
    mPreviousKeyboardFocusLeaf = std::exchange(mKeyboardFocusLeaf, node);
}

void UI_NodeManager::DropKeyboardFocusSilently()
{
    // Clears the flag on the leaf and all its ancestors directly, without calling their focus-loss
    // methods. It must precede the change of leaf, where the walk starts.
    for (UI_Node* node = mKeyboardFocusLeaf; node; node = node->UI_GetParentNode())
        node->mHasKeyboardFocus = false;
    SetKeyboardFocusLeafNode(nullptr);
}

OS_Window* UI_NodeManager::GetModalWindow() const
{
    return mModalWindows.empty() ? nullptr : mModalWindows.back().window;
}

void UI_NodeManager::PushModalWindow(OS_Window* window)
{
    // A window already on top is not pushed again. The leaf stored with it is the node that gets
    // the focus back when the window is popped.
    if (!HasModalWindow() || GetModalWindow() != window)
        mModalWindows.push_back({window, mKeyboardFocusLeaf});
}

void UI_NodeManager::PopModalWindow(OS_Window* window)
{
    if (!HasModalWindow() || GetModalWindow() != window)
        return;

    // Activating the window below can change the frontmost state, and SetApplicationFrontmost
    // leaves the focus alone during a focus update.
    const UpdatingFocus updating(this);
    // Entries whose scopes ended out of order pop with it, as if each had popped in turn.
    UI_Node* restore = nullptr;
    // The focus restored is that of the last entry popped. With A, B (ended, stored y) and C
    // (stored z), popping C takes B along and restores y, the focus from before B opened; A then
    // stays on top.
    do {
        restore = mModalWindows.back().focusToRestore;
        mModalWindows.pop_back();
    } while (HasModalWindow() && mModalWindows.back().ended);
    // Held weakly, because activating the window below may destroy the node.
    const UI_WeakNodeRef focusToRestore(restore);
    if (OS_Window* below = GetModalWindow())
        below->UI_Activate();

    if (UI_Node* node = focusToRestore.Get())
        node->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    else
        DropKeyboardFocusSilently();
}

void UI_NodeManager::ReplaceWindowFocusNode(const UI_Node* oldNode, UI_Node* replacement, bool includeChildren)
{
    // Goes through the whole stack, not just its top. A null replacement is allowed: popping that
    // entry then drops the focus.
    for (ModalWindow& modal : mModalWindows) {
        if (IsWithin(modal.focusToRestore, oldNode, includeChildren))
            modal.focusToRestore = replacement;
    }
}

void UI_NodeManager::ReplaceMouseOverLeaf(const UI_Node* oldNode, UI_Node* replacement)
{
    // Stops at the first ancestor that also holds the replacement, since the mouse is still over
    // it. With leaf L in P in R and a replacement in R, the state leaves L and P but stays on R. A
    // null replacement clears it up to the root.
    for (UI_Node* node = mMouseOverLeaf; node && !IsWithin(replacement, node); node = node->UI_GetParentNode())
        node->SetState(UI_Node::kStateMouseOver, false);
    mMouseOverLeaf = replacement;

    if (mToolTipManager->OwnerOfDisplayedTip(oldNode))
        mToolTipManager->DisposeTip();
}

void UI_NodeManager::ReplaceInAllCachedNodes(const UI_Node* oldNode, UI_Node* replacement, bool includeChildren)
{
    // A null old node would match each cached pointer that is null and put the replacement there.
    Require(oldNode);
    const KeepAlive keepOld(oldNode);
    const KeepAlive keepReplacement(replacement);
    const auto matches = [&](const UI_Node* node) { return IsWithin(node, oldNode, includeChildren); };

    if (matches(mMouseOverLeaf))
        ReplaceMouseOverLeaf(oldNode, replacement);
    if (matches(mMouseOverRoot))
        mMouseOverRoot = replacement;

    if (matches(mKeyboardFocusLeaf)) {
        const UpdatingFocus updating(this);
        if (!replacement) {
            DropKeyboardFocusSilently();
        } else {
            replacement->UI_GainKeyboardFocus(FocusChangeReason::Transferred);
            // The replacement may have declined the focus. If the leaf still lies in the old
            // subtree, that subtree has to give the focus up.
            if (matches(mKeyboardFocusLeaf)) // Nobody above wants the focus.
                const_cast<UI_Node*>(oldNode)->UI_UpdateKeyboardFocusStateDueToLoss();
        }
    }
    // Must follow the focus change, which stores the old leaf as the previous one.
    if (matches(mPreviousKeyboardFocusLeaf))
        mPreviousKeyboardFocusLeaf = replacement;
    ReplaceWindowFocusNode(oldNode, replacement, includeChildren);
}

// Called from the node's destructor, so it compares by identity only and calls no focus handlers
// on the dying node. Its descendants are forgotten one by one as they are destroyed.
void UI_NodeManager::ForgetNode(const UI_Node& node)
{
    if (mMouseOverLeaf == &node)
        ReplaceMouseOverLeaf(&node, nullptr);
    if (mToolTipManager->OwnerOfDisplayedTip(&node))
        mToolTipManager->ClearOwnerOfDisplayedTip();
    if (mKeyboardFocusLeaf == &node)
        DropKeyboardFocusSilently();

    // Comes after the focus is dropped, because that has just made the dying node the previous
    // leaf.
    for (UI_Node** pointer : {&mMouseOverRoot, &mPreviousKeyboardFocusLeaf, &mCaptureView}) {
        if (*pointer == &node)
            *pointer = nullptr;
    }
    ReplaceWindowFocusNode(&node, nullptr, /*includeChildren=*/false);

    if (node.mWasEventFilter) {
        std::erase(mMouseEventFilters, &node);
        std::erase(mKeyboardEventFilters, &node);
    }
}

void UI_NodeManager::SetApplicationFrontmost(bool frontmost)
{
    mApplicationFrontmost = frontmost;
    // During a focus update only the flag is stored, as moving the focus here would interfere with
    // that update. The installed functions are told in either case.
    if (!IsUpdatingFocus()) {
        if (frontmost) {
            if (mPreviousKeyboardFocusLeaf)
                mPreviousKeyboardFocusLeaf->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
        } else {
            if (HasCapture())
                EndActiveCaptures(/*cancel=*/false);
            if (mKeyboardFocusLeaf)
                mKeyboardFocusLeaf->UI_GetRootNode()->UI_UpdateKeyboardFocusStateDueToLoss();
        }
    }
    NotifyApplicationActivationChanged(frontmost);
}

void UI_NodeManager::BeginUserResizing(UI_Node* node, bool flag)
{
    ++mUserResizing;
    NotifyUserResize(/*starting=*/true, node, flag);
}

void UI_NodeManager::EndUserResizing(UI_Node* node, bool flag)
{
    // Scopes may nest: with two open, the first end takes the count from 2 to 1 and returns, and
    // the second reaches 0 and repaints.
    if (--mUserResizing > 0)
        return;
    const KeepAlive keepAlive(node);
    // Runs with the count already at zero, so repainting no longer puts nodes back on the waiting
    // list.
    InvalidateResizedNodes();
    NotifyUserResize(/*starting=*/false, node, flag);
}

// True means that the node has been put on the list and is repainted when resizing ends; false
// means that no resizing is under way. Listed nodes are kept alive until then.
bool UI_NodeManager::InvalidateNodeAfterUserResize(const UI_Node* node)
{
    Require(node);
    if (!IsUserResizing())
        return false;
    mResizedNodes.emplace(const_cast<UI_Node*>(node));
    return true;
}

void UI_NodeManager::InvalidateResizedNodes()
{
    // The list is emptied before the walk, so a node added while others are invalidated goes into
    // a new list and does not disturb this loop.
    for (const UI_NodePtr& node : std::exchange(mResizedNodes, {}))
        node->UI_Invalidate();
}

} // namespace qelui::ui
