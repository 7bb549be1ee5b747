#pragma once

#include <qelui/controls/base/PopupToggler.h>
#include <qelui/controls/buttons/UI_PictureButton.h>
#include <qelui/controls/tabs/TabItemAction.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/ui/node/UI_SubView.h>

namespace qelui::controls {

class UI_StaticImage;
class UI_TabWell;

/// The panel-menu button of a well's flyout. It looks pressed while the host's menu is open, and the click that
/// closes the menu does not open it again.
class QELUI_API UI_TabWellFlyoutButton : public UI_PictureButton {
public:
    /// A button without picture supply of its own; the flyout gives it its picture.
    UI_TabWellFlyoutButton();
    ~UI_TabWellFlyoutButton() override;

    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;

private:
    PopupToggler mToggler;
};

/// The area at the right end of a tab well: the panel-menu button and a gripper. A press beside the button reports
/// FlyoutClicked. It works only as a well's child.
class QELUI_API UI_TabWellFlyout : public ui::UI_SubView {
public:
    /// A flyout that reports through `callback`, which may be null.
    explicit UI_TabWellFlyout(TabItemActionCallback callback);
    ~UI_TabWellFlyout() override;

    /// Raises the invalid-type-conversion error outside a well.
    UI_TabWell* GetTabWell();
    /// The same on a constant flyout.
    const UI_TabWell* GetTabWell() const;
    /// The panel-menu button; the flyout owns it.
    UI_TabWellFlyoutButton* GetTabWellFlyoutButton();
    /// The same on a constant flyout.
    const UI_TabWellFlyoutButton* GetTabWellFlyoutButton() const;
    /// The gripper; the flyout owns it.
    UI_StaticImage* GetTabWellGripper();
    /// The same on a constant flyout.
    const UI_StaticImage* GetTabWellGripper() const;
    /// The gripper's picture on the screen, in screen pixels.
    Rect32 GetGlobalGripperRect() const;

    bool UI_HitTest(const PointF& point) const override;
    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    void UI_SizeChanged(const RectF& bounds) override;

protected:
    /// Centres the button vertically in `bounds` and places the gripper.
    void Layout(const RectF& bounds);
    /// Supplies the gripper's picture.
    void GetGripperImage(UI_PictureSupplyMessage* message) const;
    /// `flags`: bit 0 in a dialog, bit 1 focused, bit 2 the flyout borders empty room after the last tab.
    static void Draw(const RectF& rect, Flags<unsigned long> flags, limner::Limner* limner, const ui::ThemePtr& theme);

private:
    TabItemActionCallback mCallback;
    boost::intrusive_ptr<UI_TabWellFlyoutButton> mButton;
    boost::intrusive_ptr<UI_StaticImage> mGripper;
};

} // namespace qelui::controls
