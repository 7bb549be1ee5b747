/*
 * Draws a string with one character underlined, or plainly when the underline is off or its index
 * is `npos`.
 */
#include <qelui/drawing/limner/Limner.h>

namespace qelui::limner {

void Limner::DrawMnemonicString(const BrushInterface& brush, const FontInterface& font, const PenInterface& pen,
                                const wchar_t* text, const PointF& anchor, TextAlignment alignment,
                                TextTruncation truncation, float width, bool showUnderline,
                                std::size_t underlineIndex) const
{
    if (showUnderline && underlineIndex != UTF16String::npos) {
        // An index too large for `int` saturates instead of wrapping to a negative one, for which
        // the surface would draw nothing at all. First and last are the same index, as one
        // character is underlined.
        const int index = SaturatingCast<int>(underlineIndex);
        mSurface->DrawStringWithUnderline(brush, font, pen, text, anchor, alignment, truncation, width, index, index);
    } else {
        mSurface->DrawString(brush, font, text, anchor, alignment, truncation, width);
    }
}

} // namespace qelui::limner
