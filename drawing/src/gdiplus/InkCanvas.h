#pragma once

#include "SharedFont.h"

#include <cstdint>
#include <vector>

namespace qelui::limner {

/// The offscreen bitmap on which one thread draws the ends of lines to find their last inked column. It is kept from
/// one line to the next, with its graphics and brush, and grown to fit: making them anew for each line cost about as
/// much as drawing two glyphs. A line's ink is looked for only in the rectangle that a bitmap of the line's own size
/// would have had, and a glyph's pixels there do not depend on how far the canvas reaches beyond it.
class InkCanvas {
public:
    /// A larger canvas is made for its one line and let go after it, so that an odd huge font holds no memory.
    static constexpr std::int64_t kMaxKeptPixels = std::int64_t{1} << 16;

    struct Ink {
        Gdiplus::Status status = Gdiplus::Ok;
        long lastColumn = 0; ///< The rightmost column that holds ink, 0 when none does.
    };

    /// Draws `text` in opaque white at (`left`, 0) in GDI+'s default format, and looks for its last inked column within
    /// `width` by `height` pixels from the canvas's origin. Raises DrawingError::Unspecified when GDI+ refuses `hint`;
    /// other failures of GDI+ are answered.
    Ink Draw(const SharedFont& font, UTF16StringView text, float left, long width, long height,
             Gdiplus::TextRenderingHint hint);

private:
    /// False, and the status in `status`, when GDI+ cannot make the bitmap, its graphics or the brush.
    bool Fit(long width, long height, Gdiplus::Status& status);
    long FindLastInkedColumn(long width, long height) const;

    std::vector<Gdiplus::ARGB> mPixels;
    long mWidth = 0;
    long mHeight = 0;
    bool mInked = false; ///< Whether a line has been drawn since the pixels were last zero.
    OwnedBitmap mBitmap; // over mPixels
    OwnedGraphics mGraphics;
    OwnedSolidFill mBrush;
};

} // namespace qelui::limner
