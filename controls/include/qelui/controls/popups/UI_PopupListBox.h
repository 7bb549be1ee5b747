#pragma once

#include <qelui/controls/lists/UI_ListBox.h>
#include <qelui/controls/popups/UI_Popup.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/OS_PopupWindow.h>

namespace qelui::ui {
class OS_ViewContainer;
}

namespace qelui::controls {

class UI_PopupListBox;
class UI_StaticText;

/// The borderless window of a popup list box. It closes the list, accepting, at a press on itself, Return or Enter,
/// a press or wheel turn outside (which still reaches its target) and its deactivation; Escape closes it cancelling.
/// It sees every mouse event for its whole life.
class QELUI_API UI_ListBoxPopupWindow : public ui::OS_PopupWindow {
public:
    /// @param owner is not kept alive; the popup detaches the window as it dies
    UI_ListBoxPopupWindow(const limner::SupplierInterface* supplier, UI_PopupListBox* owner);
    ~UI_ListBoxPopupWindow() override;

    /// The container that holds the list; the window owns it.
    ui::OS_ViewContainer& GetViewContainer() const { return *mViewContainer; }
    /// The popup that opened the window; null once detached.
    UI_PopupListBox* GetOwnerPopup() const { return mOwner; }
    /// From now on the window's rules only hide it.
    void DetachOwner() { mOwner = nullptr; }

    bool UI_DoPreMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;
    void UI_ActivationChanged(WindowActivation activation) override;

private:
    void Close(bool cancelled);

    UI_PopupListBox* mOwner;
    boost::intrusive_ptr<ui::OS_ViewContainer> mViewContainer;
    ui::UI_NodeManager::AddAndRemoveMouseEventFilterNode mMouseFilter;
};

/// A popup whose menu is a list box in a window of its own, below the control, or above it near the monitor's bottom.
/// The list takes the keyboard focus and follows keys and mouse as any list box does. While it is open the face shows
/// the selected item, through a fill function that a host may replace. Each opening is one interactive change: Begin
/// at the opening, Finish with the value-changed message when the list closes accepted, Cancel for Escape; the value
/// chosen meanwhile stays in both cases.
class QELUI_API UI_PopupListBox : public UI_Popup {
public:
    using FillFunction = SharedFunction<void(const RectF& rect, UI_ListBoxItemPtr item)>;

    /// The node id of the text that shows the selected item on the face.
    static constexpr char kStaticTextNodeID[] = "UI_PopupListBoxStaticText";

    /// @param width of the list's window
    /// @param height the tallest the list's window may be
    UI_PopupListBox(int width, int height);
    /// Closes nothing: an open list's window hides, and its list reports to nobody.
    ~UI_PopupListBox() override;

    /// The host fills it directly, or through SyncListBoxFromPopup.
    UI_ListBoxPtr GetPopupList() const { return mListBox; }
    /// The width of the list's window, in pixels.
    int GetPopupWidth() const { return mPopupWidth; }
    /// Takes effect at the next opening.
    void SetPopupWidth(int width) { mPopupWidth = width; }
    /// The tallest the list's window may be, in pixels.
    int GetPopupHeight() const { return mPopupHeight; }
    /// Takes effect at the next opening.
    void SetPopupHeight(int height) { mPopupHeight = height; }
    /// Whether the list is open.
    bool PopupWindowIsUp() const { return mListWindowUp; }
    /// Null until the first opening.
    UI_ListBoxPopupWindow* GetListWindow() const { return mListWindow.get(); }

    /// Replaces how the face shows the selected item while the list is open; null restores the default.
    void SetFillCollapsedItemSpaceFunction(FillFunction function) { mFillFunction = std::move(function); }
    /// `rect` is the face's text area, in the popup's coordinates.
    virtual void FillCollapsedItemSpace(const RectF& rect, UI_ListBoxItemPtr item);
    /// A static text of the item's label over the face, for popups that do not complete.
    void DefaultFillCollapsedItemSpaceBehaviour(const RectF& rect, UI_ListBoxItemPtr item);

    /// Makes the list anew from the items: separators become dividers. Then selects the item at the value, if any.
    virtual void SyncListBoxFromPopup();
    /// Takes the static text away and the value from the list's selection; unless `skipFill`, shows the item anew.
    void RefreshCollapsedItem(bool skipFill);

    /// The face's static text. Missing, it raises the invalid-type-conversion error unless `noThrow`.
    UI_StaticText* GetStaticTextControl(bool noThrow);
    /// The same on a constant popup.
    const UI_StaticText* GetStaticTextControl(bool noThrow) const;

    /// While the static text shows the item, the face draws no text of its own.
    void UI_Draw(limner::Limner* limner) const override;

protected:
    friend class UI_ListBoxPopupWindow;

    /// Opens the list, unless it is open or was closed a moment ago by the same press.
    void DoPopupMenu(ui::ModKeys modKeys) override;
    /// Ends an open list: announces or cancels the change, and hides the window.
    virtual void PopupWindowClosing(bool cancelled);
    /// The list's selection callback while it is open: a completing popup takes the row as its value and sends
    /// Continue; any other shows the row on the face.
    void PopupSelChanged(ui::ModKeys modKeys);
    /// The list's mouse-event callback: a press or release on a row closes the list, accepting.
    void ItemHandledMouseEventFunction(const ui::MouseEvent& event);

private:
    void HideListWindow();

    UI_ListBoxPtr mListBox;
    int mPopupWidth;
    int mPopupHeight;
    boost::intrusive_ptr<UI_ListBoxPopupWindow> mListWindow;
    bool mListWindowUp = false;
    FillFunction mFillFunction;
    HeldFunctions mListCallbacks;
};

using UI_PopupListBoxPtr = boost::intrusive_ptr<UI_PopupListBox>;

/// Where a popup list box's window goes, in screen pixels: below `anchor`, left edges aligned, `height` high at most;
/// moved and cut to the monitor, and above the anchor when there is no room below but room above.
QELUI_API Rect32 PlacePopupList(const Rect32& anchor, std::int32_t width, std::int32_t height, const Rect32& monitor);

} // namespace qelui::controls
