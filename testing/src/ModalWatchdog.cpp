#include <qelui/testing/ModalWatchdog.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace qelui::testing {

namespace {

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
    : mThread([this, thread = GetCurrentThreadId(), deadline] { Watch(thread, deadline); })
{}

ModalWatchdog::~ModalWatchdog()
{
    mStop.Raise();
    mThread.join();
    if (mFired) {
        PumpMessages(); // A request to quit that is left over would end the next test's loop.
        ADD_FAILURE() << "A modal loop outlasted its deadline.";
    }
}

void ModalWatchdog::Watch(DWORD thread, Milliseconds deadline)
{
    constexpr int kAttempts = 10; // Loops may be nested.
    constexpr Milliseconds kTimeToEnd{500};

    if (mStop.WaitFor(deadline))
        return;
    mFired = true;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        AskLoopToEnd(thread);
        if (mStop.WaitFor(kTimeToEnd))
            return;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr, "A modal loop of %s does not end.\n", test ? test->name() : "the program");
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
}

} // namespace qelui::testing
