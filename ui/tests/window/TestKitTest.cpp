#include "window/ProbeView.h"

#include <qelui/core/threads/MainThread.h>
#include <qelui/testing/ProgressWatchdog.h>

#include <gtest/gtest-spi.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace qelui::ui::window_tests {
namespace {

using TestKit = UITest;

void RunModalLoop(const bool& done)
{
    MSG message;
    while (!done && GetMessageW(&message, nullptr, 0, 0))
        DispatchMessageW(&message);
}

TEST_F(TestKit, ADelayedCallActsInsideAModalLoop)
{
    bool done = false;
    const ModalWatchdog watchdog;
    const DelayedCall call([&] { done = true; });
    RunModalLoop(done);
    EXPECT_TRUE(done);
}

TEST_F(TestKit, PumpingUntilIdleRunsTheCallsThatWaitForTheMainThreadsPace)
{
    // A worker's call that comes after the batch of the one before waits for the wake timer of that batch, with no
    // message waiting meanwhile; a tablet's touch-up that came so would be left for the next pump.
    std::atomic<int> ran = 0;
    const auto postFromWorker = [&] {
        std::jthread([&] { qelcore::threads::AsyncCallFromMainThread([&] { ++ran; }); }).join();
    };
    postFromWorker();
    ASSERT_TRUE(PumpUntil([&] { return ran == 1; }));
    postFromWorker();
    PumpMessages();
    EXPECT_EQ(ran, 2);
}

TEST_F(TestKit, AHangingLoopAndAnUntakenErrorFailTheTest)
{
    EXPECT_NONFATAL_FAILURE((ModalWatchdog(Milliseconds(50)), RunModalLoop(false)), "modal loop");
    EXPECT_NONFATAL_FAILURE((ErrorLog(), GuardedCall([] { throw std::runtime_error("lost"); })), "lost");
}

TEST(ProgressWatchdog, ReportsACounterThatStandsStillAndNotOneThatMoves)
{
    using namespace std::chrono_literals;
    constexpr auto kDeadline = 200ms;
    constexpr auto kStep = 5ms;
    constexpr int kDeadlinesOfProgress = 4;
    constexpr auto kLongestReport = 5s;
    using Clock = std::chrono::steady_clock;

    std::atomic<int> stalls = 0;
    ProgressWatchdog::Counter progress = 0;
    {
        const ProgressWatchdog watchdog(progress, kDeadline, [&] { ++stalls; });
        for (const auto end = Clock::now() + kDeadlinesOfProgress * kDeadline; Clock::now() < end;) {
            std::this_thread::sleep_for(kStep);
            ++progress;
        }
    }
    EXPECT_EQ(stalls, 0) << "a run that moves on is no hang";

    const auto start = Clock::now();
    {
        const ProgressWatchdog watchdog(progress, kDeadline, [&] { ++stalls; });
        while (stalls == 0 && Clock::now() - start < kLongestReport)
            std::this_thread::sleep_for(kStep);
        EXPECT_GE(Clock::now() - start, kDeadline) << "it waits a whole deadline";
        // It reports once, and its watch has ended: waiting on does not report again.
        std::this_thread::sleep_for(3 * kDeadline);
    }
    EXPECT_EQ(stalls, 1);
}

TEST_F(WindowTest, AWindowThatAnAnimationRepaintsWithoutEndLetsThePumpAndRealClicksEnd)
{
    // Each paint takes longer than the timer's period, so that a tick is always due.
    constexpr float kTimerSeconds = 0.01f;
    constexpr DWORD kPaintMilliseconds = 30;
    constexpr long kAnimationTimer = 1;
    constexpr int kFewPaints = 4;

    const auto view = mWindow->Add<ProbeView>({10, 10, 100, 100});
    int paints = 0;
    view->onDraw = [&paints] {
        ++paints;
        Sleep(kPaintMilliseconds);
    };
    view->UI_InstallTimerNotifyFunction(MakeSharedFunction<bool(long)>([this](long) {
        mWindow->UI_Invalidate();
        return true;
    }));
    view->UI_InstallTimer(kTimerSeconds, kAnimationTimer);
    PumpFor(Milliseconds(100));

    paints = 0;
    PumpMessages();
    EXPECT_LE(paints, kFewPaints);

    // Twice where the pointer rests: each step pumps, and the second press comes without a move.
    InputDriver user(*mWindow, InputRoute::System);
    user.Click(*view);
    user.Click(*view);
    EXPECT_EQ(view->MouseEvents(MouseEvent::Action::ButtonDown).size(), 2u);
    view->UI_RemoveTimer(kAnimationTimer);
}

} // namespace
} // namespace qelui::ui::window_tests
