/*
 * Builds a tab from a gripper, a closebox, a lock and a title, and fills the record from which its
 * face is painted. The children are placed from measured text and picture sizes, and the lock,
 * gripper and closebox follow the tab's front state. Clicks, lingering drags and presses on a
 * multitab title become reports to the callback with the tab's current index, and the owner
 * answers through the setters. The setters repaint but do not measure again, so a change of width
 * needs a new layout of the row.
 */
#include <qelui/controls/buttons/UI_PictureButton.h>
#include <qelui/controls/labels/UI_StaticImage.h>
#include <qelui/controls/tabs/UI_TabItem.h>
#include <qelui/controls/tabs/UI_TabWell.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/base/LabelDrawing.h>
#include <qelui/controls/tabs/TabColors.h>
#include <qelui/core/config/Localizer.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include "tabs/TabDrawing.h"
#include "tabs/TabReports.h"

#include <cmath>

namespace qelui::controls {

using namespace limner;
using ui::MouseEvent;
using ui::UI_Node;
using utility::CheckedDynamicCast;

namespace {

constexpr char kCloseToolTipKey[] = "$$$/qelui/controls/UI_TabWell/CloseIcon/TooltipString=Close";
constexpr char kLockToolTipKey[] = "$$$/qelui/controls/UI_TabWell/LockViewerIcon/TooltipString=Toggle Viewer Lock";
constexpr char kGripperImage[] = "SP_Gripper_3x10_N";
constexpr char kCloseImage[] = "SP_Close_5x7_N";
constexpr char kCloseLitImage[] = "SP_Close_5x7_R";
constexpr char kLockedImage[] = "SP_LockAll_Xs_N";
constexpr char kUnlockedImage[] = "SP_UnlockAll_Xs_N";

// These are positions in the child list, so they must follow the order of the ChildPushBack calls
// in the UI_TabItem constructor; a child put in between would make the getters cast the wrong
// node.
enum TabChild : std::size_t { kGripperChild = 0, kCloseboxChild = 1, kLockChild = 2, kTitleChild = 3 };

// Where the children sit in a tab.
constexpr PointF kGripperOrigin{4, 5};
constexpr float kLockGap = 3;
constexpr float kLockTop = 3;
constexpr float kTitleTop = 2;
constexpr float kCloseboxGap = 3;
constexpr float kCloseboxTop = 6;
// Counts both sides of the closebox at once, one unit each, matching kThinStrokes.
constexpr float kCloseboxBorder = 2;
constexpr float kTitleCornerRadius = 2;
constexpr std::pair<float, float> kThinStrokes{1, 1};
// The title's text sits a little right of its edge, further on a multitab title, whose face has a popup's margin.
constexpr PointF kPlainTitleOffset{1, -1};
constexpr PointF kMultitabTitleOffset{8, -1};

PointF ImageSize(const ImageInterface* image)
{
    // A missing picture measures 0 by 0, so the layout goes on without it.
    return image ? PointF(static_cast<float>(image->GetWidth()), static_cast<float>(image->GetHeight())) : PointF();
}

} // namespace

// The record

DrawTabItemParameters::DrawTabItemParameters(const UI_TabItemBase* tab) : DrawParameters(tab)
{
    // Without a tab the record keeps its defaults, and the caller fills in what it needs, as the
    // well does for its filler tab.
    if (!tab)
        return;
    mRollover = GetControlState().Test(kControlRollover);
    if (const UI_TabWell* well = tab->GetOwningTabWell()) {
        mFocused = well->IsFrontmostFocused();
        mDialog = well->IsChildOfDialog();
    }
    // Dark icons belong on a light interface, so a theme with icons of another type counts as
    // dark. Without a theme the interface counts as light.
    mDarkUI = GetTheme() && GetTheme()->GetIconType() != ui::kIconTypeDark;
}

// UI_TabItemBase

UI_TabItemBase::UI_TabItemBase(TabItemActionCallback callback, const UI_TabWell& well)
    : mCallback(std::move(callback)), mWell(&well)
{}

UI_TabItemBase::~UI_TabItemBase() = default;

const UI_TabWell* UI_TabItemBase::GetOwningTabWell() const
{
    // The well is only compared until it is found among the ancestors, so a tab that outlives it never reads it.
    for (const UI_Node* node = UI_GetParentNode(); node; node = node->UI_GetParentNode()) {
        if (node == static_cast<const UI_Node*>(mWell))
            return mWell;
    }
    return nullptr;
}

bool UI_TabItemBase::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    const bool press = event.IsPress(ui::MouseButton::Left);
    if (!press && !event.IsContextMenuClick())
        return false;
    // The owner may remove the tab in answer to the report, so the tab is held until the end. The
    // event is taken even when no one listens.
    const KeepAlive alive(this);
    if (IsListening(mCallback)) {
        const Rect32 point = tabs::PointRect(UI_LocalToGlobalF(event.GetPosition()));
        Report(press ? TabItemAction::TabClicked : TabItemAction::ContextClick, GetTabIndex(), &point);
    }
    return true;
}

bool UI_TabItemBase::UI_InvalidateOnMouseOverChange(bool isLeaf) const
{
    return !UI_IsDisabled();
}

int UI_TabItemBase::GetTabIndex() const
{
    return UI_GetIndex();
}

void UI_TabItemBase::Report(TabItemAction action, std::int64_t index, const Rect32* globalRect) const
{
    tabs::Report(mCallback, action, index, globalRect);
}

// UI_TabTextControl

UI_TabTextControl::UI_TabTextControl(bool multitab) : UI_Popup(PopupType::Plain, /*numeric=*/false), mMultitab(multitab)
{
    UI_SetNodeID("UI_TabTextControl");
    SetNotificationOnMouseDown(true);
}

UI_TabTextControl::~UI_TabTextControl() = default;

UI_TabItem* UI_TabTextControl::GetTab() const
{
    for (UI_Node* node = const_cast<UI_TabTextControl*>(this)->UI_GetParentNode(); node;
         node = node->UI_GetParentNode()) {
        if (auto* tab = dynamic_cast<UI_TabItem*>(node))
            return tab;
    }
    return nullptr;
}

void UI_TabTextControl::UI_Draw(Limner* limner) const
{
    const UI_TabItem* tab = GetTab();
    const bool front = tab && tab->IsFrontmost();
    // Only a front multitab looks and works like a popup; other titles are painted as a bare
    // label. UI_DoMouseEvent uses the same condition, so the two must change together.
    if (mMultitab && front) {
        UI_Popup::UI_Draw(limner);
        return;
    }
    const UTF16String text = GetValueString();
    if (text.empty())
        return;
    const ScSurfaceState state(limner->GetSurface(), AntiAliasPolicy::AntiAliased);
    const RectF bounds = UI_GetLocalRectF();
    UI_ClipToRect(bounds, limner);
    ControlLabel label;
    label.text = text.c_str();
    label.fontSize = UI_TabItem::GetFontSize();
    label.alignment = TextAlignment::Left;
    const float alpha = front ? 1.0f : GetThemeColor(kBackTabTextAlpha).alpha;
    DrawControlLabelText(limner, UI_GetCurrentTheme(), GetControlState(/*asDrawn=*/true), bounds,
                         mMultitab ? kMultitabTitleOffset : kPlainTitleOffset, label, alpha, &GetColorChangeMap());
}

bool UI_TabTextControl::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    // A wheel turn is refused here so that the popup's own handling does not take it;
    // UI_TabWell::UI_DoMouseEvent turns it into WheelSelect.
    if (event.GetMouseWheelDelta() != 0)
        return false;
    if (event.IsPress(ui::MouseButton::Left)) {
        UI_TabItem* tab = GetTab();
        // A press on a plain title or on a back tab is left to the tab, where
        // UI_TabItemBase::UI_DoMouseEvent reports it as TabClicked.
        if (!mMultitab || !tab || !tab->IsFrontmost())
            return false;
        const KeepAlive alive(this);
        const KeepAlive tabAlive(tab);
        ++mBusy;
        // EndPopup must follow a DoPopup that answered true. The report in between runs the
        // owner's code, which may drop the tab together with this control, hence the two KeepAlive
        // objects.
        if (mToggler.DoPopup()) {
            tab->DoMultipanedPopup();
            mToggler.EndPopup();
            UI_Invalidate();
        }
        --mBusy;
        return true;
    }
    return UI_Popup::UI_DoMouseEvent(target, event);
}

bool UI_TabTextControl::UI_DoCursor(UI_Node* target, const PointF& point, Flags<unsigned char> modKeys)
{
    return false;
}

// UI_TabItem

UI_TabItem::UI_TabItem(TabItemActionCallback callback, const UI_TabWell& well, const UTF16Char* text, bool canClose,
                       bool showsGripper)
    : UI_TabItemBase(std::move(callback), well),
      mCanClose(canClose),
      mShowsGripper(showsGripper),
      mDragTimerID(ui::UI_NodeManager::Get()->GetUniqueTimerID())
{
    const UTF16String title = text ? UTF16String(text) : UTF16String();
    // The node keeps the ID made from its first title; SetText does not renew it.
    UI_SetNodeID(UTF16to8(title));

    const auto gripper = MakeRef<UI_StaticImage>();
    gripper->SetImageSupplyFunction(
        HoldListener<UI_PictureSupplyMessage>(mHeld, [this](UI_PictureSupplyMessage* m) { GetGripperImage(m); }));
    gripper->SetAlpha(1);
    ChildPushBack(gripper);

    const auto closebox = MakeRef<UI_PictureButton>();
    closebox->SetDisplayBorderNever(true);
    closebox->SetChangeFocusOnClick(false);
    closebox->SetImageSupplyFunction(
        HoldListener<UI_PictureSupplyMessage>(mHeld, [this](UI_PictureSupplyMessage* m) { GetCloseboxImage(m); }));
    closebox->UI_SetToolTip(qelcore::config::Localize(kCloseToolTipKey), kToolTipWidth);
    closebox->NotifyWhenChanged(
        HoldListener<UI_ControlChangedMessage>(mHeld, [this](UI_ControlChangedMessage* m) { DoCloseTab(m); }));
    ChildPushBack(closebox);
    closebox->SetStrokeSizes(kThinStrokes);
    closebox->SetDownOffset({0, 0});
    closebox->SetCornerRadius(0);

    const auto lock = MakeRef<UI_PictureButton>();
    lock->SetImageSupplyFunction(
        HoldListener<UI_PictureSupplyMessage>(mHeld, [this](UI_PictureSupplyMessage* m) { GetLockedImage(m); }));
    lock->UI_SetToolTip(qelcore::config::Localize(kLockToolTipKey), kToolTipWidth);
    lock->SetDisplayBorderNever(true);
    lock->NotifyWhenChanged(
        HoldListener<UI_ControlChangedMessage>(mHeld, [this](UI_ControlChangedMessage* m) { DoLock(m); }));
    ChildPushBack(lock);
    lock->SetDownOffset({0, 0});
    lock->SetCornerRadius(0);

    const auto title_ = MakeRef<UI_TabTextControl>(/*multitab=*/false);
    title_->SetCornerRadius(kTitleCornerRadius);
    title_->SetStrokeSizes(kThinStrokes);
    title_->SetValueString(title, /*matchItems=*/true);
    title_->SetCustomFontSize(GetFontSize());
    ChildPushBack(title_);

    gripper->UI_Show(showsGripper);
    closebox->UI_Show(canClose);
    title_->UI_Show(true);
}

UI_TabItem::~UI_TabItem() = default;

UI_StaticImage* UI_TabItem::GetGripper()
{
    return CheckedDynamicCast<UI_StaticImage>(ChildGet(kGripperChild).get());
}
const UI_StaticImage* UI_TabItem::GetGripper() const
{
    return CheckedDynamicCast<UI_StaticImage>(ChildGet(kGripperChild).get());
}
UI_PictureButton* UI_TabItem::GetClosebox()
{
    return CheckedDynamicCast<UI_PictureButton>(ChildGet(kCloseboxChild).get());
}
const UI_PictureButton* UI_TabItem::GetClosebox() const
{
    return CheckedDynamicCast<UI_PictureButton>(ChildGet(kCloseboxChild).get());
}
UI_PictureButton* UI_TabItem::GetLockButton()
{
    return CheckedDynamicCast<UI_PictureButton>(ChildGet(kLockChild).get());
}
const UI_PictureButton* UI_TabItem::GetLockButton() const
{
    return CheckedDynamicCast<UI_PictureButton>(ChildGet(kLockChild).get());
}
UI_TabTextControl* UI_TabItem::GetTextControl()
{
    return CheckedDynamicCast<UI_TabTextControl>(ChildGet(kTitleChild).get());
}
const UI_TabTextControl* UI_TabItem::GetTextControl() const
{
    return CheckedDynamicCast<UI_TabTextControl>(ChildGet(kTitleChild).get());
}

UTF16String UI_TabItem::GetText() const
{
    return GetTextControl()->GetValueString();
}

// Null counts as an empty title, and an unchanged one returns without a repaint. The tab's width
// depends on the title but is not measured here, so the row must be laid out afterwards, as
// UI_TabWell::UpdateTabName does.
void UI_TabItem::SetText(const UTF16Char* text)
{
    const UTF16String title = text ? UTF16String(text) : UTF16String();
    UI_TabTextControl* control = GetTextControl();
    if (title == control->GetValueString())
        return;
    control->SetValueString(title, /*matchItems=*/true);
    UI_Invalidate();
}

void UI_TabItem::SetToolTip(const UTF16Char* text)
{
    const UTF16String tip = text ? UTF16String(text) : UTF16String();
    UI_TabTextControl* control = GetTextControl();
    if (tip != control->UI_GetToolTip())
        control->UI_SetToolTip(tip, kToolTipWidth);
}

// A tab with a colour needs kColorWidth more room before its title, so gaining or losing one also
// calls for a new layout of the row.
void UI_TabItem::SetTabColor(const ColorRGBA& color)
{
    if (color == mTabColor)
        return;
    mTabColor = color;
    UI_Invalidate();
}

void UI_TabItem::ShowFrontOnlyChildren()
{
    // The lock needs both conditions, and either may change first, so SetFrontmost and SetLockable
    // both come through here.
    GetLockButton()->UI_Show(mFrontmost && mLockable);
}

void UI_TabItem::SetFrontmost(bool frontmost)
{
    if (frontmost == mFrontmost)
        return;
    mFrontmost = frontmost;
    // The two flags guard the children: a tab without a gripper or closebox must not gain one on
    // coming to the front.
    if (mShowsGripper)
        GetGripper()->UI_Show(frontmost);
    if (mCanClose)
        GetClosebox()->UI_Show(frontmost);
    ShowFrontOnlyChildren();
    GetTextControl()->UI_Invalidate();
    UI_Invalidate();
}

void UI_TabItem::SetCanClose(bool canClose)
{
    mCanClose = canClose;
    // For a back tab only the flag is stored; SetFrontmost consults it when the tab comes forward.
    if (mFrontmost) {
        GetClosebox()->UI_Show(canClose);
        UI_Invalidate();
    }
}

void UI_TabItem::SetLockable(bool lockable)
{
    if (lockable == mLockable)
        return;
    mLockable = lockable;
    ShowFrontOnlyChildren();
    UI_Invalidate();
}

void UI_TabItem::SetLocked(bool locked)
{
    if (locked == mLocked)
        return;
    mLocked = locked;
    GetLockButton()->UI_Invalidate();
    UI_Invalidate();
}

bool UI_TabItem::IsMultitab() const
{
    return GetTextControl()->IsMultitab();
}

void UI_TabItem::SetMultitab(bool multitab)
{
    UI_TabTextControl* control = GetTextControl();
    if (multitab == control->IsMultitab())
        return;
    control->SetMultitab(multitab);
    control->UI_Invalidate();
    UI_Invalidate();
}

float UI_TabItem::GetPreTextWidth() const
{
    // The gripper's room counts even when no gripper is shown, so its absence does not shift the
    // title. With a room of 10, a colour of 8 and no lock, say, the title starts at 18.
    return (mLockable ? kLockWidth : 0) + kGripperRoom + (HasTabColor() ? kColorWidth : 0);
}

const SupplierInterface* UI_TabItem::GetMeasuringSupplier() const
{
    // A tab outside a window may have no supplier of its own. The system's supplier then serves
    // for measuring, so widths can be found before the tab is shown.
    if (const SupplierInterface* supplier = UI_GetDrawSupplier())
        return supplier;
    return ui::UI_NodeManager::GetConst()->GetOSDrawSupplier();
}

float UI_TabItem::GetTextWidth() const
{
    const UTF16String text = GetText();
    float width = 0;
    if (!text.empty()) {
        const SupplierInterface* supplier = GetMeasuringSupplier();
        const UTF16String& fontName = GetThemeFontName(0);
        FontP font;
        // Within a well the tabs share its cached font; a tab outside one makes its own for this
        // call. Without a font, the width is the allowance alone.
        if (const UI_TabWell* well = GetOwningTabWell())
            font = well->GetTitleFont(supplier, fontName);
        else if (supplier)
            font = FontP(supplier, fontName.c_str(), nullptr, GetFontSize());
        if (font)
            width = font->MeasureStringWidth(text.c_str());
    }
    return width + (IsMultitab() ? kMultitabAllowance : kPlainAllowance);
}

RectF UI_TabItem::UpdateRect(float left)
{
    const float width = GetTextWidth() + GetPreTextWidth() + GetPostTextWidth();
    const float height = UI_GetLocalRectF().height;
    // The left edge is rounded down and the right edge up, so the tab lies on whole units and is
    // not narrower than measured. A left of 10.4 and a width of 50.3 give x 10 and right 61, hence
    // a width of 51.
    const float x = std::floor(left), right = std::ceil(left + width);
    const RectF rect(x, 0, right - x, std::ceil(height));
    UI_SetLocalRectF(rect);
    return rect;
}

Rect32 UI_TabItem::GetGlobalGripperRect() const
{
    const UI_StaticImage* gripper = GetGripper();
    return gripper->UI_LocalToGlobal(gripper->GetImageRect());
}

void UI_TabItem::Draw(const DrawTabItemParameters& parameters, Limner* limner)
{
    tabs::DrawTabItem(parameters, limner);
}

bool UI_TabItem::UI_HitTest(const PointF& point) const
{
    return UI_TabItemBase::UI_HitTest(point) && point.x > 0;
}

void UI_TabItem::UI_Draw(Limner* limner) const
{
    DrawTabItemParameters record(this);
    record.SetFrontmost(mFrontmost);
    record.SetTintColor(&mTabColor);
    const ScSurfaceState state(limner->GetSurface());
    UI_ClipToSelf(limner);
    Draw(record, limner);
    UI_Node::UI_Draw(limner);
}

bool UI_TabItem::UI_DoTimerNotify(long id)
{
    // Timers with another ID are not this tab's to answer. The report tells the owner that a drag
    // lingers over the tab; the tab does not bring itself forward.
    if (id != mDragTimerID || !IsListening(GetCallback()))
        return false;
    const KeepAlive alive(this);
    Report(TabItemAction::DragHoverFront, UI_GetIndex(), nullptr);
    return true;
}

void UI_TabItem::UI_SizeChanged(const RectF& bounds)
{
    const PointF gripper = ImageSize(GetGripper()->GetImage());
    if (mShowsGripper)
        GetGripper()->UI_SetLocalRectF({kGripperOrigin.x, kGripperOrigin.y, gripper.x, gripper.y});
    if (mLockable) {
        UI_PictureButton* lock = GetLockButton();
        const PointF image = ImageSize(GetImage(mLocked ? kLockedImage : kUnlockedImage));
        const auto [strokeX, strokeY] = lock->GetStrokeSizes();
        // The lock follows the gripper and the colour. For a gripper 6 wide, no colour, strokes of
        // 1 and a 12 by 12 picture, x is 4 + 6 + 3 = 13 and the rect is {13, 3, 14, 14}.
        const float x = kGripperOrigin.x + gripper.x + kLockGap + (HasTabColor() ? kColorWidth : 0);
        lock->UI_SetLocalRectF({x, kLockTop, image.x + 2 * strokeX, image.y + 2 * strokeY});
    }
    UI_TabTextControl* title = GetTextControl();
    const float titleLeft = std::floor(GetPreTextWidth());
    const RectF titleRect(titleLeft, kTitleTop, std::ceil(GetTextWidth()), bounds.height - kTitleTop);
    title->UI_SetLocalRectF(titleRect);
    if (mCanClose) {
        // Measured from the unlit picture alone, so the box keeps its size when the lit one
        // replaces it. A title ending at 60 puts the box at (63, 6).
        const PointF image = ImageSize(GetImage(kCloseImage));
        GetClosebox()->UI_SetLocalRectF({std::ceil(titleRect.Right()) + kCloseboxGap, kCloseboxTop,
                                         image.x + kCloseboxBorder, image.y + kCloseboxBorder});
    }
    UI_TabItemBase::UI_SizeChanged(bounds);
}

bool UI_TabItem::UI_HandleDragEnter(PointF point, datatransfer::OS_ReceiveData& data, long& effect)
{
    // Only the timer is started; the false below leaves the drag itself unclaimed. Leave and drop
    // both have to remove the timer, or the hover reports would go on.
    UI_InstallTimer(static_cast<float>(kDragHoverSeconds), mDragTimerID);
    return false;
}

void UI_TabItem::UI_HandleDragLeave(datatransfer::OS_ReceiveData& data)
{
    UI_RemoveTimer(mDragTimerID);
}

bool UI_TabItem::UI_HandleDrop(PointF point, datatransfer::OS_ReceiveData& data, long& effect)
{
    // The drop target sends no leave after a drop, so the hover reports end here.
    UI_RemoveTimer(mDragTimerID);
    return false;
}

void UI_TabItem::DoCloseTab(UI_ControlChangedMessage* message)
{
    const KeepAlive alive(this);
    Report(TabItemAction::CloseClicked, UI_GetIndex(), nullptr);
}

void UI_TabItem::DoLock(UI_ControlChangedMessage* message)
{
    // mLocked is not flipped here. The picture changes only once the owner answers with SetLocked.
    const KeepAlive alive(this);
    Report(TabItemAction::LockClicked, UI_GetIndex(), nullptr);
}

void UI_TabItem::DoMultipanedPopup()
{
    if (!IsMultitab() || !IsListening(GetCallback()))
        return;
    const UI_TabTextControl* title = GetTextControl();
    // The title's rect goes out in global coordinates, rounded to whole numbers, so the owner can
    // place a menu by it.
    const Rect32 bounds = tabs::RoundHalfUp(title->UI_LocalToGlobalF(title->UI_GetLocalRectF()));
    Report(TabItemAction::MultitabPopup, UI_GetIndex(), &bounds);
}

const ImageInterface* UI_TabItem::GetImage(const StdString& name) const
{
    // Outside a window too, so that a tab laid out before its well is shown has the room of its pictures.
    return GetThemedLibraryImage(GetMeasuringSupplier(), name);
}

void UI_TabItem::GetCloseboxImage(UI_PictureSupplyMessage* message) const
{
    const ControlState state = message->GetStateFlags();
    const bool lit = state.Test(kControlDown) || state.Test(kControlRollover);
    message->SetImage(GetImage(lit ? kCloseLitImage : kCloseImage));
}

void UI_TabItem::GetLockedImage(UI_PictureSupplyMessage* message) const
{
    message->SetImage(GetImage(mLocked ? kLockedImage : kUnlockedImage));
}

void UI_TabItem::GetGripperImage(UI_PictureSupplyMessage* message) const
{
    message->SetImage(GetImage(kGripperImage));
}

} // namespace qelui::controls
