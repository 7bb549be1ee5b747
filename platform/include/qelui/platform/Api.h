#pragma once

#include <qelui/core/Api.h>

/// Marks what qelui.dll exports.
#ifdef QELUI_BUILDING
#define QELUI_API __declspec(dllexport)
#else
#define QELUI_API __declspec(dllimport)
#endif
