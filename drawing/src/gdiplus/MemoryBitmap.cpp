/*
 * Makes a 32-bit bitmap whose pixels GDI and the program both reach in memory, with a device
 * context for it.
 */
#include "MemoryBitmap.h"

#include "GdiPlusCalls.h"

namespace qelui::limner {

BITMAPINFO DescribeTopDownPixels(long width, long height)
{
    constexpr WORD kBitsPerPixel = 32;
    BITMAPINFO info{};
    // The negative height puts the top row first, so pixel (x, y) lies at y * width + x.
    info.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                      .biWidth = width,
                      .biHeight = -height,
                      .biPlanes = 1,
                      .biBitCount = kBitsPerPixel,
                      .biCompression = BI_RGB};
    return info;
}

std::optional<MemoryBitmap> MemoryBitmap::Make(long width, long height)
{
    const BITMAPINFO info = DescribeTopDownPixels(width, height);
    const ScDeviceContextTurn turn;
    MemoryBitmap made;
    made.dc.reset(CreateCompatibleDC(nullptr));
    void* bits = nullptr;
    if (made.dc)
        made.bitmap.reset(CreateDIBSection(made.dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!made.bitmap || !bits)
        return std::nullopt;
    // The pixels belong to the bitmap and go when it is deleted.
    made.pixels = static_cast<Gdiplus::ARGB*>(bits);
    return made;
}

} // namespace qelui::limner
