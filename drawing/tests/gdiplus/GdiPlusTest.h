#pragma once

#include <qelui/drawing/gdiplus/OSSupplier.h>
#include <qelui/drawing/gdiplus/OSSurfaceInterface.h>
#include <qelui/platform/win32/Handles.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/PixelProbe.h>
#include <qelui/testing/Printers.h>

#include <gmock/gmock.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace qelui::limner {

using namespace Gdiplus::DllExports;
using testing::Pixel;
using testing::PixelProbe;
using testing::RaisesCode;

inline constexpr ColorRGBA kRed{1, 0, 0};
inline constexpr ColorRGBA kGreen{0, 1, 0};
inline constexpr ColorRGBA kBlue{0, 0, 1};
inline constexpr ColorRGBA kBlack{0, 0, 0};
inline constexpr ColorRGBA kWhite{1, 1, 1};

/// A bitmap in memory of `bitsPerPixel`, rows from the top, selected into a memory device context of its own for as
/// long as it lives.
struct DeviceBitmap {
    DeviceBitmap(int width, int height, WORD bitsPerPixel) : dc(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                          .biWidth = width,
                          .biHeight = -height,
                          .biPlanes = 1,
                          .biBitCount = bitsPerPixel,
                          .biCompression = BI_RGB};
        void* pixels = nullptr;
        bitmap.reset(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
        selection.emplace(dc.get(), bitmap.get());
        bits = static_cast<const std::uint8_t*>(pixels);
        constexpr int kRowAlignmentBits = 32;
        byteCount = static_cast<std::size_t>((width * bitsPerPixel + kRowAlignmentBits - 1) / kRowAlignmentBits *
                                             sizeof(DWORD) * height);
    }

    /// The bitmap's bytes once GDI has done what it was asked.
    std::vector<std::uint8_t> GetBytes() const
    {
        GdiFlush();
        return {bits, bits + byteCount};
    }

    utility::UniqueDC dc;
    utility::UniqueBitmap bitmap;
    std::optional<utility::ScSelectObject> selection;
    const std::uint8_t* bits = nullptr;
    std::size_t byteCount = 0;
};

/// Clips by a path of lines around everything, which lets every pixel through but leaves the surface knowing none of
/// them, so that it paints everything by GDI+ itself.
inline void ForgetClipPixels(SurfaceInterface& surface)
{
    constexpr float kFar = 1000;
    PathP everything(PixelProbe::GetSupplier());
    everything->MoveTo(PointF(-kFar, -kFar));
    everything->LineTo(PointF(kFar, -kFar));
    everything->LineTo(PointF(kFar, kFar));
    everything->LineTo(PointF(-kFar, kFar));
    everything->ClosePath();
    surface.Clip(everything);
}

/// A white window surface of the real back end.
class GdiPlusTest : public ::testing::Test {
protected:
    static constexpr Rect32 kBounds{0, 0, 120, 80};

    template <class Rect>
    PathP MakePath(const Rect& rect) const
    {
        PathP path(mSupplier);
        path->AddRect(rect);
        return path;
    }

    /// An image over a copy of the pixels, 0xAARRGGBB, that lives as long as the test.
    ImageP MakeImage(unsigned width, std::vector<std::uint32_t> pixels)
    {
        auto& kept = mImagePixels.emplace_back(std::move(pixels));
        const auto height = static_cast<unsigned>(kept.size() / width);
        const auto rowBytes = static_cast<int>(width * sizeof kept[0]);
        return BufferImageP(mSupplier, width, height, rowBytes, PixelLayout::BGRA, kept.data(), nullptr);
    }

    std::list<std::vector<std::uint32_t>> mImagePixels;
    PixelProbe mProbe{kBounds.width, kBounds.height};
    const SupplierInterface* mSupplier = PixelProbe::GetSupplier();
    OSSurfaceInterface& mSurface = dynamic_cast<OSSurfaceInterface&>(*mProbe.GetSurface());
};

} // namespace qelui::limner
