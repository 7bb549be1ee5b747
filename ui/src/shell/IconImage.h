#pragma once

#include <qelui/drawing/limner/Handles.h>

namespace qelui::utility {

/// Scales an icon, which stays the caller's, into an image. Empty for a null icon, and on any failure.
QELUI_API limner::BufferImageP IconToImage(const limner::SupplierInterface* supplier, HICON icon, int width,
                                           int height);

} // namespace qelui::utility
