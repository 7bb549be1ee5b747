#pragma once

#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/OS_PopupWindow.h>

#include <memory>

namespace qelui::controls {

class UI_PopupParent;

/// A popup window that closes its parent's popup as soon as the user presses or turns the wheel outside it, presses
/// on its background, presses a key, or the window loses activation. It sees every mouse event for its whole life,
/// shown or hidden.
class QELUI_API UI_PopupWindow : public ui::OS_PopupWindow {
public:
    /// @param supplier draws the popup; it must outlive the popup
    /// @param owner is told to close by every rule; it is not kept alive and may be null
    UI_PopupWindow(const limner::SupplierInterface* supplier, UI_PopupParent* owner);
    ~UI_PopupWindow() override;

    /// The parent that the window reports to; null once detached.
    UI_PopupParent* GetPopupParent() const { return mOwner; }
    /// Null detaches the window from its parent: its rules close nothing afterwards.
    void SetPopupParent(UI_PopupParent* owner) { mOwner = owner; }

    bool UI_DoPreMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;
    void UI_ActivationChanged(WindowActivation activation) override;

protected:
    /// Tells the owner, if any, to close.
    void CloseOwner();

private:
    UI_PopupParent* mOwner;
    std::shared_ptr<ui::UI_NodeManager::AddAndRemoveMouseEventFilterNode> mMouseFilter;
};

using UI_PopupWindowPtr = boost::intrusive_ptr<UI_PopupWindow>;

} // namespace qelui::controls
