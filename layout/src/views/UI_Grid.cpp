#include <qelui/layout/views/UI_Grid.h>

#include <qelui/ui/node/UI_SubView.h>

#include <algorithm>
#include <iterator>

namespace qelui::ui {
namespace {

void AppendNewCells(std::vector<UI_CellPtr>& cells, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        cells.push_back(MakeRef<UI_Cell>());
}

/// Empties the list from its end, so that the cells made last go first.
void ReleaseLastFirst(std::vector<UI_CellPtr>& cells)
{
    while (!cells.empty())
        cells.pop_back();
}

/// The index of the interval of `starts` (ascending, each ending where the next begins, the last at `end`) that
/// holds `value`, or npos.
std::size_t FindInterval(const std::vector<float>& starts, float end, float value)
{
    if (starts.empty() || !(value >= starts.front()) || !(value < end))
        return std::string::npos;
    const auto next = std::ranges::upper_bound(starts, value);
    return static_cast<std::size_t>(next - starts.begin()) - 1;
}

} // namespace

UI_Grid::UI_Grid(unsigned long long, unsigned long long) {}

UI_Grid::~UI_Grid()
{
    // Cells go last first, as nodes leave their containers: a heap that checks what is freed takes time that grows
    // with the square of their number when a run of blocks is freed from its start.
    ReleaseLastFirst(mCells);
}

void UI_Grid::SetGridSize(unsigned long long rows, unsigned long long columns)
{
    rows = std::max(rows, 1ull);
    columns = std::max(columns, 1ull);

    const std::size_t oldRows = mRowHeights.size(), oldColumns = mColumnWidths.size();
    if (oldRows == 0 && oldColumns == 0) {
        mRowHeights.assign(rows, kNewRowHeight);
        mColumnWidths.assign(columns, kNewColumnWidth);
        ReleaseLastFirst(mCells);
        mCells.reserve(rows * columns);
        AppendNewCells(mCells, rows * columns);
    } else if (columns == oldColumns || oldRows == 0) {
        // The rows alone change, each keeping its cells.
        mRowHeights.resize(rows, kNewRowHeight);
        mColumnWidths.resize(columns, kNewColumnWidth);
        while (mCells.size() > rows * columns)
            mCells.pop_back();
        mCells.reserve(rows * columns);
        AppendNewCells(mCells, rows * columns - mCells.size());
    } else {
        // Every cell that stays in its row and column is kept; an added row gets new cells for the new columns at
        // once, as those of the old ones would be cut or joined by new ones straight away.
        std::vector<UI_CellPtr> cells;
        cells.reserve(rows * columns);
        const std::size_t keptRows = std::min<std::size_t>(rows, oldRows);
        const std::size_t keptColumns = std::min<std::size_t>(columns, oldColumns);
        for (std::size_t row = 0; row < keptRows; ++row) {
            const auto first = mCells.begin() + static_cast<std::ptrdiff_t>(row * oldColumns);
            std::move(first, first + static_cast<std::ptrdiff_t>(keptColumns), std::back_inserter(cells));
            AppendNewCells(cells, columns - keptColumns);
        }
        AppendNewCells(cells, (rows - keptRows) * columns);
        ReleaseLastFirst(mCells);
        mCells = std::move(cells);
        mRowHeights.resize(rows, kNewRowHeight);
        mColumnWidths.resize(columns, kNewColumnWidth);
    }
    ClearSelection();
}

void UI_Grid::GetGridSize(unsigned long long& rows, unsigned long long& columns) const
{
    rows = GetNumberOfRows();
    columns = GetNumberOfColumns();
}

void UI_Grid::SetRowHeight(unsigned long long row, float height)
{
    if (row < mRowHeights.size())
        mRowHeights[row] = height;
}

void UI_Grid::SetColumnWidth(unsigned long long column, float width)
{
    if (column < mColumnWidths.size())
        mColumnWidths[column] = width;
}

float UI_Grid::GetRowHeight(unsigned long long row) const
{
    return row < mRowHeights.size() ? mRowHeights[row] : 0.0f;
}

float UI_Grid::GetColumnWidth(unsigned long long column) const
{
    return column < mColumnWidths.size() ? mColumnWidths[column] : 0.0f;
}

UI_CellPtr UI_Grid::GetCell(unsigned long long row, unsigned long long column) const
{
    if (row >= GetNumberOfRows() || column >= GetNumberOfColumns())
        return nullptr;
    return CellAt(row, column);
}

UI_CellPtr UI_Grid::GetCellForPoint(const PointF& point, unsigned long long& row, unsigned long long& column) const
{
    if (!(point.x >= 0) || !(point.y >= 0))
        return nullptr;
    const auto walk = [](const std::vector<float>& lengths, float position) {
        std::size_t index = 0;
        // In double, as the layout sums the rows' tops.
        double end = 0;
        while (index < lengths.size() && !(position < (end += lengths[index])))
            ++index;
        return index;
    };
    row = walk(mRowHeights, point.y);
    column = walk(mColumnWidths, point.x);
    return GetCell(row, column);
}

void UI_Grid::SelectCell(const PointF& point, bool)
{
    unsigned long long row = 0, column = 0;
    const UI_CellPtr found = GetCellForPoint(point, row, column);
    if (found == mSelectedCell)
        return;
    if (mSelectedCell)
        mSelectedCell->SetSelected(false);
    mSelectedCell = found;
    if (mSelectedCell)
        mSelectedCell->SetSelected(true);
}

void UI_Grid::ClearSelection()
{
    if (mSelectedCell)
        mSelectedCell->SetSelected(false);
    mSelectedCell = nullptr;
}

bool UI_Grid::FindTiling(std::vector<float>& rowTops, std::vector<float>& columnLefts) const
{
    rowTops.clear();
    columnLefts.clear();
    const std::size_t rows = GetNumberOfRows(), columns = GetNumberOfColumns();
    if (mCells.empty())
        return false;

    // Every row shares its top and height, every column its left and width, and each begins where the one before
    // ends: then a point lies in at most one cell, which a search over the edges finds.
    for (std::size_t r = 0; r < rows; ++r) {
        const RectF first = CellAt(r, 0)->GetLocalRectF();
        if (!(first.height > 0) || (r > 0 && first.y != CellAt(r - 1, 0)->GetLocalRectF().Bottom()))
            return false;
        rowTops.push_back(first.y);
    }
    for (std::size_t c = 0; c < columns; ++c) {
        const RectF first = CellAt(0, c)->GetLocalRectF();
        if (!(first.width > 0) || (c > 0 && first.x != CellAt(0, c - 1)->GetLocalRectF().Right()))
            return false;
        columnLefts.push_back(first.x);
    }
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t c = 0; c < columns; ++c) {
            const RectF frame = CellAt(r, c)->GetLocalRectF();
            const RectF rowFrame = CellAt(r, 0)->GetLocalRectF();
            const RectF columnFrame = CellAt(0, c)->GetLocalRectF();
            if (frame != RectF(columnFrame.x, rowFrame.y, columnFrame.width, rowFrame.height))
                return false;
        }
    return true;
}

void UI_Grid::FetchAllNodes(UI_SubView& view)
{
    std::vector<float> rowTops, columnLefts;
    if (!FindTiling(rowTops, columnLefts)) {
        for (const UI_CellPtr& cell : mCells)
            cell->FetchNodes(view);
        return;
    }

    for (const UI_CellPtr& cell : mCells) {
        cell->mNodes.clear();
        cell->mOffsets.clear();
    }
    const float bottom = CellAt(GetNumberOfRows() - 1, 0)->GetLocalRectF().Bottom();
    const float right = CellAt(0, GetNumberOfColumns() - 1)->GetLocalRectF().Right();
    for (const UI_NodePtr& child : view.Children()) {
        const PointF origin = child->UI_GetLocalRectF(/*inParent=*/true).Origin();
        const std::size_t row = FindInterval(rowTops, bottom, origin.y);
        const std::size_t column = FindInterval(columnLefts, right, origin.x);
        if (row == std::string::npos || column == std::string::npos)
            continue;
        UI_Cell& cell = *CellAt(row, column);
        cell.AppendNode(child, origin - cell.GetLocalRectF().Origin());
    }
}

} // namespace qelui::ui
