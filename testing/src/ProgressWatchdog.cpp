/*
 * Calls onStall from its own thread, at most once, when the counter stays unchanged over a whole
 * deadline; the destructor stops and joins the thread.
 */
#include <qelui/testing/ProgressWatchdog.h>

#include <utility>

namespace qelui::testing {

ProgressWatchdog::ProgressWatchdog(const Counter& progress, std::chrono::milliseconds deadline,
                                   std::function<void()> onStall)
    : mProgress(progress), mDeadline(deadline), mOnStall(std::move(onStall)), mThread([this] { Watch(); })
{}

ProgressWatchdog::~ProgressWatchdog()
{
    mStop.Raise();
    mThread.join();
}

void ProgressWatchdog::Watch()
{
    // Progress is compared only once per deadline, so a stall is noticed between one and two
    // deadlines after the last step.
    for (std::uint64_t seen = mProgress;; seen = mProgress) {
        if (mStop.WaitFor(mDeadline))
            return;
        if (mProgress == seen) {
            mOnStall();
            return;
        }
    }
}

} // namespace qelui::testing
