#include "Benchmark.h"

#include <qelui/controls/popups/UI_PathBar.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/UITest.h>

namespace qelui::bench {
namespace {

using controls::UI_PathBar;
using testing::TestWindow;

constexpr Rect32 kFrame{0, 0, 400, 60};
constexpr RectF kBarFrame{0, 0, 300, 24};
constexpr int kFewAtoms = 40;
constexpr int kManyAtoms = 400;
/// Every third atom has an arrow of its own.
constexpr int kArrowEvery = 3;

/// A bar in a shown window that is filled anew in one batch, the last atom depressed, and whose whole path opens in
/// its popup and closes again.
class FilledBar {
public:
    explicit FilledBar(int atoms) : mAtoms(atoms)
    {
        testing::GetNodeManager();
        mWindow->UI_Show(true);
        mBar = mWindow->Add<UI_PathBar>(kBarFrame);
        mNames.reserve(static_cast<std::size_t>(atoms));
        for (int i = 0; i < atoms; ++i)
            mNames.push_back(L"Folder " + std::to_wstring(i));
        testing::PumpMessages();
    }

    void FillAndShowTheWholePath()
    {
        {
            const controls::UI_ScUpdatePathBar batch(mBar.get());
            for (int i = 0; i < mAtoms; ++i)
                mBar->AddPathAtom(nullptr, mNames[static_cast<std::size_t>(i)], nullptr, nullptr, i % kArrowEvery == 0,
                                  i == mAtoms - 1);
        }
        mBar->OpenWholePathPopup();
        mBar->ClosePopup();
        Consume(mBar->GetElements().size());
    }

private:
    int mAtoms;
    std::vector<UTF16String> mNames;
    testing::TestWindowPtr mWindow = MakeRef<TestWindow>(kFrame);
    boost::intrusive_ptr<UI_PathBar> mBar;
};

double PathBarGrowth()
{
    FilledBar many(kManyAtoms);
    FilledBar few(kFewAtoms);
    return TimeRatio([&] { many.FillAndShowTheWholePath(); }, [&] { few.FillAndShowTheWholePath(); });
}

/// Each atom is measured, placed and copied once: ten times the atoms, ten times the work.
const Figure kPathBarGrowth{"popups.pathbar_growth", 15, PathBarGrowth};

} // namespace
} // namespace qelui::bench
