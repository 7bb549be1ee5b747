#pragma once

#include <qelui/platform/Api.h>

namespace qelui::utility {

/// Whether the running Windows is major.minor or later.
QELUI_API bool IsWindowsVersionAtLeast(unsigned major, unsigned minor);
QELUI_API bool IsWindowsVistaOrLater();
QELUI_API bool IsWindows7OrLater();

/// The module of qelui itself, which holds its pictures, cursors and archives.
QELUI_API HINSTANCE GetLibraryModule();

/// Plays the system's default sound.
QELUI_API void Beep();
/// Has Beep call a function of the host's instead; null brings the sound back. Answers the earlier function.
using BeepFunction = void (*)();
QELUI_API BeepFunction SetBeepFunction(BeepFunction function);

} // namespace qelui::utility
