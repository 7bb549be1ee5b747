#include <qelui/core/threads/MainThread.h>

#include <qelui/core/config/ErrorManager.h>
#include <qelui/core/threads/Mutex.h>

#include "utility/Immortal.h"

#include <boost/smart_ptr/make_shared_object.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <chrono>
#include <deque>
#include <mutex>

namespace qelcore::threads {
namespace {

constexpr char kRegistrationFailedKey[] =
    "$$$/qelcore/threads/Error/RegistrationFailed=The main thread cannot be prepared for calls.";
constexpr wchar_t kWindowClassName[] = L"qelcore.MainThreadCalls";
constexpr UINT kWakeMessage = WM_USER;
constexpr UINT_PTR kWakeTimer = 1;
/// A batch of calls that is still running after this lets paints and timers go first, as above.
constexpr std::chrono::milliseconds kLongestBatch{16};
/// How many paints and timers a batch lets go first; a window that never validates would otherwise stop the calls.
constexpr int kMostMessagesLetThrough = 64;

/// The main thread's queue of calls. It is woken through a hidden window, since modal loops drop thread messages, and
/// by one message at a time, since a message queue holds only 10,000.
///
/// A posted message is taken before input, paints and timers, so workers that post without pause would keep those
/// from the thread for ever. Each wake therefore runs the calls queued by then, or a frame's worth of them, as one
/// batch; and after a batch that took the whole frame, the paints and timers that wait run before the next one.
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
        WakeIfNeeded();
    }

    void CallAsynchronously(boost::function<void()> function) override
    {
        if (!function)
            return;
        const std::lock_guard lock(mMutex);
        mCalls.push_back(std::move(function));
        WakeIfNeeded();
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
        if (message == WM_TIMER && wParam == kWakeTimer)
            KillTimer(window, kWakeTimer);
        else if (message != kWakeMessage)
            return DefWindowProcW(window, message, wParam, lParam);
        Get()->LetPaintsAndTimersRun();
        Get()->RunQueuedCalls();
        return 0;
    }

    /// After a batch that took the whole frame, runs the paints and the timers that wait, at most so many, before
    /// the next batch.
    void LetPaintsAndTimersRun()
    {
        HWND window = nullptr;
        {
            const std::lock_guard lock(mMutex);
            if (!std::exchange(mBatchRanOutOfTime, false) || !IsCurrentThread())
                return;
            window = mWindow;
        }
        for (int count = 0; count < kMostMessagesLetThrough; ++count) {
            MSG message;
            if (!PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE) &&
                !PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
                return;
            // The wake timer stands for the batch that follows anyway.
            if (message.hwnd == window && message.message == WM_TIMER && message.wParam == kWakeTimer)
                KillTimer(window, kWakeTimer);
            else
                DispatchMessageW(&message);
        }
    }

    /// Needs the lock.
    void WakeIfNeeded()
    {
        if (mWakePending || mCalls.empty() || !mWindow)
            return;
        mWakePending = PostMessageW(mWindow, kWakeMessage, 0, 0);
        if (mWakePending)
            return;
        // The message queue is full. Neither a timer nor a message sent from another thread needs room in it.
        mWakePending = IsCurrentThread() ? SetTimer(mWindow, kWakeTimer, USER_TIMER_MINIMUM, nullptr) != 0
                                         : SendNotifyMessageW(mWindow, kWakeMessage, 0, 0) != FALSE;
    }

    /// Runs no more calls than are there now, and for no longer than a frame, so that other messages get their turn.
    void RunQueuedCalls()
    {
        std::unique_lock lock(mMutex);
        if (!IsCurrentThread())
            return;
        mWakePending = false;
        const auto end = std::chrono::steady_clock::now() + kLongestBatch;
        for (std::size_t count = mCalls.size();
             count > 0 && !mCalls.empty() && IsCurrentThread() && std::chrono::steady_clock::now() < end; --count) {
            boost::function<void()> call;
            call.swap(mCalls.front());
            mCalls.pop_front();
            WakeIfNeeded(); // The call may run a modal loop, which must go on with the rest.
            lock.unlock();
            config::GuardedCall(call);
            call.clear(); // The destructors of its captures may queue calls too.
            lock.lock();
        }
        mBatchRanOutOfTime = !mCalls.empty() && std::chrono::steady_clock::now() >= end;
    }

    qelcore::threads::Mutex mMutex;
    std::deque<boost::function<void()>> mCalls;
    HWND mWindow = nullptr;
    bool mWakePending = false;
    bool mBatchRanOutOfTime = false;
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
