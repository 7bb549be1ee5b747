#pragma once

#include "GdiPlusCalls.h"

#include <qelui/drawing/gdiplus/PixelRects.h>

#include <cstdint>
#include <optional>
#include <span>

namespace qelui::limner {

/// Device pixels that GDI paints, copies and reads on the device context under a window surface's graphics, where
/// GDI+ would paint them: opaque colour on whole pixels, and pixels that GDI+ painted before.
///
/// There GDI gives the very pixels that GDI+ would, at a small part of the cost: it blends nothing and combines no
/// clip. That holds only under conditions that the surface checks before it makes one
/// (OSSurfaceInterface::GetDeviceOutput and GetGdiOutput): the pixels that GDI+'s clip lets through are known and the
/// device context shows them, coordinates reach the device unmapped, and the device keeps colours of 8 bits a channel
/// as they are.
class QELUI_API GdiOutput {
public:
    /// How a device context holds its pixels, as far as GDI+'s painting on it may depend on that: the kind of device
    /// and its bits a pixel.
    using DeviceFormat = std::uint32_t;

    /// GDI+'s device context for as long as it lives; GDI+ draws nothing meanwhile.
    class [[nodiscard]] ScLentDC {
    public:
        explicit ScLentDC(Gdiplus::GpGraphics* graphics);
        ~ScLentDC();
        ScLentDC(const ScLentDC&) = delete;
        ScLentDC& operator=(const ScLentDC&) = delete;

        /// Null where GDI+ did not lend it.
        HDC Get() const { return mDC; }

    private:
        Gdiplus::GpGraphics* mGraphics;
        HDC mDC = nullptr;
    };

    /// `clip`: the device pixels to which GDI+ would paint, at most.
    GdiOutput(Gdiplus::GpGraphics* graphics, const PixelRects& clip, DeviceFormat format = 0)
        : mGraphics(graphics), mClip(clip), mFormat(format)
    {}

    /// Borrows the device context for several calls below.
    ScLentDC Lend() const { return ScLentDC(mGraphics); }

    /// The format of a device context on which GDI paints exactly the colours that GDI+ gives it, and from which it
    /// reads back what it holds: a raster display or a bitmap of 24 or 32 bits a pixel in the usual order of channels,
    /// without colour management. Empty for any other.
    static std::optional<DeviceFormat> GetFormatKeepingColours(HDC dc);

    DeviceFormat GetDeviceFormat() const { return mFormat; }
    /// Whether the device is a bitmap of 32 bits a pixel in the caller's reach, whose fourth byte a host may read as
    /// alpha: GDI's fills set that byte otherwise than GDI+ does, so opaque colour is left to GDI+ there.
    bool MayHoldAlpha() const;
    const PixelRects& GetClip() const { return mClip; }

    /// Copies the device pixels of the area to the origin of `into`. False, copying nothing, where GDI+ did not lend
    /// its device context.
    static bool ReadPixels(const ScLentDC& dc, const Rect32& area, HDC into);

    /// Copies pixels, 0x__RRGGBB row by row from the top, `area.width` to a row, to the area of device pixels within
    /// the clip. False, painting nothing, where GDI+ cannot lend its device context.
    bool CopyPixels(const Rect32& area, const Gdiplus::ARGB* pixels) const;
    /// The same, through a device context that GDI+ lent.
    bool CopyPixels(const ScLentDC& dc, const Rect32& area, const Gdiplus::ARGB* pixels) const;

    /// Fills each rectangle of device pixels, moved by `offset`, with the colour's red, green and blue. False, painting
    /// nothing, where GDI+ cannot lend its device context.
    bool FillRects(Gdiplus::ARGB color, std::span<const Rect32> rects, const Point32& offset = {}) const;

private:
    Gdiplus::GpGraphics* mGraphics;
    PixelRects mClip;
    DeviceFormat mFormat;
};

/// The transform that takes the coordinates of the graphics to device pixels, where its page transform does nothing and
/// its world transform is finite. `scratch` is a matrix that the call may use; on return it holds the world transform.
QELUI_API std::optional<MatrixF> GetDeviceTransform(Gdiplus::GpGraphics* graphics, Gdiplus::GpMatrix* scratch);

/// The move by which the world and page transforms of the graphics together take coordinates to device pixels, where
/// they do nothing else. `scratch` is a matrix that the call may use; on return it holds the world transform.
QELUI_API std::optional<Gdiplus::PointF> GetDeviceTranslation(Gdiplus::GpGraphics* graphics,
                                                              Gdiplus::GpMatrix* scratch);

} // namespace qelui::limner
