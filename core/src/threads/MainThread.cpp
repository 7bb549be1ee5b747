#include <qelui/core/threads/MainThread.h>

#include <qelui/core/config/ErrorManager.h>
#include <qelui/core/threads/Mutex.h>

#include "utility/Immortal.h"

#include <boost/smart_ptr/make_shared_object.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <algorithm>
#include <chrono>
#include <deque>
#include <iterator>
#include <mutex>

namespace qelcore::threads {
namespace {

constexpr char kRegistrationFailedKey[] =
    "$$$/qelcore/threads/Error/RegistrationFailed=The main thread cannot be prepared for calls.";
constexpr wchar_t kWindowClassName[] = L"qelcore.MainThreadCalls";
constexpr UINT kWakeMessage = WM_USER;
constexpr UINT_PTR kWakeTimer = 1;
/// A batch of calls that is still running after this leaves the rest to the next one. It is shorter than the shortest
/// period of a timer, so that the timers of other windows come round at their pace while calls flood in.
constexpr std::chrono::milliseconds kLongestBatch{8};
/// What a batch lets go first when calls are left after it.
constexpr UINT kMessagesThatGoFirst = QS_INPUT | QS_PAINT | QS_TIMER | QS_HOTKEY;

/// The main thread's queue of calls. It is woken through a hidden window, since modal loops drop thread messages, and
/// by one message at a time, since a message queue holds only 10,000.
///
/// A posted message is taken before input, paints and timers, so workers that post without pause would keep those
/// from the thread for ever. Each wake therefore runs the calls queued by then, for kLongestBatch at most, as one
/// batch. The wake timer is set as a batch begins. Calls that are left after it wait for that timer while input, paints
/// or timers wait too, as a timer's message is taken after those, and the timer is due about when a full batch ends;
/// with nothing else waiting, the next batch is posted at once. The timer also has the rest run inside a modal loop
/// that a call runs.
///
/// Workers that post again as soon as their last call has run would otherwise wake the thread for a batch of a few
/// calls hundreds of times a second, each with its round trips to the window server, and keep it busy all the while.
/// So calls that other threads queue while a batch runs, or after one until its timer is due, wait for that timer:
/// they run together, at most a timer's period after the batch before began, and the thread idles in between. A call
/// that the main thread queues, and the first after the timer has found the queue empty, wake the thread at once.
class MainThreadExecutor final : public AsyncEventLoopAdaptor {
public:
    static const boost::shared_ptr<MainThreadExecutor>& Get()
    {
        static Immortal<boost::shared_ptr<MainThreadExecutor>> sExecutor(
            [] { return boost::make_shared<MainThreadExecutor>(); });
        return *sExecutor;
    }

    bool IsCurrentThread() const { return mThread == GetCurrentThreadID(); }

    void AdoptCurrentThread()
    {
        const std::lock_guard lock(mMutex);
        if (mWindow && GetWindowThreadProcessId(mWindow, nullptr) == GetCurrentThreadID())
            return;
        if (const HWND previous = std::exchange(mWindow, CreateWakeWindow()))
            PostMessageW(previous, WM_CLOSE, 0, 0);
        mThread = GetCurrentThreadID();
        mWakePending = false;
        mPacing = false;
        WakeIfNeeded();
    }

    void CallAsynchronously(boost::function<void()> function) override
    {
        if (!function)
            return;
        const std::lock_guard lock(mMutex);
        mCalls.push_back(std::move(function));
        if (IsCurrentThread()) {
            mQueuedByThisThread = true;
            // What the thread queues for itself does not wait for the pace of calls from other threads.
            if (std::exchange(mPacing, false))
                mWakePending = false;
        }
        WakeIfNeeded();
    }

    std::size_t CountQueuedCalls()
    {
        const std::lock_guard lock(mMutex);
        return mCalls.size() + mTakenCount;
    }

private:
    static HWND CreateWakeWindow()
    {
        // The window lasts as long as its thread, so the code of its procedure must too.
        HMODULE module = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN, kWindowClassName,
                           &module);
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = WindowProcedure;
        windowClass.hInstance = module;
        windowClass.lpszClassName = kWindowClassName;
        RegisterClassW(&windowClass);

        const HWND window =
            CreateWindowExW(0, kWindowClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module, nullptr);
        if (!window)
            config::ThrowError(config::ErrorLevel::Serious, kRegistrationFailedKey, 0,
                               static_cast<long>(GetLastError()));
        return window;
    }

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != kWakeMessage && !(message == WM_TIMER && wParam == kWakeTimer))
            return DefWindowProcW(window, message, wParam, lParam);
        Get()->RunQueuedCalls();
        return 0;
    }

    /// Needs the lock.
    void WakeIfNeeded()
    {
        if (mWakePending || (mCalls.empty() && mTakenCount == 0) || !mWindow)
            return;
        mWakePending = PostMessageW(mWindow, kWakeMessage, 0, 0);
        if (mWakePending)
            return;
        // The message queue is full. Neither a timer nor a message sent from another thread needs room in it.
        mWakePending = IsCurrentThread() ? SetTimer(mWindow, kWakeTimer, USER_TIMER_MINIMUM, nullptr) != 0
                                         : SendNotifyMessageW(mWindow, kWakeMessage, 0, 0) != FALSE;
    }

    /// Runs no more calls than are there now, and for no longer than a frame, then wakes for the rest; see the class.
    void RunQueuedCalls()
    {
        std::unique_lock lock(mMutex);
        if (!IsCurrentThread())
            return;
        mPacing = false;
        if (mCalls.empty() && mTaken.empty()) {
            // The timer of the last batch, which found nothing queued since.
            KillTimer(mWindow, kWakeTimer);
            mWakePending = false;
            return;
        }
        // While the batch runs, the timer is the wake: calls that come meanwhile post nothing.
        mWakePending = SetTimer(mWindow, kWakeTimer, USER_TIMER_MINIMUM, nullptr) != 0;
        mQueuedByThisThread = false;
        // The batch takes what is queued at once: workers that post without pause would otherwise keep the lock from
        // it between one call and the next.
        if (mTaken.empty())
            mTaken.swap(mCalls);
        else
            std::ranges::move(mCalls, std::back_inserter(mTaken));
        mCalls.clear();
        mTakenCount = mTaken.size();
        lock.unlock();

        const auto end = std::chrono::steady_clock::now() + kLongestBatch;
        while (!mTaken.empty() && IsCurrentThread() && std::chrono::steady_clock::now() < end) {
            boost::function<void()> call;
            call.swap(mTaken.front());
            mTaken.pop_front();
            --mTakenCount;
            config::GuardedCall(call);
            call.clear(); // The destructors of its captures may queue calls too.
        }

        lock.lock();
        if (!IsCurrentThread()) {
            // A call made another thread the main thread: what it left goes first there.
            mCalls.insert(mCalls.begin(), std::make_move_iterator(mTaken.begin()),
                          std::make_move_iterator(mTaken.end()));
            mTaken.clear();
            mTakenCount = 0;
            return;
        }
        // Calls that other threads queued meanwhile, with every call of the batch run, keep the pace of the timer.
        const bool onlyFromOtherThreads = mTaken.empty() && !mQueuedByThisThread;
        const bool nothingLeft = mTaken.empty() && mCalls.empty();
        if (mWakePending && (nothingLeft || onlyFromOtherThreads)) {
            mPacing = true;
        } else if (nothingLeft) {
            mWakePending = false;
        } else if (HIWORD(GetQueueStatus(kMessagesThatGoFirst)) != 0) {
            WakeIfNeeded(); // Only when the timer could not be set.
        } else {
            mWakePending = false;
            WakeIfNeeded();
        }
    }

    qelcore::threads::Mutex mMutex;
    std::deque<boost::function<void()>> mCalls;
    /// What the batch under way took from mCalls and has yet to run; the main thread's alone, without the lock.
    std::deque<boost::function<void()>> mTaken;
    std::atomic<std::size_t> mTakenCount = 0;
    HWND mWindow = nullptr;
    bool mWakePending = false;
    /// The wake timer of the last batch is the wake of calls that other threads queue until it is due.
    bool mPacing = false;
    /// Whether the main thread has queued a call since the batch under way began.
    bool mQueuedByThisThread = false;
    std::atomic<ThreadID> mThread = 0;
};

} // namespace

ThreadID GetCurrentThreadID()
{
    return ::GetCurrentThreadId();
}

AsyncEventLoopAdaptor::~AsyncEventLoopAdaptor() = default;

AsyncEventLoopAdaptorPtr RegisterCurrentThreadAsMainThread()
{
    MainThreadExecutor::Get()->AdoptCurrentThread();
    return MainThreadExecutor::Get();
}

bool CurrentThreadIsMainThread()
{
    return MainThreadExecutor::Get()->IsCurrentThread();
}

void AsyncCallFromMainThread(boost::function<void()> function)
{
    MainThreadExecutor::Get()->CallAsynchronously(std::move(function));
}

std::size_t CountQueuedMainThreadCalls()
{
    return MainThreadExecutor::Get()->CountQueuedCalls();
}

QueueOnlyOnce::QueueOnlyOnce(boost::function<void()> function, AsyncEventLoopAdaptorPtr executor)
    : mFunction(std::move(function)), mExecutor(std::move(executor))
{
    config::Require(mFunction && mExecutor);
}

void QueueOnlyOnce::Queue()
{
    // Callers from many threads find the call queued nearly every time. Reading first leaves the flag's cache line
    // shared among them; only the one that queues writes it.
    if (mQueued.load() || mQueued.exchange(true))
        return;
    mExecutor->CallAsynchronously([weakSelf = weak_from_this()] {
        if (const auto self = weakSelf.lock()) {
            self->mQueued = false;
            self->mFunction();
        }
    });
}

} // namespace qelcore::threads
