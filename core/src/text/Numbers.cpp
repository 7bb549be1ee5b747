#include <qelui/core/text/Numbers.h>

#include <qelui/core/text/TextUtils.h>
#include <qelui/core/utility/Scoped.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace qelcore::utility {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr UTF16Char kInfinitySign = L'\u221E';
constexpr UTF16Char kMinusSign = L'\u2212';
constexpr UTF16Char kNoBreakSpace = L'\u00A0';
constexpr UTF16Char kNarrowNoBreakSpace = L'\u202F';
constexpr std::size_t kGroupSize = 3;
constexpr int kMaxWholeDigits = std::numeric_limits<double>::max_exponent10 + 1;
constexpr int kMaxDecimals = 1074; ///< No double has a digit but 0 beyond this place.

UTF16Char GetLocaleSymbol(LCTYPE type, UTF16Char fallback)
{
    UTF16Char symbol[8] = {};
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, symbol, static_cast<int>(std::size(symbol)));
    return symbol[0] != 0 ? symbol[0] : fallback;
}

/// The digits of a finite magnitude, with "." before the decimals.
StdString FormatFixed(double magnitude, int decimals)
{
    // The standard conversion takes an exact half to the even neighbour. Such a half is an odd multiple of
    // 2^-(decimals + 1); its digits end in "25" or "75", so rounding it up never carries.
    const bool isHalf = decimals > 0 && std::fmod(std::ldexp(magnitude, decimals + 1), 2) == 1;
    StdString digits(kMaxWholeDigits + decimals + 2, '\0');
    const auto written =
        std::to_chars(digits.data(), digits.data() + digits.size(), decimals == 0 ? std::round(magnitude) : magnitude,
                      std::chars_format::fixed, isHalf ? decimals + 1 : decimals);
    digits.resize(written.ptr - digits.data());
    if (isHalf) {
        digits.pop_back();
        ++digits.back();
    }
    return digits;
}

UTF16String SignText(int sign, NumberFormatFlags flags)
{
    if (sign < 0)
        return L"-";
    if (sign > 0 && flags.Test(NumberFormat::AlwaysSign))
        return L"+";
    return flags.Test(NumberFormat::PadSign) ? L" " : L"";
}

UTF16Char SeparatorToWrite(NumberFormatFlags flags, const NumberSymbols& symbols)
{
    const UTF16Char separator = flags.Test(NumberFormat::NoLocalization) ? L',' : symbols.groupSeparator;
    return separator == L'.' || separator == symbols.decimalMark ? kNoBreakSpace : separator;
}

/// A reading position in a text that holds numbers.
class NumberScanner {
public:
    NumberScanner(UTF16StringView text, const NumberSymbols& symbols) : mText(text), mSymbols(symbols) {}

    bool AtEnd() const { return mPosition == mText.size(); }
    UTF16Char Next() { return mText[mPosition++]; }

    void SkipBlanks()
    {
        while (Peek() == L' ' || Peek() == L'\t' || Peek() == kNoBreakSpace)
            ++mPosition;
    }

    /// Skips blanks, and then the symbol if it is next.
    bool Take(UTF16Char symbol)
    {
        SkipBlanks();
        const bool found = Peek() == symbol || (symbol == L'-' && Peek() == kMinusSign);
        mPosition += found;
        return found;
    }

    /// Reads digits with their separators and decimal mark, and answers them in the neutral form. Empty, and nothing
    /// is read, when no number starts here.
    StdString TakeDigits()
    {
        StdString digits;
        for (;; ++mPosition) {
            if (IsAsciiDigit(Peek()))
                digits += static_cast<char>(Peek());
            else if (digits.empty() || !AtGroupSeparator())
                break;
        }
        if ((Peek() == L'.' || Peek() == mSymbols.decimalMark) && (!digits.empty() || IsAsciiDigit(Peek(1)))) {
            ++mPosition;
            digits += '.';
            AppendPlainDigits(digits);
        }
        return digits;
    }

    /// Skips blanks and reads a number that has no sign; NaN when there is none.
    double TakeMagnitude()
    {
        if (Take(kInfinitySign))
            return kInfinity;
        StdString digits = TakeDigits();
        if (digits.empty())
            return kNaN;

        const bool signedExponent = Peek(1) == L'+' || Peek(1) == L'-';
        if ((Peek() == L'e' || Peek() == L'E') && IsAsciiDigit(Peek(signedExponent ? 2 : 1))) {
            digits += static_cast<char>(Next());
            digits += static_cast<char>(Next());
            AppendPlainDigits(digits);
        }

        double value = 0;
        if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec == std::errc())
            return value;
        // Out of range: too large when the first significant digit stands at 10^0 or above, else too small.
        return DecimalOrder(digits) < 0 ? 0 : kInfinity;
    }

private:
    /// The power of ten of the first significant digit of a number in the neutral form, such as "0.05e-3" (-5).
    static long long DecimalOrder(std::string_view digits)
    {
        constexpr long long kFarOut = std::numeric_limits<long long>::max() / 4; // no sum with it overflows
        const std::size_t exponentMark = std::min(digits.find_first_of("eE"), digits.size());
        const std::string_view mantissa = digits.substr(0, exponentMark);
        std::string_view exponentText = digits.substr(std::min(exponentMark + 1, digits.size()));
        if (exponentText.starts_with('+'))
            exponentText.remove_prefix(1);

        long long exponent = 0;
        if (std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent).ec ==
            std::errc::result_out_of_range)
            exponent = exponentText.starts_with('-') ? -kFarOut : kFarOut;
        const std::size_t first = mantissa.find_first_of("123456789");
        if (first == std::string_view::npos)
            return -kFarOut;
        const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
        const auto order =
            first < point ? static_cast<long long>(point - first - 1) : -static_cast<long long>(first - point);
        return std::clamp(exponent, -kFarOut, kFarOut) + order;
    }

    UTF16Char Peek(std::size_t ahead = 0) const
    {
        return mPosition + ahead < mText.size() ? mText[mPosition + ahead] : L'\0';
    }

    void AppendPlainDigits(StdString& digits)
    {
        while (IsAsciiDigit(Peek()))
            digits += static_cast<char>(Next());
    }

    /// A separator counts only before exactly one group of digits.
    bool AtGroupSeparator() const
    {
        const UTF16Char symbol = Peek();
        if (!IsAsciiDigit(Peek(1)) || !IsAsciiDigit(Peek(2)) || !IsAsciiDigit(Peek(3)) || IsAsciiDigit(Peek(4)) ||
            symbol == mSymbols.decimalMark)
            return false;
        if (symbol != L'.')
            return symbol == mSymbols.groupSeparator || symbol == L',' || symbol == kNoBreakSpace ||
                   symbol == kNarrowNoBreakSpace;

        // Where the locale groups with ".", it is still a decimal mark unless the number has another mark or group.
        const UTF16Char following = Peek(kGroupSize + 1);
        const bool groupBefore = mPosition > kGroupSize && mText[mPosition - kGroupSize - 1] == L'.';
        return mSymbols.groupSeparator == L'.' &&
               (groupBefore || following == L'.' || following == mSymbols.decimalMark);
    }

    UTF16StringView mText;
    NumberSymbols mSymbols;
    std::size_t mPosition = 0;
};

/// Evaluates by recursive descent. A fault is remembered, since some operations turn a NaN back into a number.
class Calculator {
public:
    Calculator(UTF16StringView text, const NumberSymbols& symbols) : mScanner(text, symbols) {}

    double Evaluate()
    {
        const double value = Sum();
        mScanner.Take(L'=');
        mScanner.SkipBlanks();
        return mFailed || !mScanner.AtEnd() ? kNaN : value;
    }

private:
    static constexpr int kMaxDepth = 200;

    double Fail()
    {
        mFailed = true;
        return kNaN;
    }

    /// A step whose result has no value (infinity less infinity, 0 times infinity) fails.
    double Checked(double result) { return std::isnan(result) ? Fail() : result; }

    double Sum()
    {
        double value = Product();
        for (;;) {
            if (mScanner.Take(L'+'))
                value = Checked(value + Product());
            else if (mScanner.Take(L'-'))
                value = Checked(value - Product());
            else
                return value;
        }
    }

    double Product()
    {
        double value = Factor();
        for (;;) {
            if (mScanner.Take(L'*')) {
                value = Checked(value * Factor());
            } else if (mScanner.Take(L'/')) {
                const double divisor = Factor();
                value = divisor == 0 ? Fail() : Checked(value / divisor);
            } else {
                return value;
            }
        }
    }

    /// 0 to a negative power divides by zero.
    double Power(double base, double exponent)
    {
        return base == 0 && exponent < 0 ? Fail() : Checked(std::pow(base, exponent));
    }

    /// A power binds more tightly than a sign, and from the right.
    double Factor()
    {
        const ScValue depth(mDepth, mDepth + 1);
        if (mDepth > kMaxDepth)
            return Fail();
        if (mScanner.Take(L'-'))
            return -Factor();
        if (mScanner.Take(L'+'))
            return Factor();
        const double base = Operand();
        return mScanner.Take(L'^') ? Power(base, Factor()) : base;
    }

    double Operand()
    {
        const bool bracketed = mScanner.Take(L'(');
        const double value = bracketed ? Sum() : mScanner.TakeMagnitude();
        return std::isnan(value) || (bracketed && !mScanner.Take(L')')) ? Fail() : value;
    }

    NumberScanner mScanner;
    int mDepth = 0;
    bool mFailed = false;
};

/// Rewrites each number in a text without separators and with the given decimal mark.
void RewriteNumbers(UTF16String& text, const NumberSymbols& symbols, UTF16Char decimalMark)
{
    UTF16String result;
    for (NumberScanner scanner(text, symbols); !scanner.AtEnd();) {
        const StdString digits = scanner.TakeDigits();
        if (digits.empty())
            result += scanner.Next();
        for (const char digit : digits)
            result += digit == '.' ? decimalMark : static_cast<UTF16Char>(digit);
    }
    text = std::move(result);
}

} // namespace

const NumberSymbols& GetUserNumberSymbols()
{
    static const NumberSymbols sSymbols{GetLocaleSymbol(LOCALE_SDECIMAL, L'.'),
                                        GetLocaleSymbol(LOCALE_STHOUSAND, L',')};
    return sSymbols;
}

UTF16String NumberToString(double value, int minWholeDigits, int decimals, NumberFormatFlags flags,
                           const NumberSymbols& symbols)
{
    if (std::isnan(value))
        return L"NaN";
    const int sign = value < 0 ? -1 : 1;
    if (std::isinf(value))
        return SignText(sign, flags) + kInfinitySign;

    const StdString digits = FormatFixed(std::abs(value), std::clamp(decimals, 0, kMaxDecimals));
    const bool isZero = digits.find_first_not_of("0.") == StdString::npos;
    const std::size_t point = std::min(digits.find('.'), digits.size());
    StdString whole = digits.substr(0, point);
    StdString fraction = digits.substr(std::min(point + 1, digits.size()));
    if (flags.Test(NumberFormat::NoTrailingZeros))
        fraction.erase(fraction.find_last_not_of('0') + 1);

    UTF16String text;
    const std::size_t padding = std::max<std::size_t>(std::clamp(minWholeDigits, 1, kMaxWholeDigits), point) - point;
    if (flags.Test(NumberFormat::LeadingSpaces))
        text.assign(padding, L' ');
    else
        whole.insert(0, padding, '0');

    text += SignText(isZero ? 0 : sign, flags);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % kGroupSize == 0 && flags.Test(NumberFormat::UseSeparator))
            text += SeparatorToWrite(flags, symbols);
        text += static_cast<UTF16Char>(whole[i]);
    }
    if (!fraction.empty())
        text += (flags.Test(NumberFormat::NoLocalization) ? L'.' : symbols.decimalMark) + AsciiToUTF16(fraction);
    return text;
}

double StringToNumber(UTF16StringView text, const NumberSymbols& symbols)
{
    NumberScanner scanner(text, symbols);
    if (scanner.Take(L'-'))
        return -scanner.TakeMagnitude();
    scanner.Take(L'+');
    return scanner.TakeMagnitude();
}

double Calculate(UTF16StringView text, const NumberSymbols& symbols)
{
    return Calculator(text, symbols).Evaluate();
}

bool HasNumericChars(UTF16StringView text)
{
    return std::ranges::any_of(text, [](UTF16Char unit) { return IsAsciiDigit(unit) || unit == kInfinitySign; });
}

void InternationalizeNum(UTF16String& text, const NumberSymbols& symbols)
{
    RewriteNumbers(text, symbols, symbols.decimalMark);
}

void DeInternationalizeNum(UTF16String& text, const NumberSymbols& symbols)
{
    RewriteNumbers(text, symbols, L'.');
}

} // namespace qelcore::utility
