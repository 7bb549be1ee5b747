/*
 * Makes GDI+ bitmaps, graphics and solid brushes, and turns a failed GDI+ status into a drawing
 * error. Making a bitmap or graphics first takes the device context turn, one recursive lock for
 * the process that is locked only under Wine. The count of casts is kept per thread and so needs
 * no lock.
 */
#include "GdiPlusCalls.h"

#include <qelui/core/threads/Mutex.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace qelui::limner {

namespace {

bool RunsUnderWine()
{
    // Looked up once for the process: Wine's ntdll exports this function, and that of Windows does
    // not.
    static const bool underWine = [] {
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll && GetProcAddress(ntdll, "wine_get_version");
    }();
    return underWine;
}

thread_local std::uint64_t tCastsByTypeNames = 0;

qelcore::threads::RecursiveMutex& DeviceContextTurn()
{
    static qelcore::threads::RecursiveMutex turn;
    return turn;
}

} // namespace

std::uint64_t CountCastsByTypeNames()
{
    return tCastsByTypeNames;
}

void NoteCastByTypeNames()
{
    ++tCastsByTypeNames;
}

ScDeviceContextTurn::ScDeviceContextTurn() : mHeld(RunsUnderWine())
{
    // The destructor goes by the same mHeld, so it unlocks exactly what was locked here.
    if (mHeld)
        DeviceContextTurn().lock();
}

ScDeviceContextTurn::~ScDeviceContextTurn()
{
    if (mHeld)
        DeviceContextTurn().unlock();
}

void ThrowGdiPlusError(DrawingError error, const UTF16String& value0, const UTF16String& value1)
{
    ThrowDrawingError(error, /*report=*/GetSystemMetrics(SM_REMOTESESSION) == 0, value0, value1);
}

OwnedBitmap CreateGdiPlusBitmap(unsigned width, unsigned height, Gdiplus::PixelFormat format, int rowBytes,
                                void* pixels)
{
    // Multiplied in 64 bits, so it cannot wrap. The limit is 536870911 pixels: 32768 by 16384 is
    // one too many. Sides that pass also fit the INT casts below.
    const std::uint64_t pixelCount = std::uint64_t{width} * height;
    if (pixelCount == 0 || pixelCount > kMaxPixelCount)
        ThrowGdiPlusError(DrawingError::UnableToCreateImageBuffer);

    OwnedBitmap bitmap;
    const ScDeviceContextTurn turn;
    CheckStatus(GdipCreateBitmapFromScan0(static_cast<INT>(width), static_cast<INT>(height), rowBytes, format,
                                          static_cast<BYTE*>(pixels), bitmap.Receive()),
                DrawingError::UnableToCreateImageBuffer);
    return bitmap;
}

OwnedGraphics CreateGraphicsOn(Gdiplus::GpImage* bitmap)
{
    OwnedGraphics graphics;
    const ScDeviceContextTurn turn;
    CheckStatus(GdipGetImageGraphicsContext(bitmap, graphics.Receive()), DrawingError::UnableToCreateImageBuffer);
    return graphics;
}

OwnedBrush CreateSolidFill(Gdiplus::ARGB color)
{
    OwnedSolidFill brush;
    CheckStatus(GdipCreateSolidFill(color, brush.Receive()));
    return brush;
}

} // namespace qelui::limner
