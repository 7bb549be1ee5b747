/*
 * Keeps a row of tabs and the index of the front one, with a flyout, a scroller and a single tab
 * beside the row. mFrontmost and the flag in each tab record the same fact, so methods that change
 * the front tab must keep the two in step. Changes and input go out as reports, and the owner may
 * alter the tabs during one; that is why the front index is checked again and tabs are held by
 * reference across a report. The row draws its tabs and handles the arrow keys, while the well
 * paints what lies behind them.
 */
#include <qelui/controls/tabs/UI_TabWell.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/dialog_host/UI_Dialog.h>
#include <qelui/controls/scrolling/UI_TabSlider.h>
#include <qelui/controls/tabs/UI_SingleTab.h>
#include <qelui/controls/tabs/UI_TabWellFlyout.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>

#include "tabs/TabDrawing.h"
#include "tabs/TabReports.h"

#include <algorithm>

namespace qelui::controls {

using namespace limner;
using qelcore::config::Require;
using ui::MouseEvent;
using ui::UI_Node;
using utility::CheckedDynamicCast;

namespace {

constexpr float kTabWellMinHeight = UI_TabItem::kTabHeight + UI_TabWell::kScrollerHeight;

RectF Frame(const UI_Node& node)
{
    return node.UI_GetLocalRectF(/*inParent=*/true);
}

} // namespace

float GetTabWellMinHeight()
{
    return kTabWellMinHeight;
}

// Construction and the tabs

UI_TabWell::UI_TabWell(TabItemActionCallback callback, bool showsFlyout)
    : mCallback(std::move(callback)), mShowsFlyout(showsFlyout)
{
    UI_SetNodeID("UI_TabWell");
    UI_SetMatrixOnlyForChildren(true);

    const auto row = mRow = MakeRef<UI_TabsContainer>();
    row->UI_Show(true);
    row->UI_SetLocalRectF(UI_GetLocalRectF());
    ChildPushBack(row);

    const auto flyout = mFlyout = MakeRef<UI_TabWellFlyout>(mCallback);
    ChildPushBack(flyout);
    flyout->UI_Show(showsFlyout);
    flyout->GetTabWellFlyoutButton()->NotifyWhenChanged(
        HoldListener<UI_ControlChangedMessage>(mHeld, [this](UI_ControlChangedMessage* m) { DoFlyoutMenu(m); }));

    const auto scroller = mScroller = MakeRef<UI_TabSlider>();
    scroller->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        mHeld, [this](UI_InteractiveControlChangedMessage* m) { ScrollBarChanged(m); }));
    ChildPushBack(scroller);

    // The well is still under construction here. The tab's base only stores its address, so
    // nothing is read from it too early.
    const auto single = mSingleTab = MakeRef<UI_SingleTab>(mCallback, *this);
    single->UI_Show(false);
    ChildPushBack(single);
    single->UI_SetLocalRectF(UI_GetLocalRectF());

    UpdateTabContainerSize();
}

UI_TabWell::~UI_TabWell() = default;

UI_TabsContainer* UI_TabWell::GetTabsContainer()
{
    return mRow.get();
}
const UI_TabsContainer* UI_TabWell::GetTabsContainer() const
{
    return mRow.get();
}
UI_TabWellFlyout* UI_TabWell::GetFlyout()
{
    return mFlyout.get();
}
const UI_TabWellFlyout* UI_TabWell::GetFlyout() const
{
    return mFlyout.get();
}
UI_TabSlider* UI_TabWell::GetScroller()
{
    return mScroller.get();
}
const UI_TabSlider* UI_TabWell::GetScroller() const
{
    return mScroller.get();
}
UI_SingleTab* UI_TabWell::GetSingleTab()
{
    return mSingleTab.get();
}
const UI_SingleTab* UI_TabWell::GetSingleTab() const
{
    return mSingleTab.get();
}

std::size_t UI_TabWell::GetTabCount() const
{
    return GetTabsContainer()->ChildSize();
}

void UI_TabWell::CheckTabIndex(TabIndex index) const
{
    // Methods that look up a tab by index come through here by way of GetTabItem. A -1 turned into
    // a TabIndex lies past the last tab and fails too.
    Require(index < GetTabCount());
}

UI_TabItem* UI_TabWell::GetTabItem(TabIndex index)
{
    CheckTabIndex(index);
    return CheckedDynamicCast<UI_TabItem>(GetTabsContainer()->ChildGet(index).get());
}

const UI_TabItem* UI_TabWell::GetTabItem(TabIndex index) const
{
    CheckTabIndex(index);
    return CheckedDynamicCast<UI_TabItem>(GetTabsContainer()->ChildGet(index).get());
}

bool UI_TabWell::FrontmostIsValid() const
{
    // Covers both -1, for no front tab, and an index gone stale because a tab was taken out of the
    // row directly. GetTabItem(mFrontmost) would fail its check for either.
    return mFrontmost >= 0 && static_cast<std::uint64_t>(mFrontmost) < GetTabCount();
}

void UI_TabWell::Report(TabItemAction action, std::int64_t index, const Rect32* globalRect) const
{
    tabs::Report(mCallback, action, index, globalRect);
}

UI_TabItemPtr UI_TabWell::AddTab(TabIndex index, const UTF16Char* text, bool canClose, bool showsGripper,
                                 bool allowsTabless)
{
    Require(index <= GetTabCount());
    const KeepAlive alive(this);
    const UI_TabItemPtr tab = MakeRef<UI_TabItem>(mCallback, *this, text, canClose, showsGripper);
    tab->SetTabless(allowsTabless);

    // The owner may change the tabs in the report: the old front tab is held by reference, not by index.
    UI_TabItemPtr oldFront;
    if (FrontmostIsValid() && static_cast<TabIndex>(mFrontmost) >= index) {
        const std::int64_t front = mFrontmost;
        oldFront = GetTabItem(front);
        // Cleared before the report, so that code run by it finds no front tab instead of an index
        // about to shift.
        mFrontmost = -1;
        // The old front tab is reported under the index it will have after the insertion: front 0
        // and a new tab at 0 give 1. UI_TabContainer::AddTab has put its page in by then, so page
        // 1 is the one to hide.
        Report(TabItemAction::SentToBack, front + 1, nullptr);
        // The report may have brought this very tab forward again, in which case its flag must
        // stay set.
        if (!FrontmostIsValid() || GetTabItem(mFrontmost) != oldFront.get())
            oldFront->SetFrontmost(false);
    }

    // The report may also have removed tabs, so the index is limited to the present count again.
    index = std::min<TabIndex>(index, GetTabCount());
    GetTabsContainer()->ChildInsert(index, tab);
    if (oldFront && index + 1 < GetTabCount())
        SetFrontmostAndBroadcast(static_cast<std::int64_t>(index + 1), /*broadcast=*/true, 0);
    UpdateTabPositions(static_cast<std::int64_t>(index), -1);

    // A lone tab comes to the front by itself, and the owner hears of it through BroughtToFront.
    if (GetTabCount() == 1) {
        if (mFrontmost != 0) {
            mFrontmost = 0;
            GetTabItem(0)->SetFrontmost(true);
            Report(TabItemAction::BroughtToFront, 0, nullptr);
            ScrollFrontmostToView();
        }
        ScrollFrontmostToView();
    }
    tab->UI_Show(true);
    return tab;
}

UI_TabItemPtr UI_TabWell::RemoveTab(TabIndex index)
{
    CheckTabIndex(index);
    const KeepAlive alive(this);
    const UI_TabItemPtr tab = GetTabItem(index);
    std::int64_t front = mFrontmost;
    const bool keepsFront = front != -1 && front >= static_cast<std::int64_t>(index);
    if (keepsFront) {
        const bool valid = FrontmostIsValid();
        // SetFrontmostAndBroadcast returns at once for an unchanged index, so the front is cleared
        // first. Removing front tab 1 of three leaves the index at 1 but puts another tab there,
        // and that one has to be brought forward and reported.
        mFrontmost = -1;
        if (valid)
            GetTabItem(front)->SetFrontmost(false);
    }
    GetTabsContainer()->ChildRemove(tab);
    if (keepsFront) {
        // The last tab comes to the front in place of one past the end, which a front index that had gone stale (a
        // host took that tab out of the row itself) may be by more than one.
        front = std::min(front, static_cast<std::int64_t>(GetTabCount()) - 1);
        // When the only tab has been removed, front is -1 here. That equals mFrontmost, so the
        // call does nothing and no tab is in front.
        SetFrontmostAndBroadcast(front, /*broadcast=*/true, 0);
    }
    UpdateTabPositions(static_cast<std::int64_t>(index), -1);
    return tab;
}

void UI_TabWell::MoveTab(TabIndex from, TabIndex to)
{
    CheckTabIndex(from);
    CheckTabIndex(to);
    GetTabsContainer()->ChildMove(from, to);
    const auto f = mFrontmost, a = static_cast<std::int64_t>(from), b = static_cast<std::int64_t>(to);
    // Follows the front tab to its new index; the same tab stays in front, so nothing is reported.
    // With front 2, a move from 0 to 3 gives 1, a move from 3 to 1 gives 3, and moving the front
    // tab itself gives its target.
    std::int64_t moved = f;
    if (f == a)
        moved = b;
    else if (a < f && f <= b)
        moved = f - 1;
    else if (b <= f && f < a)
        moved = f + 1;
    if (f >= 0 && moved != f) {
        mFrontmost = moved;
        GetTabItem(moved)->SetFrontmost(true);
        GetTabItem(f)->SetFrontmost(false);
        ScrollFrontmostToView();
    }
    UpdateTabPositions(std::min(a, b), std::max(a, b));
}

// The new tab is set and reported before the old one is cleared, so UI_TabContainer shows the new
// page before it hides the old. An index of -1 leaves no tab in front, and the present index
// returns without a report. The offset is added to the reported indices only, not to mFrontmost.
void UI_TabWell::SetFrontmostAndBroadcast(std::int64_t index, bool broadcast, std::int64_t offset)
{
    Require(index >= -1 && index < static_cast<std::int64_t>(GetTabCount()));
    if (index == mFrontmost)
        return;
    const KeepAlive alive(this);
    const bool wasValid = FrontmostIsValid();
    const std::int64_t old = mFrontmost;
    // Held by reference, because the BroughtToFront report may move or remove tabs and make the
    // old index point at another one.
    const UI_TabItemPtr oldTab = wasValid ? GetTabItem(old) : nullptr;
    mFrontmost = index;
    if (index >= 0) {
        GetTabItem(index)->SetFrontmost(true);
        if (broadcast)
            Report(TabItemAction::BroughtToFront, offset + index, nullptr);
        ScrollFrontmostToView();
    }
    if (wasValid) {
        if (broadcast)
            Report(TabItemAction::SentToBack, offset + old, nullptr);
        if (!FrontmostIsValid() || GetTabItem(mFrontmost) != oldTab.get())
            oldTab->SetFrontmost(false);
    }
}

bool UI_TabWell::IsFrontmostFocused() const
{
    // The parent is asked, not the well: focus elsewhere under it, such as in a page, makes the
    // strip look focused too.
    const UI_Node* parent = UI_GetParentNode();
    return parent && parent->UI_HasKeyboardFocus(/*leafOnly=*/false);
}

void UI_TabWell::InvalidateDueToFocusChange()
{
    UI_Invalidate();
    if (FrontmostIsValid()) {
        GetTabItem(mFrontmost)->UI_Invalidate();
        GetFlyout()->UI_Invalidate();
    }
}

bool UI_TabWell::IsChildOfDialog() const
{
    // mShowTabsOnly gives a well outside a dialog the look of one inside it: UI_Draw leaves out
    // the filler tab, and the container's outline stays quiet.
    return mShowTabsOnly || dynamic_cast<const ui::UI_Dialog*>(UI_GetRootNode()) != nullptr;
}

void UI_TabWell::SetShowTabsOnly(bool only)
{
    if (only == mShowTabsOnly)
        return;
    mShowTabsOnly = only;
    UI_Invalidate();
}

bool UI_TabWell::SetTabWellIsVertical(bool vertical)
{
    if (vertical == mVertical)
        return false;
    mVertical = vertical;
    GetSingleTab()->UI_Invalidate();
    return true;
}

bool UI_TabWell::ShouldDisplayTabless() const
{
    // The count comes first, as GetTabItem(0) would fail its check in an empty row.
    return GetTabCount() == 1 && GetTabItem(0)->IsTabless();
}

const ImageInterface* UI_TabWell::GetImage(const SupplierInterface* supplier, const StdString& name) const
{
    return GetLibraryImage(supplier, name);
}

FontP UI_TabWell::GetTitleFont(const SupplierInterface* supplier, const UTF16String& name) const
{
    if (!supplier)
        return {};
    // One font is kept for the whole well, since its tabs measure their titles with it. Another
    // supplier, compared by address, or another font name replaces it; a null supplier gets an
    // empty font and leaves the kept one alone.
    if (!mTitleFont || supplier != mTitleFontSupplier || name != mTitleFontName) {
        mTitleFont = FontP(supplier, name.c_str(), nullptr, UI_TabItem::GetFontSize());
        mTitleFontSupplier = supplier;
        mTitleFontName = name;
    }
    return mTitleFont;
}

// Per tab

void UI_TabWell::UpdateTabName(TabIndex index, const UTF16Char* text)
{
    UI_TabItem* tab = GetTabItem(index);
    // Without a change there is no layout. A new title alters the width of this tab and so the
    // place of the tabs after it, which is why the layout starts at this index.
    if (tab->GetText() == (text ? UTF16String(text) : UTF16String()))
        return;
    tab->SetText(text);
    UpdateTabPositions(static_cast<std::int64_t>(index), -1);
}

void UI_TabWell::UpdateTabToolTip(TabIndex index, const UTF16Char* text)
{
    GetTabItem(index)->SetToolTip(text);
}

void UI_TabWell::UpdateTabColor(TabIndex index, const ColorRGBA& color)
{
    UI_TabItem* tab = GetTabItem(index);
    if (tab->GetTabColor() == color)
        return;
    tab->SetTabColor(color);
    UpdateTabPositions(static_cast<std::int64_t>(index), -1);
}

void UI_TabWell::SetMultitab(TabIndex index, bool multitab)
{
    UI_TabItem* tab = GetTabItem(index);
    if (tab->IsMultitab() == multitab)
        return;
    tab->SetMultitab(multitab);
    UpdateTabPositions(static_cast<std::int64_t>(index), -1);
}

void UI_TabWell::SetLockable(TabIndex index, bool lockable)
{
    UI_TabItem* tab = GetTabItem(index);
    if (tab->IsLockable() == lockable)
        return;
    tab->SetLockable(lockable);
    UpdateTabPositions(static_cast<std::int64_t>(index), -1);
}

void UI_TabWell::SetCanClose(TabIndex index, bool canClose)
{
    UI_TabItem* tab = GetTabItem(index);
    if (tab->CanClose() == canClose)
        return;
    tab->SetCanClose(canClose);
    UpdateTabPositions(static_cast<std::int64_t>(index), -1);
    UI_Invalidate();
}

void UI_TabWell::SetTabless(TabIndex index, bool tabless)
{
    UI_TabItem* tab = GetTabItem(index);
    if (tab->IsTabless() == tabless)
        return;
    tab->SetTabless(tabless);
    UI_Invalidate();
}

void UI_TabWell::SetLocked(TabIndex index, bool locked)
{
    // No layout follows, because a tab's width depends on whether it can be locked, not on whether
    // it is.
    GetTabItem(index)->SetLocked(locked);
}

bool UI_TabWell::GetLocked(TabIndex index) const
{
    return GetTabItem(index)->GetLocked();
}

// Reports from input

bool UI_TabWell::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    const int delta = event.GetMouseWheelDelta();
    if (!event.IsAction(MouseEvent::Action::Wheel) || delta == 0)
        return false;
    if (!FrontmostIsValid())
        return true;
    const KeepAlive alive(this);
    const auto last = static_cast<std::int64_t>(GetTabCount()) - 1;
    // The wheel stops at the ends instead of wrapping. Among 5 tabs with 3 in front, a delta of 4
    // wants 4 and a delta of -5 wants 0. This is only a report: the front tab changes if the owner
    // acts on it.
    const std::int64_t wanted = std::clamp<std::int64_t>(mFrontmost + delta, 0, last);
    const Rect32 point = tabs::PointRect(UI_LocalToGlobalF(event.GetPosition()));
    Report(TabItemAction::WheelSelect, wanted, &point);
    return true;
}

void UI_TabWell::DoFlyoutMenu(UI_ControlChangedMessage* message)
{
    if (!FrontmostIsValid() || !IsListening(mCallback))
        return;
    const KeepAlive alive(this);
    const UI_TabWellFlyoutButton* button = GetFlyout()->GetTabWellFlyoutButton();
    const Rect32 bounds = tabs::RoundHalfUp(button->UI_LocalToGlobalF(button->UI_GetLocalRectF()));
    Report(TabItemAction::FlyoutMenu, mFrontmost, &bounds);
}

// The row

UI_TabsContainer::UI_TabsContainer()
{
    UI_SetNodeID("UI_TabsContainer");
}

UI_TabsContainer::~UI_TabsContainer() = default;

void UI_TabsContainer::UI_Draw(Limner* limner) const
{
    const auto* well = dynamic_cast<const UI_TabWell*>(UI_GetParentNode());
    const std::int64_t front = well && well->FrontmostIsValid() ? well->GetFrontmost() : -1;
    const RectF clip = RectF(limner->GetSurface()->GetClipBounds()).Inflated(1);

    // Tabs lie left to right: skip those before the clip, and stop after it.
    const auto first = std::partition_point(ChildBegin(), ChildEnd(), [&](const ui::UI_NodePtr& tab) {
        return tab->UI_GetLocalRectF(/*inParent=*/true).Right() < clip.x;
    });
    for (auto it = first; it != ChildEnd() && (*it)->UI_GetLocalRectF(/*inParent=*/true).x <= clip.Right(); ++it) {
        // The front tab is left for last. Drawn after the focus line, it covers the line where it
        // stands.
        if ((*it)->UI_GetIndex() != front)
            UI_DispatchDrawToChild(it->get(), limner);
    }
    {
        const ScSurfaceState state(limner->GetSurface());
        UI_ClipToSelf(limner);
        const bool focused = well && well->IsFrontmostFocused() && !well->IsChildOfDialog();
        tabs::DrawTabFocusLine(UI_GetLocalRectF(), focused, tabs::kTabFocusLineWidth, limner, UI_GetCurrentTheme());
    }
    if (front >= 0)
        UI_DispatchDrawToChild(ChildGet(static_cast<std::size_t>(front)).get(), limner);
}

bool UI_TabsContainer::UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event)
{
    using Key = ui::KeyboardCodeValue;
    if (!dynamic_cast<UI_TabItem*>(target) || !event.IsActionKeyDown())
        return false;
    const bool left = event.CompareCode(Key::Left);
    if (!left && !event.CompareCode(Key::Right))
        return false;
    auto* well = dynamic_cast<UI_TabWell*>(UI_GetParentNode());
    if (!well || ChildSize() == 0)
        return true;
    const KeepAlive alive(well);
    const auto count = static_cast<std::int64_t>(ChildSize());
    // The ends wrap: of three tabs, Right from 2 gives 3 and so 0, Left from 0 gives -1 and so 2.
    // With no front tab, Right starts from -1 and picks the first tab, Left the last.
    std::int64_t next = well->GetFrontmost() + (left ? -1 : 1);
    if (next < 0)
        next = count - 1;
    else if (next >= count)
        next = 0;
    well->SetFrontmostAndBroadcast(next, /*broadcast=*/true, 0);
    return true;
}

// Drawing

void UI_TabWell::DrawBackground(const RectF& rect, Flags<unsigned long> flags, Limner* limner,
                                const ui::ThemePtr& theme, bool vertical)
{
    tabs::DrawTabWellBackground(rect, flags.GetWord(), limner, theme);
}

void UI_TabWell::UI_Draw(Limner* limner) const
{
    const bool dialog = IsChildOfDialog(), focused = IsFrontmostFocused();
    const unsigned long flags = (dialog ? tabs::kStripInDialog : 0) | (focused ? tabs::kStripFocused : 0);
    const ui::ThemePtr theme = UI_GetCurrentTheme();
    const RectF bounds = UI_GetLocalRectF();
    tabs::DrawTabWellBackground(bounds, flags, limner, theme);

    if (!dialog) {
        // A filler tab joins the last tab to the flyout, its right end cut off so that it merges into the flyout.
        const float lastRight = GetLastTabRect().Right();
        // With the last tab ending at 100 and the flyout starting at 160, room is 60. The filler
        // is laid out from 101 to 164 but clipped at 162, so its right edge is cut off and it runs
        // 2 units under the flyout.
        const float room = Frame(*GetFlyout()).x - lastRight;
        if (room - 1 > 0) {
            const ScSurfaceState state(limner->GetSurface());
            // The well's matrix applies to its children, not to its own drawing, so it is set by
            // hand here to put the filler in the same space as the tabs.
            limner->GetSurface()->Transform(UI_GetMatrix());
            const RectF child = GetChildBounds();
            UI_ClipToRect({lastRight + 1, 0, room - 1 + 2, child.height - 1}, limner);
            DrawTabItemParameters filler;
            filler.SetTheme(theme);
            filler.SetFocused(focused);
            filler.SetRectF({lastRight + 1, 0, room - 1 + 4, child.height});
            UI_TabItem::Draw(filler, limner);
        }
    }
    UI_Node::UI_Draw(limner);
}

} // namespace qelui::controls
