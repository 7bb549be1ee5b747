#include <qelui/drawing/gdiplus/OSImageInterface.h>

#include "GdiPlusCalls.h"
#include "GdiPlusMaps.h"
#include "ImageHeader.h"
#include "OSImageSources.h"

namespace qelui::limner {

Point32 OSImageInterface::GetPixelSize() const
{
    UINT width = 0;
    UINT height = 0;
    GdipGetImageWidth(mImage.Get(), &width);
    GdipGetImageHeight(mImage.Get(), &height);
    return {SaturatingCast<long>(width), SaturatingCast<long>(height)};
}

HBITMAP NewPlatformBitmap(const ImageInterface& image)
{
    constexpr Gdiplus::ARGB kNoBackground = 0;
    HBITMAP bitmap = nullptr;
    const Gdiplus::Status status =
        GdipCreateHBITMAPFromBitmap(BackEndCast<OSImageInterface>(&image).GetNative(), &bitmap, kNoBackground);
    return status == Gdiplus::Ok ? bitmap : nullptr;
}

namespace {

/// The bytes, unless their header claims more pixels than a bitmap can hold: GDI+ would try to allocate them.
const void* RefuseOversizedImage(const void* bytes, std::size_t byteCount)
{
    const std::span whole(static_cast<const std::byte*>(bytes), bytes ? byteCount : 0);
    if (GetClaimedPixelCount(whole).value_or(0) > kMaxPixelCount)
        ThrowGdiPlusError(DrawingError::UnableToReadImageFile);
    return bytes;
}

} // namespace

OSImageFileInterface::OSImageFileInterface(const void* bytes, std::size_t byteCount)
    : mStream(RefuseOversizedImage(bytes, byteCount), byteCount)
{
    // GDI+ would put off decoding, and with it the discovery of damage, until the image is drawn.
    OwnedBitmap bitmap;
    CheckStatus(GdipCreateBitmapFromStream(&mStream, bitmap.Receive()), DrawingError::UnableToReadImageFile);
    CheckStatus(GdipImageForceValidation(bitmap.Get()), DrawingError::UnableToReadImageFile);
    mImage = std::move(bitmap);
}

OSImageBufferInterface::OSImageBufferInterface(unsigned width, unsigned height, int rowBytes, PixelLayout layout,
                                               void* pixels, DataDeleterPtr owner)
    : OSImageInterface(CreateGdiPlusBitmap(width, height, ToGdiplusPixelFormat(layout), rowBytes, pixels)),
      mPixelOwner(std::move(owner))
{}

} // namespace qelui::limner
