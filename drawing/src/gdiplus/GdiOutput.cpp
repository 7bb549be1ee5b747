/*
 * Reads, copies and fills device pixels by GDI, through a device context that GDI+ lends for as
 * long as a ScLentDC lives. Copies and fills are cut to the rectangles of the clip held here, one
 * GDI call for each visible part. The rest tells when such work can stand in for GDI+: which
 * device contexts have a true colour format, and whether the graphics' transform to device pixels
 * is its world transform alone. Where that cannot be told, the answer is empty.
 */
#include "GdiOutput.h"

#include "MemoryBitmap.h"

#include <qelui/drawing/gdiplus/OSSupplier.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace qelui::limner {

namespace {

constexpr WORD kTrueColourBits = 24;
constexpr WORD kTrueColourWithPaddingBits = 32;
constexpr DWORD kRedMask = 0xFF0000;
constexpr DWORD kGreenMask = 0x00FF00;
constexpr DWORD kBlueMask = 0x0000FF;

// Counted from 1, so that the kind leaves a mark in the upper bits of each format.
enum class DeviceKind : GdiOutput::DeviceFormat { Display = 1, IndependentBitmap, DeviceBitmap };

/// The display's bits a pixel, or 0 until they are asked. They change only with the display's settings, and under Wine
/// asking GDI for them takes about a tenth of a millisecond, which every paint of a window spent once more.
std::atomic<int> gDisplayBitsPerPixel{0};

// Threads that find 0 at once may each ask GDI and store what they got, which does no harm. An
// answer of 0 is as good as none, so the next call asks again.
int GetDisplayBitsPerPixel(HDC dc)
{
    int bits = gDisplayBitsPerPixel.load(std::memory_order_relaxed);
    if (bits == 0) {
        bits = GetDeviceCaps(dc, BITSPIXEL);
        gDisplayBitsPerPixel.store(bits, std::memory_order_relaxed);
    }
    return bits;
}

/// The format of a device of true colour, 24 or 32 bits a pixel; empty for any other.
std::optional<GdiOutput::DeviceFormat> TrueColour(DeviceKind kind, int bitsPerPixel)
{
    constexpr int kKindShift = 16;
    if (bitsPerPixel != kTrueColourBits && bitsPerPixel != kTrueColourWithPaddingBits)
        return std::nullopt;
    // The kind goes above the 16 bits that hold the depth: a display of 32 bits a pixel gives 1 *
    // 65536 + 32 = 65568.
    return static_cast<GdiOutput::DeviceFormat>(kind) << kKindShift |
           static_cast<GdiOutput::DeviceFormat>(bitsPerPixel);
}

/// The bitmap selected into a memory device context, as GDI describes it.
std::optional<GdiOutput::DeviceFormat> GetFormatOfBitmap(HDC dc)
{
    const HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    DIBSECTION section{};
    // GDI fills a whole DIBSECTION only for a bitmap made as one; for a device bitmap it writes
    // just the BITMAP, which is the structure's first member. The size returned thus tells the two
    // apart.
    const int size = bitmap ? GetObjectW(bitmap, sizeof(section), &section) : 0;
    if (size == sizeof(DIBSECTION)) {
        const BITMAPINFOHEADER& header = section.dsBmih;
        // BI_RGB has blue in the lowest byte, as these masks do, so both forms lay out their
        // colours alike. Other masks would give a bitmap of the same depth but another order of
        // channels.
        const bool usualMasks = header.biCompression == BI_RGB ||
                                (header.biCompression == BI_BITFIELDS && section.dsBitfields[0] == kRedMask &&
                                 section.dsBitfields[1] == kGreenMask && section.dsBitfields[2] == kBlueMask);
        return usualMasks ? TrueColour(DeviceKind::IndependentBitmap, header.biBitCount) : std::nullopt;
    }
    return size >= static_cast<int>(sizeof(BITMAP)) && section.dsBm.bmPlanes == 1
               ? TrueColour(DeviceKind::DeviceBitmap, section.dsBm.bmBitsPixel)
               : std::nullopt;
}

} // namespace

std::optional<GdiOutput::DeviceFormat> GdiOutput::GetFormatKeepingColours(HDC dc)
{
    // With colour management on, GDI may change the colours that it draws, so only a context that
    // has it off gets a format.
    if (!dc || SetICMMode(dc, ICM_QUERY) != ICM_OFF)
        return std::nullopt;
    switch (GetObjectType(dc)) {
    case OBJ_MEMDC:
        return GetFormatOfBitmap(dc);
    case OBJ_DC:
        return GetDeviceCaps(dc, TECHNOLOGY) == DT_RASDISPLAY && GetDeviceCaps(dc, PLANES) == 1
                   ? TrueColour(DeviceKind::Display, GetDisplayBitsPerPixel(dc))
                   : std::nullopt;
    default:
        return std::nullopt;
    }
}

// Puts back the 0 that stands for not asked, so that the next display context whose format is
// wanted asks GDI anew.
void ForgetDisplayFormat()
{
    gDisplayBitsPerPixel.store(0, std::memory_order_relaxed);
}

bool GdiOutput::MayHoldAlpha() const
{
    return mFormat == TrueColour(DeviceKind::IndependentBitmap, kTrueColourWithPaddingBits);
}

GdiOutput::ScLentDC::ScLentDC(Gdiplus::GpGraphics* graphics) : mGraphics(graphics)
{
    // A null handle marks a failed loan: users test it through Get, and the destructor then gives
    // nothing back. While the loan lasts, GDI+ refuses other calls on the graphics as busy.
    if (GdipGetDC(mGraphics, &mDC) != Gdiplus::Ok)
        mDC = nullptr;
}

GdiOutput::ScLentDC::~ScLentDC()
{
    if (mDC)
        GdipReleaseDC(mGraphics, mDC);
}

bool GdiOutput::ReadPixels(const ScLentDC& dc, const Rect32& area, HDC into)
{
    return dc.Get() && BitBlt(into, 0, 0, area.width, area.height, dc.Get(), area.x, area.y, SRCCOPY);
}

bool GdiOutput::CopyPixels(const Rect32& area, const Gdiplus::ARGB* pixels) const
{
    // Where no clip rectangle meets the area there is nothing to copy, which counts as done and
    // spares borrowing the device context.
    if (std::ranges::none_of(mClip.Get(), [&](const Rect32& clip) { return clip.Intersects(area); }))
        return true;
    return CopyPixels(Lend(), area, pixels);
}

bool GdiOutput::CopyPixels(const ScLentDC& dc, const Rect32& area, const Gdiplus::ARGB* pixels) const
{
    if (!dc.Get())
        return false;

    for (const Rect32& clip : mClip.Get()) {
        const Rect32 visible = area.Intersection(clip);
        if (visible.IsEmpty())
            continue;
        // The rows begin at the first visible one, so that the bitmap is read from its top whatever GDI counts from.
        const BITMAPINFO info = DescribeTopDownPixels(area.width, visible.height);
        // The pixels lie row by row, area.width to a row without gaps. For an area at y 10 and 20
        // wide, a visible part from y 13 begins 3 * 20 = 60 pixels in; its left edge is left to
        // the source x below.
        const Gdiplus::ARGB* const firstRow = pixels + (visible.y - area.y) * area.width;
        SetDIBitsToDevice(dc.Get(), visible.x, visible.y, visible.width, visible.height, visible.x - area.x, 0, 0,
                          visible.height, firstRow, &info, DIB_RGB_COLORS);
    }
    return true;
}

bool GdiOutput::FillRects(Gdiplus::ARGB color, std::span<const Rect32> rects, const Point32& offset) const
{
    const ScLentDC dc = Lend();
    if (!dc.Get())
        return false;

    const Gdiplus::Color channels(color);
    // The alpha of the colour is dropped, so 0x80FF0000 fills as full red. The former brush colour
    // is put back after the loop, as the device context is only borrowed.
    const COLORREF previous = SetDCBrushColor(dc.Get(), RGB(channels.GetR(), channels.GetG(), channels.GetB()));
    const auto brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    for (const Rect32& rect : rects) {
        for (const Rect32& clip : mClip.Get()) {
            const Rect32 visible = rect.Translated(offset).Intersection(clip);
            if (visible.IsEmpty())
                continue;
            // FillRect leaves out the right and bottom edges, which suits bounds that lie one past
            // the last pixel.
            const RECT pixels{visible.x, visible.y, visible.Right(), visible.Bottom()};
            FillRect(dc.Get(), &pixels, brush);
        }
    }
    SetDCBrushColor(dc.Get(), previous);
    return true;
}

// The scratch matrix belongs to the caller and is overwritten with the world transform.
std::optional<MatrixF> GetDeviceTransform(Gdiplus::GpGraphics* graphics, Gdiplus::GpMatrix* scratch)
{
    float elements[6] = {};
    if (GdipGetWorldTransform(graphics, scratch) != Gdiplus::Ok ||
        GdipGetMatrixElements(scratch, elements) != Gdiplus::Ok ||
        !std::ranges::all_of(elements, [](float element) { return std::isfinite(element); }))
        return std::nullopt;
    const auto [m11, m12, m21, m22, dx, dy] = elements;

    // The page transform does nothing where the device sees the world's origin and axes where the world transform
    // takes them.
    Gdiplus::PointF corners[] = {{0, 0}, {1, 0}, {0, 1}};
    // Three points pin down the origin and both axes. With a world scale of 2 and a move by 5, the
    // origin must land at x 5 and (1, 0) at 7; a page scale of 1.5 would put the origin at 7.5 and
    // the answer is empty. The comparison is exact, so a result rounded differently is refused
    // too.
    const bool unpaged = GdipTransformPoints(graphics, Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld,
                                             corners, std::size(corners)) == Gdiplus::Ok &&
                         corners[0].X == dx && corners[0].Y == dy && corners[1].X == m11 + dx &&
                         corners[1].Y == m12 + dy && corners[2].X == m21 + dx && corners[2].Y == m22 + dy;
    return unpaged ? std::optional(MatrixF(m11, m12, m21, m22, dx, dy)) : std::nullopt;
}

std::optional<Gdiplus::PointF> GetDeviceTranslation(Gdiplus::GpGraphics* graphics, Gdiplus::GpMatrix* scratch)
{
    float elements[6] = {};
    if (GdipGetWorldTransform(graphics, scratch) != Gdiplus::Ok ||
        GdipGetMatrixElements(scratch, elements) != Gdiplus::Ok)
        return std::nullopt;
    const auto [m11, m12, m21, m22, dx, dy] = elements;
    // Refusing scales and turns here lets two points do below, as only a move and the page
    // transform remain to be told apart.
    if (!MatrixF(m11, m12, m21, m22, dx, dy).IsTranslation() || !std::isfinite(dx) || !std::isfinite(dy))
        return std::nullopt;

    // The page transform does nothing where the device sees the world's origin and unit as they are.
    Gdiplus::PointF corners[] = {{0, 0}, {1, 1}};
    // The unit is measured after the move, so a move too large for floats to hold single pixels is
    // refused: at 16777216, adding 1 rounds back to the same number and the difference is 0.
    const bool unpaged = GdipTransformPoints(graphics, Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld,
                                             corners, std::size(corners)) == Gdiplus::Ok &&
                         corners[0].X == dx && corners[0].Y == dy && corners[1].X - corners[0].X == 1 &&
                         corners[1].Y - corners[0].Y == 1;
    return unpaged ? std::optional(Gdiplus::PointF(dx, dy)) : std::nullopt;
}

} // namespace qelui::limner
