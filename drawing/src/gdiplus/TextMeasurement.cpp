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
    const ScDeviceContextTurn turn;
    return GdipMeasureString(graphics, text.data(), SaturatingCast<INT>(text.size()), font.native.Get(), &layout,
                             format, &bounds, nullptr, nullptr);
}

/// Draws `padded` so far to the left that only the end of the text falls into the bitmap; or, where `recall` says so,
/// answers its ink from the ink canvas's memory of the lines that it drew.
Measurement MeasureInk(TextCaches& caches, const SharedFont& font, const UTF16String& padded, std::size_t textLength,
                       float typographicWidth, TextDisplayPolicy textDisplay, bool recall)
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
    const Gdiplus::TextRenderingHint hint = ToGdiplusTextHint(AntiAliasPolicy::AntiAliased, textDisplay);
    const InkCanvas::Ink ink = caches.ink.Draw(font, padded, origin, width, height, hint,
                                               /*remember=*/recall && caches.enabled, /*lineWidth=*/typographicWidth,
                                               /*compose=*/caches.enabled);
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

/// The width of the widest line of a long text of several lines, some whole lines at a time: lines that do not wrap
/// are laid out each by itself, so the widths are those of one call on the whole text.
Measurement MeasureWidestLine(Gdiplus::GpGraphics* graphics, const SharedFont& font, UTF16StringView text)
{
    constexpr wchar_t kLineFeed = L'\n';
    float widest = 0;
    while (!text.empty()) {
        std::size_t end = text.size();
        if (end > kLinesWindow) {
            std::size_t lineEnd = text.find_last_of(kLineFeed, kLinesWindow - 1);
            if (lineEnd == UTF16StringView::npos)
                lineEnd = text.find(kLineFeed, kLinesWindow);
            if (lineEnd != UTF16StringView::npos)
                end = lineEnd + 1;
        }
        Gdiplus::RectF bounds;
        if (const Gdiplus::Status status =
                MeasureBounds(graphics, font, text.substr(0, end), 0, GetTypographicFormat(), bounds);
            status != Gdiplus::Ok)
            return {status, 0};
        widest = std::max(widest, bounds.Width);
        text.remove_prefix(end);
    }
    return {Gdiplus::Ok, widest};
}

Measurement MeasureLineAlone(TextCaches& caches, Gdiplus::GpGraphics* graphics, const SharedFont& font,
                             UTF16StringView text, TextDisplayPolicy textDisplay, bool precise, bool recall = true)
{
    if (text.size() > kLongText && HasSeveralLines(text))
        return MeasureWidestLine(graphics, font, text);
    Gdiplus::RectF bounds;
    const Gdiplus::Status status = MeasureBounds(graphics, font, text, 0, GetTypographicFormat(), bounds);
    const auto padded = precise && status == Gdiplus::Ok ? MakeInkMeasurableText(text) : std::nullopt;
    if (!padded)
        return {status, bounds.Width};

    Measurement width = MeasureInk(caches, font, *padded, text.size(), bounds.Width, textDisplay, recall);
    width.extent += MeasureTrailingSpaces(graphics, font, text, textDisplay);
    return width;
}

/// A precise width from the font's table of letters where it can tell it, which takes no drawing; the table measures
/// by ink what it cannot tell, and what it learns from. `keep` says whether the width is worth keeping in the cache of
/// widths: not that of a long line that the table told, which it tells again in less time than the cache would take to
/// copy and compare the line.
Measurement MeasureLine(TextCaches& caches, Gdiplus::GpGraphics* graphics, const SharedFont& font, UTF16StringView text,
                        TextDisplayPolicy textDisplay, bool precise, bool& keep)
{
    keep = true;
    if (!precise || !caches.enabled)
        return MeasureLineAlone(caches, graphics, font, text, textDisplay, precise);

    LetterWidthTable& table = caches.letters.Of(font.serial, textDisplay);
    Gdiplus::Status failure = Gdiplus::Ok;
    // The measure captures one reference, which the table's function holds without an allocation of its own.
    const auto measureAlone = [&](UTF16StringView line) {
        const Measurement measured = MeasureLineAlone(caches, graphics, font, line, textDisplay, /*precise=*/true);
        if (measured.status != Gdiplus::Ok)
            failure = measured.status;
        return measured.extent;
    };
    const LetterWidthTable::LineMeasure measure = [&measureAlone](UTF16StringView line) { return measureAlone(line); };
    // Drawing a long line to find its ink takes time with every character, however little of it shows: the table tells
    // it in a small part of that time, once its font has shown that it may. A line that it cannot tell is drawn.
    std::optional<float> width;
    if (text.size() > InkCanvas::kMaxRememberedLength) {
        width = table.MeasureUnchecked(text, measure);
        if (!width && failure == Gdiplus::Ok)
            return MeasureLineAlone(caches, graphics, font, text, textDisplay, /*precise=*/true);
        keep = false;
    } else {
        width = table.Measure(text, measure);
    }
    if (failure != Gdiplus::Ok) {
        // What the table learnt from a failed measure is not to be trusted.
        caches.letters.Forget(font.serial, textDisplay);
        return {failure, width.value_or(0)};
    }
    return {Gdiplus::Ok, width.value_or(0)};
}

/// The first window holds a few lines of an ordinary width; it doubles for a width that holds more.
constexpr std::size_t kFirstWindow = 512;

/// A character that keeps every line of a paragraph at one height and has no say of its own in where lines break: the
/// letters, figures, signs and space of Latin-1, but not the no-break space, the soft hyphen or any control.
bool IsPlainCharacter(wchar_t character)
{
    constexpr wchar_t kFirstPrintable = L' ', kLastAscii = L'~';
    constexpr wchar_t kFirstLatin1Sign = L'\u00A1', kLastLatin1 = L'\u00FF', kSoftHyphen = L'\u00AD';
    return (character >= kFirstPrintable && character <= kLastAscii) ||
           (character >= kFirstLatin1Sign && character <= kLastLatin1 && character != kSoftHyphen);
}

/// The lines of a text wrapped at a width: their bounds, how many there are and how many characters they hold.
struct LaidOutLines {
    Gdiplus::Status status = Gdiplus::Ok;
    Gdiplus::RectF bounds;
    INT characters = 0;
    INT lines = 0;
};

/// With the `lineLimit` format only the whole lines within `height` are laid out; a height of 0 sets no limit.
LaidOutLines LayOutLines(Gdiplus::GpGraphics* graphics, const SharedFont& font, UTF16StringView text, float width,
                         float height, const Gdiplus::GpStringFormat* lineLimit)
{
    LaidOutLines laidOut;
    const Gdiplus::RectF layout(0, 0, width, height);
    const ScDeviceContextTurn turn;
    laidOut.status = GdipMeasureString(graphics, text.data(), SaturatingCast<INT>(text.size()), font.native.Get(),
                                       &layout, lineLimit, &laidOut.bounds, &laidOut.characters, &laidOut.lines);
    return laidOut;
}

/// Where the line after the first `fitted` characters of `window` starts, when nothing beyond the window can change
/// it: after the spaces at which the line broke, at a character that is no space. Nothing where the line broke inside a
/// word, or the spaces run to the end of the window.
std::optional<std::size_t> FindNextLineStart(UTF16StringView window, std::size_t fitted)
{
    if (fitted == 0 || fitted >= window.size())
        return std::nullopt;
    std::size_t next = fitted;
    while (next < window.size() && window[next] == L' ')
        ++next;
    const bool brokeAtSpaces = next > fitted || window[fitted - 1] == L' ';
    if (!brokeAtSpaces || next == window.size())
        return std::nullopt;
    return next;
}

/// The height of a long paragraph of plain characters: the lines of each window but its last, which may end early
/// where the window does, and the rest of the paragraph in one piece. The lines are GDI+'s own, as in one call.
Measurement MeasureLongParagraph(Gdiplus::GpGraphics* graphics, const SharedFont& font, UTF16StringView text,
                                 float width)
{
    OwnedStringFormat lineLimit;
    if (const Gdiplus::Status status =
            GdipCreateStringFormat(Gdiplus::StringFormatFlagsLineLimit, LANG_NEUTRAL, lineLimit.Receive());
        status != Gdiplus::Ok)
        return {status, 0};

    constexpr float kHalfLine = 0.5f;
    float height = 0;
    std::size_t windowSize = kFirstWindow;
    while (text.size() > windowSize) {
        const UTF16StringView window = text.substr(0, windowSize);
        const LaidOutLines all = LayOutLines(graphics, font, window, width, 0, nullptr);
        if (all.status != Gdiplus::Ok)
            return {all.status, 0};
        if (all.lines < 2) {
            windowSize *= 2;
            continue;
        }
        // Only the lines that fit whole are laid out, and half a line more leaves no doubt about which fit.
        const float lineHeight = all.bounds.Height / static_cast<float>(all.lines);
        std::optional<std::size_t> next;
        for (INT kept = all.lines - 1; kept > 0 && !next; --kept) {
            const LaidOutLines first = LayOutLines(
                graphics, font, window, width, (static_cast<float>(kept) + kHalfLine) * lineHeight, lineLimit.Get());
            if (first.status != Gdiplus::Ok)
                return {first.status, 0};
            if (first.lines != kept)
                break;
            next = FindNextLineStart(window, static_cast<std::size_t>(first.characters));
            if (next)
                height += first.bounds.Height;
        }
        if (!next)
            break;
        text.remove_prefix(*next);
    }
    Gdiplus::RectF bounds;
    const Gdiplus::Status status = MeasureBounds(graphics, font, text, width, nullptr, bounds);
    return {status, height + bounds.Height};
}

} // namespace

UTF16StringView MakeTextView(const wchar_t* text, int length)
{
    if (!text)
        return {};
    return length < 0 ? UTF16StringView(text) : UTF16StringView(text, length);
}

std::optional<UTF16String> MakeInkMeasurableText(UTF16StringView text)
{
    if (!IsInkMeasurable(text))
        return std::nullopt;

    UTF16String padded;
    if (!text.empty()) {
        const std::size_t spaces = std::max(text.size(), kLeastPadding);
        padded.reserve(text.size() + spaces + 1);
        padded.append(text).append(spaces, L' ').push_back(L'.');
    }
    return padded;
}

bool IsInkMeasurable(UTF16StringView text)
{
    return !HasSeveralLines(text) && !IsShortNumber(text);
}

std::size_t GetInkMeasurableLength(std::size_t length)
{
    return length + std::max(length, kLeastPadding) + 1;
}

Measurement MeasureStringExtent(Gdiplus::GpGraphics* graphics, const SharedFont& font, UTF16StringView text,
                                TextDisplayPolicy textDisplay, bool precise)
{
    return MeasureStringExtent(TextCaches::OfThisThread(), graphics, font, text, textDisplay, precise);
}

Measurement MeasureStringExtent(TextCaches& caches, Gdiplus::GpGraphics* graphics, const SharedFont& font,
                                UTF16StringView text, TextDisplayPolicy textDisplay, bool precise)
{
    if (text.empty() || text.front() == L'\0')
        return {};

    if (const auto cached = caches.enabled ? caches.widths.Find({font.serial, precise, text}) : std::nullopt)
        return {Gdiplus::Ok, *cached};
    return MeasureMissingStringExtent(caches, graphics, font, text, textDisplay, precise);
}

Measurement MeasureMissingStringExtent(TextCaches& caches, Gdiplus::GpGraphics* graphics, const SharedFont& font,
                                       UTF16StringView text, TextDisplayPolicy textDisplay, bool precise)
{
    bool keep = true;
    const Measurement width = MeasureLine(caches, graphics, font, text, textDisplay, precise, keep);
    if (width.status == Gdiplus::Ok && caches.enabled && keep)
        caches.widths.Store({font.serial, precise, text}, width.extent);
    return width;
}

void DrawMeasuringInk(Gdiplus::GpGraphics* graphics, const SharedFont& font, UTF16StringView text,
                      TextDisplayPolicy textDisplay)
{
    TextCaches& caches = TextCaches::OfThisThread();
    if (!caches.enabled || text.empty())
        return;
    // The canvas is sized by the line's width, which need only be near: the glyphs are drawn at the canvas's margin
    // whatever it is, and a canvas too small for the part of them that is looked for is not drawn from. The precise
    // width known already spares laying the line out again for its typographic one.
    const std::optional<float> known = caches.widths.Find(TextWidthKey{font.serial, /*precise=*/true, text});
    const auto padded = known && *known > 0 && !HasSeveralLines(text) ? MakeInkMeasurableText(text) : std::nullopt;
    if (padded)
        MeasureInk(caches, font, *padded, text.size(), *known, textDisplay, /*recall=*/false);
    else
        MeasureLineAlone(caches, graphics, font, text, textDisplay, /*precise=*/true, /*recall=*/false);
}

Measurement MeasureWrappedHeight(Gdiplus::GpGraphics* graphics, const SharedFont& font, UTF16StringView text,
                                 float width)
{
    if (text.empty())
        return {};
    if (width > 0 && text.size() > kLongText && std::ranges::all_of(text, IsPlainCharacter))
        return MeasureLongParagraph(graphics, font, text, width);

    Gdiplus::RectF bounds;
    const Gdiplus::Status status = MeasureBounds(graphics, font, text, width, nullptr, bounds);
    return {status, bounds.Height};
}

} // namespace qelui::limner
