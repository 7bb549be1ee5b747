#pragma once

#include <qelui/platform/Api.h>

namespace qelui::ui {

/// A source of multi-touch input. Each is a singleton of the main thread; hosts go through TouchInputManager.
class QELUI_API TouchInterface {
public:
    virtual ~TouchInterface() = default;

    /// Starts the touches for a window; false when the source cannot.
    virtual bool RegisterTouchForInterface(HWND window) = 0;
    /// Ends the touches for a window; false when the source could not.
    virtual bool DeregisterTouchForInterface(HWND window) = 0;

    /// Whether a touch screen of this kind is ready.
    virtual bool IsInterfaceAvailable() = 0;

    /// Deletes the singleton; its next use makes a new one.
    virtual void ShutDown() = 0;

protected:
    TouchInterface() = default;
};

} // namespace qelui::ui
