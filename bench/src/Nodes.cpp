/*
 * Measures the node tree: the growth of building and destroying it, the heap that a view takes,
 * repaints and mouse moves in a crowded window against a sparse one, and invalidation of a shown
 * window against a hidden one. The trees are square grids: 100 cells of 6 fill a panel of 60, and
 * 100 panels fill a window of 600. The repaint and mouse loops also check after each step that the
 * intended cell was reached, so that work which was skipped is not timed as if it were fast.
 */
#include "Benchmark.h"

#include <qelui/drawing/limner/Limner.h>
#include <qelui/testing/UITest.h>

#include <algorithm>

namespace qelui::bench {
namespace {

using testing::AddChild;
using testing::TestWindow;
using testing::TestWindowPtr;

constexpr int kGridSide = 10;
constexpr int kGridCells = kGridSide * kGridSide;
constexpr float kCellSize = 6;
constexpr float kPanelSize = kGridSide * kCellSize;
constexpr float kWindowSize = kGridSide * kPanelSize;

class Cell : public ui::UI_SubView {
public:
    void UI_Draw(limner::Limner* limner) const override
    {
        limner->GetSurface()->PaintRect(limner::ColorRGBA(0, 0, 1, 1), UI_GetLocalRectF());
        sLastDrawn = this;
    }

    // Shared by the cells of all windows. RepaintEachCell compares it with the cell that it has
    // just invalidated.
    static inline const ui::UI_Node* sLastDrawn = nullptr;
};

/// The frame of a square in a grid; after the last one the grid starts over.
RectF GridFrame(int index, float size)
{
    // Index 23 at size 6 lands in column 3, row 2, at (18, 12). Index 100 lands on index 0 again,
    // so larger counts stack squares on top of each other.
    const int cell = index % kGridCells;
    return {static_cast<float>(cell % kGridSide) * size, static_cast<float>(cell / kGridSide) * size, size, size};
}

TestWindowPtr MakeWindow()
{
    testing::GetNodeManager();
    return MakeRef<TestWindow>(Rect32(RectF(0, 0, kWindowSize, kWindowSize)));
}

void AddCells(ui::UI_Node& parent, int count)
{
    for (int index = 0; index < count; ++index)
        AddChild<Cell>(parent, GridFrame(index, kCellSize));
}

void AddPanels(ui::UI_Node& parent, int cellCount)
{
    // Whole panels only: 100'000 cells make 1,000 panels, and a remainder below 100 cells is
    // dropped.
    for (int index = 0; index < cellCount / kGridCells; ++index)
        AddCells(*AddChild(parent, GridFrame(index, kPanelSize)), kGridCells);
}

double BuildGrowth()
{
    constexpr int kRounds = 3;
    const TestWindowPtr window = MakeWindow();
    const auto growth = [&](void (*fill)(ui::UI_Node&, int)) {
        const auto buildAndDestroy = [&](int count) {
            // The cells go into a view of their own, so deleting the window's children takes the
            // whole tree down and leaves the window empty for the next round. Destruction is thus
            // part of the time.
            fill(*window->Add({0, 0, kWindowSize, kWindowSize}), count);
            window->DeleteChildren();
        };
        return TimeRatio([&] { buildAndDestroy(100'000); }, [&] { buildAndDestroy(10'000); }, kRounds);
    };
    // The worse of a flat tree, with all cells under one parent, and a tree of panels, so that
    // neither hides the other.
    return std::max(growth(AddCells), growth(AddPanels));
}

double BytesPerView()
{
    constexpr int kCount = 1000;
    const TestWindowPtr window = MakeWindow();
    // The window exists beforehand and still owns the views afterwards, so the retained bytes are
    // those of the views and of the window's record of them.
    const HeapUse use = MeasureHeapUse([&] {
        for (int index = 0; index < kCount; ++index)
            window->Add(GridFrame(index, kCellSize));
    });
    return static_cast<double>(use.retainedBytes) / kCount;
}

/// Compares some work on the first panel of a window with 100 panels, which is the last that a hit search finds, and
/// on the panel of a window with one.
double CrowdedOverSparse(void (*work)(TestWindow& window, ui::UI_Node& panel))
{
    const TestWindowPtr crowded = MakeWindow(), sparse = MakeWindow();
    // Side by side, so that neither window covers the other and both can paint.
    sparse->UI_Move({static_cast<long>(kWindowSize), 0});
    AddPanels(*crowded, kGridCells * kGridCells);
    AddPanels(*sparse, kGridCells);
    testing::PumpMessages();
    // Child 0 is the first panel added and has the same frame in both windows, so the work differs
    // only in the 99 siblings.
    return TimeRatio([&] { work(*crowded, *crowded->ChildGet(0)); }, [&] { work(*sparse, *sparse->ChildGet(0)); });
}

void RepaintEachCell(TestWindow& window, ui::UI_Node& panel)
{
    for (const ui::UI_NodePtr& cell : panel.Children()) {
        cell->UI_Invalidate();
        // Updating after each cell keeps the invalid area down to one cell; otherwise the hundred
        // would be painted together.
        window.UI_UpdateNow(ui::kUpdatePaint);
        Require(Cell::sLastDrawn == cell); // A window that is off the screen would not paint.
    }
}

void MoveOverEachCell(TestWindow& window, ui::UI_Node& panel)
{
    using ui::MouseEvent;
    constexpr int kMoves = 1000;
    for (int move = 0; move < kMoves; ++move) {
        const ui::UI_NodePtr cell = panel.ChildGet(move % kGridCells);
        // The centre is taken in the panel's coordinates and then moved into the window's: cell 23
        // of the first panel gives (21, 15).
        const PointF point = panel.UI_LocalToParentF(cell->UI_GetLocalRectF(/*inParent=*/true).Center());
        window.UI_UpdateMouseOverState(MouseEvent(MouseEvent::Action::Hover, ui::MouseButton::None, 0, point));
        window.UI_DispatchMouseEvent(MouseEvent(MouseEvent::Action::Move, ui::MouseButton::None, 0, point));
        Require(cell->UI_IsMouseOver());
    }
}

/// 10,000 invalidations spread over a window, up to the point where the system's update region holds them all.
double ShownOverHiddenInvalidation()
{
    constexpr int kInvalidations = 10'000;
    static constexpr Rect32 kWindowFrame{0, 0, 800, 600};
    constexpr long kSide = 20;
    // Strides that share no factor with the room left, so that the squares land all over the window.
    constexpr long kStrideX = 37, kStrideY = 53;

    testing::GetNodeManager();
    const auto shown = MakeRef<TestWindow>(kWindowFrame), hidden = MakeRef<TestWindow>(kWindowFrame);
    hidden->UI_Show(false);
    testing::PumpMessages();
    const auto invalidate = [&](TestWindow& window) {
        return [&window] {
            for (int index = 0; index < kInvalidations; ++index) {
                // The room left is 780 by 580, so x repeats after 780 squares and y after 580, but
                // the pair only after 22,620. No two of the 10,000 squares coincide, and each lies
                // wholly inside the window.
                const Rect32 square((index * kStrideX) % (kWindowFrame.width - kSide),
                                    (index * kStrideY) % (kWindowFrame.height - kSide), kSide, kSide);
                window.UI_Invalidate(&square);
            }
            window.UI_UpdateNow(ui::UpdateFlags());
            // Empties the update region, so that each round starts with none and nothing is left
            // to paint.
            ValidateRect(window.GetPlatformWindow(), nullptr);
        };
    };
    return TimeRatio(invalidate(*shown), invalidate(*hidden));
}

const Figure kBuildGrowth{"nodes.build_growth", 15, BuildGrowth};
const Figure kBytesPerView{"nodes.bytes_per_view", 1536, BytesPerView};
const Figure kSmallRepaint{"nodes.small_repaint", 2, [] { return CrowdedOverSparse(RepaintEachCell); }};
const Figure kShownInvalidate{"nodes.shown_invalidate", 3, ShownOverHiddenInvalidation};
const Figure kMouseMove{"nodes.mouse_move", 3, [] { return CrowdedOverSparse(MoveOverEachCell); }};

} // namespace
} // namespace qelui::bench
