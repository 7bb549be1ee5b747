#include <qelui/controls/tree/UI_MultiColumnTree.h>

#include "TreeSort.h"

#include <algorithm>

namespace qelui::controls {

using RowPtr = UI_MultiColumnTree::RowPtr;
using RowList = UI_MultiColumnTree::RowList;

void UI_MultiColumnTree::AddSelected(const RowPtr& row)
{
    mSelectedRows.push_back(row);
    mSelectedSet.insert(row.get());
}

void UI_MultiColumnTree::ClearSelected()
{
    mSelectedRows.clear();
    mSelectedSet.clear();
}

bool UI_MultiColumnTree::EraseSelected(const UI_MultiColumnTreeRow* row)
{
    if (!mSelectedSet.erase(row))
        return false;
    std::erase_if(mSelectedRows, [row](const RowPtr& selected) { return selected.get() == row; });
    return true;
}

void UI_MultiColumnTree::SelectRow(const RowPtr& row, bool exclusive, bool silent, bool clearCell)
{
    if (!row || (IsRowSelected(row) && (!exclusive || mSelectedRows.size() == 1)))
        return;
    const KeepAlive alive(this);
    const RowPtr keep = row;
    if (!silent)
        mPreviouslySelectedRows = mSelectedRows;
    if (exclusive)
        ClearSelected();
    if (!IsRowSelected(row))
        AddSelected(row);
    if (!silent)
        NotifyOfSelectionChanged(RowList(mPreviouslySelectedRows));
    if (clearCell)
        mSelectedCellOfSelectedRow = kNoColumn;
    if (mContentView)
        mContentView->UI_Invalidate();
}

void UI_MultiColumnTree::SelectRows(RowList rows, bool exclusive, bool silent, bool clearCell)
{
    if (rows.empty())
        return;
    const KeepAlive alive(this);
    if (!silent)
        mPreviouslySelectedRows = mSelectedRows;
    if (exclusive)
        ClearSelected();
    for (const RowPtr& row : rows)
        if (row && !IsRowSelected(row))
            AddSelected(row);
    if (!silent)
        NotifyOfSelectionChanged(RowList(mPreviouslySelectedRows));
    if (clearCell)
        mSelectedCellOfSelectedRow = kNoColumn;
    if (mContentView)
        mContentView->UI_Invalidate();
}

void UI_MultiColumnTree::DeselectRow(const RowPtr& row, bool all, bool silent)
{
    if (!row || mSelectedRows.empty())
        return;
    const KeepAlive alive(this);
    RowList previous;
    if (!silent)
        previous = mSelectedRows;
    if (all) {
        mSelectedCellOfSelectedRow = kNoColumn;
        if (mContentView)
            mContentView->UI_Invalidate();
        ClearSelected();
        if (!silent)
            NotifyOfSelectionChanged(previous);
    } else if (EraseSelected(row.get()) && !silent) {
        NotifyOfSelectionChanged(previous);
    }
    if (mContentView)
        mContentView->UI_Invalidate();
}

void UI_MultiColumnTree::SelectAllRows(bool silent)
{
    const KeepAlive alive(this);
    RowList previous;
    // The copy is needed only for listeners.
    if (!silent && !mSelectionChanged.IsEmpty())
        previous = mSelectedRows;
    mSelectedCellOfSelectedRow = kNoColumn;
    if (mContentView)
        mContentView->UI_Invalidate();
    ClearSelected();
    mSelectedSet.reserve(mOpenedRows.size());
    for (const RowPtr& row : mOpenedRows)
        if (row->IsUserSelectable())
            AddSelected(row);
    if (!silent)
        NotifyOfSelectionChanged(previous);
    if (mContentView)
        mContentView->UI_Invalidate();
}

void UI_MultiColumnTree::DeselectAllRows(bool silent)
{
    const KeepAlive alive(this);
    if (!mSelectedRows.empty()) {
        RowList previous;
        if (!silent)
            previous = mSelectedRows;
        mSelectedCellOfSelectedRow = kNoColumn;
        if (mContentView)
            mContentView->UI_Invalidate();
        ClearSelected();
        if (!silent)
            NotifyOfSelectionChanged(previous);
        if (mContentView)
            mContentView->UI_Invalidate();
    }
    mAnchorRow.reset();
    mPreviouslySelectedRows.clear();
}

void UI_MultiColumnTree::GetSelectedRowsSortByRowIndex(RowList& rows) const
{
    rows = mSelectedRows;
    StableMergeSort(rows,
                    [this](const RowPtr& a, const RowPtr& b) { return GetOpenedRowIndex(a) < GetOpenedRowIndex(b); });
}

RowPtr UI_MultiColumnTree::GetLastSelectedRow()
{
    return mSelectedRows.empty() ? nullptr : mSelectedRows.back();
}

void UI_MultiColumnTree::SelectCell(unsigned long column, bool silent, PointF* point)
{
    if (mSelectedRows.size() != 1)
        return;
    const KeepAlive alive(this);
    const unsigned long previous = mSelectedCellOfSelectedRow;
    mSelectedCellOfSelectedRow = column;
    if (!point)
        ScrollCellIntoView(column, /*alignTop=*/false);
    if (!silent)
        NotifyOfCellSelectionChanged(previous, point);
    if (mContentView)
        mContentView->UI_Invalidate();
}

void UI_MultiColumnTree::ClearCellSelection()
{
    mSelectedCellOfSelectedRow = kNoColumn;
    if (mContentView)
        mContentView->UI_Invalidate();
}

long UI_MultiColumnTree::GetSelectedCellOfSelectedRow() const
{
    return mSelectedCellOfSelectedRow == kNoColumn ? -1 : static_cast<long>(mSelectedCellOfSelectedRow);
}

void UI_MultiColumnTree::SelectRowsLogicallyOnMouseDown(const RowPtr& row, ui::ModKeys modKeys)
{
    const KeepAlive alive(this);
    const RowPtr keep = row;
    const bool wasSelected = IsRowSelected(row);
    mLastClickWasToggle = false;
    if (mSupportMultipleSelections && modKeys.Test(ui::kShiftKey) && !mSelectedRows.empty()) {
        const long last = GetOpenedRowIndex(GetLastSelectedRow());
        const long click = GetOpenedRowIndex(row);
        if (last < 0 || click < 0)
            return;
        const RowList before = mSelectedRows;
        bool changed = false;
        if (!wasSelected) {
            const auto visit = [&](long index) {
                const RowPtr& candidate = mOpenedRows[static_cast<std::size_t>(index)];
                if (!candidate->IsUserSelectable())
                    return;
                changed = true;
                if (!IsRowSelected(candidate)) {
                    AddSelected(candidate);
                    mSelectedCellOfSelectedRow = kNoColumn;
                }
            };
            if (click < last)
                for (long i = last - 1; i >= click; --i)
                    visit(i);
            else
                for (long i = last + 1; i <= click; ++i)
                    visit(i);
        } else {
            const long first = GetOpenedRowIndex(mSelectedRows.front());
            if (first <= last) {
                for (long i = static_cast<long>(mOpenedRows.size()) - 1; i > click; --i)
                    if (i > first && EraseSelected(mOpenedRows[static_cast<std::size_t>(i)].get()))
                        changed = true;
            } else {
                for (long i = 0; i < click; ++i)
                    if (i < first && EraseSelected(mOpenedRows[static_cast<std::size_t>(i)].get()))
                        changed = true;
            }
        }
        if (mContentView)
            mContentView->UI_Invalidate();
        if (changed)
            NotifyOfSelectionChanged(before);
        return;
    }
    if (mSupportMultipleSelections && modKeys.Test(ui::kControlKey)) {
        if (wasSelected)
            DeselectRow(row, /*all=*/false, /*silent=*/false);
        else if (row)
            SelectRow(row, /*exclusive=*/false, /*silent=*/false, /*clearCell=*/true);
        mAnchorRow = row;
        mLastClickWasToggle = true;
        return;
    }
    if (!wasSelected && row)
        SelectRow(row, /*exclusive=*/true, /*silent=*/false, /*clearCell=*/true);
    mAnchorRow = row;
}

void UI_MultiColumnTree::SelectRowsLogicallyOnMouseUp(const RowPtr& row, ui::ModKeys modKeys)
{
    if (!IsRowSelected(row))
        return;
    const bool range = mSupportMultipleSelections && modKeys.Test(ui::kShiftKey);
    const bool toggle = mSupportMultipleSelections && modKeys.Test(ui::kControlKey);
    if (!range && !toggle)
        SelectRow(row, /*exclusive=*/true, /*silent=*/false, /*clearCell=*/true);
}

} // namespace qelui::controls
