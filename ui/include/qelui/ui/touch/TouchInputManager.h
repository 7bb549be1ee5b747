#pragma once

#include <qelui/platform/Api.h>

#include <memory>

namespace qelui::ui {

/// Turns on multi-touch input for windows; their nodes then get MultiTouchEvents.
/// One source is active for the whole process. Main thread only.
class QELUI_API TouchInputManager {
public:
    /// The sources of touch input.
    enum class Interfaces {
        Any = 0,  ///< As a request: a tablet if there is one, else the system's touch input.
        None = 0, ///< As an answer.
        Wacom = 1,
        Windows = 2,
    };

    /// The one manager of the process, made on first use.
    static TouchInputManager& GetInstance();

    TouchInputManager(const TouchInputManager&) = delete;
    TouchInputManager& operator=(const TouchInputManager&) = delete;
    virtual ~TouchInputManager() = default;

    /// Answers the source that took the window, or None. Asking for another source than the active one first
    /// deregisters the window from that.
    Interfaces RegisterTouch(HWND window, Interfaces request = Interfaces::Any);

    /// Answers whether no source is active afterwards.
    bool DeRegisterTouch(HWND window);

    /// Whether a source of that kind is ready; Any asks for either.
    bool IsInterfaceAvailable(Interfaces request);
    /// The source that windows are registered with now; None when no source is active.
    Interfaces GetActiveInterface() const { return mActiveInterface; }

    /// Deletes the manager and both sources; the next GetInstance() starts afresh.
    void ShutDown();

private:
    TouchInputManager() = default;

    static std::unique_ptr<TouchInputManager> mInstance;

    Interfaces mActiveInterface = Interfaces::None;
};

} // namespace qelui::ui
