#pragma once

#include <qelui/testing/StopSignal.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace qelui::testing {

/// Tells a long run that hangs from one that is slow: it watches, on a thread of its own, a counter that the run
/// advances as it works, and calls `onStall` once when the counter has not moved for a whole deadline. `onStall` runs
/// on the watch thread while the run is stuck, so it says where the run stood and ends the process: a hung run can be
/// neither unwound nor joined. A stall is seen between one and two deadlines after the last step. The counter must
/// outlive the watchdog; the destructor ends the watch at once.
class ProgressWatchdog {
public:
    using Counter = std::atomic<std::uint64_t>;

    ProgressWatchdog(const Counter& progress, std::chrono::milliseconds deadline, std::function<void()> onStall);
    ~ProgressWatchdog();
    ProgressWatchdog(const ProgressWatchdog&) = delete;
    ProgressWatchdog& operator=(const ProgressWatchdog&) = delete;

private:
    void Watch();

    const Counter& mProgress;
    const std::chrono::milliseconds mDeadline;
    const std::function<void()> mOnStall;
    StopSignal mStop;
    std::thread mThread; // Last, so that it starts when everything that it reads is made.
};

} // namespace qelui::testing
