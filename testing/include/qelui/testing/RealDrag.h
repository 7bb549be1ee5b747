#pragma once

#include <qelui/core/geom/Point.h>
#include <qelui/platform/Api.h>
#include <qelui/testing/MessagePump.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qelui::testing {

/// The real mouse's part in a drag through the system's drag loop. It works from a second thread, because the test's
/// thread blocks in that loop once the drag starts: presses at `start`, makes a short first move, goes to `end` in
/// a few steps, rests there for `hold` and releases. Points are on the screen.
///
/// Each step waits until the thread that made the drag has taken it from its queue, whichever loop of that thread
/// runs then (the test's pump, a drag loop), and has gone back to waiting for messages: a busy machine slows the
/// drag, it does not reorder it. Only the rest is a time. A step that is not taken in the deadline fails the test.
/// The drag is made on the thread that will take its input; one drag works the mouse at a time. The destructor
/// waits for the release.
class RealDrag {
public:
    static constexpr Milliseconds kDefaultHold{150};

    RealDrag(qelcore::geom::Point32 start, qelcore::geom::Point32 end, Milliseconds hold = kDefaultHold);
    ~RealDrag();
    RealDrag(const RealDrag&) = delete;
    RealDrag& operator=(const RealDrag&) = delete;

    /// The button is down at the start: from now on the test's thread may run the drag loop itself.
    bool IsPressed() const { return mPressed; }
    /// The button is up again.
    bool IsReleased() const { return mReleased; }

private:
    /// What the mouse sent, for matching what its target takes.
    enum class Input { Move, Press };

    static LRESULT CALLBACK MoveOnTarget(int code, WPARAM removal, LPARAM info);
    static LRESULT CALLBACK WatchTakenMouse(int code, WPARAM message, LPARAM info);
    void Take(UINT message, POINT point, HWND window);

    void Feed(qelcore::geom::Point32 start, qelcore::geom::Point32 end, Milliseconds hold);
    void MoveTo(qelcore::geom::Point32 point);
    void PostMove(qelcore::geom::Point32 point) const;
    /// Waits until the input is taken, then until its target's thread waits for messages again.
    void AwaitTaken(Input input, qelcore::geom::Point32 point, const char* what);
    void AwaitHandled();
    void Fail(std::string message);

    const DWORD mTarget = GetCurrentThreadId();
    HHOOK mHook = nullptr;
    HHOOK mMoveHook = nullptr;
    std::mutex mMutex;
    std::condition_variable mChanged;
    /// Guarded by the mutex: what is awaited, whether it came, where it went, and whether the test gave up.
    Input mAwaited = Input::Move;
    qelcore::geom::Point32 mAwaitedPoint;
    bool mWaiting = false;
    bool mTaken = false;
    HWND mTakenBy = nullptr;
    bool mAbandoned = false;
    std::vector<std::string> mFailures;

    std::atomic<bool> mPressed = false;
    std::atomic<bool> mReleased = false;
    std::thread mThread;
};

} // namespace qelui::testing
