#pragma once

#include <qelui/drawing/gdiplus/OSSurfaceP.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/platform/win32/Handles.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

namespace qelui::testing {

/// A pixel as 0xRRGGBB. Compares with a number of that form, and with a colour, whose alpha it ignores.
struct Pixel {
    constexpr Pixel(std::uint32_t rgb = 0) : rgb(rgb & 0xFFFFFF) {}
    Pixel(const limner::ColorRGBA& color);

    int Red() const { return rgb >> 16; }
    int Green() const { return (rgb >> 8) & 0xFF; }
    int Blue() const { return rgb & 0xFF; }

    /// Whether no component differs by more than `tolerance`.
    bool IsNear(Pixel other, int tolerance = 2) const;

    friend bool operator==(const Pixel&, const Pixel&) = default;
    friend std::ostream& operator<<(std::ostream& out, Pixel pixel);

    std::uint32_t rgb;
};

/// A real window surface on an offscreen bitmap, whose pixels can be read at any time. It starts GDI+ if need be.
/// Under Wine shapes have no smoothed edges and fonts differ, so probe flat areas and compare ink with ink.
///
///     PixelProbe probe(40, 20);
///     node->UI_Draw(probe.GetLimner());
///     EXPECT_EQ(probe.At(5, 5), 0xFF0000);
class PixelProbe {
public:
    static constexpr Pixel kWhite{0xFFFFFF};

    /// The region, when given, clips the surface as the update region of a paint does, and must outlive the probe.
    PixelProbe(int width, int height, Pixel background = kWhite, HRGN clipRegion = nullptr);

    /// The supplier that all probes share. It lives as long as the process.
    static const limner::SupplierInterface* GetSupplier();
    limner::SurfaceInterface* GetSurface() const { return mSurface.Get(); }
    limner::Limner& GetLimner() { return mLimner; }
    /// For WM_PRINTCLIENT and other GDI drawing.
    HDC GetDC() const { return mDC.get(); }

    /// Raises the contract error outside the bitmap.
    Pixel At(int x, int y) const;
    /// Row by row from the top.
    std::vector<Pixel> GetPixels() const;
    int Count(Pixel color) const;
    /// The bounds of the pixels of that colour; all zero when there are none.
    Rect32 GetBoundsOf(Pixel color) const;
    /// The bounds of all that differs from the background.
    Rect32 GetInkBounds() const;

    /// Fills the bitmap with the background again, whatever the surface's clip.
    void Clear();

private:
    void Synchronize() const;
    Rect32 GetBoundsWhere(Pixel color, bool equal) const;

    Rect32 mBounds;
    Pixel mBackground;
    std::span<std::uint32_t> mPixels;
    utility::UniqueDC mDC;
    utility::UniqueBitmap mBitmap;
    std::optional<utility::ScSelectObject> mSelection;
    limner::OSSurfaceP mSurface;
    limner::Limner mLimner{nullptr, nullptr};
};

} // namespace qelui::testing
