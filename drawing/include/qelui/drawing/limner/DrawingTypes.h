#pragma once

#include <cstdint>

namespace qelui::limner {

/// The length to pass for a text that runs up to its terminator.
inline constexpr int kWholeText = -1;

/// The order of a pixel's bytes in memory. The GDI+ back end draws from BGR, BGRX and the two BGRA layouts.
enum class PixelLayout : std::int32_t {
    BGR = 1,  ///< 24 bits, opaque.
    BGRX = 3, ///< 32 bits, opaque; the fourth byte is unused.
    ARGB = 4,
    ARGBPremultiplied = 5,
    BGRA = 6,
    BGRAPremultiplied = 7,
};

/// The file formats that images are decoded from and encoded to, as the values that stored settings hold.
enum class ImageFileType : std::int32_t { JPEG = 0, PNG = 1 };

/// Which areas of a path with nested or crossing figures count as inside.
enum class FillType : std::int32_t { Alternate = 0, Winding = 1 };

/// How the edges of shapes are smoothed: not at all, or at the back end's normal or best quality.
enum class AntiAliasPolicy : std::int32_t { None = 0, AntiAliased = 1, HighQuality = 2 };

/// How images are resampled when they are scaled: the nearest pixel, or blended at a low or a high quality.
enum class InterpolationPolicy : std::int32_t { NearestNeighbor = 0, LowQuality = 1, HighQuality = 2 };

/// How glyphs are rasterised while anti-aliasing is on.
enum class TextDisplayPolicy : std::int32_t {
    Unhinted = 0, ///< Grey edges, outlines as designed.
    System = 1,   ///< ClearType where the user has chosen it, else as GridFitted. The default.
    GridFitted = 2,
};

/// A hint to the back end on how much a drawing cache is wanted.
enum class CachePreference : std::int32_t { Default = 0, Preferred = 1 };

/// Where the anchor point lies on a line of text. The anchor's y is the baseline.
enum class TextAlignment : std::int32_t { Left = 0, Center = 1, Right = 2 };

/// How far along a line its anchor lies, from 0 to 1.
constexpr float GetAnchorFraction(TextAlignment alignment)
{
    return alignment == TextAlignment::Center ? 0.5f : alignment == TextAlignment::Right ? 1.0f : 0.0f;
}

/// How a text that is too wide is shortened.
enum class TextTruncation : std::int32_t {
    None = 0,
    End = 1,          ///< "A long te"
    EndEllipsis = 2,  ///< "A long..."
    PathEllipsis = 3, ///< "C:\Wind...\win.ini"
};

/// The shape of an open stroke's ends: cut at the end, or rounded or squared off beyond it by half the width.
enum class LineCap : std::int32_t { Flat = 0, Round = 1, Square = 2 };

/// How a stroke's segments meet: in a sharp point up to the miter limit, cut off, or rounded.
enum class LineJoin : std::int32_t { Miter = 0, Bevel = 1, Round = 2 };

} // namespace qelui::limner
