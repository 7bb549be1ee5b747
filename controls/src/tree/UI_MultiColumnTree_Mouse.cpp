#include <qelui/controls/tree/UI_MultiColumnTree.h>

#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/controls/tree/TreeColors.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/ui/node/FindAncestor.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <algorithm>

namespace qelui::controls {

using namespace ui;
using RowPtr = UI_MultiColumnTree::RowPtr;

namespace {

/// An edit field inside a cell keeps its own mouse and keys.
bool IsInsideTextEdit(UI_Node* target)
{
    UI_Node* const parent = target ? target->UI_GetParentNode() : nullptr;
    return parent && FindAncestor<UI_TextEdit>(*parent);
}

bool IsContextMenuClick(const MouseEvent& event)
{
    return event.IsButtonSingleDown(MouseButton::Right);
}

} // namespace

bool UI_MultiColumnTree::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (IsInsideTextEdit(target))
        return false;
    if (event.IsPress() && !UI_HasKeyboardFocus(/*leafOnly=*/true)) {
        UI_GainKeyboardFocus(FocusChangeReason::MouseClick);
        return true;
    }
    return false;
}

bool UI_MultiColumnTreeInnerView::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (!mTree || IsInsideTextEdit(target))
        return false;
    const KeepAlive alive(this);
    const UI_MultiColumnTreePtr tree(mTree);
    bool handled = false;
    if (event.IsPress() && !UI_HasKeyboardFocus(/*leafOnly=*/true)) {
        tree->UI_GainKeyboardFocus(FocusChangeReason::MouseClick);
        handled = true;
    }
    const PointF point = event.GetPosition();
    mExactClick = event.GetExactPosition();
    const IterateOpenedRows hit(UI_MultiColumnTreeInnerViewPtr(this), mExactClick, false);
    const RowPtr row = hit.GetMouseHitRow();
    const unsigned long column = hit.GetMouseHitCellIdx();
    const ModKeys modKeys = event.GetModKey();
    if (!tree->mSupportUserSelectableRows || (row && !row->IsUserSelectable())) {
        if (IsContextMenuClick(event))
            return OnContextMenu(point, *this) || handled;
        return handled;
    }
    if (event.IsButtonSingleDown(MouseButton::Left)) {
        if (!row) {
            if (tree->mSupportNoneSelected && tree->mSupportDeselectAllOnEmptyTreeClick) {
                tree->DeselectAllRows(/*silent=*/false);
                tree->NotifyOfRowSingleClickDown(nullptr, point, modKeys, column);
                tree->NotifyOfRowSingleClickDown2(nullptr, point, modKeys, column);
            }
            if (tree->mSupportMultipleSelections)
                UI_NodeManager::Get()->BeginInputCapture(MakeRef<MarqueeSelectCapture>(this, event));
        } else {
            tree->NotifyOfRowSingleClickDown(row, point, modKeys, column);
            tree->SelectRowsLogicallyOnMouseDown(row, modKeys);
            tree->NotifyOfRowSingleClickDown2(row, point, modKeys, column);
            if (tree->mRowsBeingDragged)
                UI_NodeManager::Get()->BeginInputCapture(MakeRef<RowDragCapture>(this, event));
        }
        return true;
    }
    if (event.IsRelease(MouseButton::Left) && event.GetClickCount() == 1) {
        tree->NotifyOfRowSingleClickUp(row, point, modKeys, column);
        if (!row)
            return handled;
        tree->SelectRowsLogicallyOnMouseUp(row, modKeys);
        if (tree->mSupportUserSelectableCells && tree->mSelectedRows.size() == 1)
            if (const UI_SubView* const cell = row->CellViewOf(column)) {
                // From the click and the cell's place as they are held, exactly however far down the tree.
                const PointT<double> origin = cell->UI_GetExactOrigin();
                PointF inCell(PointT<double>(mExactClick.x - origin.x, mExactClick.y - origin.y));
                const unsigned long previous = tree->mSelectedCellOfSelectedRow;
                tree->mSelectedCellOfSelectedRow = column;
                tree->NotifyOfCellSelectionChanged(previous, &inCell);
                UI_Invalidate();
            }
        return true;
    }
    if (event.IsRelease(MouseButton::Left) && event.GetClickCount() == 2) {
        tree->NotifyOfRowDoubleClicked(row, point, modKeys, column);
        return true;
    }
    if (IsContextMenuClick(event))
        return OnContextMenu(point, *this) || handled;
    return handled;
}

bool UI_MultiColumnTreeInnerView::UI_DoCursor(UI_Node*, const PointF& point, Flags<unsigned char> modKeys)
{
    const UI_MultiColumnTree::CursorOverrideFunction override = mTree ? mTree->mCursorOverride : nullptr;
    return override && (*override)(point, modKeys, UI_MultiColumnTree::CursorHint::OverContent);
}

bool UI_MultiColumnTreeInnerView::OnContextMenu(const PointF& point, UI_Node&)
{
    if (!mTree)
        return false;
    const KeepAlive alive(this);
    const UI_MultiColumnTreePtr tree(mTree);
    // The click's place as it is held, where the point is the float of it.
    const PointT<double> exact = PointF(mExactClick) == point ? mExactClick : PointT<double>(point);
    const IterateOpenedRows hit(UI_MultiColumnTreeInnerViewPtr(this), exact, false);
    PointF inTree = point;
    if (const UI_ScrollViewPtr scroller = tree->GetScrollView()) {
        const UI_ScrollView::ContentPoint viewed = scroller->GetViewedContentOrigin();
        const RectF place = scroller->UI_GetLocalRectF(/*inParent=*/true);
        inTree = PointF(PointT<double>(exact.x - viewed.x + place.x, exact.y - viewed.y + place.y));
    }
    return tree->NotifyOfRowContextMenu(hit.GetMouseHitRow(), inTree, *tree, hit.GetMouseHitCellIdx());
}

// The marquee

namespace {

/// The rectangle scrolls the view once it passes an edge by more than this.
constexpr double kMarqueeEdge = 2;
constexpr float kMarqueeFrameWidth = 3;

} // namespace

void UI_MultiColumnTreeInnerView::SetMarqueeRect(bool shown, const RectF& rect)
{
    SetExactMarqueeRect(shown, RectT<double>(rect));
}

void UI_MultiColumnTreeInnerView::SetExactMarqueeRect(bool shown, const RectT<double>& rect)
{
    if (!mTree)
        return;
    const KeepAlive alive(this);
    const UI_MultiColumnTreePtr tree(mTree);
    mMarqueeShown = shown;
    mMarqueeRect = rect;
    if (shown) {
        const IterateOpenedRows region(UI_MultiColumnTreeInnerViewPtr(this), rect, false);
        const UI_MultiColumnTree::RowList found = region.GetDetectedRowsInRegion();
        const UI_MultiColumnTree::RowList before = tree->mSelectedRows;
        if (tree->mSupportDeselectAllOnEmptyTreeClick || !found.empty())
            tree->DeselectAllRows(/*silent=*/true);
        bool changed = false;
        for (const RowPtr& row : found) {
            changed = changed || std::find(before.begin(), before.end(), row) == before.end();
            tree->SelectRow(row, /*exclusive=*/!tree->mSupportMultipleSelections, /*silent=*/true,
                            /*clearCell=*/true);
        }
        for (const RowPtr& row : before)
            changed = changed || !tree->IsRowSelected(row);
        if (changed)
            tree->NotifyOfSelectionChanged(before);
    }
    UI_Invalidate();
}

bool UI_MultiColumnTreeInnerView::GetMarqueeRect(RectF& rect) const
{
    rect = RectF(mMarqueeRect);
    return mMarqueeShown;
}

void UI_MultiColumnTreeInnerView::DrawMarqueeRect(limner::Limner* limner) const
{
    if (!mTree)
        return;
    const limner::ColorRGBA& color = GetThemeColor(UI_GetColorFromChangeMap(kTreeMarquee, &mTree->GetColorChangeMap()));
    // Drawn as the rows are, from the first pixel in view, where a float holds every pixel however far down the tree
    // the marquee is.
    const limner::ScSurfaceState state(*limner->GetSurface());
    const ContentPoint origin = MoveSurfaceToViewedOrigin(limner);
    limner::PathP shape(limner->GetSupplier());
    shape->AddRect(RectF(
        RectT<double>(mMarqueeRect.x - origin.x, mMarqueeRect.y - origin.y, mMarqueeRect.width, mMarqueeRect.height)));
    limner->GetSurface()->FillPath(limner::BrushP(limner->GetSupplier(), color), shape);
    limner->GetSurface()->StrokePath(limner::PenP(limner->GetSupplier(), color, kMarqueeFrameWidth), shape);
}

MarqueeSelectCapture::MarqueeSelectCapture(UI_MultiColumnTreeInnerView* content, const MouseEvent& initialEvent)
    : InputCapture(content, initialEvent)
{}

MarqueeSelectCapture::~MarqueeSelectCapture() = default;

UI_MultiColumnTreeInnerView* MarqueeSelectCapture::GetInnerView() const
{
    return utility::CheckedDynamicCast<UI_MultiColumnTreeInnerView>(GetNode().get());
}

void MarqueeSelectCapture::Begin()
{
    mScrolledUp = false;
    mScrolledLeft = false;
}

bool MarqueeSelectCapture::DoCursor(const PointF& position, ModKeys modKeys)
{
    const UI_MultiColumnTree* const tree = GetInnerView()->GetColumnTree();
    const UI_MultiColumnTree::CursorOverrideFunction override = tree ? tree->mCursorOverride : nullptr;
    return !override || (*override)(position, modKeys, UI_MultiColumnTree::CursorHint::Marquee);
}

void MarqueeSelectCapture::End()
{
    UI_MultiColumnTreeInnerView* const content = GetInnerView();
    content->mMarqueeShown = false;
    content->mMarqueeRect = {};
    content->UI_Invalidate();
}

bool MarqueeSelectCapture::DoMouseEvent(const MouseEvent& event)
{
    if (!event.IsAction(MouseEvent::Action::Move))
        return false;
    const UI_MultiColumnTreeInnerViewPtr content = GetInnerView();
    if (!content->GetColumnTree())
        return false;
    // The press and the pointer, and the view, held exactly: far down a long tree a float holds the content's
    // coordinates only to a pixel or two.
    const RectT<double> rect =
        RectT<double>::FromCorners(GetInitialMouseEvent().GetExactPosition(), event.GetExactPosition());
    if (const UI_ScrollViewPtr scroller = content->GetColumnTree()->GetScrollView()) {
        // Past an edge the view follows the rectangle; each axis remembers which way it went last.
        const auto follow = [&](double start, double length, double viewStart, double viewLength, bool& towardsStart,
                                auto move) {
            const double beyondEnd = (start + length) - (viewStart + viewLength);
            if (beyondEnd > kMarqueeEdge && !towardsStart) {
                move(viewStart + beyondEnd);
            } else if (viewStart - start > -kMarqueeEdge) {
                move(std::max(start, 0.0));
                towardsStart = true;
            } else {
                towardsStart = false;
            }
        };
        RectT<double> viewed = scroller->GetExactViewedContentRect();
        follow(rect.y, rect.height, viewed.y, viewed.height, mScrolledUp, [&](double top) {
            viewed.y = top;
            scroller->ScrollExactRectIntoView(viewed, /*updateNow=*/true);
        });
        viewed = scroller->GetExactViewedContentRect();
        follow(rect.x, rect.width, viewed.x, viewed.width, mScrolledLeft, [&](double left) {
            viewed.x = left;
            scroller->ScrollExactRectIntoView(viewed, /*updateNow=*/true);
        });
    }
    content->SetExactMarqueeRect(true, rect);
    return false;
}

} // namespace qelui::controls
