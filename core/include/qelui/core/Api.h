#pragma once

// Every public header reaches <windows.h> through this one. Windows renames words such as SendMessage by macro, and a
// member of that name links only when the library and its host both see the same renaming.
#ifndef UNICODE
#error "qelui needs UNICODE; the CMake target qelui::qelui defines it."
#endif
#include <windows.h>

/// Marks what qelcore.dll exports.
#ifdef QELCORE_BUILDING
#define QELCORE_API __declspec(dllexport)
#else
#define QELCORE_API __declspec(dllimport)
#endif
