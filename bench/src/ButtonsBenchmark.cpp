#include "Benchmark.h"
#include "GdiPlusCallCounter.h"

#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/testing/PixelProbe.h>
#include <qelui/testing/RecordingSurface.h>
#include <qelui/testing/UITest.h>

namespace qelui::bench {
namespace {

using controls::UI_TextButton;
using testing::TestWindow;

constexpr long kColumns = 25;
constexpr long kRows = 40;
constexpr long kButtonCount = kColumns * kRows;
constexpr Point32 kButtonSize{60, 22};
constexpr Rect32 kFrame{0, 0, kColumns* kButtonSize.x, kRows* kButtonSize.y};
constexpr int kRounds = 7;

Rect32 FrameOfButton(long index)
{
    return {Point32(index % kColumns * kButtonSize.x, index / kColumns * kButtonSize.y), kButtonSize};
}

testing::TestWindowPtr MakeWindow(bool shown)
{
    testing::GetNodeManager();
    const auto window = MakeRef<TestWindow>(kFrame);
    window->UI_Show(shown);
    return window;
}

void AddButtons(TestWindow& window)
{
    for (long i = 0; i < kButtonCount; ++i)
        window.Add<UI_TextButton>(RectF(FrameOfButton(i)))->SetText(L"Apply");
}

std::vector<HWND> AddNativeButtons(TestWindow& window)
{
    std::vector<HWND> buttons;
    for (long i = 0; i < kButtonCount; ++i) {
        const Rect32 frame = FrameOfButton(i);
        buttons.push_back(CreateWindowW(L"BUTTON", L"Apply", WS_CHILD | WS_VISIBLE, frame.x, frame.y, frame.width,
                                        frame.height, window.GetPlatformWindow(), nullptr, nullptr, nullptr));
    }
    return buttons;
}

double CreateVersusNative()
{
    const auto window = MakeWindow(/*shown=*/false);
    const auto ours = [&] {
        AddButtons(*window);
        window->DeleteChildren();
    };
    return TimeRatio(ours, [&] { std::ranges::for_each(AddNativeButtons(*window), DestroyWindow); }, kRounds);
}

double OwnShareOfPainting()
{
    const auto window = MakeWindow(/*shown=*/false);
    AddButtons(*window);
    testing::RecordingCanvas nowhere(kFrame.width, kFrame.height);
    nowhere.SetRecording(false);
    testing::PixelProbe pixels(kFrame.width, kFrame.height);
    return TimeRatio([&] { window->UI_Node::UI_Draw(nowhere.GetLimner()); },
                     [&] { window->UI_Node::UI_Draw(&pixels.GetLimner()); }, kRounds);
}

double PaintVersusNative()
{
    const auto ours = MakeWindow(/*shown=*/true), native = MakeWindow(/*shown=*/true);
    AddButtons(*ours);
    AddNativeButtons(*native);
    const auto repaint = [](const testing::TestWindowPtr& window) {
        return [handle = window->GetPlatformWindow()] {
            BringWindowToTop(handle);
            RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        };
    };
    return TimeRatio(repaint(ours), repaint(native), kRounds);
}

/// The GDI+ calls of a full repaint, less those of the same window without buttons, per button.
double CallsPerButton()
{
    const auto window = MakeWindow(/*shown=*/true);
    const auto countRepaint = [&] {
        const HWND handle = window->GetPlatformWindow();
        BringWindowToTop(handle);
        RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        GdiPlusCallCounter counter;
        RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        if (std::getenv("QEL_GDIPLUS_CALLS"))
            for (const auto& [name, count] : counter.GetCounts())
                std::fprintf(stderr, "%s %llu\n", name.c_str(), static_cast<unsigned long long>(count));
        return static_cast<double>(counter.GetTotal());
    };
    const double empty = countRepaint();
    AddButtons(*window);
    return (countRepaint() - empty) / kButtonCount;
}

const Figure kCreate{"buttons.create_vs_native", 0.1, CreateVersusNative};
const Figure kOwnShare{"buttons.paint_own_share", 0.1, OwnShareOfPainting};
const Figure kPaintCalls{"buttons.paint_calls", std::nullopt, CallsPerButton};
const Figure kPaint{"buttons.paint_vs_native", 2, PaintVersusNative};

} // namespace
} // namespace qelui::bench
