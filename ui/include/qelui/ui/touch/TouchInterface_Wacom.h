#pragma once

#include <qelui/ui/touch/TouchInterface.h>

#include <memory>
#include <vector>

namespace qelui::ui {

class TabletLibrary;

/// Touch input from on-screen tablets, through their driver's library `wacommt.dll` when that is installed.
/// The touches come for the whole screen, whichever window is named, and go to the windows under them.
class QELUI_API TouchInterface_Wacom : public TouchInterface {
public:
    /// The one instance of the process.
    static TouchInterface_Wacom& GetInstance();

    bool RegisterTouchForInterface(HWND window) override;
    bool DeregisterTouchForInterface(HWND window) override;
    bool IsInterfaceAvailable() override;
    /// Deregisters first. The driver's library stays loaded.
    void ShutDown() override;

private:
    TouchInterface_Wacom();

    static std::unique_ptr<TouchInterface_Wacom> mInstance;

    std::shared_ptr<const TabletLibrary> mLibrary; ///< Null unless it is loaded and initialised.
    std::vector<int> mRegisteredDevices;
};

} // namespace qelui::ui
