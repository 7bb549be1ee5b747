#include <qelui/core/threads/MainThread.h>

#include "Support.h"

#include <boost/make_shared.hpp>
#include <gmock/gmock.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

namespace qelcore::threads {
namespace {

constexpr UINT kDeadlineMilliseconds = 30'000;

/// The message that the pump handles, and when it took it.
struct Dispatching {
    UINT message = 0;
    std::chrono::steady_clock::time_point taken;
};

/// Handles messages until the condition holds; `dispatching`, if given, tells of the message under way meanwhile.
template <class Condition>
bool PumpUntil(Condition condition, Dispatching* dispatching = nullptr)
{
    const ULONGLONG deadline = GetTickCount64() + kDeadlineMilliseconds;
    while (!condition() && GetTickCount64() < deadline) {
        if (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (dispatching)
                *dispatching = {message.message, std::chrono::steady_clock::now()};
            DispatchMessageW(&message);
        } else
            Sleep(1);
    }
    return condition();
}

/// Handles the messages that wait, without waiting for any, such as a timer's that is not due.
void PumpWaitingMessages()
{
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageW(&message);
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

/// A shown window that counts its paints, and a timer that counts its ticks and asks for a paint each time.
class PaintedWindow {
public:
    PaintedWindow()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &WindowProcedure;
        windowClass.lpszClassName = kClassName;
        RegisterClassW(&windowClass);
        mWindow = CreateWindowW(kClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, {}, {});
        sPaints = sTicks = 0;
        SetTimer(mWindow, kTimer, kTimerMilliseconds, &Tick);
    }

    ~PaintedWindow()
    {
        KillTimer(mWindow, kTimer);
        DestroyWindow(mWindow);
    }

    static int Paints() { return sPaints; }
    static int Ticks() { return sTicks; }

private:
    static constexpr wchar_t kClassName[] = L"MainThreadTest.Painted";
    static constexpr UINT_PTR kTimer = 1;
    static constexpr UINT kTimerMilliseconds = 5;

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != WM_PAINT)
            return DefWindowProcW(window, message, wParam, lParam);
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        ++sPaints;
        return 0;
    }

    static void CALLBACK Tick(HWND window, UINT, UINT_PTR, DWORD)
    {
        ++sTicks;
        InvalidateRect(window, nullptr, FALSE);
    }

    static inline int sPaints = 0, sTicks = 0;
    HWND mWindow = nullptr;
};

TEST_F(MainThread, TimersAndPaintsRunWhileWorkersPostWithoutPause)
{
    // Workers keep calls waiting all the time, yet bound the queue so that a starved thread does not run out of memory.
    constexpr int kWorkers = 8;
    constexpr long long kBacklog = 20'000;
    constexpr int kTurns = 10;
    PaintedWindow window;
    std::atomic<long long> posted = 0, ran = 0;
    std::atomic<bool> stop = false;
    std::array<long long, kWorkers> next{};
    int faults = 0;
    {
        std::vector<std::jthread> workers;
        for (long long& expected : next) {
            workers.emplace_back([&] {
                for (long long i = 0; !stop;) {
                    if (posted - ran >= kBacklog) {
                        std::this_thread::yield();
                        continue;
                    }
                    ++posted;
                    AsyncCallFromMainThread([&, i = i++] {
                        faults += i != expected++ || !CurrentThreadIsMainThread();
                        ++ran;
                    });
                }
            });
        }
        EXPECT_TRUE(PumpUntil([&] { return PaintedWindow::Ticks() >= kTurns && PaintedWindow::Paints() >= kTurns; }));
        EXPECT_GT(posted - ran, 0) << "the workers must outrun the main thread";
        stop = true;
    }
    EXPECT_TRUE(PumpUntil([&] { return ran == posted; }));
    EXPECT_EQ(faults, 0);
}

/// The ticks and paints of a PaintedWindow while the thread pumps for a while.
struct Turns {
    int ticks = 0, paints = 0;
};

Turns TurnsDuring(std::chrono::milliseconds duration)
{
    const Turns before{PaintedWindow::Ticks(), PaintedWindow::Paints()};
    const auto end = std::chrono::steady_clock::now() + duration;
    PumpUntil([&] { return std::chrono::steady_clock::now() >= end; });
    return {PaintedWindow::Ticks() - before.ticks, PaintedWindow::Paints() - before.paints};
}

TEST_F(MainThread, WorkersThatPostAllTheTimeLeaveTimersAndPaintsMostOfTheirTurns)
{
    // Calls that take a while, as a view's update does, come in while each batch runs, at full speed or about once a
    // millisecond from each worker: either kept a wake message always waiting, before which timers and paints never
    // came.
    constexpr int kWorkers = 8;
    constexpr long long kBacklog = 2'000;
    constexpr std::chrono::milliseconds kPhase{1'000};
    constexpr std::chrono::microseconds kCallTakes{300};
    PaintedWindow window;
    const Turns quiet = TurnsDuring(kPhase);
    ASSERT_GT(quiet.ticks, 0);
    for (const bool everyMillisecond : {false, true}) {
        SCOPED_TRACE(everyMillisecond ? "about once a millisecond" : "at full speed");
        std::atomic<long long> posted = 0, ran = 0;
        std::atomic<bool> stop = false;
        Turns flooded;
        {
            std::vector<std::jthread> workers;
            for (int w = 0; w < kWorkers; ++w) {
                workers.emplace_back([&] {
                    while (!stop) {
                        // A worker whose backlog is full waits rather than spins: a processor of its own, which a
                        // busy machine does not give, would otherwise decide how many turns the main thread gets.
                        if (posted - ran >= kBacklog) {
                            Sleep(1);
                            continue;
                        }
                        ++posted;
                        AsyncCallFromMainThread([&] {
                            const auto end = std::chrono::steady_clock::now() + kCallTakes;
                            while (std::chrono::steady_clock::now() < end) {
                            }
                            ++ran;
                        });
                        if (everyMillisecond)
                            Sleep(1);
                    }
                });
            }
            flooded = TurnsDuring(kPhase);
            stop = true;
        }
        // Two thirds of the quiet turns, at least; they all came while the workers posted, where a third came before.
        EXPECT_GE(flooded.ticks * 3, quiet.ticks * 2)
            << flooded.ticks << " ticks where " << quiet.ticks << " came quietly";
        EXPECT_GE(flooded.paints * 3, quiet.paints * 2)
            << flooded.paints << " paints where " << quiet.paints << " came quietly";
        EXPECT_GT(ran, 0);
        EXPECT_TRUE(PumpUntil([&] { return ran == posted; }));
    }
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

TEST_F(MainThread, ACallThatTheThreadQueuesAfterAWorkersCallRunsWithoutWaitingForTheWorkersPace)
{
    // After a worker's call, further calls of workers wait for the wake timer; one that the thread queues for itself,
    // as a host that goes on with its work does, runs at the next turn of the message loop.
    std::jthread([this] { Note('w'); }).join();
    ASSERT_TRUE(PumpUntil([&] { return calls == "w"; }));
    Note('m');
    PumpWaitingMessages();
    EXPECT_EQ(calls, "wm");
}

TEST_F(MainThread, ACallThatACallQueuesRunsAtTheNextTurnWithoutWaitingForThePace)
{
    bool ran = false;
    AsyncCallFromMainThread([&] {
        ran = true;
        Note('b');
    });
    ASSERT_TRUE(PumpUntil([&] { return ran; }));
    PumpWaitingMessages();
    EXPECT_EQ(calls, "b");
}

TEST_F(MainThread, AWorkersCallQueuedWhileAnotherRunsWaitsForThePaceAlsoAfterTheThreadQueuedOneOfItsOwn)
{
    // What the thread queued for itself before a batch does not let the workers' calls of later batches skip the
    // pace: B, posted while A runs, waits for the wake timer set as A's batch began and runs in its message, the pace
    // after the message that began A's batch was taken. A worker that a busy machine keeps from posting B until that
    // timer is due shows nothing, as B would then wait for the timer anyway, behind the messages that go first; so
    // rounds are played until one in which nothing waited as A ended.
    constexpr std::chrono::milliseconds kLeastPace{5};
    constexpr UINT kMessagesThatGoFirst = QS_INPUT | QS_PAINT | QS_TIMER | QS_HOTKEY;
    using Clock = std::chrono::steady_clock;
    bool shown = false;
    const ULONGLONG deadline = GetTickCount64() + kDeadlineMilliseconds;
    for (int round = 1; !shown && GetTickCount64() < deadline; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        calls.clear();
        Dispatching dispatching, aRanIn, bRanIn;
        std::atomic<bool> aRunning = false, bPosted = false;
        Note('m');
        std::jthread worker([&] {
            AsyncCallFromMainThread([&] {
                aRanIn = dispatching;
                calls += 'a';
                aRunning = true;
                while (!bPosted)
                    std::this_thread::yield();
                shown = HIWORD(GetQueueStatus(kMessagesThatGoFirst)) == 0;
            });
            while (!aRunning)
                std::this_thread::yield();
            AsyncCallFromMainThread([&] {
                bRanIn = dispatching;
                bRanIn.taken = Clock::now();
                calls += 'b';
            });
            bPosted = true;
        });
        ASSERT_TRUE(PumpUntil([&] { return calls.size() == 3; }, &dispatching));
        ASSERT_EQ(calls, "mab");
        EXPECT_EQ(bRanIn.message, UINT(WM_TIMER))
            << "B ran in message " << bRanIn.message << ", not in the pace's timer";
        EXPECT_GE(bRanIn.taken - aRanIn.taken, kLeastPace)
            << std::chrono::duration<double, std::milli>(bRanIn.taken - aRanIn.taken).count()
            << " ms after the message of A's batch was taken";
    }
    EXPECT_TRUE(shown) << "in every round a message waited as A ended";
}

TEST_F(MainThread, ACallThatABatchOutOfTimeLeftIsCountedUntilItRuns)
{
    // A batch ends after a frame's time, and what it took but did not run still waits: a thread that waits for the
    // main thread to run out of work must count it.
    constexpr std::chrono::milliseconds kLongerThanABatch{50};
    bool slowRan = false;
    AsyncCallFromMainThread([&] {
        std::this_thread::sleep_for(kLongerThanABatch);
        slowRan = true;
    });
    Note('b');
    ASSERT_TRUE(PumpUntil([&] { return slowRan; }));
    ASSERT_EQ(calls, "") << "the batch ran on past its time";
    EXPECT_EQ(CountQueuedMainThreadCalls(), 1u);
    EXPECT_TRUE(PumpUntil([&] { return calls == "b"; }));
    EXPECT_EQ(CountQueuedMainThreadCalls(), 0u);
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

TEST_F(MainThread, WhatABatchLeftAsACallMadeAnotherThreadTheMainThreadFollowsIt)
{
    AsyncCallFromMainThread([] { std::jthread([] { RegisterCurrentThreadAsMainThread(); }).join(); });
    Note('b');
    ASSERT_TRUE(PumpUntil([] { return !CurrentThreadIsMainThread(); }));
    PumpWaitingMessages();
    EXPECT_EQ(calls, "") << "ran on a thread that was no longer the main thread";
    RegisterCurrentThreadAsMainThread();
    EXPECT_TRUE(PumpUntil([&] { return calls == "b"; }));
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
