#include <qelui/controls/tree/UI_MultiColumnTree.h>

#include "TreeSort.h"

#include <qelui/core/config/Error.h>

#include <algorithm>

namespace qelui::controls {

using RowPtr = UI_MultiColumnTree::RowPtr;
using RowList = UI_MultiColumnTree::RowList;

namespace {

constexpr float kColumnSeparator = 1;

/// Automatic resizing runs in one tree at a time: a resize that resizes does not resize again.
int gAutoResizeDepth = 0;

struct ScAutoResize {
    ScAutoResize() { ++gAutoResizeDepth; }
    ~ScAutoResize() { --gAutoResizeDepth; }
    ScAutoResize(const ScAutoResize&) = delete;
    ScAutoResize& operator=(const ScAutoResize&) = delete;
};

template <class Function>
void AppendToList(SharedFunctions<Function>& list, const SharedFunction<Function>& function)
{
    list.RemoveEmpty();
    list.Add(function);
}

} // namespace

// Columns

void UI_MultiColumnTree::SetNumberOfColumns(unsigned long count)
{
    if (count == mNumberOfColumns)
        return;
    const KeepAlive alive(this);
    if (mColumnWidths.size() > count)
        mColumnWidths.resize(count);
    // Dropped columns leave no cells behind in the rows.
    const auto eraseDropped = [&](auto& self, const RowPtr& row) -> void {
        for (unsigned long column = count; column < mNumberOfColumns; ++column)
            row->EraseCellRect(column);
        for (const RowPtr& child : row->GetChildRows())
            self(self, child);
    };
    for (const RowPtr& row : mTopLevelRows)
        eraseDropped(eraseDropped, row);
    if (mContentView)
        IterateOpenedRows drop(mContentView);
    mNumberOfColumns = count;
    mColumnWidths.resize(count, kDefaultColumnWidth);
    LayoutRows();
}

float UI_MultiColumnTree::GetColumnWidth(unsigned long column) const
{
    return column < mNumberOfColumns && column < mColumnWidths.size() ? mColumnWidths[column] : 0.0f;
}

void UI_MultiColumnTree::SetColumnWidth(unsigned long column, float width)
{
    const KeepAlive alive(this);
    const bool exists = column < mNumberOfColumns;
    float previous = 0;
    if (exists && width >= 0) {
        previous = mColumnWidths[column];
        mColumnWidths[column] = width;
        // The header's titles and separators follow the column's edges.
        if (mHeaderRow)
            mHeaderRow->UI_Invalidate();
    }
    if (exists)
        for (const RowPtr& row : mVisibleRows)
            if (row->HasCellViews()) {
                RectF rect = row->GetCellRect(column);
                rect.width = GetColumnWidth(column);
                row->SetCellRect(column, rect);
            }
    LayoutRows();
    NotifyOfColumnResized(column, previous);
}

void UI_MultiColumnTree::MoveColumn(unsigned long from, long to, bool silent)
{
    if (static_cast<long>(from) == to)
        return;
    qelcore::config::Require(from < mNumberOfColumns && (to == -1 || (to >= 0 && to < long(mNumberOfColumns))));
    const KeepAlive alive(this);
    const auto target = to < 0 ? kNoColumn : static_cast<unsigned long>(to);
    std::vector<float> widths;
    for (unsigned long i = 0; i < mColumnWidths.size(); ++i) {
        if (i == from)
            continue;
        if (i == target)
            widths.push_back(mColumnWidths[from]);
        widths.push_back(mColumnWidths[i]);
    }
    if (target == kNoColumn)
        widths.push_back(mColumnWidths[from]);
    mColumnWidths = std::move(widths);
    for (const RowPtr& row : mVisibleRows)
        if (row->HasCellViews())
            row->MoveCell(from, target);
    LayoutRows();
    if (!silent)
        NotifyOfColumnMoved(from, target);
}

void UI_MultiColumnTree::RemoveColumn(unsigned long column)
{
    qelcore::config::Require(column < mNumberOfColumns);
    const KeepAlive alive(this);
    if (column + 1 != mNumberOfColumns)
        MoveColumn(column, -1, /*silent=*/false);
    const unsigned long last = mNumberOfColumns - 1;
    if (mContentView)
        for (const RowPtr& row : RowList(mTopLevelRows))
            mContentView->RemoveColumnFromRowDeeply(row, last);
    mColumnWidths.erase(mColumnWidths.begin() + last);
    --mNumberOfColumns;
    if (mContentView)
        IterateOpenedRows drop(mContentView);
}

void UI_MultiColumnTreeInnerView::RemoveColumnFromRowDeeply(const UI_MultiColumnTreeRowPtr& row, unsigned long column)
{
    if (row->HasCellViews())
        if (const ui::UI_SubViewPtr view = row->PopCellView(column))
            ChildRemove(view);
    row->EraseCellRect(column);
    for (const UI_MultiColumnTreeRowPtr& child : row->GetChildRows())
        RemoveColumnFromRowDeeply(child, column);
}

void UI_MultiColumnTree::SetAutoResizableColumns(const std::vector<unsigned long>& columns)
{
    mAutoResizableColumns = columns;
    ResizeColumnsIfNeeded();
    UI_Invalidate();
}

void UI_MultiColumnTree::ResizeColumnsIfNeeded()
{
    const ScAutoResize depth;
    if (gAutoResizeDepth != 1 || mAutoResizableColumns.empty() || !mScrollView)
        return;
    const KeepAlive alive(this);
    float total = 0;
    for (unsigned long column = 0; column < mNumberOfColumns; ++column)
        total += GetColumnWidth(column) + kColumnSeparator;
    const float viewed = mScrollView->GetViewedContentRectF().width;
    if (total == viewed)
        return;
    const float share = (total - viewed) / static_cast<float>(mAutoResizableColumns.size());
    for (const unsigned long column : std::vector<unsigned long>(mAutoResizableColumns))
        SetColumnWidth(column, std::max(0.0f, GetColumnWidth(column) - share));
}

// Sorting

namespace {

void SortRows(RowList& rows, const UI_MultiColumnTree::RowSortingFunction& less)
{
    StableMergeSort(rows, [&](const RowPtr& a, const RowPtr& b) { return (*less)(a.get(), b.get()); });
}

} // namespace

/// The header's comparison asks for each row's sort text once while it lives.
class UI_MultiColumnTree::ScSortPass {
public:
    explicit ScSortPass(UI_MultiColumnTreeHeaderRow* header) : mHeader(header)
    {
        if (mHeader)
            mHeader->BeginSortPass();
    }
    ~ScSortPass()
    {
        if (mHeader)
            mHeader->EndSortPass();
    }
    ScSortPass(const ScSortPass&) = delete;
    ScSortPass& operator=(const ScSortPass&) = delete;

private:
    UI_MultiColumnTreeHeaderRowPtr mHeader;
};

void UI_MultiColumnTree::SortTree()
{
    const KeepAlive alive(this);
    SortTreeOnly();
    ComputeOpenedRowsList();
    LayoutRows();
}

void UI_MultiColumnTree::SortTreeOnly()
{
    const RowSortingFunction less = mRowSorting;
    if (!less)
        return;
    const ScSortPass pass(mHeaderRow.get());
    SortRows(mTopLevelRows, less);
    for (const RowPtr& row : RowList(mTopLevelRows))
        SortOpenedRows(row);
}

void UI_MultiColumnTree::SortOpenedRows(const RowPtr& row)
{
    const RowSortingFunction less = mRowSorting;
    if (!less || !row || !row->IsOpen())
        return;
    const ScSortPass pass(mHeaderRow.get());
    if (row->mChildRows)
        SortRows(*row->mChildRows, less);
    for (const RowPtr& child : RowList(row->GetChildRows()))
        SortOpenedRows(child);
}

UTF16String UI_MultiColumnTree::GetCellSortData(const RowPtr& row, unsigned long column)
{
    return mCellSortData ? (*mCellSortData)(row, column) : UTF16String();
}

void UI_MultiColumnTree::SetDisclosureTrianglesWantsFocus(bool wants)
{
    mDisclosureTrianglesWantFocus = wants;
    if (mContentView)
        mContentView->SetDisclosureTrianglesWantsFocus(wants);
}

// Callbacks

void UI_MultiColumnTree::SetRowsSelectionChangedCallback(const SelectionChangedFunction& function)
{
    AppendToList(mSelectionChanged, function);
}

void UI_MultiColumnTree::SetCellSelectionChangedCallback(const CellSelectionChangedFunction& function)
{
    AppendToList(mCellSelectionChanged, function);
}

void UI_MultiColumnTree::SetRowSingleClickDownCallback(const RowClickFunction& function)
{
    AppendToList(mClickDown, function);
}

void UI_MultiColumnTree::SetRowSingleClickDownCallback2(const RowClickFunction& function)
{
    AppendToList(mClickDown2, function);
}

void UI_MultiColumnTree::SetRowSingleClickUpCallback(const RowClickFunction& function)
{
    AppendToList(mClickUp, function);
}

void UI_MultiColumnTree::SetRowDoubleClickedCallback(const RowClickFunction& function)
{
    AppendToList(mDoubleClicked, function);
}

void UI_MultiColumnTree::SetRowVisibilityAboutToChangeCallback(const RowVisibilityFunction& function)
{
    AppendToList(mVisibilityAboutToChange, function);
}

void UI_MultiColumnTree::SetRowVisibilityChangedCallback(const RowVisibilityFunction& function)
{
    AppendToList(mVisibilityChanged, function);
}

void UI_MultiColumnTree::ResetAllCallbacks()
{
    mColumnMoved.reset();
    mColumnResized.reset();
    mRowSorting.reset();
    mCellSortData.reset();
    mContextMenu.reset();
    mDrawCell.reset();
    mCellData.reset();
    mCustomChildData.reset();
    mDrawBackground.reset();
    mConstrainHit.reset();
    mRowDisclosureChanged.reset();
    mRowOpenStateChanged.reset();
    mSelectionColor.reset();
    mDragOverColor.reset();
    mBetweenColor.reset();
    mSelectionChanged.Clear();
    mCellSelectionChanged.Clear();
    mClickDown.Clear();
    mClickDown2.Clear();
    mClickUp.Clear();
    mDoubleClicked.Clear();
    mVisibilityAboutToChange.Clear();
    mVisibilityChanged.Clear();
}

void UI_MultiColumnTree::NotifyOfColumnMoved(unsigned long from, unsigned long to)
{
    if (const ColumnMovedFunction callback = mColumnMoved)
        (*callback)(from, to);
}

void UI_MultiColumnTree::NotifyOfColumnResized(unsigned long column, float previousWidth)
{
    if (const ColumnResizedFunction callback = mColumnResized)
        (*callback)(column, previousWidth);
}

void UI_MultiColumnTree::NotifyOfRowVisibilityAboutToChange(const RowPtr& row)
{
    const KeepAlive alive(this);
    mVisibilityAboutToChange.CallEach(row);
}

void UI_MultiColumnTree::NotifyOfRowVisibilityChanged(const RowPtr& row)
{
    const KeepAlive alive(this);
    mVisibilityChanged.CallEach(row);
}

void UI_MultiColumnTree::NotifyOfSelectionChanged(const RowList& previous)
{
    const KeepAlive alive(this);
    mSelectionChanged.CallEach(previous);
}

void UI_MultiColumnTree::NotifyOfCellSelectionChanged(unsigned long previousCell, PointF* point)
{
    const KeepAlive alive(this);
    mCellSelectionChanged.CallEach(previousCell == kNoColumn ? -1L : static_cast<long>(previousCell), point);
}

void UI_MultiColumnTree::NotifyOfRowSingleClickDown(const RowPtr& row, const PointF& point, ui::ModKeys modKeys,
                                                    unsigned long column)
{
    mClickDown.CallEach(row, point, modKeys, column);
}

void UI_MultiColumnTree::NotifyOfRowSingleClickDown2(const RowPtr& row, const PointF& point, ui::ModKeys modKeys,
                                                     unsigned long column)
{
    mClickDown2.CallEach(row, point, modKeys, column);
}

void UI_MultiColumnTree::NotifyOfRowSingleClickUp(const RowPtr& row, const PointF& point, ui::ModKeys modKeys,
                                                  unsigned long column)
{
    mClickUp.CallEach(row, point, modKeys, column);
}

void UI_MultiColumnTree::NotifyOfRowDoubleClicked(const RowPtr& row, const PointF& point, ui::ModKeys modKeys,
                                                  unsigned long column)
{
    mDoubleClicked.CallEach(row, point, modKeys, column);
}

bool UI_MultiColumnTree::NotifyOfRowContextMenu(const RowPtr& row, const PointF& point, ui::UI_Node& node,
                                                unsigned long column)
{
    const ContextMenuFunction callback = mContextMenu;
    return callback && (*callback)(row, point, node, column);
}

void UI_MultiColumnTree::RequestConstrainedHitDetectAreaOfCell(const RowPtr& row, unsigned long column,
                                                               RectF& area) const
{
    if (const ConstrainHitAreaFunction callback = mConstrainHit)
        (*callback)(row, column, area);
}

} // namespace qelui::controls
