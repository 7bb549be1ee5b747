#pragma once

#include <qelui/core/text/Strings.h>

#include <span>
#include <vector>

namespace qelcore::utility {

/// Whether the UTF-16 unit is the first half of a surrogate pair, U+D800 to U+DBFF.
constexpr bool IsHighSurrogate(UTF16Char unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
/// Whether the UTF-16 unit is the second half of a surrogate pair, U+DC00 to U+DFFF.
constexpr bool IsLowSurrogate(UTF16Char unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
/// Whether the unit is one of the digits 0 to 9 of ASCII; other scripts' digits are not.
constexpr bool IsAsciiDigit(UTF16Char unit)
{
    return unit >= L'0' && unit <= L'9';
}

/// Whether the bytes are well-formed UTF-8, as the system converts it; an empty text is.
QELCORE_API bool IsValidUTF8(std::string_view text);

/// Keeps the first (or the last) `count` UTF-16 units; one fewer where that would leave half a surrogate pair.
QELCORE_API void TruncateStringToNumChars(UTF16String& text, std::size_t count, bool fromEnd = false);
/// The same for a buffer of units.
QELCORE_API void TruncateStringToNumChars(std::vector<UTF16Char>& text, std::size_t count, bool fromEnd = false);

/// The end of a line, as the values that stored settings hold.
enum class LineEnding { CRLF = 0, CR = 1, LF = 2 };

/// The characters of the ending: "\r\n", "\r" or "\n".
QELCORE_API UTF16String GetLineEnding(LineEnding ending = LineEnding::CRLF);

/// Turns every CR LF, lone CR and lone LF into the given ending.
QELCORE_API void ConvertLineEndings(LineEnding ending, UTF16String& text);

// Changes of case are the same in every locale.
/// @name Case
/// Changes the letters in place, as the invariant locale does; the length stays the same.
///@{
QELCORE_API void ToLowerCase(UTF16String& text);
QELCORE_API void ToUpperCase(UTF16String& text);
///@}
/// A copy in small letters, as ToLowerCase makes it.
[[nodiscard]] QELCORE_API UTF16String LowerCase(UTF16StringView text);

/// Makes the first letter of each word a capital, and the others small.
QELCORE_API void ToTitleCase(UTF16String& text);

/// The form in which two texts are equal when they differ only by case.
[[nodiscard]] QELCORE_API UTF16String FoldCase(UTF16StringView text);
/// A single unit folded, as the text form folds each unit.
[[nodiscard]] QELCORE_API UTF16Char FoldCase(UTF16Char character);

/// Replaces from left to right and never inside a replacement. An empty `what` occurs nowhere.
QELCORE_API void ReplaceAllStringInString(UTF16String& text, UTF16StringView what, UTF16StringView with);

/// Fills the placeholders "@0" to "@9". One without a value stays, and so does one inside a value.
[[nodiscard]] QELCORE_API UTF16String ReplaceInString(UTF16StringView pattern, std::span<const UTF16StringView> values);

/// Fills the placeholders from the arguments, "@0" from `first`; as the form that takes a span.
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
