#include <qelui/core/threads/MainThread.h>

#include "Support.h"

#include <boost/make_shared.hpp>
#include <gmock/gmock.h>

#include <array>
#include <thread>

namespace qelcore::threads {
namespace {

constexpr UINT kDeadlineMilliseconds = 30'000;

template <class Condition>
bool PumpUntil(Condition condition)
{
    const ULONGLONG deadline = GetTickCount64() + kDeadlineMilliseconds;
    while (!condition() && GetTickCount64() < deadline) {
        if (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        else
            Sleep(1);
    }
    return condition();
}

class MainThread : public testing::Test {
protected:
    void Note(char mark)
    {
        AsyncCallFromMainThread([this, mark] { calls += mark; });
    }

    AsyncEventLoopAdaptorPtr executor = RegisterCurrentThreadAsMainThread();
    StdString calls;
};

TEST_F(MainThread, HoldsAHundredThousandCallsFromFourThreadsInOrder)
{
    constexpr int kCallsPerThread = 25'000;
    std::array<int, 4> next{};
    int total = 0, faults = 0;
    {
        std::vector<std::jthread> producers;
        for (int& expected : next) {
            producers.emplace_back([&] {
                EXPECT_FALSE(CurrentThreadIsMainThread());
                for (int i = 0; i < kCallsPerThread; ++i) {
                    AsyncCallFromMainThread([&, i] {
                        faults += i != expected++ || !CurrentThreadIsMainThread();
                        ++total;
                    });
                }
            });
        }
    }
    EXPECT_EQ(total, 0);
    EXPECT_TRUE(PumpUntil([&] { return total == 4 * kCallsPerThread; }));
    EXPECT_EQ(faults, 0);
}

TEST_F(MainThread, GoesOnInsideAMenuLoopThatACallStarted)
{
    const HWND owner = CreateWindowW(L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, {}, {});
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"Item");
    SetTimer(owner, 1, kDeadlineMilliseconds, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });

    AsyncCallFromMainThread([&] {
        calls += '(';
        TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr);
        calls += ')';
    });
    Note('a');
    AsyncCallFromMainThread([&] {
        Note('b');
        AsyncCallFromMainThread([] { EndMenu(); });
    });
    PumpUntil([&] { return calls.size() == 4; });
    EXPECT_EQ(calls, "(ab)");
    DestroyMenu(menu);
    DestroyWindow(owner);
}

TEST_F(MainThread, ReportsAFailedCallAndRunsTheNext)
{
    test::ReportedErrors reported;
    AsyncCallFromMainThread([] { throw std::runtime_error("failed"); });
    Note('a');
    EXPECT_TRUE(PumpUntil([&] { return calls == "a"; }));
    EXPECT_THAT(reported.texts, testing::ElementsAre("failed"));
}

TEST_F(MainThread, PendingCallsFollowANewMainThread)
{
    std::jthread([] { RegisterCurrentThreadAsMainThread(); }).join();
    EXPECT_FALSE(CurrentThreadIsMainThread());
    Note('a');
    RegisterCurrentThreadAsMainThread();
    EXPECT_TRUE(PumpUntil([&] { return calls == "a"; }));
}

TEST_F(MainThread, QueueOnlyOnceRunsOncePerTurnAndNotAfterItsDeath)
{
    boost::shared_ptr<QueueOnlyOnce> task;
    task = boost::make_shared<QueueOnlyOnce>(
        [&] {
            calls += 'q';
            task->Queue();
        },
        executor);
    task->Queue();
    task->Queue();
    AsyncCallFromMainThread([&] {
        Note('a');
        AsyncCallFromMainThread([&] {
            task.reset();
            Note('b');
        });
    });
    PumpUntil([&] { return calls.ends_with('b'); });
    EXPECT_EQ(calls, "qqab");
}

} // namespace
} // namespace qelcore::threads
