/*
 * Joins a strip of tabs to a stack of pages, with page and tab sharing one index. Input and
 * changes of the front tab reach the container as actions through the well's callback, and
 * HandleTabItemAction answers them by choosing a tab, moving the focus and showing or hiding
 * pages. Pages are therefore switched by what the well reports, not directly by the code that asks
 * for the switch. The layout keeps a margin free inside the bounds, where the outline is painted.
 */
#include <qelui/controls/tabs/UI_TabContainer.h>

#include <qelui/controls/tabs/TabColors.h>
#include <qelui/controls/tabs/UI_TabWell.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>

#include <limits>

namespace qelui::controls {

using namespace limner;
using qelcore::config::Require;
using ui::UI_Node;
using utility::CheckedDynamicCast;

namespace {

/// Pages fill the page holder and lie on top of each other.
void FillWithPages(UI_TabViewContainer& pages)
{
    const RectF bounds = pages.UI_GetLocalRectF();
    for (auto it = pages.ChildBegin(); it != pages.ChildEnd(); ++it)
        CheckedDynamicCast<UI_TabView>(it->get())->UI_SetLocalRectF({0, 0, bounds.width, bounds.height});
}

} // namespace

// Pages

UI_TabView::UI_TabView()
{
    UI_SetNodeID("UI_TabView");
}

UI_TabView::~UI_TabView() = default;

UI_TabViewContainer::UI_TabViewContainer()
{
    UI_SetNodeID("UI_TabViewContainer");
}

UI_TabViewContainer::~UI_TabViewContainer() = default;

// The tab container

UI_TabContainer::UI_TabContainer()
{
    UI_SetNodeID("UI_TabContainer");
    const auto well = mWell =
        MakeRef<UI_TabWell>(mHeld.Hold<void(TabItemAction, int, const Rect32*)>(
                                [this](TabItemAction action, int index, const Rect32* rect) {
                                    // The well passes this one callback on to its tabs, so clicks
                                    // on a tab and changes of the front tab both arrive here. A
                                    // negative index turns into a value past the last page, which
                                    // GetTabView answers with null.
                                    HandleTabItemAction(action, static_cast<PageIndex>(index), rect);
                                }),
                            /*showsFlyout=*/false);
    ChildPushBack(well);
    const auto pages = mPages = MakeRef<UI_TabViewContainer>();
    ChildPushBack(pages);
    well->UI_Show(true);
    pages->UI_Show(true);
}

UI_TabContainer::~UI_TabContainer() = default;

UI_TabWell* UI_TabContainer::GetTabWell()
{
    return mWell.get();
}
const UI_TabWell* UI_TabContainer::GetTabWell() const
{
    return mWell.get();
}
UI_TabViewContainer* UI_TabContainer::GetTabViewContainer()
{
    return mPages.get();
}
const UI_TabViewContainer* UI_TabContainer::GetTabViewContainer() const
{
    return mPages.get();
}

std::size_t UI_TabContainer::GetTabCount() const
{
    return GetTabViewContainer()->ChildSize();
}

UI_TabView* UI_TabContainer::GetTabView(PageIndex index) const
{
    const UI_TabViewContainer* pages = GetTabViewContainer();
    if (index >= pages->ChildSize())
        return nullptr;
    return dynamic_cast<UI_TabView*>(const_cast<UI_Node*>(pages->ChildGet(index).get()));
}

void UI_TabContainer::AddTab(const UI_TabViewPtr& page, PageIndex index)
{
    Require(page && index <= GetTabCount());
    const KeepAlive alive(this);
    UI_TabViewContainer* pages = GetTabViewContainer();
    // The page goes in before the tab because the well reports while it adds. For a first tab it
    // sends BroughtToFront with 0, and HandleTabItemAction can show page 0 only if the holder
    // already has it.
    pages->ChildInsert(index, page);
    const UTF16String name = page->GetName();
    GetTabWell()->AddTab(index, name.c_str(), page->ShowClose(), page->ShowGripper(), page->AllowTabless());
    const RectF area = GetTabViewContainer()->UI_GetLocalRectF();
    page->UI_SetLocalRectF({0, 0, area.width, area.height});
    BringTabToFront(index);
    UI_Invalidate();
}

void UI_TabContainer::BringTabToFront(PageIndex index)
{
    GetTabWell()->SetFrontmost(static_cast<std::int64_t>(index));
}

UI_TabContainer::PageIndex UI_TabContainer::GetFrontTabIndex() const
{
    return static_cast<PageIndex>(GetTabWell()->GetFrontmost());
}

UI_TabView* UI_TabContainer::GetFocusedTabView() const
{
    for (UI_Node* node = UI_GetKeyboardFocusLeafNode(); node; node = node->UI_GetParentNode()) {
        if (auto* page = dynamic_cast<UI_TabView*>(node))
            return page;
    }
    return nullptr;
}

void UI_TabContainer::SetFocusedTabView(UI_TabView* page)
{
    if (page && GetFocusedTabView() != page) {
        bool inside = false;
        // GetFocusedTabView stops at the nearest page above the focused node, which is an inner
        // page when tab containers are nested. This walk goes on upwards, so focus deep inside the
        // page is left where it is.
        for (UI_Node* node = UI_GetKeyboardFocusLeafNode(); node && !inside; node = node->UI_GetParentNode())
            inside = node == page;
        if (!inside)
            page->UI_GainKeyboardFocus(ui::FocusChangeReason::Programmatic);
    }
    UI_Invalidate();
}

RectF UI_TabContainer::LocalRectToTabWellRect(const RectF& rect) const
{
    return {rect.x, rect.y, rect.width, UI_TabWell::GetTabWellItemHeight()};
}

RectF UI_TabContainer::LocalRectToTabViewRect(const RectF& rect) const
{
    const float tab = UI_TabWell::GetTabWellItemHeight();
    // With tabs 20 high, a rect of 200 by 100 at the origin gives the well {0, 0, 200, 20} and the
    // pages {0, 20, 200, 80}.
    return {rect.x, rect.y + tab, rect.width, rect.height - tab};
}

void UI_TabContainer::UI_SizeChanged(const RectF& bounds)
{
    const float stroke = UI_TabWell::GetFrontmostFocusedStrokeSize();
    mFullRect = bounds;
    // Room is kept for the focused stroke whether or not there is focus, so a change of focus does
    // not move the pages. With a stroke of 2, bounds of 200 by 100 at the origin leave {2, 0, 196,
    // 98}.
    mContentRect = {bounds.x + stroke, bounds.y, bounds.width - 2 * stroke, bounds.height - stroke};
    UpdateForTabContainerChanges();
    UI_SubView::UI_SizeChanged(bounds);
}

void UI_TabContainer::UpdateForTabContainerChanges()
{
    GetTabWell()->UI_SetLocalRectF(GetTabWellRect());
    UI_TabViewContainer* pages = GetTabViewContainer();
    pages->UI_SetLocalRectF(GetTabViewRect());
    FillWithPages(*pages);
}

void UI_TabContainer::HandleTabItemAction(TabItemAction action, PageIndex index, const Rect32* globalRect)
{
    switch (action) {
    case TabItemAction::TabClicked: {
        const KeepAlive alive(this);
        if (mRequestTabClicked && !(*RequestTabClickedCallback(mRequestTabClicked))(this, index))
            return;
        // The front tab is settled before the focus moves, as the page of a back tab is hidden
        // until BroughtToFront arrives for it.
        BringTabToFront(index);
        SetFocusedTabView(GetTabView(index));
        break;
    }
    case TabItemAction::BroughtToFront:
    case TabItemAction::SentToBack:
        if (UI_TabView* page = GetTabView(index))
            page->UI_Show(action == TabItemAction::BroughtToFront);
        break;
    default:
        break;
    }
}

bool UI_TabContainer::UI_InvalidateOnKeyboardFocusChange(bool isLeaf) const
{
    return !UI_IsDisabled();
}

void UI_TabContainer::DrawBorders(Limner* limner) const
{
    const ScSurfaceState state(limner->GetSurface());
    const bool focused = UI_HasKeyboardFocus(/*leafOnly=*/false) && !GetTabWell()->IsChildOfDialog();
    const ColorRGBA& color = ui::GetColor(focused ? kTabOutlineFocused : kTabOutlineQuiet);
    const float s = focused ? UI_TabWell::GetFrontmostFocusedStrokeSize() : UI_TabWell::GetStrokeSize();
    const RectF& r = mFullRect;
    if (!(r.width > 0 && r.height > 0))
        return;
    const RectF well = GetTabWell()->UI_GetLocalRectF(/*inParent=*/true);
    // The side strips start one stroke above the well's bottom edge. In a 200 by 100 rect at the
    // origin, with the well ending at 20 and a stroke of 2, they are {0, 18, 2, 82} and {198, 18,
    // 2, 82}, and the bottom strip is {0, 98, 200, 2}.
    const float top = well.Bottom() - s;
    // The strips lie in the free column at each side and the free row at the bottom, never under the pages.
    SurfaceInterface* surface = limner->GetSurface();
    surface->PaintRect(color, {r.x, top, s, r.Bottom() - top});
    surface->PaintRect(color, {r.Right() - s, top, s, r.Bottom() - top});
    surface->PaintRect(color, {r.x, r.Bottom() - s, r.width, s});
}

void UI_TabContainer::UI_Draw(Limner* limner) const
{
    // The borders are painted before the clip is set, since they lie in the margin around
    // mContentRect and would be cut off by it.
    if (mDrawBorders)
        DrawBorders(limner);
    const ScSurfaceState state(limner->GetSurface());
    UI_ClipToRect(mContentRect, limner);
    UI_Node::UI_Draw(limner);
}

} // namespace qelui::controls
