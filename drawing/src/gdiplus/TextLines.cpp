/*
 * Carries GDI+ text state between graphics objects: the modes read from one can be applied to
 * another, and its clip is fetched as a GDI region in device pixels. The readers answer nullopt on
 * failure, so a partly read state never reaches a caller.
 */
#include "TextLines.h"

#include "GdiPlusCalls.h"

namespace qelui::limner {

std::optional<TextModes> GetTextModes(Gdiplus::GpGraphics* graphics)
{
    TextModes modes;
    const bool read = GdipGetTextRenderingHint(graphics, &modes.hint) == Gdiplus::Ok &&
                      GdipGetTextContrast(graphics, &modes.contrast) == Gdiplus::Ok &&
                      GdipGetCompositingMode(graphics, &modes.compositing) == Gdiplus::Ok &&
                      GdipGetCompositingQuality(graphics, &modes.quality) == Gdiplus::Ok &&
                      GdipGetPixelOffsetMode(graphics, &modes.pixelOffset) == Gdiplus::Ok &&
                      GdipGetSmoothingMode(graphics, &modes.smoothing) == Gdiplus::Ok;
    return read ? std::optional(modes) : std::nullopt;
}

// Overwrites `scratch` with the world transform. An engaged result may hold a null region, which
// is how GDI+ tells of an infinite clip.
std::optional<utility::UniqueRegion> GetDeviceClip(Gdiplus::GpGraphics* graphics, Gdiplus::GpMatrix* scratch)
{
    if (GdipGetWorldTransform(graphics, scratch) != Gdiplus::Ok)
        return std::nullopt;
    // GdipGetClip answers in world coordinates, so the transform must be identity while the clip
    // is read.
    if (GdipResetWorldTransform(graphics) != Gdiplus::Ok) {
        GdipSetWorldTransform(graphics, scratch);
        return std::nullopt;
    }
    OwnedRegion clip;
    HRGN region = nullptr;
    const bool told = GdipCreateRegion(clip.Receive()) == Gdiplus::Ok &&
                      GdipGetClip(graphics, clip.Get()) == Gdiplus::Ok &&
                      GdipGetRegionHRgn(clip.Get(), graphics, &region) == Gdiplus::Ok;
    // Restored before `told` is tested, so that a failed read also puts the transform back.
    CheckStatus(GdipSetWorldTransform(graphics, scratch));
    if (!told)
        return std::nullopt;
    return utility::UniqueRegion(region);
}

// Stops at the first setter that fails, leaving the earlier modes applied.
bool ApplyTextModes(Gdiplus::GpGraphics* graphics, const TextModes& modes)
{
    return GdipSetTextRenderingHint(graphics, modes.hint) == Gdiplus::Ok &&
           GdipSetTextContrast(graphics, modes.contrast) == Gdiplus::Ok &&
           GdipSetCompositingMode(graphics, modes.compositing) == Gdiplus::Ok &&
           GdipSetCompositingQuality(graphics, modes.quality) == Gdiplus::Ok &&
           GdipSetPixelOffsetMode(graphics, modes.pixelOffset) == Gdiplus::Ok &&
           GdipSetSmoothingMode(graphics, modes.smoothing) == Gdiplus::Ok;
}

// The system default is refused too, since it may resolve to ClearType.
bool AllowsStandIn(const TextModes& modes)
{
    return modes.hint != Gdiplus::TextRenderingHintClearTypeGridFit &&
           modes.hint != Gdiplus::TextRenderingHintSystemDefault;
}

void FillWithNoise(std::span<Gdiplus::ARGB> pixels, std::uint32_t seed)
{
    constexpr std::uint32_t kMultiplier = 1664525, kIncrement = 1013904223;
    for (Gdiplus::ARGB& pixel : pixels) {
        // Wraps modulo 2^32, so a seed always gives the same pixels: seed 0 starts with
        // 1013904223.
        seed = seed * kMultiplier + kIncrement;
        pixel = seed;
    }
}

} // namespace qelui::limner
