#pragma once

#include <qelui/core/geom/Point.h>
#include <qelui/testing/MessagePump.h>

#include <atomic>
#include <thread>

namespace qelui::testing {

/// The real mouse's part in a drag through the system's drag loop. It works from a second thread, because the test's
/// thread blocks in that loop once the drag starts: presses at `start`, makes a short first move, goes to `end` in
/// a few steps, rests there for `hold` and releases. Points are on the screen. The destructor waits for the release.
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
    void Feed(qelcore::geom::Point32 start, qelcore::geom::Point32 end, Milliseconds hold);

    std::atomic<bool> mPressed = false;
    std::atomic<bool> mReleased = false;
    std::thread mThread;
};

} // namespace qelui::testing
