#include "Benchmark.h"

#include <qelui/core/debug/DebugDatabase.h>
#include <qelui/core/debug/Trace.h>
#include <qelui/sharedviews/console/ConsoleView.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/UITest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qelui::bench {
namespace {

using sharedui::ConsoleView;
using testing::TestWindow;

constexpr int kThreads = 4;
constexpr int kTextsPerThread = 25'000;
constexpr int kManyBurst = 100'000, kFewBurst = 10'000;
constexpr int kManyKeys = 20'000, kFewKeys = 2'000;
constexpr RectF kConsoleFrame{0, 0, 600, 400};
constexpr int kFewRounds = 5;

const StdString kText(40, 'x');

struct ConsoleInWindow {
    ConsoleInWindow()
    {
        window->UI_Show(true);
        console->UI_SetLocalRectF(kConsoleFrame);
        window->ChildPushBack(console);
        console->UI_Show(true);
    }
    ~ConsoleInWindow() { window->ChildRemove(console); }

    /// The node manager comes first, for the window to register with.
    static testing::TestWindowPtr MakeWindow()
    {
        testing::GetNodeManager();
        return MakeRef<TestWindow>(Rect32{0, 0, 640, 440});
    }

    testing::TestWindowPtr window = MakeWindow();
    boost::intrusive_ptr<ConsoleView> console = MakeRef<ConsoleView>(testing::GetNodeManager().GetOSDrawSupplier());
};

/// Runs `post` for each text on kThreads threads at once, `count` texts in all, and waits for them.
void PostFromThreads(int count, const std::function<void()>& post)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < count / kThreads; ++i)
                post();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

double PostVersusMutex()
{
    // The console is destroyed before its display ever runs: only the posting is measured.
    ConsoleInWindow host;
    std::mutex mutex;
    std::vector<std::string> texts;
    return TimeRatio([&] { PostFromThreads(kThreads * kTextsPerThread, [&] { host.console->PostBuffer(kText); }); },
                     [&] {
                         texts.clear();
                         PostFromThreads(kThreads * kTextsPerThread, [&] {
                             const std::lock_guard lock(mutex);
                             texts.push_back(kText);
                         });
                     });
}

double BurstGrowth()
{
    ConsoleInWindow host;
    ConsoleView::kMaxLineCount = 0;
    const auto burst = [&](int count) {
        host.console->ClearOutput();
        PostFromThreads(count, [&] { host.console->PostBuffer(kText); });
        testing::PumpMessages();
    };
    const double ratio = TimeRatio([&] { burst(kManyBurst); }, [&] { burst(kFewBurst); }, kFewRounds);
    ConsoleView::kMaxLineCount = 500;
    return ratio;
}

double KeyTreeGrowth()
{
    // The debug database and the trace categories only grow: the many keys are trace categories and the few debug
    // keys, so that both views measure the same key column.
    for (int i = 0; i < kManyKeys; ++i)
        qelcore::debug::SetTraceVolume("bench.category." + std::to_string(i), 5);
    for (int i = 0; i < kFewKeys; ++i)
        qelcore::debug::DebugDatabase::Instance().SetEntry("bench.key." + std::to_string(i), "value");
    ConsoleInWindow host;
    const auto show = [&](ConsoleView::ViewState state) {
        host.console->ShowView(ConsoleView::kConsole);
        host.console->ShowView(state);
        host.window->UI_Invalidate();
        UpdateWindow(host.window->GetPlatformWindow());
    };
    return TimeRatio([&] { show(ConsoleView::kTraceCategories); }, [&] { show(ConsoleView::kDebugKeys); }, kFewRounds);
}

const Figure kPostVersusMutex{"console.post_vs_mutex", 1, PostVersusMutex};
const Figure kBurstGrowth{"console.burst_growth", 15, BurstGrowth};
const Figure kKeyTreeGrowth{"console.key_tree_growth", 15, KeyTreeGrowth};

} // namespace
} // namespace qelui::bench
