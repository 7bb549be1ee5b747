/*
 * Sizes a table of cells so that a row is as tall as its tallest cell and a column as wide as its
 * widest, then hands the cells their rectangles. SetLocation measures again through GetInitialSize
 * and reads the row heights and column widths it leaves in the members, so measuring must come
 * first.
 */
#include <qelui/layout/smart/GridLayout.h>

#include <qelui/layout/geometry/Bounded.h>

namespace qelui::layout {

// Zero rows or columns count as one, which also keeps mRows - 1 and mColumns - 1 from wrapping.
GridLayout::GridLayout(unsigned long rows, unsigned long columns, float rowSpacing, float columnSpacing)
    : SmartLayout({}),
      mRows(std::max(rows, 1ul)),
      mColumns(std::max(columns, 1ul)),
      mRowSpacing(rowSpacing),
      mColumnSpacing(columnSpacing),
      mCells(mRows * mColumns),
      mRowHeights(mRows),
      mColumnWidths(mColumns)
{}

void GridLayout::SetCellLayout(unsigned long row, unsigned long column, SmartLayoutPtr layout)
{
    if (row < mRows && column < mColumns)
        Cell(row, column) = std::move(layout);
}

PointF GridLayout::GetInitialSize()
{
    std::ranges::fill(mRowHeights, 0.0f);
    std::ranges::fill(mColumnWidths, 0.0f);

    // Gaps lie only between rows: three rows with spacing 4 start at 8, and heights of 10, 20 and
    // 10 bring the total to 48.
    float height = static_cast<float>(mRows - 1) * Bounded(mRowSpacing);
    for (std::size_t row = 0; row < mRows; ++row) {
        for (std::size_t column = 0; column < mColumns; ++column) {
            if (const SmartLayoutPtr cell = Cell(row, column)) {
                const PointF size = cell->GetInitialSize();
                mRowHeights[row] = std::max(mRowHeights[row], size.y);
                mColumnWidths[column] = std::max(mColumnWidths[column], size.x);
            }
        }
        height += mRowHeights[row];
    }

    float width = static_cast<float>(mColumns - 1) * Bounded(mColumnSpacing);
    for (const float columnWidth : mColumnWidths)
        width += columnWidth;
    return mInitialSize = {std::ceil(width), std::ceil(height)};
}

void GridLayout::SetLocation(const RectF& location)
{
    const KeepAlive keepAlive(this);
    GetInitialSize();

    float y = location.y;
    for (std::size_t row = 0; row < mRows; ++row) {
        float x = location.x;
        for (std::size_t column = 0; column < mColumns; ++column) {
            if (const SmartLayoutPtr cell = Cell(row, column)) {
                const RectF rect(std::ceil(x), std::ceil(y), std::floor(mColumnWidths[column]),
                                 std::floor(mRowHeights[row]));
                // A rectangle that the location does not contain is replaced by an empty one, not
                // clipped.
                cell->SetLocation(location.Contains(rect) ? rect : RectF());
            }
            x += mColumnWidths[column] + Bounded(mColumnSpacing);
        }
        y += Bounded(mRowSpacing) + mRowHeights[row];
    }
}

} // namespace qelui::layout
