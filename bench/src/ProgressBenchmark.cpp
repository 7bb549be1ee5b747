#include "Benchmark.h"

#include <qelui/core/threads/MainThread.h>
#include <qelui/dialogs/progress/ProgressCategoryContainerViewController.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/UITest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

namespace qelui::bench {
namespace {

using namespace utility;
using testing::TestWindow;

constexpr int kPostedCalls = 100'000;
constexpr int kManyItems = 10'000, kFewItems = 1'000;
constexpr int kNotifications = 1'000;
constexpr Rect32 kFrame{0, 0, 600, 400};
/// Each round builds or feeds thousands of rows: fewer rounds keep the run short.
constexpr int kRounds = 5;
/// A round of posted calls takes a few milliseconds: enough of them for a median that one slow round does not move.
constexpr int kPostRounds = 15;

/// Runs the calls posted so far on this, the main thread.
void RunPostedCalls()
{
    std::atomic<bool> done = false;
    qelcore::threads::AsyncCallFromMainThread([&done] { done = true; });
    (void)testing::PumpUntil([&] { return done.load(); }, testing::Milliseconds(60'000));
}

double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// The time that a worker takes to make the calls, while the main thread waits for it, and then the time that the
/// main thread takes to run what they posted, to the last. Had the main thread run the calls as they came, the time
/// would mostly be its waits for the pace at which it takes calls from other threads: a timer's period after a batch,
/// of this round or of the one before, as the two threads happen to meet.
double PostAndRunSeconds(const std::function<void()>& calls)
{
    double posting = 0;
    std::thread worker([&] { posting = Seconds(calls); });
    worker.join();
    return posting + Seconds(RunPostedCalls);
}

double PostOverhead()
{
    testing::GetNodeManager();
    const auto item = MakeRef<ProgressItem>(StdString("Job"));
    const auto progress = [&] {
        return PostAndRunSeconds([&] {
            for (int i = 1; i <= kPostedCalls; ++i)
                item->SetProgress(static_cast<float>(i), kPostedCalls);
        });
    };
    const auto plain = [] {
        return PostAndRunSeconds([] {
            for (int i = 0; i < kPostedCalls; ++i)
                qelcore::threads::AsyncCallFromMainThread([] {});
        });
    };
    // After a round of each to warm up, the two take turns, so that a change in the machine's load falls on both.
    progress();
    plain();
    std::vector<double> progressTimes, plainTimes;
    for (int round = 0; round < kPostRounds; ++round) {
        progressTimes.push_back(progress());
        plainTimes.push_back(plain());
    }
    return Median(progressTimes) / Median(plainTimes);
}

/// The container's view in a shown window over one category of that many items. Only the work is timed.
class ContainerView {
public:
    explicit ContainerView(int items) : mItemCount(items)
    {
        testing::GetNodeManager();
        mWindow->UI_Show(true);
    }

    ~ContainerView()
    {
        Detach();
        Leave();
    }

    /// A new category of the items in the container, its notifications delivered.
    void Enter()
    {
        mCategory = ProgressCategoryContainer::GetInstance().GetOrCreateProgressCategory(StdString("Benchmark ") +
                                                                                         std::to_string(mItemCount));
        mItems.clear();
        for (int i = 0; i < mItemCount; ++i)
            mItems.push_back(mCategory->CreateProgressItem("Job " + std::to_string(i)));
        RunPostedCalls();
    }

    void Leave()
    {
        if (mCategory)
            ProgressCategoryContainer::GetInstance().RemoveProgressCategory(mCategory);
        mCategory.reset();
        mItems.clear();
        RunPostedCalls();
    }

    void Attach()
    {
        mParent = mWindow->Add<ui::UI_SubView>(RectF(kFrame));
        mViews = boost::make_shared<ProgressCategoryContainerViewController>(
            ui::UI_NodeManager::Get()->GetOSDrawSupplier(), UTF16String());
        mViews->AttachProgressCategoryContainerTree(mParent);
        mViews->UpdateSize(mParent->UI_GetLocalRectF());
        // The first paint makes the category's views, the second the rows of its items in view.
        mWindow->UI_UpdateNow();
        mWindow->UI_UpdateNow();
    }

    void Detach()
    {
        mViews.reset();
        if (mParent)
            mWindow->ChildRemove(mParent);
        mParent.reset();
    }

    void Notify(unsigned seed)
    {
        std::mt19937 dice(seed);
        for (int i = 0; i < kNotifications; ++i) {
            const ProgressItemPtr& item = mItems[dice() % mItems.size()];
            item->SetProgress(static_cast<float>(dice() % 100), 100);
        }
        RunPostedCalls();
        mWindow->UI_UpdateNow();
    }

private:
    int mItemCount;
    testing::TestWindowPtr mWindow = MakeRef<TestWindow>(kFrame);
    ProgressCategoryPtr mCategory;
    std::vector<ProgressItemPtr> mItems;
    ui::UI_SubViewPtr mParent;
    ProgressCategoryContainerViewControllerPtr mViews;
};

/// The median time of `work` for the many items over that for the few, with set-up and tidying left out.
double GrowthRatio(int manyItems, int fewItems, const std::function<void(ContainerView&)>& setUp,
                   const std::function<void(ContainerView&)>& work, const std::function<void(ContainerView&)>& tidy)
{
    ContainerView many(manyItems), few(fewItems);
    std::vector<double> manyTimes, fewTimes;
    for (int round = 0; round <= kRounds; ++round) {
        for (auto [view, times] : {std::pair{&many, &manyTimes}, std::pair{&few, &fewTimes}}) {
            setUp(*view);
            const double seconds = Seconds([&] { work(*view); });
            tidy(*view);
            if (round > 0) // the first round warms up
                times->push_back(seconds);
        }
    }
    return Median(manyTimes) / Median(fewTimes);
}

double AttachGrowth()
{
    return GrowthRatio(
        kManyItems, kFewItems, [](ContainerView& view) { view.Enter(); }, [](ContainerView& view) { view.Attach(); },
        [](ContainerView& view) {
            view.Detach();
            view.Leave();
        });
}

double NotifyGrowth()
{
    unsigned seed = 1;
    return GrowthRatio(
        kManyItems, kFewItems,
        [](ContainerView& view) {
            view.Enter();
            view.Attach();
        },
        [&seed](ContainerView& view) { view.Notify(seed++); },
        [](ContainerView& view) {
            view.Detach();
            view.Leave();
        });
}

/// One uncontended lock and one small allocation more a call than the bare main-thread call.
const Figure kPostOverhead{"progress.post_overhead", 2, PostOverhead};
/// Rows are appended without layout and sorted once; entries are found through maps.
const Figure kAttachGrowth{"progress.attach_growth", 15, AttachGrowth};
/// The first notification of a round is shown at once and walks all items for the summary; the others come within its
/// frame and are held, and shown together at the frame's end, after the timed part: about 1.3, where a walk for every
/// notification gave about 6.
const Figure kNotifyGrowth{"progress.notify_growth", 15, NotifyGrowth};

} // namespace
} // namespace qelui::bench
