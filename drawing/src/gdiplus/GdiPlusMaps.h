#pragma once

// The drawing layer's values in GDI+'s terms, and back. A value that a map lacks raises the DrawingError of its kind.

#include <qelui/drawing/gdiplus/GdiPlusOwner.h>
#include <qelui/drawing/limner/ColorRGBA.h>
#include <qelui/drawing/limner/DrawingTypes.h>

namespace qelui::limner {

QELUI_API Gdiplus::PixelFormat ToGdiplusPixelFormat(PixelLayout layout);
QELUI_API Gdiplus::SmoothingMode ToGdiplusSmoothingMode(AntiAliasPolicy policy);
/// Not the inverse of ToGdiplusSmoothingMode: it grades the modes by how much they smooth.
QELUI_API AntiAliasPolicy FromGdiplusSmoothingMode(Gdiplus::SmoothingMode mode);
QELUI_API Gdiplus::InterpolationMode ToGdiplusInterpolationMode(InterpolationPolicy policy);
QELUI_API Gdiplus::FillMode ToGdiplusFillMode(FillType fillType);
QELUI_API Gdiplus::LineCap ToGdiplusLineCap(LineCap cap);
QELUI_API LineCap FromGdiplusLineCap(Gdiplus::LineCap cap);
QELUI_API Gdiplus::LineJoin ToGdiplusLineJoin(LineJoin join);
QELUI_API LineJoin FromGdiplusLineJoin(Gdiplus::LineJoin join);

/// Rounds each component to 8 bits. Those outside 0 to 1 stop at the ends, and a NaN gives 0.
QELUI_API Gdiplus::ARGB ToGdiplusARGB(const ColorRGBA& color);

/// Whether the user has chosen ClearType font smoothing. Asks the system each time.
bool IsSystemClearTypeOn();

/// How glyphs are rasterised under the two policies. Every anti-alias policy but None smooths them.
QELUI_API Gdiplus::TextRenderingHint ToGdiplusTextHint(AntiAliasPolicy antiAlias, TextDisplayPolicy textDisplay,
                                                       bool clearTypeOn);

/// The same for the system's present setting, which is read only where it matters.
Gdiplus::TextRenderingHint ToGdiplusTextHint(AntiAliasPolicy antiAlias, TextDisplayPolicy textDisplay);

} // namespace qelui::limner
