/*
 * Sizes the rows and columns of a grid view to fit their cells, places the cells, and grows the
 * view when they reach past its bounds. UI_SimpleLayoutFormatter::RecalcLayout drives this: it
 * measures through CalculateCellSizes, sets the cell frames from the new sizes and then calls the
 * base RecalcLayout, which reads those frames back through OccupiedArea. Growth travels upwards,
 * as ResizeGridView asks the formatters of the enclosing grid views to lay out again. mInProgress
 * marks a formatter that is resizing, and a nested RecalcLayout on it returns at once.
 */
#include <qelui/layout/views/UI_LayoutFormatter.h>

#include "ScLayoutsChildren.h"

#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/layout/geometry/Bounded.h>
#include <qelui/layout/views/UI_GridView.h>

#include <vector>

namespace qelui::layout {
namespace {

/// The smallest rectangle that holds the view's bounds and every cell with a node.
RectF OccupiedArea(const ui::UI_GridView& view)
{
    RectF area = view.UI_GetLocalRectF();
    const ui::UI_Grid& grid = view.GetGrid();
    for (unsigned long long row = 0; row < grid.GetNumberOfRows(); ++row)
        for (unsigned long long column = 0; column < grid.GetNumberOfColumns(); ++column) {
            const ui::UI_CellPtr cell = grid.GetCell(row, column);
            if (cell->IsEmpty())
                continue;
            const RectF frame = cell->GetLocalRectF();
            // An area without a positive size, NaN included, is nothing to unite with, so the
            // cell's frame takes its place. The test is written as !(x > 0) because a NaN fails
            // every comparison.
            if (!(area.width > 0) || !(area.height > 0))
                area = frame;
            else if (frame.width > 0 && frame.height > 0)
                area = area.Union(frame);
        }
    return area;
}

} // namespace

UI_LayoutFormatter::~UI_LayoutFormatter() = default;

void UI_LayoutFormatter::RecalcLayout(const limner::SupplierInterface* supplier, ui::UI_GridView& view)
{
    if (mInProgress)
        return;
    const RectF bounds = view.UI_GetLocalRectF();
    const RectF occupied = OccupiedArea(view);
    if (!(occupied.width > bounds.width) && !(occupied.height > bounds.height))
        return;
    const ScValue inProgress(mInProgress, true);
    ResizeGridView(supplier, occupied, view);
}

void UI_LayoutFormatter::ResizeGridView(const limner::SupplierInterface* supplier, const RectF& contentRect,
                                        ui::UI_GridView& view)
{
    // Holds a reference for the whole call, since setting the frame and laying out the ancestors
    // run code that could drop the last other one.
    const ui::UI_GridViewPtr alive(&view);
    long horizontal = 0, vertical = 0;
    view.GetMargins(horizontal, vertical);
    {
        const RectF frame = view.UI_GetLocalRectF(/*inParent=*/true);
        const ui::ScLayoutsChildren still(view, false);
        // The margins count on both sides: 5 and 10 around a content of 100 by 50 give 110 by 70.
        // The origin stays where it was.
        view.UI_SetLocalRectF(Bounded(RectF(frame.x, frame.y, 2 * static_cast<float>(horizontal) + contentRect.width,
                                            2 * static_cast<float>(vertical) + contentRect.height)));
    }
    for (ui::UI_NodePtr ancestor = view.UI_GetParentNode(); ancestor; ancestor = ancestor->UI_GetParentNode())
        if (auto* grid = dynamic_cast<ui::UI_GridView*>(ancestor.get()); grid && grid->GetLayoutFormatter())
            grid->GetLayoutFormatter()->RecalcLayout(supplier, *grid);
}

void UI_LayoutFormatter::CalculateCellSizes(const limner::SupplierInterface* supplier, ui::UI_GridView& view)
{
    if (!supplier)
        return;
    limner::SurfaceP surface(supplier, 1, 1, /*forScreen=*/true);
    if (!surface)
        return;
    limner::Limner limner(supplier, surface.Get());

    ui::UI_Grid& grid = view.GetGrid();
    const unsigned long long rows = grid.GetNumberOfRows(), columns = grid.GetNumberOfColumns();
    // Measuring may resize a node, after which it fits: the needs of the first walk hold for the second.
    std::vector<PointF> needs(rows * columns);
    for (unsigned long long row = 0; row < rows; ++row) {
        const float oldHeight = grid.GetRowHeight(row);
        float height = oldHeight;
        for (unsigned long long column = 0; column < columns; ++column) {
            // Slots run row by row: with 3 columns, row 1 and column 2 use slot 5. The counts read
            // above must therefore hold through both walks.
            const PointF need = needs[row * columns + column] = grid.GetCell(row, column)->RecalcCellSize(&limner);
            height = std::max(height, need.y);
            if (need.x > grid.GetColumnWidth(column))
                grid.SetColumnWidth(column, need.x + kExtraRoom);
        }
        // Extra room is added only on growth: a height of 20 with a need of 30 becomes 30 +
        // kExtraRoom, while a row that already fits is left alone.
        if (height != oldHeight)
            grid.SetRowHeight(row, height + kExtraRoom);
    }
    for (unsigned long long column = 0; column < columns; ++column) {
        const float oldWidth = grid.GetColumnWidth(column);
        float width = oldWidth;
        for (unsigned long long row = 0; row < rows; ++row)
            width = std::max(width, needs[row * columns + column].x);
        if (width != oldWidth)
            grid.SetColumnWidth(column, width + kExtraRoom);
    }
}

void UI_SimpleLayoutFormatter::RecalcLayout(const limner::SupplierInterface* supplier, ui::UI_GridView& view)
{
    if (IsFormatterInProgress())
        return;
    const ui::UI_GridViewPtr alive(&view);
    // Taken before measuring, so the origin and the visible area are those from before the rows
    // and columns grew.
    const RectF area = view.GetGridRectF();
    CalculateCellSizes(supplier, view);

    ui::UI_Grid& grid = view.GetGrid();
    // Tops and lefts are summed in double, which holds every pixel of any grid that memory can hold: a float sum
    // past 2^24 px rounds at each row, and the rows drift apart from where they lie.
    double y = area.y;
    for (unsigned long long row = 0; row < grid.GetNumberOfRows(); ++row) {
        const float height = grid.GetRowHeight(row);
        double x = area.x;
        for (unsigned long long column = 0; column < grid.GetNumberOfColumns(); ++column) {
            const float width = grid.GetColumnWidth(column);
            if (const ui::UI_CellPtr cell = grid.GetCell(row, column)) {
                cell->SetLocalRectF({static_cast<float>(x), static_cast<float>(y), width, height});
                cell->UpdateNodesPosition();
                // With an area 100 wide from x 0 and columns of 60, the third cell starts at 120
                // and is hidden.
                cell->SetVisible(!cell->GetLocalRectF().Intersection(area).IsEmpty());
            }
            x += width;
        }
        y += height;
    }
    UI_LayoutFormatter::RecalcLayout(supplier, view);
}

// Leaves the cells as they are; the base is not called either, so the view does not grow.
void UI_FlowLayoutFormatter::RecalcLayout(const limner::SupplierInterface*, ui::UI_GridView&) {}

} // namespace qelui::layout
