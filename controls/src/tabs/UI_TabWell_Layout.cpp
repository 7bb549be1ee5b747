/*
 * Lays out a tab well: the tabs stand side by side in a row container, the flyout covers the right
 * end, and a scroller appears above the row when it grows too wide. A well that shows no tabs
 * hides the row and the flyout and shows the single tab instead. Changes to tabs or margins pass
 * through UpdateTabPositions, which ends in UpdateTabContainerSize; a change of size sets the
 * scale first and then goes there too. The scroll position is held twice, as the start of the
 * scroller's range and as the negated x of the row, so code that moves one must set the other.
 */
#include <qelui/controls/tabs/UI_TabWell.h>

#include <qelui/controls/base/ControlMessages.h>
#include <qelui/controls/scrolling/UI_TabSlider.h>
#include <qelui/controls/tabs/UI_SingleTab.h>
#include <qelui/controls/tabs/UI_TabWellFlyout.h>

#include <algorithm>

namespace qelui::controls {

using ui::UI_Node;

namespace {

std::pair<float, float> PairF(const std::pair<double, double>& pair)
{
    return {static_cast<float>(pair.first), static_cast<float>(pair.second)};
}

RectF Frame(const UI_Node& node)
{
    return node.UI_GetLocalRectF(/*inParent=*/true);
}

} // namespace

// Queries

RectF UI_TabWell::GetLastTabRect() const
{
    const UI_TabsContainer* row = GetTabsContainer();
    // With no tabs the result is an empty rectangle, so callers can read its right edge without
    // counting first.
    return row->ChildSize() ? Frame(*row->ChildGet(row->ChildSize() - 1)) : RectF();
}

short UI_TabWell::GetTabScrollbarHeight(long width) const
{
    // A width of 0 asks about the present width; another value lets a caller try a width before
    // the well has it.
    const float room = width != 0 ? static_cast<float>(width) : UI_GetLocalRectF().width;
    // The flyout's width counts as used room: a last tab ending at 300 with a flyout of 40 needs
    // 340, so a room of 320 calls for the scroller. A lone tab never does.
    const bool needed = GetTabCount() >= 2 && GetLastTabRect().Right() + GetFlyoutWidth() > room;
    return needed ? static_cast<short>(kScrollerHeight) : 0;
}

short UI_TabWell::GetTabWellHeight(long width) const
{
    if (ShouldDisplayTabless())
        return static_cast<short>(kTablessHeight);
    return static_cast<short>(GetTabScrollbarHeight(width) + UI_TabItem::kTabHeight);
}

bool UI_TabWell::DoesFlyoutEdgeJoinsEmptySpace() const
{
    const float lastRight = GetLastTabRect().Right(), flyoutLeft = Frame(*GetFlyout()).x;
    // The gap has to be wider than the normal spacing between tabs, so a flyout that merely
    // follows the last tab does not count as joining empty space.
    return lastRight < flyoutLeft && flyoutLeft - lastRight - UI_TabItem::GetTabSpacing() > 0 &&
           UI_GetLocalRectF().height > 0;
}

float UI_TabWell::GetStripHeight() const
{
    return ShouldDisplayTabless() ? kTablessHeight : GetTabScrollbarHeight(0) + UI_TabItem::kTabHeight;
}

float UI_TabWell::GetScale() const
{
    const RectF bounds = UI_GetLocalRectF();
    // The scale compares the well's thickness with the unscaled strip, so a strip of 20 in a well
    // 30 high gives 1.5. A vertical well is measured across its width. An empty well would give 0,
    // which GetChildBounds and SetTabMargin could not divide by, hence the fallback to 1.
    const float scale = (mVertical ? bounds.width : bounds.height) / GetStripHeight();
    return scale > 0 ? scale : 1;
}

RectF UI_TabWell::GetChildBounds() const
{
    const RectF bounds = UI_GetLocalRectF();
    const ScaleMatrixF matrix = UI_GetMatrix();
    // Children live in unscaled units, so the well's size is divided by its matrix: a width of 300
    // at scale 1.5 leaves them 200.
    const float sx = matrix.sx > 0 ? matrix.sx : 1, sy = matrix.sy > 0 ? matrix.sy : 1;
    return {0, 0, bounds.width / sx, bounds.height / sy};
}

// Margins

void UI_TabWell::SetMargin(float margin)
{
    mMargin = margin;
    // An end of -1 means up to the last tab; all tabs move, since each left edge builds on the one
    // before.
    UpdateTabPositions(0, -1);
}

void UI_TabWell::SetTabMargin(float margin)
{
    // The margin arrives in scaled units and is stored unscaled: 6 at scale 1.5 becomes 4.
    SetMargin(margin / GetScale());
}

// Placing

void UI_TabWell::PlaceTab(UI_TabItem& tab)
{
    if (tab.UI_GetLocalRectF().height != UI_TabItem::kTabHeight)
        tab.UI_SetLocalRectF({0, 0, 0, UI_TabItem::kTabHeight});
    const int index = tab.UI_GetIndex();
    const UI_TabsContainer* row = GetTabsContainer();
    // The left edge comes from the previous tab's present frame, so that tab must be placed first.
    // Placing tabs out of order would leave gaps or overlaps.
    const float left =
        index > 0 ? Frame(*row->ChildGet(static_cast<std::size_t>(index) - 1)).Right() + UI_TabItem::GetTabSpacing()
                  : mMargin;
    tab.UpdateRect(left);
}

void UI_TabWell::UpdateTabPositions(std::int64_t from, std::int64_t to)
{
    // A tab that moves or grows tells its listeners, who may take tabs out of the row or the well out of its
    // window: the row is counted again before each tab, and the well and the tab are held meanwhile.
    const KeepAlive alive(this);
    for (std::int64_t i = std::max<std::int64_t>(from, 0);; ++i) {
        const auto count = static_cast<std::int64_t>(GetTabCount());
        if (i >= count || (to >= 0 && i > to))
            break;
        const UI_TabItemPtr tab(GetTabItem(static_cast<TabIndex>(i)));
        PlaceTab(*tab);
    }
    GetSingleTab()->UI_SetLocalRectF(GetChildBounds());
    UpdateTabContainerSize();
}

void UI_TabWell::UpdateTabContainerSize()
{
    const std::size_t count = GetTabCount();
    const RectF last = GetLastTabRect();
    // The row is made longer than its tabs by the width of the flyout, so that the last tab can be
    // scrolled clear of it.
    const float rowWidth = count ? last.Right() + GetFlyoutWidth() : 0;
    const float rowHeight = count ? last.Bottom() : 0;
    const float wellWidth = UI_GetLocalRectF().width;
    UI_TabsContainer* row = GetTabsContainer();
    UI_TabSlider* scroller = GetScroller();

    RectF frame(0, 0, rowWidth, rowHeight);
    if (mAllowScrollie && rowWidth > wellWidth && count >= 2) {
        frame.y = kScrollerHeight;
        scroller->UI_SetLocalRectF({0, 0, GetChildBounds().width, kScrollerHeight});
        // A scroller that has just appeared starts at 0, and the row's x stays 0 with it. One
        // already shown keeps its position, limited to the new width.
        if (!mScrollerShown) {
            mScrollerShown = true;
            scroller->UI_Show(true);
            scroller->SetExtent({0, rowWidth});
            scroller->SetValueRange({0, wellWidth});
        } else {
            // With a row of 500, a well of 200 and the row at -350, start is 350; 350 + 200 passes
            // 500, so start becomes 300 and the row moves to -300.
            float start = -Frame(*row).x;
            if (start + wellWidth > rowWidth)
                start = rowWidth - wellWidth;
            else if (start < 0)
                start = 0;
            scroller->SetExtent({0, rowWidth});
            scroller->SetValueRange({start, start + wellWidth});
            frame.x = -start;
        }
        scroller->UI_Invalidate();
    } else if (mScrollerShown) {
        mScrollerShown = false;
        scroller->UI_Show(false);
    }
    // The row must have its new frame before the next two calls: the flyout takes its top from the
    // row, and scrolling to the front tab moves the row on from here.
    row->UI_SetLocalRectF(frame);
    UpdateTabFlyoutPosition();
    ScrollFrontmostToView();
    UI_Invalidate();
}

void UI_TabWell::UpdateTabFlyoutPosition()
{
    const RectF child = GetChildBounds();
    const float top = Frame(*GetTabsContainer()).y;
    GetFlyout()->UI_SetLocalRectF({child.Right() - GetFlyoutWidth(), top, GetFlyoutWidth(), child.Bottom() - top});
}

// Scrolling

void UI_TabWell::ApplyScrollerStart()
{
    UI_TabsContainer* row = GetTabsContainer();
    RectF frame = Frame(*row);
    frame.x = -static_cast<float>(GetScroller()->GetValueRange().first);
    row->UI_SetLocalRectF(frame);
}

void UI_TabWell::ScrollBarChanged(UI_InteractiveControlChangedMessage* message)
{
    // Other phases of the change leave the row where it is.
    if (message->GetChangeMessage() == UI_InteractiveControlChangedMessage::ChangeMessage::Continue)
        ApplyScrollerStart();
}

void UI_TabWell::ScrollTabWell(float distance)
{
    UI_TabsContainer* row = GetTabsContainer();
    RectF frame = Frame(*row);
    // A positive distance moves the row right, towards its first tab. With a row of 500 in a well
    // of 200, going from -280 by -50 gives -330, which is brought back to -300 so that no empty
    // space opens on the right.
    frame.x += distance;
    const float wellWidth = UI_GetLocalRectF().width;
    if (frame.width >= wellWidth) {
        if (frame.x > 0)
            frame.x = 0;
        else if (frame.Right() < wellWidth)
            frame.x = wellWidth - frame.width;
    } else {
        // A row narrower than the well has nothing to scroll and returns to the origin.
        frame.x = 0;
        frame.y = 0;
    }
    row->UI_SetLocalRectF(frame);
    UI_TabSlider* scroller = GetScroller();
    scroller->SetExtent({0, frame.width});
    scroller->SetValueRange({-frame.x, -frame.x + wellWidth});
    scroller->UI_Invalidate();
}

void UI_TabWell::ScrollFrontmostToView()
{
    if (!FrontmostIsValid() || !mScrollerShown)
        return;
    const RectF tab = Frame(*GetTabItem(static_cast<TabIndex>(mFrontmost)));
    UI_TabSlider* scroller = GetScroller();
    // The well is as wide as a few tabs: its floats hold every pixel.
    const auto [min, max] = PairF(scroller->GetExtent());
    auto [start, end] = PairF(scroller->GetValueRange());
    const float visible = end - start;
    if (tab.Right() > end) {
        // The flyout hides the right end of the view, so its width is added. For a view of 0 to
        // 200, a tab from 180 to 260 and a flyout of 30, the view becomes 90 to 290.
        end = tab.Right() + GetFlyoutWidth();
        start = end - visible;
        // A tab too wide to fit beside the flyout shows its left edge and is cut off on the right.
        if (tab.x < start) {
            start = tab.x;
            end = start + visible;
        }
    } else if (tab.x < start) {
        start = tab.x + 1;
        end = start + visible;
    } else {
        return;
    }
    // The view is shifted back inside the extent at the same length: 90 to 290 with a maximum of
    // 280 becomes 80 to 280.
    if (end > max) {
        start -= end - max;
        end = max;
    } else if (start < min) {
        end += min - start;
        start = min;
    }
    scroller->SetValueRange({start, end});
    scroller->UI_Invalidate();
    ApplyScrollerStart();
}

void UI_TabWell::UI_SizeChanged(const RectF& bounds)
{
    const bool tabless = ShouldDisplayTabless();
    if (mAllowScrollie || tabless) {
        const float scale = GetScale();
        // The matrix has to be set before the children are placed, because GetChildBounds divides
        // by it.
        UI_SetMatrix(ScaleMatrixF::Scaling(scale, scale));
    }
    if (!tabless) {
        GetSingleTab()->UI_Show(false);
        GetTabsContainer()->UI_Show(true);
        GetFlyout()->UI_Show(mShowsFlyout);
        // A distance of 0 moves nothing by itself but limits the row to the new width.
        ScrollTabWell(0);
    } else {
        GetTabsContainer()->UI_Show(false);
        GetFlyout()->UI_Show(false);
        GetSingleTab()->UI_Show(true);
    }
    GetSingleTab()->UI_SetLocalRectF(GetChildBounds());
    UpdateTabContainerSize();
    UI_SubView::UI_SizeChanged(bounds);
}

} // namespace qelui::controls
