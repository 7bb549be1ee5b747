#pragma once

#include <qelui/automation/actions/Action.h>
#include <qelui/platform/time/OS_Time.h>
#include <qelui/ui/input/KeyboardEvent.h>
#include <qelui/ui/input/MouseEvent.h>
#include <qelui/ui/menu/OS_Menu.h>
#include <qelui/ui/node/NodeFwd.h>
#include <qelui/ui/window/OS_Window.h>

#include <qelui/core/utility/SharedFunctions.h>

#include <boost/core/noncopyable.hpp>

namespace qelui::automateui {

/// Watches the library's input while a recording runs, turns it into actions stamped with the seconds since the
/// start, merges presses and releases into clicks and key strokes, and writes the script when the recording ends.
/// A process-wide singleton, reference counted so that a state callback may shut it down in the middle of one of
/// its own calls: the recorder leaves the singleton at once and is freed when that call returns.
///
/// Keys typed into a password field are never recorded; the clicks into it are. At unload the recorder runs no
/// callback and writes no script.
class QELUI_API ActionRecorder : public qelcore::utility::RefCountedObject, private boost::noncopyable {
public:
    /// A release merges with its press only within this time, in seconds.
    static constexpr double kClickTime = 0.5;
    /// A button release merges with its press only within this distance.
    static constexpr double kClickDistance = 3.0;
    /// A click adds to the click before it only within this distance.
    static constexpr double kMultiClickDistance = 1.0;
    /// A move this close to a recorded press is dropped.
    static constexpr double kPressJitter = 1.0;

    /// The recorder of the process, made on first use and after each ShutDown. Main thread only.
    static ActionRecorder& GetInstance();
    /// Takes the recorder out of the singleton. A recording still running ends without writing its script, and
    /// with its callbacks, once the last reference goes.
    static void ShutDown();

    /// True from StartRecording until EndRecording or ShutDown.
    static bool IsRecording() { return sIsRecording; }
    /// Off: pointer moves are recorded only while the mouse is captured, as in a drag.
    static void SetRecordingAllMouseMovements(bool all) { sRecordAllMouseMovements = all; }
    /// Whether every pointer move is recorded, not only those during a capture.
    static bool IsRecordingAllMouseMovements() { return sRecordAllMouseMovements; }

    /// Ends a running recording, writing it to its own path, deletes any file at `path` and starts recording. When the
    /// user's session ends while it runs, the recording ends and is written before the system ends the process: a
    /// host's own ending never runs then.
    void StartRecording(const UTF16String& path);
    /// Writes the script unless `discard`.
    void EndRecording(bool discard);

    /// Called whenever recording starts or stops.
    static void NotifyWhenChanged(qelcore::utility::SharedFunction<void()> callback);

    /// The actions recorded so far.
    const ActionList& GetActions() const { return mActions; }

    // The hooks that the library's dispatch calls.

    /// Records a press, release, move or wheel turn dispatched to `dispatchNode`, aimed at the shown node under
    /// the pointer. A release close to its press in time and place turns the press into a click. Ignored when not
    /// recording, for a null node, and for moves outside a capture unless all moves are recorded.
    void RecordMouseEvent(ui::UI_NodePtr dispatchNode, const ui::MouseEvent& event);
    /// Records a key down or up aimed at `target`; a release soon after its press turns the press into a stroke.
    /// Ignored when not recording, for a null target and for keys into a password field.
    void RecordKeyboardEvent(ui::UI_NodePtr target, const ui::KeyboardEvent& event);
    /// Records a pick of `commandId` in the menu bar of `window`, named by the item titles. Ignored when not
    /// recording, for a null window, and when no item of the bar has the command.
    void RecordMenuItemEvent(ui::OS_WindowPtr window, const unsigned long& commandId);
    /// Records a pick of `commandId` in an open context menu; a press recorded just before becomes the click that
    /// opened it. Ignored when not recording and when no item of `menu` has the command.
    void RecordContextMenuItemEvent(const utility::OS_Menu& menu, const unsigned long& commandId);

    ~ActionRecorder() override;

protected:
    ActionRecorder() = default;

    /// Seconds since StartRecording.
    double GetElapsedTime() const;
    /// Runs the callbacks given to NotifyWhenChanged, in order, on a snapshot of the list.
    static void SendStateChangedMessage();
    /// Fills the library's recording hooks; PlatformShutdown empties them.
    bool PlatformInit();
    /// Empties the library's recording hooks; harmless when they are empty.
    void PlatformShutdown();
    /// True while a node of the library or any native window holds the mouse capture.
    bool MouseIsBeingCaptured() const;
    /// True for keys aimed at a password field: a text edit made with the password flag, or whose native field
    /// shows a password character.
    bool SuppressRecordingKeyboardEvent(ui::UI_NodePtr target, const ui::KeyboardEvent& event, double elapsed);

private:
    QELUI_FRIEND_MAKE_REF;

    /// Empties the list, the hooks and the flag, and runs the callbacks.
    void Finish();
    /// Says in the debug trace when the path of a step just recorded names no node or several, so that the step
    /// would play nothing.
    void CheckRecordedPath(const Action& action);

    utility::OS_Time mStartTime;
    ActionList mActions;
    UTF16String mScriptPath;

    // Defined in the DLL, so that every module that asks sees the same.
    static bool sIsRecording;
    static bool sRecordAllMouseMovements;
};

} // namespace qelui::automateui
