#pragma once

#include <qelui/controls/popups/UI_IconFlyoutMenu.h>

namespace qelui::controls {

class UI_PictureButton;

/// A flyout menu with a narrow strip at its right edge that the user tears the menu off by: a release over the strip
/// sends the strip button's change message to the tear-off handler, which replaces the flyout by a floating window.
/// It scrolls with a bar, opens beside its anchor (right, else left), and the outside click that closes it also
/// reaches its target.
class QELUI_API UI_IconFlyoutMenuWithTearOff : public UI_IconFlyoutMenu {
public:
    /// A menu that answers `handler` with the choice and `tearOffHandler` with a tear-off; see UI_IconFlyoutMenu for
    /// the other arguments.
    UI_IconFlyoutMenuWithTearOff(ControlListener handler, ControlListener tearOffHandler,
                                 const limner::SupplierInterface* supplier, ui::UI_NodePtr parent);
    ~UI_IconFlyoutMenuWithTearOff() override;

    /// Adds the rows and builds the strip beside them.
    void AddButtons(std::vector<BasicFlyoutMenuItemPtr>& items) override;

    /// The tear-off grip, in the dark form when the theme asks for light marks.
    void PutImageIcon(UI_PictureSupplyMessage* message) const;

    /// The strip that holds the tear-off button; null before AddButtons.
    const ui::UI_SubView* GetTearOffButtonContainer() const { return mTearOffContainer.get(); }
    /// The strip's width, in pixels.
    long GetTearOffButtonWidth() const { return mTearOffButtonWidth; }
    /// Set before AddButtons.
    void SetTearOffButtonWidth(long width) { mTearOffButtonWidth = width; }

    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    void Draw(limner::Limner* limner) const override {}
    const ui::UI_Container* GetIconFlyoutMenuItemContainer() const override { return mRowsView.get(); }
    ui::UI_Container* GetIconFlyoutMenuItemContainer() override { return mRowsView.get(); }

private:
    UI_PictureButton* GetTearOffButton() const;

    long mTearOffButtonWidth;
    ui::UI_SubViewPtr mRowsView;
    ui::UI_SubViewPtr mTearOffContainer;
    ControlListener mTearOffHandler;
};

using UI_IconFlyoutMenuWithTearOffPtr = boost::intrusive_ptr<UI_IconFlyoutMenuWithTearOff>;

} // namespace qelui::controls
