#include "Benchmark.h"

#include <qelui/controls/toolbars/ToolBarItemWell.h>
#include <qelui/controls/toolbars/UI_ToolBar.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/UITest.h>
#include <qelui/ui/transfer/DataTypes.h>
#include <qelui/ui/transfer/OS_ReceiveData.h>
#include <qelui/ui/transfer/OS_SendData.h>

#include <windows.h>

#include <commctrl.h>

#include <vector>

namespace qelui::bench {
namespace {

using controls::ToolBarItemInfo;
using controls::ToolBarItemInfoList;
using controls::ToolBarItemWell;
using testing::TestWindow;

constexpr int kRows = 10;
constexpr int kFewTools = 10;
constexpr int kManyTools = 100;
constexpr float kToolWidth = 44;
/// Room for every tool of the longest row, so that all of them are placed and none goes into the chevron.
constexpr float kSpareWidth = 100;

/// A well of `tools` picture tools in each of ten rows, in a shown window.
class FilledWell {
public:
    explicit FilledWell(int tools) : mWidth(tools * kToolWidth + kSpareWidth)
    {
        testing::GetNodeManager();
        datatransfer::RegisterCustomDataType(controls::kPictureToolBarItemType);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < tools; ++column)
                mItems.push_back(ToolBarItemInfo::CreatePictureButton(
                    static_cast<std::uint32_t>(row * tools + column + 1), row, column - tools / 2, 0, 0, true, L"", L"",
                    L"tool", true, true, {0, 0, kToolWidth, 25}));
        // A palette tool, dragged over the bar.
        mItems.push_back(ToolBarItemInfo::CreatePictureButton(kDragged, 0, 0, 0, 0, false, L"", L"", L"dragged", true,
                                                              true, {0, 0, kToolWidth, 25}));
        mWindow->UI_Show(true);
        mWell = mWindow->Add<ToolBarItemWell>({0, 0, mWidth, 300}, mName, controls::ControlListener(), nullptr,
                                              mChevronMap, mItems);
        mWell->SetMaxRows(kRows);
        mWell->UpdatedToolBarItems();
        mWell->SetEditingMode(true);
        mDrag.PutAsString(controls::kPictureToolBarItemType, controls::MakeToolBarItemDragText(mName, kDragged));
        testing::PumpMessages();
    }

    void ResizeAndBack()
    {
        mWell->UI_SetLocalRectF({0, 0, mWidth - 1, 300});
        mWell->UI_SetLocalRectF({0, 0, mWidth, 300});
    }

    /// Moves the preview from the tool right of the anchor to its neighbour and back.
    void DragOverNeighbours()
    {
        datatransfer::OS_ReceiveData data(mDrag.GetDataObject(), /*ownsReference=*/false);
        long effect = 0;
        const float centre = std::trunc(mWidth * 0.5f + 0.5f);
        for (const float x : {centre + 1.5f * kToolWidth, centre + 2.5f * kToolWidth})
            mWell->UI_HandleDragOver({x, 10}, data, effect);
        Consume(mItems.size());
    }

private:
    static constexpr std::uint32_t kDragged = 1000000;

    float mWidth;
    const UTF16String mName = L"Bench";
    ToolBarItemInfoList mItems;
    ToolBarItemWell::ChevronMap mChevronMap;
    testing::TestWindowPtr mWindow = MakeRef<TestWindow>(Rect32(0, 0, 400, 320));
    boost::intrusive_ptr<ToolBarItemWell> mWell;
    datatransfer::OS_SendData mDrag;
};

constexpr int kBarTools = 100;
constexpr int kNativeImageSize = 16;
constexpr Rect32 kBarWindow{0, 0, 600, 100};

/// A bar of picture tools in one row, made, laid out and released; no picture is asked for, as nothing paints.
void CreateToolBar(TestWindow& window)
{
    ToolBarItemInfoList tools;
    tools.reserve(kBarTools);
    for (int i = 0; i < kBarTools; ++i)
        tools.push_back(ToolBarItemInfo::CreatePictureButton(static_cast<std::uint32_t>(i + 1), 0, i - kBarTools / 2, 0,
                                                             static_cast<std::uint32_t>(i), true, L"SP_Play_Xs_N", L"",
                                                             L"tool", true, true, {0, 0, 24, 22}));
    const auto bar = window.Add<controls::UI_ToolBar>({0, 0, kBarTools * 24.0f + 200, 29}, L"Bench");
    bar->AddToolBarItems(tools, /*replace=*/true);
    bar->UI_SetLocalRectF({0, 0, kBarTools * 24.0f + 201, 29});
    bar->PrepareForDeletion();
    window.ChildRemove(bar);
}

/// The system's tool bar with as many buttons, each with a 16 x 16 picture of an image list.
void CreateNativeToolBar(HWND parent)
{
    const HIMAGELIST images = ImageList_Create(kNativeImageSize, kNativeImageSize, ILC_COLOR32, kBarTools, 0);
    const HDC screen = GetDC(nullptr);
    const HBITMAP strip = CreateCompatibleBitmap(screen, kNativeImageSize * kBarTools, kNativeImageSize);
    ReleaseDC(nullptr, screen);
    ImageList_Add(images, strip, nullptr);
    DeleteObject(strip);

    const HWND bar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT, 0, 0, 0, 0,
                                     parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(bar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    std::vector<TBBUTTON> buttons(kBarTools);
    for (int i = 0; i < kBarTools; ++i)
        buttons[static_cast<std::size_t>(i)] = {.iBitmap = i,
                                                .idCommand = i + 1,
                                                .fsState = TBSTATE_ENABLED,
                                                .fsStyle = BTNS_BUTTON,
                                                .bReserved = {},
                                                .dwData = 0,
                                                .iString = 0};
    SendMessageW(bar, TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    SendMessageW(bar, TB_AUTOSIZE, 0, 0);
    DestroyWindow(bar);
    ImageList_Destroy(images);
}

double CreateVersusNative()
{
    testing::GetNodeManager();
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    const auto window = MakeRef<TestWindow>(kBarWindow);
    window->UI_Show(true);
    testing::PumpMessages();
    ValidateRect(window->GetPlatformWindow(), nullptr);
    return TimeRatio([&] { CreateToolBar(*window); }, [&] { CreateNativeToolBar(window->GetPlatformWindow()); });
}

double LayoutGrowth()
{
    FilledWell many(kManyTools);
    FilledWell few(kFewTools);
    return TimeRatio([&] { many.ResizeAndBack(); }, [&] { few.ResizeAndBack(); });
}

double DragOverGrowth()
{
    FilledWell many(kManyTools);
    FilledWell few(kFewTools);
    return TimeRatio([&] { many.DragOverNeighbours(); }, [&] { few.DragOverNeighbours(); });
}

/// Two small nodes a tool, against one window and a record a button.
const Figure kCreate{"toolbars.create_vs_native", 2, CreateVersusNative};
/// One sort a row and a walk: ten times the tools, about ten times the work.
const Figure kLayoutGrowth{"toolbars.layout_growth", 15, LayoutGrowth};
/// Saving and restoring the records and one placement.
const Figure kDragOverGrowth{"toolbars.drag_over_growth", 15, DragOverGrowth};

} // namespace
} // namespace qelui::bench
