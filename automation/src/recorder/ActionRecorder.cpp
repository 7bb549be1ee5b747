/*
 * Records user input as a list of timed actions and writes it as a script that the player can
 * load. Starting a recording installs hooks in the UI library; they pass mouse, keyboard and menu
 * events to the singleton, which turns each into an action and folds a quick press and release
 * into one click or key stroke. Ending it serializes the list, then clears the list and the hooks.
 * The recording flag is static, and state callbacks run inside start and finish, where they may
 * end the recording or shut the recorder down.
 */
#include <qelui/automation/actions/ActionSerializer.h>
#include <qelui/automation/actions/KeyboardAction.h>
#include <qelui/automation/actions/MenuAction.h>
#include <qelui/automation/actions/MouseAction.h>
#include <qelui/automation/player/ActionPlayer.h>
#include <qelui/automation/recorder/ActionRecorder.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/ui/edit/OS_EditTextItem_WIN.h>
#include <qelui/ui/input/InputCapture.h>
#include <qelui/ui/input/RecorderHooks.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/OS_Window.h>

#include <qelui/core/debug/Trace.h>
#include <qelui/core/files/File.h>

#include <cmath>

namespace qelui::automateui {

using qelcore::utility::MakeRef;
using qelcore::utility::SharedFunction;
using qelcore::utility::SharedFunctions;
using ui::UI_NodePtr;

namespace {

/// The singleton. Made on the heap and never destroyed, so that unloading the library neither runs a callback nor
/// writes a script.
boost::intrusive_ptr<ActionRecorder>& Instance()
{
    static auto* instance = new boost::intrusive_ptr<ActionRecorder>;
    return *instance;
}

SharedFunctions<void()>& Callbacks()
{
    static auto* callbacks = new SharedFunctions<void()>;
    return *callbacks;
}

/// The player knows the open context menu whether or not anything is recorded; a plain pointer, set as the
/// library's static objects are made.
const bool kContextMenuHookInstalled = [] {
    ui::GetRecorderHooks().currentContextMenu = &ActionPlayer::SetCurrentContextMenu;
    return true;
}();

double Distance(const PointF& a, const PointF& b)
{
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

// Gives null when the newest action is of another kind, so anything recorded in between keeps two
// actions from being merged.
template <class Kind>
Kind* LastAs(const ActionList& actions)
{
    return actions.empty() ? nullptr : dynamic_cast<Kind*>(actions.back().get());
}

bool ShowsPasswordCharacter(const ui::UI_Node* node)
{
    const auto* window = dynamic_cast<const ui::OS_Window*>(node);
    // The edit control answers zero when it shows its text openly. A null node fails the cast and
    // gives false.
    return window && window->GetPlatformWindow() &&
           SendMessageW(window->GetPlatformWindow(), EM_GETPASSWORDCHAR, 0, 0) != 0;
}

} // namespace

bool ActionRecorder::sIsRecording = false;
bool ActionRecorder::sRecordAllMouseMovements = false;

ActionRecorder& ActionRecorder::GetInstance()
{
    auto& instance = Instance();
    if (!instance)
        instance = MakeRef<ActionRecorder>();
    return *instance;
}

// The recorder dies at the end of this scope unless a guard in StartRecording or EndRecording
// still holds it; then it dies when that guard goes.
void ActionRecorder::ShutDown()
{
    // Out of the singleton first: a callback of the dying recorder that asks for one gets a new one.
    boost::intrusive_ptr<ActionRecorder> recorder = std::exchange(Instance(), nullptr);
}

ActionRecorder::~ActionRecorder()
{
    // Unless a newer recorder has taken the recording over, it ends unwritten.
    if (!sIsRecording || Instance())
        return;
    try {
        Finish();
    } catch (...) {
        // A callback's failure must not leave a destructor.
    }
}

void ActionRecorder::NotifyWhenChanged(SharedFunction<void()> callback)
{
    Callbacks().RemoveEmpty();
    Callbacks().Add(std::move(callback));
}

void ActionRecorder::SendStateChangedMessage()
{
    Callbacks().CallEach();
}

// Timestamps count from the start of the recording, as the player compares them with the time
// since its own start.
double ActionRecorder::GetElapsedTime() const
{
    return utility::CurrentTime() - mStartTime;
}

// The actions are dropped here, so a caller that wants them must serialize first. The callbacks
// come last: one that starts a new recording would otherwise have its hooks and flag cleared by
// the remaining steps.
void ActionRecorder::Finish()
{
    mActions.clear();
    PlatformShutdown();
    sIsRecording = false;
    SendStateChangedMessage();
}

void ActionRecorder::StartRecording(const UTF16String& path)
{
    // A callback may shut the singleton down while this runs; the guard keeps the object alive
    // until the method returns.
    const boost::intrusive_ptr<ActionRecorder> guard(this);
    if (sIsRecording) {
        ActionSerializer().Serialize(mActions, mScriptPath);
        Finish();
        if (Instance() != this)
            return; // a callback shut this recorder down
    }
    // This must follow Finish, which takes the hooks out again. Events that arrive before the flag
    // is set below are ignored by the Record methods.
    if (!PlatformInit())
        return;
    if (qelcore::utility::FileUtils::FileExists(path))
        qelcore::utility::FileUtils::RemoveFile(path);
    // The path goes in before the callbacks run, so that one that ends the recording writes where it should.
    mScriptPath = path;
    mActions.clear();
    mStartTime = utility::CurrentTime();
    sIsRecording = true;
    SendStateChangedMessage();
}

// Without a running recording nothing is written, but the hooks are still cleared and the
// callbacks still told.
void ActionRecorder::EndRecording(bool discard)
{
    const boost::intrusive_ptr<ActionRecorder> guard(this);
    if (sIsRecording && !discard)
        ActionSerializer().Serialize(mActions, mScriptPath);
    Finish();
}

bool ActionRecorder::PlatformInit()
{
    ui::RecorderHooks& hooks = ui::GetRecorderHooks();
    // The hooks capture nothing and look the recorder up at each event, so they hold no pointer to
    // one that has been destroyed.
    hooks.mouseEvent = [](ui::UI_Node* target, const ui::MouseEvent& event) {
        GetInstance().RecordMouseEvent(target, event);
    };
    hooks.keyboardEvent = [](ui::UI_Node* target, const ui::KeyboardEvent& event) {
        GetInstance().RecordKeyboardEvent(target, event);
    };
    hooks.menuCommand = [](ui::OS_Window* window, unsigned long command) {
        GetInstance().RecordMenuItemEvent(window, command);
    };
    hooks.contextMenuCommand = [](const utility::OS_Menu& menu, unsigned long command) {
        GetInstance().RecordContextMenuItemEvent(menu, command);
    };
    // The process ends without returning to its host, so the recording is written now or never.
    hooks.sessionEnding = [] { GetInstance().EndRecording(/*discard=*/false); };
    return true;
}

// The context menu hook stays in place, because the player waits on it before it plays a pick from
// a context menu.
void ActionRecorder::PlatformShutdown()
{
    ui::RecorderHooks& hooks = ui::GetRecorderHooks();
    hooks.mouseEvent = nullptr;
    hooks.keyboardEvent = nullptr;
    hooks.menuCommand = nullptr;
    hooks.contextMenuCommand = nullptr;
    hooks.sessionEnding = nullptr;
}

bool ActionRecorder::MouseIsBeingCaptured() const
{
    const ui::UI_NodeManager* manager = ui::UI_NodeManager::GetConst();
    // Either the library's own capture or a window of this thread that holds the system's capture
    // counts.
    return (manager && manager->GetInputCapture()) || GetCapture() != nullptr;
}

// Keeps keys typed into password fields out of the script. The walk goes from the target up
// through its parents, since the event may be aimed at a node inside the edit field.
bool ActionRecorder::SuppressRecordingKeyboardEvent(UI_NodePtr target, const ui::KeyboardEvent&, double)
{
    for (const ui::UI_Node* node = target.get(); node; node = node->UI_GetParentNode()) {
        if (const auto* edit = dynamic_cast<const controls::UI_TextEdit*>(node)) {
            if (edit->GetFlags().Test(controls::kEditPassword) ||
                ShowsPasswordCharacter(edit->GetTextEditContainer().get()))
                return true;
        } else if (dynamic_cast<const controls::OS_EditTextItem_WIN*>(node) && ShowsPasswordCharacter(node)) {
            return true;
        }
    }
    return false;
}

// Only traces a path that names no node or several; the step is recorded all the same. An empty
// path is one that needs no node, and the player treats it as ready at once.
void ActionRecorder::CheckRecordedPath(const Action& action)
{
    // Resolved for every step, also one whose path is that of the step before: a window of the same id may have
    // opened in between.
    const ParentToChildIdContainer path = action.GetNodeIdentifier();
    if (path.empty())
        return;
    if (const std::size_t named = path.CountNamedNodes(); named != 1)
        qelcore::debug::DebugTrace("A recorded step will play nothing: its path " + path.Describe() + " names " +
                                   std::to_string(named) + " nodes.\n");
}

void ActionRecorder::RecordKeyboardEvent(UI_NodePtr target, const ui::KeyboardEvent& event)
{
    if (!sIsRecording || !target || !(event.IsActionKeyDown() || event.IsActionKeyUp()))
        return;
    const double elapsed = GetElapsedTime();
    if (SuppressRecordingKeyboardEvent(target, event, elapsed))
        return;
    auto action = MakeRef<KeyboardAction>();
    action->RecordInto(elapsed, target, event);
    CheckRecordedPath(*action);
    // A release that directly follows the press of the same key on the same node, within
    // kClickTime, turns that press into a stroke stamped with the release time. Typing Shift+A
    // gives a Shift down, a stroke of A and a Shift up: the last stays separate because the stroke
    // stands between it and its press.
    if (auto* last = LastAs<KeyboardAction>(mActions); last && action->GetActionType() == KeyboardAction::kKeyUp &&
                                                       last->GetActionType() == KeyboardAction::kKeyDown &&
                                                       last->GetKeyboardCode() == action->GetKeyboardCode() &&
                                                       last->GetTimestamp() + kClickTime > action->GetTimestamp() &&
                                                       last->GetNodeIdentifier() == action->GetNodeIdentifier()) {
        last->SetActionType(KeyboardAction::kKeyStroke);
        last->SetTimestamp(action->GetTimestamp());
        return;
    }
    mActions.push_back(std::move(action));
}

void ActionRecorder::RecordMouseEvent(UI_NodePtr dispatchNode, const ui::MouseEvent& event)
{
    if (!sIsRecording || !dispatchNode)
        return;
    // Moves count only while the mouse is captured, as in a drag, unless all movements are asked
    // for.
    if (!sRecordAllMouseMovements && event.GetAction() == ui::MouseEvent::Action::Move && !MouseIsBeingCaptured())
        return;
    auto action = MakeRef<MouseAction>();
    action->RecordInto(GetElapsedTime(), dispatchNode, event);
    CheckRecordedPath(*action);

    auto* last = LastAs<MouseAction>(mActions);
    const bool samePress = last && last->GetActionType() == MouseAction::kButtonDown &&
                           last->GetNodeIdentifier() == action->GetNodeIdentifier();
    // A release near its press in both time and place makes the press a click, which takes the
    // place and time of the release.
    if (action->GetActionType() == MouseAction::kButtonUp && samePress && last->GetButton() == action->GetButton() &&
        last->GetTimestamp() + kClickTime > action->GetTimestamp() &&
        Distance(last->GetLocation(), action->GetLocation()) <= kClickDistance) {
        last->SetActionType(MouseAction::kClick);
        last->SetNumClicks(1);
        last->SetLocation(action->GetLocation());
        last->SetTimestamp(action->GetTimestamp());
        // A second quick click on the same spot raises the count of the first and is removed. Two
        // presses and releases thus go from click, press to click, click and end as one click with
        // count 2. The surviving click keeps its own time and place, so a third is measured
        // against the first.
        if (mActions.size() >= 2) {
            auto* before = dynamic_cast<MouseAction*>(mActions[mActions.size() - 2].get());
            if (before && before->GetActionType() == MouseAction::kClick && before->GetButton() == last->GetButton() &&
                before->GetTimestamp() + kClickTime > last->GetTimestamp() &&
                Distance(before->GetLocation(), last->GetLocation()) <= kMultiClickDistance &&
                before->GetNodeIdentifier() == last->GetNodeIdentifier()) {
                before->SetNumClicks(before->GetNumClicks() + 1);
                mActions.pop_back();
            }
        }
        return;
    }
    // A tiny move after a press is dropped, as it would stand between press and release and keep
    // them from becoming a click. A longer one is recorded, and the press and release then stay
    // separate steps around it.
    if (action->GetActionType() == MouseAction::kMove && samePress &&
        Distance(last->GetLocation(), action->GetLocation()) <= kPressJitter)
        return;
    mActions.push_back(std::move(action));
}

void ActionRecorder::RecordMenuItemEvent(ui::OS_WindowPtr window, const unsigned long& commandId)
{
    if (!sIsRecording || !window)
        return;
    const utility::OS_MenuPtr bar = utility::CreateOSMenuFromPlatformMenu(window->GetPlatformMenu());
    // The script stores the item's place in the menu rather than the command number. A command
    // that the window's menu bar does not hold is not recorded.
    MultiMenuItemId id;
    if (!bar || !BuildMenuItemIdForCommand(id, *bar, commandId))
        return;
    auto action = MakeRef<MenuItemAction>();
    action->RecordInto(GetElapsedTime(), window, id);
    CheckRecordedPath(*action);
    mActions.push_back(std::move(action));
}

void ActionRecorder::RecordContextMenuItemEvent(const utility::OS_Menu& menu, const unsigned long& commandId)
{
    if (!sIsRecording)
        return;
    // The titles are read as the player reads them, from the menu's handle. The host's own object may keep the "&"
    // of its mnemonics, and a title that holds it would name no item of the menu that play opens.
    const utility::OS_MenuPtr asPlayed = utility::CreateOSMenuFromPlatformMenu(utility::GetPlatformMenu(menu));
    MultiMenuItemId id;
    if (!asPlayed || !BuildMenuItemIdForCommand(id, *asPlayed, commandId))
        return;
    auto action = MakeRef<ContextMenuItemAction>();
    // The pick has no target node: the player sends it to whichever context menu is open.
    action->RecordInto(GetElapsedTime(), nullptr, id);
    // A press that is still the newest action has no recorded release. Made a click, it plays
    // complete before the pick. This must come before the push below, which would hide the press.
    if (auto* last = LastAs<MouseAction>(mActions); last && last->GetActionType() == MouseAction::kButtonDown) {
        last->SetActionType(MouseAction::kClick);
        last->SetNumClicks(1);
    }
    mActions.push_back(std::move(action));
}

} // namespace qelui::automateui
