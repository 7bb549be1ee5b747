#include <qelui/automation/actions/ActionSerializer.h>
#include <qelui/automation/actions/KeyboardAction.h>
#include <qelui/automation/actions/MenuAction.h>
#include <qelui/automation/actions/MouseAction.h>
#include <qelui/automation/player/ActionPlayer.h>
#include <qelui/platform/time/OS_Time.h>

#include <qelui/testing/ManualClock.h>
#include <qelui/testing/UITest.h>

#include "../actions/FakeInput.h"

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

/// Counts the fires of the player's timer as the message loop takes them, so that a case can wait for the player to
/// have looked at its queue rather than for a time.
class PlayerTimerFires {
public:
    PlayerTimerFires() : mHook(SetWindowsHookExW(WH_GETMESSAGE, &Hook, nullptr, GetCurrentThreadId())) { sCount = 0; }
    ~PlayerTimerFires() { UnhookWindowsHookEx(mHook); }
    PlayerTimerFires(const PlayerTimerFires&) = delete;
    PlayerTimerFires& operator=(const PlayerTimerFires&) = delete;

    int Count() const { return sCount; }
    /// Pumps until the timer has fired `fires` more times, or `instead` holds.
    [[nodiscard]] bool PumpFires(int fires, const std::function<bool()>& instead) const
    {
        const int until = sCount + fires;
        return PumpUntil([&] { return sCount >= until || instead(); });
    }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM removal, LPARAM message)
    {
        const auto* msg = reinterpret_cast<const MSG*>(message);
        if (code == HC_ACTION && removal == PM_REMOVE && msg->message == WM_TIMER && IsPlayerWindow(msg->hwnd))
            ++sCount;
        return CallNextHookEx(nullptr, code, removal, message);
    }
    static bool IsPlayerWindow(HWND window)
    {
        constexpr wchar_t kPlayerTitle[] = L"OS_ActionPlayerWindow";
        wchar_t title[std::size(kPlayerTitle) + 1] = {};
        GetWindowTextW(window, title, static_cast<int>(std::size(title)));
        return UTF16StringView(title) == kPlayerTitle;
    }

    static inline int sCount = 0;
    HHOOK mHook;
};

/// A window that is not shown yet, as a dialog that a step opens, with a node that steps aim at.
struct LateWindow {
    LateWindow()
    {
        window->UI_SetNodeID("Late");
        target->UI_SetNodeID("Target");
        window->UI_Show(false);
        PumpUntilSettled();
    }
    bool Shown() const { return IsWindowVisible(window->GetPlatformWindow()) != FALSE; }
    ParentToChildIdContainer Path() const { return ParentToChildIdContainer(target, nullptr); }
    void Show(bool show)
    {
        window->UI_Show(show);
        PumpUntilSettled();
    }

    TestWindowPtr window = MakeRef<TestWindow>(Rect32(120, 120, 200, 100));
    ui::UI_NodePtr target = window->Add({10, 10, 50, 20});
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
    /// An action at the time aimed at the late window's node, which notes whether the window was shown as it played.
    ActionPtr AimedAtLate(double timestamp, std::function<void()> onPlay = {})
    {
        ActionPtr action = Noting(timestamp, [this, onPlay = std::move(onPlay)] {
            mShownAtPlay.push_back(mLate.Shown());
            if (onPlay)
                onPlay();
        });
        action->SetNodeIdentifier(mLate.Path());
        return action;
    }
    std::vector<bool> mShownAtPlay;
    LateWindow mLate;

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

TEST_F(ActionPlayerTest, AStepWaitsForItsWindowAfterAPlayThatWasStoppedWhileItWaited)
{
    ManualClock clock;
    const PlayerTimerFires fires;
    const auto played = [&] { return !mPlayTimes.empty(); };
    ActionPlayer& player = ActionPlayer::GetInstance();
    player.AppendActions({AimedAtLate(0)});
    player.StartPlaying();
    ASSERT_TRUE(fires.PumpFires(2, played));
    player.StopPlaying();
    EXPECT_TRUE(mPlayTimes.empty());

    // Later than the longest wait since the first play began to wait, the next play's step waits again.
    clock.Advance(ActionPlayer::kLongestTargetWait + 1);
    player.StartPlaying();
    ASSERT_TRUE(fires.PumpFires(2, played));
    EXPECT_TRUE(mPlayTimes.empty()) << "played into a hidden window";
    mLate.Show(true);
    ASSERT_TRUE(PumpUntil([] { return !ActionPlayer::IsPlaying(); }));
    EXPECT_THAT(mShownAtPlay, ::testing::ElementsAre(true));
}

TEST_F(ActionPlayerTest, AStepWaitsForTheNodeItNamesInAWindowThatIsThere)
{
    // The second of two rows of one id, as a view adds rows once the work of the steps before reaches it: until it is
    // there, the path would find the first row alone.
    const PlayerTimerFires fires;
    mLate.Show(true);
    const auto row = [&] {
        ui::UI_NodePtr node = mLate.window->Add({10, 40, 50, 20});
        node->UI_SetNodeID("Row");
        return node;
    };
    row();
    const ui::UI_NodePtr second = row();
    const ActionPtr action = Noting(0);
    action->SetNodeIdentifier(ParentToChildIdContainer(second, nullptr));
    mLate.window->ChildRemove(second);
    ActionPlayer& player = ActionPlayer::GetInstance();
    player.AppendActions({action});
    player.StartPlaying();
    const auto played = [&] { return !mPlayTimes.empty(); };
    ASSERT_TRUE(fires.PumpFires(2, played));
    EXPECT_TRUE(mPlayTimes.empty()) << "played before its node was there";
    row();
    EXPECT_TRUE(PumpUntil(played));
}

TEST_F(ActionPlayerTest, APressWaitsUntilAPopupOverItsWindowHasGone)
{
    // A popup that the steps before closed, as a flyout closed by Return, may not have gone yet: a press for the window
    // under it would only close it.
    const FakeInput input;
    const PlayerTimerFires fires;
    mLate.Show(true);
    SetForegroundWindow(mLate.window->GetPlatformWindow());
    const HWND popup = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 130, 130, 40, 40, nullptr,
                                       nullptr, nullptr, nullptr);
    ASSERT_TRUE(popup);
    SetForegroundWindow(popup);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == popup; }));
    const auto click = MakeRef<MouseAction>();
    click->SetActionType(MouseAction::kClick);
    click->SetButton(MouseAction::kLeft);
    click->SetNumClicks(1);
    click->SetLocation({5, 5});
    click->SetNodeIdentifier(mLate.Path());
    ActionPlayer& player = ActionPlayer::GetInstance();
    player.AppendActions({click});
    player.StartPlaying();
    ASSERT_TRUE(fires.PumpFires(2, [&] { return !input.sent.empty(); }));
    EXPECT_TRUE(input.sent.empty()) << "pressed while the popup was open";
    DestroyWindow(popup);
    EXPECT_TRUE(PumpUntil([&] { return !input.sent.empty(); }));
}

/// A pick of a menu of the kind `Pick` that notes that it played rather than sending its keys.
template <class Pick>
class NotingPick : public Pick {
public:
    explicit NotingPick(bool& played) : mPlayed(played) {}
    bool Play() override
    {
        mPlayed = true;
        return true;
    }

private:
    bool& mPlayed;
};

TEST_F(ActionPlayerTest, OnlyAPickFromAContextMenuWaitsForAMenuToBeOpen)
{
    // With no menu open and the clock standing still, so that no wait runs out.
    ManualClock clock;
    const PlayerTimerFires fires;
    bool played = false;
    struct Case {
        const char* name;
        ActionPtr pick;
        bool plays;
    };
    const Case cases[] = {
        {"from a menu bar", MakeRef<NotingPick<MenuItemAction>>(played), true},
        {"from a context menu", MakeRef<NotingPick<ContextMenuItemAction>>(played), false},
    };
    for (const auto& [name, pick, plays] : cases) {
        SCOPED_TRACE(name);
        played = false;
        ActionPlayer& player = ActionPlayer::GetInstance();
        player.AppendActions({pick});
        player.StartPlaying();
        ASSERT_TRUE(fires.PumpFires(2, [&] { return played; }));
        EXPECT_EQ(played, plays);
        ActionPlayer::ShutDown();
        PumpUntilSettled();
    }
}

TEST_F(ActionPlayerTest, EachStepWaitsForItsWindowFromWhenItComesDue)
{
    // Two steps aimed at one window that shows late each time, the second step longer after the first than the
    // longest wait.
    ManualClock clock;
    const PlayerTimerFires fires;
    constexpr double kLate = 0.3;
    const double second = ActionPlayer::kLongestTargetWait;
    ActionPlayer& player = ActionPlayer::GetInstance();
    player.AppendActions({AimedAtLate(0,
                                      [&] {
                                          mLate.window->UI_Show(false);
                                          clock.Advance(second - kLate);
                                      }),
                          AimedAtLate(second)});
    player.StartPlaying();
    for (int step = 0; step < 2; ++step) {
        const auto played = [&] { return mPlayTimes.size() > static_cast<std::size_t>(step); };
        ASSERT_TRUE(fires.PumpFires(2, played)) << step;
        EXPECT_EQ(mPlayTimes.size(), static_cast<std::size_t>(step)) << "step " << step << " did not wait";
        clock.Advance(kLate);
        mLate.Show(true);
        ASSERT_TRUE(PumpUntil(played)) << step;
        PumpUntilSettled();
    }
    EXPECT_THAT(mShownAtPlay, ::testing::ElementsAre(true, true));
    EXPECT_FALSE(ActionPlayer::IsPlaying());
}

TEST_F(ActionPlayerTest, AStepPutInFrontOfAWaitingOneWaitsFromItsOwnStart)
{
    ManualClock clock;
    const PlayerTimerFires fires;
    const auto played = [&] { return !mPlayTimes.empty(); };
    ActionPlayer& player = ActionPlayer::GetInstance();
    player.AppendActions({AimedAtLate(0)});
    player.StartPlaying();
    ASSERT_TRUE(fires.PumpFires(2, played));
    // Near the end of the first step's longest wait a step goes in front of it, and then the first one's wait runs out.
    constexpr double kBeforeTheEnd = 0.5;
    clock.Advance(ActionPlayer::kLongestTargetWait - kBeforeTheEnd);
    player.InsertActions({AimedAtLate(0)});
    clock.Advance(2 * kBeforeTheEnd);
    ASSERT_TRUE(fires.PumpFires(2, played));
    EXPECT_TRUE(mPlayTimes.empty()) << "the step put in front waited from the start of the other one's wait";
    mLate.Show(true);
    ASSERT_TRUE(PumpUntil([] { return !ActionPlayer::IsPlaying(); }));
    EXPECT_THAT(mShownAtPlay, ::testing::ElementsAre(true, true));
}

TEST_F(ActionPlayerTest, APlayStoppedFromInsideReleasesNoKeyOfItsOwnInTheNextPlay)
{
    FakeInput input;
    ActionPlayer& player = ActionPlayer::GetInstance();
    player.AppendActions({MakeRef<KeyboardAction>(KeyboardAction::kKeyDown, static_cast<short>(VK_SHIFT)),
                          Noting(0, [] { ActionPlayer::GetInstance().StopPlaying(); })});
    player.StartPlaying();
    ASSERT_TRUE(PumpUntil([] { return !ActionPlayer::IsPlaying(); }));
    ASSERT_EQ(input.sent.size(), 1u);
    input.sent.clear();

    // The same player, which the stop kept.
    ASSERT_EQ(&ActionPlayer::GetInstance(), &player);
    player.AppendActions({MakeRef<KeyboardAction>(KeyboardAction::kKeyStroke, static_cast<short>(VK_F9))});
    player.StartPlaying();
    ASSERT_TRUE(PumpUntil([] { return !ActionPlayer::IsPlaying(); }));
    std::vector<std::pair<WORD, bool>> keys;
    for (const INPUT& record : input.sent)
        keys.emplace_back(record.ki.wVk, (record.ki.dwFlags & KEYEVENTF_KEYUP) != 0);
    EXPECT_THAT(keys, ::testing::ElementsAre(std::pair<WORD, bool>(VK_F9, false), std::pair<WORD, bool>(VK_F9, true)));
}

TEST_F(ActionPlayerTest, OnlyHeldModifiersGoDownAgainBeforeTheNextKey)
{
    // Wine may let the played keys up whenever the focus moves; the display's state of the keys, which the fake input
    // never changes, says that they are up, so each held modifier goes down again before every key that follows.
    using Key = std::pair<WORD, bool>; // virtual key, released
    const auto down = [](short code) { return MakeRef<KeyboardAction>(KeyboardAction::kKeyDown, code); };
    const auto up = [](short code) { return MakeRef<KeyboardAction>(KeyboardAction::kKeyUp, code); };
    const auto stroke = [](short code) { return MakeRef<KeyboardAction>(KeyboardAction::kKeyStroke, code); };
    const struct {
        const char* name;
        ActionList keys;
        std::vector<Key> sent;
    } kCases[] = {
        {"a held modifier, not a held letter",
         {down(VK_SHIFT), down('A'), stroke('B')},
         {{VK_SHIFT, false}, {VK_SHIFT, false}, {'A', false}, {VK_SHIFT, false}, {'B', false}, {'B', true}}},
        {"not the key about to be released",
         {down(VK_CONTROL), down(VK_SHIFT), up(VK_SHIFT)},
         {{VK_CONTROL, false}, {VK_CONTROL, false}, {VK_SHIFT, false}, {VK_CONTROL, false}, {VK_SHIFT, true}}},
        {"nothing once released",
         {down(VK_MENU), up(VK_MENU), stroke('C')},
         {{VK_MENU, false}, {VK_MENU, true}, {'C', false}, {'C', true}}},
    };
    for (const auto& test : kCases) {
        FakeInput input;
        ActionPlayer& player = ActionPlayer::GetInstance();
        player.AppendActions(test.keys);
        player.StartPlaying();
        ASSERT_TRUE(PumpUntil([] { return !ActionPlayer::IsPlaying(); })) << test.name;
        std::vector<Key> sent;
        for (const INPUT& record : input.sent)
            sent.emplace_back(record.ki.wVk, (record.ki.dwFlags & KEYEVENTF_KEYUP) != 0);
        EXPECT_EQ(sent, test.sent) << test.name;
    }
}

TEST_F(ActionPlayerTest, ABurstPlaysEveryDueStepAtOneFireInOrder)
{
    // The first step comes due; by the time it has played the next two are due too, and the last is not.
    ManualClock clock;
    const PlayerTimerFires fires;
    std::vector<std::pair<int, int>> played; // step, fire
    const auto step = [&](int number, double timestamp, std::function<void()> also = {}) {
        return Noting(timestamp, [&, number, also] {
            played.emplace_back(number, fires.Count());
            if (also)
                also();
        });
    };
    constexpr double kBurst = 0.02;
    // Far enough ahead that its timer does not fire while the case runs.
    constexpr double kNotDue = 1000;
    ActionPlayer& player = ActionPlayer::GetInstance();
    player.AppendActions(
        {step(1, 0, [&] { clock.Advance(kBurst); }), step(2, kBurst / 2), step(3, kBurst), step(4, kNotDue)});
    player.StartPlaying();
    ASSERT_TRUE(PumpUntil([&] { return played.size() >= 3; }));
    const int fire = played[0].second;
    EXPECT_THAT(played, ::testing::ElementsAre(std::pair(1, fire), std::pair(2, fire), std::pair(3, fire)));
    EXPECT_TRUE(ActionPlayer::IsPlaying());
    EXPECT_EQ(player.GetQueueSize(), 1u);
    player.EndPlaying();
}

TEST_F(ActionPlayerTest, InABurstEachPointerStepHasAFireOfItsOwn)
{
    // Steps due all at once: the others go together, but the system must bring each pointer step to the windows
    // before the next one plays.
    const FakeInput input;
    const PlayerTimerFires fires;
    std::vector<std::pair<char, int>> played; // 'k' another step or 'm' a pointer step, and its fire
    struct NotingMouse : MouseAction {
        NotingMouse(ActionType type, std::vector<std::pair<char, int>>& played, const PlayerTimerFires& fires)
            : mPlayed(played), mFires(fires)
        {
            SetActionType(type);
            SetButton(type == kMove ? kNoButton : kLeft);
            SetLocation({10, 5});
        }
        bool Play() override
        {
            mPlayed.emplace_back('m', mFires.Count());
            return MouseAction::Play();
        }
        std::vector<std::pair<char, int>>& mPlayed;
        const PlayerTimerFires& mFires;
    };
    const auto other = [&] { return Noting(0, [&] { played.emplace_back('k', fires.Count()); }); };
    const auto pointer = [&](MouseAction::ActionType type) { return MakeRef<NotingMouse>(type, played, fires); };
    ActionPlayer& player = ActionPlayer::GetInstance();
    player.AppendActions({other(), other(), pointer(MouseAction::kButtonDown), pointer(MouseAction::kMove), other(),
                          pointer(MouseAction::kButtonUp)});
    player.StartPlaying();
    ASSERT_TRUE(PumpUntil([] { return !ActionPlayer::IsPlaying(); }));
    ASSERT_EQ(played.size(), 6u);
    const int first = played[0].second;
    const int second = played[3].second;
    using ::testing::Pair;
    EXPECT_THAT(played, ::testing::ElementsAre(Pair('k', first), Pair('k', first), Pair('m', first),
                                               Pair('m', ::testing::Gt(first)), Pair('k', second),
                                               Pair('m', ::testing::Gt(second))));
}

} // namespace
} // namespace qelui::automateui
