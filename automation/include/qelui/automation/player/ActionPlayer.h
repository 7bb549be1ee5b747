#pragma once

#include <qelui/automation/actions/Action.h>
#include <qelui/automation/actions/KeyboardAction.h>
#include <qelui/platform/time/OS_Time.h>
#include <qelui/ui/window/OS_Window.h>

#include <qelui/core/utility/SharedFunctions.h>

#include <vector>

namespace qelui::automateui {

/// Replays actions at their times, counted from StartPlaying, as real system input. A process-wide singleton: a
/// hidden window whose one timer is set for the next action only. When the queue runs empty the player stops and
/// goes away; the next GetInstance makes a new one.
///
/// A state callback or a played action may stop or end the play, shut the player down or start it again: the
/// player leaves the singleton at once and is freed when the outermost of its running calls returns. At unload it
/// runs no callback and leaves its window alone.
class QELUI_API ActionPlayer : private ui::OS_Window {
public:
    /// The longest wait that the timer can take, in seconds.
    static constexpr double kLongestWait = 0x7FFFFFFF / 1000.0;
    /// The longest that a due action waits, in seconds, for the node that it names to be there and to take input, as
    /// a dialog that the action before opened comes up; after it the action plays as it can, or is skipped.
    static constexpr double kLongestTargetWait = 3;
    /// How often, in seconds, a waiting action looks for its node again.
    static constexpr double kTargetPollInterval = 0.02;

    /// The player of the process, made with its hidden window on first use and after each ShutDown or EndPlaying.
    /// Main thread only.
    static ActionPlayer& GetInstance();
    /// Stops, without callbacks, and frees the player.
    static void ShutDown();

    /// True from StartPlaying until the queue runs empty or the play is stopped.
    static bool IsPlaying() { return sIsPlaying; }

    /// The native context or popup menu that is open now, or null; context-menu actions pick in it.
    static void SetCurrentContextMenu(HMENU menu) { sCurrentContextMenu = menu; }
    /// The menu that SetCurrentContextMenu left; null when none is open.
    static HMENU GetCurrentContextMenu() { return sCurrentContextMenu; }

    /// Called whenever playing starts or stops.
    static void NotifyWhenChanged(qelcore::utility::SharedFunction<void()> callback);

    /// Stops playing and replaces the queue by the script's actions; a damaged script gives those read.
    void LoadActionsFromFile(const UTF16String& path);
    /// Puts actions before everything queued, to play relative to now; those queued move back by the last
    /// inserted timestamp. The actions' own timestamps are changed. Null actions are left out.
    void InsertActions(const ActionList& actions);
    /// Puts actions after everything queued, shifted by the last queued timestamp.
    void AppendActions(const ActionList& actions);

    /// Restarts the clock and plays the queue from its start; a play already running is stopped first, with its
    /// callbacks. With an empty queue the player stops at once and goes away.
    void StartPlaying();
    /// Keeps the queue.
    void StopPlaying();
    /// Stops and frees the player with its queue.
    void EndPlaying();

    /// The actions still to play.
    std::size_t GetQueueSize() const { return mQueue.size(); }

protected:
    /// Makes the hidden window and takes a timer id of the node manager, which must exist; GetInstance is the only
    /// maker.
    ActionPlayer();
    ~ActionPlayer() override;

    /// Seconds since playing started; 0 when not playing.
    double GetCurrentPlayTime() const;
    /// Seconds until the first queued action is due; 0 when it is due or the queue is empty.
    double GetNextActionWaitTime() const;
    /// Sets the one timer for when the first queued action is due, at most kLongestWait ahead.
    void ScheduleTriggerForNextAction();
    /// Removes the timer; nothing plays until it is set again.
    void RemoveTriggerForNextAction();
    /// Takes the first action off the queue, sets the timer for the next and plays it; then, one by one, every
    /// action that is due by now, so that actions recorded closer together than the timer can fire keep their times,
    /// up to a second pointer step, which waits for the next fire so that the system has brought the first to the
    /// windows.
    /// When the queue is empty afterwards, the player stops and goes away. An action whose node is not there yet, or
    /// lies in a window that takes no input now (one under a modal dialog), or a pick from a context menu that is not
    /// open yet, is held for up to kLongestTargetWait first, and those after it with it.
    void PlayNextAction();
    /// Plays one action; false for a null action or one whose input failed. Failures do not stop the play.
    bool ProcessAction(ActionPtr action);
    /// Runs the callbacks given to NotifyWhenChanged, in order, on a snapshot of the list.
    static void SendStateChangedMessage();
    bool UI_DoTimerNotify(long id) override;

private:
    void CreatePlayerOSWindow();
    /// Removes the timer, forgets the held keys and any wait for a target, clears the playing flag and runs the
    /// callbacks; the queue stays.
    void Stop();
    /// Takes the player out of the singleton; it is freed once nothing of it runs.
    void Release();

    /// Whether the action can go now: the node that it names, if it names one, is there, in a shown window that takes
    /// input, and for keys the active one; keys whose window has gone go as they are. A pick from a context menu waits
    /// for a menu to be open.
    static bool IsTargetReady(const Action& action);
    /// Whether the first queued action, `action`, waits for its target: if so the timer is set to look again. Its wait
    /// begins when it is first held and ends when its target is ready or kLongestTargetWait has passed.
    bool HoldForTarget(const ActionPtr& action);
    /// Before `next`, sends the downs of the modifier keys that the play holds but that are no longer down in the
    /// system's state of the keys.
    void PressHeldKeysAgain(const KeyboardAction& next) const;
    /// Keeps mHeldKeys after a key action.
    void NoteHeldKeys(const Action& action);

    utility::OS_Time mStartTime;
    /// When the first queued action began to wait for its node; invalid while none waits.
    utility::OS_Time mTargetWaitStart;
    /// The action that waits since mTargetWaitStart.
    ActionPtr mTargetWaitAction;
    long mTimerID;
    ActionList mQueue;
    /// The codes of the keys that played downs pressed and no played up has released yet.
    std::vector<short> mHeldKeys;
    bool mTriggerInstalled = false;

    // Defined in the DLL, so that every module that asks sees the same.
    static bool sIsPlaying;
    static HMENU sCurrentContextMenu;
};

} // namespace qelui::automateui
