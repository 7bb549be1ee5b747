#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace qelui::testing {
namespace {

/// No test takes this long; one that does waits for something that will not come.
constexpr std::chrono::seconds kLongestTest{120};
/// A program ends in moments after its last test; one that does not waits in a destructor for what will not come.
constexpr std::chrono::seconds kLongestEnd{60};
constexpr UINT kHungExitCode = 3;

/// Ends a test program whose test has hung, naming the test, or that does not end after its tests. A wait without a
/// deadline would otherwise end only at the runner's timeout, and say nothing of where it was.
class HangWatch : public ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest&) override
    {
        mWatcher = std::thread([this] { Watch(); });
    }

    void OnTestProgramEnd(const ::testing::UnitTest&) override
    {
        {
            const std::lock_guard lock(mMutex);
            mEnding = true;
        }
        mWake.notify_all();
        if (mWatcher.joinable())
            mWatcher.join();
        WatchTheEnd();
    }

    /// The destructors of static objects run next; the process ends the watch with it. It uses only the system, whose
    /// objects outlive those of the C++ library.
    static void WatchTheEnd()
    {
        std::thread([] {
            Sleep(static_cast<DWORD>(std::chrono::milliseconds(kLongestEnd).count()));
            std::fprintf(stderr, "[  HUNG    ] The program did not end in %lld s after its tests\n",
                         static_cast<long long>(kLongestEnd.count()));
            std::fflush(stderr);
            TerminateProcess(GetCurrentProcess(), kHungExitCode);
        }).detach();
    }

    void OnTestStart(const ::testing::TestInfo& test) override
    {
        const std::lock_guard lock(mMutex);
        mRunning = std::string(test.test_suite_name()) + "." + test.name();
        ++mStarts;
        mDeadline = std::chrono::steady_clock::now() + kLongestTest;
        mWake.notify_all();
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        const std::lock_guard lock(mMutex);
        mRunning.reset();
    }

    // Waits on a plain condition variable, not on a stop token: see StopSignal.h.
    void Watch()
    {
        std::unique_lock lock(mMutex);
        while (!mEnding) {
            if (!mRunning) {
                mWake.wait(lock, [this] { return mEnding || mRunning.has_value(); });
                continue;
            }
            const std::string test = *mRunning;
            const unsigned long starts = mStarts;
            if (mWake.wait_until(lock, mDeadline, [&] { return mEnding || !mRunning || mStarts != starts; }))
                continue;
            std::fprintf(stderr, "[  HUNG    ] %s ran for more than %lld s\n", test.c_str(),
                         static_cast<long long>(kLongestTest.count()));
            std::fflush(stderr);
            TerminateProcess(GetCurrentProcess(), kHungExitCode);
        }
    }

    std::mutex mMutex;
    std::condition_variable mWake;
    bool mEnding = false;
    std::optional<std::string> mRunning;
    unsigned long mStarts = 0;
    std::chrono::steady_clock::time_point mDeadline;
    std::thread mWatcher;
};

/// Joins every test program that links the kit.
const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new HangWatch);
    return true;
}();

} // namespace
} // namespace qelui::testing
