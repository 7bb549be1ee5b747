/*
 * Tests the registry that turns typed text with units into points, formats values in a unit, and
 * tells listeners when the native unit behind a custom unit is set. Text goes through Evaluate()
 * for whole expressions, or straight to a unit's handler for single values. The registry is one
 * shared object that outlives each test, so the fixture resets it before and after.
 */
#include <qelui/controls/units/UnitHandlerRegistry.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <cmath>
#include <random>

namespace qelui::controls {
namespace {

using qelcore::utility::NumberFormat;
using Unit = NumberEditUnit;

constexpr double kPointsPerInch = 72;
constexpr double kMillimetresPerInch = 25.4;

/// Registers the default handlers afresh, and leaves the registry so for the tests that follow.
class UnitsTest : public ::testing::Test {
protected:
    UnitsTest()
    {
        mRegistry.Reset();
        mRegistry.RegisterDefaultUnitHandlers();
        // Makes a bare number take the unit of its field, which the expression tests count on.
        mRegistry.SetUnitForNumbersWithoutUnits(Unit::NoUnit);
    }
    ~UnitsTest() override
    {
        mRegistry.Reset();
        mRegistry.RegisterDefaultUnitHandlers();
    }

    /// NaN when the text is no expression.
    double Evaluate(const UTF16String& text, Unit fieldUnit = Unit::Point, double reference = 0)
    {
        // The result counts only when the call returns true; whatever a refused text may have left
        // in it is dropped.
        double result = std::nan("");
        return mRegistry.CalculateToBaseUnit(text, fieldUnit, reference, result) ? result : std::nan("");
    }

    UnitHandlerRegistry& mRegistry = UnitHandlerRegistry::Get();
};

TEST_F(UnitsTest, ExpressionsMixUnitsAndGiveLengthsInPoints)
{
    // 1 inch is 25.4 mm and 2 more make 27.4 mm, about 77.67 points.
    const double points = 27.4 / kMillimetresPerInch * kPointsPerInch;
    EXPECT_NEAR(Evaluate(L"1in + 2mm"), points, 1e-9);
    // Units in the text win over the field's unit, in either case of letters, and the result is in
    // points even for a field in millimetres.
    EXPECT_NEAR(Evaluate(L"1IN+2MM", Unit::MM), points, 1e-9);
    EXPECT_NEAR(Evaluate(L"2cm - 10mm"), kPointsPerInch / 2.54, 1e-9);
    EXPECT_NEAR(Evaluate(L"3in / 2"), 108, 1e-9);
    EXPECT_NEAR(Evaluate(L"12", Unit::Inch), 12 * kPointsPerInch, 1e-9) << "a bare number is in the field's unit";
    EXPECT_NEAR(Evaluate(L"50%", Unit::Percent), 50, 1e-9);

    // Picas: the points follow the letter, and take the sign of the picas.
    EXPECT_NEAR(Evaluate(L"3p6"), 42, 1e-9);
    EXPECT_NEAR(Evaluate(L"-1p6"), -18, 1e-9);
    EXPECT_NEAR(Evaluate(L"-0p6"), -6, 1e-9);
    EXPECT_NEAR(Evaluate(L"2p"), 24, 1e-9);

    EXPECT_TRUE(std::isnan(Evaluate(L"2in * 3in"))) << "an area is no length";
    EXPECT_TRUE(std::isnan(Evaluate(L"2in / 0")));
}

TEST_F(UnitsTest, EveryUnitsTextReadsBackToThePrecisionShown)
{
    constexpr int kDecimalPlaces = 3;
    // Half of the last place shown, 0.0005, is the most that rounding may take away: 1234.5678
    // written as 1234.568 is off by 0.0002.
    const double tolerance = 0.5 * std::pow(10, -kDecimalPlaces);
    for (const Unit unit : {Unit::Point, Unit::Inch, Unit::MM, Unit::CM, Unit::Pica, Unit::Percent, Unit::Degree,
                            Unit::Q, Unit::Pixel, Unit::Ha}) {
        const UnitHandlerPtr handler = mRegistry.GetUnitHandler(unit);
        ASSERT_TRUE(handler) << static_cast<int>(unit);
        for (const double value : {0.0, 1.0, 2.5, -3.125, 1234.5678, -0.0004}) {
            for (const bool withUnit : {true, false}) {
                const UTF16String text =
                    handler->GetFormattedString(value, kDecimalPlaces, NumberFormat::None, withUnit);
                // The text without a unit is read back by the same handler, which takes a bare
                // number to be in its own unit.
                const double points = handler->ToBaseUnitFromString(text);
                EXPECT_NEAR(handler->FromBaseUnit(points), value, tolerance)
                    << static_cast<int>(unit) << " " << qelcore::utility::UTF16to8(text);
            }
        }
    }
}

TEST_F(UnitsTest, PicasAreWrittenAndReadWithTheirPoints)
{
    const UnitHandlerPtr picas = mRegistry.GetUnitHandler(Unit::Pica);
    ASSERT_TRUE(picas);
    const struct {
        const wchar_t* text;
        double points;
    } readings[] = {{L"3p6", 42}, {L"-1p6", -18}, {L"-0p6", -6}, {L"2p", 24}, {L"1pica6", 18}, {L"4", 48}};
    // Here the handler reads by itself, without the expression parser: "1pica6" is 12 + 6 points,
    // and a bare "4" is 4 picas, 48 points.
    for (const auto& [text, points] : readings)
        EXPECT_NEAR(picas->ToBaseUnitFromString(text), points, 1e-9) << qelcore::utility::UTF16to8(text);

    // The points never carry a sign of their own, nor does a whole of zero: each text reads back as its value.
    const struct {
        double value;
        NumberFormat flags;
        const wchar_t* text;
    } writings[] = {{3.5, NumberFormat::None, L"3p6"},         {-0.5, NumberFormat::None, L"-0p6"},
                    {2, NumberFormat::None, L"2p0"},           {-1.25, NumberFormat::None, L"-1p3"},
                    {1.25, NumberFormat::AlwaysSign, L"+1p3"}, {-1.25, NumberFormat::AlwaysSign, L"-1p3"},
                    {0.5, NumberFormat::AlwaysSign, L"0p6"},   {-0.5, NumberFormat::AlwaysSign, L"-0p6"}};
    for (const auto& [value, flags, text] : writings) {
        const UTF16String written = picas->GetFormattedString(value, 0, flags, /*withUnit=*/false);
        EXPECT_EQ(written, text) << value;
        // Reads the text back through the expression parser, so that what a field shows can also
        // be typed into it.
        EXPECT_NEAR(Evaluate(written, Unit::Pica), picas->ToBaseUnit(value), 1e-9) << value;
    }
}

TEST_F(UnitsTest, AListenerFollowsOneCustomUnitAtATime)
{
    constexpr CustomNumberEditUnit kRulers{7}, kGrid{8};
    int heard = 0;
    const UnitHandlerRegistry::UnitsChangeListener listener =
        MakeSharedFunction<void(CustomNumberEditUnit)>([&](CustomNumberEditUnit) { ++heard; });
    mRegistry.RegisterNotifyUnitsChange(listener, kRulers);
    // Registering again moves the listener to the grid instead of adding it there, so the rulers'
    // change below goes unheard.
    mRegistry.RegisterNotifyUnitsChange(listener, kGrid);
    mRegistry.SetNativeUnit(kRulers, Unit::Inch);
    EXPECT_EQ(heard, 0);
    mRegistry.SetNativeUnit(kGrid, Unit::MM);
    mRegistry.SetNativeUnit(kGrid, Unit::MM);
    EXPECT_EQ(heard, 2) << "told also when nothing changed";

    // Needs only the listener and not the unit, as a listener follows one unit at most.
    mRegistry.DeregisterNotifyUnitsChange(listener);
    mRegistry.SetNativeUnit(kGrid, Unit::CM);
    EXPECT_EQ(heard, 2);
}

TEST_F(UnitsTest, ListenersAreToldInTheOrderInWhichTheyCameWhateverOrderOthersLeftIn)
{
    constexpr CustomNumberEditUnit kRulers{7}, kGrid{8};
    std::vector<int> heard;
    std::vector<UnitHandlerRegistry::UnitsChangeListener> listeners;
    for (int name = 0; name < 6; ++name)
        listeners.push_back(MakeSharedFunction<void(CustomNumberEditUnit)>(
            [&heard, name](CustomNumberEditUnit) { heard.push_back(name); }));
    for (const auto& listener : listeners)
        mRegistry.RegisterNotifyUnitsChange(listener, kRulers);
    // The first, one in the middle and the last leave; one that comes again, or from another unit, comes last.
    for (const int leaving : {0, 3, 5})
        mRegistry.DeregisterNotifyUnitsChange(listeners[static_cast<std::size_t>(leaving)]);
    // After 0, 3 and 5 have left, 1, 2 and 4 remain. 0 joins at the end; 2 leaves for the grid,
    // and on its return stands behind 0, which gives 1, 4, 0, 2.
    mRegistry.RegisterNotifyUnitsChange(listeners[0], kRulers);
    mRegistry.RegisterNotifyUnitsChange(listeners[2], kGrid);
    mRegistry.RegisterNotifyUnitsChange(listeners[2], kRulers);
    mRegistry.SetNativeUnit(kRulers, Unit::Inch);
    EXPECT_THAT(heard, ::testing::ElementsAre(1, 4, 0, 2));

    heard.clear();
    mRegistry.SetNativeUnit(kGrid, Unit::Inch);
    // Listener 2 was the only one on the grid and has gone back to the rulers.
    EXPECT_THAT(heard, ::testing::IsEmpty());
    // Includes 3 and 5, which have left already: leaving twice does nothing.
    for (const auto& listener : listeners)
        mRegistry.DeregisterNotifyUnitsChange(listener);
    mRegistry.SetNativeUnit(kRulers, Unit::MM);
    EXPECT_THAT(heard, ::testing::IsEmpty());
}

TEST_F(UnitsTest, NoTextIsEverMoreThanNoNumber)
{
    // Deep enough that a parser which calls itself for each bracket without a limit would run out
    // of stack. The text has to be refused instead.
    const UTF16String brackets(100'000, L'(');
    EXPECT_TRUE(std::isnan(Evaluate(brackets)));
    EXPECT_TRUE(std::isnan(Evaluate(brackets + L"1in")));
    // 1e400 is beyond the range of a double, and the sum of two such numbers with opposite signs
    // would be no number at all. "nan" and "inf" are words that the standard number readers
    // accept, but a field must not.
    for (const wchar_t* text : {L"", L"in", L"1e400in", L"-1e400 + 1e400", L"1in + ", L"+", L"1in 2in", L"p6p6",
                                L"1in ++ 2mm", L"nan", L"inf mm"})
        EXPECT_TRUE(std::isnan(Evaluate(text))) << qelcore::utility::UTF16to8(text);
    // Large but within range, so it is accepted; the tolerance is a relative 1e-12.
    EXPECT_NEAR(Evaluate(L"1e300"), 1e300, 1e288);

    // Whatever a user types yields a finite number or none, and the registry stays whole.
    constexpr std::wstring_view kAlphabet = L"0123456789.,+-*/()%ptinmcQHa ^e\u00b0\u2212";
    // A fixed seed, so that a text that fails comes again in the next run.
    std::mt19937 random(20'261'228);
    // Both bounds are included, so the last index is the size less one, and a length of 0 tries
    // the empty text as well.
    std::uniform_int_distribution<std::size_t> length(0, 24), pick(0, kAlphabet.size() - 1);
    for (int round = 0; round < 5'000; ++round) {
        UTF16String text(length(random), L' ');
        for (wchar_t& unit : text)
            unit = kAlphabet[pick(random)];
        const double value = Evaluate(text, Unit::MM);
        EXPECT_TRUE(std::isnan(value) || std::isfinite(value)) << qelcore::utility::UTF16to8(text);
    }
    // The same sum as in the first test, to show that 5,000 odd texts have left no trace in the
    // registry.
    EXPECT_NEAR(Evaluate(L"1in + 2mm"), 27.4 / kMillimetresPerInch * kPointsPerInch, 1e-9);
}

TEST_F(UnitsTest, AConversionWithoutAHandlerLeavesTheNumber)
{
    mRegistry.Reset();
    // Only the digits are compared, so the test does not settle how many decimals follow them.
    EXPECT_EQ(mRegistry.ConvertToBaseString(L"12", Unit::Inch, 0).substr(0, 2), L"12");
    mRegistry.RegisterDefaultUnitHandlers();
    EXPECT_EQ(mRegistry.ConvertToBaseString(L"1in", Unit::MM, 0), L"72.0000");
}

TEST_F(UnitsTest, ListenersMayRegisterAndLeaveWhileTheyAreTold)
{
    constexpr CustomNumberEditUnit kRulers{7};
    std::vector<std::string> heard;
    // Declared before the first listener, which captures it by reference, and filled in later but
    // before any change is announced.
    UnitHandlerRegistry::UnitsChangeListener second;
    const UnitHandlerRegistry::UnitsChangeListener late =
        MakeSharedFunction<void(CustomNumberEditUnit)>([&](CustomNumberEditUnit) { heard.push_back("late"); });
    const UnitHandlerRegistry::UnitsChangeListener first =
        MakeSharedFunction<void(CustomNumberEditUnit)>([&](CustomNumberEditUnit) {
            heard.push_back("first");
            mRegistry.DeregisterNotifyUnitsChange(second);
            mRegistry.RegisterNotifyUnitsChange(late, kRulers);
        });
    second = MakeSharedFunction<void(CustomNumberEditUnit)>([&](CustomNumberEditUnit) { heard.push_back("second"); });
    mRegistry.RegisterNotifyUnitsChange(first, kRulers);
    mRegistry.RegisterNotifyUnitsChange(second, kRulers);

    mRegistry.SetNativeUnit(kRulers, Unit::Inch);
    // The second was registered when the change came but left before its turn, so it is not told.
    // The late one joined during the round and would have to wait for the next change.
    EXPECT_THAT(heard, ::testing::ElementsAre("first"));
    EXPECT_EQ(mRegistry.GetNativeUnit(kRulers), Unit::Inch);
    // The listeners refer to locals of this test, so they leave before those end; the second has
    // already gone.
    mRegistry.DeregisterNotifyUnitsChange(first);
    mRegistry.DeregisterNotifyUnitsChange(late);
}

} // namespace
} // namespace qelui::controls
