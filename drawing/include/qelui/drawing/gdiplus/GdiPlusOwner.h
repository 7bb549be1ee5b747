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
    /// Takes over the other's object; the other is left empty.
    GdiPlusOwner(GdiPlusOwner&& other) noexcept : mNative(other.Release()) {}
    /// Takes over an object of a derived kind.
    template <class Derived>
    GdiPlusOwner(GdiPlusOwner<Derived, Delete>&& other) noexcept : mNative(other.Release())
    {}
    GdiPlusOwner& operator=(GdiPlusOwner&& other) noexcept
    {
        std::swap(mNative, other.mNative);
        return *this;
    }
    ~GdiPlusOwner() { Reset(); }

    /// The held object, which stays this owner's; null when empty.
    Native* Get() const { return mNative; }
    /// Whether an object is held.
    explicit operator bool() const { return mNative != nullptr; }

    /// Deletes the held object and answers where a creating call is to put the next one.
    Native** Receive()
    {
        Reset();
        return &mNative;
    }

    /// Gives up the object without deleting it; the caller then owns it.
    [[nodiscard]] Native* Release() { return std::exchange(mNative, nullptr); }

    /// Deletes the held object, if any, and is left empty.
    void Reset()
    {
        if (mNative)
            Delete(Release());
    }

private:
    Native* mNative = nullptr;
};

using OwnedBitmap = GdiPlusOwner<Gdiplus::GpBitmap, Gdiplus::DllExports::GdipDisposeImage>;
using OwnedBrush = GdiPlusOwner<Gdiplus::GpBrush, Gdiplus::DllExports::GdipDeleteBrush>;
using OwnedFont = GdiPlusOwner<Gdiplus::GpFont, Gdiplus::DllExports::GdipDeleteFont>;
using OwnedFontFamily = GdiPlusOwner<Gdiplus::GpFontFamily, Gdiplus::DllExports::GdipDeleteFontFamily>;
using OwnedGraphics = GdiPlusOwner<Gdiplus::GpGraphics, Gdiplus::DllExports::GdipDeleteGraphics>;
using OwnedImageAttributes = GdiPlusOwner<Gdiplus::GpImageAttributes, Gdiplus::DllExports::GdipDisposeImageAttributes>;
using OwnedLineGradient = GdiPlusOwner<Gdiplus::GpLineGradient, Gdiplus::DllExports::GdipDeleteBrush>;
using OwnedMatrix = GdiPlusOwner<Gdiplus::GpMatrix, Gdiplus::DllExports::GdipDeleteMatrix>;
using OwnedPath = GdiPlusOwner<Gdiplus::GpPath, Gdiplus::DllExports::GdipDeletePath>;
using OwnedPathGradient = GdiPlusOwner<Gdiplus::GpPathGradient, Gdiplus::DllExports::GdipDeleteBrush>;
using OwnedPen = GdiPlusOwner<Gdiplus::GpPen, Gdiplus::DllExports::GdipDeletePen>;
using OwnedRegion = GdiPlusOwner<Gdiplus::GpRegion, Gdiplus::DllExports::GdipDeleteRegion>;
using OwnedSolidFill = GdiPlusOwner<Gdiplus::GpSolidFill, Gdiplus::DllExports::GdipDeleteBrush>;
using OwnedStringFormat = GdiPlusOwner<Gdiplus::GpStringFormat, Gdiplus::DllExports::GdipDeleteStringFormat>;

} // namespace qelui::limner
