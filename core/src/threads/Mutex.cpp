#include <qelui/core/threads/Mutex.h>

#include <qelui/core/threads/MainThread.h>

#include <windows.h>

namespace qelcore::threads {
namespace {

static_assert(sizeof(SRWLOCK) == sizeof(void*) && alignof(SRWLOCK) == alignof(void*));

SRWLOCK* Slim(void*& lock)
{
    return reinterpret_cast<SRWLOCK*>(&lock);
}

} // namespace

void Mutex::lock() noexcept
{
    AcquireSRWLockExclusive(Slim(mLock));
}

bool Mutex::try_lock() noexcept
{
    return TryAcquireSRWLockExclusive(Slim(mLock)) != FALSE;
}

void Mutex::unlock() noexcept
{
    ReleaseSRWLockExclusive(Slim(mLock));
}

void RecursiveMutex::lock() noexcept
{
    const ThreadID self = GetCurrentThreadID();
    // Only this thread can have stored its own identifier, so a match needs no ordering.
    if (mOwner.load(std::memory_order_relaxed) != self) {
        mMutex.lock();
        mOwner.store(self, std::memory_order_relaxed);
    }
    ++mDepth;
}

bool RecursiveMutex::try_lock() noexcept
{
    const ThreadID self = GetCurrentThreadID();
    if (mOwner.load(std::memory_order_relaxed) != self) {
        if (!mMutex.try_lock())
            return false;
        mOwner.store(self, std::memory_order_relaxed);
    }
    ++mDepth;
    return true;
}

void RecursiveMutex::unlock() noexcept
{
    if (--mDepth == 0) {
        mOwner.store(0, std::memory_order_relaxed);
        mMutex.unlock();
    }
}

} // namespace qelcore::threads
