/*
 * Measures a level meter view of 64 channels in three ways: heap allocations during level updates,
 * pixels invalidated while the level holds still, and the time of stepwise updates against full
 * repaints. Each measurement builds its own Bench, whose single view fills the window. The first
 * two run unmeasured updates beforehand, so that what the view does only at the start stays out of
 * the result.
 */
#include "Benchmark.h"

#include <qelui/controls/meters/UI_LevelMeterView.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/UITest.h>

#include <cmath>

namespace qelui::bench {
namespace {

using controls::UI_LevelMeterView;
using testing::TestWindow;

constexpr long kChannels = 64;
constexpr Rect32 kFrame{0, 0, 800, 480};
constexpr double kScaleInDecibels = 60;
/// How far each update moves every bar, as a part of the scale.
constexpr double kStep = 0.05;
constexpr double kLowestPosition = 0.2;
// Fourteen steps from 0.2 end at 0.2 + 13 * 0.05 = 0.85, short of the top of the scale.
constexpr int kStepsUp = 14;
constexpr int kRounds = 9;

/// A view that adds up the pixels that it invalidates.
class CountingView : public UI_LevelMeterView {
public:
    void UI_Invalidate(const Rect32* rect = nullptr, ui::InvalidateFlags flags = {}) override
    {
        // No rectangle means the whole view. Overlapping rectangles count each time, so the sum
        // can exceed the view's area.
        const Rect32 area = rect ? *rect : UI_GetLocalRect();
        invalidatedPixels += static_cast<double>(area.width) * area.height;
        UI_LevelMeterView::UI_Invalidate(rect, flags);
    }

    double invalidatedPixels = 0;
};

struct Bench {
    Bench()
    {
        testing::GetNodeManager();
        window = MakeRef<TestWindow>(kFrame);
        view = window->Add<CountingView>(RectF(kFrame));
        view->SetOrientation(controls::kLevelMeterHorizontal);
        view->AddMeter(kChannels, controls::kLevelMeterTypeDefault, L"Bus");
        view->ArrangeMeters();
        testing::PumpUntilSettled();
    }

    /// Every channel at a position of the scale, from 0 to 1.
    void Show(double position)
    {
        // Positions are linear in decibels while the view takes amplitudes: 1 gives 0 dB and 1.0,
        // 0.7 gives -18 dB and about 0.126, 0 gives -60 dB and 0.001.
        const auto level = static_cast<float>(std::pow(10.0, (position - 1) * kScaleInDecibels / 20));
        levels.assign(kChannels, level);
        view->SetLevel(levels, /*invalidate=*/true);
    }

    testing::TestWindowPtr window;
    boost::intrusive_ptr<CountingView> view;
    std::vector<float> levels = std::vector<float>(kChannels);
};

double UpdateAllocations()
{
    Bench bench;
    for (int i = 0; i < kStepsUp; ++i)
        bench.Show(kLowestPosition + i * kStep);
    // The levels are written in place, so the measured loop itself allocates nothing.
    std::vector<float>& levels = bench.levels;
    return static_cast<double>(MeasureHeapUse([&] {
                                   for (int i = 0; i < kStepsUp; ++i) {
                                       // Every channel changes at every step. Channel 0 goes 0.1,
                                       // 0.15 and so on up to 0.55, then falls back to 0.1, so
                                       // bars drop as well as rise.
                                       for (long channel = 0; channel < kChannels; ++channel)
                                           levels[channel] = static_cast<float>(0.1 + 0.05 * ((i + channel) % 10));
                                       bench.view->SetLevel(levels, /*invalidate=*/true);
                                   }
                               }).allocations);
}

double SteadyRepaints()
{
    Bench bench;
    constexpr double kSteady = 0.7;
    constexpr int kSettling = 60, kMeasured = 25;
    for (int i = 0; i < kSettling; ++i)
        bench.Show(kSteady);
    // Bringing the bars up to the level invalidates pixels too; only what the repeated, equal
    // levels add from here on counts.
    bench.view->invalidatedPixels = 0;
    for (int i = 0; i < kMeasured; ++i)
        bench.Show(kSteady);
    return bench.view->invalidatedPixels;
}

double UpdateVersusFull()
{
    Bench bench;
    const HWND handle = bench.window->GetPlatformWindow();
    const auto update = [&] {
        // Each round climbs from the same start; otherwise later rounds would begin by dropping
        // from 0.85.
        bench.view->ResetLevels();
        for (int i = 0; i < kStepsUp; ++i) {
            bench.Show(kLowestPosition + i * kStep);
            // Painting after each step keeps the invalid areas of the fourteen steps from merging
            // into a single paint.
            UpdateWindow(handle);
        }
    };
    // As many paints as in the update, each of the whole window and with the levels left alone.
    const auto full = [&] {
        for (int i = 0; i < kStepsUp; ++i)
            RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    };
    return TimeRatio(update, full, kRounds);
}

const Figure kAllocations{"meters.update_allocations", 0, UpdateAllocations};
const Figure kSteady{"meters.steady_repaints", 0, SteadyRepaints};
const Figure kUpdate{"meters.update_vs_full", 0.35, UpdateVersusFull};

} // namespace
} // namespace qelui::bench
