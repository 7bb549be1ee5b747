/*
 * Turns an icon into a premultiplied BGRA image by drawing it into a 32-bit bitmap. An icon that
 * brings no alpha is drawn a second time as a mask, from which the alpha is made. The image is
 * then built on the bitmap's own memory, together with an owner that deletes the bitmap. A failure
 * at any step gives an empty image.
 */
#include "shell/IconImage.h"

#include <qelui/platform/win32/Handles.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace qelui::utility {

namespace {

using Pixel = std::uint32_t;
constexpr int kPixelBytes = sizeof(Pixel);
constexpr Pixel kAlphaBits = 0xFF000000;
constexpr Pixel kColorBits = ~kAlphaBits;

/// A top-down device-independent bitmap.
struct Picture {
    UniqueBitmap bitmap;
    std::span<Pixel> pixels;
};

/// @param parts DI_NORMAL or DI_MASK
std::optional<Picture> DrawIconOver(Pixel background, HICON icon, int width, int height, UINT parts)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = std::numeric_limits<Pixel>::digits;
    info.bmiHeader.biCompression = BI_RGB;

    const UniqueDC dc(CreateCompatibleDC(nullptr));
    void* memory = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &memory, /*hSection=*/nullptr, 0));
    if (!dc || !bitmap)
        return std::nullopt;
    // Rows of 32-bit pixels need no padding, so the whole bitmap is one run of width times height
    // pixels.
    const std::span pixels(static_cast<Pixel*>(memory), static_cast<std::size_t>(width) * height);
    std::ranges::fill(pixels, background);

    const ScSelectObject selection(dc.get(), bitmap.get());
    if (!selection || !DrawIconEx(dc.get(), 0, 0, icon, width, height, /*istepIfAniCur=*/0, nullptr, parts))
        return std::nullopt;
    // GDI may still hold drawing calls in a batch; they must be done before the pixels are read
    // directly.
    GdiFlush();
    // Moving the bitmap hands on only its handle, so the span still points at valid memory.
    return Picture{std::move(bitmap), pixels};
}

/// With premultiplied alpha: the icon's own or, for one that has none, that of its mask.
std::optional<Picture> DrawIconWithAlpha(HICON icon, int width, int height)
{
    std::optional<Picture> picture = DrawIconOver(/*background=*/0, icon, width, height, DI_NORMAL);
    // One pixel with alpha is enough to take the icon's own alpha. A failed drawing leaves here
    // too, as an empty result.
    if (!picture || std::ranges::any_of(picture->pixels, [](Pixel pixel) { return (pixel & kAlphaBits) != 0; }))
        return picture;

    const std::optional<Picture> mask = DrawIconOver(kColorBits, icon, width, height, DI_MASK);
    if (!mask)
        return std::nullopt;
    // White in the mask means transparent. A pixel 0x00336699 becomes 0xFF336699 where the mask is
    // black, and 0 where it is white; with only these two cases the colours need no multiplying.
    std::ranges::transform(picture->pixels, mask->pixels, picture->pixels.begin(),
                           [](Pixel pixel, Pixel masked) { return (masked & kColorBits) ? 0 : pixel | kAlphaBits; });
    return picture;
}

} // namespace

limner::BufferImageP IconToImage(const limner::SupplierInterface* supplier, HICON icon, int width, int height)
{
    // The last test keeps the row size, four bytes per pixel, within an int.
    if (!supplier || !icon || width < 1 || height < 1 || width > std::numeric_limits<int>::max() / kPixelBytes)
        return {};
    std::optional<Picture> picture = DrawIconWithAlpha(icon, width, height);
    if (!picture)
        return {};

    try {
        const auto owner = MakeRef<limner::DataDeleter>(picture->bitmap.get(), [](void* dib) { DeleteObject(dib); });
        // Released only once the owner exists: if making the owner throws, the picture still
        // deletes the bitmap.
        picture->bitmap.release();
        return limner::BufferImageP(supplier, width, height, width * kPixelBytes,
                                    limner::PixelLayout::BGRAPremultiplied, picture->pixels.data(), owner);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace qelui::utility
