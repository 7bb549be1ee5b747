/*
 * Measures the tab controls in four figures: two time a container against the system's tab
 * control, one times how appending to a well grows with the number of tabs, and one counts the
 * pixels invalidated when the front tab changes. The helpers build both sides from the same page
 * titles and count, so the ratios compare like work. Each measuring function makes its own windows
 * and hands back one number, which the Figure objects at the end pair with a name.
 */
#include "Benchmark.h"

#include <qelui/controls/tabs/UI_TabContainer.h>
#include <qelui/controls/tabs/UI_TabWell.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/UITest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace qelui::bench {
namespace {

using controls::UI_TabContainer;
using controls::UI_TabView;
using controls::UI_TabWell;
using testing::TestWindow;

constexpr Rect32 kWindowFrame{0, 0, 600, 300};
constexpr int kContainerTabs = 200;
constexpr int kFewTabs = 200;
// Ten times kFewTabs: a cost per append that stays constant gives a ratio near 10, one that grows
// with the tabs already there tends towards 100. The growth limit of 15 lies between the two.
constexpr int kManyTabs = 2000;
constexpr int kWellTabs = 10;
// Tabs 3 to 5 lie between these two and must not be invalidated. With equally wide tabs, one
// rectangle spanning 2 to 6 would cover five tabs instead of two, a figure of 2.5.
constexpr std::size_t kOldFront = 2, kNewFront = 6;
constexpr int kRounds = 5;

std::wstring PageName(int index)
{
    return L"Page " + std::to_wstring(index);
}

testing::TestWindowPtr MakeShownWindow()
{
    testing::GetNodeManager();
    const auto window = MakeRef<TestWindow>(kWindowFrame);
    window->UI_Show(true);
    return window;
}

/// A tab container of empty pages, laid out once; nothing is painted.
void FillTabContainer(TestWindow& window)
{
    const auto container = window.Add<UI_TabContainer>(RectF(kWindowFrame));
    for (int i = 0; i < kContainerTabs; ++i) {
        const auto page = MakeRef<UI_TabView>();
        page->SetName(PageName(i));
        container->AddTab(page);
    }
    container->UpdateForTabContainerChanges();
    // The window is used again in the next round, so the container must leave it; otherwise later
    // rounds would run with the earlier containers still attached.
    window.ChildRemove(container);
}

HWND MakeNativeTabs(HWND parent)
{
    // Registers the tab control's window class, without which CreateWindowExW could fail;
    // repeating the call in later rounds does no harm.
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_TAB_CLASSES};
    InitCommonControlsEx(&classes);
    return CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE, 0, 0, kWindowFrame.width, kWindowFrame.height,
                           parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

void FillNativeTabs(HWND tabs)
{
    for (int i = 0; i < kContainerTabs; ++i) {
        // Not const, because pszText takes a pointer to writable characters. The control copies
        // the text while it handles the message, so the string may end with the loop pass.
        std::wstring name = PageName(i);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = name.data();
        SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
}

double CreateVersusNative()
{
    const auto window = MakeShownWindow();
    // Drops the paint that showing the window left pending, so that it does not fall into the
    // timed rounds.
    ValidateRect(window->GetPlatformWindow(), nullptr);
    return TimeRatio([&] { FillTabContainer(*window); },
                     [&] {
                         const HWND tabs = MakeNativeTabs(window->GetPlatformWindow());
                         FillNativeTabs(tabs);
                         DestroyWindow(tabs);
                     },
                     kRounds);
}

double PaintVersusNative()
{
    const auto ours = MakeShownWindow(), native = MakeShownWindow();
    const auto container = ours->Add<UI_TabContainer>(RectF(kWindowFrame));
    for (int i = 0; i < kContainerTabs; ++i) {
        const auto page = MakeRef<UI_TabView>();
        page->SetName(PageName(i));
        container->AddTab(page);
    }
    FillNativeTabs(MakeNativeTabs(native->GetPlatformWindow()));
    const auto repaint = [](const testing::TestWindowPtr& window) {
        return [handle = window->GetPlatformWindow()] {
            // Both windows have the same frame, so one can hide the other, and a covered window
            // has less to paint. RDW_UPDATENOW then paints before the call returns, inside the
            // timed part.
            BringWindowToTop(handle);
            RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        };
    };
    return TimeRatio(repaint(ours), repaint(native), kRounds);
}

/// Appends tabs to a well in a shown window, each brought to the front.
void AppendTabs(int count)
{
    // Made anew in each call, so the window's fixed cost is in both sides of the growth ratio and
    // pulls it slightly towards 1.
    const auto window = MakeShownWindow();
    const auto well = window->Add<UI_TabWell>(RectF(0, 0, kWindowFrame.width, 27), nullptr, /*showsFlyout=*/true);
    for (int i = 0; i < count; ++i) {
        well->AddTab(well->GetTabCount(), PageName(i).c_str(), true, true, false);
        well->SetFrontmost(i);
    }
    window->DeleteChildren();
}

/// A window that keeps the areas that its nodes invalidate.
class InvalidationWindow : public TestWindow {
public:
    using TestWindow::TestWindow;

    void UI_Invalidate(const Rect32* rect, ui::InvalidateFlags flags) override
    {
        // A null rectangle stands for the whole window and is kept as its full local area.
        mAreas.push_back(rect ? *rect : UI_GetLocalRect());
        TestWindow::UI_Invalidate(rect, flags);
    }

    std::vector<Rect32> Take() { return std::exchange(mAreas, {}); }

private:
    std::vector<Rect32> mAreas;
};

/// The pixels that the rectangles cover together.
double UnionArea(const std::vector<Rect32>& areas)
{
    // Starts empty and gathers each area by union, so overlaps count once: two 10 x 10 squares
    // shifted by 5 pixels give 150, not 200.
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (const Rect32& area : areas) {
        const HRGN part = CreateRectRgn(area.x, area.y, area.Right(), area.Bottom());
        CombineRgn(region, region, part, RGN_OR);
        DeleteObject(part);
    }
    // The first call, without a buffer, only returns the bytes needed; the second fills them. The
    // rectangles of a region never overlap, so their areas can simply be added.
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<char> buffer(size);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    GetRegionData(region, size, data);
    DeleteObject(region);
    double area = 0;
    const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
    for (DWORD i = 0; i < data->rdh.nCount; ++i)
        area += static_cast<double>(rects[i].right - rects[i].left) * (rects[i].bottom - rects[i].top);
    return area;
}

double FrontChangePixels()
{
    testing::GetNodeManager();
    const auto window = MakeRef<InvalidationWindow>(kWindowFrame);
    window->UI_Show(true);
    const auto well = window->Add<UI_TabWell>(RectF(0, 0, kWindowFrame.width, 21), nullptr, /*showsFlyout=*/true);
    for (int i = 0; i < kWellTabs; ++i)
        well->AddTab(well->GetTabCount(), (L"T" + std::to_wstring(i)).c_str(), false, false, false);
    well->SetFrontmost(static_cast<std::int64_t>(kOldFront));
    testing::PumpMessages();
    // Throws away what showing, filling and the first front change invalidated, so that the next
    // Take holds just the change from kOldFront to kNewFront.
    window->Take();
    well->SetFrontmost(static_cast<std::int64_t>(kNewFront));
    const double changed = UnionArea(window->Take());
    const RectF a = well->GetTabItem(kOldFront)->UI_GetLocalRectF(/*inParent=*/true);
    const RectF b = well->GetTabItem(kNewFront)->UI_GetLocalRectF(/*inParent=*/true);
    return changed / (a.width * a.height + b.width * b.height);
}

/// Six nodes and one title measurement a tab, against a control that lays out all its items at each insertion.
const Figure kCreate{"tabs.create_vs_native", 2, CreateVersusNative};
const Figure kPaint{"tabs.paint_vs_native", std::nullopt, PaintVersusNative};
/// Each append places one tab and measures one title.
const Figure kGrowth{"tabs.add_growth", 15,
                     [] { return TimeRatio([] { AppendTabs(kManyTabs); }, [] { AppendTabs(kFewTabs); }, kRounds); }};
/// Exactly the two tabs that change.
const Figure kFrontPixels{"tabs.front_change_pixels", 1.1, FrontChangePixels};

} // namespace
} // namespace qelui::bench
