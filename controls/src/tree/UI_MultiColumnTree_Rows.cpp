#include <qelui/controls/tree/UI_MultiColumnTree.h>

#include <qelui/core/config/Error.h>
#include <qelui/ui/transfer/DataTypes.h>

#include <algorithm>

namespace qelui::controls {

using RowPtr = UI_MultiColumnTree::RowPtr;

UI_MultiColumnTree::UI_MultiColumnTree(unsigned long numberOfColumns, float rowHeight)
    : mNumberOfColumns(numberOfColumns), mRowHeight(rowHeight), mColumnWidths(numberOfColumns, kDefaultColumnWidth)
{
    UI_SetNodeID("UI_MultiColumnTree");
    datatransfer::RegisterCustomDataType(mRowsDraggedDataType);
}

UI_MultiColumnTree::~UI_MultiColumnTree()
{
    // A header kept by the host outlives its tree without it.
    if (mHeaderRow)
        mHeaderRow->DetachFromTree();
    mHeaderRow.reset();
    // A capture may keep the content alive after the tree.
    if (mContentView)
        mContentView->mTree = nullptr;
    for (const RowPtr& row : mOpenedRows)
        if (row->mOpenedIn == this)
            row->mOpenedIn = nullptr;
    mTopLevelRows.clear();
    mSelectedRows.clear();
    mSelectedSet.clear();
    mVisibleRows.clear();
    mOpenedRows.clear();
    mAnchorRow.reset();
}

RowPtr UI_MultiColumnTree::CreateAndAppendRow(const RowPtr& parent, bool noLayout)
{
    RowPtr row = MakeRef<UI_MultiColumnTreeRow>(/*open=*/true);
    return AppendRow(row, parent, noLayout) < 0 ? nullptr : row;
}

RowPtr UI_MultiColumnTree::CreateAndInsertRow(const RowPtr& parent, const RowPtr& after, bool noLayout, bool noSort)
{
    RowPtr row = MakeRef<UI_MultiColumnTreeRow>(/*open=*/true);
    return InsertRow(row, parent, after, noLayout, noSort) < 0 ? nullptr : row;
}

long UI_MultiColumnTree::AppendRow(const RowPtr& row, const RowPtr& parent, bool noLayout)
{
    if (!row || !mScrollView)
        return -1;
    long index;
    if (parent) {
        index = parent->AppendChildRow(row);
    } else {
        row->SetParentRow(nullptr);
        mTopLevelRows.push_back(row);
        index = static_cast<long>(mTopLevelRows.size()) - 1;
    }
    if (noLayout)
        mOpenedRowsStale = true;
    else
        LayoutAfterAppendRow(row);
    return index;
}

long UI_MultiColumnTree::InsertRow(const RowPtr& row, const RowPtr& parent, const RowPtr& after, bool noLayout,
                                   bool noSort)
{
    if (!row || !mScrollView)
        return -1;
    long index;
    if (parent) {
        index = parent->InsertChildRow(row, after);
    } else if (!after) {
        mTopLevelRows.insert(mTopLevelRows.begin(), row);
        index = 0;
    } else {
        const auto found = std::find(mTopLevelRows.begin(), mTopLevelRows.end(), after);
        if (found == mTopLevelRows.end()) {
            index = -1;
        } else {
            index = static_cast<long>(found - mTopLevelRows.begin()) + 1;
            mTopLevelRows.insert(found + 1, row);
        }
    }
    if (!parent && index >= 0)
        row->SetParentRow(nullptr);
    // After a failed insert the row is not in the tree: laying it out would select it.
    if (index < 0)
        return -1;
    if (noLayout)
        mOpenedRowsStale = true;
    else
        LayoutAfterInsertRow(row, noSort);
    return index;
}

bool UI_MultiColumnTree::RemoveRow(const RowPtr& row, bool topLevelOnly, bool noLayout)
{
    if (!row)
        return false;
    const KeepAlive alive(this);
    const RowPtr keep = row;
    const auto top = std::find(mTopLevelRows.begin(), mTopLevelRows.end(), row);
    if (top != mTopLevelRows.end()) {
        DeselectSubtree(row.get(), /*silent=*/false);
        // The callback may have changed the list.
        std::erase(mTopLevelRows, row);
    } else if (topLevelOnly || !row->GetParentRowPointer()) {
        return false;
    } else {
        DeselectSubtree(row.get(), /*silent=*/false);
        if (UI_MultiColumnTreeRow* const parent = row->GetParentRowPointer())
            parent->RemoveChildRow(row);
    }
    if (noLayout)
        mOpenedRowsStale = true;
    else
        LayoutAfterRemoveRow();
    return true;
}

void UI_MultiColumnTree::RemoveRows(RowList rows, bool topLevelOnly)
{
    const KeepAlive alive(this);
    bool removed = false;
    for (const RowPtr& row : rows)
        removed = RemoveRow(row, topLevelOnly, /*noLayout=*/true) || removed;
    if (removed)
        LayoutAfterRemoveRow();
}

void UI_MultiColumnTree::RemoveChildRows(const RowPtr& row, bool silent)
{
    if (!row || row->GetChildRows().empty())
        return;
    const KeepAlive alive(this);
    const RowPtr keep = row;
    for (const RowPtr& child : RowList(row->GetChildRows()))
        DeselectSubtree(child.get(), silent);
    row->RemoveAllChildRows();
    ComputeOpenedRowsList();
    LayoutRows();
    if (!mSupportNoneSelected && mSelectedRows.empty() && !mTopLevelRows.empty())
        KeepASelection(mTopLevelRows.front());
}

void UI_MultiColumnTree::RemoveAllRows(bool silent)
{
    const KeepAlive alive(this);
    mTopLevelRows.clear();
    ComputeOpenedRowsList();
    DeselectAllRows(silent);
    if (mContentView)
        mContentView->RemoveAllSpinners(/*keepFocus=*/false);
    LayoutAfterRemoveRow();
}

void UI_MultiColumnTree::DeselectSubtree(UI_MultiColumnTreeRow* row, bool silent)
{
    const auto inSubtree = [row](const UI_MultiColumnTreeRow* candidate) {
        for (; candidate; candidate = candidate->GetParentRowPointer())
            if (candidate == row)
                return true;
        return false;
    };
    if (mAnchorRow && inSubtree(mAnchorRow.get()))
        mAnchorRow.reset();
    if (std::none_of(mSelectedRows.begin(), mSelectedRows.end(),
                     [&](const RowPtr& selected) { return inSubtree(selected.get()); }))
        return;
    const RowList previous = mSelectedRows;
    std::erase_if(mSelectedRows, [&](const RowPtr& selected) { return inSubtree(selected.get()); });
    mSelectedSet.clear();
    for (const RowPtr& selected : mSelectedRows)
        mSelectedSet.insert(selected.get());
    if (mContentView)
        mContentView->UI_Invalidate();
    if (!silent)
        NotifyOfSelectionChanged(previous);
}

void UI_MultiColumnTree::LayoutAfterAppendRow(const RowPtr& row)
{
    const KeepAlive alive(this);
    const bool appendsAtEnd = row && !mOpenedRowsStale && !row->GetParentRowPointer() && !mTopLevelRows.empty() &&
                              mTopLevelRows.back() == row && row->mOpenedIn != this;
    if (appendsAtEnd) {
        // The same as a recomputation: the new row is the last opened row, and it shows no children yet unless it
        // came with some.
        const std::size_t first = mOpenedRows.size();
        FillOpenedRows(row.get());
        NumberOpenedRows(first);
    } else {
        ComputeOpenedRowsList();
    }
    LayoutRows();
    // An appended child row comes into view; after any other append the view goes to the end. A host that fills a
    // tree and wants it to open at its top scrolls it there once it is filled (ScrollToTop).
    if (row && row->GetParentRowPointer()) {
        UI_UpdateNow();
        ScrollRowIntoView(row, /*alignTop=*/false, 0);
    } else {
        ScrollToBottom();
    }
    if (row && !mSupportNoneSelected && mSelectedRows.empty())
        KeepASelection(row);
}

void UI_MultiColumnTree::LayoutAfterInsertRow(const RowPtr& row, bool noSort)
{
    const KeepAlive alive(this);
    if (!noSort)
        SortTreeOnly();
    ComputeOpenedRowsList();
    LayoutRows();
    UI_UpdateNow();
    if (row) {
        ScrollRowIntoView(row, /*alignTop=*/false, 0);
        if (!mSupportNoneSelected && mSelectedRows.empty())
            KeepASelection(row);
    }
}

void UI_MultiColumnTree::LayoutAfterRemoveRow()
{
    const KeepAlive alive(this);
    ComputeOpenedRowsList();
    LayoutRows();
    if (!mSupportNoneSelected && mSelectedRows.empty() && !mTopLevelRows.empty())
        KeepASelection(mTopLevelRows.front());
}

void UI_MultiColumnTree::KeepASelection(const RowPtr& row)
{
    if (mSelectedRows.size() == 1 && mSelectedRows.front() == row)
        return;
    mPreviouslySelectedRows = mSelectedRows;
    ClearSelected();
    AddSelected(row);
    NotifyOfSelectionChanged(RowList(mPreviouslySelectedRows));
    mSelectedCellOfSelectedRow = kNoColumn;
    if (mContentView)
        mContentView->UI_Invalidate();
}

// Opening and closing

void UI_MultiColumnTree::OpenRow(const RowPtr& row)
{
    if (!row)
        return;
    const KeepAlive alive(this);
    const RowPtr keep = row;
    row->Open();
    if (mLayoutEnabled) {
        SortOpenedRows(row);
        ComputeOpenedRowsList();
        LayoutRows();
    }
    if (const ui::UI_SubViewPtr custom = row->GetCustomChild())
        custom->UI_Show(true);
    if (const RowOpenFunction callback = mRowOpenStateChanged)
        (*callback)(row, true);
}

void UI_MultiColumnTree::CloseRow(const RowPtr& row)
{
    if (!row)
        return;
    const KeepAlive alive(this);
    const RowPtr keep = row;
    row->Close();
    if (mLayoutEnabled) {
        ComputeOpenedRowsList();
        LayoutRows();
    }
    if (const ui::UI_SubViewPtr custom = row->GetCustomChild())
        custom->UI_Show(false);
    if (const RowOpenFunction callback = mRowOpenStateChanged)
        (*callback)(row, false);
}

void UI_MultiColumnTree::OpenAllTopLevelRows()
{
    const ScDeferLayoutForOpenAndCloseRow defer(this);
    for (const RowPtr& row : RowList(mTopLevelRows))
        OpenRow(row);
}

void UI_MultiColumnTree::CloseAllTopLevelRows()
{
    const ScDeferLayoutForOpenAndCloseRow defer(this);
    for (const RowPtr& row : RowList(mTopLevelRows))
        CloseRow(row);
}

UI_MultiColumnTree::ScDeferLayoutForOpenAndCloseRow::ScDeferLayoutForOpenAndCloseRow(UI_MultiColumnTreePtr tree)
    : mTree(std::move(tree)), mSavedLayoutEnabled(mTree->mLayoutEnabled)
{
    mTree->mLayoutEnabled = false;
}

UI_MultiColumnTree::ScDeferLayoutForOpenAndCloseRow::~ScDeferLayoutForOpenAndCloseRow()
{
    mTree->mLayoutEnabled = mSavedLayoutEnabled;
    if (!mSavedLayoutEnabled)
        return;
    try {
        mTree->SortTreeOnly();
        mTree->ComputeOpenedRowsList();
        mTree->LayoutRows();
    } catch (...) {
        // A sort function that raises leaves the rows unsorted; the layout must not leave a destructor.
        mTree->ComputeOpenedRowsList();
    }
}

void UI_MultiColumnTree::SetRowHasCustomChild(const RowPtr& row, bool has, float height)
{
    qelcore::config::Require(row != nullptr);
    const KeepAlive alive(this);
    const bool changed = row->HasCustomChild() != has;
    row->SetHasCustomChild(has);
    if (has)
        row->SetCustomChildHeight(height);
    // A row in view shows its new area, or loses the old one, at the next paint.
    if (changed && mContentView && IsRowVisible(row)) {
        std::erase(mVisibleRows, row);
        NotifyOfRowVisibilityAboutToChange(row);
        DropRowViews(row);
        NotifyOfRowVisibilityChanged(row);
    }
    ComputeOpenedRowsList();
    LayoutRows();
}

void UI_MultiColumnTree::SetDisclosureTriangleDisabled(const RowPtr& row, bool disabled)
{
    if (mContentView)
        mContentView->SetDisclosureTriangleDisabled(row, disabled);
}

// The opened rows

void UI_MultiColumnTree::ComputeOpenedRowsList()
{
    for (const RowPtr& row : mOpenedRows)
        if (row->mOpenedIn == this)
            row->mOpenedIn = nullptr;
    mOpenedRows.clear();
    for (const RowPtr& row : mTopLevelRows)
        FillOpenedRows(row.get());
    NumberOpenedRows(0);
    mOpenedRowsStale = false;
}

void UI_MultiColumnTree::FillOpenedRows(UI_MultiColumnTreeRow* row)
{
    mOpenedRows.emplace_back(row);
    row->mOpenedIn = this;
    if (row->IsOpen() && !row->HasCustomChild())
        for (const RowPtr& child : row->GetChildRows())
            FillOpenedRows(child.get());
}

void UI_MultiColumnTree::NumberOpenedRows(std::size_t first)
{
    constexpr double kSeparator = 1;
    // Summed in double, which holds every whole pixel of any tree that memory can hold.
    double top = 0;
    if (first > 0) {
        const UI_MultiColumnTreeRow& previous = *mOpenedRows[first - 1];
        top = previous.mTop + mRowHeight + kSeparator;
        if (previous.ShowsCustomChild())
            top += previous.GetCustomChildHeight() + kSeparator;
    } else {
        mHasOpenCustomChildren = false;
    }
    for (std::size_t i = first; i < mOpenedRows.size(); ++i) {
        UI_MultiColumnTreeRow& row = *mOpenedRows[i];
        row.mOpenedIndex = i;
        row.mOpenedIn = this;
        row.mTop = top;
        top += mRowHeight + kSeparator;
        if (row.ShowsCustomChild()) {
            top += row.GetCustomChildHeight() + kSeparator;
            mHasOpenCustomChildren = true;
        }
    }
    mOpenedRowsBottom = top;
}

float UI_MultiColumnTree::GetOpenedRowsHeight(bool& hasCustomChildren) const
{
    hasCustomChildren = mHasOpenCustomChildren;
    float height = 0;
    for (const RowPtr& row : mOpenedRows)
        height += mRowHeight + (row->ShowsCustomChild() ? row->GetCustomChildHeight() : 0);
    return height;
}

RowPtr UI_MultiColumnTree::GetOpenedRow(unsigned long index) const
{
    return index < mOpenedRows.size() ? mOpenedRows[index] : nullptr;
}

long UI_MultiColumnTree::GetOpenedRowIndex(const UI_MultiColumnTreeRow* row) const
{
    return row && row->mOpenedIn == this ? static_cast<long>(row->mOpenedIndex) : -1;
}

long UI_MultiColumnTree::GetFirstVisibleOpenedRowIndex() const
{
    return mVisibleRows.empty() ? -1 : GetOpenedRowIndex(mVisibleRows.front());
}

long UI_MultiColumnTree::GetLastVisibleOpenedRowIndex() const
{
    return mVisibleRows.empty() ? -1 : GetOpenedRowIndex(mVisibleRows.back());
}

RowPtr UI_MultiColumnTree::GetNextOpenedRow(const RowPtr& row)
{
    const long index = GetOpenedRowIndex(row);
    if (index < 0)
        return nullptr;
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < mOpenedRows.size(); ++i)
        if (mOpenedRows[i]->IsUserSelectable())
            return mOpenedRows[i];
    return nullptr;
}

RowPtr UI_MultiColumnTree::GetPreviousOpenedRow(const RowPtr& row)
{
    const long index = GetOpenedRowIndex(row);
    for (long i = index - 1; i >= 0; --i)
        if (mOpenedRows[static_cast<std::size_t>(i)]->IsUserSelectable())
            return mOpenedRows[static_cast<std::size_t>(i)];
    return nullptr;
}

RowPtr UI_MultiColumnTree::GetRow(unsigned long index) const
{
    return index < mTopLevelRows.size() ? mTopLevelRows[index] : nullptr;
}

long UI_MultiColumnTree::GetRowIndex(const RowPtr& row) const
{
    if (!row || row->GetParentRowPointer())
        return -1;
    const auto found = std::find(mTopLevelRows.begin(), mTopLevelRows.end(), row);
    return found == mTopLevelRows.end() ? -1 : static_cast<long>(found - mTopLevelRows.begin());
}

bool UI_MultiColumnTree::IsRowVisible(const RowPtr& row) const
{
    return row && std::find(mVisibleRows.begin(), mVisibleRows.end(), row) != mVisibleRows.end();
}

unsigned long UI_MultiColumnTree::CountRows(bool withChildren) const
{
    if (!withChildren)
        return static_cast<unsigned long>(mTopLevelRows.size());
    unsigned long count = 0;
    for (const RowPtr& row : mTopLevelRows)
        count += 1 + row->CountChildRows();
    return count;
}

float UI_MultiColumnTree::GetRowHierarchyIndent(const RowPtr& row) const
{
    return static_cast<float>(GetRowDepth(row) - 1) * mDefaultHierarchyIndent +
           (mAllowChildren ? mDefaultHierarchyIndent : 0);
}

// Properties

void UI_MultiColumnTree::SetRowHeight(float height)
{
    if (height == mRowHeight)
        return;
    mRowHeight = height;
    if (mScrollView)
        mScrollView->GetScrollBarY()->SetLineSize(height + 1);
    NumberOpenedRows(0);
    LayoutRows();
}

void UI_MultiColumnTree::SetSnapRowsOnThumbScroll(bool snap)
{
    if (snap == mSnapRowsOnThumbScroll)
        return;
    mSnapRowsOnThumbScroll = snap;
    if (mScrollView)
        mScrollView->GetScrollBarY()->SetSnapLinesOnThumbScroll(snap);
}

void UI_MultiColumnTree::SetDrawGridLines(bool rows, bool columns)
{
    mDrawRowGridLines = rows;
    mDrawColumnGridLines = columns;
    UI_Invalidate();
}

void UI_MultiColumnTree::SetRowGridLineColor(const limner::ColorRGBA& color)
{
    mRowGridLineColor = color;
    mHasCustomRowGridLineColor = true;
    UI_Invalidate();
}

void UI_MultiColumnTree::SetColumnGridLineColor(const limner::ColorRGBA& color)
{
    mColumnGridLineColor = color;
    mHasCustomColumnGridLineColor = true;
    UI_Invalidate();
}

void UI_MultiColumnTree::SetGridLineColors(const limner::ColorRGBA& rows, const limner::ColorRGBA& columns)
{
    SetRowGridLineColor(rows);
    SetColumnGridLineColor(columns);
}

void UI_MultiColumnTree::ClearCustomRowGridLineColor()
{
    mHasCustomRowGridLineColor = false;
    UI_Invalidate();
}

void UI_MultiColumnTree::ClearCustomColumnGridLineColor()
{
    mHasCustomColumnGridLineColor = false;
    UI_Invalidate();
}

bool UI_MultiColumnTree::GetRowGridLineColor(limner::ColorRGBA& color) const
{
    if (mHasCustomRowGridLineColor)
        color = mRowGridLineColor;
    return mHasCustomRowGridLineColor;
}

bool UI_MultiColumnTree::GetColumnGridLineColor(limner::ColorRGBA& color) const
{
    if (mHasCustomColumnGridLineColor)
        color = mColumnGridLineColor;
    return mHasCustomColumnGridLineColor;
}

void UI_MultiColumnTree::SetDrawSpinnerBeforeColumn(unsigned long column)
{
    if (column == mDrawSpinnerBeforeColumn)
        return;
    mDrawSpinnerBeforeColumn = column;
    UI_Invalidate();
}

void UI_MultiColumnTree::SetShowBorder(bool show)
{
    if (show == mShowBorder)
        return;
    mShowBorder = show;
    UI_Invalidate();
    // Native controls in the cells take the room that the frame leaves them.
    ForEachChild([](UI_Node& child) { child.UI_DispatchNodeChange(NodeChange::Transform); });
}

void UI_MultiColumnTree::SetSpinnerAlignment(SpinnerAlignment alignment)
{
    if (alignment == mSpinnerAlignment)
        return;
    mSpinnerAlignment = alignment;
    UI_Invalidate();
}

void UI_MultiColumnTree::SetShowExtraEmptyLastRow(bool show)
{
    if (show == mShowExtraEmptyLastRow)
        return;
    mShowExtraEmptyLastRow = show;
    UI_Invalidate();
}

void UI_MultiColumnTree::SetIndicateFocus(bool indicate)
{
    mIndicateFocus = indicate;
    if (!mTopLevelRows.empty())
        UI_Invalidate();
}

void UI_MultiColumnTree::ShowDragFeedback(bool show)
{
    mShowDragFeedback = show;
    if (mContentView)
        mContentView->UI_Invalidate();
    UI_Invalidate();
}

} // namespace qelui::controls
