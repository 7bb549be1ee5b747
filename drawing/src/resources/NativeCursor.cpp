/*
 * Draws a limner image into a 32-bit bitmap and builds a Win32 cursor from it and a one-bit mask.
 * Failures along the way, including errors thrown while drawing, end in a null cursor. Retiring a
 * cursor takes it off the screen before it is destroyed.
 */
#include "resources/NativeCursor.h"

#include <qelui/drawing/limner/Handles.h>

#include <vector>

namespace qelui::utility {

namespace {

constexpr int kBytesPerPixel = 4;

/// A top-down section of transparent pixels, in memory order blue, green, red, alpha.
UniqueBitmap CreateColorSection(int width, int height, void*& pixels)
{
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = width;
    // A negative height puts the top row first in memory, the order in which the buffer surface is
    // to fill it.
    header.bV5Height = -height;
    header.bV5Planes = 1;
    header.bV5BitCount = 8 * kBytesPerPixel;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    header.bV5CSType = 0x73524742; // LCS_sRGB, which is spelt as a multi-character constant.
    header.bV5Intent = LCS_GM_ABS_COLORIMETRIC;

    const ScWindowDC screen;
    // The pixel memory belongs to the bitmap, so the pointer is good only as long as the returned
    // handle lives.
    return UniqueBitmap(CreateDIBSection(screen.Get(), reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                         &pixels, nullptr, 0));
}

/// All ones: the alpha of the colour section alone decides what shows.
UniqueBitmap CreateMonochromeMask(int width, int height)
{
    constexpr std::size_t kBitsPerWord = 16;
    // CreateBitmap expects rows padded to 16-bit words: a width of 33 takes (33 + 15) / 16 = 3
    // words.
    const std::size_t wordsPerRow = (width + kBitsPerWord - 1) / kBitsPerWord;
    const std::vector<WORD> bits(wordsPerRow * height, 0xFFFF);
    return UniqueBitmap(CreateBitmap(width, height, 1, 1, bits.data()));
}

/// The surface may draw into a copy, so the pixels are whole only once it is gone.
bool DrawImageIntoPixels(const limner::SupplierInterface& supplier, void* pixels, const limner::ImageInterface& image)
{
    try {
        const boost::intrusive_ptr<limner::SurfaceInterface> surface =
            supplier.NewBufferSurface(image.GetWidth(), image.GetHeight(), image.GetWidth() * kBytesPerPixel,
                                      limner::PixelLayout::BGRA, pixels, nullptr);
        if (surface)
            surface->DrawImage(image, PointF());
        return surface != nullptr;
    } catch (const qelcore::config::Error&) {
        return false;
    }
}

} // namespace

UniqueCursor CreateCursorFromImage(const limner::SupplierInterface& supplier, const limner::ImageInterface& image,
                                   short hotX, short hotY)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    // The upper bound keeps the row length, width times 4, within an int.
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() / kBytesPerPixel)
        return nullptr;

    void* pixels = nullptr;
    const UniqueBitmap colors = CreateColorSection(width, height, pixels);
    if (!colors || !DrawImageIntoPixels(supplier, pixels, image))
        return nullptr;
    const UniqueBitmap mask = CreateMonochromeMask(width, height);
    if (!mask)
        return nullptr;

    // With fIcon set to FALSE the result is a cursor and the hot spot counts. CreateIconIndirect
    // copies both bitmaps, so they can be freed on return.
    ICONINFO info{.fIcon = FALSE,
                  .xHotspot = static_cast<DWORD>(hotX),
                  .yHotspot = static_cast<DWORD>(hotY),
                  .hbmMask = mask.get(),
                  .hbmColor = colors.get()};
    return UniqueCursor(CreateIconIndirect(&info));
}

void RetireCursor(UniqueCursor cursor)
{
    // A cursor must not be destroyed while it is in use. The parameter still owns it here and
    // destroys it only when the function ends, after the arrow is up.
    if (cursor && cursor.get() == GetCursor())
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

} // namespace qelui::utility
