#include "Benchmark.h"

#include <qelui/controls/lists/UI_ListBox.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/UITest.h>

#include <windows.h>

#include <string>

namespace qelui::bench {
namespace {

using controls::UI_ListBox;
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

/// Appends to a list box in a hidden window, one item at a time, and then shows and paints it.
void FillListBox(int items)
{
    testing::GetNodeManager();
    const auto window = MakeRef<TestWindow>(kWindowFrame);
    window->UI_Show(false);
    const auto list = window->Add<UI_ListBox>(kListFrame);
    list->Init();
    for (int i = 0; i < items; ++i)
        list->AppendItem(ItemText(i));
    window->UI_Show(true);
    window->UI_UpdateNow();
    Consume(list->GetScrollView()->GetViewedContentRectF());
    window->UI_Show(false);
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

} // namespace
} // namespace qelui::bench
