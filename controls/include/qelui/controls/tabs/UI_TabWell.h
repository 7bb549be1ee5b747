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
    /// An empty row; the well fills it with its tabs.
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

    /// The height of a tab, in the well's own units.
    static float GetTabWellItemHeight() { return UI_TabItem::kTabHeight; }
    /// The width of the strip's lines, in the well's own units.
    static float GetStrokeSize() { return 1; }
    /// The width of the front tab's focus line, in the well's own units.
    static float GetFrontmostFocusedStrokeSize() { return 1; }

    // The tabs

    /// The row that holds the tabs, in tab order; the well owns it.
    UI_TabsContainer* GetTabsContainer();
    /// The same on a constant well.
    const UI_TabsContainer* GetTabsContainer() const;
    /// The flyout at the right end; the well owns it.
    UI_TabWellFlyout* GetFlyout();
    /// The same on a constant well.
    const UI_TabWellFlyout* GetFlyout() const;
    /// The tab shown in tabless mode; the well owns it.
    UI_SingleTab* GetSingleTab();
    /// The same on a constant well.
    const UI_SingleTab* GetSingleTab() const;
    /// The number of tabs.
    std::size_t GetTabCount() const;
    /// An index past the end raises the contract error.
    UI_TabItem* GetTabItem(TabIndex index);
    /// The same on a constant well.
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
    /// Whether a tab is in front.
    bool FrontmostIsValid() const;
    /// Brings the tab to the front and reports BroughtToFront, then SentToBack for the old one. -1 sends every tab
    /// back; an index at or past the count raises the contract error and changes nothing.
    void SetFrontmost(std::int64_t index) { SetFrontmostAndBroadcast(index, /*broadcast=*/true, 0); }
    /// The well's parent holds the keyboard focus.
    bool IsFrontmostFocused() const;
    /// For owners, when the focus enters or leaves the panel group.
    void InvalidateDueToFocusChange();

    // Per tab; each takes the tab's index, and an index past the end raises the contract error.

    /// Renames the tab and moves the tabs after it; a null text is empty.
    void UpdateTabName(TabIndex index, const UTF16Char* text);
    /// A null text removes the tip.
    void UpdateTabToolTip(TabIndex index, const UTF16Char* text);
    /// Colours the tab and moves the tabs after it when that changes its width.
    void UpdateTabColor(TabIndex index, const limner::ColorRGBA& color);
    /// Marks the tab as one of several panels stacked behind it.
    void SetMultitab(TabIndex index, bool multitab);
    /// Whether the tab shows a lock that the user may toggle.
    void SetLockable(TabIndex index, bool lockable);
    /// Whether the tab shows its close button; repaints.
    void SetCanClose(TabIndex index, bool canClose);
    /// Takes effect at the next size change.
    void SetTabless(TabIndex index, bool tabless);
    /// Shows the tab's lock closed or open.
    void SetLocked(TabIndex index, bool locked);
    /// Whether the tab's lock is closed.
    bool GetLocked(TabIndex index) const;

    // Settings

    /// Whether the well draws as in a dialog: shown tabs-only, or in a dialog's tree.
    bool IsChildOfDialog() const;
    /// Draws as if in a dialog.
    void SetShowTabsOnly(bool only);
    /// Scaling to the height and the scroller.
    void SetAllowScrollie(bool allow) { mAllowScrollie = allow; }
    /// See SetAllowScrollie; on by default.
    bool GetAllowScrollie() const { return mAllowScrollie; }
    /// For a well that its owner turns on its side: the scale follows the width. Answers whether it changed.
    bool SetTabWellIsVertical(bool vertical);
    /// See SetTabWellIsVertical.
    bool GetTabWellIsVertical() const { return mVertical; }
    /// Whether the well shows its single tab in place of the strip: one tab, which allows tabless mode.
    bool ShouldDisplayTabless() const;
    /// One of the library's pictures, which the node manager keeps; null when it is missing.
    const limner::ImageInterface* GetImage(const limner::SupplierInterface* supplier, const StdString& name) const;

    // Layout

    /// The last tab's rectangle in the row, or empty.
    RectF GetLastTabRect() const;
    /// 6 when the tabs need the scroller at that width (0: the well's own), else 0.
    short GetTabScrollbarHeight(long width) const;
    /// What an owner should make the well's height at that width.
    short GetTabWellHeight(long width) const;
    /// Whether empty strip lies between the last tab and the flyout.
    bool DoesFlyoutEdgeJoinsEmptySpace() const;
    /// Puts the margin before the first tab back to 0.
    void RestoreDefaultMargin() { SetMargin(GetDefaultMargin()); }
    /// `margin` is in the well's own, scaled units.
    void SetTabMargin(float margin);
    /// The margin before the first tab, in the well's own units.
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
    /// The flyout's width, in the well's own units.
    static float GetFlyoutWidth() { return 39; }
    /// The margin before the first tab unless set.
    static float GetDefaultMargin() { return 0; }

    /// Brings tab `index` to the front (-1 for none); with `broadcast` the callback hears of it. `offset` is passed
    /// to the reports.
    void SetFrontmostAndBroadcast(std::int64_t index, bool broadcast, std::int64_t offset);
    /// The flyout's button: reports FlyoutMenu with the button's rectangle on the screen.
    void DoFlyoutMenu(UI_ControlChangedMessage* message);
    /// Sets the margin before the first tab and places the tabs again.
    void SetMargin(float margin);

    /// Puts the tab right of the one before it, or at the margin for the first.
    void PlaceTab(UI_TabItem& tab);
    /// A negative `to` means the last tab.
    void UpdateTabPositions(std::int64_t from, std::int64_t to);
    /// Sizes the row to its tabs, and shows the scroller when they do not fit.
    void UpdateTabContainerSize();
    /// Puts the flyout at the right end of the strip.
    void UpdateTabFlyoutPosition();
    /// Moves the row by `distance` pixels, never past either end.
    void ScrollTabWell(float distance);
    /// Follows the scroller's drag.
    void ScrollBarChanged(UI_InteractiveControlChangedMessage* message);
    /// Scrolls the row so that the front tab shows.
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
