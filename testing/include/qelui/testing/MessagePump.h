#pragma once

#include <qelui/core/Api.h>

#include <chrono>
#include <functional>

namespace qelui::testing {

using Milliseconds = std::chrono::milliseconds;

/// Generous, as it is only ever waited out by a test that fails.
inline constexpr Milliseconds kDefaultDeadline{10'000};

/// Handles the messages that wait for this thread, paints and due timers included. A timer that comes round again
/// meanwhile ends the pump: an animation that repaints its window without end does not hold it.
void PumpMessages();

/// Returns when the display has answered all that was asked of it; under Wine, that takes a moment.
void WaitForDisplay();

/// PumpMessages(), including the messages with which the display answers the last changes to windows and the focus.
void PumpUntilSettled();

/// Handles messages until the condition holds. False when the deadline came first.
[[nodiscard]] bool PumpUntil(const std::function<bool()>& condition, Milliseconds deadline = kDefaultDeadline);

/// Handles messages for a while; for showing that something does not happen.
void PumpFor(Milliseconds duration);

/// Calls a function once, from whichever message loop of this thread runs after the delay: the way to act inside a
/// modal loop. The call is dropped when the object goes first.
class DelayedCall {
public:
    explicit DelayedCall(std::function<void()> function, Milliseconds delay = Milliseconds(20));
    ~DelayedCall();
    DelayedCall(const DelayedCall&) = delete;
    DelayedCall& operator=(const DelayedCall&) = delete;

    bool HasRun() const { return !mFunction; }

private:
    static void CALLBACK Run(HWND, UINT, UINT_PTR timer, DWORD);

    std::function<void()> mFunction;
    UINT_PTR mTimer;
};

} // namespace qelui::testing
