#include <qelui/controls/popups/UI_PicturePopupListBox.h>

#include <qelui/controls/lists/UI_ListBoxItem.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/drawing/limner/Handles.h>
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

bool IsInTextEdit(const UI_Node& node)
{
    return dynamic_cast<const UI_TextEdit*>(&node) || FindAncestor<UI_TextEdit>(node);
}

std::int32_t Truncated(float value)
{
    return std::isfinite(value) ? static_cast<std::int32_t>(std::clamp(value, -1e9f, 1e9f)) : 0;
}

} // namespace

Rect32 PlacePicturePopupList(const Rect32& c, std::int32_t width, std::int32_t height, bool above,
                             const Rect32& monitor)
{
    const std::int32_t belowTop = c.y + c.height;
    const std::int32_t aboveTop = c.y - height;
    Rect32 r(c.x, above ? aboveTop : belowTop, width, height);
    const std::int32_t bottom = monitor.y + monitor.height;
    if (bottom < belowTop + height) {
        // No room below: above, unless there is no room there either; then below, cut at the monitor's bottom.
        if (aboveTop <= monitor.y) {
            r.y = belowTop;
            r.height = bottom - belowTop;
        } else {
            r.y = aboveTop;
        }
    } else if (aboveTop < monitor.y) {
        r.y = belowTop;
        r.height = height;
    }
    r.width = std::min(r.width, monitor.width);
    if (r.x + r.width > monitor.x + monitor.width)
        r.x = monitor.x + monitor.width - r.width;
    if (r.x < monitor.x)
        r.x = monitor.x;
    return r;
}

// The window

UI_ListBoxPicturePopupWindow::UI_ListBoxPicturePopupWindow(const SupplierInterface* supplier,
                                                           UI_PicturePopupListBox* owner)
    : OS_PopupWindow(supplier),
      mOwner(owner),
      mViewContainer(MakeRef<OS_ViewContainer>(/*doubleBuffered=*/true)),
      mMouseFilter(UI_NodeManager::Get(), this)
{
    UI_SetNodeID("UI_ListBoxPicturePopupWindow");
    FindOwnerWindow(/*mayRaise=*/true);
    mViewContainer->UI_SetLocalRectF(RectF(UI_GetLocalRect()));
    mViewContainer->UI_Show(true);
    ChildPushBack(mViewContainer);
}

UI_ListBoxPicturePopupWindow::~UI_ListBoxPicturePopupWindow()
{
    SetOwner(nullptr);
}

void UI_ListBoxPicturePopupWindow::FindOwnerWindow(bool mayRaise)
{
    UI_Node* const root = mOwner ? mOwner->UI_GetRootNode() : nullptr;
    if (!root) {
        SetOwner(nullptr);
        return;
    }
    // Hiding happens inside window procedures, where nothing may raise; a control out of any window has no owner.
    OS_Window* const window = mayRaise ? utility::CheckedDynamicCast<OS_Window>(root) : dynamic_cast<OS_Window*>(root);
    SetOwner(window);
}

void UI_ListBoxPicturePopupWindow::UI_Show(bool show)
{
    FindOwnerWindow(/*mayRaise=*/show);
    if (show && !mKeyFilter)
        mKeyFilter.emplace(UI_NodeManager::Get(), this);
    else if (!show)
        mKeyFilter.reset();
    OS_PopupWindow::UI_Show(show);
}

void UI_ListBoxPicturePopupWindow::Close(bool cancelled)
{
    const KeepAlive alive(this);
    if (mOwner) {
        const UI_PicturePopupListBoxPtr owner(mOwner);
        owner->PopupWindowClosing(cancelled);
    }
    UI_Show(false);
}

bool UI_ListBoxPicturePopupWindow::UI_DoPreMouseEvent(UI_Node* target, const MouseEvent& event)
{
    const auto* holder = target ? dynamic_cast<const UI_ListBoxPicturePopupWindow*>(target) : nullptr;
    if (!holder && target)
        holder = FindAncestor<UI_ListBoxPicturePopupWindow>(*target);
    if (holder == this)
        return false;
    const bool press = event.IsAction(MouseEvent::Action::ButtonDown);
    if (!press && !event.IsAction(MouseEvent::Action::Wheel))
        return false;
    if (!mOwner || !mOwner->IsPopupUp())
        return false;
    const KeepAlive alive(this);
    const UI_PicturePopupListBoxPtr owner(mOwner);
    owner->PopupWindowClosing(/*cancelled=*/false);
    UI_Show(false);
    // Only a press that goes on to the control itself must not open the list again there.
    if (press && target && (target == owner.get() || target->UI_IsChildOf(*owner)))
        owner->ClickOutsidePopupWindow();
    return false;
}

bool UI_ListBoxPicturePopupWindow::UI_DoMouseEvent(UI_Node* /*target*/, const MouseEvent& event)
{
    if (!event.IsAction(MouseEvent::Action::ButtonDown) && !event.IsAction(MouseEvent::Action::ButtonUp))
        return false;
    Close(/*cancelled=*/false);
    return true;
}

bool UI_ListBoxPicturePopupWindow::UI_DoKeyboardEvent(UI_Node* /*target*/, const KeyboardEvent& event)
{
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

bool UI_ListBoxPicturePopupWindow::UI_DoPreKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    // Keys that already reach the list through the focus, and text typed into a field meanwhile, go their own way.
    if (!mOwner || !mOwner->IsPopupUp() || !UI_IsShown() || (target && (target == this || target->UI_IsChildOf(*this))))
        return false;
    if (target && IsInTextEdit(*target))
        return false;
    const KeepAlive alive(this);
    const UI_ListBoxPtr list = mOwner->GetPopupList();
    // As if the list had the focus: the list first, then the window around it.
    if (list && list->UI_IsChildOf(*this) && UI_DispatchKeyboardEventToNode(list.get(), list.get(), event))
        return true;
    return UI_IsShown() && UI_DispatchKeyboardEventToNode(this, list.get(), event);
}

void UI_ListBoxPicturePopupWindow::UI_ActivationChanged(WindowActivation activation)
{
    const KeepAlive alive(this);
    OS_PopupWindow::UI_ActivationChanged(activation);
    if (activation == WindowActivation::Deactivated)
        Close(/*cancelled=*/false);
}

// The popup

UI_PicturePopupListBox::UI_PicturePopupListBox()
    : mListBox(MakeRef<UI_ListBox>(/*horizontal=*/false, /*showCheckbox=*/false, /*highlightOnHover=*/true,
                                   /*wrap=*/false)),
      mTimerID(UI_NodeManager::Get()->GetUniqueTimerID())
{
    UI_SetNodeID("UI_PicturePopupListBox");
    mListBox->Init();
    mListBox->SetSupportNoneSelected(true);
    mListBox->SetSupportDeselectAllOnEmptyListClick(true);
    mListBox->SetSupportMultipleSelections(false);
    mListBox->SetDisplaysDivider(false);
    mListBox->SetSelectableOnMouseUp(true);
    // Held, so that a host that keeps the list after the popup has gone calls nothing of it.
    mListBox->SetItemSelectedCallback(
        mListCallbacks.Hold<void(ModKeys)>([this](ModKeys modKeys) { PopupSelChanged(modKeys); }));
    mListBox->SetItemHandledMouseEventCallback(mListCallbacks.Hold<void(const MouseEvent&)>(
        [this](const MouseEvent& event) { ItemHandledMouseEventFunction(event); }));
}

UI_PicturePopupListBox::~UI_PicturePopupListBox()
{
    mPopupUp = false;
    // A list that the host keeps calls nothing of the popup; an emptied callback would raise.
    mListBox->SetItemSelectedCallback(nullptr);
    mListBox->SetItemHandledMouseEventCallback(nullptr);
    mListCallbacks.Clear();
    if (mPopupWindow) {
        mPopupWindow->DetachOwner();
        try {
            mPopupWindow->UI_Show(false);
        } catch (...) {
            // Nothing may leave a destructor; the window goes with its last reference.
        }
    }
}

void UI_PicturePopupListBox::ShowPopup(bool autoClose, bool forceUpdate)
{
    const KeepAlive alive(this);
    mAutoClose = autoClose;
    if (forceUpdate)
        mForceUpdate = true;
    DoPopupMenu({});
    mAutoClose = false;
    mForceUpdate = false;
}

void UI_PicturePopupListBox::HidePopup()
{
    CloseAndHide(/*cancelled=*/false);
}

void UI_PicturePopupListBox::CloseAndHide(bool cancelled)
{
    const KeepAlive alive(this);
    PopupWindowClosing(cancelled);
    if (mPopupWindow)
        mPopupWindow->UI_Show(false);
}

void UI_PicturePopupListBox::DoPopupMenu(ModKeys /*modKeys*/)
{
    if (mListBox->CountItems() == 0)
        return;
    const KeepAlive alive(this);
    if (mForceUpdate)
        CallMenuCallback(GetPreShowMenuCallback());
    if (mPopupUp) {
        if (mPopupWindow && CalculatePopupRect() != mPopupWindow->UI_GetGlobalStructureRect())
            UpdatePopupSize();
    } else {
        SetDownState(true);
        if (!mPopupWindow) {
            const SupplierInterface* supplier = UI_GetDrawSupplier();
            if (!supplier)
                supplier = UI_NodeManager::Get()->GetOSDrawSupplier();
            mPopupWindow = MakeRef<UI_ListBoxPicturePopupWindow>(supplier, this);
            mPopupWindow->GetViewContainer().ChildPushBack(mListBox);
        }
        const boost::intrusive_ptr<UI_ListBoxPicturePopupWindow> window = mPopupWindow;
        UpdatePopupSize();
        mListBox->UI_Show(true);
        window->UI_Show(true);
        mPopupUp = true;
        BeginInteractiveChange();
    }
    RefreshTimer();
}

UI_PicturePopupListBox::ListKey UI_PicturePopupListBox::GetListKey() const
{
    const std::size_t count = mListBox->CountItems();
    if (count == 0)
        return {};
    return {count, mListBox->GetItem(0).get(), mListBox->GetItem(count - 1).get()};
}

float UI_PicturePopupListBox::MeasureRecommendedWidth() const
{
    const ListKey key = GetListKey();
    if (mMeasuredWidth && mMeasuredWidth->first == key)
        return mMeasuredWidth->second;
    const SupplierInterface* supplier = UI_GetDrawSupplier();
    if (!supplier)
        supplier = UI_NodeManager::GetConst()->GetOSDrawSupplier();
    const SurfaceP surface(supplier, 1, 1, /*forScreen=*/true);
    float width = 0;
    if (surface) {
        Limner limner(supplier, surface.Get());
        width = mListBox->UI_GetRecommendedSize(&limner).x;
    }
    mMeasuredWidth.emplace(key, width);
    return width;
}

Rect32 UI_PicturePopupListBox::CalculatePopupRect() const
{
    const Rect32 c = RoundToIntegerRect(UI_LocalToGlobalF(UI_GetLocalRectF()), RectRounding::Nearest);
    // Each move over the list refreshes it: unless something that the placement depends on changed, it stays.
    const Placement inputs{c, mPopupWidth, mPopupHeight, mShowPopupAbove, mUseRecommendedPopupSize, GetListKey(), {}};
    if (mPlacement && mPlacement->control == c && mPlacement->popupWidth == mPopupWidth &&
        mPlacement->popupHeight == mPopupHeight && mPlacement->above == mShowPopupAbove &&
        mPlacement->useRecommended == mUseRecommendedPopupSize && mPlacement->list == inputs.list)
        return mPlacement->placed;
    std::int32_t width = mPopupWidth;
    if (mUseRecommendedPopupSize)
        width = std::max(mPopupWidth, Truncated(MeasureRecommendedWidth()));
    if (mPopupWidth == kUnset)
        width = kDefaultPopupWidth;
    const std::int32_t height =
        std::min(mPopupHeight == kUnset ? kDefaultPopupHeight : mPopupHeight, Truncated(mListBox->GetMaxSize().height));
    const utility::OS_MonitorInfo monitors(/*wholeMonitors=*/false);
    mPlacement = inputs;
    mPlacement->placed = PlacePicturePopupList(c, width, height, mShowPopupAbove, monitors.GetMonitorRectFromRect(c));
    return mPlacement->placed;
}

void UI_PicturePopupListBox::UpdatePopupSize()
{
    if (!mPopupWindow)
        return;
    const Rect32 r = CalculatePopupRect();
    mPopupWindow->UI_SetGlobalStructureRect(r);
    OS_ViewContainer& container = mPopupWindow->GetViewContainer();
    const RectF frame(0, 0, static_cast<float>(r.width), static_cast<float>(r.height));
    container.UI_SetLocalRectF(frame);
    mListBox->UI_SetLocalRectF(container.UI_GetLocalRectF());
    mListBox->UpdateSize(frame);
}

void UI_PicturePopupListBox::RemoveTimer()
{
    if (mTimerInstalled) {
        UI_RemoveTimer(mTimerID);
        mTimerInstalled = false;
    }
}

void UI_PicturePopupListBox::RefreshTimer()
{
    RemoveTimer();
    if (mAutoClose) {
        UI_InstallTimer(mPopupDuration, mTimerID);
        mTimerInstalled = true;
    }
}

void UI_PicturePopupListBox::PopupWindowClosing(bool cancelled)
{
    const KeepAlive alive(this);
    RemoveTimer();
    if (!mPopupUp)
        return;
    mPopupUp = false;
    if (cancelled) {
        CancelInteractiveChange();
    } else {
        FinishedUserChange();
        FinishInteractiveChange();
    }
    UI_Invalidate();
    SetDownState(false);
}

bool UI_PicturePopupListBox::UI_DoTimerNotify(long id)
{
    if (id != mTimerID)
        return UI_PicturePopup::UI_DoTimerNotify(id);
    CloseAndHide(/*cancelled=*/false);
    return true;
}

void UI_PicturePopupListBox::PopupSelChanged(ModKeys /*modKeys*/)
{
    // A selection after the list has closed, such as by the release of the press that closed it, is no step of a
    // change that is over.
    if (!mPopupUp || !mListBox || mListBox->GetSelectedItems().empty())
        return;
    const KeepAlive alive(this);
    SetValue(static_cast<ItemIndex>(*mListBox->GetSelectedItems().begin()));
    ContinueInteractiveChange();
    RefreshTimer();
}

void UI_PicturePopupListBox::ItemHandledMouseEventFunction(const MouseEvent& event)
{
    if (event.IsAction(MouseEvent::Action::ButtonDown) || event.IsAction(MouseEvent::Action::ButtonUp)) {
        CloseAndHide(/*cancelled=*/false);
        return;
    }
    // A move keeps the list open: it drops the auto-close timer. The exit that a row gets as the list hides after a
    // choice must not open it again.
    if (!mPopupUp)
        return;
    const KeepAlive alive(this);
    mAutoClose = false;
    DoPopupMenu({});
    mAutoClose = false;
    mForceUpdate = false;
}

bool UI_PicturePopupListBox::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    const KeepAlive alive(this);
    const bool handled = UI_PicturePopup::UI_DoMouseEvent(target, event);
    if (event.IsAction(MouseEvent::Action::ButtonDown)) {
        if (mPopupUp && mClickOutside)
            CloseAndHide(/*cancelled=*/false);
        mClickOutside = false;
    }
    if (event.IsAction(MouseEvent::Action::Wheel)) {
        const std::size_t count = mListBox->CountItems();
        if (count == 0)
            return handled;
        const auto& selected = mListBox->GetSelectedItems();
        const int delta = event.GetMouseWheelDelta();
        const std::int64_t last = static_cast<std::int64_t>(count) - 1;
        std::int64_t row = 0;
        if (!selected.empty())
            row = std::clamp(static_cast<std::int64_t>(*selected.begin()) - delta, std::int64_t{0}, last);
        else
            row = delta < 1 ? 0 : last;
        mListBox->SelectItem(static_cast<std::size_t>(row), /*exclusive=*/true, /*select=*/true);
        return true;
    }
    return handled;
}

} // namespace qelui::controls
