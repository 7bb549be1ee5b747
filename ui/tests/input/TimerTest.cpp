/*
 * Runs node timers on a live message pump. Each test gives a node a callback through OnTick,
 * installs timers under an id and pumps messages until the expected ticks or the end of a wait.
 * LetTimersRun gives a timer that should be gone the time to show itself by ticking.
 */
#include "InputTest.h"

namespace qelui::ui::input_test {
namespace {

constexpr float kSoon = 0.01f;
constexpr float kNever = 1000;

class TimerTest : public InputTest {
protected:
    static void OnTick(UI_Node& node, std::function<bool(long)> function)
    {
        node.UI_InstallTimerNotifyFunction(MakeSharedFunction<bool(long)>(function));
    }

    static void LetTimersRun() { testing::PumpFor(testing::Milliseconds(60)); }
};

TEST_F(TimerTest, ATimerRepeatsUntilItsNodeAnswersFalse)
{
    Probe& view = Add(*mWindow, "view");
    int ticks = 0;
    // Ticks 1 and 2 answer true; on the third, ++ticks < 3 is false and the timer ends, so there
    // is none left to remove.
    OnTick(view, [&](long id) { return id == 5 && ++ticks < 3; });
    view.UI_InstallTimer(kSoon, 5);

    ASSERT_TRUE(testing::PumpUntil([&] { return ticks == 3; }));
    LetTimersRun();
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(view.UI_RemoveTimer(5));
}

TEST_F(TimerTest, AnIdBelongsToItsNodeAndInstallingItAgainReplacesTheTimer)
{
    Probe& a = Add(*mWindow, "a");
    Probe& b = Add(*mWindow, "b");
    const auto outside = MakeRef<Probe>();
    for (Probe* node : {&a, &b, outside.get()}) {
        OnTick(*node, [node](long) { return mLog.Add(NameOf(node)), true; });
        node->UI_InstallTimer(kSoon, 1);
        // Had the kSoon timer survived this second call, its tick would log the node's name.
        node->UI_InstallTimer(kNever, 1);
    }
    LetTimersRun();
    EXPECT_EQ(mLog.Take(), "");

    EXPECT_TRUE(a.UI_RemoveTimer(1));
    EXPECT_FALSE(a.UI_RemoveTimer(1));
    EXPECT_TRUE(b.UI_RemoveTimer(1));
    EXPECT_FALSE(outside->UI_RemoveTimer(1));
}

TEST_F(TimerTest, ATickMayDestroyItsNode)
{
    Probe& view = Add(*mWindow, "view");
    const UI_WeakNodeRef weakView(&view);
    OnTick(view, [&](long) { return Remove(view), false; });
    view.UI_InstallTimer(kSoon, 1);
    // Whichever timer ticks first removes the view while the other is still installed, so the
    // pumping afterwards covers a timer whose node is gone.
    view.UI_InstallTimer(kSoon, 2);

    EXPECT_TRUE(testing::PumpUntil([&] { return !weakView.Get(); }));
    LetTimersRun();
}

} // namespace
} // namespace qelui::ui::input_test
