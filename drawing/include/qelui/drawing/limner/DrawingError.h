#pragma once

#include <qelui/platform/Types.h>

namespace qelui::limner {

/// The group of all errors of the drawing layer.
inline constexpr int kDrawingErrorGroup = 101;

/// The codes of the drawing layer's errors.
enum class DrawingError : int {
    NotInitialized = 21,
    UnsupportedPixelFormat = 22,
    UnknownAntiAliasPolicy = 23,
    UnknownInterpolationPolicy = 24,
    UnknownFillType = 25,
    UnknownLineCapType = 26,
    UnknownLineJoinType = 27,
    UnableToReadImageFile = 28,
    UnableToCreateImageBuffer = 29,
    Unspecified = 30,
    UnableToCreateSurface = 31,
    UnableToCreateReference = 33,
    UnableToCreateFont = 34, ///< Takes the family and style names.
    InvalidSurfaceImage = 35,
    NoColorManagementCallback = 36,
};

/// Raises the core library's error with the message that belongs to the code.
[[noreturn]] QELUI_API void ThrowDrawingError(DrawingError error, bool report = true, const UTF16String& value0 = {},
                                              const UTF16String& value1 = {});

} // namespace qelui::limner
