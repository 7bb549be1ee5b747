/*
 * Translates the drawing layer's enumerations, colours and text policies to GDI+ values, and some
 * of them back. Enumerations go through constant tables of pairs, searched by either column, and a
 * value without a row raises the error that the caller names. Colours are computed by component,
 * and the text hint is chosen by rules that may ask the system for its font smoothing setting.
 */
#include "GdiPlusMaps.h"

#include <qelui/drawing/limner/DrawingError.h>

#include <algorithm>

namespace qelui::limner {

namespace {

// One row of a table. ToNative searches by `own` and FromNative by `native`; the first row that
// matches wins, so a column that is searched should hold no value twice.
template <class Own, class Native>
struct Mapping {
    Own own;
    Native native;
};

constexpr Mapping<PixelLayout, Gdiplus::PixelFormat> kPixelFormats[] = {
    {PixelLayout::BGR, PixelFormat24bppRGB},
    {PixelLayout::BGRX, PixelFormat32bppRGB},
    {PixelLayout::BGRA, PixelFormat32bppARGB},
    {PixelLayout::BGRAPremultiplied, PixelFormat32bppPARGB},
};

constexpr Mapping<AntiAliasPolicy, Gdiplus::SmoothingMode> kSmoothingModes[] = {
    {AntiAliasPolicy::None, Gdiplus::SmoothingModeNone},
    {AntiAliasPolicy::AntiAliased, Gdiplus::SmoothingModeAntiAlias},
    {AntiAliasPolicy::HighQuality, Gdiplus::SmoothingModeHighQuality},
};

// Read only from GDI+ to the policy, as None stands in two rows. AntiAliased, for example, goes
// out through kSmoothingModes as SmoothingModeAntiAlias, which this table grades as HighQuality.
constexpr Mapping<AntiAliasPolicy, Gdiplus::SmoothingMode> kSmoothingGrades[] = {
    {AntiAliasPolicy::None, Gdiplus::SmoothingModeDefault},
    {AntiAliasPolicy::None, Gdiplus::SmoothingModeNone},
    {AntiAliasPolicy::AntiAliased, Gdiplus::SmoothingModeHighSpeed},
    {AntiAliasPolicy::HighQuality, Gdiplus::SmoothingModeAntiAlias},
};

constexpr Mapping<InterpolationPolicy, Gdiplus::InterpolationMode> kInterpolationModes[] = {
    {InterpolationPolicy::NearestNeighbor, Gdiplus::InterpolationModeNearestNeighbor},
    {InterpolationPolicy::LowQuality, Gdiplus::InterpolationModeLowQuality},
    {InterpolationPolicy::HighQuality, Gdiplus::InterpolationModeHighQuality},
};

constexpr Mapping<FillType, Gdiplus::FillMode> kFillModes[] = {
    {FillType::Alternate, Gdiplus::FillModeAlternate},
    {FillType::Winding, Gdiplus::FillModeWinding},
};

constexpr Mapping<LineCap, Gdiplus::LineCap> kLineCaps[] = {
    {LineCap::Flat, Gdiplus::LineCapFlat},
    {LineCap::Round, Gdiplus::LineCapRound},
    {LineCap::Square, Gdiplus::LineCapSquare},
};

constexpr Mapping<LineJoin, Gdiplus::LineJoin> kLineJoins[] = {
    {LineJoin::Miter, Gdiplus::LineJoinMiter},
    {LineJoin::Bevel, Gdiplus::LineJoinBevel},
    {LineJoin::Round, Gdiplus::LineJoinRound},
};

// `column` is a pointer to the member to compare, which the search uses as its projection. The
// reference returned points into the table, so the table must outlive it; those here are constants
// of static lifetime.
template <class Table, class Value, class Column>
const auto& FindMapping(const Table& table, Column column, Value value, DrawingError error)
{
    const auto found = std::ranges::find(table, value, column);
    // The throw must not return, since the line after it dereferences `found`.
    if (found == std::end(table))
        ThrowDrawingError(error);
    return *found;
}

template <class Own, class Native, std::size_t N>
Native ToNative(const Mapping<Own, Native> (&table)[N], Own value, DrawingError error)
{
    return FindMapping(table, &Mapping<Own, Native>::own, value, error).native;
}

template <class Own, class Native, std::size_t N>
Own FromNative(const Mapping<Own, Native> (&table)[N], Native value, DrawingError error)
{
    return FindMapping(table, &Mapping<Own, Native>::native, value, error).own;
}

// Adding a half before the fraction is dropped rounds to the nearest step: 0.5 becomes 127.5, then
// 128; 1 becomes 255.5 and ends as 255. The cast must saturate, as components may lie outside 0 to
// 1: -0.2 gives -50.5, which stops at 0.
BYTE ToByte(float component)
{
    constexpr float kFull = 255;
    return SaturatingCast<BYTE>(component * kFull + 0.5);
}

} // namespace

Gdiplus::PixelFormat ToGdiplusPixelFormat(PixelLayout layout)
{
    return ToNative(kPixelFormats, layout, DrawingError::UnsupportedPixelFormat);
}

Gdiplus::SmoothingMode ToGdiplusSmoothingMode(AntiAliasPolicy policy)
{
    return ToNative(kSmoothingModes, policy, DrawingError::UnknownAntiAliasPolicy);
}

AntiAliasPolicy FromGdiplusSmoothingMode(Gdiplus::SmoothingMode mode)
{
    return FromNative(kSmoothingGrades, mode, DrawingError::UnknownAntiAliasPolicy);
}

Gdiplus::InterpolationMode ToGdiplusInterpolationMode(InterpolationPolicy policy)
{
    return ToNative(kInterpolationModes, policy, DrawingError::UnknownInterpolationPolicy);
}

Gdiplus::FillMode ToGdiplusFillMode(FillType fillType)
{
    return ToNative(kFillModes, fillType, DrawingError::UnknownFillType);
}

Gdiplus::LineCap ToGdiplusLineCap(LineCap cap)
{
    return ToNative(kLineCaps, cap, DrawingError::UnknownLineCapType);
}

// Only the three caps of the table come back; another GDI+ cap, such as LineCapTriangle, raises
// the error.
LineCap FromGdiplusLineCap(Gdiplus::LineCap cap)
{
    return FromNative(kLineCaps, cap, DrawingError::UnknownLineCapType);
}

Gdiplus::LineJoin ToGdiplusLineJoin(LineJoin join)
{
    return ToNative(kLineJoins, join, DrawingError::UnknownLineJoinType);
}

// As with caps, a join without a row, such as LineJoinMiterClipped, raises the error.
LineJoin FromGdiplusLineJoin(Gdiplus::LineJoin join)
{
    return FromNative(kLineJoins, join, DrawingError::UnknownLineJoinType);
}

Gdiplus::ARGB ToGdiplusARGB(const ColorRGBA& color)
{
    // MakeARGB takes alpha first. The colour channels are not multiplied by alpha: opaque red 1,
    // green 0.5, blue 0 gives 0xFFFF8000.
    return Gdiplus::Color::MakeARGB(ToByte(color.alpha), ToByte(color.red), ToByte(color.green), ToByte(color.blue));
}

bool IsSystemClearTypeOn()
{
    BOOL smoothing = FALSE;
    UINT type = 0;
    // Both settings are needed, as the type can still name ClearType while smoothing is switched
    // off. A query that fails counts as no ClearType.
    return SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0) && smoothing &&
           SystemParametersInfoW(SPI_GETFONTSMOOTHINGTYPE, 0, &type, 0) && type == FE_FONTSMOOTHINGCLEARTYPE;
}

Gdiplus::TextRenderingHint ToGdiplusTextHint(AntiAliasPolicy antiAlias, TextDisplayPolicy textDisplay, bool clearTypeOn)
{
    // Tested first, so that None gives unsmoothed glyphs whatever the display policy and the
    // ClearType setting.
    if (antiAlias == AntiAliasPolicy::None)
        return Gdiplus::TextRenderingHintSingleBitPerPixelGridFit;
    if (textDisplay == TextDisplayPolicy::System && clearTypeOn)
        return Gdiplus::TextRenderingHintClearTypeGridFit;
    // System without ClearType ends here too, and gets grey smoothing fitted to the grid; only
    // Unhinted leaves the grid out.
    return textDisplay == TextDisplayPolicy::Unhinted ? Gdiplus::TextRenderingHintAntiAlias
                                                      : Gdiplus::TextRenderingHintAntiAliasGridFit;
}

Gdiplus::TextRenderingHint ToGdiplusTextHint(AntiAliasPolicy antiAlias, TextDisplayPolicy textDisplay)
{
    // The system is asked only where the overload above would look at the answer; in the other
    // cases the false passed on has no effect.
    const bool settingMatters = antiAlias != AntiAliasPolicy::None && textDisplay == TextDisplayPolicy::System;
    return ToGdiplusTextHint(antiAlias, textDisplay, settingMatters && IsSystemClearTypeOn());
}

} // namespace qelui::limner
