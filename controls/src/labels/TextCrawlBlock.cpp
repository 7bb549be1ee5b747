/*
 * Turns a tagged text into positioned lines for a crawl. Each paragraph starts again from the
 * plain style, lets TakeTag strip and apply the tags at its head, and is then cut by FindLineBreak
 * into lines that share one font. A running y carries over from paragraph to paragraph, so a
 * baseline is a distance from the top of the whole block, and a P tag shifts what comes after it
 * too.
 */
#include "TextCrawlBlock.h"

#include <qelui/core/text/Streams.h>

#include <boost/numeric/conversion/cast.hpp>

#include <algorithm>

namespace qelui::controls {

using namespace limner;

namespace {

constexpr std::size_t kNowhere = UTF16StringView::npos;
/// Tags come with the text, and could ask for a font that nobody can make.
constexpr float kSmallestFontSize = 1;
constexpr float kLargestFontSize = 4096;

float ReadNumber(UTF16StringView text)
{
    float number = 0;
    qelcore::iUTF16StringStream stream(text);
    // Empty or unreadable text counts as 0, so a size tag without a number changes nothing.
    return stream >> number ? number : 0;
}

/// Applies the tag that the paragraph begins with and takes it off. False when it begins with none.
bool TakeTag(UTF16StringView& paragraph, TextCrawlStyle& style, float& y)
{
    if (!paragraph.starts_with(L'<'))
        return false;
    // A space before the closing bracket makes this ordinary text. For P12 in brackets, end is 4
    // and the number is the two characters from index 2.
    const std::size_t end = paragraph.find_first_of(L"> ");
    if (end == kNowhere || paragraph[end] != L'>')
        return false;

    const auto number = [&] { return ReadNumber(paragraph.substr(2, end - 2)); };
    switch (paragraph[1]) {
    case L'B':
        style.bold = true;
        break;
    case L'I':
        style.italic = true;
        break;
    case L'P':
        y += number();
        break;
    case L'S':
        style.fontSize += number();
        break;
    case L'L':
        style.lineSpacing += number();
        break;
    default:
        return false;
    }
    paragraph.remove_prefix(end + 1);
    return true;
}

const wchar_t* StyleName(const TextCrawlStyle& style)
{
    if (style.bold)
        return style.italic ? L"Bold Italic" : L"Bold";
    return style.italic ? L"Italic" : nullptr;
}

struct LineBreak {
    std::size_t length; ///< Of the line.
    std::size_t next;   ///< Where the line after it begins; kNowhere when the paragraph ends with this one.
};

/// @param endsText whether no CR follows the paragraph; spaces at its end are then dropped.
LineBreak FindLineBreak(UTF16StringView paragraph, bool endsText, const FontInterface& font, float width)
{
    std::optional<LineBreak> lastFit;
    for (std::size_t wordStart = 0;;) {
        const std::size_t wordEnd = std::min(paragraph.find(L' ', wordStart), paragraph.size());
        const bool isLastWord = wordEnd == paragraph.size();
        // A line must be strictly narrower than the width. A first word that is too wide gets a
        // line to itself, so wrapping always moves on. Where "aa bb" fits and "aa bb cc" does not,
        // the result is length 5, next 6.
        if (!(font.MeasureStringWidth(paragraph.data(), boost::numeric_cast<int>(wordEnd)) < width))
            return lastFit.value_or(LineBreak{wordEnd, isLastWord ? kNowhere : wordEnd + 1});

        wordStart = std::min(paragraph.find_first_not_of(L' ', wordEnd), paragraph.size());
        if (isLastWord || (endsText && wordStart == paragraph.size()))
            return {wordEnd, kNowhere};
        lastFit = {wordEnd, wordStart};
    }
}

} // namespace

// The sort check reads this->lines, as the parameter has been moved from by then; lines must
// therefore stay declared before runsDownwards. Each line needs a font, which gives its top.
TextCrawlBlock::TextCrawlBlock(std::vector<TextCrawlLine> lines, float height)
    : lines(std::move(lines)),
      height(height),
      runsDownwards(std::ranges::is_sorted(
          this->lines, {}, [](const TextCrawlLine& line) { return line.baseline - line.font->GetAscent(); }))
{}

TextCrawlBlock WrapCrawlText(UTF16StringView text, float width, const TextCrawlStyle& plainStyle,
                             const SupplierInterface* supplier, const UTF16String& fontName)
{
    std::vector<TextCrawlLine> lines;
    float y = 0;
    while (!text.empty()) {
        UTF16StringView paragraph = text.substr(0, text.find(L'\r'));
        const bool endsText = paragraph.size() == text.size();
        text.remove_prefix(endsText ? text.size() : paragraph.size() + 1);

        TextCrawlStyle style = plainStyle;
        while (TakeTag(paragraph, style, y)) {
        }
        // The constants come first so that a NaN size ends as the smallest; 12 with a tag of -20
        // also gives 1.
        const float size = std::min(kLargestFontSize, std::max(kSmallestFontSize, style.fontSize));
        const FontP font(supplier, fontName.c_str(), StyleName(style), size);

        LineBreak lineBreak;
        // Runs at least once, so an empty paragraph gives a blank line.
        do {
            lineBreak = FindLineBreak(paragraph, endsText, font, width);
            y += style.lineSpacing;
            lines.push_back({UTF16String(paragraph.substr(0, lineBreak.length)), y, font});
            paragraph.remove_prefix(std::min(lineBreak.next, paragraph.size()));
        } while (lineBreak.next != kNowhere && !(endsText && paragraph.empty()));
    }
    const float height = lines.empty() ? 0 : y + lines.back().font->GetDescent();
    return TextCrawlBlock(std::move(lines), height);
}

} // namespace qelui::controls
