/*
 * Tests small independent services: flag words, web addresses for the browser, tick and nanosecond
 * conversion, module lookups, and fader and logarithmic scales. No state passes between the tests.
 * Many inputs sit at an edge, such as the top bit of a word, a year of ticks or NaN. The module
 * test looks into the running program itself, which must carry the resource it asks for.
 */
#include <qelui/core/utility/Browser.h>
#include <qelui/core/utility/Flags.h>
#include <qelui/core/utility/HighPrecisionTime.h>
#include <qelui/core/utility/Modules.h>
#include <qelui/core/utility/Translators.h>

#include <gtest/gtest.h>

namespace qelcore::utility {
namespace {

TEST(Flags, HoldTheWholeWidthOfTheirWord)
{
    enum class Bit : std::uint64_t { Low = 1, High = 1ull << 63 };
    Flags<Bit> flags{Bit::Low, Bit::High};
    flags.Set(Bit::Low, false);
    EXPECT_EQ(flags.GetWord(), 1ull << 63);
    // Only High is still set: Test is content with one shared bit, TestAll wants both.
    EXPECT_TRUE(flags.Test({Bit::Low, Bit::High}));
    EXPECT_FALSE(flags.TestAll({Bit::Low, Bit::High}));
    // The built-in ~ would promote the byte to int and give -16, so the operator has to stay
    // within eight bits.
    EXPECT_EQ(~Flags<std::uint8_t>(0x0F), 0xF0);
}

TEST(Browser, TakesOnlyWebAddresses)
{
    const std::pair<const wchar_t*, const wchar_t*> accepted[] = {
        {L" HTTP://example.com/a b?c=d\r\n", L"HTTP://example.com/a%20b?c=d"},
        {L"example.com:8080/x", L"https://example.com:8080/x"},
        {L"calc.exe", L"https://calc.exe"},
    };
    for (const auto& [text, address] : accepted)
        EXPECT_EQ(ToWebAddress(text), address);
    for (const wchar_t* text : {L"", L" ", L"calc", L"C:\\a.exe", L"C:/a.exe", L"\\\\host.net\\a", L"//host.net/a",
                                L"file:///c:/a", L"mailto:a@b.c", L"a.b:c", L"../a.exe", L"cmd.exe /c x", L"https://",
                                L"https://a.b/\" --flag", L"https://a.b/\nc"})
        EXPECT_EQ(ToWebAddress(text), L"") << text;
    EXPECT_FALSE(OpenURLInDefaultBrowser(L"notepad"));
}

TEST(HighPrecisionTime, ConvertsLongTimesBothWays)
{
    constexpr std::int64_t kSecondsInAYear = 365 * 24 * 3600;
    // At 10 MHz, for example, a year is about 3.2e14 ticks; multiplying that by 1e9 before
    // dividing would overflow 64 bits.
    const auto year = static_cast<HighPrecisionTime::Ticks>(HighPrecisionTime::GetFrequency()) * kSecondsInAYear;
    EXPECT_EQ(HighPrecisionTime::ConvertToNanos(year), kSecondsInAYear * 1'000'000'000);
    EXPECT_EQ(HighPrecisionTime::ConvertFromNanos(kSecondsInAYear * 1'000'000'000), year);
    EXPECT_EQ(HighPrecisionTime::ConvertFromNanos(-1000), 0u);
}

TEST(Modules, FindResourcesAndFunctions)
{
    const HMODULE program = GetModuleHandleW(nullptr);
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(ModuleHasBinary(program, L"Sample", L"text"));
    EXPECT_TRUE(GetBinaryFromModule(program, L"Sample", L"text", bytes));
    EXPECT_FALSE(GetBinaryFromModule(program, L"Absent", L"text", bytes));
    // Read after the failed lookup, so this also requires that a miss leaves the vector as it was.
    EXPECT_EQ(StdString(bytes.begin(), bytes.end()), "four");

    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    EXPECT_EQ(GetFunctionPointerFromModule<DWORD()>(kernel, "GetCurrentProcessId")(), GetCurrentProcessId());
    EXPECT_EQ(GetFunctionPointerFromModuleImpl(kernel, "Absent"), nullptr);
}

TEST(FaderTranslator, RisesThroughItsFixedPointsAndInverts)
{
    // With 0 dB at position 0 and a range of 0 no curve could rise, so the expectations come from
    // the getters and not from these arguments.
    for (const auto& fader : {FaderTranslator(0.75, 15.0), FaderTranslator(0.0, 0.0), FaderTranslator(1.0, 200.0)}) {
        EXPECT_NEAR(fader.GetDecibelValue(fader.GetZeroPosition()), 0, 1e-9);
        EXPECT_NEAR(fader.GetDecibelValue(1), fader.GetRange(), 1e-9);
        // Starting at minus infinity makes step 0 demand a level above it, even at the bottom
        // position.
        double previous = -INFINITY;
        for (int step = 0; step <= 20; ++step) {
            const double decibels = fader.GetDecibelValue(step / 20.0);
            EXPECT_GT(decibels, previous);
            EXPECT_NEAR(fader.GetNormalizedValue(decibels), step / 20.0, 1e-9);
            previous = decibels;
        }
        EXPECT_EQ(fader.GetNormalizedValue(INFINITY), 1);
        EXPECT_EQ(fader.GetNormalizedValue(NAN), 0);
    }
}

TEST(LogTranslator, GivesEqualRatiosEqualDistances)
{
    const LogTranslator decades(10.0, 1.0, 100.0);
    EXPECT_NEAR(decades.ValueToPosition(10), 50.5, 1e-9);
    EXPECT_NEAR(decades.PositionToValue(50.5), 10, 1e-9);
    EXPECT_EQ(decades.ValueToPosition(-1), 1);
    // A lower bound of 0 has no logarithm and acts as 1 here: 32 is halfway from 1 to 1024 by
    // ratio, which gives 1 + 0.5 * 1023 = 512.5.
    EXPECT_NEAR(LogTranslator(2.0, 0.0, 1024.0).ValueToPosition(32), 512.5, 1e-9);
    EXPECT_EQ(LogTranslator(10.0, 0.0, 0.0).ValueToPosition(5), 0);
}

} // namespace
} // namespace qelcore::utility
