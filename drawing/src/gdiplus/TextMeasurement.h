#pragma once

// GDI+'s own width of a line is often a pixel or two off what it draws. The precise width is therefore found by drawing
// the line's end into a small bitmap and looking for the last inked column.

#include "LineDrawing.h"
#include "SharedFont.h"

#include <qelui/drawing/limner/DrawingTypes.h>

#include <optional>

namespace qelui::limner {

struct TextCaches;

/// A text longer than this is measured and drawn a window at a time. GDI+ may lay out each line by measuring all the
/// rest of the text again, which makes one call on a long text take time that grows with the square of its length.
inline constexpr std::size_t kLongText = 4096;
/// A long text of several lines is measured and drawn about this many characters at a time, in whole lines.
inline constexpr std::size_t kLinesWindow = 512;

/// The first `length` characters, or for a negative length all up to the terminator. Empty for null.
UTF16StringView MakeTextView(const wchar_t* text, int length);

/// The text as it is drawn for precise measuring and placing: followed by spaces and a full stop, which keep GDI+ from
/// adjusting the spacing at the end of the line. Nothing for a text that keeps its typographic width: one of several
/// lines, or a short number, so that columns of figures stay steady.
QELUI_API std::optional<UTF16String> MakeInkMeasurableText(UTF16StringView text);
/// Whether MakeInkMeasurableText pads the text.
QELUI_API bool IsInkMeasurable(UTF16StringView text);
/// How long MakeInkMeasurableText makes a text of `length` characters that it pads.
QELUI_API std::size_t GetInkMeasurableLength(std::size_t length);

struct Measurement {
    Gdiplus::Status status = Gdiplus::Ok;
    float extent = 0;
};

/// The width of the text on one line, or of its widest line. A successful measurement is kept in the thread's cache of
/// widths and answers the later ones there, until the cache lets it go: as it makes room, or where the font's table of
/// letters or its glyphs put together were found to have misled.
QELUI_API Measurement MeasureStringExtent(Gdiplus::GpGraphics* graphics, const SharedFont& font, UTF16StringView text,
                                          TextDisplayPolicy textDisplay, bool precise);
/// As above, with the calling thread's caches already found: a label asks for them several times as it draws.
Measurement MeasureStringExtent(TextCaches& caches, Gdiplus::GpGraphics* graphics, const SharedFont& font,
                                UTF16StringView text, TextDisplayPolicy textDisplay, bool precise);
/// As MeasureStringExtent, for a line of at least one character that the caller has just found missing from the
/// calling thread's `caches` of widths: it is not looked up again.
Measurement MeasureMissingStringExtent(TextCaches& caches, Gdiplus::GpGraphics* graphics, const SharedFont& font,
                                       UTF16StringView text, TextDisplayPolicy textDisplay, bool precise);

/// Draws the line on the thread's ink canvas as measuring it precisely by its ink does, whatever is known of its width,
/// so that the canvas's last drawing holds its glyphs (see TextLayers). Nothing where the thread's caches are off.
QELUI_API void DrawMeasuringInk(Gdiplus::GpGraphics* graphics, const SharedFont& font, UTF16StringView text,
                                TextDisplayPolicy textDisplay);

/// The height of the text wrapped at `width`; 0 does not wrap.
QELUI_API Measurement MeasureWrappedHeight(Gdiplus::GpGraphics* graphics, const SharedFont& font, UTF16StringView text,
                                           float width);

} // namespace qelui::limner
