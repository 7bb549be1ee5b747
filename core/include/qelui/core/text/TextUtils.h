#pragma once

#include <qelui/core/text/Strings.h>

#include <span>
#include <vector>

namespace qelcore::utility {

constexpr bool IsHighSurrogate(UTF16Char unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(UTF16Char unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
constexpr bool IsAsciiDigit(UTF16Char unit)
{
    return unit >= L'0' && unit <= L'9';
}

QELCORE_API bool IsValidUTF8(std::string_view text);

/// Keeps the first (or the last) `count` UTF-16 units; one fewer where that would leave half a surrogate pair.
QELCORE_API void TruncateStringToNumChars(UTF16String& text, std::size_t count, bool fromEnd = false);
QELCORE_API void TruncateStringToNumChars(std::vector<UTF16Char>& text, std::size_t count, bool fromEnd = false);

enum class LineEnding { CRLF = 0, CR = 1, LF = 2 };

QELCORE_API UTF16String GetLineEnding(LineEnding ending = LineEnding::CRLF);

/// Turns every CR LF, lone CR and lone LF into the given ending.
QELCORE_API void ConvertLineEndings(LineEnding ending, UTF16String& text);

// Changes of case are the same in every locale.
QELCORE_API void ToLowerCase(UTF16String& text);
QELCORE_API void ToUpperCase(UTF16String& text);
[[nodiscard]] QELCORE_API UTF16String LowerCase(UTF16StringView text);

/// Makes the first letter of each word a capital, and the others small.
QELCORE_API void ToTitleCase(UTF16String& text);

/// The form in which two texts are equal when they differ only by case.
[[nodiscard]] QELCORE_API UTF16String FoldCase(UTF16StringView text);
[[nodiscard]] QELCORE_API UTF16Char FoldCase(UTF16Char character);

/// Replaces from left to right and never inside a replacement. An empty `what` occurs nowhere.
QELCORE_API void ReplaceAllStringInString(UTF16String& text, UTF16StringView what, UTF16StringView with);

/// Fills the placeholders "@0" to "@9". One without a value stays, and so does one inside a value.
[[nodiscard]] QELCORE_API UTF16String ReplaceInString(UTF16StringView pattern, std::span<const UTF16StringView> values);

template <std::convertible_to<UTF16StringView>... Values>
[[nodiscard]] UTF16String ReplaceInString(UTF16StringView pattern, UTF16StringView first, const Values&... others)
{
    const UTF16StringView values[] = {first, others...};
    return ReplaceInString(pattern, values);
}

/// The index of the first mnemonic marker, or npos. A marker is an "&" that is neither doubled nor the last character.
/// With `inStrippedText` it is the index that the marked character has after StripDisplayString.
QELCORE_API std::size_t LocateSingleAmpersandInString(UTF16StringView text, bool inStrippedText = false);

/// Removes the mnemonic markers, and turns "&&" into "&".
QELCORE_API void StripDisplayString(UTF16String& text);

/// Removes every character that is no hexadecimal digit.
QELCORE_API void ValidateForHex(UTF16String& text);

} // namespace qelcore::utility
