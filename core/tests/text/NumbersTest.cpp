#include <qelui/core/text/Numbers.h>

#include <gmock/gmock.h>

#include <cfloat>
#include <cmath>

namespace qelcore::utility {
namespace {

using enum NumberFormat;
using testing::NanSensitiveDoubleEq;

constexpr NumberSymbols kEnglish{L'.', L','};
constexpr NumberSymbols kGerman{L',', L'.'};
constexpr NumberSymbols kFrench{L',', L'\u202F'};
constexpr NumberSymbols kSwiss{L'.', L'\u2019'};

TEST(Numbers, AreWrittenAsTheFlagsSay)
{
    const struct {
        double value;
        int digits, decimals;
        NumberFormatFlags flags;
        const wchar_t* text;
        NumberSymbols symbols = kEnglish;
    } cases[] = {
        {0.5, 0, 1, {}, L"0.5"},
        {2.5, 1, 0, {}, L"3"},
        {-0.125, 1, 2, {}, L"-0.13"},
        {999.996, 1, 2, UseSeparator, L"1,000.00"},
        {-0.001, 1, 2, AlwaysSign, L"0.00"},
        {100, 1, 2, NoTrailingZeros, L"100"},
        {1.5, 1, 3, NoTrailingZeros | AlwaysSign, L"+1.5"},
        {-7, 3, -1, {}, L"-007"},
        {-7, 3, 0, LeadingSpaces, L"  -7"},
        {7, 1, 0, PadSign, L" 7"},
        {1234.5, 1, 1, UseSeparator, L"1\u00A0234,5", kGerman},
        {1234.5, 1, 1, NoLocalization, L"1234.5", kGerman},
        {-INFINITY, 1, 2, {}, L"-\u221E"},
        {NAN, 1, 2, {}, L"NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberToString(c.value, c.digits, c.decimals, c.flags, c.symbols), c.text);
    EXPECT_EQ(NumberToString(DBL_MAX, 1, 2).size(), 309u + 3);
}

TEST(Numbers, ReadBackInEveryFormatAndLocale)
{
    for (const NumberSymbols& symbols : {kEnglish, kGerman, kFrench, kSwiss}) {
        for (int flags = 0; flags < 64; ++flags) {
            for (const double value : {0.0, 1.125, -1234.0, 1234567.875, -DBL_MAX, HUGE_VAL}) {
                UTF16String text = NumberToString(value, flags % 5, 3, flags, symbols);
                ASSERT_EQ(StringToNumber(text, symbols), value) << text;
                ASSERT_EQ(Calculate(text, symbols), value) << text;
                DeInternationalizeNum(text, symbols);
                ASSERT_EQ(StringToNumber(text, kEnglish), value) << text;
            }
        }
    }
}

TEST(Numbers, AreReadFromTheStartOfAText)
{
    const std::tuple<const wchar_t*, NumberSymbols, double> cases[] = {
        {L"50%", kEnglish, 50},   {L" -.5 px", kEnglish, -0.5},  {L"2em", kEnglish, 2},
        {L"2e-1", kEnglish, 0.2}, {L"1,5", kEnglish, 1},         {L"1e999", kEnglish, HUGE_VAL},
        {L"1e-999", kEnglish, 0}, {L"1.234,5", kGerman, 1234.5}, {L"1.234.567", kGerman, 1234567},
        {L"1.25", kGerman, 1.25}, {L"", kEnglish, NAN},          {L"-.", kEnglish, NAN},
        {L"x1", kEnglish, NAN}};
    for (const auto& [text, symbols, value] : cases)
        EXPECT_THAT(StringToNumber(text, symbols), NanSensitiveDoubleEq(value)) << text;
    EXPECT_TRUE(HasNumericChars(L"x1"));
    EXPECT_FALSE(HasNumericChars(L"-."));
}

TEST(Numbers, BeyondTheRangeOfADoubleAreInfiniteOrZero)
{
    const std::pair<const wchar_t*, double> cases[] = {
        {L"0.5e999", HUGE_VAL},
        {L".5e400", HUGE_VAL},
        {L"-0.5e999", -HUGE_VAL},
        {L"0.00001e314", HUGE_VAL},
        {L"000.1e310", HUGE_VAL},
        {L"1e99999999999999999999", HUGE_VAL},
        {L"0.5e-999", 0},
        {L"-0.5e-999", -0.0},
        {L"50e-330", 0},
        {L"123456e-99999999999999999999", 0},
        {L"1.7976931348623157e308", DBL_MAX},
        {L"4.9e-324", 4.9e-324},
    };
    for (const auto& [text, value] : cases) {
        for (const double read : {StringToNumber(text, kEnglish), Calculate(text, kEnglish)}) {
            EXPECT_EQ(read, value) << text;
            EXPECT_EQ(std::signbit(read), std::signbit(value)) << text;
        }
    }
}

TEST(Numbers, OnlyNumbersChangeTheirMarks)
{
    UTF16String text = L"1.5 in. + .25, ca.";
    InternationalizeNum(text, kGerman);
    EXPECT_EQ(text, L"1,5 in. + ,25, ca.");
    DeInternationalizeNum(text, kGerman);
    EXPECT_EQ(text, L"1.5 in. + .25, ca.");
}

TEST(Calculate, FollowsPrecedenceAndRefusesWhatIsNoExpression)
{
    const std::pair<const wchar_t*, double> cases[] = {{L"1 + 2*3 = ", 7}, {L"(1+2)*3", 9}, {L"8/4/2-1-1", -1},
                                                       {L"2^3^2", 512},    {L"-2^2", -4},   {L"2^-1*--4", 2}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(Calculate(text, kEnglish), value) << text;
    for (const wchar_t* text : {L"", L"=", L"1+", L"(1", L"1)", L"1 2", L"5px", L"1=2", L"1/0", L"1^", L"()^0"})
        EXPECT_TRUE(std::isnan(Calculate(text, kEnglish))) << text;
}

TEST(Calculate, OverflowsToInfinityAndFailsWhereThereIsNoValue)
{
    const std::pair<const wchar_t*, double> cases[] = {
        {L"2^1024", HUGE_VAL},    {L"1e308*10", HUGE_VAL},   {L"-1e308-1e308", -HUGE_VAL},
        {L"1e200^2", HUGE_VAL},   {L"1e-200^2", 0},          {L"1/1e999", 0},
        {L"1e999 + 1", HUGE_VAL}, {L"(1e308*10)^0", 1},      {L"0^0", 1},
        {L"0^-1", NAN},           {L"0^-0.5", NAN},          {L"(0*1)^(-2)", NAN},
        {L"1e999-1e999", NAN},    {L"0*1e999", NAN},         {L"1e999/1e999", NAN},
        {L"(-8)^(1/3)", NAN},     {L"(1e999-1e999)^0", NAN}, {L"2^1024/2^1024", NAN},
    };
    for (const auto& [text, value] : cases)
        EXPECT_THAT(Calculate(text, kEnglish), NanSensitiveDoubleEq(value)) << text;
    for (const wchar_t nesting : {L'(', L'-'})
        EXPECT_TRUE(std::isnan(Calculate(UTF16String(100'000, nesting))));
}

} // namespace
} // namespace qelcore::utility
