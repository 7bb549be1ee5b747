#pragma once

#include <qelui/controls/base/PopupToggler.h>
#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/controls/popups/UI_Popup.h>
#include <qelui/controls/tabs/DrawTabItemParameters.h>
#include <qelui/controls/tabs/TabItemAction.h>

#include <cstdint>

namespace qelui::controls {

class UI_TabWell;
class UI_StaticImage;
class UI_PictureButton;
class UI_PictureSupplyMessage;

/// The base of every tab node. It shares the well's action callback and turns a left press or a context click on
/// itself into a report; it never changes the front tab itself.
class QELUI_API UI_TabItemBase : public UI_ControlView {
public:
    /// The well is not owned; the tab asks it only while it lies inside it.
    UI_TabItemBase(TabItemActionCallback callback, const UI_TabWell& well);
    ~UI_TabItemBase() override;

    /// Reports TabClicked on a left press and ContextClick on a context click, with the global mouse point; both
    /// are handled whether anybody listens or not.
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_InvalidateOnMouseOverChange(bool isLeaf) const override;

    /// The index that the tab reports: by default its index among its parent's children.
    virtual int GetTabIndex() const;

    /// The well that made the tab while the tab lies inside it; else null.
    const UI_TabWell* GetOwningTabWell() const;

protected:
    /// The well that made the tab; it outlives the tab's stay in it.
    const UI_TabWell& GetTabWell() const { return *mWell; }
    /// The function that the tab reports through.
    const TabItemActionCallback& GetCallback() const { return mCallback; }
    /// Reports through the callback when anybody listens.
    void Report(TabItemAction action, std::int64_t index, const Rect32* globalRect) const;

private:
    TabItemActionCallback mCallback;
    const UI_TabWell* mWell;
};

/// The title of a tab: a popup whose value string is the tab's text. It draws the text plainly, and on the front tab
/// of a multitab tab it draws as a popup and opens the host's panel list.
class QELUI_API UI_TabTextControl : public UI_Popup {
public:
    /// A plain title, or with `multitab` one that opens the panel list on the front tab.
    explicit UI_TabTextControl(bool multitab);
    ~UI_TabTextControl() override;

    /// Whether the title stands for several panels stacked in the tab.
    bool IsMultitab() const { return mMultitab; }
    /// Takes effect at the next paint and press.
    void SetMultitab(bool multitab) { mMultitab = multitab; }

    void UI_Draw(limner::Limner* limner) const override;
    /// The wheel passes on to the well; a left press on a front multitab title opens the panel list.
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    /// The title sets no cursor of its own.
    bool UI_DoCursor(ui::UI_Node* target, const PointF& point, Flags<unsigned char> modKeys) override;

private:
    class UI_TabItem* GetTab() const;

    std::uint32_t mBusy = 0;
    bool mMultitab;
    PopupToggler mToggler;
};

/// One tab of a well's row: a gripper, an optional colour chip, a lock button, the title and a close box. The well
/// makes tabs through UI_TabWell::AddTab. Reports CloseClicked, LockClicked and MultitabPopup, and DragHoverFront
/// every 0.8 s while a drag hovers over it.
class QELUI_API UI_TabItem : public UI_TabItemBase {
public:
    static constexpr float kTabHeight = 21;
    static constexpr float kMultitabAllowance = 35;
    static constexpr float kPlainAllowance = 2;
    static constexpr float kLockWidth = 15;
    static constexpr float kColorWidth = 15;
    static constexpr float kGripperRoom = 10;
    static constexpr double kDragHoverSeconds = 0.8;
    static constexpr long kToolTipWidth = 400;

    /// A null text is the empty text.
    UI_TabItem(TabItemActionCallback callback, const UI_TabWell& well, const UTF16Char* text, bool canClose,
               bool showsGripper);
    ~UI_TabItem() override;

    /// The size of the titles' font, in points.
    static float GetFontSize() { return 11; }
    /// The room after the title, which holds the close box.
    static float GetPostTextWidth() { return 13; }
    /// The gap between two tabs, in pixels.
    static float GetTabSpacing() { return 1; }
    /// The colour chip, in the tab's coordinates.
    static Rect32 GetTabColorRect() { return {12, 6, 10, 10}; }

    /// The title's text.
    UTF16String GetText() const;
    /// Leaves the width alone: UI_TabWell::UpdateTabName places the tabs again.
    void SetText(const UTF16Char* text);
    /// A null text removes the tip.
    void SetToolTip(const UTF16Char* text);

    /// The colour chip's colour; clear when the tab has none.
    const limner::ColorRGBA& GetTabColor() const { return mTabColor; }
    /// Whether the tab shows a colour chip: its colour is not clear.
    bool HasTabColor() const { return mTabColor.alpha != 0; }
    /// A clear colour removes the chip; repaints when it changes.
    void SetTabColor(const limner::ColorRGBA& color);

    /// Whether the tab is the well's front tab.
    bool IsFrontmost() const { return mFrontmost; }
    /// Shows gripper, close box and lock button on the front tab only.
    void SetFrontmost(bool frontmost);
    /// Whether the front tab shows its close box.
    bool CanClose() const { return mCanClose; }
    /// Shows or hides the close box on the front tab; repaints.
    void SetCanClose(bool canClose);
    /// Whether the front tab shows a lock button.
    bool IsLockable() const { return mLockable; }
    /// Shows or hides the lock button on the front tab; repaints.
    void SetLockable(bool lockable);
    /// Whether the lock shows closed.
    bool GetLocked() const { return mLocked; }
    /// Shows the lock closed or open; repaints.
    void SetLocked(bool locked);
    /// Whether the tab allows the well's tabless mode.
    bool IsTabless() const { return mTabless; }
    /// Takes effect at the well's next size change.
    void SetTabless(bool tabless) { mTabless = tabless; }
    /// Whether the title stands for several panels stacked in the tab.
    bool IsMultitab() const;
    /// Makes the title a multitab popup or a plain one.
    void SetMultitab(bool multitab);
    /// A drag that hovers over the tab reports DragHoverFront, so that the owner may bring it to the front.
    void SetWantsComeToFrontOnDrag(bool wants) { mWantsComeToFrontOnDrag = wants; }

    /// Lock, gripper and colour room before the title.
    float GetPreTextWidth() const;
    /// The title's width at the tab font, with the room of its arrow or edge.
    float GetTextWidth() const;
    /// Places the tab at `left` in its row with the width of its contents, rounded out; answers that rectangle.
    RectF UpdateRect(float left);
    /// The gripper's picture on the screen, in screen pixels.
    Rect32 GetGlobalGripperRect() const;

    /// The painter of a tab body with its chip.
    static void Draw(const DrawTabItemParameters& parameters, limner::Limner* limner);

    bool UI_HitTest(const PointF& point) const override;
    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoTimerNotify(long id) override;
    void UI_SizeChanged(const RectF& bounds) override;
    bool UI_WantsDragDropEvents() const override { return mWantsComeToFrontOnDrag; }
    bool UI_HandleDragEnter(PointF point, datatransfer::OS_ReceiveData& data, long& effect) override;
    void UI_HandleDragLeave(datatransfer::OS_ReceiveData& data) override;
    /// Accepts nothing, and ends the hover reports.
    bool UI_HandleDrop(PointF point, datatransfer::OS_ReceiveData& data, long& effect) override;

protected:
    /// The gripper, which the tab owns as a child.
    UI_StaticImage* GetGripper();
    /// The same on a constant tab.
    const UI_StaticImage* GetGripper() const;
    /// The close box, which the tab owns as a child.
    UI_PictureButton* GetClosebox();
    /// The same on a constant tab.
    const UI_PictureButton* GetClosebox() const;
    /// The lock button, which the tab owns as a child.
    UI_PictureButton* GetLockButton();
    /// The same on a constant tab.
    const UI_PictureButton* GetLockButton() const;
    /// The title, which the tab owns as a child.
    UI_TabTextControl* GetTextControl();
    /// The same on a constant tab.
    const UI_TabTextControl* GetTextControl() const;

    /// The close box's handler: reports CloseClicked.
    void DoCloseTab(UI_ControlChangedMessage* message);
    /// The lock button's handler: reports LockClicked; the owner answers with SetLocked.
    void DoLock(UI_ControlChangedMessage* message);
    /// Reports MultitabPopup with the title's global bounds.
    void DoMultipanedPopup();
    /// Supplies the close box's picture, lit while it is pressed or under the pointer.
    void GetCloseboxImage(UI_PictureSupplyMessage* message) const;
    /// Supplies the lock's picture, closed or open.
    void GetLockedImage(UI_PictureSupplyMessage* message) const;
    /// Supplies the gripper's picture.
    void GetGripperImage(UI_PictureSupplyMessage* message) const;
    /// The library's picture of that name for the tab's supplier, in its dark form for a light-marked theme.
    const limner::ImageInterface* GetImage(const StdString& name) const;

private:
    friend class UI_TabTextControl;

    void ShowFrontOnlyChildren();
    /// The supplier that measures the title: the window's, or outside one the node manager's.
    const limner::SupplierInterface* GetMeasuringSupplier() const;

    limner::ColorRGBA mTabColor{0, 0, 0, 0};
    bool mFrontmost = false;
    bool mLockable = false;
    bool mTabless = false;
    bool mLocked = false;
    bool mCanClose;
    bool mShowsGripper;
    long mDragTimerID;
    bool mWantsComeToFrontOnDrag = true;
    HeldFunctions mHeld;
};

using UI_TabItemPtr = boost::intrusive_ptr<UI_TabItem>;

} // namespace qelui::controls
