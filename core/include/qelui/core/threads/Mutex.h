#pragma once

#include <qelui/core/Api.h>

#include <atomic>
#include <cstdint>

namespace qelcore::threads {

/// A lock for `std::lock_guard`, `std::unique_lock` and `std::scoped_lock` that keeps nothing outside itself.
///
/// The C++ runtime's `std::mutex` takes a block from the heap the first time it is locked, and its destructor leaves
/// the block there. Objects that are made by the thousand and each have a lock, progress items or windows, would so
/// leave a block apiece behind, scattered among the memory that they free. This one rests on the system's slim lock:
/// it needs no set-up, no clean-up and no memory of its own. It is not recursive.
class QELCORE_API Mutex {
public:
    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock() noexcept;
    /// Takes the lock only if it is free; answers whether it did.
    bool try_lock() noexcept;
    void unlock() noexcept;

private:
    void* mLock = nullptr; ///< The system's slim lock, which is one pointer that starts null.
};

/// The same, for a thread that may take the lock again while it holds it; each lock needs its unlock.
class QELCORE_API RecursiveMutex {
public:
    RecursiveMutex() = default;
    RecursiveMutex(const RecursiveMutex&) = delete;
    RecursiveMutex& operator=(const RecursiveMutex&) = delete;

    void lock() noexcept;
    /// Takes the lock if it is free or this thread holds it; answers whether it did.
    bool try_lock() noexcept;
    void unlock() noexcept;

private:
    Mutex mMutex;
    std::atomic<std::uint32_t> mOwner = 0; ///< The thread that holds the lock; 0, which no thread has, when none does.
    std::uint32_t mDepth = 0;              ///< How often the owner has taken it.
};

} // namespace qelcore::threads
