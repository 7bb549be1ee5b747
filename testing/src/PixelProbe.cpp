/*
 * Gives painters a surface over a bitmap in memory and lets tests read the result as 0xRRGGBB
 * pixels. mPixels looks straight into the bitmap's memory, so each access first calls Synchronize
 * to have pending drawing arrive there.
 */
#include <qelui/testing/PixelProbe.h>

#include <qelui/drawing/gdiplus/OSSupplier.h>
#include <qelui/drawing/helpers/ColorConversions.h>
#include <qelui/platform/win32/StartupShutdownGdiPlus.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace qelui::testing {

namespace {

// The order of the members matters: GDI+ has to be started before the supplier is built.
struct BackEnd {
    utility::StartupShutdownGdiPlus gdiPlus;
    limner::OSSupplier supplier;
};

} // namespace

Pixel::Pixel(const limner::ColorRGBA& color)
{
    const COLORREF native = utility::QELtoWIN(color);
    // A COLORREF holds red in its lowest byte, the bitmap's pixels hold blue there, so the
    // channels are put together anew.
    rgb = GetRValue(native) << 16 | GetGValue(native) << 8 | GetBValue(native);
}

bool Pixel::IsNear(Pixel other, int tolerance) const
{
    // The tolerance applies to each channel, not to the sum: (10, 20, 30) and (12, 20, 25) are 5
    // apart.
    return std::max({std::abs(Red() - other.Red()), std::abs(Green() - other.Green()),
                     std::abs(Blue() - other.Blue())}) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, Pixel pixel)
{
    char text[sizeof "0x12345678"];
    std::snprintf(text, sizeof text, "0x%06X", pixel.rgb);
    return out << text;
}

const limner::SupplierInterface* PixelProbe::GetSupplier()
{
    // Never destroyed, so that the order in which static objects end does not matter.
    static const BackEnd* const sBackEnd = std::make_unique<BackEnd>().release();
    return &sBackEnd->supplier;
}

PixelProbe::PixelProbe(int width, int height, Pixel background, HRGN clipRegion)
    : mBounds(0, 0, width, height), mBackground(background), mDC(CreateCompatibleDC(nullptr))
{
    // The negative height puts the top row first, and 32-bit pixels need no padding between rows.
    // So (3, 2) in a width of 100 is element 203.
    const BITMAPINFO topDown{{.biSize = sizeof(BITMAPINFOHEADER),
                              .biWidth = width,
                              .biHeight = -height,
                              .biPlanes = 1,
                              .biBitCount = 32,
                              .biCompression = BI_RGB}};
    void* bits = nullptr;
    mBitmap.reset(CreateDIBSection(mDC.get(), &topDown, DIB_RGB_COLORS, &bits, nullptr, 0));
    Require(mBitmap);
    mSelection.emplace(mDC.get(), mBitmap.get());
    mPixels = {static_cast<std::uint32_t*>(bits), static_cast<std::size_t>(width) * height};

    mSurface.New(GetSupplier(), mDC.get(), clipRegion);
    mLimner = {GetSupplier(), mSurface.Get()};
    Clear();
}

Pixel PixelProbe::At(int x, int y) const
{
    Require(mBounds.Contains(Point32(x, y)));
    Synchronize();
    return mPixels[y * mBounds.width + x];
}

std::vector<Pixel> PixelProbe::GetPixels() const
{
    Synchronize();
    return {mPixels.begin(), mPixels.end()};
}

int PixelProbe::Count(Pixel color) const
{
    return static_cast<int>(std::ranges::count(GetPixels(), color));
}

Rect32 PixelProbe::GetBoundsOf(Pixel color) const
{
    return GetBoundsWhere(color, /*equal=*/true);
}

Rect32 PixelProbe::GetInkBounds() const
{
    return GetBoundsWhere(mBackground, /*equal=*/false);
}

void PixelProbe::Clear()
{
    // Drawing that is still pending would otherwise land on top of the fresh background.
    Synchronize();
    std::ranges::fill(mPixels, mBackground.rgb);
}

void PixelProbe::Synchronize() const
{
    // The surface goes first, since its drawing may itself end up in the batch that GdiFlush then
    // carries out.
    mSurface->Flush();
    GdiFlush();
}

Rect32 PixelProbe::GetBoundsWhere(Pixel color, bool equal) const
{
    Synchronize();
    Rect32 bounds;
    // Turns the index back into a point: in a width of 10, 23 is column 3 of row 2. Without a
    // match the rectangle stays as it was constructed.
    for (long index = 0; index < std::ssize(mPixels); ++index) {
        if ((Pixel(mPixels[index]) == color) == equal)
            bounds = bounds.Union({index % mBounds.width, index / mBounds.width, 1, 1});
    }
    return bounds;
}

} // namespace qelui::testing
