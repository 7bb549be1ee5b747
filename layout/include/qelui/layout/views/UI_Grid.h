#pragma once

#include <qelui/layout/views/UI_Cell.h>

#include <vector>

namespace qelui::ui {

/// The table behind a grid view: rows with a height each, columns with a width each, a cell for each row and
/// column, and at most one selected cell. A new row is 32 high and a new column 90 wide.
///
/// A copy has its own heights and widths but shares the cells and the selected cell.
class QELUI_API UI_Grid : public RefCountedObject {
public:
    static constexpr float kNewRowHeight = 32;
    static constexpr float kNewColumnWidth = 90;
    /// The most cells that a grid is meant to hold, rows times columns: far more than a layout uses, and little enough
    /// that every cell of the grid can be visited at each layout. Readers of outside data refuse grids beyond it.
    static constexpr unsigned long long kMaxCells = 1ull << 20;

    /// Both build a grid without rows, columns or cells; SetGridSize gives it its size.
    UI_Grid() = default;
    /// The same as the default constructor: the arguments are ignored, and SetGridSize gives the grid its size.
    UI_Grid(unsigned long long rows, unsigned long long columns);
    UI_Grid(const UI_Grid& other) = default;
    UI_Grid& operator=(const UI_Grid& other) = default;
    ~UI_Grid() override;

    /// A count of 0 counts as 1. Cells, heights and widths that remain keep their values; added ones are new. Always
    /// ends with no cell selected.
    void SetGridSize(unsigned long long rows, unsigned long long columns);
    /// The numbers of rows and columns.
    void GetGridSize(unsigned long long& rows, unsigned long long& columns) const;
    /// The number of rows.
    unsigned long long GetNumberOfRows() const { return mRowHeights.size(); }
    /// The number of columns.
    unsigned long long GetNumberOfColumns() const { return mColumnWidths.size(); }

    /// @name Row and column sizes
    /// Heights of rows and widths of columns. The setters ignore an index out of range; the getters answer 0 for one.
    ///@{
    void SetRowHeight(unsigned long long row, float height);
    void SetColumnWidth(unsigned long long column, float width);
    float GetRowHeight(unsigned long long row) const;
    float GetColumnWidth(unsigned long long column) const;
    ///@}

    /// Null when the row or the column is out of range.
    UI_CellPtr GetCell(unsigned long long row, unsigned long long column) const;
    /// The selected cell, outlined thicker; null when none is.
    UI_CellPtr GetSelectedCell() const { return mSelectedCell; }

    /// The cell under a point relative to the grid area's top left corner, found from the heights and widths alone.
    /// A point left of or above the area leaves `row` and `column` alone; otherwise they get the indexes walked to,
    /// which equal the counts when the point lies beyond the last row or column, and then no cell is answered.
    UI_CellPtr GetCellForPoint(const PointF& point, unsigned long long& row, unsigned long long& column) const;
    /// Selects the cell under a point (see GetCellForPoint), or none. The flag has no effect.
    void SelectCell(const PointF& point, bool flag = false);

    /// Fills every cell from the children of `view`, as each cell's FetchNodes would, in one pass over the children
    /// while the cell frames tile the view regularly.
    void FetchAllNodes(UI_SubView& view);

private:
    void ClearSelection();
    /// Where each frame edge lies, when the cell frames form rows and columns of their own; empty otherwise.
    bool FindTiling(std::vector<float>& rowTops, std::vector<float>& columnLefts) const;

    std::vector<float> mRowHeights;
    std::vector<float> mColumnWidths;
    /// The cell of a row and column that are both in range.
    const UI_CellPtr& CellAt(std::size_t row, std::size_t column) const
    {
        return mCells[row * mColumnWidths.size() + column];
    }

    /// Row-major: the cells of a row follow each other, one for each column. Empty until the grid has a size.
    std::vector<UI_CellPtr> mCells;
    UI_CellPtr mSelectedCell;
};

} // namespace qelui::ui
