#include <qelui/automation/actions/ActionSerializer.h>
#include <qelui/automation/actions/KeyboardAction.h>
#include <qelui/automation/actions/MenuAction.h>
#include <qelui/automation/actions/MouseAction.h>
#include <qelui/automation/player/ActionPlayer.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/node/UI_Window.h>

#include <cmath>

namespace qelui::automateui {

using qelcore::utility::SharedFunction;
using qelcore::utility::SharedFunctions;
using ui::OS_WindowPtr;

namespace {

constexpr wchar_t kWindowTitle[] = L"OS_ActionPlayerWindow";
constexpr char kNodeID[] = "OS_ActionPlayerWindow";
constexpr DWORD kWindowExStyle = WS_EX_NOACTIVATE | WS_EX_NOPARENTNOTIFY;

/// Whether the key is Shift, Control, Alt or a Windows key, on either side.
bool IsModifierKey(short code)
{
    switch (std::abs(code)) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
        return true;
    default:
        return false;
    }
}

/// The singleton. Made on the heap and never destroyed, so that unloading the library neither runs a callback nor
/// touches the player's window.
OS_WindowPtr& Instance()
{
    static auto* instance = new OS_WindowPtr;
    return *instance;
}

SharedFunctions<void()>& Callbacks()
{
    static auto* callbacks = new SharedFunctions<void()>;
    return *callbacks;
}

/// Whether the action moves the pointer or works its buttons or wheel.
bool IsPointerStep(const Action& action)
{
    return dynamic_cast<const MouseAction*>(&action) != nullptr;
}

} // namespace

bool ActionPlayer::sIsPlaying = false;
HMENU ActionPlayer::sCurrentContextMenu = nullptr;

ActionPlayer::ActionPlayer() : mTimerID(ui::UI_NodeManager::Get(/*required=*/true)->GetUniqueTimerID())
{
    CreatePlayerOSWindow();
}

ActionPlayer::~ActionPlayer() = default;

void ActionPlayer::CreatePlayerOSWindow()
{
    UI_SetNodeID(kNodeID);
    UI_CreateWindow(kWindowTitle, nullptr, Rect32(0, 0, 0, 0), 0, kWindowExStyle);
}

ActionPlayer& ActionPlayer::GetInstance()
{
    OS_WindowPtr& instance = Instance();
    if (!instance)
        instance = OS_WindowPtr(static_cast<ui::OS_Window*>(new ActionPlayer));
    return static_cast<ActionPlayer&>(*instance);
}

void ActionPlayer::ShutDown()
{
    OS_WindowPtr player = std::exchange(Instance(), nullptr);
    if (!player)
        return;
    auto& self = static_cast<ActionPlayer&>(*player);
    if (self.mTriggerInstalled)
        self.RemoveTriggerForNextAction();
    sIsPlaying = false;
}

void ActionPlayer::Release()
{
    if (Instance().get() == static_cast<ui::OS_Window*>(this))
        Instance() = nullptr;
}

void ActionPlayer::NotifyWhenChanged(SharedFunction<void()> callback)
{
    Callbacks().RemoveEmpty();
    Callbacks().Add(std::move(callback));
}

void ActionPlayer::SendStateChangedMessage()
{
    Callbacks().CallEach();
}

double ActionPlayer::GetCurrentPlayTime() const
{
    if (!sIsPlaying || !mStartTime.IsValid())
        return 0;
    const double elapsed = utility::CurrentTime() - mStartTime;
    return elapsed > 0 ? elapsed : 0;
}

double ActionPlayer::GetNextActionWaitTime() const
{
    if (mQueue.empty())
        return 0;
    const double since = mStartTime.IsValid() ? utility::CurrentTime() - mStartTime : 0;
    const double wait = mQueue.front()->GetTimestamp() - since;
    return wait > 0 ? wait : 0; // NaN is not positive either
}

void ActionPlayer::ScheduleTriggerForNextAction()
{
    const double wait = std::min(GetNextActionWaitTime(), kLongestWait);
    UI_InstallTimer(static_cast<float>(wait), mTimerID);
    mTriggerInstalled = true;
}

void ActionPlayer::RemoveTriggerForNextAction()
{
    UI_RemoveTimer(mTimerID);
    mTriggerInstalled = false;
}

void ActionPlayer::Stop()
{
    if (mTriggerInstalled)
        RemoveTriggerForNextAction();
    mTriggerInstalled = false;
    mHeldKeys.clear();
    mTargetWaitStart = {};
    mTargetWaitAction = nullptr;
    sIsPlaying = false;
    SendStateChangedMessage();
}

void ActionPlayer::LoadActionsFromFile(const UTF16String& path)
{
    const OS_WindowPtr guard(this);
    if (sIsPlaying)
        Stop();
    ActionList loaded;
    ActionSerializer().Deserialize(path, loaded);
    mQueue.clear();
    for (ActionPtr& action : loaded)
        if (action)
            mQueue.push_back(std::move(action));
}

void ActionPlayer::InsertActions(const ActionList& actions)
{
    const bool hadTrigger = mTriggerInstalled;
    if (hadTrigger)
        RemoveTriggerForNextAction();
    ActionList inserted;
    for (const ActionPtr& action : actions)
        if (action)
            inserted.push_back(action);
    const double last = inserted.empty() ? 0 : inserted.back()->GetTimestamp();
    if (const double now = GetCurrentPlayTime(); sIsPlaying && now > 0)
        for (const ActionPtr& action : inserted)
            action->SetTimestamp(action->GetTimestamp() + now);
    if (last > 0)
        for (const ActionPtr& action : mQueue)
            action->SetTimestamp(action->GetTimestamp() + last);
    mQueue.insert(mQueue.begin(), inserted.begin(), inserted.end());
    if (hadTrigger)
        ScheduleTriggerForNextAction();
}

void ActionPlayer::AppendActions(const ActionList& actions)
{
    const double base = !mQueue.empty() ? mQueue.back()->GetTimestamp() : GetCurrentPlayTime();
    for (const ActionPtr& action : actions) {
        if (!action)
            continue;
        if (base > 0)
            action->SetTimestamp(action->GetTimestamp() + base);
        mQueue.push_back(action);
    }
}

void ActionPlayer::StartPlaying()
{
    const OS_WindowPtr guard(this);
    if (sIsPlaying)
        Stop();
    mStartTime = utility::CurrentTime();
    sIsPlaying = true;
    SendStateChangedMessage();
    if (Instance().get() != static_cast<ui::OS_Window*>(this) || !sIsPlaying)
        return; // a callback ended or stopped the play
    if (!mQueue.empty()) {
        ScheduleTriggerForNextAction();
        return;
    }
    Release();
    Stop();
}

void ActionPlayer::StopPlaying()
{
    const OS_WindowPtr guard(this);
    if (sIsPlaying)
        Stop();
}

void ActionPlayer::EndPlaying()
{
    const OS_WindowPtr guard(this);
    Release();
    Stop();
    mQueue.clear();
}

bool ActionPlayer::UI_DoTimerNotify(long id)
{
    if (!sIsPlaying)
        return false;
    if (id != mTimerID)
        return OS_Window::UI_DoTimerNotify(id);
    const OS_WindowPtr guard(this);
    RemoveTriggerForNextAction();
    PlayNextAction();
    return true;
}

namespace {

/// Whether the window that holds the activation, other than `root`, is one of the thread's popups that stand above
/// every window, such as a flyout: it takes the next press anywhere itself, to close.
bool IsUnderAnOpenPopup(HWND root)
{
    const HWND active = GetForegroundWindow();
    if (!active || active == root || GetWindowThreadProcessId(active, nullptr) != GetCurrentThreadId())
        return false;
    const LONG_PTR style = GetWindowLongPtrW(active, GWL_STYLE);
    const LONG_PTR extendedStyle = GetWindowLongPtrW(active, GWL_EXSTYLE);
    return (style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION && (extendedStyle & WS_EX_TOPMOST);
}

bool IsPress(const Action& action)
{
    const auto* mouse = dynamic_cast<const MouseAction*>(&action);
    return mouse &&
           (mouse->GetActionType() == MouseAction::kButtonDown || mouse->GetActionType() == MouseAction::kClick);
}

} // namespace

bool ActionPlayer::IsTargetReady(const Action& action)
{
    // A pick from a context menu goes to the menu that the steps before opened. The press that opens it reaches the
    // window through the message loop, after the step that sent it has played, and a play that runs late has the
    // pick due at once with it.
    if (dynamic_cast<const ContextMenuItemAction*>(&action))
        return GetCurrentContextMenu() != nullptr;
    const ParentToChildIdContainer path = action.GetNodeIdentifier();
    if (path.empty())
        return true;
    const auto* key = dynamic_cast<const KeyboardAction*>(&action);
    // A release goes wherever the focus is, also once the window that took the key has closed.
    if (key && key->GetActionType() == KeyboardAction::kKeyUp)
        return true;
    // What the steps before make may not be there yet: a window that they open, such as a dialog, or a node that a
    // view adds once their work reaches it, such as a row and its disclosure triangle. Until the very node that the
    // step names is there, a lookup that is not held to its index would find another one of its kind, or several.
    const ui::UI_NodePtr node = path.GetNode(nullptr, ParentToChildIdContainer::kRequireIndex);
    if (!node)
        return false;
    const auto* window = dynamic_cast<const ui::UI_Window*>(node->UI_GetRootNode());
    const HWND handle = window ? window->GetPlatformWindow() : nullptr;
    const HWND root = handle ? GetAncestor(handle, GA_ROOT) : nullptr;
    if (!root || !IsWindowVisible(root) || !IsWindowEnabled(root))
        return false;
    // A press for a window under a popup that is still open, as one that the steps before closed with a key but that
    // has yet to go, would only close the popup.
    if (IsPress(action) && IsUnderAnOpenPopup(root))
        return false;
    // Keys go to the active window: they wait until the one that took them is active again, as when a dialog over it
    // has closed but not yet given the activation back.
    return !key || GetForegroundWindow() == root;
}

void ActionPlayer::PressHeldKeysAgain(const KeyboardAction& next) const
{
    // Whenever the focus or the pointer enters a window, Wine may take the state of the keys from the display, where
    // the played ones are not down. Only modifiers go down again, for the key that follows: another key would act
    // anew, and the key about to be released needs no down.
    const bool releases = next.GetActionType() == KeyboardAction::kKeyUp;
    for (const short code : mHeldKeys)
        if (IsModifierKey(code) && !(releases && code == next.GetKeyboardCode()) &&
            GetAsyncKeyState(std::abs(code)) >= 0)
            KeyboardAction::PerformKeyDown(code);
}

void ActionPlayer::NoteHeldKeys(const Action& action)
{
    const auto* key = dynamic_cast<const KeyboardAction*>(&action);
    if (!key)
        return;
    const short code = key->GetKeyboardCode();
    std::erase(mHeldKeys, code);
    if (key->GetActionType() == KeyboardAction::kKeyDown)
        mHeldKeys.push_back(code);
}

bool ActionPlayer::HoldForTarget(const ActionPtr& action)
{
    if (IsTargetReady(*action)) {
        mTargetWaitStart = {};
        mTargetWaitAction = nullptr;
        return false;
    }
    const utility::OS_Time now = utility::CurrentTime();
    // A wait belongs to the action that began it: one put in front of it meanwhile waits from its own start.
    if (!mTargetWaitStart.IsValid() || mTargetWaitAction != action) {
        mTargetWaitStart = now;
        mTargetWaitAction = action;
    }
    if (now - mTargetWaitStart >= kLongestTargetWait) {
        mTargetWaitStart = {};
        mTargetWaitAction = nullptr;
        return false;
    }
    if (mTriggerInstalled)
        RemoveTriggerForNextAction();
    UI_InstallTimer(static_cast<float>(kTargetPollInterval), mTimerID);
    mTriggerInstalled = true;
    return true;
}

void ActionPlayer::PlayNextAction()
{
    // The action that the timer was set for plays, and after it every action that is due by then, so that a burst
    // keeps its recorded times however coarse the timer is. The timer is set for the next action before each one
    // plays: an action that runs a modal loop, as a click that opens a dialog does, goes on playing inside it.
    // Pointer steps are the exception: each has a fire of its own. The system brings the pointer's moves and buttons
    // to the windows through the message loop, and what follows the pointer by its state, as a drag and drop does,
    // would see a drag's moves and release at once and drop it where it began.
    bool timerWasSetForIt = true;
    bool pointerPlayed = false;
    while (!mQueue.empty() && (timerWasSetForIt || GetNextActionWaitTime() <= 0)) {
        if (!timerWasSetForIt && pointerPlayed && IsPointerStep(*mQueue.front()))
            break;
        timerWasSetForIt = false;
        if (HoldForTarget(mQueue.front()))
            return;
        if (mTriggerInstalled)
            RemoveTriggerForNextAction();
        ActionPtr action = std::move(mQueue.front());
        mQueue.pop_front();
        if (!mQueue.empty())
            ScheduleTriggerForNextAction();
        ProcessAction(action);
        pointerPlayed = pointerPlayed || IsPointerStep(*action);
        // The action may have ended the play.
        if (Instance().get() != static_cast<ui::OS_Window*>(this) || !sIsPlaying)
            return;
    }
    // The action may have put actions of its own in the queue.
    if (mTriggerInstalled)
        return;
    if (!mQueue.empty()) {
        ScheduleTriggerForNextAction();
        return;
    }
    Release();
    Stop();
}

bool ActionPlayer::ProcessAction(ActionPtr action)
{
    if (!action)
        return false;
    if (const auto* key = dynamic_cast<const KeyboardAction*>(action.get()))
        PressHeldKeysAgain(*key);
    NoteHeldKeys(*action);
    return action->Play();
}

} // namespace qelui::automateui
