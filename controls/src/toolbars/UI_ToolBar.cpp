/*
 * Runs a toolbar made of a well that shows the tools, a chevron menu for hidden tools and a plus
 * button that opens the button editor. The bar and the well work on the same list, mItems, so the
 * well must be told with UpdatedToolBarItems after the list changes. Choices from well and menu go
 * to mClickNotifier as tool IDs. ShowButtonEditor saves copies of the records, enables the tools
 * and disables the nodes around the bar; ClosePopupWindow ends this state and keeps the edited
 * records or restores the copies.
 */
#include <qelui/controls/toolbars/UI_ToolBar.h>

#include <qelui/controls/toolbars/ToolBarPopupWindow.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/platform/monitors/OS_MonitorInfo.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/platform/utility/LocalizeString.h>

#include <cmath>

namespace qelui::controls {

using namespace ui;

namespace {

constexpr RectF kButtonRect{0, 0, UI_ToolBar::kButtonSize, UI_ToolBar::kButtonSize};
constexpr RectF kInitialWellRect{0, 0, 400, 200};
constexpr long kPlusToolTipWidth = 400;
/// The editor lies so far right of the well's centre, and so far above the well.
constexpr long kPopupShift = 12;
constexpr long kPopupGap = 10;
/// The value that the chevron takes back after each choice, so that the same entry can be chosen again.
constexpr UI_Popup::ItemIndex kNoChevronChoice = -1;

long RoundToPixel(float v)
{
    // Halves go up on both sides of zero: 10.5 becomes 11 and -10.5 becomes -10. Global
    // coordinates can be negative on a screen left of the main one, where a plain cast of v + 0.5
    // would turn -10.7 into -10 instead of -11.
    return static_cast<long>(std::floor(v + 0.5f));
}

template <class Function, class... Args>
void CallIfSet(const Function& function, Args&&... args)
{
    // A copy: the function may replace itself.
    const Function held = function;
    if (IsCallable(held))
        (*held)(std::forward<Args>(args)...);
}

} // namespace

UI_ToolBar::UI_ToolBar(const UTF16String& name) : mName(name), mTimerID(UI_NodeManager::Get()->GetUniqueTimerID())
{
    mChevronPopup = MakeRef<UI_PicturePopup>();
    mChevronPopup->SetImageSupplyFunction(HoldListener<UI_PictureSupplyMessage>(
        mHandlers, [this](UI_PictureSupplyMessage* message) { GetChevronImage(message); }));
    mChevronPopup->NotifyWhenChanged(HoldListener<UI_ControlChangedMessage>(
        mHandlers, [this](UI_ControlChangedMessage* message) { OnChevronMenu(message); }));
    mChevronPopup->UI_SetLocalRectF(kButtonRect);
    ChildPushBack(mChevronPopup);

    // Made after the chevron, which it takes. It is also given the bar's mChevronMap, which
    // OnChevronMenu reads to turn a menu entry into a tool ID.
    mWell =
        MakeRef<ToolBarItemWell>(mName,
                                 HoldListener<UI_ButtonChangedMessage>(
                                     mHandlers, [this](UI_ButtonChangedMessage* message) { ButtonClicked(message); }),
                                 mChevronPopup, mChevronMap, mItems);
    mWell->UI_Show(true);
    mWell->UI_SetLocalRectF(kInitialWellRect);
    ChildPushBack(mWell);

    mPlusButton = MakeRef<UI_PictureButton>();
    mPlusButton->SetImageSupplyFunction(HoldListener<UI_PictureSupplyMessage>(
        mHandlers, [this](UI_PictureSupplyMessage* message) { GetPlusImage(message); }));
    mPlusButton->NotifyWhenChanged(HoldListener<UI_ButtonChangedMessage>(
        mHandlers, [this](UI_NodeMessage* message) { ShowCustomizationDialog(message); }));
    mPlusButton->UI_Show(true);
    mPlusButton->UI_SetLocalRectF(kButtonRect);
    mPlusButton->UI_SetToolTip(utility::LocalizeString("$$$/qelui/controls/UI_ToolBar/ButtonEditor=Button Editor"),
                               kPlusToolTipWidth);
    ChildPushBack(mPlusButton);
}

UI_ToolBar::~UI_ToolBar()
{
    // Dropped first, so that closing the editor below calls no resize notifier from a dying bar.
    // The closing is guarded because an exception leaving a destructor ends the program.
    mClickNotifier.reset();
    mResizeNotifier.reset();
    if (mPopupWindow)
        GuardedCall([this] { ClosePopupWindow(); });
}

// The records

void UI_ToolBar::ReplaceItems(ToolBarItemInfoList items)
{
    // A preview that no leave or drop ended must not write its saved copies into the new records.
    mWell->UndoDragPreview();
    mItems = std::move(items);
    mWell->UpdatedToolBarItems();
}

void UI_ToolBar::AddToolBarItems(const ToolBarItemInfoList& items, bool replace)
{
    const KeepAlive alive(this);
    // Before the list is copied: an open preview holds a placeholder in it.
    mWell->UndoDragPreview();
    // Built apart from mItems, so that items may even be the bar's own list. The records are
    // shared with the caller, not copied. With 3 old and 2 new records the bar ends with 5, or
    // with 2 when replacing.
    ToolBarItemInfoList combined;
    if (!replace)
        combined = mItems;
    combined.reserve(combined.size() + items.size());
    combined.insert(combined.end(), items.begin(), items.end());
    ReplaceItems(std::move(combined));
}

void UI_ToolBar::AddDefaultToolBarItems(const ToolBarItemInfoList& items)
{
    mDefaultItems.clear();
    mDefaultItems.reserve(items.size());
    // Copies, so that later changes to the caller's records do not reach the defaults. After an
    // empty list the next editor has no Reset button.
    for (const ToolBarItemInfoPtr& info : items)
        mDefaultItems.push_back(MakeRef<ToolBarItemInfo>(*info));
}

void UI_ToolBar::DeleteToolBarItem(unsigned long toolID)
{
    const auto found = std::find_if(mItems.begin(), mItems.end(),
                                    [id = Low32(toolID)](const auto& info) { return info->GetToolID() == id; });
    if (found == mItems.end())
        return;
    const KeepAlive alive(this);
    mItems.erase(found);
    mWell->UpdatedToolBarItems();
}

ToolBarItemInfoPtr UI_ToolBar::GetToolBarItem(unsigned long toolID) const
{
    // The caller gets a copy, so changing it does not change the bar.
    for (const ToolBarItemInfoPtr& info : mItems)
        if (info->GetToolID() == Low32(toolID))
            return MakeRef<ToolBarItemInfo>(*info);
    return nullptr;
}

void UI_ToolBar::UpdatedToolBarItems()
{
    const KeepAlive alive(this);
    mWell->UpdatedToolBarItems();
}

void UI_ToolBar::DisableAllTools(bool disable)
{
    // A second call with the same flag must stop here: disabling twice would clear the set, find
    // no enabled tool and forget what to enable later.
    if (disable == mAllToolsDisabled)
        return;
    std::map<std::uint32_t, bool> changes;
    if (disable) {
        mToolsDisabledByBar.clear();
        // With tools 1, 2 and 3 of which 2 is already disabled, the set becomes 1 and 3; enabling
        // later leaves 2 disabled.
        for (const ToolBarItemInfoPtr& info : mItems)
            if (info->IsEnabled()) {
                info->SetEnabled(false);
                changes[info->GetToolID()] = false;
                mToolsDisabledByBar.insert(info->GetToolID());
            }
    } else {
        for (const ToolBarItemInfoPtr& info : mItems)
            if (mToolsDisabledByBar.contains(info->GetToolID())) {
                info->SetEnabled(true);
                changes[info->GetToolID()] = true;
            }
        mToolsDisabledByBar.clear();
    }
    mWell->EnableTools(changes);
    mChevronPopup->SetDisabled(disable);
    mAllToolsDisabled = disable;
}

// Configuration

void UI_ToolBar::AllowChevronButton(bool allow)
{
    mChevronAllowed = allow;
    mWell->AllowChevronButton(allow);
}

void UI_ToolBar::AllowPlusButton(bool allow)
{
    mPlusAllowed = allow;
    mPlusButton->UI_Show(allow);
}

void UI_ToolBar::EnableToolbarCustomization(bool enable)
{
    // mPlusAllowed stays as it is, so hiding the button here does not free the room that
    // UI_SizeChanged reserves for it.
    mPlusButton->SetDisabled(!enable);
    mPlusButton->UI_Show(enable);
}

void UI_ToolBar::SetResourceManagerImageCache(const utility::ResourceManager* resources,
                                              const utility::LimnerImageResourceCache* imageCache)
{
    // Plain pointers, handed on to the well and to editors opened later, so both objects must
    // outlive that use.
    mResources = resources;
    mImageCache = imageCache;
    mWell->SetResourceManagerImageCache(resources, imageCache);
}

void UI_ToolBar::SetGetImageFunction(const GetToolImageFunction& function)
{
    mGetImage = function;
    mWell->SetGetImageFunction(function);
}

void UI_ToolBar::SetGetTooltipFunction(const GetToolTipFunction& function)
{
    mGetToolTip = function;
    mWell->SetGetTooltipFunction(function);
}

float UI_ToolBar::GetMinNeededWidth() const
{
    float widest = 0;
    for (std::uint32_t row = 0; row < mWell->GetNumRows(); ++row)
        widest = std::max(widest, mWell->GetRowNeededWidth(row));
    return widest;
}

void UI_ToolBar::SetInactiveEdges(float top, float bottom, float left, float right)
{
    // Bottom and right are turned from the bar's edges into the well's: with a bar 500 wide and a
    // well 460 wide, a right edge of 50 becomes 10. The sizes of this moment count, so a later
    // layout does not update the result.
    const RectF well = mWell->UI_GetLocalRectF();
    const RectF bar = UI_GetLocalRectF();
    mWell->SetInactiveEdges(top, bottom + well.height - bar.height, left, right + well.width - bar.width);
}

void UI_ToolBar::PrepareForDeletion()
{
    const KeepAlive alive(this);
    // The notifiers become empty before the editor is closed, so that ClosePopupWindow does not
    // call back into the host.
    mClickNotifier = MakeSharedFunction<void(unsigned long)>(boost::function<void(unsigned long)>());
    mResizeNotifier = MakeSharedFunction<void()>(boost::function<void()>());
    mEditorClosedNotifier = MakeSharedFunction<void()>(boost::function<void()>());
    SetGetImageFunction(nullptr);
    SetGetTooltipFunction(nullptr);
    mWell->SetCreateCustomControlFunction(nullptr);
    mWell->SetGetControlHeightFunction(nullptr);
    // The editor holds the host's picture and tool-tip functions itself.
    if (mPopupWindow)
        ClosePopupWindow();
    mWell->PrepareForDeletion();
}

// Input and pictures

void UI_ToolBar::ButtonClicked(UI_ButtonChangedMessage* message)
{
    // While the editor is open, clicks on tools do not count as commands.
    if (mPopupWindow)
        return;
    const auto* button = utility::CheckedDynamicCast<UI_PictureButton>(message->GetSubject());
    const auto* item = dynamic_cast<const PictureToolBarItem*>(button->UI_GetParentNode());
    if (!item || !item->GetToolInfo())
        return;
    const KeepAlive alive(this);
    CallIfSet(mClickNotifier, static_cast<unsigned long>(item->GetToolID()));
}

void UI_ToolBar::OnChevronMenu(UI_ControlChangedMessage* message)
{
    auto* popup = utility::CheckedDynamicCast<UI_PicturePopup>(message->GetSubject());
    const KeepAlive alive(this);
    const UI_Popup::ItemIndex chosen = popup->GetValue();
    popup->SetValue(kNoChevronChoice);
    // The index is checked before it is narrowed: 4294967297 would otherwise be cut to 1 and run
    // another entry's tool.
    if (chosen < INT32_MIN || chosen > INT32_MAX)
        return;
    const auto found = mChevronMap.find(static_cast<std::int32_t>(chosen));
    // A hidden tool is still disabled, and a disabled tool reports nothing.
    if (found == mChevronMap.end() || !mWell->IsToolEnabled(found->second))
        return;
    CallIfSet(mClickNotifier, static_cast<unsigned long>(found->second));
}

void UI_ToolBar::ShowCustomizationDialog(UI_NodeMessage*)
{
    ShowButtonEditor();
}

void UI_ToolBar::GetChevronImage(UI_PictureSupplyMessage* message) const
{
    DrawImageWithName(message, "SP_Chevron_Sm_N", "SP_Chevron_Sm_N_D");
}

void UI_ToolBar::GetPlusImage(UI_PictureSupplyMessage* message) const
{
    DrawImageWithName(message, "SP_Add_Sm_N", "SP_Add_Sm_N_D");
}

void UI_ToolBar::DrawImageWithName(UI_PictureSupplyMessage* message, const char* name, const char* darkName) const
{
    const StdString chosen = GetIconType() == kIconTypeLight ? darkName : name;
    try {
        message->SetImage(UI_NodeManager::Get()->GetImage(UI_GetDrawSupplier(), chosen, limner::ImageFileType::PNG));
    } catch (...) {
        // Without its picture the button draws empty.
    }
}

// Layout

void UI_ToolBar::UI_SizeChanged(const RectF& bounds)
{
    const KeepAlive alive(this);
    // The same room is left free on both sides, though both buttons are placed from the right end,
    // so the well stays centred in the bar.
    const float reserved = mSideGap + (mChevronAllowed ? kButtonSize : 0) + (mPlusAllowed ? kButtonSize : 0);
    const float x = bounds.x, y = bounds.y, w = bounds.width, h = bounds.height;
    mWell->UI_SetLocalRectF({x + reserved, y, w - 2 * reserved, h});
    if (mChevronAllowed)
        mChevronPopup->UI_SetLocalRectF({x + w - kChevronInset, y + h - kChevronRise, kButtonSize, kButtonSize});
    if (mPlusAllowed)
        mPlusButton->UI_SetLocalRectF({x + w - kPlusInset, y + h - kPlusRise, kButtonSize, kButtonSize});
    RepositionPopupWindow();
    UI_SubView::UI_SizeChanged(bounds);
}

Rect32 UI_ToolBar::PlacePopupWindow(const Rect32& well, const Point32& size, const Rect32& monitor)
{
    // With a well at 100, 500 of 400 by 60 and an editor of 300 by 200, x is 100 + 200 - 150 + 12
    // = 162 and y is 500 - 200 - 10 = 290. With the well at y = 150 on a screen that starts at 0
    // there is no room above, and the editor goes below the well, to 210.
    Rect32 result(well.x + (well.width / 2 - size.x / 2) + kPopupShift, well.y - size.y - kPopupGap, size.x, size.y);
    if (monitor.y > well.y - size.y)
        result.y = well.y + well.height;
    if (monitor.x + monitor.width < result.x + result.width)
        result.x = monitor.x + monitor.width - result.width;
    // Checked after the right edge, so that an editor wider than the screen keeps its left edge in
    // view.
    if (result.x < monitor.x)
        result.x = monitor.x;
    return result;
}

Rect32 UI_ToolBar::CalculatePopupWindowPosition(const Point32& size) const
{
    const RectF well = mWell->UI_GetLocalRectF();
    const RectF global = UI_LocalToGlobalF(RectF(0, 0, well.width, well.height));
    const long left = RoundToPixel(global.x), top = RoundToPixel(global.y);
    // The size is the difference of the rounded edges: 10.4 to 30.8 becomes 10 to 31, a width of
    // 21, whereas rounding the width of 20.4 alone would give 20 and miss the right edge.
    const Rect32 r(left, top, RoundToPixel(global.x + global.width) - left,
                   RoundToPixel(global.y + global.height) - top);
    return PlacePopupWindow(r, size, utility::OS_MonitorInfo().GetMonitorRectFromRect(r));
}

void UI_ToolBar::RepositionPopupWindow()
{
    if (const ToolBarPopupWindowPtr popup = mPopupWindow)
        popup->UI_SetGlobalStructureRect(CalculatePopupWindowPosition(popup->GetPreferredSize()));
}

void UI_ToolBar::RelayoutWell()
{
    // Called directly, since the rectangle has not changed but the layout must be done again.
    mWell->UI_SizeChanged(mWell->UI_GetLocalRectF());
}

void UI_ToolBar::CallResizeNotifier() const
{
    CallIfSet(mResizeNotifier);
}

// The button editor

void UI_ToolBar::ShowButtonEditor()
{
    const KeepAlive alive(this);
    if (mPopupWindow) {
        ClosePopupWindow();
        return;
    }
    mBackupItems.clear();
    mToolsToDisableAgain.clear();
    std::map<std::uint32_t, bool> enable;
    for (const ToolBarItemInfoPtr& info : mItems) {
        // Copied before the tool is enabled, so that Cancel also brings back its disabled state.
        // For OK the ID is noted below instead.
        mBackupItems.push_back(MakeRef<ToolBarItemInfo>(*info));
        if (!info->IsEnabled()) {
            info->SetEnabled(true);
            enable[info->GetToolID()] = true;
            mToolsToDisableAgain.insert(info->GetToolID());
        }
    }
    mWell->EnableTools(enable);

    mPopupWindow = MakeRef<ToolBarPopupWindow>(mName, UI_GetDrawSupplier(), this, mResources, mGetImage, mGetToolTip,
                                               mImageCache, mItems, mHandlers.Hold([this] { ResetToolBar(); }),
                                               /*hasDefaults=*/!mDefaultItems.empty());
    const ToolBarPopupWindowPtr popup = mPopupWindow;
    popup->UI_SetGlobalStructureRect(CalculatePopupWindowPosition(popup->GetPreferredSize()));
    popup->UI_Show(true);
    popup->UI_Activate();

    mWell->SetEditingMode(true);
    mWell->ShowMaxRows(true);
    RelayoutWell();
    CallResizeNotifier();
    // The resize notifier may have led to the editor being closed. Nodes disabled after that would
    // stay so, as no close would follow to enable them.
    if (mPopupWindow == popup)
        DisableOtherNodes();
}

void UI_ToolBar::DisableOtherNodes()
{
    // Climbs from the bar to the root and disables the siblings at each level, leaving the bar and
    // its ancestors usable. Nodes already disabled are not noted, so closing does not enable them.
    // The children are copied because disabling one may change the list.
    const UI_Node* from = this;
    for (UI_Node* at = UI_GetParentNode(); at; from = at, at = at->UI_GetParentNode())
        for (const UI_NodePtr& child : UI_NodeList(at->Children()))
            if (child.get() != from && !child->UI_IsDisabled()) {
                child->UI_SetDisabled(true);
                mNodesDisabledForEditor.push_back(child);
            }
}

void UI_ToolBar::PopupWindowClosing()
{
    // The call comes from the editor's own button or message handler, so closing waits for a
    // timer; closing at once could destroy the window while its code still runs.
    StartTimer();
}

void UI_ToolBar::StartTimer()
{
    UI_InstallTimer(kCloseDelay, mTimerID);
}

bool UI_ToolBar::UI_DoTimerNotify(long id)
{
    if (id != mTimerID)
        return false;
    const KeepAlive alive(this);
    UI_RemoveTimer(id);
    ClosePopupWindow();
    return true;
}

void UI_ToolBar::ClosePopupWindow()
{
    const KeepAlive alive(this);
    if (const ToolBarPopupWindowPtr popup = mPopupWindow) {
        // A close that OK or Cancel asked for is done now.
        UI_RemoveTimer(mTimerID);
        popup->UI_Show(false);
        mWell->UndoDragPreview();
        if (popup->IsCancelled()) {
            // The copies were taken before the editor enabled the disabled tools.
            mItems = std::exchange(mBackupItems, {});
            mWell->UpdatedToolBarItems();
        } else {
            std::map<std::uint32_t, bool> disable;
            // Matched by ID, so a tool that was disabled at opening is disabled again even if
            // Reset made a new record for it.
            for (const ToolBarItemInfoPtr& info : mItems)
                if (mAllToolsDisabled || mToolsToDisableAgain.contains(info->GetToolID())) {
                    info->SetEnabled(false);
                    disable[info->GetToolID()] = false;
                }
            mWell->EnableTools(disable);
        }
        // The window may still be held elsewhere; once detached it no longer calls the bar.
        popup->DetachOwner();
        mPopupWindow.reset();
    }
    mWell->ShowMaxRows(false);
    mWell->SetEditingMode(false);
    // Rows that stayed empty go again, and custom tools show their controls at their calculated widths.
    RelayoutWell();
    CallResizeNotifier();
    for (const UI_NodePtr& node : std::exchange(mNodesDisabledForEditor, {}))
        node->UI_SetDisabled(false);
    // Called last, when the well, the records and the surrounding nodes are back in their normal
    // state.
    CallIfSet(mEditorClosedNotifier);
}

void UI_ToolBar::ResetToolBar()
{
    const KeepAlive alive(this);
    std::set<std::uint32_t> down;
    // Pressed tools stay pressed across the reset: with 7 and 9 down and just 7 among the
    // defaults, the new record of 7 is down and 9 is gone.
    for (const ToolBarItemInfoPtr& info : mItems)
        if (info->IsDown())
            down.insert(info->GetToolID());
    ToolBarItemInfoList reset;
    reset.reserve(mDefaultItems.size());
    for (const ToolBarItemInfoPtr& info : mDefaultItems) {
        // Copied again, so that edits after this reset leave mDefaultItems untouched.
        auto copy = MakeRef<ToolBarItemInfo>(*info);
        if (down.contains(copy->GetToolID()))
            copy->SetDown(true);
        reset.push_back(copy);
    }
    ReplaceItems(std::move(reset));
    // Reset leaves the editor open, so the well is put into its editing layout again after its
    // items were replaced.
    mWell->SetEditingMode(true);
    mWell->ShowMaxRows(true);
    RelayoutWell();
}

} // namespace qelui::controls
