#pragma once

#include <qelui/controls/base/ControlMessages.h>
#include <qelui/controls/buttons/UI_Button.h>
#include <qelui/controls/pickers/UI_Stepper.h>
#include <qelui/controls/popups/BasicFlyoutMenuItem.h>
#include <qelui/core/geom/Rect.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/OS_PopupWindow.h>
#include <qelui/ui/window/OS_ViewContainer.h>

#include <functional>
#include <utility>
#include <vector>

namespace qelui::utility {
class MonitorInfo;
}

namespace qelui::controls {

class UI_Divider;
class UI_IconFlyoutMenu;
class UI_ScrollView;

/// The answer of a flyout menu: the position of the chosen row, or -1 when it closed without a choice.
class QELUI_API IconFlyoutMenuChangedMessage : public ui::UI_NodeMessage {
public:
    /// The answer of `menu`: the chosen row's position, or -1.
    IconFlyoutMenuChangedMessage(UI_IconFlyoutMenu& menu, long index);
    ~IconFlyoutMenuChangedMessage() override;

    /// The chosen row's position, or -1 when the menu closed without a choice.
    long GetItemIndex() const { return mIndex; }

private:
    long mIndex;
};

/// The child window of a flyout menu that fills it: paints the background and the frame around the rows.
class QELUI_API IconFlyoutMenuItemContainer : public ui::OS_ViewContainer {
public:
    /// An empty container; the menu puts its rows in it.
    IconFlyoutMenuItemContainer();
    ~IconFlyoutMenuItemContainer() override;

    void UI_Draw(limner::Limner* limner) const override;
};

/// The arrow above or below the rows of a menu that is cut to the monitor. Resting the pointer on it, no press needed,
/// scrolls one step at once and one more every 0.05 s, as Continue steps of an interactive change, until the pointer
/// leaves or the button is disabled at the end of the rows.
class QELUI_API UI_PopupScrollerButton : public UI_Button {
public:
    /// A scroller that points up or down.
    explicit UI_PopupScrollerButton(DrawStepper::StepperDirection direction);
    ~UI_PopupScrollerButton() override;

    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoTimerNotify(long id) override;

    /// Whether the scroller is stepping now.
    bool IsRepeating() const { return mRepeating; }
    /// Which way the scroller steps.
    DrawStepper::StepperDirection GetDirection() const { return mDirection; }

protected:
    friend class UI_IconFlyoutMenu;

    /// Stops the repetition and finishes the change; answers true.
    bool DestroyTimerAndCleanup(long id);

private:
    static constexpr float kRepeatInterval = 0.05f;

    long mTimerID;
    DrawStepper::StepperDirection mDirection;
    bool mRepeating = false;
};

/// Where a flyout goes: the corner of the anchor that the menu's corner touches.
struct FlyoutPlacement {
    qelcore::geom::RectCorner anchorCorner;
    qelcore::geom::RectCorner menuCorner;
};

/// Where a flyout of `size` goes, and how large it is there.
struct FlyoutPlacementResult {
    std::size_t placement = 0; ///< The index of the placement taken.
    bool fitted = false;       ///< Whether it fitted whole on a monitor.
    Point32 position;          ///< Top left corner, in screen coordinates.
    Point32 size;              ///< Cut by the overflows of the best placement when none fitted.
    Point32 overflow;          ///< What the best placement lacked on each axis; 0 when it fitted.
};

/// Tries the placements in order and takes the first that fits a monitor whole, the far edges exclusive. When none
/// fits it takes the one with the least horizontal overflow, then, once that is 0, the least vertical one, and cuts
/// the size by its overflows; an axis whose overflow is the whole size keeps its size. `anchorFor` gives the anchor,
/// in screen coordinates, as a placement sees it.
QELUI_API FlyoutPlacementResult PlaceFlyoutMenu(const std::vector<FlyoutPlacement>& placements,
                                                const std::function<Rect32(std::size_t placement)>& anchorFor,
                                                Point32 size, const utility::MonitorInfo& monitors);

/// The library's drawn menu: a borderless popup window with a column of rows (BasicFlyoutMenuItem), placed against
/// an anchor so that it fits on the monitor, cut and given scroller buttons (or a bar) when it does not. It follows
/// the keys and the pointer, and sends its handler one IconFlyoutMenuChangedMessage a showing as it closes: the chosen
/// row's position, or -1. While it lives it is a keyboard and mouse filter, and sees every event first.
///
/// The client makes it, adds the rows once with AddButtons, flies it out with DoFlyout and releases it after the
/// answer, best from a timer; a handler that releases it at once is safe too. Destroying a shown menu reports nothing.
class QELUI_API UI_IconFlyoutMenu : public ui::OS_PopupWindow {
public:
    using Placements = std::vector<FlyoutPlacement>;

    /// @param parent when its root is a window, that window owns the menu; may be null
    /// @param useScrollBars a scroll bar instead of scroller buttons
    UI_IconFlyoutMenu(ControlListener handler, const limner::SupplierInterface* supplier, ui::UI_NodePtr parent,
                      bool useScrollBars);
    ~UI_IconFlyoutMenu() override;

    /// Adds the rows in order and sizes the menu to them, at least the minimum width wide.
    virtual void AddButtons(std::vector<BasicFlyoutMenuItemPtr>& items);
    /// Shows the menu against `anchor`, in screen coordinates; nothing while it shows.
    void DoFlyout(const RectF& anchor);
    /// Moves the check mark to the row at `position`.
    void ReSetMenuItems(long position);
    /// Whether the menu shows now.
    bool IsFlyoutShown() const { return mShown; }

    /// The least width of the menu, in pixels.
    long GetFlyoutMenuMinWidth() const { return mMinimumWidth; }
    /// Set before AddButtons.
    void SetFlyoutMenuMinWidth(long width) { mMinimumWidth = width; }
    /// Set before AddButtons.
    void EnableVerticalSeparator(bool enable) { mVerticalSeparator = enable; }
    /// False lets the outside press or wheel turn that closes the menu also reach what it was meant for.
    void ShouldIgnoreFirstOutsideClick(bool ignore) { mIgnoreFirstOutsideClick = ignore; }
    /// 0 for none. A shorter menu scrolls by wheel and keys, without scroller buttons.
    short GeMaxFlyoutHeight() const { return mMaxFlyoutHeight; }
    /// 0 for none; set before DoFlyout.
    void SetMaxFlyoutHeight(short height) { mMaxFlyoutHeight = height; }
    /// Opens the menu with its selected row over the anchor.
    bool GetAdjustPositionOfSelectedItem() const { return mAdjustPositionOfSelectedItem; }
    /// Takes effect at the next DoFlyout.
    void SetAdjustPositionOfSelectedItem(bool adjust) { mAdjustPositionOfSelectedItem = adjust; }
    /// How far one scroller step goes.
    float GetScrollSize() const { return mScrollSize; }
    /// In pixels; takes effect at the next step.
    void SetScrollSize(float size) { mScrollSize = size; }

    /// The placements that DoFlyout tries, in order: below the anchor, above it, then the same from its right edge.
    const Placements& GetPlacements() const { return mPlacements; }
    /// The scroll view of a menu cut to the monitor; null before that.
    UI_ScrollView* GetScrollView() const { return mScrollView.get(); }
    /// The scroller above the rows; null without scrollers.
    UI_PopupScrollerButton* GetUpButton() const { return mUpButton.get(); }
    /// The scroller below the rows; null without scrollers.
    UI_PopupScrollerButton* GetDownButton() const { return mDownButton.get(); }
    /// Whether the menu shows scroller buttons.
    bool HasScrollers() const { return mHasScrollers; }
    /// The line between the picture and text columns; null without one.
    UI_Divider* GetVerticalDivider() const { return mVerticalDivider.get(); }

    bool UI_DoPreMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoPreKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;
    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override { return false; }
    bool UI_WantsKeyboardFocus() const override { return true; }

    /// Draws over the frame; nothing here.
    virtual void Draw(limner::Limner* limner) const {}
    /// The node that holds the rows.
    virtual const ui::UI_Container* GetIconFlyoutMenuItemContainer() const;
    /// The same on a constant menu.
    virtual ui::UI_Container* GetIconFlyoutMenuItemContainer();

protected:
    friend class BasicFlyoutMenuItem;

    void UI_ActivationChanged(WindowActivation activation) override;
    void UI_SizeChanged(const RectF& bounds) override;

    /// Closes the menu and answers `position`, unless that holds a separator. Nothing is sent unless it shows.
    void SelectItem(long position);
    /// The Up and Down arrows: moves the highlight to the next row that can be lit, wrapping, and scrolls it into view.
    void MoveHighlight(const unsigned long& keyCode);
    /// Clears the highlight; answers the position that had it, or -1. `invalidate` repaints that row.
    long ClearHighlight(bool invalidate);
    /// -1 when none is highlighted.
    long FindHighlightedItemIndex() const { return mHighlightedPosition; }
    /// The selected position, else the last; -1 without rows.
    long FindPreviousSelectedItem() const;
    /// Moves the anchor so that the selected row lands over it, with the adjust flag.
    void AdjustPosition(const qelcore::geom::RectCorner& anchorCorner, const qelcore::geom::RectCorner& menuCorner,
                        Rect32& rect) const;
    /// Enables the scroller that can still scroll and disables the one at its end.
    void UpdateButtonsVisibility();
    /// A step of the upper scroller: scrolls the rows down by the scroll size.
    void UpButtonPressed(UI_InteractiveControlChangedMessage* message);
    /// A step of the lower scroller: scrolls the rows up by the scroll size.
    void DownButtonPressed(UI_InteractiveControlChangedMessage* message);
    /// Scrolls as little as shows `rect`, in content coordinates, or brings it to the top.
    void ScrollIntoView(const RectF& rect, bool updateNow, bool toTop);

    /// The row under the pointer; the rows call these.
    void HighlightRow(BasicFlyoutMenuItem& row);
    /// The row that the pointer left.
    void UnhighlightRow(BasicFlyoutMenuItem& row);

    Placements mPlacements;
    bool mIgnoreFirstOutsideClick = true;
    ui::UI_SubViewPtr mContentView;

private:
    void ScrollFirstSelectedItemIntoView(bool alignTop, bool updateNow);
    void StopScrollerButtons();
    /// `bounds`: the menu's local rectangle.
    void PlaceVerticalDivider(const RectF& bounds);
    /// The row at a position of the rows' container, or null for another child or outside.
    BasicFlyoutMenuItem* RowAt(long position) const;
    long PositionCount() const { return static_cast<long>(mPositions.size()); }
    void SetHighlightAt(long position);
    /// Has the rows in the viewed part of the content, and near it, make their views.
    void MakeViewsOfRowsInView();

    ui::UI_NodeManager::AddAndRemoveKeyboardEventFilterNode mKeyFilter;
    ui::UI_NodeManager::AddAndRemoveMouseEventFilterNode mMouseFilter;
    ControlListeners mChangeHandlers;
    HeldFunctions mHeld;
    boost::intrusive_ptr<UI_Divider> mVerticalDivider;
    boost::intrusive_ptr<IconFlyoutMenuItemContainer> mItemContainer;
    boost::intrusive_ptr<UI_ScrollView> mScrollView;
    boost::intrusive_ptr<UI_PopupScrollerButton> mUpButton;
    boost::intrusive_ptr<UI_PopupScrollerButton> mDownButton;
    /// The children of the rows' container, as AddButtons left them; null for what is no row.
    std::vector<BasicFlyoutMenuItemPtr> mPositions;
    long mHighlightedPosition = -1;
    long mSelectedPosition = -1;
    long mWidestSelectionColumn = 0;
    long mMinimumWidth = 0;
    float mScrollSize = 15;
    short mMaxFlyoutHeight = 0;
    bool mVerticalSeparator = false;
    bool mShown = false;
    bool mHasScrollers = false;
    bool mAdjustPositionOfSelectedItem = false;
    bool mUseScrollBars;
};

using UI_IconFlyoutMenuPtr = boost::intrusive_ptr<UI_IconFlyoutMenu>;

} // namespace qelui::controls
