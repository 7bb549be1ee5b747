#pragma once

// The one drawing of a single line of text that the back end knows, and the format in which it measures one.

#include "GdiPlusCalls.h"

#include <cstdint>

namespace qelui::limner {

/// The side of a layout rectangle that is to set no limit.
inline constexpr float kUnboundedExtent = 100000;

/// Has GDI+ draw one line of text with `brush`, in its default format, laid out from `origin` without bounds. A surface
/// draws a line placed by its ink so; the ink canvas draws lines so to measure them and to keep their glyphs; and each
/// check of what stands in for GDI+ (GDI's text, layers of glyphs, lines put together from glyphs) draws its reference
/// so. A check therefore proves equality with what a surface draws, and a change of how a line is drawn is made here.
QELUI_API Gdiplus::Status DrawLineAt(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font, UTF16StringView text,
                                     const Gdiplus::PointF& origin, Gdiplus::GpBrush* brush);

/// GDI+'s shared format that adds no padding and does not wrap early, in which a line's typographic width is measured.
/// It is not ours to change or delete.
QELUI_API Gdiplus::GpStringFormat* GetTypographicFormat();

/// How many lines the calling thread's surfaces have had GDI draw from where GDI+ would be told to put them, without
/// setting their graphics up for GDI+: what shows that the cheaper way is taken.
QELUI_API std::uint64_t CountLinesPlacedAhead();

/// Has the calling thread draw its lines by `drawing` rather than DrawLineAt's own call while it lives, which shows
/// that what stands in for GDI+ follows the drawing of a line, wherever that is changed. The thread's caches are
/// emptied as it begins and as it ends, so that no width, column, glyph or blend kept of a line drawn one way is
/// handed back when lines are drawn the other.
class QELUI_API ScLineDrawingSwap {
public:
    using Drawing = Gdiplus::Status (*)(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font, UTF16StringView text,
                                        const Gdiplus::PointF& origin, Gdiplus::GpBrush* brush);

    explicit ScLineDrawingSwap(Drawing drawing);
    ~ScLineDrawingSwap();
    ScLineDrawingSwap(const ScLineDrawingSwap&) = delete;
    ScLineDrawingSwap& operator=(const ScLineDrawingSwap&) = delete;

private:
    Drawing mPrevious;
};

} // namespace qelui::limner
