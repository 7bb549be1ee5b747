#include <qelui/layout/views/UI_Grid.h>

#include <qelui/ui/node/UI_SubView.h>

#include <algorithm>

namespace qelui::ui {
namespace {

std::vector<UI_CellPtr> NewCells(std::size_t count)
{
    std::vector<UI_CellPtr> cells(count);
    std::ranges::generate(cells, [] { return MakeRef<UI_Cell>(); });
    return cells;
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

UI_Grid::~UI_Grid() = default;

void UI_Grid::SetGridSize(unsigned long long rows, unsigned long long columns)
{
    rows = std::max(rows, 1ull);
    columns = std::max(columns, 1ull);

    if (mRowHeights.empty() && mColumnWidths.empty()) {
        mRowHeights.assign(rows, kNewRowHeight);
        mColumnWidths.assign(columns, kNewColumnWidth);
        mCells.clear();
        for (unsigned long long row = 0; row < rows; ++row)
            mCells.push_back(NewCells(columns));
    } else {
        const std::size_t oldColumns = mColumnWidths.size();
        if (rows != mRowHeights.size()) {
            mRowHeights.resize(rows, kNewRowHeight);
            while (mCells.size() > rows)
                mCells.pop_back();
            while (mCells.size() < rows)
                mCells.push_back(NewCells(oldColumns));
        }
        if (columns != oldColumns && !mCells.empty()) {
            mColumnWidths.resize(columns, kNewColumnWidth);
            for (std::vector<UI_CellPtr>& row : mCells) {
                const std::size_t had = std::min<std::size_t>(row.size(), columns);
                row.resize(had);
                for (UI_CellPtr& cell : NewCells(columns - had))
                    row.push_back(std::move(cell));
            }
        }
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
    if (row >= mCells.size() || column >= mCells[row].size())
        return nullptr;
    return mCells[row][column];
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
    if (mCells.empty() || mCells.front().empty())
        return false;
    const std::size_t columns = mCells.front().size();
    for (const std::vector<UI_CellPtr>& row : mCells)
        if (row.size() != columns)
            return false;

    // Every row shares its top and height, every column its left and width, and each begins where the one before
    // ends: then a point lies in at most one cell, which a search over the edges finds.
    for (std::size_t r = 0; r < mCells.size(); ++r) {
        const RectF first = mCells[r].front()->GetLocalRectF();
        if (!(first.height > 0) || (r > 0 && first.y != mCells[r - 1].front()->GetLocalRectF().Bottom()))
            return false;
        rowTops.push_back(first.y);
    }
    for (std::size_t c = 0; c < columns; ++c) {
        const RectF first = mCells.front()[c]->GetLocalRectF();
        if (!(first.width > 0) || (c > 0 && first.x != mCells.front()[c - 1]->GetLocalRectF().Right()))
            return false;
        columnLefts.push_back(first.x);
    }
    for (std::size_t r = 0; r < mCells.size(); ++r)
        for (std::size_t c = 0; c < columns; ++c) {
            const RectF frame = mCells[r][c]->GetLocalRectF();
            const RectF rowFrame = mCells[r].front()->GetLocalRectF();
            const RectF columnFrame = mCells.front()[c]->GetLocalRectF();
            if (frame != RectF(columnFrame.x, rowFrame.y, columnFrame.width, rowFrame.height))
                return false;
        }
    return true;
}

void UI_Grid::FetchAllNodes(UI_SubView& view)
{
    std::vector<float> rowTops, columnLefts;
    if (!FindTiling(rowTops, columnLefts)) {
        for (const std::vector<UI_CellPtr>& row : mCells)
            for (const UI_CellPtr& cell : row)
                cell->FetchNodes(view);
        return;
    }

    for (const std::vector<UI_CellPtr>& row : mCells)
        for (const UI_CellPtr& cell : row) {
            cell->mNodes.clear();
            cell->mOffsets.clear();
        }
    const float bottom = mCells.back().front()->GetLocalRectF().Bottom();
    const float right = mCells.front().back()->GetLocalRectF().Right();
    for (const UI_NodePtr& child : view.Children()) {
        const PointF origin = child->UI_GetLocalRectF(/*inParent=*/true).Origin();
        const std::size_t row = FindInterval(rowTops, bottom, origin.y);
        const std::size_t column = FindInterval(columnLefts, right, origin.x);
        if (row == std::string::npos || column == std::string::npos)
            continue;
        UI_Cell& cell = *mCells[row][column];
        cell.AppendNode(child, origin - cell.GetLocalRectF().Origin());
    }
}

} // namespace qelui::ui
