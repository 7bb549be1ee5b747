#pragma once

#include <qelui/platform/Api.h>

namespace qelui::utility {

/// Keeps GDI+ running. The host makes one before any drawing and destroys it after the node manager; neither may
/// happen while a DLL loads or unloads.
class QELUI_API StartupShutdownGdiPlus {
public:
    /// Raises "Unable to initialize GDI+." when the system refuses.
    StartupShutdownGdiPlus();
    ~StartupShutdownGdiPlus();
    StartupShutdownGdiPlus(const StartupShutdownGdiPlus&) = delete;
    StartupShutdownGdiPlus& operator=(const StartupShutdownGdiPlus&) = delete;

private:
    ULONG_PTR mToken = 0;
};

} // namespace qelui::utility
