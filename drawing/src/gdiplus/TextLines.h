#pragma once

// What the ways of drawing a line of text for GDI+ share: the modes of a graphics that its pixels depend on, the line
// and its clip in device pixels, and the pixels over which the checks compare them.

#include "SharedFont.h"

#include <qelui/platform/win32/Handles.h>

#include <gdiplus.h>

#include <compare>
#include <cstdint>
#include <optional>
#include <span>

namespace qelui::limner {

/// The modes of a graphics that the pixels of its text depend on.
struct TextModes {
    Gdiplus::TextRenderingHint hint{};
    UINT contrast = 0;
    Gdiplus::CompositingMode compositing{};
    Gdiplus::CompositingQuality quality{};
    Gdiplus::PixelOffsetMode pixelOffset{};
    Gdiplus::SmoothingMode smoothing{};

    auto operator<=>(const TextModes&) const = default;
};

/// The modes of the graphics; empty where GDI+ does not tell them.
std::optional<TextModes> GetTextModes(Gdiplus::GpGraphics* graphics);
/// Sets the modes of the graphics; false where GDI+ refuses one.
bool ApplyTextModes(Gdiplus::GpGraphics* graphics, const TextModes& modes);
/// Whether a line may be drawn otherwise than by GDI+ under the modes at all: not with ClearType, which depends on the
/// device and the system's settings.
bool AllowsStandIn(const TextModes& modes);

/// A line in device pixels: its text in GDI+'s default format, laid out from `origin`, and the pixels that it may
/// change, which hold all that GDI+'s clip lets through of it.
struct DeviceLine {
    const SharedFont& font;
    UTF16StringView text;
    Gdiplus::PointF origin;
    Rect32 bounds;
};

/// What a line is clipped to in device pixels, beside the device context's own clip: one rectangle, which GDI takes
/// without a region, or a region; neither for no clip.
struct DeviceClip {
    std::optional<Rect32> rect;
    HRGN region = nullptr;
};

/// Lines whose pixels, or glyphs drawn in white, would take more memory than this are left to GDI+.
inline constexpr std::int64_t kMaxLinePixels = std::int64_t{1} << 16;

/// The device pixels that the clip of the graphics lets through, a null region for a clip without bounds; empty where
/// GDI+ does not tell. The world transform is set aside meanwhile, so that GDI+ neither turns the clip back into world
/// coordinates nor out again.
std::optional<utility::UniqueRegion> GetDeviceClip(Gdiplus::GpGraphics* graphics, Gdiplus::GpMatrix* scratch);

/// Fills the pixels with noise of every colour, the same from each seed, as the checks draw over.
void FillWithNoise(std::span<Gdiplus::ARGB> pixels, std::uint32_t seed);

} // namespace qelui::limner
