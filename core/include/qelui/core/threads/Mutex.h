#pragma once

#include <qelui/core/Api.h>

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

    /// Waits until the lock is free, and takes it. The thread must not hold it already.
    void lock() noexcept;
    /// Takes the lock only if it is free; answers whether it did.
    bool try_lock() noexcept;
    /// Gives back the lock that this thread holds.
    void unlock() noexcept;

private:
    void* mLock = nullptr; ///< The system's slim lock, which is one pointer that starts null.
};

/// A reader-writer lock for `std::shared_lock` as well: many threads may share it, or one may hold it alone. Like
/// Mutex it rests on the system's slim lock and keeps nothing outside itself. Neither way is recursive, and a thread
/// that shares it must not ask to hold it alone until it has given its share back.
class QELCORE_API SharedMutex {
public:
    SharedMutex() = default;
    SharedMutex(const SharedMutex&) = delete;
    SharedMutex& operator=(const SharedMutex&) = delete;

    /// Waits until no thread holds or shares the lock, and holds it alone.
    void lock() noexcept;
    /// Holds the lock alone only if it is free; answers whether it did.
    bool try_lock() noexcept;
    /// Gives back the lock that this thread holds alone.
    void unlock() noexcept;

    /// Waits until no thread holds the lock alone, and shares it.
    void lock_shared() noexcept;
    /// Shares the lock only if no thread holds it alone; answers whether it did.
    bool try_lock_shared() noexcept;
    /// Gives back this thread's share.
    void unlock_shared() noexcept;

private:
    void* mLock = nullptr; ///< The system's slim lock, which is one pointer that starts null.
};

/// The same as Mutex, for a thread that may take the lock again while it holds it; each lock needs its unlock. It rests
/// on the system's critical section, which is recursive itself and spins a while before it waits.
class QELCORE_API RecursiveMutex {
public:
    /// A free lock.
    RecursiveMutex() noexcept;
    ~RecursiveMutex();
    RecursiveMutex(const RecursiveMutex&) = delete;
    RecursiveMutex& operator=(const RecursiveMutex&) = delete;

    /// Waits until no other thread holds the lock, and takes it once more.
    void lock() noexcept;
    /// Takes the lock if it is free or this thread holds it; answers whether it did.
    bool try_lock() noexcept;
    /// Gives back one of the takings of this thread; the last frees the lock.
    void unlock() noexcept;

private:
    static constexpr unsigned kSectionBytes = 40;

    alignas(void*) unsigned char mSection[kSectionBytes]; ///< The system's critical section.
};

} // namespace qelcore::threads
