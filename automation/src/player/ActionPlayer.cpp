#include <qelui/automation/actions/ActionSerializer.h>
#include <qelui/automation/player/ActionPlayer.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <cmath>

namespace qelui::automateui {

using qelcore::utility::SharedFunction;
using qelcore::utility::SharedFunctions;
using ui::OS_WindowPtr;

namespace {

constexpr wchar_t kWindowTitle[] = L"OS_ActionPlayerWindow";
constexpr char kNodeID[] = "OS_ActionPlayerWindow";
constexpr DWORD kWindowExStyle = WS_EX_NOACTIVATE | WS_EX_NOPARENTNOTIFY;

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

void ActionPlayer::PlayNextAction()
{
    if (!mQueue.empty()) {
        ActionPtr action = std::move(mQueue.front());
        mQueue.pop_front();
        const bool scheduled = !mQueue.empty();
        if (scheduled)
            ScheduleTriggerForNextAction();
        ProcessAction(action);
        if (scheduled)
            return;
    }
    // The action may have ended the play, or put actions of its own in the queue.
    if (Instance().get() != static_cast<ui::OS_Window*>(this) || !sIsPlaying || mTriggerInstalled)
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
    return action && action->Play();
}

} // namespace qelui::automateui
