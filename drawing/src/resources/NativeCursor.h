#pragma once

#include <qelui/drawing/limner/LimnerFwd.h>
#include <qelui/platform/win32/Handles.h>

namespace qelui::utility {

/// Draws the image into a new cursor, whose hot spot is taken as given. Null when that fails.
UniqueCursor CreateCursorFromImage(const limner::SupplierInterface& supplier, const limner::ImageInterface& image,
                                   short hotX, short hotY);

/// Destroys a cursor, if any, after putting the arrow in its place should it be the current one.
void RetireCursor(UniqueCursor cursor);

} // namespace qelui::utility
