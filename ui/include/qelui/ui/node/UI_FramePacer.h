#pragma once

#include <qelui/platform/Types.h>
#include <qelui/platform/time/OS_Time.h>
#include <qelui/ui/node/NodeFwd.h>

namespace qelui::ui {

/// Paces a view that shows what other threads, or a busy main thread, send without pause: what comes within a frame
/// of the last showing waits for the end of the frame, and the frame begins once the window has painted that showing,
/// so that a flood costs the window one showing and one repaint a frame and leaves the thread its timers, input and
/// paints. The frame lasts at least `idlePerShowing` times as long as the showing before it took, within its shortest
/// and longest length.
///
/// The pacer runs on a timer of the node that its owner passes to each call, with an id of its own; the owner hands it
/// that node's timer notifications (OnTimer). Outside a window, where there is no timer and nothing is painted, what
/// comes is shown at once. Main thread only.
class QELUI_API UI_FramePacer {
public:
    /// The lengths of a frame, in seconds.
    struct Frames {
        double shortest = 0;
        double longest = 0;
        /// The frame after a showing lasts at least this many times as long as the showing took.
        double idlePerShowing = 0;
    };

    /// What the owner is to do on the pacer's timer.
    enum class Turn {
        kNotMine, ///< another timer of the node
        kWait,    ///< nothing yet: the timer goes on
        kShow,    ///< show what waits, and then call Shown, which sets the timer again
        kStop,    ///< nothing waits: the timer ends
    };

    /// A pacer with the frame lengths given, and a timer id of its own; no frame is under way.
    explicit UI_FramePacer(const Frames& frames);
    UI_FramePacer(const UI_FramePacer&) = delete;
    UI_FramePacer& operator=(const UI_FramePacer&) = delete;

    /// Something came to show: true when it is to be shown now, after which the owner calls Shown; false when it
    /// waits for the end of the frame, on the node's timer, which the pacer sets.
    bool ShowsNow(UI_Node& node);
    /// The owner showed what waited, from `start` until now; the next frame begins once the window has painted it.
    void Shown(UI_Node& node, const utility::OS_Time& start);
    /// The node's timer `id`. `waiting` tells whether something waits to be shown.
    Turn OnTimer(UI_Node& node, long id, bool waiting);

    /// Whether a frame or the paint of a showing is under way, so that what comes now waits.
    bool IsPacing() const { return mState != State::kNone; }
    /// The length of the frame after the last showing.
    double GetFrameLength() const { return mFrameLength; }

private:
    enum class State {
        kNone,            ///< what comes is shown at once when a frame has passed since the last showing
        kAwaitingRepaint, ///< what comes waits until the window has painted the last showing
        kRunning,         ///< what comes waits until the frame is over
    };
    /// The interval of a timer that fires as soon as the waiting paints are done, in seconds.
    static constexpr float kShortestTimer = 0.001f;
    /// A frame that lasts this many times its length ended with its timer, as the node left its window.
    static constexpr double kFramesBeforeTimerLost = 4;

    static bool IsInWindow(const UI_Node& node);

    const Frames mFrames;
    const long mTimerID;
    State mState = State::kNone;
    /// When the frame began: the end of the last showing, or the paint that followed it; invalid before the first.
    utility::OS_Time mLastShown;
    double mFrameLength;
};

} // namespace qelui::ui
