#include <qelui/core/threads/Mutex.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <malloc.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

namespace qelcore::threads {
namespace {

/// The blocks in use on the heap of the C runtime, which `new` and `malloc` draw from.
std::size_t BusyHeapBlocks()
{
    const auto heap = reinterpret_cast<HANDLE>(_get_heap_handle());
    std::size_t busy = 0;
    PROCESS_HEAP_ENTRY entry{};
    HeapLock(heap);
    while (HeapWalk(heap, &entry))
        busy += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0;
    HeapUnlock(heap);
    return busy;
}

TEST(Mutex, LocksThatDieLeaveNoMemoryBehind)
{
    constexpr int kLocks = 10'000;
    const std::size_t before = BusyHeapBlocks();
    for (int i = 0; i < kLocks; ++i) {
        const auto plain = std::make_unique<Mutex>();
        const std::lock_guard lock(*plain);
        const auto recursive = std::make_unique<RecursiveMutex>();
        const std::scoped_lock outer(*recursive);
        const std::scoped_lock inner(*recursive);
        const auto shared = std::make_unique<SharedMutex>();
        const std::shared_lock reading(*shared);
    }
    EXPECT_LT(BusyHeapBlocks(), before + kLocks / 100);
}

TEST(Mutex, KeepsOtherThreadsOutUntilTheLastUnlock)
{
    RecursiveMutex recursive;
    Mutex plain;
    recursive.lock();
    ASSERT_TRUE(recursive.try_lock());
    plain.lock();
    bool recursiveTaken = true, plainTaken = true;
    std::thread([&] {
        recursiveTaken = recursive.try_lock();
        plainTaken = plain.try_lock();
    }).join();
    EXPECT_FALSE(recursiveTaken);
    EXPECT_FALSE(plainTaken);

    recursive.unlock();
    plain.unlock();
    std::thread([&] { recursiveTaken = recursive.try_lock(); }).join();
    EXPECT_FALSE(recursiveTaken) << "held once more by this thread";
    recursive.unlock();
    std::thread([&] {
        recursiveTaken = recursive.try_lock();
        if (recursiveTaken)
            recursive.unlock();
    }).join();
    EXPECT_TRUE(recursiveTaken);

    // Counting under the lock from several threads loses no increment.
    constexpr int kThreads = 4, kRounds = 20'000;
    int count = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                const std::lock_guard outer(recursive);
                const std::lock_guard inner(recursive);
                const std::lock_guard counted(plain);
                ++count;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(count, kThreads * kRounds);
}

TEST(Mutex, ASharedLockKeepsOutOnlyTheThreadThatWantsItAlone)
{
    SharedMutex lock;
    const auto fromAnotherThread = [&](auto take) {
        bool taken = false;
        std::thread([&] { taken = take(); }).join();
        return taken;
    };
    const auto shares = [&] {
        const bool taken = lock.try_lock_shared();
        if (taken)
            lock.unlock_shared();
        return taken;
    };
    const auto holdsAlone = [&] {
        const bool taken = lock.try_lock();
        if (taken)
            lock.unlock();
        return taken;
    };

    lock.lock_shared();
    EXPECT_TRUE(fromAnotherThread(shares));
    EXPECT_FALSE(fromAnotherThread(holdsAlone));
    lock.unlock_shared();
    lock.lock();
    EXPECT_FALSE(fromAnotherThread(shares));
    EXPECT_FALSE(fromAnotherThread(holdsAlone));
    lock.unlock();
    EXPECT_TRUE(fromAnotherThread(holdsAlone));
}

TEST(Mutex, FreshSharedLocksTakenByManyThreadsAtOnceStayWhole)
{
    // Threads meet each lock at about its first use, readers and a writer among them, as trace statements from several
    // threads meet the lock of the trace's categories.
    constexpr int kThreads = 16, kLocks = 200, kRoundsPerLock = 20;
    struct Guarded {
        SharedMutex lock;
        int count = 0;
    };
    std::vector<Guarded> guarded(kLocks);
    std::atomic<bool> go{false};
    std::atomic<int> badReads{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            while (!go.load())
                std::this_thread::yield();
            for (Guarded& entry : guarded) {
                for (int round = 0; round < kRoundsPerLock; ++round) {
                    if ((t + round) % 4 == 0) {
                        const std::unique_lock writing(entry.lock);
                        entry.count += 2;
                    } else {
                        const std::shared_lock reading(entry.lock);
                        badReads.fetch_add(entry.count % 2);
                    }
                }
            }
        });
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    int writesPerLock = 0;
    for (int t = 0; t < kThreads; ++t)
        for (int round = 0; round < kRoundsPerLock; ++round)
            writesPerLock += (t + round) % 4 == 0;
    for (const Guarded& entry : guarded)
        ASSERT_EQ(entry.count, 2 * writesPerLock);
    EXPECT_EQ(badReads.load(), 0);
}

} // namespace
} // namespace qelcore::threads
