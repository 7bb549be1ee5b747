#include "TextMeasurement.h"

#include "GdiPlusCalls.h"
#include "GdiPlusMaps.h"
#include "InkCanvas.h"
#include "TextCaches.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace qelui::limner {

namespace {

constexpr std::size_t kLongestShortNumber = 11;
constexpr std::size_t kLeastPadding = 5;

/// A text that would need a larger bitmap, for an absurd font size or length, keeps its typographic width.
constexpr std::int64_t kMaxInkBitmapPixels = 1 << 24;

/// A line ending at the very end starts no further line.
bool HasSeveralLines(UTF16StringView text)
{
    const std::size_t firstBreak = text.find_first_of(L"\r\n");
    if (firstBreak == UTF16StringView::npos)
        return false;
    const UTF16StringView rest = text.substr(firstBreak + 1);
    return !rest.empty() && rest != L"\n";
}

bool IsDigit(wchar_t character)
{
    return character >= L'0' && character <= L'9';
}

bool MayBePartOfNumber(wchar_t character)
{
    constexpr wchar_t kLastLatin1 = L'\u00FF';
    const bool isMathematicalOperator = character >= L'\u2200' && character <= L'\u22FF';
    const bool isFullWidthSignOrDigit = character >= L'\uFF00' && character <= L'\uFF1F';
    return isMathematicalOperator || isFullWidthSignOrDigit || IsDigit(character) ||
           (character < kLastLatin1 && std::ispunct(character));
}

bool IsShortNumber(UTF16StringView text)
{
    return text.size() <= kLongestShortNumber && std::ranges::all_of(text, MayBePartOfNumber) &&
           std::ranges::any_of(text, IsDigit);
}

/// `format` may be null, for GDI+'s default. A `wrapWidth` of 0 does not wrap.
Gdiplus::Status MeasureBounds(Gdiplus::GpGraphics* graphics, const SharedFont& font, UTF16StringView text,
                              float wrapWidth, const Gdiplus::GpStringFormat* format, Gdiplus::RectF& bounds)
{
    const Gdiplus::RectF layout(0, 0, wrapWidth, 0);
    return GdipMeasureString(graphics, text.data(), SaturatingCast<INT>(text.size()), font.native.Get(), &layout,
                             format, &bounds, nullptr, nullptr);
}

/// Draws `padded` so far to the left that only the end of the text falls into the bitmap.
Measurement MeasureInk(InkCanvas& canvas, const SharedFont& font, const UTF16String& padded, std::size_t textLength,
                       float typographicWidth, TextDisplayPolicy textDisplay)
{
    constexpr long kSlack = 2;
    constexpr float kLeastWidthInEms = 1.5f;

    const long em = TruncateToInt(font.size);
    const long width = std::max(SaturatingCast<long>(static_cast<std::int64_t>(textLength) + em + kSlack),
                                TruncateToInt(kLeastWidthInEms * font.size));
    const long height = CeilToInt(font.ascent + font.descent);
    if (width < 1 || height < 1 || std::int64_t{width} * height > kMaxInkBitmapPixels)
        return {Gdiplus::Ok, typographicWidth};

    const float origin = std::min(std::trunc(em - typographicWidth), 0.0f);
    const InkCanvas::Ink ink =
        canvas.Draw(font, padded, origin, width, height, ToGdiplusTextHint(AntiAliasPolicy::AntiAliased, textDisplay));
    if (ink.status != Gdiplus::Ok)
        return {ink.status, typographicWidth};
    return {Gdiplus::Ok, ink.lastColumn - origin};
}

/// Spaces leave no ink, so they are measured between two letters that do.
float MeasureTrailingSpaces(Gdiplus::GpGraphics* graphics, const SharedFont& font, UTF16StringView text,
                            TextDisplayPolicy textDisplay)
{
    const std::size_t count =
        std::ranges::find_if(text.rbegin(), text.rend(), [](wchar_t c) { return c != L' '; }) - text.rbegin();
    if (count == 0)
        return 0;

    const auto measure = [&](std::size_t spaces) {
        return MeasureStringExtent(graphics, font, L'x' + UTF16String(spaces, L' ') + L'x', textDisplay,
                                   /*precise=*/true);
    };
    const Measurement apart = measure(count);
    const Measurement together = measure(0);
    return apart.status == Gdiplus::Ok && together.status == Gdiplus::Ok ? apart.extent - together.extent : 0;
}

Measurement MeasureLine(InkCanvas& canvas, Gdiplus::GpGraphics* graphics, const SharedFont& font, UTF16StringView text,
                        TextDisplayPolicy textDisplay, bool precise)
{
    Gdiplus::RectF bounds;
    const Gdiplus::Status status = MeasureBounds(graphics, font, text, 0, GetTypographicFormat(), bounds);
    const auto padded = precise && status == Gdiplus::Ok ? MakeInkMeasurableText(text) : std::nullopt;
    if (!padded)
        return {status, bounds.Width};

    Measurement width = MeasureInk(canvas, font, *padded, text.size(), bounds.Width, textDisplay);
    width.extent += MeasureTrailingSpaces(graphics, font, text, textDisplay);
    return width;
}

} // namespace

UTF16StringView MakeTextView(const wchar_t* text, int length)
{
    if (!text)
        return {};
    return length < 0 ? UTF16StringView(text) : UTF16StringView(text, length);
}

Gdiplus::GpStringFormat* GetTypographicFormat()
{
    Gdiplus::GpStringFormat* format = nullptr;
    GdipStringFormatGetGenericTypographic(&format);
    return format;
}

std::optional<UTF16String> MakeInkMeasurableText(UTF16StringView text)
{
    if (HasSeveralLines(text) || IsShortNumber(text))
        return std::nullopt;

    UTF16String padded;
    if (!text.empty()) {
        const std::size_t spaces = std::max(text.size(), kLeastPadding);
        padded.reserve(text.size() + spaces + 1);
        padded.append(text).append(spaces, L' ').push_back(L'.');
    }
    return padded;
}

Measurement MeasureStringExtent(Gdiplus::GpGraphics* graphics, const SharedFont& font, UTF16StringView text,
                                TextDisplayPolicy textDisplay, bool precise)
{
    if (text.empty() || text.front() == L'\0')
        return {};

    TextCaches& caches = TextCaches::OfThisThread();
    TextWidthCache& cache = caches.widths;
    const TextWidthKey key{font.serial, precise, text};
    if (const auto cached = cache.Find(key))
        return {Gdiplus::Ok, *cached};

    const Measurement width = MeasureLine(caches.ink, graphics, font, text, textDisplay, precise);
    if (width.status == Gdiplus::Ok)
        cache.Store(key, width.extent);
    return width;
}

Measurement MeasureWrappedHeight(Gdiplus::GpGraphics* graphics, const SharedFont& font, UTF16StringView text,
                                 float width)
{
    if (text.empty())
        return {};

    Gdiplus::RectF bounds;
    const Gdiplus::Status status = MeasureBounds(graphics, font, text, width, nullptr, bounds);
    return {status, bounds.Height};
}

} // namespace qelui::limner
