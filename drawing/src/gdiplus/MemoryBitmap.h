#pragma once

// Bitmaps of 32 bits a pixel that GDI reads and writes in memory.

#include <qelui/platform/win32/Handles.h>

#include <gdiplus.h>

#include <optional>

namespace qelui::limner {

/// The header of `width` by `height` pixels of 32 bits, rows from the top, in GDI's order of channels.
BITMAPINFO DescribeTopDownPixels(long width, long height);

/// A bitmap of 32 bits a pixel in memory, `width` to a row from the top, and a memory device context to select it
/// into, which its owner does for as long as it draws on it.
struct MemoryBitmap {
    utility::UniqueDC dc;
    utility::UniqueBitmap bitmap;
    Gdiplus::ARGB* pixels = nullptr;

    /// Empty where GDI cannot make them.
    static std::optional<MemoryBitmap> Make(long width, long height);
};

} // namespace qelui::limner
