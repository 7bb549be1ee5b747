// The manager's scope objects.

#include <qelui/ui/node/UI_NodeManager.h>

#include <algorithm>

namespace qelui::ui {

UI_NodeManager::SuspendOSMouseActivates::SuspendOSMouseActivates(UI_NodeManager* manager, HWND window)
    : mManager(manager)
{
    mManager->mSuspendedMouseActivates.push_back(window);
}

// Pops the last entry, whichever window it holds, so these scopes must end in the reverse order of
// their making.
UI_NodeManager::SuspendOSMouseActivates::~SuspendOSMouseActivates()
{
    if (mManager->IsSuspendingOSMouseActivates())
        mManager->mSuspendedMouseActivates.pop_back();
}

UI_NodeManager::GroupingFocusChanges::GroupingFocusChanges(UI_NodeManager* manager, bool keepFocus) : mManager(manager)
{
    // Only the outermost scope acts. An inner one leaves mGrouping empty, by which its destructor
    // knows to do nothing.
    if (mManager->IsGroupingFocusChanges())
        return;
    // Read before the focus is given up, after which the leaf no longer names this node.
    if (keepFocus)
        mNodeToRefocus = mManager->mKeyboardFocusLeaf;
    LoseKeyboardFocus();
    mGrouping.emplace(mManager->mGroupingFocusChanges);
}

UI_NodeManager::GroupingFocusChanges::~GroupingFocusChanges()
{
    if (!mGrouping)
        return;
    GuardedCall([this] {
        // The leaf at this point is whatever took the focus during the group, and it is the
        // fallback if the earlier node is gone or hidden.
        UI_Node* leaf = mManager->mKeyboardFocusLeaf;
        const KeepAlive keepAlive(leaf);
        LoseKeyboardFocus();
        // The group ends before the final gain, so that this one change is handled as an ordinary
        // one.
        mGrouping.reset();

        if (UI_Node* node = mNodeToRefocus && mNodeToRefocus->UI_IsShown() ? mNodeToRefocus.get() : leaf)
            node->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    });
}

void UI_NodeManager::GroupingFocusChanges::LoseKeyboardFocus()
{
    if (UI_Node* leaf = mManager->mKeyboardFocusLeaf)
        leaf->UI_GetRootNode()->UI_LoseKeyboardFocus();
}

UI_NodeManager::NotifyUserResizing::NotifyUserResizing(UI_NodeManager* manager, UI_Node* node)
    : mManager(manager), mNode(node)
{
    // BeginUserResizing raises the count before it notifies. If a notified function throws, the
    // constructor fails and the destructor never runs, so the count must be put back here.
    ScExit undoOnError([&] { --manager->mUserResizing; });
    mManager->BeginUserResizing(mNode, false);
    undoOnError.Dismiss();
}

UI_NodeManager::NotifyUserResizing::~NotifyUserResizing()
{
    GuardedCall([this] { mManager->EndUserResizing(mNode, false); });
}

UI_NodeManager::SetModalWindow::SetModalWindow(UI_NodeManager* manager, OS_Window* window)
    : mManager(manager), mWindow(window)
{
    mManager->PushModalWindow(mWindow);
}

UI_NodeManager::SetModalWindow::~SetModalWindow()
{
    auto& stack = mManager->mModalWindows;
    // Only the entry on top may be popped, since popping restores the focus and activates the
    // window below.
    if (!stack.empty() && stack.back().window == mWindow) {
        GuardedCall([this] { mManager->PopModalWindow(mWindow); });
        return;
    }

    // Ended below the top: the window on top stays modal, and the entry goes when it comes to the top.
    const auto own = std::ranges::find_if(stack.rbegin(), stack.rend(), [this](const ModalWindow& modal) {
        // The search runs from the top down and skips entries already ended, so two scopes of one
        // window mark two different entries.
        return modal.window == mWindow && !modal.ended;
    });
    // There may be no entry left for this scope, since PushModalWindow adds none for a window
    // already on top.
    if (own != stack.rend())
        own->ended = true;
}

UI_NodeManager::AddAndRemoveMouseEventFilterNode::AddAndRemoveMouseEventFilterNode(UI_NodeManager* manager,
                                                                                   UI_Node* node)
    : mManager(manager), mNode(node)
{
    mManager->AddMouseEventFilterNode(mNode);
}

UI_NodeManager::AddAndRemoveMouseEventFilterNode::~AddAndRemoveMouseEventFilterNode()
{
    // One entry goes per scope, so while nested scopes name the same node it stays a filter until
    // the last of them ends. A null node was never added, and nothing is removed for it.
    mManager->RemoveMouseEventFilterNode(mNode);
}

UI_NodeManager::AddAndRemoveKeyboardEventFilterNode::AddAndRemoveKeyboardEventFilterNode(UI_NodeManager* manager,
                                                                                         UI_Node* node)
    : mManager(manager), mNode(node)
{
    mManager->AddKeyboardEventFilterNode(mNode);
}

UI_NodeManager::AddAndRemoveKeyboardEventFilterNode::~AddAndRemoveKeyboardEventFilterNode()
{
    mManager->RemoveKeyboardEventFilterNode(mNode);
}

} // namespace qelui::ui
