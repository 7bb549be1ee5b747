/*
 * Tests that input events become a compact list of actions, that the list reaches a script file at
 * the right moments, and that the script plays back. Most tests hand events straight to the
 * recorder and compare its actions as pairs of numbers; the last ones drive a real window through
 * system input and replay the file into a second window. Recorder and player are process-wide
 * singletons, so the fixtures shut both down and delete the script after each test. Paths of node
 * ids connect a recorded step with the node it is played on, which is why the windows and controls
 * are given ids.
 */
#include <qelui/automation/actions/ActionSerializer.h>
#include <qelui/automation/actions/KeyboardAction.h>
#include <qelui/automation/actions/MenuAction.h>
#include <qelui/automation/actions/MouseAction.h>
#include <qelui/automation/player/ActionPlayer.h>
#include <qelui/automation/recorder/ActionRecorder.h>
#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/ui/menu/OS_Menu.h>

#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include "../actions/TraceCapture.h"

namespace qelui::automateui {
namespace {

using namespace qelui::testing;
using controls::UI_Checkbox;
using controls::UI_TextEdit;
using qelcore::utility::MakeRef;
using ui::MouseButton;
using ui::MouseEvent;
using Kinds = std::vector<std::pair<int, int>>;

UTF16String TempPath(const wchar_t* name)
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // GetTempPathW ends its result with a backslash, so the name can be appended directly.
    return UTF16String(folder) + name;
}

bool FileExists(const UTF16String& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

/// Each mouse action as (type, clicks), each key action as (100 + type, code).
Kinds KindsOf(const ActionList& actions)
{
    Kinds kinds;
    for (const ActionPtr& action : actions) {
        // The added 100 keeps key types apart from mouse types in one list. A context menu pick
        // becomes (200, 0), and an action of any other class adds no pair.
        if (const auto* mouse = dynamic_cast<const MouseAction*>(action.get()))
            kinds.emplace_back(mouse->GetActionType(), static_cast<int>(mouse->GetNumClicks()));
        else if (const auto* key = dynamic_cast<const KeyboardAction*>(action.get()))
            kinds.emplace_back(100 + key->GetActionType(), key->GetKeyboardCode());
        else if (dynamic_cast<const ContextMenuItemAction*>(action.get()))
            kinds.emplace_back(200, 0);
    }
    return kinds;
}

class ActionRecorderTest : public WindowTest {
protected:
    ActionRecorderTest()
    {
        // These ids form the paths that the recorder's messages show, such as "Main > Target".
        mWindow->UI_SetNodeID("Main");
        mTarget->UI_SetNodeID("Target");
        // A script left by an earlier run would upset the checks for whether the file exists.
        DeleteFileW(mPath.c_str());
    }
    ~ActionRecorderTest() override
    {
        // Discards a recording that a failed assertion left running, so that it writes no script.
        if (ActionRecorder::IsRecording())
            ActionRecorder::GetInstance().EndRecording(/*discard=*/true);
        ActionRecorder::ShutDown();
        ActionPlayer::ShutDown();
        // This setting is static and would otherwise carry over into the next test.
        ActionRecorder::SetRecordingAllMouseMovements(false);
        DeleteFileW(mPath.c_str());
    }

    // The event is given to the window with a position, and the position decides which node the
    // step belongs to.
    void Record(MouseEvent::Action action, PointF at, MouseButton button = MouseButton::Left)
    {
        ActionRecorder::GetInstance().RecordMouseEvent(mWindow, MouseEvent(action, button, 1, at));
    }

    // Covers the window from (0, 0) to (100, 100), so the point (110, 10) used below lies off it.
    ui::UI_NodePtr mTarget = mWindow->Add({0, 0, 100, 100});
    UTF16String mPath = TempPath(L"recorder-script.xml");
};

constexpr int kDown = MouseAction::kButtonDown;
constexpr int kUp = MouseAction::kButtonUp;
constexpr int kMove = MouseAction::kMove;
constexpr int kClick = MouseAction::kClick;

TEST_F(ActionRecorderTest, PressesAndReleasesMerge)
{
    using Action = MouseEvent::Action;
    // The points lie on either side of the recorder's limits. A release 2 across and 1 down from
    // the press still makes a click, while 3.5 across does not. A second click 0.5 away joins the
    // first as a double click, while one 2 away stays a click of its own.
    const struct {
        const char* name;
        std::vector<std::pair<Action, PointF>> events;
        Kinds kinds;
    } kCases[] = {
        {"click", {{Action::ButtonDown, {10, 10}}, {Action::ButtonUp, {12, 11}}}, {{kClick, 1}}},
        {"too far for a click",
         {{Action::ButtonDown, {10, 10}}, {Action::ButtonUp, {13.5f, 10}}},
         {{kDown, 0}, {kUp, 0}}},
        {"double click",
         {{Action::ButtonDown, {10, 10}},
          {Action::ButtonUp, {10, 10}},
          {Action::ButtonDown, {10, 10}},
          {Action::ButtonUp, {10.5f, 10}}},
         {{kClick, 2}}},
        {"two clicks apart",
         {{Action::ButtonDown, {10, 10}},
          {Action::ButtonUp, {10, 10}},
          {Action::ButtonDown, {12, 10}},
          {Action::ButtonUp, {12, 10}}},
         {{kClick, 1}, {kClick, 1}}},
        {"free moves are left out", {{Action::Move, {1, 1}}, {Action::Move, {5, 5}}}, {}},
        {"another node", {{Action::ButtonDown, {10, 10}}, {Action::ButtonUp, {110, 10}}}, {{kDown, 0}, {kUp, 0}}},
    };
    for (const auto& test : kCases) {
        // Each case gets its own recording, so its list starts empty; the discard at the end
        // leaves no file for the next case.
        ActionRecorder::GetInstance().StartRecording(mPath);
        for (const auto& [action, at] : test.events)
            Record(action, at);
        EXPECT_EQ(KindsOf(ActionRecorder::GetInstance().GetActions()), test.kinds) << test.name;
        ActionRecorder::GetInstance().EndRecording(/*discard=*/true);
    }

    // Pointer moves with all movements on; a move within 1.0 of the press is dropped.
    ActionRecorder::SetRecordingAllMouseMovements(true);
    ActionRecorder::GetInstance().StartRecording(mPath);
    Record(Action::Move, {1, 1});
    Record(Action::ButtonDown, {10, 10});
    // About 0.7 from the press at (10, 10), so this move is dropped. The one to (20, 20) is kept,
    // and the release at (30, 20) is too far away to make a click, which leaves four actions from
    // five events.
    Record(Action::Move, {10.5f, 10.5f});
    Record(Action::Move, {20, 20});
    Record(Action::ButtonUp, {30, 20});
    EXPECT_EQ(KindsOf(ActionRecorder::GetInstance().GetActions()),
              (Kinds{{kMove, 0}, {kDown, 0}, {kMove, 0}, {kUp, 0}}));
    ActionRecorder::GetInstance().EndRecording(/*discard=*/true);
}

TEST_F(ActionRecorderTest, KeyStrokesAndSlowReleases)
{
    using KeyAction = ui::KeyboardEvent::Action;
    ActionRecorder& recorder = ActionRecorder::GetInstance();
    recorder.StartRecording(mPath);
    // Down, character and up in quick succession merge into one action of type 4 with the key
    // code, shown as (104, 'A'). The character event leaves no action of its own.
    recorder.RecordKeyboardEvent(mTarget, ui::KeyboardEvent(KeyAction::KeyDown, 0, 'A'));
    recorder.RecordKeyboardEvent(mTarget, ui::KeyboardEvent(KeyAction::Character, L'a', 0));
    recorder.RecordKeyboardEvent(mTarget, ui::KeyboardEvent(KeyAction::KeyUp, 0, 'A'));
    recorder.RecordKeyboardEvent(mTarget, ui::KeyboardEvent(KeyAction::KeyDown, 0, 'B'));
    // Real time has to pass here, because merging also depends on how long the key is held. After
    // 550 ms the down and the up stay two actions, (101, 'B') and (102, 'B').
    Sleep(550);
    recorder.RecordKeyboardEvent(mTarget, ui::KeyboardEvent(KeyAction::KeyUp, 0, 'B'));
    Record(MouseEvent::Action::ButtonDown, {10, 10});
    // The same holds for the mouse: the release is at the very point of the press, yet the delay
    // keeps the two from becoming a click.
    Sleep(550);
    Record(MouseEvent::Action::ButtonUp, {10, 10});
    EXPECT_EQ(KindsOf(recorder.GetActions()), (Kinds{{104, 'A'}, {101, 'B'}, {102, 'B'}, {kDown, 0}, {kUp, 0}}));
    recorder.EndRecording(/*discard=*/true);
}

TEST_F(ActionRecorderTest, ARecordedPathThatNamesNoOneNodeIsReported)
{
    using KeyAction = ui::KeyboardEvent::Action;
    const TraceCapture trace;
    ActionRecorder& recorder = ActionRecorder::GetInstance();
    recorder.StartRecording(mPath);
    // Pages one over the other, without ids, are told apart; a press and a drag on one of them say nothing.
    const auto page = AddChild(*mTarget, {0, 0, 100, 100});
    // Lies exactly over the first page but is hidden, so the two differ only by their place among
    // the children.
    AddChild(*mTarget, {0, 0, 100, 100})->UI_Show(false);
    recorder.RecordKeyboardEvent(page, ui::KeyboardEvent(KeyAction::KeyDown, 0, 'A'));
    Record(MouseEvent::Action::ButtonDown, {10, 10});
    Record(MouseEvent::Action::Move, {30, 30});
    EXPECT_TRUE(TraceCapture::LinesWith("A recorded step").empty());

    // Another window with the id of this one, with a node of the same path: a step in either names both.
    const TestWindowPtr twin = MakeRef<TestWindow>();
    // Must stay alive until the last events are recorded, because the paths are matched against
    // the windows open at that time.
    twin->UI_SetNodeID("Main");
    const auto twinTarget = twin->Add({0, 0, 100, 100});
    twinTarget->UI_SetNodeID("Target");
    // Gives the deeper path a second match as well, so the release on the page is reported and not
    // only the key on the target.
    AddChild(*twinTarget, {0, 0, 100, 100});
    Record(MouseEvent::Action::ButtonUp, {30, 30});
    recorder.RecordKeyboardEvent(mTarget, ui::KeyboardEvent(KeyAction::KeyUp, 0, 'A'));
    // The messages follow the order of the steps: first the mouse release on the page, then the
    // key release on the target.
    EXPECT_THAT(TraceCapture::LinesWith("A recorded step will play nothing"),
                ::testing::ElementsAre(::testing::HasSubstr("Main > Target > UI_SubView #1 names 2 nodes"),
                                       ::testing::HasSubstr("Main > Target names 2 nodes")));
    recorder.EndRecording(/*discard=*/true);
}

TEST_F(ActionRecorderTest, AContextMenuChoiceFollowsAClick)
{
    const auto menu = utility::CreateOSMenu();
    const auto sub = utility::CreateOSMenu();
    sub->AppendItem(L"Inner", 42);
    menu->AppendItem(L"Outer", 0, sub);
    ActionRecorder& recorder = ActionRecorder::GetInstance();
    recorder.StartRecording(mPath);
    // No release follows. The menu choice turns the lone press into a full click, so the list
    // reads click, then pick.
    Record(MouseEvent::Action::ButtonDown, {10, 10}, MouseButton::Right);
    // The command sits in the submenu, but the outer menu is passed; the recorder has to search
    // downwards for it.
    recorder.RecordContextMenuItemEvent(*menu, 42);
    recorder.RecordContextMenuItemEvent(*menu, 99); // no such command
    ASSERT_EQ(KindsOf(recorder.GetActions()), (Kinds{{kClick, 1}, {200, 0}}));
    const auto& pick = dynamic_cast<const ContextMenuItemAction&>(*recorder.GetActions().back());
    // One id for each level on the way: Outer, then Inner.
    ASSERT_EQ(pick.GetMenuIdentifier().GetMenuItemIdList().size(), 2u);
    EXPECT_TRUE(pick.GetNodeIdentifier().empty());
}

TEST_F(ActionRecorderTest, ScriptFilesOfRecordings)
{
    const UTF16String second = TempPath(L"recorder-second.xml");
    ActionRecorder& recorder = ActionRecorder::GetInstance();
    // Writes a script without actions, just so that there is a file for StartRecording to delete.
    ActionSerializer().Serialize({}, mPath);
    ASSERT_TRUE(FileExists(mPath));
    recorder.StartRecording(mPath);
    EXPECT_FALSE(FileExists(mPath)); // deleted at once
    Record(MouseEvent::Action::ButtonDown, {10, 10});
    // Starting again while a recording runs ends the first one and writes it to its own path,
    // which the next lines read back.
    recorder.StartRecording(second);
    ActionList first;
    EXPECT_TRUE(ActionSerializer().Deserialize(mPath, first));
    EXPECT_EQ(first.size(), 1u);
    recorder.EndRecording(/*discard=*/true);
    EXPECT_FALSE(FileExists(second));

    // A state callback that ends the recording that just began leaves the script before it whole.
    std::vector<bool> states;
    const auto callback = qelcore::utility::MakeSharedFunction([&] {
        states.push_back(ActionRecorder::IsRecording());
        // The third notification is the start of the second recording: recording, stopped,
        // recording. Ending it there re-enters the recorder from inside its own StartRecording.
        // The count keeps the callback from ending any other recording.
        if (ActionRecorder::IsRecording() && states.size() == 3)
            ActionRecorder::GetInstance().EndRecording(/*discard=*/false);
    });
    ActionRecorder::NotifyWhenChanged(callback);
    recorder.StartRecording(second); // states: recording
    Record(MouseEvent::Action::ButtonDown, {10, 10});
    recorder.StartRecording(mPath + L".new"); // states: stopped, recording -> ends at once
    // The callback refers to the local list of states, so it is emptied before that list goes out
    // of scope; the fixture still shuts the recorder down afterwards.
    callback->clear();
    EXPECT_FALSE(ActionRecorder::IsRecording());
    // The list still holds its one action from the earlier read, so a size of 1 also shows that
    // reading replaces the contents and does not append to them.
    EXPECT_TRUE(ActionSerializer().Deserialize(second, first));
    EXPECT_EQ(first.size(), 1u);
    DeleteFileW(second.c_str());
    // The fixture deletes only its own path, so the extra files are removed here.
    DeleteFileW((mPath + L".new").c_str());
}

TEST_F(ActionRecorderTest, ShuttingDownFromACallback)
{
    // Each notification shuts the recorder down while one of its own methods is still running. For
    // that reason the test asks for the instance again at every call and keeps no reference.
    const auto callback = qelcore::utility::MakeSharedFunction([] { ActionRecorder::ShutDown(); });
    ActionRecorder::NotifyWhenChanged(callback);
    ActionRecorder::GetInstance().StartRecording(mPath);
    ActionRecorder::GetInstance().StartRecording(mPath);
    ActionRecorder::GetInstance().EndRecording(/*discard=*/false);
    callback->clear();
    EXPECT_FALSE(ActionRecorder::IsRecording());
    // With no recording running, an event must be ignored and must not start a list.
    Record(MouseEvent::Action::ButtonDown, {10, 10});
    EXPECT_TRUE(ActionRecorder::GetInstance().GetActions().empty());
}

/// A session recorded with real input, played back into a new window elsewhere.
class RecordAndPlayTest : public UITest {
protected:
    struct Form {
        // The window is made first, then the controls through their default initializers, and this
        // body runs last, when all of them exist.
        explicit Form(const Rect32& frame) : window(MakeRef<TestWindow>(frame))
        {
            window->UI_SetNodeID("Form");
            check->UI_SetNodeID("Check");
            edit->UI_SetNodeID("Edit");
            password->UI_SetNodeID("Password");
            // Input sent through the system goes to the active window, so the form is activated
            // and left to settle before any test clicks or types.
            window->UI_Activate();
            PumpUntilSettled();
        }
        // Has to stay the first member: the initializers of the controls below use it, and members
        // are built in the order they are declared.
        TestWindowPtr window;
        boost::intrusive_ptr<UI_Checkbox> check = window->Add<UI_Checkbox>({10, 10, 120, 16});
        boost::intrusive_ptr<UI_TextEdit> edit = window->Add<UI_TextEdit>({10, 40, 200, 24});
        boost::intrusive_ptr<UI_TextEdit> password =
            window->Add<UI_TextEdit>({10, 80, 200, 24}, controls::kEditPassword);
    };

    ~RecordAndPlayTest() override
    {
        ActionRecorder::ShutDown();
        ActionPlayer::ShutDown();
        DeleteFileW(mPath.c_str());
    }

    UTF16String mPath = TempPath(L"recorder-session.xml");
};

TEST_F(RecordAndPlayTest, TheEndOfTheSessionWritesTheRecording)
{
    // The system ends the process once the window has heard that the session ends, so the host's own ending, which
    // writes the recording when its window closes, never runs.
    Form form({100, 100, 300, 200});
    InputDriver user(*form.window, InputRoute::System);
    ActionRecorder::GetInstance().StartRecording(mPath);
    user.Click(*form.check);
    const HWND window = form.window->GetPlatformWindow();
    // A true answer means that the window agrees to the session ending; nothing has been ended
    // yet.
    EXPECT_TRUE(SendMessageW(window, WM_QUERYENDSESSION, 0, 0));
    SendMessageW(window, WM_ENDSESSION, /*ending=*/FALSE, 0);
    EXPECT_TRUE(ActionRecorder::IsRecording()) << "a session end that was refused ends nothing";
    EXPECT_FALSE(FileExists(mPath));

    // SendMessageW returns only after the window has handled the message, so the script can be
    // checked at once without pumping.
    SendMessageW(window, WM_ENDSESSION, /*ending=*/TRUE, 0);
    EXPECT_FALSE(ActionRecorder::IsRecording());
    ActionList script;
    ASSERT_TRUE(ActionSerializer().Deserialize(mPath, script));
    EXPECT_EQ(KindsOf(script), (Kinds{{kClick, 1}}));
    ASSERT_TRUE(form.check->IsChecked());
}

TEST_F(RecordAndPlayTest, APlayedSessionGivesTheSameValues)
{
    {
        // The block destroys this form before the second is built. Both use the same ids, and a
        // path that names two nodes plays nothing.
        Form form({100, 100, 300, 200});
        InputDriver user(*form.window, InputRoute::System);
        ActionRecorder::GetInstance().StartRecording(mPath);
        user.Click(*form.check);
        user.Click(*form.edit);
        user.Type(L"Hello");
        user.Click(*form.password);
        user.Type(L"secret");
        ActionRecorder::GetInstance().EndRecording(/*discard=*/false);
        ASSERT_TRUE(form.check->IsChecked());
        ASSERT_EQ(form.edit->GetValue(), L"Hello");
    }
    ActionList script;
    ASSERT_TRUE(ActionSerializer().Deserialize(mPath, script));
    std::size_t clicks = 0;
    std::size_t keys = 0;
    for (const ActionPtr& action : script) {
        // The last entry of the path is the node the step acts on; a step without a path counts as
        // having no target.
        const StdString target = action->GetNodeIdentifier().empty() ? "" : action->GetNodeIdentifier().back().GetID();
        if (dynamic_cast<KeyboardAction*>(action.get())) {
            ++keys;
            EXPECT_NE(target, "Password");
        } else if (auto* mouse = dynamic_cast<MouseAction*>(action.get()); mouse && mouse->GetActionType() == kClick) {
            ++clicks;
        }
    }
    EXPECT_EQ(clicks, 3u); // the click into the password field is kept
    // At least one key action for each letter of "Hello". The exact number is left open, since a
    // stroke may be stored as more than one action.
    EXPECT_GE(keys, 5u);

    // Opened 200 further right than the recorded form, so the steps have to find their controls by
    // path and not by screen position.
    Form form({300, 100, 300, 200});
    ActionPlayer& player = ActionPlayer::GetInstance();
    player.LoadActionsFromFile(mPath);
    player.StartPlaying();
    ASSERT_TRUE(PumpUntil([] { return !ActionPlayer::IsPlaying(); }));
    PumpUntilSettled();
    EXPECT_TRUE(form.check->IsChecked());
    EXPECT_EQ(form.edit->GetValue(), L"Hello");
    // The typing into this field was not recorded, so playback clicks into it and leaves it empty.
    EXPECT_EQ(form.password->GetValue(), L"");
}

} // namespace
} // namespace qelui::automateui
