/*
 * Draws and measures strings on a surface, shortening them to a width and underlining a range of
 * characters where asked. Shortening comes first, because the underline has to be placed by the
 * text that is really shown. The drawing itself ends in `DrawStringImpl` or its counterpart for
 * several lines.
 */
#include <qelui/drawing/limner/SurfaceInterface.h>

#include <optional>
#include <qelui/core/text/TextUtils.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/drawing/limner/TextTruncation.h>

namespace qelui::limner {

namespace {

constexpr float kUnderlineDistance = 2.0f;

float Nearest(float value)
{
    // Halves go up on both sides of zero, so 2.5 gives 3 and -1.5 gives -1, where `std::round`
    // would give -2.
    return std::floor(value + 0.5f);
}

/// The line under the characters `first` to `last`, both of which the text has.
PathP MakeUnderline(SurfaceInterface& surface, const FontInterface& font, const UTF16String& text, const PointF& anchor,
                    TextAlignment alignment, int first, int last)
{
    // A place in the line is found from the width of what follows it: back ends may not measure trailing spaces.
    const auto widthFrom = [&](int index) { return surface.MeasureStringWidth(font, text.c_str() + index); };
    const float lineWidth = widthFrom(0);
    const float lineStart = anchor.x - GetAnchorFraction(alignment) * lineWidth;

    float start = lineStart;
    float length = lineWidth;
    if (first > 0) {
        start = lineStart + lineWidth - widthFrom(first);
        length = surface.MeasureStringWidth(font, text.c_str() + first, last - first + 1);
    } else if (last + 1 < std::ssize(text)) {
        length -= widthFrom(last + 1);
    }

    const float y = Nearest(anchor.y + kUnderlineDistance);
    PathP path(surface.GetSupplier());
    path->MoveTo(Nearest(start), y);
    // Start and length are rounded separately, so the length in whole units does not vary with the
    // fraction of the start.
    path->LineTo(Nearest(start) + Nearest(length), y);
    path->ClosePath();
    return path;
}

} // namespace

void SurfaceInterface::DrawString(const BrushInterface& brush, const FontInterface& font, const wchar_t* text,
                                  const PointF& anchor, TextAlignment alignment, TextTruncation truncation, float width)
{
    // `shortened` has to outlive the drawing call, which uses its buffer. When it is empty, the
    // caller's text is drawn without a copy.
    const std::optional<UTF16String> shortened =
        truncation == TextTruncation::None ? std::nullopt : TruncateIfTooWide(font, text, truncation, width);
    DrawStringImpl(brush, font, shortened ? shortened->c_str() : text, anchor, alignment);
}

void SurfaceInterface::DrawStringWithUnderline(const BrushInterface& brush, const FontInterface& font,
                                               const PenInterface& pen, const wchar_t* text, const PointF& anchor,
                                               TextAlignment alignment, TextTruncation truncation, float width,
                                               int first, int last)
{
    // A negative or reversed range draws neither the underline nor the text.
    if (!text || !*text || first < 0 || last < first)
        return;

    const bool mayShorten = width != 0 && truncation != TextTruncation::None;
    const UTF16String shown = mayShorten ? TruncateString(font, text, truncation, width) : text;
    // Only the characters before the cut are still where their indices say; an ellipsis is never underlined.
    const auto kept = std::ranges::mismatch(shown, UTF16StringView(text)).in1 - shown.begin();
    // If "Hello world" is shown as "Hello...", 5 characters are kept and `last` is at most 4, so a
    // range starting at 6 gets no underline. This also brings a `last` beyond the end of the text
    // back to its final character.
    last = std::min(last, static_cast<int>(kept) - 1);
    if (first <= last) {
        const PathP underline = MakeUnderline(*this, font, shown, anchor, alignment, first, last);
        // The scope of `state` ends before the text is drawn, so the policy is set for the
        // underline alone.
        const ScSurfaceState state(*this, AntiAliasPolicy::None);
        StrokePath(pen, underline);
    }
    DrawStringImpl(brush, font, shown.c_str(), anchor, alignment);
}

void SurfaceInterface::DrawMultiLineString(const BrushInterface& brush, const FontInterface& font, const wchar_t* text,
                                           const RectF& rect, TextAlignment alignment)
{
    DrawMultiLineStringImpl(brush, font, text, rect, alignment);
}

float SurfaceInterface::MeasureMaximumMultiLineStringWidth(const FontInterface& font, const UTF16String& text)
{
    const UTF16String separator = qelcore::utility::GetLineEnding();
    float widest = 0.0f;
    for (std::size_t start = 0; start < text.size();) {
        // Without a further separator `find` returns `npos`, which `min` turns into the end of the
        // text.
        const std::size_t end = std::min(text.find(separator, start), text.size());
        // Empty lines are skipped and count as zero wide, so a text of separators alone gives 0.
        if (end > start)
            widest = std::max(widest, MeasureStringWidth(font, text.c_str() + start, static_cast<int>(end - start)));
        start = end + separator.size();
    }
    return widest;
}

} // namespace qelui::limner
