#include <qelui/testing/MessagePump.h>

#include <qelui/core/config/ErrorManager.h>
#include <qelui/core/threads/MainThread.h>
#include <qelui/platform/win32/Handles.h>

#include <chrono>
#include <map>
#include <optional>
#include <set>

namespace qelui::testing {

namespace {

thread_local std::map<UINT_PTR, DelayedCall*> sDelayedCalls;

/// Handles one message, if one waits; answers it, or null when none did.
std::optional<MSG> PumpOneMessage()
{
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        return std::nullopt;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return message;
}

} // namespace

void PumpMessages()
{
    // An animation keeps the queue from ever running empty: its timer comes round again while the window repaints.
    // Once a timer ticks a second time, all that waited at the start has been handled, its paints included, and the
    // pump stops there. A paint that keeps invalidating itself is stopped by the count.
    //
    // Calls from other threads may wait for the main thread's pace, the wake timer of its calls, with no message
    // waiting meanwhile: the thread is not idle until they have run.
    constexpr int kMaxMessages = 500;
    constexpr DWORD kPollMilliseconds = 5;
    const auto end = std::chrono::steady_clock::now() + kDefaultDeadline;
    std::set<std::pair<HWND, UINT_PTR>> ticked;
    for (int count = 0; count < kMaxMessages;) {
        const std::optional<MSG> message = PumpOneMessage();
        if (!message) {
            if (!qelcore::threads::CurrentThreadIsMainThread() || qelcore::threads::CountQueuedMainThreadCalls() == 0 ||
                std::chrono::steady_clock::now() >= end)
                return;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMilliseconds, QS_ALLINPUT);
            continue;
        }
        ++count;
        if (message->message == WM_TIMER && !ticked.emplace(message->hwnd, message->wParam).second)
            return;
    }
}

void WaitForDisplay()
{
    // Reading a pixel is a round trip. It has its own connection, which may overtake that of the windows once.
    const utility::ScWindowDC screen;
    GetPixel(screen.Get(), 0, 0);
    GetPixel(screen.Get(), 0, 0);
}

void PumpUntilSettled()
{
    PumpMessages();
    WaitForDisplay();
    PumpMessages();
}

bool PumpUntil(const std::function<bool()>& condition, Milliseconds deadline)
{
    // The condition may come true without a message, on another thread or by the clock.
    constexpr DWORD kPollMilliseconds = 5;

    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        if (!PumpOneMessage())
            MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMilliseconds, QS_ALLINPUT);
    }
    return true;
}

void PumpFor(Milliseconds duration)
{
    std::ignore = PumpUntil([] { return false; }, duration);
}

DelayedCall::DelayedCall(std::function<void()> function, Milliseconds delay)
    : mFunction(std::move(function)), mTimer(SetTimer(nullptr, 0, static_cast<UINT>(delay.count()), &Run))
{
    sDelayedCalls[mTimer] = this;
}

DelayedCall::~DelayedCall()
{
    if (!HasRun()) {
        KillTimer(nullptr, mTimer);
        sDelayedCalls.erase(mTimer);
    }
}

void CALLBACK DelayedCall::Run(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    if (const auto entry = sDelayedCalls.extract(timer))
        qelcore::config::GuardedCall(std::exchange(entry.mapped()->mFunction, nullptr));
}

} // namespace qelui::testing
