// The manager's scope objects.

#include <qelui/ui/node/UI_NodeManager.h>

#include <algorithm>

namespace qelui::ui {

UI_NodeManager::SuspendOSMouseActivates::SuspendOSMouseActivates(UI_NodeManager* manager, HWND window)
    : mManager(manager)
{
    mManager->mSuspendedMouseActivates.push_back(window);
}

UI_NodeManager::SuspendOSMouseActivates::~SuspendOSMouseActivates()
{
    if (mManager->IsSuspendingOSMouseActivates())
        mManager->mSuspendedMouseActivates.pop_back();
}

UI_NodeManager::GroupingFocusChanges::GroupingFocusChanges(UI_NodeManager* manager, bool keepFocus) : mManager(manager)
{
    if (mManager->IsGroupingFocusChanges())
        return;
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
        UI_Node* leaf = mManager->mKeyboardFocusLeaf;
        const KeepAlive keepAlive(leaf);
        LoseKeyboardFocus();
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
    if (!mWindow || mManager->GetModalWindow() == mWindow) {
        GuardedCall([this] { mManager->PopModalWindow(mWindow); });
        return;
    }

    // A window that ends before a later one leaves the stack all the same, and hands on where the focus is to return.
    auto& stack = mManager->mModalWindows;
    const auto own = std::ranges::find(stack, mWindow, &ModalWindow::window);
    if (own != stack.end()) {
        std::next(own)->focusToRestore = own->focusToRestore;
        stack.erase(own);
    }
}

UI_NodeManager::AddAndRemoveMouseEventFilterNode::AddAndRemoveMouseEventFilterNode(UI_NodeManager* manager,
                                                                                   UI_Node* node)
    : mManager(manager), mNode(node)
{
    mManager->AddMouseEventFilterNode(mNode);
}

UI_NodeManager::AddAndRemoveMouseEventFilterNode::~AddAndRemoveMouseEventFilterNode()
{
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
