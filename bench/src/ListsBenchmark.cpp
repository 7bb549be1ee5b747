#include "Benchmark.h"
#include "GdiFloor.h"

#include <qelui/controls/lists/UI_GridControl.h>
#include <qelui/controls/lists/UI_ListBox.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/UITest.h>

#include <windows.h>

#include <string>

namespace qelui::bench {
namespace {

using controls::UI_ListBox;
using controls::UI_ScrollView;
using testing::TestWindow;

constexpr Rect32 kWindowFrame{0, 0, 240, 340};
constexpr RectF kListFrame{0, 0, 200, 300};
constexpr int kFewItems = 1000;
constexpr int kManyItems = 10000;
constexpr int kRounds = 5;

std::wstring ItemText(int index)
{
    return L"Item " + std::to_wstring(index);
}

/// A window that is made hidden and never activated, like the native list. (Hiding or destroying a window that was
/// once active waits two seconds for a window manager under an X server that has none.)
class HiddenWindow : public ui::OS_Window {
public:
    HiddenWindow()
    {
        UI_SetNodeID("HiddenWindow");
        UI_CreateWindow(L"List", /*parent=*/nullptr, kWindowFrame, WS_POPUP | WS_CLIPCHILDREN, /*exStyle=*/0);
    }

    bool UI_SupportsLimner() const override { return true; }
    const limner::SupplierInterface* UI_GetDrawSupplier() const override
    {
        return testing::GetNodeManager().GetOSDrawSupplier();
    }
};

/// Appends to a list box in a hidden window, one item at a time, and then shows and paints it.
void FillListBox(int items)
{
    testing::GetNodeManager();
    const auto window = MakeRef<HiddenWindow>();
    const auto list = testing::AddChild<UI_ListBox>(*window, kListFrame);
    list->Init();
    for (int i = 0; i < items; ++i)
        list->AppendItem(ItemText(i));
    window->UI_Show(true);
    window->UI_UpdateNow();
    Consume(list->GetScrollView()->GetViewedContentRectF());
}

/// The same with the system's list of that size.
void FillNativeListBox(int items)
{
    const HWND list =
        CreateWindowExW(0, L"LISTBOX", L"", WS_POPUP | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, kWindowFrame.x,
                        kWindowFrame.y, static_cast<int>(kListFrame.width), static_cast<int>(kListFrame.height),
                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    for (int i = 0; i < items; ++i)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ItemText(i).c_str()));
    ShowWindow(list, SW_SHOWNOACTIVATE);
    UpdateWindow(list);
    Consume(SendMessageW(list, LB_GETCOUNT, 0, 0));
    DestroyWindow(list);
    testing::PumpMessages();
}

/// Each item is two nodes here against one stored string there.
const Figure kFillVsNative{
    "lists.fill_vs_native", 5,
    [] { return TimeRatio([] { FillListBox(kManyItems); }, [] { FillNativeListBox(kManyItems); }, kRounds); }};

/// Each append places only its own item: the growth is linear.
const Figure kAppendGrowth{
    "lists.append_growth", 15,
    [] { return TimeRatio([] { FillListBox(kManyItems); }, [] { FillListBox(kFewItems); }, kRounds); }};

/// Where the system's list lies while ours is shown, beside it rather than over it.
constexpr Rect32 kNativeListFrame{300, 0, 200, 300};
/// Rounds go on down from where the round before stopped: sixteen rounds of ten pages stay within the items.
constexpr int kPagesPerRound = 10;
/// Where the floor's text starts in its row, about where the list's does.
constexpr int kFloorTextInset = 4;

/// A shown list box of distinct items, paged down a page at a time.
class ShownListBox {
public:
    ShownListBox()
    {
        testing::GetNodeManager();
        mWindow->UI_Show(true);
        mList = mWindow->Add<UI_ListBox>(kListFrame);
        mList->Init();
        for (int i = 0; i < kManyItems; ++i)
            mList->AppendItem(ItemText(i));
        const UI_ScrollView::Range top{0, mList->GetScrollView()->GetViewableRectF().height};
        mList->GetScrollView()->OffsetScroll({0, 0}, nullptr, &top, /*updateNow=*/true);
    }

    void PageDown()
    {
        const float page = mList->GetScrollView()->GetViewableRectF().height;
        for (int i = 0; i < kPagesPerRound; ++i) {
            mList->GetScrollView()->OffsetScroll({0, -page}, nullptr, nullptr, /*updateNow=*/true);
            RedrawWindow(mWindow->GetPlatformWindow(), nullptr, nullptr, RDW_UPDATENOW);
        }
    }

    /// The same items in plain GDI, as many as the list's view shows, in a window of the view's size beside the list.
    GdiFloor MakeFloor() const
    {
        const RectF view = mList->GetScrollView()->GetViewableRectF();
        return GdiFloor(
            {.frame = {kNativeListFrame.x, kNativeListFrame.y, static_cast<int>(view.width),
                       static_cast<int>(view.height)},
             .pitch = static_cast<int>(mList->GetRowHeight()),
             .columns = 1,
             .columnWidth = static_cast<int>(view.width),
             .fontSize = static_cast<int>(mList->GetThemeFontSize(controls::UI_ControlView::DefaultTextSizeId())),
             .textInset = kFloorTextInset,
             .count = kManyItems,
             .text = [](long item, int) { return ItemText(static_cast<int>(item)); }});
    }

private:
    testing::TestWindowPtr mWindow = MakeRef<TestWindow>(kWindowFrame);
    boost::intrusive_ptr<UI_ListBox> mList;
};

/// The system's list of the same items, paged by its bar as the user would.
class ShownNativeListBox {
public:
    ShownNativeListBox()
    {
        mList = CreateWindowExW(0, L"LISTBOX", L"", WS_POPUP | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, kNativeListFrame.x,
                                kNativeListFrame.y, kNativeListFrame.width, kNativeListFrame.height, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        for (int i = 0; i < kManyItems; ++i)
            SendMessageW(mList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ItemText(i).c_str()));
        ShowWindow(mList, SW_SHOWNOACTIVATE);
        UpdateWindow(mList);
    }
    ~ShownNativeListBox() { DestroyWindow(mList); }
    ShownNativeListBox(const ShownNativeListBox&) = delete;
    ShownNativeListBox& operator=(const ShownNativeListBox&) = delete;

    void PageDown() const
    {
        for (int i = 0; i < kPagesPerRound; ++i) {
            SendMessageW(mList, WM_VSCROLL, SB_PAGEDOWN, 0);
            RedrawWindow(mList, nullptr, nullptr, RDW_UPDATENOW);
        }
    }

private:
    HWND mList = nullptr;
};

/// A page of new items is painted a step; nothing in view stays in view.
const Figure kScrollPageVsNative{"lists.scroll_page_vs_native", 1, [] {
                                     ShownListBox ours;
                                     const ShownNativeListBox native;
                                     return TimeRatio([&] { ours.PageDown(); }, [&] { native.PageDown(); });
                                 }};

/// Against the floor, plain GDI in this process: the same pages of the same items.
const Figure kScrollPageVsFloor{"lists.scroll_page_vs_floor", 1.5, [] {
                                    ShownListBox ours;
                                    GdiFloor floor = ours.MakeFloor();
                                    return TimeRatio([&] { ours.PageDown(); },
                                                     [&] { floor.StepPages(kPagesPerRound); });
                                }};

constexpr Rect32 kGridFrame{0, 0, 400, 300};
constexpr int kCellSize = 40;
constexpr int kFewCells = 10000;
constexpr int kManyCells = 100000;
constexpr int kScrollSteps = 100;

/// Cells that fill themselves and show their index.
class IndexGrid : public controls::UI_GridControl {
public:
    explicit IndexGrid(int items) : UI_GridControl(kCellSize, kCellSize, /*reorder=*/false), mItems(items)
    {
        for (int& item : mItems)
            AddItem(&item);
    }

    void DrawCell(limner::Limner* limner, const RectF& cell, int index) override
    {
        limner->GetSurface()->PaintRect(kFill, cell);
        const limner::FontP font(limner->GetSupplier(), L"Tahoma", nullptr, kFontSize);
        const limner::BrushP ink(limner->GetSupplier(), kInk);
        limner->GetSurface()->DrawString(ink, font, std::to_wstring(index).c_str(),
                                         PointF(cell.x + kTextInset, cell.y + kFontSize + kTextInset));
    }

private:
    static constexpr limner::ColorRGBA kFill{0.9f, 0.9f, 0.8f, 1};
    static constexpr limner::ColorRGBA kInk{0, 0, 0, 1};
    static constexpr float kFontSize = 11;
    static constexpr float kTextInset = 2;

    std::vector<int> mItems;
};

/// A shown grid scrolled to its middle, stepped a row down and up in turn.
class ShownGrid {
public:
    explicit ShownGrid(int items)
    {
        testing::GetNodeManager();
        mWindow->UI_Show(true);
        mGrid = mWindow->Add<IndexGrid>(RectF(kGridFrame), items);
        mGrid->GetScrollView()->OffsetScroll({0, static_cast<float>(items / 10 * kCellSize) / 2}, nullptr, nullptr,
                                             false);
        testing::PumpMessages();
    }

    void Step()
    {
        mDown = !mDown;
        mGrid->GetScrollView()->OffsetScroll({0, static_cast<float>(mDown ? kCellSize : -kCellSize)}, nullptr, nullptr,
                                             /*updateNow=*/true);
    }

private:
    testing::TestWindowPtr mWindow = MakeRef<TestWindow>(kGridFrame);
    boost::intrusive_ptr<IndexGrid> mGrid;
    bool mDown = false;
};

/// The same seventy cells are in view; only the items behind them grow.
const Figure kGridScrollGrowth{"grid.scroll_growth", 2, [] {
                                   ShownGrid many(kManyCells);
                                   ShownGrid few(kFewCells);
                                   return TimeRatio([&] { many.Step(); }, [&] { few.Step(); }, kScrollSteps);
                               }};

} // namespace
} // namespace qelui::bench
