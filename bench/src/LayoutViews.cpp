#include "Benchmark.h"

#include <qelui/layout/views/UI_GridView.h>
#include <qelui/testing/RecordingSupplier.h>
#include <qelui/testing/UITest.h>

namespace qelui::bench {
namespace {

/// A grid view with one node in each of its cells, as an archive fills one.
class FilledGrid {
public:
    explicit FilledGrid(int side)
    {
        testing::GetNodeManager();
        const auto lines = static_cast<unsigned long long>(side);
        mView->SetGridSize(lines, lines);
        mView->SetIsInitialzed(true);
        mView->UI_SetLocalRectF({0, 0, side * ui::UI_GridView::kColumnPitch + 2 * ui::UI_GridView::kDefaultMargin,
                                 side * ui::UI_GridView::kRowPitch + 2 * ui::UI_GridView::kDefaultMargin});
        mView->UpdateGrid(&mSupplier);
        const ui::UI_Grid& grid = mView->GetGrid();
        for (unsigned long long row = 0; row < lines; ++row)
            for (unsigned long long column = 0; column < lines; ++column) {
                const PointF origin = grid.GetCell(row, column)->GetLocalRectF().Origin();
                testing::AddChild(
                    *mView, {origin + PointF(ui::UI_GridView::kNodeInset, ui::UI_GridView::kNodeInset), {40, 16}});
            }
    }

    void Update() { mView->UpdateGrid(&mSupplier); }

private:
    testing::RecordingSupplier mSupplier;
    ui::UI_GridViewPtr mView = MakeRef<ui::UI_GridView>(PointF());
};

double GridGrowth()
{
    FilledGrid large(40);
    FilledGrid small(20);
    return TimeRatio([&] { large.Update(); }, [&] { small.Update(); });
}

const Figure kGridGrowth{"layout.grid_growth", 6, GridGrowth};

} // namespace
} // namespace qelui::bench
