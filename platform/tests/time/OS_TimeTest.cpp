#include <qelui/platform/time/OS_Time.h>
#include <qelui/testing/ManualClock.h>

#include <gtest/gtest.h>

namespace qelui::utility {
namespace {

TEST(OS_TimeTest, CurrentStampsDifferByTheCounter)
{
    testing::ManualClock clock;
    const OS_Time start = CurrentTime();
    clock.Advance(0.2505);
    EXPECT_TRUE(IsTimeValid(start));
    EXPECT_FALSE(IsTimeValid(OS_Time()));
    EXPECT_NEAR(CurrentTime() - start, 0.2505, 1e-6);
    EXPECT_NEAR(start - CurrentTime(), -0.2505, 1e-6);
}

TEST(OS_TimeTest, AMessageStampDiffersByTheLaggingAndWrappingTick)
{
    const OS_Time now = CurrentTime();
    PostMessageW(nullptr, WM_APP, 0, 0);
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_APP, WM_APP, PM_REMOVE));
    const OS_Time posted = OS_Time::GetLastMessageTime();

    EXPECT_GT(posted - now, 4.0);
    EXPECT_NEAR((now - posted) + (posted - now), 0x1p32 / 1000, 1e-3);
}

} // namespace
} // namespace qelui::utility
