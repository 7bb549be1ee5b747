#pragma once

#include <qelui/ui/touch/TouchInterface.h>

#include <memory>

namespace qelui::ui {

/// The system's own touch input, which reaches each registered window as touch messages.
class QELUI_API TouchInterface_WIN : public TouchInterface {
public:
    /// The one instance of the process.
    static TouchInterface_WIN& GetInstance();

    bool RegisterTouchForInterface(HWND window) override;
    bool DeregisterTouchForInterface(HWND window) override;
    bool IsInterfaceAvailable() override;
    void ShutDown() override;

private:
    TouchInterface_WIN() = default;

    static std::unique_ptr<TouchInterface_WIN> mInstance;
};

} // namespace qelui::ui
