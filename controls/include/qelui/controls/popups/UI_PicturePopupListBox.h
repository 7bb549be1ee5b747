#pragma once

#include <qelui/controls/lists/UI_ListBox.h>
#include <qelui/controls/popups/UI_PicturePopup.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/OS_PopupWindow.h>

#include <optional>

namespace qelui::ui {
class OS_ViewContainer;
}

namespace qelui::controls {

class UI_PicturePopupListBox;

/// The window of a picture popup list box. It closes the list, accepting, at a press on itself or a release, Return
/// or Enter, a press or wheel turn outside (which still reaches its target) and its deactivation; Escape closes it
/// cancelling. It is never activated, and sees every mouse event for its whole life; while it shows, the keys that
/// go to the control's window move the list's selection as in any list box, and end the list, unless they are typed
/// into a text field.
class QELUI_API UI_ListBoxPicturePopupWindow : public ui::OS_PopupWindow {
public:
    /// @param owner is not kept alive; the popup detaches the window as it dies. Its window becomes the owner: one
    /// that is no OS_Window raises the invalid-type-conversion error.
    UI_ListBoxPicturePopupWindow(const limner::SupplierInterface* supplier, UI_PicturePopupListBox* owner);
    ~UI_ListBoxPicturePopupWindow() override;

    /// The container that holds the list; the window owns it.
    ui::OS_ViewContainer& GetViewContainer() const { return *mViewContainer; }
    /// The popup that opened the window; null once detached.
    UI_PicturePopupListBox* GetOwnerPopup() const { return mOwner; }
    /// From now on the window's rules only hide it.
    void DetachOwner() { mOwner = nullptr; }

    /// Finds the owner's window anew first. Showing raises as the constructor does; hiding never raises, and a
    /// control that has left its window leaves the popup without an owner.
    void UI_Show(bool show) override;
    bool UI_DoPreMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;
    /// A never activated window has no keyboard focus: the keys meant for the list come here first.
    bool UI_DoPreKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;
    void UI_ActivationChanged(WindowActivation activation) override;

private:
    void FindOwnerWindow(bool mayRaise);
    void Close(bool cancelled);

    UI_PicturePopupListBox* mOwner;
    boost::intrusive_ptr<ui::OS_ViewContainer> mViewContainer;
    ui::UI_NodeManager::AddAndRemoveMouseEventFilterNode mMouseFilter;
    /// Held while the window shows.
    std::optional<ui::UI_NodeManager::AddAndRemoveKeyboardEventFilterNode> mKeyFilter;
};

/// A picture popup whose drop-down is a list box in a window of its own, left-aligned below the control (or above
/// it). The selected row is the value. The list stays open while the user works in it and closes on a click outside,
/// Return, Enter or Escape, or by itself a few seconds after ShowPopup(true, ...) unless the pointer moves over it.
/// Each opening is one interactive change: Begin at the opening, Continue at each selection, then Finish with the
/// value-changed message, or Cancel for Escape; the value chosen meanwhile stays.
class QELUI_API UI_PicturePopupListBox : public UI_PicturePopup {
public:
    /// The size of a list whose width or height is unset.
    static constexpr int kUnset = -1;
    static constexpr int kDefaultPopupWidth = 200;
    static constexpr int kDefaultPopupHeight = 300;
    /// In seconds.
    static constexpr float kDefaultPopupDuration = 3.0f;

    /// A popup with an empty list, 200 x 300, that closes by itself after 3 seconds when asked to.
    UI_PicturePopupListBox();
    /// Closes nothing: an open list's window hides, and its list reports to nobody.
    ~UI_PicturePopupListBox() override;

    /// The host fills and sets it up here, and may replace both of its callbacks.
    UI_ListBoxPtr GetPopupList() const { return mListBox; }
    /// In pixels; kUnset for the default. They take effect at the next opening or refresh.
    void SetPopupWidth(int width) { mPopupWidth = width; }
    /// See SetPopupWidth.
    int GetPopupWidth() const { return mPopupWidth; }
    /// See SetPopupWidth.
    void SetPopupHeight(int height) { mPopupHeight = height; }
    /// See SetPopupWidth.
    int GetPopupHeight() const { return mPopupHeight; }
    /// The auto-close delay of later openings, in seconds.
    void SetPopupDuration(float seconds) { mPopupDuration = seconds; }
    /// Opens the list above the control rather than below; takes effect at the next opening.
    void SetShowPopupAbove(bool above) { mShowPopupAbove = above; }
    /// Widens the list to the list box's recommended width.
    void SetUseRecommendedPopupSize(bool use) { mUseRecommendedPopupSize = use; }
    /// The next opening calls the pre-show menu callback first.
    void ForceUpdateMenuItems() { mForceUpdate = true; }
    /// The next press on the control closes an open list, accepting, as a press outside it would.
    void ClickOutsidePopupWindow() { mClickOutside = true; }
    /// Whether the list is open.
    bool IsPopupUp() const { return mPopupUp; }
    /// Whether the auto-close timer runs.
    bool IsTimerInstalled() const { return mTimerInstalled; }
    /// Null until the first opening.
    UI_ListBoxPicturePopupWindow* GetPopupWindow() const { return mPopupWindow.get(); }

    /// Opens or refreshes the list. With `autoClose` it closes by itself after the popup duration, unless the user
    /// touches it; with `forceUpdate` the pre-show menu callback runs first.
    void ShowPopup(bool autoClose, bool forceUpdate);
    /// Closes an open list, accepting: Finish and the value-changed message.
    void HidePopup();

protected:
    friend class UI_ListBoxPicturePopupWindow;

    /// Opens the list, or refreshes its size while it is up. An empty list never opens.
    void DoPopupMenu(ui::ModKeys modKeys) override;
    /// Ends an open list; the caller hides the window.
    virtual void PopupWindowClosing(bool cancelled);

    /// In global whole pixels.
    Rect32 CalculatePopupRect() const;
    /// Places the window at CalculatePopupRect and fits the list to it; nothing before the first opening.
    void UpdatePopupSize();
    /// Removes the auto-close timer, and installs it anew while an auto-closing opening runs.
    void RefreshTimer();
    /// The list's selection callback: takes the selected row as the value and sends Continue, while the list is open.
    void PopupSelChanged(ui::ModKeys modKeys);
    /// The list's mouse-event callback: a press or release on a row closes the list, accepting; a move keeps it open.
    void ItemHandledMouseEventFunction(const ui::MouseEvent& event);

    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoTimerNotify(long id) override;

private:
    /// The list's recommended width, kept until its items or the size settings change.
    float MeasureRecommendedWidth() const;
    void CloseAndHide(bool cancelled);
    void RemoveTimer();

    UI_ListBoxPtr mListBox;
    int mPopupWidth = kUnset;
    int mPopupHeight = kUnset;
    boost::intrusive_ptr<UI_ListBoxPicturePopupWindow> mPopupWindow;
    bool mPopupUp = false;
    long mTimerID;
    float mPopupDuration = kDefaultPopupDuration;
    bool mTimerInstalled = false;
    bool mAutoClose = false;
    bool mForceUpdate = false;
    bool mClickOutside = false;
    bool mShowPopupAbove = false;
    bool mUseRecommendedPopupSize = false;

    /// Which items the list holds, as far as its size goes.
    struct ListKey {
        std::size_t count = 0;
        const UI_ListBoxItem* first = nullptr;
        const UI_ListBoxItem* last = nullptr;
        bool operator==(const ListKey&) const = default;
    };
    ListKey GetListKey() const;

    /// What the last placement was made of, and what it gave: a refresh that changes none of it places nothing.
    struct Placement {
        Rect32 control;
        int popupWidth = 0;
        int popupHeight = 0;
        bool above = false;
        bool useRecommended = false;
        ListKey list;
        Rect32 placed;
    };
    mutable std::optional<std::pair<ListKey, float>> mMeasuredWidth;
    mutable std::optional<Placement> mPlacement;
    HeldFunctions mListCallbacks;
};

using UI_PicturePopupListBoxPtr = boost::intrusive_ptr<UI_PicturePopupListBox>;

/// Where a picture popup list box's list goes, in screen pixels, for a control at `control`: below it, or above it
/// with `above`; above when there is no room below, and below cut at the monitor's bottom when there is room on
/// neither side; never wider than the monitor, and moved onto it sideways.
QELUI_API Rect32 PlacePicturePopupList(const Rect32& control, std::int32_t width, std::int32_t height, bool above,
                                       const Rect32& monitor);

} // namespace qelui::controls
