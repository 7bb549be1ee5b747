/*
 * Links a popup window to the object that opened it, so that a press or wheel turn outside the
 * popup, a press or key that reaches it, and its deactivation lead to the same ClosePopup call.
 * Opening shows, activates and focuses the window and remembers which node had the keyboard focus.
 * Closing gives that focus back and hides the window, but the parent goes on holding it until
 * another popup takes its place or the parent goes.
 */
#include <qelui/controls/popups/UI_PopupParent.h>

#include <qelui/controls/popups/UI_PopupWindow.h>
#include <qelui/ui/input/KeyboardEvent.h>
#include <qelui/ui/input/MouseEvent.h>
#include <qelui/ui/node/FindAncestor.h>
#include <qelui/ui/window/OS_Window.h>

namespace qelui::controls {

using namespace ui;

namespace {

bool IsInWindow(UI_Node& node)
{
    return dynamic_cast<OS_Window*>(node.UI_GetRootNode()) != nullptr;
}

} // namespace

// The parent

UI_PopupParent::UI_PopupParent() = default;

// A copy shares the popup, whose link back still names the earlier parent; DropPopup compares that
// link with this before cutting it.
UI_PopupParent::UI_PopupParent(const UI_PopupParent& other) = default;

UI_PopupParent& UI_PopupParent::operator=(const UI_PopupParent& other)
{
    if (this != &other) {
        DropPopup();
        mFocusNode = other.mFocusNode;
        mPopup = other.mPopup;
    }
    return *this;
}

UI_PopupParent::~UI_PopupParent()
{
    DropPopup();
}

void UI_PopupParent::DropPopup()
{
    // A popup that a dispatch still holds must not report to a parent that is gone or has another popup.
    if (mPopup && mPopup->GetPopupParent() == this)
        mPopup->SetPopupParent(nullptr);
    mPopup.reset();
}

void UI_PopupParent::OpenPopup(boost::intrusive_ptr<UI_PopupWindow> popup)
{
    // Read before the popup takes the focus, or the popup itself would be remembered.
    const UI_WeakNodeRef focus(UI_Node::UI_GetKeyboardFocusLeafNode());
    if (popup) {
        popup->UI_Show(true);
        popup->UI_Activate();
        popup->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    }
    mFocusNode = focus;
    if (popup != mPopup) {
        DropPopup();
        mPopup = std::move(popup);
    }
}

void UI_PopupParent::ClosePopup()
{
    // Emptied first, because moving the focus or hiding the window can deactivate the popup and
    // call this again; the second call then finds no node to focus.
    const UI_WeakNodeRef focus = std::exchange(mFocusNode, UI_WeakNodeRef());
    if (UI_Node* const node = focus.Get(); node && IsInWindow(*node)) {
        const UI_NodePtr held(node);
        held->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    }
    if (const UI_PopupWindowPtr popup = mPopup)
        popup->UI_Show(false);
}

bool UI_PopupParent::IsPoppedUp() const
{
    return mPopup && mPopup->UI_IsShown();
}

// The popup window

UI_PopupWindow::UI_PopupWindow(const limner::SupplierInterface* supplier, UI_PopupParent* owner)
    : OS_PopupWindow(supplier),
      mOwner(owner),
      mMouseFilter(std::make_shared<UI_NodeManager::AddAndRemoveMouseEventFilterNode>(UI_NodeManager::Get(), this))
{
    UI_SetNodeID("UI_PopupWindow");
}

UI_PopupWindow::~UI_PopupWindow() = default;

void UI_PopupWindow::CloseOwner()
{
    const KeepAlive alive(this);
    if (mOwner)
        mOwner->ClosePopup();
}

bool UI_PopupWindow::UI_DoPreMouseEvent(UI_Node* target, const MouseEvent& event)
{
    const UI_PopupWindow* holder = target ? FindAncestor<UI_PopupWindow>(*target) : nullptr;
    // Events within the popup close nothing here. Outside ones close it, yet still return false
    // and so go on to their target.
    if (holder == this)
        return false;
    if (event.IsAction(MouseEvent::Action::ButtonDown) || event.IsAction(MouseEvent::Action::Wheel))
        CloseOwner();
    return false;
}

bool UI_PopupWindow::UI_DoMouseEvent(UI_Node* /*target*/, const MouseEvent& event)
{
    if (!event.IsAction(MouseEvent::Action::ButtonDown))
        return false;
    CloseOwner();
    return true;
}

bool UI_PopupWindow::UI_DoKeyboardEvent(UI_Node* /*target*/, const KeyboardEvent& event)
{
    if (!event.IsActionKeyDown())
        return false;
    CloseOwner();
    return true;
}

void UI_PopupWindow::UI_ActivationChanged(WindowActivation activation)
{
    const KeepAlive alive(this);
    OS_PopupWindow::UI_ActivationChanged(activation);
    if (activation == WindowActivation::Deactivated)
        CloseOwner();
}

} // namespace qelui::controls
