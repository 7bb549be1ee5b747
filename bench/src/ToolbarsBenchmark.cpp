#include "Benchmark.h"

#include <qelui/controls/toolbars/ToolBarItemWell.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/UITest.h>
#include <qelui/ui/transfer/DataTypes.h>
#include <qelui/ui/transfer/OS_ReceiveData.h>
#include <qelui/ui/transfer/OS_SendData.h>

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

/// One sort a row and a walk: ten times the tools, about ten times the work.
const Figure kLayoutGrowth{"toolbars.layout_growth", 15, LayoutGrowth};
/// Saving and restoring the records and one placement.
const Figure kDragOverGrowth{"toolbars.drag_over_growth", 15, DragOverGrowth};

} // namespace
} // namespace qelui::bench
