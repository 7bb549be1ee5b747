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

} // namespace
} // namespace qelui::ui::window_tests
