#pragma once

#include <qelui/core/Api.h>

/// Marks what qelui.dll exports; see QELCORE_API for why a user built with g++ imports nothing by name.
#ifdef QELUI_BUILDING
#define QELUI_API __declspec(dllexport)
#elif defined(__GNUC__) && !defined(__clang__)
#define QELUI_API
#else
#define QELUI_API __declspec(dllimport)
#endif

/// Declares an instance of a template that qelui.dll holds; see QELCORE_EXTERN_TEMPLATE.
#if defined(__GNUC__) && !defined(__clang__) && !defined(QELUI_BUILDING)
#define QELUI_EXTERN_TEMPLATE(...)
#else
#define QELUI_EXTERN_TEMPLATE(...) extern template __VA_ARGS__
#endif
