#pragma once

#include <qelui/platform/Types.h>

#include <objidl.h>

#include <gdiplus.h>

#include <utility>

namespace qelui::limner {

/// The sole owner of an object of GDI+'s flat interface. GDI+ must still be running when it lets go of the object.
///
///     OwnedPath path;
///     GdipCreatePath(FillModeWinding, path.Receive());
template <class Native, auto Delete>
class GdiPlusOwner {
public:
    GdiPlusOwner() = default;
    GdiPlusOwner(GdiPlusOwner&& other) noexcept : mNative(std::exchange(other.mNative, nullptr)) {}
    GdiPlusOwner& operator=(GdiPlusOwner&& other) noexcept
    {
        std::swap(mNative, other.mNative);
        return *this;
    }
    ~GdiPlusOwner() { Reset(); }

    Native* Get() const { return mNative; }
    explicit operator bool() const { return mNative != nullptr; }

    /// Deletes the held object and answers where a creating call is to put the next one.
    Native** Receive()
    {
        Reset();
        return &mNative;
    }

    void Reset()
    {
        if (mNative)
            Delete(std::exchange(mNative, nullptr));
    }

private:
    Native* mNative = nullptr;
};

using OwnedBrush = GdiPlusOwner<Gdiplus::GpBrush, Gdiplus::DllExports::GdipDeleteBrush>;
using OwnedFont = GdiPlusOwner<Gdiplus::GpFont, Gdiplus::DllExports::GdipDeleteFont>;
using OwnedFontFamily = GdiPlusOwner<Gdiplus::GpFontFamily, Gdiplus::DllExports::GdipDeleteFontFamily>;
using OwnedGraphics = GdiPlusOwner<Gdiplus::GpGraphics, Gdiplus::DllExports::GdipDeleteGraphics>;
using OwnedImage = GdiPlusOwner<Gdiplus::GpImage, Gdiplus::DllExports::GdipDisposeImage>;
using OwnedImageAttributes = GdiPlusOwner<Gdiplus::GpImageAttributes, Gdiplus::DllExports::GdipDisposeImageAttributes>;
using OwnedMatrix = GdiPlusOwner<Gdiplus::GpMatrix, Gdiplus::DllExports::GdipDeleteMatrix>;
using OwnedPath = GdiPlusOwner<Gdiplus::GpPath, Gdiplus::DllExports::GdipDeletePath>;
using OwnedPen = GdiPlusOwner<Gdiplus::GpPen, Gdiplus::DllExports::GdipDeletePen>;
using OwnedRegion = GdiPlusOwner<Gdiplus::GpRegion, Gdiplus::DllExports::GdipDeleteRegion>;
using OwnedStringFormat = GdiPlusOwner<Gdiplus::GpStringFormat, Gdiplus::DllExports::GdipDeleteStringFormat>;

} // namespace qelui::limner
