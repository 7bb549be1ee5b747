#include <qelui/core/text/TextUtils.h>

#include <boost/numeric/conversion/cast.hpp>

namespace qelcore::utility {
namespace {

template <class Text>
void Truncate(Text& text, std::size_t count, bool fromEnd)
{
    if (count >= text.size())
        return;
    const std::size_t cut = fromEnd ? text.size() - count : count;
    if (count > 0 && IsHighSurrogate(text[cut - 1]) && IsLowSurrogate(text[cut]))
        --count;
    if (fromEnd)
        text.erase(text.begin(), text.end() - count);
    else
        text.resize(count);
}

/// Windows maps case unit for unit, and allows it in place.
void MapCase(std::span<UTF16Char> text, DWORD mapping)
{
    const int length = boost::numeric_cast<int>(text.size());
    if (length > 0)
        LCMapStringEx(LOCALE_NAME_INVARIANT, mapping, text.data(), length, text.data(), length, nullptr, nullptr, 0);
}

/// Going through the capitals unites the small letters that share one, such as the two sigmas.
void Fold(std::span<UTF16Char> text)
{
    MapCase(text, LCMAP_UPPERCASE);
    MapCase(text, LCMAP_LOWERCASE);
}

/// Whether an "&" at the index is dropped for display, as a marker or as the first of a doubled one.
bool IsEscapingAmpersand(UTF16StringView text, std::size_t index)
{
    return text[index] == L'&' && index + 1 < text.size();
}

} // namespace

void TruncateStringToNumChars(UTF16String& text, std::size_t count, bool fromEnd)
{
    Truncate(text, count, fromEnd);
}

void TruncateStringToNumChars(std::vector<UTF16Char>& text, std::size_t count, bool fromEnd)
{
    Truncate(text, count, fromEnd);
}

UTF16String GetLineEnding(LineEnding ending)
{
    return ending == LineEnding::CR ? L"\r" : ending == LineEnding::LF ? L"\n" : L"\r\n";
}

void ConvertLineEndings(LineEnding ending, UTF16String& text)
{
    // A text of plain line feeds already ends its lines so, and is left without a copy: the XML reader converts whole
    // documents, whose copy would double what reading them costs.
    if (ending == LineEnding::LF && text.find(L'\r') == UTF16String::npos)
        return;
    const UTF16String replacement = GetLineEnding(ending);
    UTF16String result;
    result.reserve(text.size());
    UTF16Char previous = 0;
    for (const UTF16Char unit : text) {
        if (unit != L'\r' && unit != L'\n')
            result += unit;
        else if (unit == L'\r' || previous != L'\r')
            result += replacement;
        previous = unit;
    }
    text = std::move(result);
}

void ToLowerCase(UTF16String& text)
{
    MapCase(text, LCMAP_LOWERCASE);
}

void ToUpperCase(UTF16String& text)
{
    MapCase(text, LCMAP_UPPERCASE);
}

UTF16String LowerCase(UTF16StringView text)
{
    UTF16String result(text);
    ToLowerCase(result);
    return result;
}

void ToTitleCase(UTF16String& text)
{
    constexpr UTF16StringView kBlanks = L" \t\r\n";
    ToLowerCase(text);
    for (std::size_t word = text.find_first_not_of(kBlanks); word != UTF16String::npos;
         word = text.find_first_not_of(kBlanks, text.find_first_of(kBlanks, word)))
        MapCase({&text[word], 1}, LCMAP_UPPERCASE);
}

UTF16String FoldCase(UTF16StringView text)
{
    UTF16String result(text);
    Fold(result);
    return result;
}

UTF16Char FoldCase(UTF16Char character)
{
    Fold({&character, 1});
    return character;
}

void ReplaceAllStringInString(UTF16String& text, UTF16StringView what, UTF16StringView with)
{
    if (what.empty())
        return;
    UTF16String result;
    std::size_t done = 0;
    for (std::size_t found = text.find(what); found != UTF16String::npos; found = text.find(what, done)) {
        result.append(text, done, found - done).append(with);
        done = found + what.size();
    }
    if (done > 0)
        text = std::move(result.append(text, done));
}

UTF16String ReplaceInString(UTF16StringView pattern, std::span<const UTF16StringView> values)
{
    UTF16String result;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool isPlaceholder = pattern[i] == L'@' && i + 1 < pattern.size() && IsAsciiDigit(pattern[i + 1]);
        if (isPlaceholder && static_cast<std::size_t>(pattern[i + 1] - L'0') < values.size())
            result += values[pattern[++i] - L'0'];
        else
            result += pattern[i];
    }
    return result;
}

std::size_t LocateSingleAmpersandInString(UTF16StringView text, bool inStrippedText)
{
    for (std::size_t i = 0, stripped = 0; i < text.size(); ++i, ++stripped) {
        if (!IsEscapingAmpersand(text, i))
            continue;
        if (text[i + 1] != L'&')
            return inStrippedText ? stripped : i;
        ++i;
    }
    return UTF16String::npos;
}

void StripDisplayString(UTF16String& text)
{
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsEscapingAmpersand(text, i))
            ++i;
        text[length++] = text[i];
    }
    text.resize(length);
}

void ValidateForHex(UTF16String& text)
{
    constexpr UTF16StringView kHexDigits = L"0123456789abcdefABCDEF";
    std::erase_if(text, [&](UTF16Char unit) { return kHexDigits.find(unit) == UTF16StringView::npos; });
}

} // namespace qelcore::utility
