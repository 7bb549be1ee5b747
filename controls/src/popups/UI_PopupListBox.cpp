/*
 * Shows a list box in a window of its own as the drop-down of a popup, and brings the selection
 * back as the popup's value. DoPopupMenu places and shows the window, PopupSelChanged follows the
 * selection while it is up, and PopupWindowClosing ends the interactive change. Item clicks, mouse
 * presses elsewhere, Return, Escape and loss of activation all lead to that last method. The
 * mListWindowUp flag is true just between opening and closing, and it makes late or repeated
 * notifications harmless. The window is created at the first opening and used again afterwards.
 */
#include <qelui/controls/popups/UI_PopupListBox.h>

#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/lists/UI_ListBoxItem.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/limner/RectMath.h>
#include <qelui/platform/monitors/OS_MonitorInfo.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/ui/node/FindAncestor.h>
#include <qelui/ui/window/OS_ViewContainer.h>

#include <algorithm>
#include <cmath>

namespace qelui::controls {

using namespace ui;
using namespace limner;

namespace {

/// The selected item's text lies this far inside the face's text area.
constexpr float kFillInsetLeft = 4;
constexpr float kFillInsetTop = 2;
constexpr float kFillShrink = 4;

std::int32_t TruncatedHeight(const UI_ListBox& list)
{
    const float height = list.GetMaxSize().height;
    // The clamp keeps the cast defined, as a float past the range of std::int32_t must not be
    // converted. An infinite height or NaN gives 0.
    return std::isfinite(height) ? static_cast<std::int32_t>(std::clamp(height, 0.0f, 1e9f)) : 0;
}

} // namespace

// Puts the list below the anchor, shifts it left if it passes the right edge, and flips it above
// if it passes the bottom. On a 1000 by 800 monitor at the origin, with an anchor at (900, 700)
// sized 80 by 20, a 200 by 150 list starts at (900, 720) and ends at (800, 550). With height 750
// there is no room above either, so it stays at y 720 and is cut to 80. A list wider than the
// monitor is cut to the monitor's width.
Rect32 PlacePopupList(const Rect32& anchor, std::int32_t width, std::int32_t height, const Rect32& monitor)
{
    Rect32 r(anchor.x, anchor.y + anchor.height, width, height);
    const std::int32_t monitorRight = monitor.x + monitor.width;
    if (r.x < monitor.x)
        r.x = monitor.x;
    if (r.x + r.width > monitorRight) {
        r.x = std::max(monitor.x, monitorRight - r.width);
        if (r.x + r.width > monitorRight)
            r.width = monitorRight - r.x;
    }
    const std::int32_t monitorBottom = monitor.y + monitor.height;
    if (anchor.y + anchor.height + height > monitorBottom) {
        // Room above is measured against the monitor's top, wherever the monitor lies.
        if (anchor.y - height > monitor.y)
            r.y = anchor.y - height;
        else
            r.height = monitorBottom - (anchor.y + anchor.height);
    }
    return r;
}

// The window

UI_ListBoxPopupWindow::UI_ListBoxPopupWindow(const SupplierInterface* supplier, UI_PopupListBox* owner)
    : OS_PopupWindow(supplier),
      mOwner(owner),
      mViewContainer(MakeRef<OS_ViewContainer>(/*doubleBuffered=*/true)),
      mMouseFilter(UI_NodeManager::Get(), this)
{
    UI_SetNodeID("UI_ListBoxPopupWindow");
    mViewContainer->UI_SetLocalRectF(RectF(UI_GetLocalRect()));
    mViewContainer->UI_Show(true);
    ChildPushBack(mViewContainer);
}

UI_ListBoxPopupWindow::~UI_ListBoxPopupWindow() = default;

// The owner is told first, while the window is still shown. It may already hide the window itself;
// the last call also covers a window whose owner is detached or has no list up.
void UI_ListBoxPopupWindow::Close(bool cancelled)
{
    const KeepAlive alive(this);
    if (mOwner) {
        const UI_PopupListBoxPtr owner(mOwner);
        owner->PopupWindowClosing(cancelled);
    }
    UI_Show(false);
}

// Sees mouse events ahead of their targets. A press or wheel turn outside this window closes the
// list, and the result is false on both paths, so the event still reaches the control it was meant
// for. A null target counts as outside.
bool UI_ListBoxPopupWindow::UI_DoPreMouseEvent(UI_Node* target, const MouseEvent& event)
{
    const auto* holder = target ? dynamic_cast<const UI_ListBoxPopupWindow*>(target) : nullptr;
    if (!holder && target)
        holder = FindAncestor<UI_ListBoxPopupWindow>(*target);
    if (holder == this)
        return false;
    if ((event.IsAction(MouseEvent::Action::ButtonDown) || event.IsAction(MouseEvent::Action::Wheel)) && mOwner &&
        mOwner->PopupWindowIsUp())
        Close(/*cancelled=*/false);
    return false;
}

bool UI_ListBoxPopupWindow::UI_DoMouseEvent(UI_Node* /*target*/, const MouseEvent& event)
{
    if (!event.IsAction(MouseEvent::Action::ButtonDown) && !event.IsAction(MouseEvent::Action::ButtonUp))
        return false;
    Close(/*cancelled=*/false);
    return true;
}

bool UI_ListBoxPopupWindow::UI_DoKeyboardEvent(UI_Node* /*target*/, const KeyboardEvent& event)
{
    // Repeats are ignored, so a key held down since before the list opened does not close it.
    if (!event.IsActionKeyDown() || event.IsRepeat())
        return false;
    if (event.IsKeyDown(Key::Return) || event.IsKeyDown(Key::KeypadEnter)) {
        Close(/*cancelled=*/false);
        return true;
    }
    if (event.IsKeyDown(Key::Escape)) {
        Close(/*cancelled=*/true);
        return true;
    }
    return false;
}

void UI_ListBoxPopupWindow::UI_ActivationChanged(WindowActivation activation)
{
    const KeepAlive alive(this);
    OS_PopupWindow::UI_ActivationChanged(activation);
    // A window that is already hidden has nothing left to close.
    if (activation == WindowActivation::Deactivated && UI_IsShown())
        Close(/*cancelled=*/false);
}

// The popup

UI_PopupListBox::UI_PopupListBox(int width, int height)
    : UI_Popup(PopupType::Plain, /*numeric=*/false),
      mListBox(MakeRef<UI_ListBox>(/*horizontal=*/false, /*showCheckbox=*/false, /*highlightOnHover=*/true,
                                   /*wrap=*/false)),
      mPopupWidth(width),
      mPopupHeight(height)
{
    mListBox->Init();
    mListBox->SetSupportNoneSelected(true);
    mListBox->SetSupportDeselectAllOnEmptyListClick(true);
    mListBox->SetSupportMultipleSelections(false);
    mListBox->SetSelectableOnMouseUp(true);
    mListBox->SetDisplaysDivider(false);
    // Held, so that a host that keeps the list after the popup has gone calls nothing of it.
    mListBox->SetItemSelectedCallback(
        mListCallbacks.Hold<void(ModKeys)>([this](ModKeys modKeys) { PopupSelChanged(modKeys); }));
    mListBox->SetItemHandledMouseEventCallback(mListCallbacks.Hold<void(const MouseEvent&)>(
        [this](const MouseEvent& event) { ItemHandledMouseEventFunction(event); }));
    UI_SetNodeID("UI_PopupListBox");
}

UI_PopupListBox::~UI_PopupListBox()
{
    // Cleared first, so that a notification arriving during the teardown returns at once.
    mListWindowUp = false;
    // A list that the host keeps calls nothing of the popup; an emptied callback would raise.
    mListBox->SetItemSelectedCallback(nullptr);
    mListBox->SetItemHandledMouseEventCallback(nullptr);
    mListCallbacks.Clear();
    if (mListWindow) {
        // Detached before hiding, because hiding can deactivate the window, and Close would then
        // call into a popup that is being destroyed.
        mListWindow->DetachOwner();
        try {
            mListWindow->UI_Show(false);
        } catch (...) {
            // Nothing may leave a destructor; the window goes with its last reference.
        }
    }
}

void UI_PopupListBox::HideListWindow()
{
    if (mListWindow)
        mListWindow->UI_Show(false);
}

void UI_PopupListBox::DoPopupMenu(ModKeys /*modKeys*/)
{
    if (mListWindowUp)
        return;
    // The press that closed the list a moment ago, on this control, must not open it again.
    if (!GetPopupToggler().DoPopup())
        return;
    const KeepAlive alive(this);
    SetDownState(true);
    // A completing popup rebuilds the list from its own items at each opening; for the other types
    // the list keeps the content it has.
    if (GetPopupType() == PopupType::Completing)
        SyncListBoxFromPopup();

    const Rect32 anchor = RoundToIntegerRect(UI_LocalToGlobalF(UI_GetLocalRectF()), RectRounding::Nearest);
    // The list is no taller than its own maximum, even when the popup allows more.
    const std::int32_t height = std::min(mPopupHeight, TruncatedHeight(*mListBox));
    const utility::OS_MonitorInfo monitors(/*wholeMonitors=*/false);
    const Rect32 placed = PlacePopupList(anchor, mPopupWidth, height, monitors.GetMonitorRectFromRect(anchor));

    if (!mListWindow) {
        const SupplierInterface* supplier = UI_GetDrawSupplier();
        if (!supplier)
            supplier = UI_NodeManager::Get()->GetOSDrawSupplier();
        mListWindow = MakeRef<UI_ListBoxPopupWindow>(supplier, this);
        mListWindow->GetViewContainer().ChildPushBack(mListBox);
    }
    const boost::intrusive_ptr<UI_ListBoxPopupWindow> window = mListWindow;
    // Owned by the control's window, the list goes with it and hands the activation back to it.
    window->SetOwner(FindAncestor<UI_Window>(*this));
    OS_ViewContainer& container = window->GetViewContainer();
    container.UI_SetLocalRectF(RectF(0, 0, static_cast<float>(placed.width), static_cast<float>(placed.height)));
    window->UI_SetGlobalStructureRect(placed);
    mListBox->UI_SetLocalRectF(container.UI_GetLocalRectF());
    mListBox->UI_Show(true);
    window->UI_Show(true);
    window->UI_Activate();
    // Set after the list is filled and the window activated, so selection changes made while
    // opening are not taken for the user's. BeginInteractiveChange below is matched by the finish
    // or cancel in PopupWindowClosing.
    mListWindowUp = true;
    mListBox->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    BeginInteractiveChange();
}

// A completing popup takes the value and reports each step of the change; other types refresh the
// collapsed face with the selected item. An empty selection changes nothing.
void UI_PopupListBox::PopupSelChanged(ModKeys /*modKeys*/)
{
    if (!mListWindowUp || mListBox->GetSelectedItems().empty())
        return;
    const KeepAlive alive(this);
    if (GetPopupType() == PopupType::Completing) {
        SetValue(static_cast<ItemIndex>(*mListBox->GetSelectedItems().begin()));
        ContinueInteractiveChange();
    } else {
        RefreshCollapsedItem(/*skipFill=*/false);
    }
}

void UI_PopupListBox::ItemHandledMouseEventFunction(const MouseEvent& event)
{
    if (!event.IsAction(MouseEvent::Action::ButtonDown) && !event.IsAction(MouseEvent::Action::ButtonUp))
        return;
    const KeepAlive alive(this);
    PopupWindowClosing(/*cancelled=*/false);
    HideListWindow();
}

void UI_PopupListBox::PopupWindowClosing(bool cancelled)
{
    if (!mListWindowUp)
        return;
    const KeepAlive alive(this);
    // Lowered before the rest, since moving the focus and hiding the window can deactivate it, and
    // that leads back here through Close. The second call then returns at the top.
    mListWindowUp = false;
    GetPopupToggler().EndPopup();
    if (cancelled) {
        CancelInteractiveChange();
    } else {
        FinishedUserChange();
        FinishInteractiveChange();
    }
    // Skipping the fill removes the static text shown while the list was up and puts no new one in
    // its place.
    RefreshCollapsedItem(/*skipFill=*/true);
    UI_Invalidate();
    UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    SetDownState(false);
    HideListWindow();
}

// The earlier text goes before the selection is looked at, so an empty selection leaves no stale
// text behind, and the value stays as it was. A text area of 100 by 20 at the origin gives a fill
// area at (4, 2) sized 96 by 16.
void UI_PopupListBox::RefreshCollapsedItem(bool skipFill)
{
    const KeepAlive alive(this);
    if (UI_StaticText* const text = GetStaticTextControl(/*noThrow=*/true)) {
        text->UI_Invalidate();
        ChildRemove(UI_NodePtr(text));
    }
    const auto& selected = mListBox->GetSelectedItems();
    if (selected.empty())
        return;
    const std::size_t first = *selected.begin();
    const UI_ListBoxItemPtr item = mListBox->GetItem(first);
    const RectF t = GetPopupRectPair(UI_GetLocalRectF()).first;
    const RectF fill(t.x + kFillInsetLeft, t.y + kFillInsetTop, t.width - kFillShrink, t.height - kFillShrink);
    if (!skipFill)
        FillCollapsedItemSpace(fill, item);
    SetValue(static_cast<ItemIndex>(first));
}

void UI_PopupListBox::FillCollapsedItemSpace(const RectF& rect, UI_ListBoxItemPtr item)
{
    if (mFillFunction && !mFillFunction->empty()) {
        // The copied pointer keeps the function alive if it replaces itself during the call.
        const FillFunction function = mFillFunction;
        (*function)(rect, std::move(item));
    } else {
        DefaultFillCollapsedItemSpaceBehaviour(rect, std::move(item));
    }
}

void UI_PopupListBox::DefaultFillCollapsedItemSpaceBehaviour(const RectF& rect, UI_ListBoxItemPtr item)
{
    if (GetPopupType() == PopupType::Completing || !item || !item->GetItemLabel())
        return;
    const auto text = MakeRef<UI_StaticText>();
    // This ID is how GetStaticTextControl finds the text again, for removal and for UI_Draw.
    text->UI_SetNodeID(kStaticTextNodeID);
    text->SetValue(item->GetItemLabel()->GetLabelText());
    text->UI_SetLocalRectF(rect);
    ChildPushBack(text);
    text->UI_Show(true);
    text->UI_Invalidate();
}

void UI_PopupListBox::SyncListBoxFromPopup()
{
    const KeepAlive alive(this);
    mListBox->ClearItems();
    for (const PopupItemDescriptor& item : GetItems()) {
        // An item without text becomes a divider instead of being skipped, so rows and item
        // indexes stay equal and the value can be used as a row below.
        if (item.mText.empty())
            mListBox->AppendItem(UI_ListBox::CreateDivider());
        else
            mListBox->AppendItem(item.mText);
    }
    const ItemIndex value = GetValue();
    if (value >= 0 && static_cast<std::size_t>(value) < mListBox->CountItems())
        mListBox->SelectItem(static_cast<std::size_t>(value), /*exclusive=*/true, /*select=*/true);
}

UI_StaticText* UI_PopupListBox::GetStaticTextControl(bool noThrow)
{
    // std::as_const picks the const overload; without it this method would call itself.
    return const_cast<UI_StaticText*>(std::as_const(*this).GetStaticTextControl(noThrow));
}

const UI_StaticText* UI_PopupListBox::GetStaticTextControl(bool noThrow) const
{
    const auto found = UI_ChildFindFromID(kStaticTextNodeID);
    const UI_Node* const node = found == ChildEnd() ? nullptr : found->get();
    if (noThrow)
        return dynamic_cast<const UI_StaticText*>(node);
    return utility::CheckedDynamicCast<UI_StaticText>(node);
}

void UI_PopupListBox::UI_Draw(Limner* limner) const
{
    // With no text child the popup draws itself as usual.
    if (!GetStaticTextControl(/*noThrow=*/true)) {
        UI_Popup::UI_Draw(limner);
        return;
    }
    // The face as the popup draws it, without its text.
    DrawPopupParameters parameters(this);
    const bool over = UI_IsMouseOver(/*leafOnly=*/true);
    const bool down = parameters.IsDown();
    bool outline = true;
    // At rest or disabled, a popup without a border or chrome shows its outline only while
    // focused. The container follows the outline unless it is set to always or never, and always
    // wins over never.
    if (parameters.IsDisabled() || !(over || down)) {
        if (ShouldDisplayBorderNever() || ShouldDisplayChromelessNormalState())
            outline = parameters.IsFocused();
    }
    parameters.SetDrawContainer(ShouldDisplayContainerAlways() || (outline && !ShouldDisplayContainerNever()));
    parameters.SetDrawOutline(outline);
    if (down)
        parameters.SetOffset(parameters.GetOffset() + GetDownOffset());
    // The child draws the text, so the face gets an empty string. The children are drawn last, or
    // the face would cover them.
    parameters.SetString({});
    Draw(parameters, limner);
    UI_DispatchDrawToChildren(limner);
}

} // namespace qelui::controls
