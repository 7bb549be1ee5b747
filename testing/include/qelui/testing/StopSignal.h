#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace qelui::testing {

/// A flag that one thread raises and another waits for, with a deadline: how the kit's watch threads are told to end.
/// It is a plain mutex and condition variable on purpose. The C++ runtime that the tests link ends a wait on a stop
/// token through a semaphore that can miss its wake-up; a watch thread then never returned from its wait, and the
/// test program that joined it hung with no CPU.
class StopSignal {
public:
    void Raise()
    {
        {
            const std::lock_guard lock(mMutex);
            mRaised = true;
        }
        mRaisedChanged.notify_all();
    }

    /// True when the signal was raised before the duration had passed.
    template <class Rep, class Period>
    bool WaitFor(std::chrono::duration<Rep, Period> duration)
    {
        std::unique_lock lock(mMutex);
        return mRaisedChanged.wait_for(lock, duration, [this] { return mRaised; });
    }

private:
    std::mutex mMutex;
    std::condition_variable mRaisedChanged;
    bool mRaised = false;
};

} // namespace qelui::testing
