#pragma once

#include <qelui/core/text/Strings.h>
#include <qelui/core/utility/Flags.h>

namespace qelcore::utility {

/// How NumberToString writes a number; the values combine, and are those that stored settings hold.
enum class NumberFormat : unsigned short {
    None = 0,
    NoLocalization = 1,  ///< The decimal mark is "." in every locale.
    LeadingSpaces = 2,   ///< The least number of whole digits is made up with spaces, not zeros.
    NoTrailingZeros = 4, ///< "1.50" is written "1.5", and "2.00" is written "2".
    UseSeparator = 8,    ///< Thousands are grouped.
    AlwaysSign = 16,     ///< Positive numbers get a "+".
    PadSign = 32,        ///< A number without a sign gets a space in its place.
};
QELUI_FLAG_ENUM(NumberFormat);

using NumberFormatFlags = Flags<unsigned short>;

/// How a locale writes numbers.
struct NumberSymbols {
    UTF16Char decimalMark = L'.';
    UTF16Char groupSeparator = L',';
};

/// The symbols of the user's locale, as they were at the first call.
QELCORE_API const NumberSymbols& GetUserNumberSymbols();

/// Writes a number with so many decimals (halves away from zero) and at least `minWholeDigits` digits before them; 0
/// acts as 1. The text is never cut, and what rounds to zero has no sign. NaN is "NaN" and infinity is U+221E.
///
/// The readers below take whatever this writes, without being told the flags. So that they can, a group separator that
/// could be taken for a decimal mark is written as a no-break space.
QELCORE_API UTF16String NumberToString(double value, int minWholeDigits, int decimals, NumberFormatFlags flags = {},
                                       const NumberSymbols& symbols = GetUserNumberSymbols());

/// The number that the text starts with ("50%" gives 50), or NaN. Both "." and the locale's mark are decimal marks.
/// A number too large for a double ("0.5e999") is infinite, and one too small for it ("5e-999") is 0, with its sign.
QELCORE_API double StringToNumber(UTF16StringView text, const NumberSymbols& symbols = GetUserNumberSymbols());

/// Evaluates numbers joined by + - * / and ^, with brackets, unary signs and an optional "=" at the end. A number or
/// a result too large for a double is infinite, with its sign ("2^1024", "1e999"). NaN when the whole text is no such
/// expression, divides by zero (0 to a negative power does too), or takes a step that has no value: infinity less
/// infinity, 0 times infinity, a negative number to a fractional power.
QELCORE_API double Calculate(UTF16StringView text, const NumberSymbols& symbols = GetUserNumberSymbols());

/// Whether the text holds a digit or the infinity sign.
QELCORE_API bool HasNumericChars(UTF16StringView text);

/// Gives the numbers in a text the locale's decimal mark in place of ".".
QELCORE_API void InternationalizeNum(UTF16String& text, const NumberSymbols& symbols = GetUserNumberSymbols());

/// Gives the numbers in a text the neutral form: "." as the decimal mark, and no group separators.
QELCORE_API void DeInternationalizeNum(UTF16String& text, const NumberSymbols& symbols = GetUserNumberSymbols());

} // namespace qelcore::utility
