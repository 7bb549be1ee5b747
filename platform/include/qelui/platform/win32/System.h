#pragma once

#include <qelui/platform/Api.h>

namespace qelui::utility {

/// Whether the running Windows is major.minor or later.
QELUI_API bool IsWindowsVersionAtLeast(unsigned major, unsigned minor);
/// Whether the running Windows is 6.0 or later.
QELUI_API bool IsWindowsVistaOrLater();
/// Whether the running Windows is 6.1 or later.
QELUI_API bool IsWindows7OrLater();

/// The module of qelui itself, which holds its pictures, cursors and archives.
QELUI_API HINSTANCE GetLibraryModule();

/// Plays the system's default sound.
QELUI_API void Beep();
/// A host's replacement for the system's sound.
using BeepFunction = void (*)();
/// Has Beep call a function of the host's instead; null brings the sound back. Answers the earlier function.
QELUI_API BeepFunction SetBeepFunction(BeepFunction function);

} // namespace qelui::utility
