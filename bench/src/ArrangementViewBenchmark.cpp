#include "Benchmark.h"

#include <qelui/controls/layouts/UI_ArrangementView.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/UITest.h>

#include <random>

namespace qelui::bench {
namespace {

using testing::TestWindow;

constexpr int kMemberCount = 60;
constexpr Rect32 kFrame{0, 0, 380, 280};

/// A shown default arrangement view in a window of its own, which a host fills with tiles of mixed sizes.
class FilledView {
public:
    FilledView()
    {
        testing::GetNodeManager();
        mWindow->UI_Show(true);
        mView = mWindow->Add<ui::UI_ArrangementView>(RectF(kFrame));
    }

    /// Adds the tiles one by one and lets the loop take its turn, in which the view arranges them.
    void FillOneByOne()
    {
        AddTiles();
        testing::PumpMessages();
        Clear();
    }

    /// The same with arrangement held off until all are in.
    void FillInABatch()
    {
        {
            const arrange::ScDisableDynamicArrangement batch(*mView);
            AddTiles();
        }
        testing::PumpMessages();
        Clear();
    }

private:
    /// Held off as well, so that both ways take the same time for it.
    void Clear()
    {
        const arrange::ScDisableDynamicArrangement batch(*mView);
        mView->DeleteChildren();
    }

    void AddTiles()
    {
        std::mt19937 random(3);
        for (int i = 0; i < kMemberCount; ++i) {
            const auto tile = MakeRef<ui::UI_SubView>();
            tile->UI_SetLocalRectF({0, 0, 12.0f + random() % 30, 8.0f + random() % 14});
            tile->UI_Show(true);
            mView->ChildPushBack(tile);
        }
    }

    testing::TestWindowPtr mWindow = MakeRef<TestWindow>(kFrame);
    ui::UI_ArrangementViewPtr mView;
};

double AddsVersusBatch()
{
    FilledView view;
    return TimeRatio([&] { view.FillOneByOne(); }, [&] { view.FillInABatch(); });
}

/// The view arranges children added one by one once, so this stays near 1.
const Figure kViewAdds{"layout.view_adds", 2, AddsVersusBatch};

} // namespace
} // namespace qelui::bench
