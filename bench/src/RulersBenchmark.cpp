#include "Benchmark.h"

#include <qelui/controls/rulers/LinearRuler.h>
#include <qelui/testing/RecordingSurface.h>

namespace qelui::bench {
namespace {

constexpr long kNarrowWidth = 2000;
constexpr long kWideWidth = 20000;
/// One value unit a pixel on both, so that the wide ruler has ten times the ticks and numbers.
constexpr double kValuesPerPixel = 1.0;
constexpr long kHeight = utility::RulerBase::kRecommendedHorizontalRulerHeight;
/// Enough drawings of the narrow ruler for a millisecond or more.
constexpr int kDrawingsPerRound = 20;

std::function<void()> DrawRuler(long width)
{
    const auto canvas = std::make_shared<testing::RecordingCanvas>(width, kHeight);
    canvas->SetRecording(false);
    const auto ruler = MakeRef<utility::LinearRuler>();
    ruler->SetValueRange(0, static_cast<double>(width) * kValuesPerPixel);
    ruler->SetPixelRange(0, static_cast<int>(width));
    ruler->SetLabel1(L"dB");
    return [canvas, ruler, width] {
        for (int i = 0; i < kDrawingsPerRound; ++i)
            ruler->Draw(canvas->GetLimner(), {0, 0, width, kHeight});
        Consume(ruler->GetMajorPixels().size());
    };
}

double WidthGrowth()
{
    return TimeRatio(DrawRuler(kWideWidth), DrawRuler(kNarrowWidth));
}

const Figure kWidthGrowth{"rulers.width_growth", 15, WidthGrowth};

} // namespace
} // namespace qelui::bench
