#pragma once

#include <qelui/layout/smart/SmartLayout.h>

#include <vector>

namespace qelui::layout {

/// Layouts in fixed rows and columns, each as large as its largest cell. Cells neither stretch nor shrink: one that
/// does not fit wholly into the grid's location is given (0, 0, 0, 0).
class QELUI_API GridLayout : public SmartLayout {
public:
    /// A count of 0 is taken as 1. `rowSpacing` lies between two rows, `columnSpacing` between two columns.
    GridLayout(unsigned long rows, unsigned long columns, float rowSpacing, float columnSpacing);

    /// @name Spacing
    /// The gap between two rows, or between two columns; it takes effect at the next SetLocation.
    ///@{
    void SetRowSpacing(float spacing) { mRowSpacing = spacing; }
    void SetColumnSpacing(float spacing) { mColumnSpacing = spacing; }
    ///@}

    /// Null empties the cell. A position outside the grid is ignored.
    void SetCellLayout(unsigned long row, unsigned long column, SmartLayoutPtr layout);

    void SetLocation(const RectF& location) override;
    PointF GetInitialSize() override;

private:
    SmartLayoutPtr& Cell(std::size_t row, std::size_t column) { return mCells[row * mColumns + column]; }

    std::size_t mRows;
    std::size_t mColumns;
    float mRowSpacing;
    float mColumnSpacing;
    std::vector<SmartLayoutPtr> mCells;

    // From the last GetInitialSize.
    std::vector<float> mRowHeights;
    std::vector<float> mColumnWidths;
};

} // namespace qelui::layout
