/*
 * Shows one of several pages beside a list of their names. The row and the page of a tab share one
 * index, so both must be inserted at the same position. Selecting a row leads through the list's
 * callback to HandleListSelection, which hides all pages and shows the matching one. The
 * container's size comes from the pages' bounds plus the width of the list, and UI_SizeChanged
 * divides it up again.
 */
#include <qelui/controls/tabs/UI_PanelContainer.h>

#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/controls/lists/UI_ListBox.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <algorithm>
#include <limits>

namespace qelui::controls {

using namespace limner;
using qelcore::config::Require;
using ui::UI_Node;
using utility::CheckedDynamicCast;

namespace {

// No page can have this index, so GetTabView answers it with null and no page is shown.
constexpr auto kNoSelection = std::numeric_limits<UI_PanelContainer::PageIndex>::max();

} // namespace

UI_PanelContainer::UI_PanelContainer()
{
    UI_SetNodeID("UI_PanelContainer");
    const auto list = mList =
        MakeRef<UI_ListBox>(/*horizontal=*/false, /*showCheckbox=*/false, /*highlightOnHover=*/false,
                            /*wrap=*/false);
    // The callback captures this without owning it.
    list->SetItemSelectedCallback(
        mHeld.Hold<void(ui::ModKeys)>([this](ui::ModKeys modKeys) { HandleListSelection(modKeys); }));
    list->Init();
    ChildPushBack(list);
    const auto pages = mPages = MakeRef<UI_TabViewContainer>();
    ChildPushBack(pages);
    list->UI_Show(true);
    pages->UI_Show(true);
}

UI_PanelContainer::~UI_PanelContainer() = default;

UI_ListBox* UI_PanelContainer::GetList()
{
    return mList.get();
}
const UI_ListBox* UI_PanelContainer::GetList() const
{
    return mList.get();
}
UI_TabViewContainer* UI_PanelContainer::GetTabViewContainer()
{
    return mPages.get();
}
const UI_TabViewContainer* UI_PanelContainer::GetTabViewContainer() const
{
    return mPages.get();
}

std::size_t UI_PanelContainer::GetTabCount() const
{
    return GetTabViewContainer()->ChildSize();
}

// Gives null for an index past the end and for a child that is not a UI_TabView.
UI_TabView* UI_PanelContainer::GetTabView(PageIndex index) const
{
    const UI_TabViewContainer* pages = GetTabViewContainer();
    if (index >= pages->ChildSize())
        return nullptr;
    return dynamic_cast<UI_TabView*>(const_cast<UI_Node*>(pages->ChildGet(index).get()));
}

// An index equal to the tab count appends; a larger one or an empty page fails the check before
// anything is changed.
void UI_PanelContainer::AddTab(const UI_TabViewPtr& page, PageIndex index)
{
    Require(page && index <= GetTabCount());
    // Selecting a row can run callbacks that release this container, so it holds itself until the
    // method ends.
    const KeepAlive alive(this);
    // The page goes in before its row is selected, so that the selection handler finds it at that
    // index.
    GetTabViewContainer()->ChildInsert(index, page);
    const UTF16String name = page->GetName();
    UI_ListBox* list = GetList();
    list->InsertItem(index, name);
    list->SelectItem(index, /*exclusive=*/true, /*select=*/true);

    // The node manager's supplier measures as a window's would.
    if (const SupplierInterface* supplier = ui::UI_NodeManager::GetConst()->GetOSDrawSupplier()) {
        const FontP font(supplier, GetThemeFontName(0).c_str(), nullptr,
                         GetThemeFontSize(UI_ControlView::DefaultTextSizeId()));
        if (font) {
            // The recommended width only grows: a name that needs 60 leaves an earlier 80 in
            // place.
            const float width = font->MeasureStringWidth(name.c_str()) + kNameMargin;
            mRecommendedSelectionControlSize.x = std::max(mRecommendedSelectionControlSize.x, width);
        }
    }

    // Only the size follows the pages: the container keeps its place in its parent.
    const RectF size = RecalculateSize();
    const RectF frame = UI_GetLocalRectF(/*inParent=*/true);
    UI_SetLocalRectF({frame.x, frame.y, size.width, size.height});
    UI_Invalidate();
}

// Touches only the list; the change of page follows from the selection callback.
void UI_PanelContainer::DisplayTab(PageIndex index)
{
    GetList()->SelectItem(index, /*exclusive=*/true, /*select=*/true);
}

UI_PanelContainer::PageIndex UI_PanelContainer::GetSelectedListItemIndex() const
{
    const std::set<std::size_t>& selected = GetList()->GetSelectedItems();
    // The set is ordered, so with rows 2 and 5 selected the answer is 2.
    return selected.empty() ? kNoSelection : *selected.begin();
}

void UI_PanelContainer::HandleListSelection(ui::ModKeys modKeys)
{
    const KeepAlive alive(this);
    UI_TabViewContainer* pages = GetTabViewContainer();
    // Hiding every page first means the handler need not know which one was visible. Without a
    // selection they all stay hidden.
    for (auto it = pages->ChildBegin(); it != pages->ChildEnd(); ++it)
        (*it)->UI_Show(false);
    if (UI_TabView* page = GetTabView(GetSelectedListItemIndex()))
        page->UI_Show(true);
}

RectF UI_PanelContainer::RecalculateSize() const
{
    RectF bounds;
    const UI_TabViewContainer* pages = GetTabViewContainer();
    for (auto it = pages->ChildBegin(); it != pages->ChildEnd(); ++it) {
        const RectF page = (*it)->UI_GetLocalRectF(/*inParent=*/true);
        // Pages with an empty rectangle do not affect the union. Pages of 300 by 200 and 250 by
        // 260 at the origin give 300 by 260, and a list 120 wide makes that 420 by 260.
        if (bounds.IsEmpty()) {
            bounds = page;
        } else if (!page.IsEmpty()) {
            const float left = std::min(bounds.x, page.x), top = std::min(bounds.y, page.y);
            const float right = std::max(bounds.Right(), page.Right()),
                        bottom = std::max(bounds.Bottom(), page.Bottom());
            bounds = {left, top, right - left, bottom - top};
        }
    }
    bounds.width += mSelectionControlSize.x;
    return bounds;
}

RectF UI_PanelContainer::LocalRectToListRect(const RectF& rect) const
{
    return {rect.x, rect.y, mSelectionControlSize.x, rect.height};
}

RectF UI_PanelContainer::LocalRectToTabViewRect(const RectF& rect) const
{
    // Takes off the width that RecalculateSize added: 420 with a list of 120 leaves 300 for the
    // pages, starting at 120.
    return {rect.x + mSelectionControlSize.x, rect.y, rect.width - mSelectionControlSize.x, rect.height};
}

RectF UI_PanelContainer::GetListRect() const
{
    return GetList()->UI_GetLocalRectF(/*inParent=*/true);
}

RectF UI_PanelContainer::GetTabViewRect() const
{
    return GetTabViewContainer()->UI_GetLocalRectF(/*inParent=*/true);
}

bool UI_PanelContainer::UI_InvalidateOnKeyboardFocusChange(bool isLeaf) const
{
    // Asks for a repaint on a focus change whether or not this node is the leaf, unless it is
    // disabled.
    return !UI_IsDisabled();
}

void UI_PanelContainer::UI_SizeChanged(const RectF& bounds)
{
    GetList()->UI_SetLocalRectF(LocalRectToListRect(bounds));
    UI_TabViewContainer* pages = GetTabViewContainer();
    const RectF area = LocalRectToTabViewRect(bounds);
    pages->UI_SetLocalRectF(area);
    // Page rectangles are relative to the page container, hence the origin of 0. Hidden pages are
    // resized too, so they already fit when they are shown.
    for (auto it = pages->ChildBegin(); it != pages->ChildEnd(); ++it)
        (*it)->UI_SetLocalRectF({0, 0, area.width, area.height});
    UI_SubView::UI_SizeChanged(bounds);
}

} // namespace qelui::controls
