#pragma once

#include <qelui/platform/Api.h>

#include <windows.h>

namespace qelui::automateui {

/// Internal: the system calls through which played actions reach the display. Tests put their own in to see the
/// exact input records without sending them.
struct InputSystem {
    UINT(WINAPI* sendInput)(UINT count, LPINPUT inputs, int size) = ::SendInput;
    BOOL(WINAPI* setCursorPos)(int x, int y) = ::SetCursorPos;
    BOOL(WINAPI* getCursorPos)(LPPOINT point) = ::GetCursorPos;
    UINT(WINAPI* mapVirtualKeyEx)(UINT code, UINT mapType, HKL layout) = ::MapVirtualKeyExW;
};

QELUI_API InputSystem& GetInputSystem();

} // namespace qelui::automateui
