#pragma once

// Every public header reaches <windows.h> through this one. Windows renames words such as SendMessage by macro, and a
// member of that name links only when the library and its host both see the same renaming.
#ifndef UNICODE
#error "qelui needs UNICODE; the CMake target qelui::qelui defines it."
#endif
#include <windows.h>

/// Marks what qelcore.dll exports.
///
/// g++ exports none of a class's inline members, its constants among them, and yet it imports such a constant by name
/// wherever a user binds it to a reference. A user built with g++ therefore imports nothing by name: it makes the
/// inline members itself, and the linker finds everything else in the DLL.
#ifdef QELCORE_BUILDING
#define QELCORE_API __declspec(dllexport)
#elif defined(__GNUC__) && !defined(__clang__)
#define QELCORE_API
#else
#define QELCORE_API __declspec(dllimport)
#endif

/// Declares an instance of a template that qelcore.dll holds, so that its users make no copy of their own:
///   QELCORE_EXTERN_TEMPLATE(class QELCORE_API Holder<int>);
/// To a user built with g++ it says nothing: that compiler takes the inline members of such an instance to be in the
/// DLL, which it does not export them from, so the user makes the whole instance itself.
#if defined(__GNUC__) && !defined(__clang__) && !defined(QELCORE_BUILDING)
#define QELCORE_EXTERN_TEMPLATE(...)
#else
#define QELCORE_EXTERN_TEMPLATE(...) extern template __VA_ARGS__
#endif
