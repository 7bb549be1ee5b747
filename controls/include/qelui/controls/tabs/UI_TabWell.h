#pragma once

#include <qelui/controls/tabs/TabItemAction.h>
#include <qelui/controls/tabs/UI_TabItem.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/ui/node/UI_SubView.h>

#include <cstdint>

namespace qelui::controls {

class UI_ControlChangedMessage;
class UI_InteractiveControlChangedMessage;
class UI_SingleTab;
class UI_TabSlider;
class UI_TabWellFlyout;

/// The height of a tab with the scroller above the row: what an owner gives a well that may need to scroll.
QELUI_API float GetTabWellMinHeight();

/// The row of a well's tabs, in tab order. It draws the front tab last, over the focus line, and moves the front tab
/// with the Left and Right keys on a focused tab.
class QELUI_API UI_TabsContainer : public ui::UI_SubView {
public:
    UI_TabsContainer();
    ~UI_TabsContainer() override;

    /// Draws only the tabs that meet the clip, the front tab last.
    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
};

/// The strip of tabs above a group of docked panels or documents: one UI_TabItem a panel, the front tab, a scroller
/// when the tabs do not fit, a flyout with a panel-menu button at the right end, and the single tab of tabless mode.
///
/// The well decides nothing: every user request and every change of the front tab goes to the one callback, and the
/// owner answers, often with SetFrontmost. The callback runs inside the well's operations and may add, remove, move
/// or re-front tabs there, or release the well. The well scales its children so that the strip fills its height.
class QELUI_API UI_TabWell : public ui::UI_SubView {
public:
    using TabIndex = std::uint64_t;

    static constexpr float kScrollerHeight = 6;
    static constexpr float kTablessHeight = 10;

    /// The callback may be null or empty.
    UI_TabWell(TabItemActionCallback callback, bool showsFlyout);
    ~UI_TabWell() override;

    static float GetTabWellItemHeight() { return UI_TabItem::kTabHeight; }
    static float GetStrokeSize() { return 1; }
    static float GetFrontmostFocusedStrokeSize() { return 1; }

    // The tabs

    UI_TabsContainer* GetTabsContainer();
    const UI_TabsContainer* GetTabsContainer() const;
    UI_TabWellFlyout* GetFlyout();
    const UI_TabWellFlyout* GetFlyout() const;
    UI_SingleTab* GetSingleTab();
    const UI_SingleTab* GetSingleTab() const;
    std::size_t GetTabCount() const;
    /// An index past the end raises the contract error.
    UI_TabItem* GetTabItem(TabIndex index);
    const UI_TabItem* GetTabItem(TabIndex index) const;

    /// Inserts a tab before `index` (the count appends) and shows it. Only the first tab comes to the front by
    /// itself. An index past the count raises the contract error.
    UI_TabItemPtr AddTab(TabIndex index, const UTF16Char* text, bool canClose, bool showsGripper, bool allowsTabless);
    /// Takes the tab out; the front position is kept. An index past the end raises the contract error.
    UI_TabItemPtr RemoveTab(TabIndex index);
    /// Keeps the same tab in front, silently.
    void MoveTab(TabIndex from, TabIndex to);

    // The front tab

    /// -1 for none.
    std::int64_t GetFrontmost() const { return mFrontmost; }
    bool FrontmostIsValid() const;
    /// Brings the tab to the front and reports BroughtToFront, then SentToBack for the old one. -1 sends every tab
    /// back; an index at or past the count raises the contract error and changes nothing.
    void SetFrontmost(std::int64_t index) { SetFrontmostAndBroadcast(index, /*broadcast=*/true, 0); }
    /// The well's parent holds the keyboard focus.
    bool IsFrontmostFocused() const;
    /// For owners, when the focus enters or leaves the panel group.
    void InvalidateDueToFocusChange();

    // Per tab; each takes the tab's index, and an index past the end raises the contract error.

    void UpdateTabName(TabIndex index, const UTF16Char* text);
    void UpdateTabToolTip(TabIndex index, const UTF16Char* text);
    void UpdateTabColor(TabIndex index, const limner::ColorRGBA& color);
    void SetMultitab(TabIndex index, bool multitab);
    void SetLockable(TabIndex index, bool lockable);
    void SetCanClose(TabIndex index, bool canClose);
    /// Takes effect at the next size change.
    void SetTabless(TabIndex index, bool tabless);
    void SetLocked(TabIndex index, bool locked);
    bool GetLocked(TabIndex index) const;

    // Settings

    bool IsChildOfDialog() const;
    /// Draws as if in a dialog.
    void SetShowTabsOnly(bool only);
    /// Scaling to the height and the scroller.
    void SetAllowScrollie(bool allow) { mAllowScrollie = allow; }
    bool GetAllowScrollie() const { return mAllowScrollie; }
    /// For a well that its owner turns on its side: the scale follows the width. Answers whether it changed.
    bool SetTabWellIsVertical(bool vertical);
    bool GetTabWellIsVertical() const { return mVertical; }
    bool ShouldDisplayTabless() const;
    const limner::ImageInterface* GetImage(const limner::SupplierInterface* supplier, const StdString& name) const;

    // Layout

    /// The last tab's rectangle in the row, or empty.
    RectF GetLastTabRect() const;
    /// 6 when the tabs need the scroller at that width (0: the well's own), else 0.
    short GetTabScrollbarHeight(long width) const;
    /// What an owner should make the well's height at that width.
    short GetTabWellHeight(long width) const;
    bool DoesFlyoutEdgeJoinsEmptySpace() const;
    void RestoreDefaultMargin() { SetMargin(GetDefaultMargin()); }
    /// `margin` is in the well's own, scaled units.
    void SetTabMargin(float margin);
    float GetMargin() const { return mMargin; }

    /// The strip under the tabs. `flags`: bit 0 in a dialog, bit 1 the well's parent has the focus. `vertical` changes
    /// nothing.
    static void DrawBackground(const RectF& rect, Flags<unsigned long> flags, limner::Limner* limner,
                               const ui::ThemePtr& theme, bool vertical);

    void UI_Draw(limner::Limner* limner) const override;
    /// Reports WheelSelect with the tab that the wheel points at.
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    void UI_SizeChanged(const RectF& bounds) override;

    /// The font of titles at that size, reused while supplier and name stay.
    limner::FontP GetTitleFont(const limner::SupplierInterface* supplier, const UTF16String& name) const;

protected:
    static float GetFlyoutWidth() { return 39; }
    static float GetDefaultMargin() { return 0; }

    void SetFrontmostAndBroadcast(std::int64_t index, bool broadcast, std::int64_t offset);
    void DoFlyoutMenu(UI_ControlChangedMessage* message);
    void SetMargin(float margin);

    void PlaceTab(UI_TabItem& tab);
    /// A negative `to` means the last tab.
    void UpdateTabPositions(std::int64_t from, std::int64_t to);
    void UpdateTabContainerSize();
    void UpdateTabFlyoutPosition();
    void ScrollTabWell(float distance);
    void ScrollBarChanged(UI_InteractiveControlChangedMessage* message);
    void ScrollFrontmostToView();

private:
    friend class UI_TabsContainer;

    UI_TabSlider* GetScroller();
    const UI_TabSlider* GetScroller() const;
    void Report(TabItemAction action, std::int64_t index, const Rect32* globalRect) const;
    void CheckTabIndex(TabIndex index) const;
    /// The strip's height in unscaled units.
    float GetStripHeight() const;
    /// The scale of the strip to the well: never 0, nor negative.
    float GetScale() const;
    /// The well's local rectangle in its children's units.
    RectF GetChildBounds() const;
    void ApplyScrollerStart();

    TabItemActionCallback mCallback;
    // The fixed children, held so that a host that takes one out leaves the well working on it.
    boost::intrusive_ptr<UI_TabsContainer> mRow;
    boost::intrusive_ptr<UI_TabWellFlyout> mFlyout;
    boost::intrusive_ptr<UI_TabSlider> mScroller;
    boost::intrusive_ptr<UI_SingleTab> mSingleTab;
    float mMargin = 0;
    std::int64_t mFrontmost = -1;
    bool mShowsFlyout;
    bool mShowTabsOnly = false;
    bool mAllowScrollie = true;
    bool mVertical = false;
    bool mScrollerShown = false;
    mutable limner::FontP mTitleFont;
    mutable const limner::SupplierInterface* mTitleFontSupplier = nullptr;
    mutable UTF16String mTitleFontName;
    HeldFunctions mHeld;
};

} // namespace qelui::controls
