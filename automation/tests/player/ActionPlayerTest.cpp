#include <qelui/automation/actions/ActionSerializer.h>
#include <qelui/automation/actions/KeyboardAction.h>
#include <qelui/automation/player/ActionPlayer.h>
#include <qelui/platform/time/OS_Time.h>

#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace qelui::automateui {
namespace {

using namespace qelui::testing;
using qelcore::utility::MakeRef;
using qelcore::utility::MakeSharedFunction;

/// An action that notes when it played, relative to `origin`, and may do something as it plays.
class NotingAction : public Action {
public:
    NotingAction(double timestamp, std::vector<double>& playTimes, const utility::OS_Time& origin,
                 std::function<void()> onPlay = {})
        : mPlayTimes(playTimes), mOrigin(origin), mOnPlay(std::move(onPlay))
    {
        SetTimestamp(timestamp);
    }
    bool Play() override
    {
        mPlayTimes.push_back(utility::CurrentTime() - mOrigin);
        if (mOnPlay)
            mOnPlay();
        return true;
    }
    bool Serialize(qelcore::proplist::PropList&) const override { return false; }
    bool Deserialize(const qelcore::proplist::PropList&) override { return false; }

private:
    std::vector<double>& mPlayTimes;
    const utility::OS_Time& mOrigin;
    std::function<void()> mOnPlay;
};

class ActionPlayerTest : public UITest {
protected:
    ActionPlayerTest() { ActionPlayer::NotifyWhenChanged(mNotify); }
    ~ActionPlayerTest() override
    {
        mNotify->clear();
        ActionPlayer::ShutDown();
    }

    ActionPtr Noting(double timestamp, std::function<void()> onPlay = {})
    {
        return MakeRef<NotingAction>(timestamp, mPlayTimes, mOrigin, std::move(onPlay));
    }

    std::vector<double> mPlayTimes;
    utility::OS_Time mOrigin = utility::CurrentTime();
    std::vector<bool> mStates;
    std::function<void()> mOnChange;
    qelcore::utility::SharedFunction<void()> mNotify = MakeSharedFunction([this] {
        mStates.push_back(ActionPlayer::IsPlaying());
        if (mOnChange)
            mOnChange();
    });
};

constexpr double kTimerSlack = 0.005;

TEST_F(ActionPlayerTest, ActionsPlayAtTheirTimesAndThePlayerGoesAway)
{
    ActionPlayer& player = ActionPlayer::GetInstance();
    player.AppendActions({Noting(0.0), Noting(0.3), nullptr, Noting(0.45)});
    EXPECT_EQ(player.GetQueueSize(), 3u);
    mOrigin = utility::CurrentTime();
    player.StartPlaying();
    ASSERT_TRUE(PumpUntil([&] { return !ActionPlayer::IsPlaying(); }));
    ASSERT_EQ(mPlayTimes.size(), 3u);
    EXPECT_GE(mPlayTimes[1], 0.3 - kTimerSlack);
    EXPECT_GE(mPlayTimes[2], 0.45 - kTimerSlack);
    EXPECT_LE(mPlayTimes[0], mPlayTimes[1]);
    EXPECT_THAT(mStates, ::testing::ElementsAre(true, false));
    // A fresh player, with an empty queue.
    EXPECT_EQ(ActionPlayer::GetInstance().GetQueueSize(), 0u);
}

TEST_F(ActionPlayerTest, AnEmptyQueueStopsAtOnce)
{
    ActionPlayer::GetInstance().StartPlaying();
    EXPECT_THAT(mStates, ::testing::ElementsAre(true, false));
    EXPECT_FALSE(ActionPlayer::IsPlaying());
}

TEST_F(ActionPlayerTest, InsertAndAppendShiftTimestamps)
{
    ActionPlayer& player = ActionPlayer::GetInstance();
    const ActionPtr last = Noting(5.0);
    player.AppendActions({last});
    const ActionList appended{Noting(0.0), Noting(1.0)};
    player.AppendActions(appended);
    EXPECT_EQ(appended[0]->GetTimestamp(), 5.0);
    EXPECT_EQ(appended[1]->GetTimestamp(), 6.0);

    // Not playing: inserted actions keep their times and the queue moves back by the last of them.
    const ActionList inserted{Noting(0.1), Noting(0.2)};
    player.InsertActions(inserted);
    EXPECT_EQ(inserted[1]->GetTimestamp(), 0.2);
    EXPECT_DOUBLE_EQ(last->GetTimestamp(), 5.2);
    EXPECT_EQ(player.GetQueueSize(), 5u);
}

TEST_F(ActionPlayerTest, InsertedWhilePlayingPlaysRelativeToNow)
{
    ActionPlayer& player = ActionPlayer::GetInstance();
    const ActionPtr later = Noting(0.6);
    ActionList inserted{Noting(0.05), Noting(0.1)};
    player.AppendActions({Noting(0.2, [&] { ActionPlayer::GetInstance().InsertActions(inserted); }), later});
    mOrigin = utility::CurrentTime();
    player.StartPlaying();
    ASSERT_TRUE(PumpUntil([&] { return !ActionPlayer::IsPlaying(); }));
    ASSERT_EQ(mPlayTimes.size(), 4u);
    EXPECT_GE(mPlayTimes[1], 0.25 - kTimerSlack);
    EXPECT_GE(mPlayTimes[2], 0.3 - kTimerSlack);
    EXPECT_GE(later->GetTimestamp(), 0.7 - kTimerSlack);
    EXPECT_GE(mPlayTimes[3], 0.7 - kTimerSlack);
}

TEST_F(ActionPlayerTest, CallbacksAndActionsThatEndThePlay)
{
    const struct {
        const char* name;
        std::function<void()> act;
    } kCases[] = {
        {"end", [] { ActionPlayer::GetInstance().EndPlaying(); }},
        {"stop", [] { ActionPlayer::GetInstance().StopPlaying(); }},
        {"shut down", [] { ActionPlayer::ShutDown(); }},
        {"restart", [] { ActionPlayer::GetInstance().StartPlaying(); }},
    };
    for (const auto& test : kCases) {
        mPlayTimes.clear();
        ActionPlayer& player = ActionPlayer::GetInstance();
        player.AppendActions({Noting(0, test.act), Noting(0.05), Noting(0.1)});
        player.StartPlaying();
        EXPECT_TRUE(PumpUntil([&] { return !ActionPlayer::IsPlaying(); })) << test.name;
        EXPECT_GE(mPlayTimes.size(), 1u) << test.name;
        ActionPlayer::ShutDown();
    }
    // A state callback that ends the play that is starting.
    mOnChange = [] {
        if (ActionPlayer::IsPlaying())
            ActionPlayer::GetInstance().EndPlaying();
    };
    mPlayTimes.clear();
    ActionPlayer::GetInstance().AppendActions({Noting(0)});
    ActionPlayer::GetInstance().StartPlaying();
    PumpFor(Milliseconds(50));
    EXPECT_TRUE(mPlayTimes.empty());
    EXPECT_FALSE(ActionPlayer::IsPlaying());
}

TEST_F(ActionPlayerTest, WaitsFromScriptsAreCappedOrZero)
{
    // A timestamp beyond any timer, and one that is no number, from a damaged script.
    for (const double timestamp : {1e300, std::numeric_limits<double>::quiet_NaN()}) {
        mPlayTimes.clear();
        ActionPlayer& player = ActionPlayer::GetInstance();
        player.AppendActions({Noting(timestamp)});
        player.StartPlaying();
        PumpFor(Milliseconds(50));
        if (std::isnan(timestamp))
            EXPECT_EQ(mPlayTimes.size(), 1u); // NaN waits nothing
        else
            EXPECT_TRUE(mPlayTimes.empty() && ActionPlayer::IsPlaying());
        ActionPlayer::GetInstance().EndPlaying();
    }
}

TEST_F(ActionPlayerTest, LoadingStopsAndReplacesTheQueue)
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const UTF16String path = UTF16String(folder) + L"player-script.xml";
    ActionSerializer().Serialize({MakeRef<KeyboardAction>(KeyboardAction::kNone, 'A')}, path);

    ActionPlayer& player = ActionPlayer::GetInstance();
    player.AppendActions({Noting(10), Noting(11)});
    player.StartPlaying();
    ASSERT_TRUE(ActionPlayer::IsPlaying());
    player.LoadActionsFromFile(path);
    EXPECT_FALSE(ActionPlayer::IsPlaying());
    EXPECT_EQ(player.GetQueueSize(), 1u);
    DeleteFileW(path.c_str());
}

} // namespace
} // namespace qelui::automateui
