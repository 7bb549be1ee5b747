#include <qelui/core/threads/Mutex.h>

#include <windows.h>

namespace qelcore::threads {
namespace {

static_assert(sizeof(SRWLOCK) == sizeof(void*) && alignof(SRWLOCK) == alignof(void*));

/// How often a thread tries a taken critical section again before it waits: about as long as a short hold lasts, so
/// that a thread posting to one that runs what was posted rarely sleeps.
constexpr DWORD kSpinCount = 4000;

SRWLOCK* Slim(void*& lock)
{
    return reinterpret_cast<SRWLOCK*>(&lock);
}

CRITICAL_SECTION* Section(unsigned char* storage)
{
    return reinterpret_cast<CRITICAL_SECTION*>(storage);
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

void SharedMutex::lock() noexcept
{
    AcquireSRWLockExclusive(Slim(mLock));
}

bool SharedMutex::try_lock() noexcept
{
    return TryAcquireSRWLockExclusive(Slim(mLock)) != FALSE;
}

void SharedMutex::unlock() noexcept
{
    ReleaseSRWLockExclusive(Slim(mLock));
}

void SharedMutex::lock_shared() noexcept
{
    AcquireSRWLockShared(Slim(mLock));
}

bool SharedMutex::try_lock_shared() noexcept
{
    return TryAcquireSRWLockShared(Slim(mLock)) != FALSE;
}

void SharedMutex::unlock_shared() noexcept
{
    ReleaseSRWLockShared(Slim(mLock));
}

RecursiveMutex::RecursiveMutex() noexcept
{
    static_assert(sizeof(CRITICAL_SECTION) == sizeof(mSection) && alignof(CRITICAL_SECTION) == alignof(void*));
    // Without the debugging record the section takes no memory from the heap.
    InitializeCriticalSectionEx(Section(mSection), kSpinCount, CRITICAL_SECTION_NO_DEBUG_INFO);
}

RecursiveMutex::~RecursiveMutex()
{
    DeleteCriticalSection(Section(mSection));
}

void RecursiveMutex::lock() noexcept
{
    EnterCriticalSection(Section(mSection));
}

bool RecursiveMutex::try_lock() noexcept
{
    return TryEnterCriticalSection(Section(mSection)) != FALSE;
}

void RecursiveMutex::unlock() noexcept
{
    LeaveCriticalSection(Section(mSection));
}

} // namespace qelcore::threads
