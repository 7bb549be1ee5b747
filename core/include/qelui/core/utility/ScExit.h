#pragma once

#include <qelui/core/config/ErrorManager.h>

#include <utility>

namespace qelcore::utility {

/// Runs a function when the scope ends, however it ends. What the function raises goes to the error manager.
///
///     ScExit release([&] { ReleaseCapture(); });
template <class Function>
class [[nodiscard]] ScExit {
public:
    /// Runs `function` when the scope ends, unless it was dismissed.
    explicit ScExit(Function function) : mFunction(std::move(function)) {}
    ~ScExit()
    {
        if (!mDismissed)
            config::GuardedCall(mFunction);
    }
    ScExit(const ScExit&) = delete;
    ScExit& operator=(const ScExit&) = delete;

    /// The function will not run.
    void Dismiss() { mDismissed = true; }

private:
    Function mFunction;
    bool mDismissed = false;
};

} // namespace qelcore::utility
