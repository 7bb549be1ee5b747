#include "Benchmark.h"

#include <qelui/automation/actions/ActionSerializer.h>
#include <qelui/automation/actions/KeyboardAction.h>
#include <qelui/automation/actions/MouseAction.h>
#include <qelui/automation/player/ActionPlayer.h>
#include <qelui/automation/recorder/ActionRecorder.h>
#include <qelui/testing/InputDriver.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/UITest.h>
#include <qelui/ui/input/RecorderHooks.h>
#include <qelui/ui/node/UI_SubView.h>

#include <algorithm>

namespace qelui::bench {
namespace {

using automateui::ActionRecorder;
using automateui::ParentToChildIdContainer;
using testing::TestWindow;

constexpr int kFewButtons = 1'000;
constexpr int kManyButtons = 10'000;
constexpr int kRecordedMoves = 1'000;
constexpr int kFewActions = 1'000;
constexpr int kManyActions = 10'000;
constexpr int kFewWrittenActions = 10'000;
constexpr int kManyWrittenActions = 100'000;
constexpr int kBurstSteps = 3'000;
constexpr double kBurstStepSeconds = 0.002;
constexpr int kBurstRounds = 3;
/// Long enough for a burst played at one step a timer fire.
constexpr testing::Milliseconds kBurstDeadline{120'000};
constexpr int kCellSize = 20;
constexpr int kDispatchedEvents = 100'000;
constexpr int kIdleButtons = 1'000;
constexpr Rect32 kFrame{0, 0, 400, 300};
constexpr float kButtonSize = 20;

/// A window with a row of buttons that all have one id, the first at the top left.
class ButtonRow {
public:
    explicit ButtonRow(int count)
    {
        testing::GetNodeManager();
        // Windows of one id would make every path ambiguous, and each lookup would walk both rows.
        mWindow->UI_SetNodeID("Row" + std::to_string(count));
        for (int i = 0; i < count; ++i) {
            auto button = mWindow->Add({static_cast<float>(i) * kButtonSize, 0, kButtonSize, kButtonSize});
            button->UI_SetNodeID("Button");
            mLast = button;
        }
        mWindow->UI_Show(true);
        testing::PumpMessages();
        mPathToLast = ParentToChildIdContainer(mLast, nullptr);
    }

    /// Answers whether the path found the last button.
    bool ResolveLast() const
    {
        const ui::UI_NodePtr found = mPathToLast.GetNode(nullptr, ParentToChildIdContainer::kPreferIndex);
        Consume(found);
        return found == mLast;
    }

    void RecordMoves(const UTF16String& path)
    {
        ActionRecorder& recorder = ActionRecorder::GetInstance();
        recorder.StartRecording(path);
        for (int i = 0; i < kRecordedMoves; ++i)
            recorder.RecordMouseEvent(mWindow, ui::MouseEvent(ui::MouseEvent::Action::Move, ui::MouseButton::Left, 0,
                                                              {static_cast<float>(2 + i % 10), 5}));
        recorder.EndRecording(/*discard=*/true);
    }

    void DispatchEvents(testing::InputDriver& driver) const
    {
        for (int i = 0; i < kDispatchedEvents / 2; ++i) {
            driver.MoveTo(*mWindow, {static_cast<float>(i % 300), 5});
            driver.KeyDown(ui::Key::A);
        }
    }

    testing::TestWindow& Window() { return *mWindow; }

private:
    testing::TestWindowPtr mWindow = MakeRef<TestWindow>(kFrame);
    ui::UI_NodePtr mLast;
    ParentToChildIdContainer mPathToLast;
};

UTF16String TempScript(const wchar_t* name)
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return UTF16String(folder) + name;
}

double ResolveGrowth()
{
    const ButtonRow many(kManyButtons);
    const ButtonRow few(kFewButtons);
    if (!many.ResolveLast() || !few.ResolveLast())
        throw std::logic_error("The paths do not find their buttons");
    return TimeRatio([&] { many.ResolveLast(); }, [&] { few.ResolveLast(); });
}

double RecordGrowth()
{
    ActionRecorder::SetRecordingAllMouseMovements(true);
    ButtonRow many(kManyButtons);
    ButtonRow few(kFewButtons);
    const UTF16String path = TempScript(L"bench-recording.xml");
    const double ratio = TimeRatio([&] { many.RecordMoves(path); }, [&] { few.RecordMoves(path); });
    ActionRecorder::SetRecordingAllMouseMovements(false);
    ActionRecorder::ShutDown();
    return ratio;
}

automateui::ActionList Clicks(int count)
{
    automateui::ActionList actions;
    for (int i = 0; i < count; ++i) {
        auto click = MakeRef<automateui::MouseAction>();
        click->SetTimestamp(i * 0.01);
        click->SetActionType(automateui::MouseAction::kClick);
        click->SetButton(automateui::MouseAction::kLeft);
        click->SetNumClicks(1);
        click->SetLocation({static_cast<float>(i), 3});
        actions.push_back(click);
    }
    return actions;
}

double ScriptGrowth()
{
    const automateui::ActionList many = Clicks(kManyActions);
    const automateui::ActionList few = Clicks(kFewActions);
    const UTF16String path = TempScript(L"bench-script.xml");
    const auto writeAndRead = [&path](const automateui::ActionList& actions) {
        const automateui::ActionSerializer serializer;
        serializer.Serialize(actions, path);
        automateui::ActionList read;
        serializer.Deserialize(path, read);
        Consume(read.size());
    };
    const double ratio = TimeRatio([&] { writeAndRead(many); }, [&] { writeAndRead(few); }, 5);
    DeleteFileW(path.c_str());
    return ratio;
}

/// Steps of a session as a host records them: clicks and keys into many fields, each with a path of its own.
automateui::ActionList Session(int count)
{
    automateui::ActionList actions;
    for (int i = 0; i < count; ++i) {
        ParentToChildIdContainer path;
        path.emplace_back(automateui::ChildIdentifier::kTopLevel, "Main", automateui::ChildIdentifier::kUnknownIndex);
        path.emplace_back(automateui::ChildIdentifier::kChild, "Page" + std::to_string(i % 17), 0);
        path.emplace_back(automateui::ChildIdentifier::kChild, "Field" + std::to_string(i), 1 + i % 3);
        automateui::ActionPtr action;
        if (i % 2 == 0) {
            auto click = MakeRef<automateui::MouseAction>();
            click->SetActionType(automateui::MouseAction::kClick);
            click->SetButton(automateui::MouseAction::kLeft);
            click->SetNumClicks(1);
            click->SetLocation({static_cast<float>(i % 97), static_cast<float>(i % 13)});
            action = click;
        } else {
            action = MakeRef<automateui::KeyboardAction>(automateui::KeyboardAction::kKeyStroke,
                                                         static_cast<short>('A' + i % 26));
        }
        action->SetTimestamp(i * 0.013);
        action->SetNodeIdentifier(path);
        actions.push_back(action);
    }
    return actions;
}

double WriteGrowth()
{
    const automateui::ActionList many = Session(kManyWrittenActions);
    const automateui::ActionList few = Session(kFewWrittenActions);
    const UTF16String path = TempScript(L"bench-written.xml");
    const automateui::ActionSerializer serializer;
    const double ratio =
        TimeRatio([&] { serializer.Serialize(many, path); }, [&] { serializer.Serialize(few, path); }, 5);
    DeleteFileW(path.c_str());
    return ratio;
}

/// A window of many fields, each with an id of its own, the first in front.
class FieldGrid {
public:
    FieldGrid()
    {
        testing::GetNodeManager();
        mWindow->UI_SetNodeID("Form");
        for (int row = 0; row < kFrame.height / kCellSize; ++row)
            for (int column = 0; column < kFrame.width / kCellSize; ++column) {
                auto cell = mWindow->Add({static_cast<float>(column * kCellSize), static_cast<float>(row * kCellSize),
                                          static_cast<float>(kCellSize), static_cast<float>(kCellSize)});
                cell->UI_SetNodeID("Field " + std::to_string(row) + "." + std::to_string(column));
                mCells.push_back(cell);
            }
        mWindow->UI_Show(true);
        mWindow->UI_Activate();
        testing::PumpMessages();
    }

    /// The path of the field that the step is aimed at.
    ParentToChildIdContainer PathFor(int step) const
    {
        return ParentToChildIdContainer(mCells[static_cast<std::size_t>(step / kStepsAField) % mCells.size()], nullptr);
    }

private:
    static constexpr int kStepsAField = 7;
    testing::TestWindowPtr mWindow = MakeRef<TestWindow>(kFrame);
    std::vector<ui::UI_NodePtr> mCells;
};

/// Text typed into one field after another as fast as a host's scanner gives it, a step every two milliseconds: five
/// times as many steps as the player's timer can fire for.
automateui::ActionList Typing(const FieldGrid& grid)
{
    static constexpr char kText[] = "The quick brown fox jumps over the lazy dog 0123456789";
    automateui::ActionList steps;
    for (int i = 0; i < kBurstSteps; ++i) {
        const char letter = kText[static_cast<std::size_t>(i) % (sizeof kText - 1)];
        const short key = letter == ' '                    ? static_cast<short>(VK_SPACE)
                          : letter >= 'a' && letter <= 'z' ? static_cast<short>(letter - 'a' + 'A')
                                                           : static_cast<short>(letter);
        auto step = MakeRef<automateui::KeyboardAction>(automateui::KeyboardAction::kKeyStroke, key);
        step->SetNodeIdentifier(grid.PathFor(i));
        step->SetTimestamp(i * kBurstStepSeconds);
        steps.push_back(step);
    }
    return steps;
}

/// The median of the times that playing the steps took over the time that they were recorded in.
double PlayOverRecorded(const automateui::ActionList& steps)
{
    const double recorded = steps.back()->GetTimestamp();
    std::vector<double> ratios;
    for (int round = 0; round < kBurstRounds; ++round) {
        automateui::ActionPlayer& player = automateui::ActionPlayer::GetInstance();
        player.AppendActions(steps);
        const utility::OS_Time start = utility::CurrentTime();
        player.StartPlaying();
        if (!testing::PumpUntil([] { return !automateui::ActionPlayer::IsPlaying(); }, kBurstDeadline))
            throw std::logic_error("The burst did not end");
        ratios.push_back((utility::CurrentTime() - start) / recorded);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

double BurstPlayVsRecorded()
{
    const FieldGrid grid;
    return PlayOverRecorded(Typing(grid));
}

double IdleOverhead()
{
    ButtonRow row(kIdleButtons);
    testing::InputDriver driver(row.Window());
    row.RecordMoves(TempScript(L"bench-idle.xml"));
    ActionRecorder::ShutDown();
    // The subject dispatches after a recording has come and gone; the reference with the recording hooks empty, as
    // before anything was recorded. A recording that left anything of itself behind makes the subject slower.
    ui::RecorderHooks& hooks = ui::GetRecorderHooks();
    const auto withEmptyHooks = [&] {
        const ScValue mouse(hooks.mouseEvent, nullptr);
        const ScValue keys(hooks.keyboardEvent, nullptr);
        row.DispatchEvents(driver);
    };
    return TimeRatio([&] { row.DispatchEvents(driver); }, withEmptyHooks, 3);
}

const Figure kResolveGrowth{"automation.resolve_growth", 15, ResolveGrowth};
const Figure kRecordGrowth{"automation.record_growth", 15, RecordGrowth};
const Figure kScriptGrowth{"automation.script_growth", 15, ScriptGrowth};
const Figure kBurstPlayVsRecorded{"automation.burst_play_vs_recorded", 1.5, BurstPlayVsRecorded};
const Figure kWriteGrowth{"automation.write_growth", 15, WriteGrowth};
const Figure kIdleOverhead{"automation.idle_overhead", 1.1, IdleOverhead};

} // namespace
} // namespace qelui::bench
