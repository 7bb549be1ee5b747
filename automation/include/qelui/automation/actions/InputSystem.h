#pragma once

#include <qelui/platform/Api.h>

#include <windows.h>

namespace qelui::automateui {

/// Internal: the system calls through which played actions reach the display. Tests put their own in to see the
/// exact input records without sending them.
struct InputSystem {
    /// Sends input records to the display; the count of records sent.
    UINT(WINAPI* sendInput)(UINT count, LPINPUT inputs, int size) = ::SendInput;
    /// Moves the pointer, in screen pixels.
    BOOL(WINAPI* setCursorPos)(int x, int y) = ::SetCursorPos;
    /// The pointer's place, in screen pixels.
    BOOL(WINAPI* getCursorPos)(LPPOINT point) = ::GetCursorPos;
    /// Translates between scan codes and virtual keys in the given layout.
    UINT(WINAPI* mapVirtualKeyEx)(UINT code, UINT mapType, HKL layout) = ::MapVirtualKeyExW;
};

/// The one table of the process; what a test puts in stays until it puts the system's calls back.
QELUI_API InputSystem& GetInputSystem();

} // namespace qelui::automateui
