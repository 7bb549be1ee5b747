#include <qelui/core/threads/Mutex.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <malloc.h>

#include <memory>
#include <mutex>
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

} // namespace
} // namespace qelcore::threads
