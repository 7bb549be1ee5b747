#include <qelui/testing/ModalWatchdog.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>

namespace qelui::testing {

namespace {

/// False when the wait was cut short.
bool WaitOut(std::stop_token stop, Milliseconds duration)
{
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any().wait_for(lock, stop, duration, [] { return false; });
    return !stop.stop_requested();
}

void AskLoopToEnd(DWORD thread)
{
    // Menus and drags end with the capture; the other loops heed a request to quit.
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (GetGUIThreadInfo(thread, &info)) {
        if (const HWND window = info.hwndMenuOwner ? info.hwndMenuOwner : info.hwndCapture)
            PostMessageW(window, WM_CANCELMODE, 0, 0);
    }
    PostThreadMessageW(thread, WM_QUIT, 0, 0);
}

} // namespace

ModalWatchdog::ModalWatchdog(Milliseconds deadline)
    : mThread([this, thread = GetCurrentThreadId(), deadline](std::stop_token stop) { Watch(stop, thread, deadline); })
{}

ModalWatchdog::~ModalWatchdog()
{
    mThread.request_stop();
    mThread.join();
    if (mFired) {
        PumpMessages(); // A request to quit that is left over would end the next test's loop.
        ADD_FAILURE() << "A modal loop outlasted its deadline.";
    }
}

void ModalWatchdog::Watch(std::stop_token stop, DWORD thread, Milliseconds deadline)
{
    constexpr int kAttempts = 10; // Loops may be nested.
    constexpr Milliseconds kTimeToEnd{500};

    if (!WaitOut(stop, deadline))
        return;
    mFired = true;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        AskLoopToEnd(thread);
        if (!WaitOut(stop, kTimeToEnd))
            return;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr, "A modal loop of %s does not end.\n", test ? test->name() : "the program");
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
}

} // namespace qelui::testing
