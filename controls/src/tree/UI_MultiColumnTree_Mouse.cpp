#include <qelui/controls/tree/UI_MultiColumnTree.h>

#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/ui/node/FindAncestor.h>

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
    if (IsInsideTextEdit(target))
        return false;
    const KeepAlive alive(this);
    const UI_MultiColumnTreePtr tree(mTree);
    bool handled = false;
    if (event.IsPress() && !UI_HasKeyboardFocus(/*leafOnly=*/true)) {
        tree->UI_GainKeyboardFocus(FocusChangeReason::MouseClick);
        handled = true;
    }
    const PointF point = event.GetPosition();
    const IterateOpenedRows hit(UI_MultiColumnTreeInnerViewPtr(this), point, false);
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
        } else {
            tree->NotifyOfRowSingleClickDown(row, point, modKeys, column);
            tree->SelectRowsLogicallyOnMouseDown(row, modKeys);
            tree->NotifyOfRowSingleClickDown2(row, point, modKeys, column);
        }
        return true;
    }
    if (event.IsRelease(MouseButton::Left) && event.GetClickCount() == 1) {
        tree->NotifyOfRowSingleClickUp(row, point, modKeys, column);
        if (!row)
            return handled;
        tree->SelectRowsLogicallyOnMouseUp(row, modKeys);
        if (tree->mSupportUserSelectableCells && tree->mSelectedRows.size() == 1)
            if (const UI_SubViewPtr cell = row->GetCellView(column)) {
                const RectF frame = cell->UI_GetLocalRectF(/*inParent=*/true);
                PointF inCell(point.x - frame.x, point.y - frame.y);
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

bool UI_MultiColumnTreeInnerView::OnContextMenu(const PointF& point, UI_Node& node)
{
    const KeepAlive alive(this);
    const IterateOpenedRows hit(UI_MultiColumnTreeInnerViewPtr(this), point, false);
    return mTree->NotifyOfRowContextMenu(hit.GetMouseHitRow(), point, node, hit.GetMouseHitCellIdx());
}

} // namespace qelui::controls
