#include "window/ProbeView.h"

#include <gtest/gtest-spi.h>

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

TEST_F(TestKit, AHangingLoopAndAnUntakenErrorFailTheTest)
{
    EXPECT_NONFATAL_FAILURE((ModalWatchdog(Milliseconds(50)), RunModalLoop(false)), "modal loop");
    EXPECT_NONFATAL_FAILURE((ErrorLog(), GuardedCall([] { throw std::runtime_error("lost"); })), "lost");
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
