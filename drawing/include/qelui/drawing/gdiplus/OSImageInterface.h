#pragma once

#include <qelui/drawing/gdiplus/GdiPlusOwner.h>
#include <qelui/drawing/limner/ImageInterface.h>

namespace qelui::limner {

/// An image of the GDI+ back end: the owner of a GDI+ bitmap.
class QELUI_API OSImageInterface : public ImageInterface {
public:
    OSImageInterface() = default;
    /// Takes over the bitmap, which may be empty.
    explicit OSImageInterface(OwnedBitmap image) : mImage(std::move(image)) {}

    int GetWidth() const override { return AdjustForScaleRatio(GetPixelSize().x); }
    int GetHeight() const override { return AdjustForScaleRatio(GetPixelSize().y); }

    /// Width and height, whatever the scale ratio.
    Point32 GetPixelSize() const;
    /// The GDI+ bitmap, which stays this image's; null for an empty image.
    Gdiplus::GpBitmap* GetNative() const { return mImage.Get(); }

protected:
    OwnedBitmap mImage;
};

/// A GDI copy of the image's pixels, with their alpha, which the caller deletes; null when GDI+ cannot make one.
/// Raises DrawingError::Unspecified for an image of another back end.
[[nodiscard]] QELUI_API HBITMAP NewPlatformBitmap(const ImageInterface& image);

} // namespace qelui::limner
