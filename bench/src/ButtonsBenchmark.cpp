#include "Benchmark.h"
#include "GdiPlusCallCounter.h"
#include "PaintKinds.h"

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

void AddButtons(TestWindow& window, ui::UI_Node::DrawCachePolicy policy = ui::UI_Node::DrawCachePolicy::Default)
{
    for (long i = 0; i < kButtonCount; ++i) {
        const auto button = window.Add<UI_TextButton>(RectF(FrameOfButton(i)));
        button->SetText(L"Apply");
        button->UI_SetDrawCachePolicy(policy);
    }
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

/// A full repaint of the buttons, each drawn as the policy says, against that of native buttons.
double PaintVersusNative(ui::UI_Node::DrawCachePolicy policy)
{
    const auto ours = MakeWindow(/*shown=*/true), native = MakeWindow(/*shown=*/true);
    AddButtons(*ours, policy);
    AddNativeButtons(*native);
    const auto repaint = [](const testing::TestWindowPtr& window) {
        return [handle = window->GetPlatformWindow()] {
            BringWindowToTop(handle);
            RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        };
    };
    return TimeRatio(repaint(ours), repaint(native), kRounds);
}

/// What the GDI+ calls of a full repaint add up to, less those of the same window without buttons, per button.
struct CallsPerButton {
    double total = 0;
    double kinds[4] = {}; ///< By PaintKind.
};

CallsPerButton CountCallsPerButton()
{
    const auto window = MakeWindow(/*shown=*/true);
    const auto countRepaint = [&] {
        const HWND handle = window->GetPlatformWindow();
        BringWindowToTop(handle);
        RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const GdiPlusCallCounter counter;
        RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // Each gradient makes its brush; solid fills are all the other fills.
        const auto gradients = counter.GetCount("GdipCreateLineBrush");
        const auto fills = counter.GetCount("GdipFillPath") + counter.GetCount("GdipFillRectangle") - gradients;
        return CallsPerButton{static_cast<double>(counter.GetTotal()),
                              {static_cast<double>(fills), static_cast<double>(gradients),
                               static_cast<double>(counter.GetCount("GdipDrawPath")),
                               static_cast<double>(counter.GetCount("GdipDrawString"))}};
    };
    const CallsPerButton empty = countRepaint();
    AddButtons(*window);
    CallsPerButton calls = countRepaint();
    calls.total = (calls.total - empty.total) / kButtonCount;
    for (std::size_t kind = 0; kind < std::size(calls.kinds); ++kind)
        calls.kinds[kind] = (calls.kinds[kind] - empty.kinds[kind]) / kButtonCount;
    return calls;
}

/// How much of a full repaint of the buttons the drawing of one kind takes: as many calls as the buttons make, drawn
/// on a window of their own, against the repaint.
double ShareOfRepaint(PaintKind kind)
{
    const long calls = std::lround(CountCallsPerButton().kinds[static_cast<int>(kind)] * kButtonCount);
    PaintKindCanvas canvas;
    const auto draw = canvas.Helper(kind);
    const auto buttons = MakeWindow(/*shown=*/true);
    AddButtons(*buttons);
    const HWND handle = buttons->GetPlatformWindow();
    return TimeRatio(
        [&] {
            for (long call = 0; call < calls; ++call)
                draw();
        },
        [&] {
            BringWindowToTop(handle);
            RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        },
        /*rounds=*/5);
}

const Figure kCreate{"buttons.create_vs_native", 0.1, CreateVersusNative};
const Figure kOwnShare{"buttons.paint_own_share", 0.1, OwnShareOfPainting};
const Figure kPaintCalls{"buttons.paint_calls", std::nullopt, [] { return CountCallsPerButton().total; }};
const Figure kFillShare{"buttons.share_fill", std::nullopt, [] { return ShareOfRepaint(PaintKind::Fill); }};
const Figure kGradientShare{"buttons.share_gradient", std::nullopt, [] { return ShareOfRepaint(PaintKind::Gradient); }};
const Figure kStrokeShare{"buttons.share_stroke", std::nullopt, [] { return ShareOfRepaint(PaintKind::Stroke); }};
const Figure kLabelShare{"buttons.share_label", std::nullopt, [] { return ShareOfRepaint(PaintKind::Label); }};
const Figure kPaint{"buttons.paint_vs_native", 2,
                    [] { return PaintVersusNative(ui::UI_Node::DrawCachePolicy::Default); }};
// Each button drawn through its own cached bitmap, as a host may ask for.
const Figure kCachedPaint{"buttons.paint_cached_vs_native", std::nullopt,
                          [] { return PaintVersusNative(ui::UI_Node::DrawCachePolicy::Always); }};

} // namespace
} // namespace qelui::bench
