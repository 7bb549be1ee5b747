#include <qelui/platform/win32/Handles.h>

#include <utility>

namespace qelui::utility {

ScDestroyWindow::~ScDestroyWindow()
{
    Set(nullptr);
}

void ScDestroyWindow::Set(HWND window)
{
    // The old window's procedure runs while it is destroyed, and must not find itself here.
    const HWND previous = std::exchange(mWindow, window);
    if (previous && previous != window)
        DestroyWindow(previous);
}

} // namespace qelui::utility
