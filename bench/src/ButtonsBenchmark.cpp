#include "Benchmark.h"
#include "GdiPlusCallCounter.h"
#include "PaintKinds.h"

#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/testing/PixelProbe.h>
#include <qelui/testing/RecordingSurface.h>
#include <qelui/testing/UITest.h>

#include <array>
#include <string>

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
double CountCallsPerButton()
{
    const auto window = MakeWindow(/*shown=*/true);
    const auto countRepaint = [&] {
        const HWND handle = window->GetPlatformWindow();
        BringWindowToTop(handle);
        RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const GdiPlusCallCounter counter;
        RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return static_cast<double>(counter.GetTotal());
    };
    const double empty = countRepaint();
    AddButtons(*window);
    return (countRepaint() - empty) / kButtonCount;
}

/// How many drawings of each kind, by PaintKind, one button asks of its surface, however the back end then serves
/// them: by GDI+, by GDI, or as a copy of the same paint made before.
std::array<long, 4> CountDrawingsPerButton()
{
    const auto window = MakeWindow(/*shown=*/false);
    const auto button = window->Add<UI_TextButton>(RectF(FrameOfButton(0)));
    button->SetText(L"Apply");
    testing::RecordingCanvas canvas(kButtonSize.x, kButtonSize.y);
    canvas.SetShadersEnabled(testing::PixelProbe::GetSupplier()->SupportsLinearShaders());
    button->UI_Draw(canvas.GetLimner());
    std::array<long, 4> kinds{};
    const auto count = [&kinds](PaintKind kind) { ++kinds[static_cast<std::size_t>(kind)]; };
    for (const testing::DrawCall& call : canvas.GetCalls()) {
        switch (call.kind) {
        case testing::DrawKind::Fill:
            count(call.gradient.colors.empty() ? PaintKind::Fill : PaintKind::Gradient);
            break;
        case testing::DrawKind::Shade:
            count(PaintKind::Gradient);
            break;
        case testing::DrawKind::Stroke:
            count(PaintKind::Stroke);
            break;
        case testing::DrawKind::Text:
        case testing::DrawKind::MultiLineText:
            count(PaintKind::Label);
            break;
        case testing::DrawKind::Image:
            break;
        }
    }
    return kinds;
}

/// How much of a full repaint of the buttons the drawing of one kind takes: as many drawings of that kind as the
/// buttons ask for, through the same helper at one place of a window of their own, against the repaint. Both are
/// served as the back end serves them, so a drawing that the repaint gets as a copy is a copy here too.
double ShareOfRepaint(PaintKind kind)
{
    const long drawings = CountDrawingsPerButton()[static_cast<std::size_t>(kind)] * kButtonCount;
    PaintKindCanvas canvas;
    const auto draw = canvas.Helper(kind);
    const auto buttons = MakeWindow(/*shown=*/true);
    AddButtons(*buttons);
    const HWND handle = buttons->GetPlatformWindow();
    return TimeRatio(
        [&] {
            for (long drawing = 0; drawing < drawings; ++drawing)
                draw();
        },
        [&] {
            BringWindowToTop(handle);
            RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        },
        /*rounds=*/5);
}

/// Where a window's buttons stand: a grid of cells, each button in the top left of its own.
struct ButtonGrid {
    long columns;
    long rows;
    Point32 cell;

    constexpr long GetCount() const { return columns * rows; }
    constexpr Rect32 GetFrame() const { return {0, 0, columns * cell.x, rows * cell.y}; }
    constexpr Rect32 GetCell(long index) const
    {
        return {Point32(index % columns * cell.x, index / columns * cell.y), cell};
    }
};

constexpr ButtonGrid kThousandButtons{kColumns, kRows, kButtonSize};
// Four times the buttons in the same window: the area that is painted stays, only the count grows.
constexpr ButtonGrid kFourThousandButtons{2 * kColumns, 2 * kRows, {kButtonSize.x / 2, kButtonSize.y / 2}};

UTF16String ItemLabel(long number)
{
    return L"Item " + std::to_wstring(number);
}

testing::TestWindowPtr MakeGridWindow(const ButtonGrid& grid)
{
    testing::GetNodeManager();
    const auto window = MakeRef<TestWindow>(grid.GetFrame());
    window->UI_Show(true);
    return window;
}

/// Buttons labelled "Item 0", "Item 1" and so on, each with a label of its own.
std::vector<boost::intrusive_ptr<UI_TextButton>> AddItemButtons(TestWindow& window, const ButtonGrid& grid)
{
    std::vector<boost::intrusive_ptr<UI_TextButton>> buttons;
    for (long i = 0; i < grid.GetCount(); ++i) {
        buttons.push_back(window.Add<UI_TextButton>(RectF(grid.GetCell(i))));
        buttons.back()->SetText(ItemLabel(i));
    }
    return buttons;
}

std::vector<HWND> AddNativeItemButtons(TestWindow& window, const ButtonGrid& grid)
{
    std::vector<HWND> buttons;
    for (long i = 0; i < grid.GetCount(); ++i) {
        const Rect32 frame = grid.GetCell(i);
        buttons.push_back(CreateWindowW(L"BUTTON", ItemLabel(i).c_str(), WS_CHILD | WS_VISIBLE, frame.x, frame.y,
                                        frame.width, frame.height, window.GetPlatformWindow(), nullptr, nullptr,
                                        nullptr));
    }
    return buttons;
}

std::function<void()> RepaintWhole(const testing::TestWindowPtr& window)
{
    return [handle = window->GetPlatformWindow()] {
        BringWindowToTop(handle);
        RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    };
}

/// Handles every message that waits, paints last, as a host's message loop does.
void PumpAsHost()
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

/// A full repaint of a thousand buttons that each say something else, against native buttons that say the same.
double DistinctPaintVersusNative()
{
    const auto ours = MakeGridWindow(kThousandButtons), native = MakeGridWindow(kThousandButtons);
    AddItemButtons(*ours, kThousandButtons);
    AddNativeItemButtons(*native, kThousandButtons);
    return TimeRatio(RepaintWhole(ours), RepaintWhole(native), kRounds);
}

/// Every button is given a label that no button had before, then the window is repainted whole.
double RelabelPaintVersusNative()
{
    const auto ours = MakeGridWindow(kThousandButtons), native = MakeGridWindow(kThousandButtons);
    const auto buttons = AddItemButtons(*ours, kThousandButtons);
    const auto nativeButtons = AddNativeItemButtons(*native, kThousandButtons);
    long ourNext = kThousandButtons.GetCount(), nativeNext = ourNext;
    const auto relabelOurs = [&, repaint = RepaintWhole(ours)] {
        for (const auto& button : buttons)
            button->SetText(ItemLabel(ourNext++));
        repaint();
    };
    const auto relabelNative = [&, repaint = RepaintWhole(native)] {
        for (const HWND button : nativeButtons)
            SetWindowTextW(button, ItemLabel(nativeNext++).c_str());
        repaint();
    };
    return TimeRatio(relabelOurs, relabelNative, kRounds);
}

/// The frame of a button in a round of relayout: each round narrower and lower than any before, and a pixel off the
/// last round's place, so that gaps part the buttons and every frame is new.
Rect32 RelaidFrame(const ButtonGrid& grid, long index, long round)
{
    const Rect32 cell = grid.GetCell(index);
    const long shift = round % 2;
    return {cell.x + shift, cell.y + shift, cell.width - 1 - round, cell.height - 1 - shift};
}

/// Moves and sizes the buttons, then lets the message loop paint what that invalidated.
std::function<void()> RelayoutOurs(const ButtonGrid& grid, TestWindow& window,
                                   const std::vector<boost::intrusive_ptr<UI_TextButton>>& buttons)
{
    return [&grid, &window, &buttons, round = 0L]() mutable {
        BringWindowToTop(window.GetPlatformWindow());
        for (long i = 0; i < std::ssize(buttons); ++i)
            buttons[static_cast<std::size_t>(i)]->UI_SetLocalRect(RelaidFrame(grid, i, round));
        ++round;
        PumpAsHost();
    };
}

std::function<void()> RelayoutNative(const ButtonGrid& grid, TestWindow& window, const std::vector<HWND>& buttons)
{
    return [&grid, &window, &buttons, round = 0L]() mutable {
        BringWindowToTop(window.GetPlatformWindow());
        HDWP positions = BeginDeferWindowPos(static_cast<int>(buttons.size()));
        for (long i = 0; i < std::ssize(buttons) && positions; ++i) {
            const Rect32 frame = RelaidFrame(grid, i, round);
            positions = DeferWindowPos(positions, buttons[static_cast<std::size_t>(i)], nullptr, frame.x, frame.y,
                                       frame.width, frame.height, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (positions)
            EndDeferWindowPos(positions);
        ++round;
        PumpAsHost();
    };
}

double RelayoutVersusNative()
{
    const auto ours = MakeGridWindow(kThousandButtons), native = MakeGridWindow(kThousandButtons);
    const auto buttons = AddItemButtons(*ours, kThousandButtons);
    const auto nativeButtons = AddNativeItemButtons(*native, kThousandButtons);
    PumpAsHost();
    return TimeRatio(RelayoutOurs(kThousandButtons, *ours, buttons),
                     RelayoutNative(kThousandButtons, *native, nativeButtons), kRounds);
}

/// A relayout, painted as the host's loop paints it, against a full repaint of native buttons that stay where they are:
/// the first paint of labels that moved and changed size.
double RelayoutVersusNativePaint()
{
    const auto ours = MakeGridWindow(kThousandButtons), native = MakeGridWindow(kThousandButtons);
    const auto buttons = AddItemButtons(*ours, kThousandButtons);
    AddNativeItemButtons(*native, kThousandButtons);
    PumpAsHost();
    return TimeRatio(RelayoutOurs(kThousandButtons, *ours, buttons), RepaintWhole(native), kRounds);
}

/// The full repaint that follows a relayout's first paint, of labels that have not changed since, against a full
/// repaint of native buttons.
double RelayoutRepaintVersusNative()
{
    const auto ours = MakeGridWindow(kThousandButtons), native = MakeGridWindow(kThousandButtons);
    const auto buttons = AddItemButtons(*ours, kThousandButtons);
    AddNativeItemButtons(*native, kThousandButtons);
    PumpAsHost();
    return TimeRatioAfter(RelayoutOurs(kThousandButtons, *ours, buttons), RepaintWhole(ours), RepaintWhole(native),
                          kRounds);
}

/// Every button is given a bare number that no button had before, and the window is painted as the host's loop paints
/// it; the figure is the full repaint after that, of numbers that have not changed since, against a full repaint of
/// native buttons that show numbers too.
double NumberLabelsRepaintVersusNative()
{
    const auto ours = MakeGridWindow(kThousandButtons), native = MakeGridWindow(kThousandButtons);
    const auto buttons = AddItemButtons(*ours, kThousandButtons);
    const auto nativeButtons = AddNativeItemButtons(*native, kThousandButtons);
    long next = 0;
    for (const HWND button : nativeButtons)
        SetWindowTextW(button, std::to_wstring(next++).c_str());
    PumpAsHost();
    const auto relabel = [&] {
        BringWindowToTop(ours->GetPlatformWindow());
        for (const auto& button : buttons)
            button->SetText(std::to_wstring(next++));
        PumpAsHost();
    };
    return TimeRatioAfter(relabel, RepaintWhole(ours), RepaintWhole(native), kRounds);
}

/// How the time of a relayout grows with the count of buttons in the same window.
double RelayoutGrowth()
{
    const auto many = MakeGridWindow(kFourThousandButtons), few = MakeGridWindow(kThousandButtons);
    const auto manyButtons = AddItemButtons(*many, kFourThousandButtons);
    const auto fewButtons = AddItemButtons(*few, kThousandButtons);
    PumpAsHost();
    return TimeRatio(RelayoutOurs(kFourThousandButtons, *many, manyButtons),
                     RelayoutOurs(kThousandButtons, *few, fewButtons), kRounds);
}

const Figure kCreate{"buttons.create_vs_native", 0.1, CreateVersusNative};
const Figure kOwnShare{"buttons.paint_own_share", 0.1, OwnShareOfPainting};
const Figure kPaintCalls{"buttons.paint_calls", std::nullopt, CountCallsPerButton};
const Figure kFillShare{"buttons.share_fill", std::nullopt, [] { return ShareOfRepaint(PaintKind::Fill); }};
const Figure kGradientShare{"buttons.share_gradient", std::nullopt, [] { return ShareOfRepaint(PaintKind::Gradient); }};
const Figure kStrokeShare{"buttons.share_stroke", std::nullopt, [] { return ShareOfRepaint(PaintKind::Stroke); }};
const Figure kLabelShare{"buttons.share_label", std::nullopt, [] { return ShareOfRepaint(PaintKind::Label); }};
const Figure kPaint{"buttons.paint_vs_native", 2,
                    [] { return PaintVersusNative(ui::UI_Node::DrawCachePolicy::Default); }};
// Each button drawn through its own cached bitmap, as a host may ask for.
const Figure kCachedPaint{"buttons.paint_cached_vs_native", std::nullopt,
                          [] { return PaintVersusNative(ui::UI_Node::DrawCachePolicy::Always); }};
const Figure kDistinctPaint{"buttons.distinct_paint_vs_native", 1, DistinctPaintVersusNative};
const Figure kRelabelPaint{"buttons.relabel_paint_vs_native", 1.5, RelabelPaintVersusNative};
const Figure kRelayout{"buttons.relayout_vs_native", 2, RelayoutVersusNative};
const Figure kRelayoutPaint{"buttons.relayout_vs_native_paint", 1.5, RelayoutVersusNativePaint};
const Figure kRelayoutRepaint{"buttons.relayout_repaint_vs_native", 0.5, RelayoutRepaintVersusNative};
const Figure kNumberLabelsRepaint{"buttons.number_labels_repaint_vs_native", 0.5, NumberLabelsRepaintVersusNative};
const Figure kRelayoutGrowth{"buttons.relayout_growth", 5, RelayoutGrowth};

} // namespace
} // namespace qelui::bench
