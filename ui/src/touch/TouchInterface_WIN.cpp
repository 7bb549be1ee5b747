/*
 * Registers windows for the touch messages of Windows, going through the function table of
 * GetTouchSystem.
 */
#include <qelui/ui/touch/TouchInterface_WIN.h>

#include "touch/TouchSystem.h"

namespace qelui::ui {

std::unique_ptr<TouchInterface_WIN> TouchInterface_WIN::mInstance;

TouchInterface_WIN& TouchInterface_WIN::GetInstance()
{
    if (!mInstance)
        mInstance.reset(new TouchInterface_WIN);
    return *mInstance;
}

bool TouchInterface_WIN::IsInterfaceAvailable()
{
    constexpr int kReadyTouchScreen = NID_READY | NID_INTEGRATED_TOUCH;
    // Both bits must be set: an integrated touch screen that isn't ready doesn't count.
    return (GetTouchSystem().getSystemMetrics(SM_DIGITIZER) & kReadyTouchScreen) == kReadyTouchScreen;
}

bool TouchInterface_WIN::RegisterTouchForInterface(HWND window)
{
    const TouchSystem& system = GetTouchSystem();
    // A window that is already registered counts as a success and is not registered again.
    return IsInterfaceAvailable() && (system.isTouchWindow(window, nullptr) || system.registerTouchWindow(window, 0));
}

bool TouchInterface_WIN::DeregisterTouchForInterface(HWND window)
{
    const TouchSystem& system = GetTouchSystem();
    if (system.isTouchWindow(window, nullptr))
        system.unregisterTouchWindow(window);
    // A window that was not registered is no failure, which lets the manager reset its active
    // source.
    return true;
}

void TouchInterface_WIN::ShutDown()
{
    mInstance.reset();
}

} // namespace qelui::ui
