#pragma once

// Native cursors made from drawable images. For the main thread only.

#include <qelui/drawing/limner/LimnerFwd.h>
#include <qelui/platform/Api.h>

namespace qelui::utility {

/// As a coordinate of a hot spot: the middle of the image.
inline constexpr short kHotSpotCenter = -1;

/// A new cursor for the caller to dispose of. Null for a null image; INVALID_HANDLE_VALUE when it could not be made.
QELUI_API HCURSOR GetCursorFromImage(const limner::ImageInterfacePtr& image, short hotX = kHotSpotCenter,
                                     short hotY = kHotSpotCenter);

/// Shows the image as the cursor. A null image hides the cursor until the next call with an image.
QELUI_API void DisplayCursorFromImage(const limner::ImageInterfacePtr& image, short hotX = kHotSpotCenter,
                                      short hotY = kHotSpotCenter);

/// @name Cursor handles
/// Show a cursor that GetCursorFromImage made, and destroy one. Both ignore null and INVALID_HANDLE_VALUE.
///@{
QELUI_API void DisplayCursor(HCURSOR cursor);
QELUI_API void DisposeCursor(HCURSOR cursor);
///@}

} // namespace qelui::utility
