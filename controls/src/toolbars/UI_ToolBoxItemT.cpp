/*
 * Puts several tools behind one button and keeps track of which is selected. One index serves both
 * the records in mTools and the rows in mMenuItems, so the two lists must stay in step. A left
 * press starts a timed hold that opens a flyout of the rows, and the flyout's tear-off button
 * turns them into a dialog. Choices from either go through ChooseTool to SetSelectedTool, which
 * stores the index before it tells listeners. Listeners may release the item, so methods that call
 * out hold a KeepAlive first.
 */
#include <qelui/controls/buttons/UI_ImageRadioButton.h>
#include <qelui/controls/popups/BasicFlyoutMenuItem.h>
#include <qelui/controls/toolbars/ToolBoxColors.h>
#include <qelui/controls/toolbars/UI_ToolBoxT.h>
#include <qelui/core/text/Strings.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/resources/LimnerImageResourceCache.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/ui/window/InputState.h>

#include <cmath>
#include <stdexcept>

namespace qelui::controls {

using limner::AntiAliasPolicy;
using limner::ScSurfaceState;
using ui::ModKeys;
using ui::MouseButton;
using ui::MouseEvent;

namespace {

constexpr char kInvalidToolValue[] = "Invalid tool value passed to FindToolIndex";

/// Alt, alone or with Caps Lock toggled on, makes a click take the next tool.
bool IsAltClick(ModKeys keys)
{
    // Compares the whole set of keys rather than testing a bit, so Alt with Shift or Ctrl does not
    // count.
    return keys == ui::kAltKey || keys == (ui::kAltKey | ui::kCapsLockKey);
}

/// Rounds to the nearest integer, halves upwards.
long RoundHalfUp(float value)
{
    // 2.5 gives 3 and -2.5 gives -2, whereas std::lround would give -3.
    return static_cast<long>(std::floor(value + 0.5f));
}

} // namespace

// The hold

template <class T>
ToolBoxDelayCapture<T>::ToolBoxDelayCapture(boost::intrusive_ptr<UI_ToolBoxItemT<T>> item, float delay,
                                            const MouseEvent& event)
    : ui::InputCapture(item, event),
      mTimerID(ui::UI_NodeManager::Get()->GetUniqueTimerID()),
      mDelay(delay),
      mItem(std::move(item))
{}

template <class T>
ToolBoxDelayCapture<T>::~ToolBoxDelayCapture() = default;

template <class T>
void ToolBoxDelayCapture<T>::Begin()
{
    // Each hold builds a fresh flyout.
    mItem->ReleaseFlyoutMenu();
    // The timer runs on the item but under the capture's own ID. The item's mTimerID is a
    // different one, so the item does not take the end of a hold for the release of its flyout.
    mItem->UI_InstallTimer(mDelay, mTimerID);
}

template <class T>
bool ToolBoxDelayCapture<T>::DoTimerNotify(long timerID)
{
    if (timerID != mTimerID)
        return false;
    // Ending the capture lets the manager release it, and with it the item.
    const boost::intrusive_ptr<ToolBoxDelayCapture> self(this);
    const boost::intrusive_ptr<UI_ToolBoxItemT<T>> item = mItem;
    // The timer is removed and the capture ended before the flyout opens, so the flyout does not
    // start while the hold still captures input.
    item->UI_RemoveTimer(mTimerID, false);
    ui::UI_NodeManager::Get()->EndInputCapture(/*cancel=*/false);
    item->DoFlyoutMenu();
    return true;
}

// The item

template <class T>
UI_ToolBoxItemT<T>::UI_ToolBoxItemT()
    : mKeyFilter(ui::UI_NodeManager::Get(), this), mTimerID(ui::UI_NodeManager::Get()->GetUniqueTimerID())
{
    UI_SetNodeID("UI_ToolBoxItemT");
    SetImageSupplyFunction(HoldListener<UI_PictureSupplyMessage>(
        mHandlers, [this](UI_PictureSupplyMessage* message) { GetImage(message); }));
    SetNotificationOnMouseDown(true);
    SetDownOffset(PointF(0, 0));
    SetDisplayBorderAlways(false);
    SetSpringLoaded(false);
    UI_Show(true);
    // The item starts off with an unknown value, which lets the first SetSelectedTool take effect
    // even for the index already stored. The base versions are named because this class's
    // SetValueUnknown takes a KeepAlive, and the item is still under construction.
    UI_Button::SetValue(ButtonValue::Off);
    UI_ControlView::SetValueUnknown();
    mTearOffButtonHandler = HoldListener<UI_ButtonChangedMessage>(
        mHandlers, [this](UI_ButtonChangedMessage* message) { TearOffButtonClicked(message); });
}

template <class T>
UI_ToolBoxItemT<T>::~UI_ToolBoxItemT()
{
    // HeldFunctions empties the handlers that the flyout and the dialog still hold.
    mFlyout.reset();
    // Resetting the pointer gives up only this item's reference, so the dialog is hidden first in
    // case something else still holds it.
    if (mTearOffDialog)
        mTearOffDialog->UI_Show(false);
    mTearOffDialog.reset();
}

// The first tool added also gives the item its tooltip. Values are not checked for duplicates;
// FindToolIndex finds the earliest of equal ones.
template <class T>
void UI_ToolBoxItemT<T>::AddTool(const Info& info)
{
    if (mTools.empty())
        UI_SetToolTip(info.mToolTip, kToolTipWidth);
    mTools.push_back(info);
    AddButton(mTools.back());
    if (info.mVisible)
        ++mVisibleTools;
}

template <class T>
void UI_ToolBoxItemT<T>::AddTools(const std::vector<Info>& infos)
{
    for (const Info& info : infos)
        AddTool(info);
}

template <class T>
void UI_ToolBoxItemT<T>::AddButton(const Info& info)
{
    // The count before the addition is the new row's number: the third tool gets 2, which is also
    // its index in mTools.
    auto menuItem = MakeRef<IconMenuItem>(static_cast<long>(mMenuItems.size()), info.mDescription, info.mNormalImage,
                                          info.mToolTip);
    SetSubToolInfo(*menuItem, info);
    AddSubTool(std::move(menuItem));
}

// Copies a record's texts and picture names into its row. It serves both new rows and later
// changes, so an existing flyout is invalidated to show the new state.
template <class T>
void UI_ToolBoxItemT<T>::SetSubToolInfo(IconMenuItem& menuItem, const Info& info)
{
    menuItem.SetToolTipString(info.mToolTip);
    menuItem.SetName(info.mDescription);
    menuItem.SetImageNormal(info.mNormalImage);
    menuItem.SetImageRollover(info.mRolloverImage);
    menuItem.SetImageDarkNormal(info.mDarkNormalImage);
    menuItem.SetImageDarkRoolover(info.mDarkRolloverImage);
    menuItem.SetShortcutString(info.mShortcut);
    if (mFlyout)
        mFlyout->UI_Invalidate();
}

// Raises instead of returning a marker for "not found", so callers can index mTools with the
// result directly. An item without tools raises for every value.
template <class T>
std::size_t UI_ToolBoxItemT<T>::FindToolIndex(T value) const
{
    for (std::size_t i = 0; i < mTools.size(); ++i) {
        if (mTools[i].mToolValue == value)
            return i;
    }
    throw std::runtime_error(kInvalidToolValue);
}

// Selection

template <class T>
void UI_ToolBoxItemT<T>::SetSelectedTool(std::size_t index, ModKeys modKeys, bool notify)
{
    // Choosing the tool that is already selected does nothing and notifies nobody, unless the
    // value is unknown. SendButtonChangedMessage relies on that exception. The index is not
    // checked here, so callers must pass one that is in range.
    if (index == mSelectedIndex && IsValueKnown())
        return;
    const KeepAlive alive(this);
    SetValueKnown();
    UI_Button::SetValue(ButtonValue::On);
    // Stored before the notification, so a listener that calls GetValue gets the new tool.
    mSelectedIndex = index;
    if (notify)
        NotifyButtonChange(modKeys);
    UpdateToolTip();
    UI_Invalidate();
}

// Selects without notifying. A value that no tool has raises before anything changes.
template <class T>
void UI_ToolBoxItemT<T>::SetValue(T value)
{
    SetSelectedTool(FindToolIndex(value), ui::kNoModKeys, /*notify=*/false);
}

// Still gives the last selected tool while the value is unknown. Without tools it gives T{}, which
// for short is 0 and can also be a real tool's value.
template <class T>
T UI_ToolBoxItemT<T>::GetValue() const
{
    return mSelectedIndex < mTools.size() ? mTools[mSelectedIndex].mToolValue : T{};
}

// mSelectedIndex is left alone, so SendButtonChangedMessage can select the same tool again
// afterwards.
template <class T>
void UI_ToolBoxItemT<T>::SetValueUnknown()
{
    const KeepAlive alive(this);
    UI_Button::SetValue(ButtonValue::Off);
    UI_PictureButton::SetValueUnknown();
}

template <class T>
void UI_ToolBoxItemT<T>::SetNextToolSelected(int)
{
    // Guards the modulo below against a zero divisor. The selection wraps: with three tools, index
    // 2 goes to (2 + 1) % 3 = 0.
    if (mMenuItems.empty())
        return;
    SetSelectedTool((mSelectedIndex + 1) % mMenuItems.size(), ui::kNoModKeys, /*notify=*/true);
}

template <class T>
void UI_ToolBoxItemT<T>::NotifyButtonChange(ModKeys modKeys)
{
    // The base version must be named. This class's override calls SetSelectedTool, which notifies
    // through here again, so an unqualified call would recurse without end.
    UI_Button::SendButtonChangedMessage(modKeys);
}

template <class T>
void UI_ToolBoxItemT<T>::SendButtonChangedMessage(ModKeys)
{
    // An item without tools has nothing to report.
    if (mTools.empty())
        return;
    const KeepAlive alive(this);
    // Making the value unknown gets past the early return in SetSelectedTool, so a click on the
    // tool already selected is still reported.
    SetValueUnknown();
    SetSelectedTool(mSelectedIndex, ui::kNoModKeys, /*notify=*/true);
    // Set once more after the listeners have run, so the button ends up on even if one of them
    // turned it off.
    UI_Button::SetValue(ButtonValue::On);
}

// Takes the text from the row, not from mTools, so SetSubToolInfo has to run before this after a
// change.
template <class T>
void UI_ToolBoxItemT<T>::UpdateToolTip()
{
    if (!mMenuItems.empty() && mSelectedIndex < mMenuItems.size())
        UI_SetToolTip(GetSelectedTool()->GetToolTipString(), kToolTipWidth);
}

// Common end of a flyout or dialog choice. A position outside the rows is ignored, leaving the
// selection as it was, and the modifier keys held at this moment go to the listeners.
template <class T>
void UI_ToolBoxItemT<T>::ChooseTool(long position)
{
    if (position < 0 || static_cast<unsigned long>(position) >= mMenuItems.size())
        return;
    SetSelectedTool(static_cast<std::size_t>(position), utility::GetCurrentModKeys(), /*notify=*/true);
}

// Records

template <class T>
auto UI_ToolBoxItemT<T>::GetToolInfo(T value) const -> Info
{
    return mTools[FindToolIndex(value)];
}

template <class T>
auto UI_ToolBoxItemT<T>::GetSelectedToolInfo() const -> Info
{
    return mSelectedIndex < mTools.size() ? mTools[mSelectedIndex] : Info{};
}

// Replaces the whole record, its mToolValue included, so the tool is afterwards found by the value
// in info and not by the old one.
template <class T>
void UI_ToolBoxItemT<T>::SetToolInfo(T value, const Info& info)
{
    const std::size_t index = FindToolIndex(value);
    mTools[index] = info;
    SetSubToolInfo(*GetTool(index), info);
    if (index == mSelectedIndex)
        UpdateToolTip();
    UI_Invalidate();
}

template <class T>
UTF16String UI_ToolBoxItemT<T>::GetToolTip(T value) const
{
    return mTools[FindToolIndex(value)].mToolTip;
}

template <class T>
void UI_ToolBoxItemT<T>::UpdateToolTip(T value, const UTF16String& text)
{
    const std::size_t index = FindToolIndex(value);
    mTools[index].mToolTip = text;
    SetSubToolInfo(*GetTool(index), mTools[index]);
    if (index == mSelectedIndex)
        UpdateToolTip();
    // The dialog's buttons got their tooltips when they were built, so an existing dialog has to
    // be told separately.
    if (mTearOffDialog)
        mTearOffDialog->UpdateToolTip(static_cast<int>(index), text);
}

template <class T>
void UI_ToolBoxItemT<T>::UpdateToolDescription(T value, const UTF16String& text)
{
    const std::size_t index = FindToolIndex(value);
    mTools[index].mDescription = text;
    SetSubToolInfo(*GetTool(index), mTools[index]);
}

template <class T>
void UI_ToolBoxItemT<T>::UpdateToolShortcut(T value, const UTF16String& text)
{
    const std::size_t index = FindToolIndex(value);
    mTools[index].mShortcut = text;
    SetSubToolInfo(*GetTool(index), mTools[index]);
}

// Pictures

template <class T>
const utility::ResourceManager* UI_ToolBoxItemT<T>::ResourcesOf(std::size_t index) const
{
    // A tool's own manager takes precedence over the node manager's. The caller gets a plain
    // pointer and no ownership, and at() raises for an index out of range.
    const auto& own = mTools.at(index).mResourceManager;
    return own ? own.get() : ui::UI_NodeManager::Get()->GetResourceManager();
}

template <class T>
const utility::LimnerImageResourceCache* UI_ToolBoxItemT<T>::ImagesOf(std::size_t index) const
{
    const auto& own = mTools.at(index).mImageCache;
    return own ? own.get() : ui::UI_NodeManager::Get()->GetLimnerImageResourceCache();
}

template <class T>
void UI_ToolBoxItemT<T>::GetImage(UI_PictureSupplyMessage* message) const
{
    if (mSelectedIndex >= mTools.size())
        return;
    const Info& tool = mTools[mSelectedIndex];
    // A light icon type selects the record's Dark names, which are thus the pictures used with
    // light icons.
    const bool dark = ui::GetIconType() == ui::kIconTypeLight;
    const ControlState state = message->GetStateFlags();
    const UTF16String* name = dark ? &tool.mDarkNormalImage : &tool.mNormalImage;
    // A disabled item keeps its normal picture under the mouse.
    if (state.Test(kControlRollover) && !state.Test(kControlDisabled))
        name = dark ? &tool.mDarkRolloverImage : &tool.mRolloverImage;
    DrawImageWithName(message, *name, mSelectedIndex);
}

// Supplies the tear-off dialog's buttons, which use the normal picture whatever the icon type or
// rollover state.
template <class T>
void UI_ToolBoxItemT<T>::GetSubImageIndex(UI_PictureSupplyMessage* message, std::size_t index) const
{
    if (index < mTools.size())
        DrawImageWithName(message, mTools[index].mNormalImage, index);
}

template <class T>
void UI_ToolBoxItemT<T>::DrawImageWithName(UI_PictureSupplyMessage* message, const UTF16String& name,
                                           std::size_t index) const
{
    // A picture that cannot be had leaves the button without one.
    try {
        // The lookups belong inside the try, since ResourcesOf and ImagesOf raise for a bad index.
        // A missing supplier, manager, cache or name simply leaves the message without a picture.
        const limner::SupplierInterface* supplier = UI_GetDrawSupplier();
        const utility::ResourceManager* resources = ResourcesOf(index);
        const utility::LimnerImageResourceCache* images = ImagesOf(index);
        if (!supplier || !resources || !images || name.empty())
            return;
        const limner::ImageInterfacePtr image =
            images->GetImage(resources, supplier, qelcore::utility::UTF16to8(name), limner::ImageFileType::PNG);
        // The cache keeps what it answers alive.
        message->SetImage(image.get());
    } catch (...) {
    }
}

// Drawing and input

template <class T>
void UI_ToolBoxItemT<T>::DrawGroupMarker(limner::Limner* limner, const RectF& rect, ControlState state,
                                         const PointF& downOffset)
{
    // The marker sits in the lower right corner. If the inset were 2 and the leg 4, a 32 by 32
    // rectangle at the origin would give the points (30, 30), (30, 26) and (26, 30).
    PointF corner(rect.x + rect.width - kGroupMarkerInset, rect.y + rect.height - kGroupMarkerInset);
    if (state.Test(kControlDown))
        corner = corner + downOffset;
    limner::PathP path(limner->GetSupplier());
    path->MoveTo(corner);
    path->LineTo(PointF(corner.x, corner.y - kGroupMarkerLeg));
    path->LineTo(PointF(corner.x - kGroupMarkerLeg, corner.y));
    path->MoveTo(PointF(corner.x, corner.y - kGroupMarkerLeg));
    path->LineTo(PointF(corner.x - kGroupMarkerLeg, corner.y));
    path->ClosePath();
    // Has to be a named local: a temporary would be destroyed at the end of this statement, before
    // FillPath runs.
    const ScSurfaceState saved(limner->GetSurface(), AntiAliasPolicy::AntiAliased);
    const ui::UI_Color color = state.Test(kControlDisabled) ? kToolGroupMarkerDisabled : kToolGroupMarker;
    limner->GetSurface()->FillPath(limner::BrushP(limner->GetSupplier(), ui::GetColor(color)), path);
}

template <class T>
void UI_ToolBoxItemT<T>::UI_Draw(limner::Limner* limner) const
{
    const KeepAlive alive(this);
    UI_PictureButton::UI_Draw(limner);
    // Drawn after the button so that the marker lies on top of the picture.
    if (HasSubTools())
        DrawGroupMarker(limner, UI_GetLocalRectF(), GetControlState(/*asDrawn=*/true), GetDownOffset());
}

template <class T>
bool UI_ToolBoxItemT<T>::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    // A disabled item neither holds, cycles nor reports.
    if (IsDisabled())
        return UI_PictureButton::UI_DoMouseEvent(target, event);
    const KeepAlive alive(this);
    // The button's own handling below tells the hover listeners.
    const bool altClick = IsAltClick(utility::GetCurrentModKeys());
    if (event.IsPress(MouseButton::Left)) {
        if (!mMenuItems.empty()) {
            // Points to the caller's event, so it is valid only during this press and is cleared
            // below.
            mPendingMouseEvent = &event;
            // The second press of a double click starts no hold, and neither does an item with a
            // single tool, for which BuildFlyoutMenu makes nothing.
            if (event.GetClickCount() == 1 && mMenuItems.size() >= 2)
                ui::UI_NodeManager::Get()->BeginInputCapture(
                    MakeRef<ToolBoxDelayCapture<T>>(boost::intrusive_ptr<UI_ToolBoxItemT>(this), kFlyoutDelay, event));
            if (altClick)
                SetNextToolSelected(0);
            mPendingMouseEvent = nullptr;
        }
        // Alt is excluded because quick Alt clicks step through the tools and would otherwise
        // count as double clicks.
        if (event.GetClickCount() == 2 && IsCallable(mDoubleClickNotifier) && !altClick) {
            // The local copy keeps the function alive if the listener replaces the notifier while
            // it runs.
            const DoubleClickNotifier notifier = mDoubleClickNotifier;
            (*notifier)(GetValue());
        }
    }
    return UI_PictureButton::UI_DoMouseEvent(target, event);
}

template <class T>
bool UI_ToolBoxItemT<T>::UI_DoTimerNotify(long id)
{
    // Only FinishedFlyoutMenu starts the timer with this ID. By the time it fires, the flyout's
    // message has returned and the flyout can be released.
    if (id != mTimerID)
        return UI_PictureButton::UI_DoTimerNotify(id);
    const KeepAlive alive(this);
    mFlyout.reset();
    UI_RemoveTimer(id, false);
    return true;
}

// The flyout

template <class T>
void UI_ToolBoxItemT<T>::ReleaseFlyoutMenu()
{
    mFlyout.reset();
}

template <class T>
void UI_ToolBoxItemT<T>::BuildFlyoutMenu()
{
    if (mMenuItems.size() < 2)
        return;
    // Made once and shared by later flyouts, so that repeated holds do not keep adding handlers.
    if (!mFlyoutChangedHandler)
        mFlyoutChangedHandler = HoldListener<IconFlyoutMenuChangedMessage>(
            mHandlers, [this](IconFlyoutMenuChangedMessage* message) { FlyoutMenuChanged(message); });
    mFlyout = MakeRef<UI_IconFlyoutMenuWithTearOff>(mFlyoutChangedHandler, mTearOffButtonHandler, UI_GetDrawSupplier(),
                                                    ui::UI_NodePtr(this));
    std::vector<BasicFlyoutMenuItemPtr> rows;
    for (std::size_t i = 0; i < mMenuItems.size(); ++i) {
        auto row =
            MakeRef<IconFlyoutMenuItem>(mMenuItems[i], /*selected=*/i == mSelectedIndex, *ResourcesOf(i), *ImagesOf(i));
        row->SetRectAsCheckStyle(true);
        rows.push_back(std::move(row));
    }
    mFlyout->AddButtons(rows);
    mFlyout->UI_GainKeyboardFocus(ui::FocusChangeReason::Programmatic);
}

template <class T>
void UI_ToolBoxItemT<T>::DoFlyoutMenu()
{
    const KeepAlive alive(this);
    // After a hold this always builds, because Begin has released the old flyout. With fewer than
    // two rows nothing is built, and the method stops before it suspends tooltips.
    if (!mFlyout)
        BuildFlyoutMenu();
    if (!mFlyout)
        return;
    mToolTipSuspension = std::make_unique<ui::UI_SuspendToolTips>();
    const RectF anchor = UI_LocalToGlobalF(UI_GetLocalRectF());
    // A second reference keeps the flyout alive through DoFlyout, even if mFlyout is reset
    // meanwhile.
    const UI_IconFlyoutMenuWithTearOffPtr flyout = mFlyout;
    flyout->ReSetMenuItems(static_cast<long>(mSelectedIndex));
    flyout->DoFlyout(anchor);
}

template <class T>
void UI_ToolBoxItemT<T>::FlyoutMenuChanged(IconFlyoutMenuChangedMessage* message)
{
    const KeepAlive alive(this);
    ChooseTool(message->GetItemIndex());
    FinishedFlyoutMenu();
}

template <class T>
void UI_ToolBoxItemT<T>::FinishedFlyoutMenu()
{
    // The flyout is never released inside its own message: the timer does it.
    UI_InstallTimer(0, mTimerID);
    mToolTipSuspension.reset();
}

// The tear-off

template <class T>
void UI_ToolBoxItemT<T>::TearOffButtonClicked(UI_ButtonChangedMessage*)
{
    const KeepAlive alive(this);
    const RectF itemRect = UI_LocalToGlobalF(UI_GetLocalRectF());
    if (IsCallable(mTearOffNotifier)) {
        // With a notifier set, the listener gets the group and the item's global rectangle in
        // place of the built-in dialog. It is copied first, as the call may replace the member.
        const TearOffNotifier notifier = mTearOffNotifier;
        (*notifier)(static_cast<short>(mGroupId), itemRect);
        FinishedFlyoutMenu();
        return;
    }

    UI_TearOffDialog::Buttons buttons;
    for (std::size_t i = 0; i < mMenuItems.size(); ++i) {
        auto button = MakeRef<UI_ImageRadioButton>();
        // The index is captured by value, so each button keeps drawing its own tool after the loop
        // has ended.
        button->SetImageSupplyFunction(HoldListener<UI_PictureSupplyMessage>(
            mHandlers, [this, i](UI_PictureSupplyMessage* request) { GetSubImageIndex(request, i); }));
        button->SetDrawsLikeAButton(true);
        button->SetFitImageSize(true);
        button->SetDisplayBorderAlways(false);
        button->SetWantsKeyboardFocus(false);
        button->UI_SetToolTip(mTools[i].mToolTip, kToolTipWidth);
        button->SetValue(i == mSelectedIndex ? RadioValue::On : RadioValue::Off);
        buttons.push_back(std::move(button));
    }
    const PointF position(itemRect.x + itemRect.width - kTearOffInset, itemRect.y + itemRect.height - kTearOffInset);
    if (!mDialogClosedHandler)
        mDialogClosedHandler = HoldListener<TearOffDialogCloseMessage>(
            mHandlers, [this](TearOffDialogCloseMessage* message) { TearOffDialogClosed(message); });
    if (!mDialogToolChangedHandler)
        mDialogToolChangedHandler = HoldListener<UI_ControlChangedMessage>(
            mHandlers, [this](UI_ControlChangedMessage* message) { TearOffDialogToolChanged(message); });

    if (!mTearOffDialog) {
        // An item outside a tool box has no owner window to give.
        ui::UI_Node* parent = nullptr;
        if (const auto* box = dynamic_cast<const UI_ToolBoxT<T>*>(UI_GetParentNode()))
            parent = box->GetTopLevelParentWindow();
        mTearOffDialog = MakeRef<UI_TearOffDialog>(mDialogClosedHandler, mDialogToolChangedHandler, position,
                                                   UI_GetDrawSupplier(), UTF16String(), buttons, parent,
                                                   /*center=*/false, /*resizable=*/false, /*popupStyle=*/false);
    } else {
        // A dialog that still exists is reused: it is moved back to the item, with the position
        // rounded to whole coordinates, and shown again.
        mTearOffDialog->UI_Move(Point32(RoundHalfUp(position.x), RoundHalfUp(position.y)));
    }
    mTearOffDialog->UI_Show(true);
}

template <class T>
void UI_ToolBoxItemT<T>::TearOffDialogToolChanged(UI_ControlChangedMessage* message)
{
    const auto* button = utility::CheckedDynamicCast<UI_RadioButton>(message->GetSubject());
    // The button's index is used as the tool's index, so the dialog's buttons must stay in the
    // order of mMenuItems.
    ChooseTool(button->UI_GetIndex());
}

template <class T>
void UI_ToolBoxItemT<T>::TearOffDialogClosed(TearOffDialogCloseMessage* message)
{
    // Closed in another way, the dialog is kept, and the next tear-off moves and shows it again.
    if (message->WasClosedByCloseButton())
        mTearOffDialog.reset();
}

// The member templates are defined in this source file, so other sources can link only against the
// instantiations listed here. Another value type needs its own three lines.
template struct ToolBoxItemInfoT<short>;
template class ToolBoxDelayCapture<short>;
template class UI_ToolBoxItemT<short>;

} // namespace qelui::controls
