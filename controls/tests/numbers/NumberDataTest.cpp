/*
 * Checks the number model by itself, without a window: how steps, decimals, limits and text
 * conversion shape the value. The tables of steps and increments run on a fresh model per row, so
 * nothing carries over from the row before.
 */
#include <qelui/controls/numbers/UI_NumberData.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qelui::controls {
namespace {

using namespace ui;

struct Step {
    double value;
    int decimalPlaces;
    double amount;
    ModKeys modKeys;
    double expected;
};

TEST(NumberData, StepsLandOnTheGridOfTheStepInTheDirectionOfTravel)
{
    // Shift makes the step ten times as large, Control a tenth, and both together cancel out. The
    // result is the next multiple of the step: 1.3 goes up to 2, not 2.3. With no decimals 1.3
    // counts as 1, so a step down reaches 0 rather than 1. At 1e300 a step of 1 is below the
    // precision of a double and changes nothing.
    const Step steps[] = {
        {0, 0, 1, kShiftKey, 10},
        {0, 0, 1, kShiftKey | kControlKey, 1},
        {1.3, 1, 1, kNoModKeys, 2},
        {1.3, 1, -1, kNoModKeys, 1},
        {1.3, 0, 1, kNoModKeys, 2},
        {1.3, 0, -1, kNoModKeys, 0},
        {7, 0, 1, kShiftKey, 10},
        {20, 0, -1, kShiftKey, 10},
        {0.5, 1, 1, kControlKey, 0.6},
        {3e15, 0, 1, kNoModKeys, 3e15 + 1},
        {-3e15, 0, -1, kNoModKeys, -3e15 - 1},
        {1e300, 0, 1, kNoModKeys, 1e300},
    };
    for (const Step& step : steps) {
        UI_NumberData model;
        model.SetDecimalPlaces(step.decimalPlaces);
        model.SetValue(step.value);
        model.IncrementValue(step.amount, step.modKeys, /*widenDecimals=*/false);
        EXPECT_DOUBLE_EQ(model.GetValue(), step.expected) << step.value << " by " << step.amount;
    }
}

TEST(NumberData, AStepOfZeroOrNoNumberNeitherWidensNorSnaps)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // An infinite step ends at the largest finite double, while zero and NaN leave 1.25 and its
    // two decimals alone.
    for (const auto& [increment, expected] :
         {std::pair{0.0, 1.25}, {kInfinity, std::numeric_limits<double>::max()}, {std::nan(""), 1.25}}) {
        UI_NumberData model;
        model.SetDecimalPlaces(2);
        model.SetValue(1.25);
        model.SetIncrement(increment);
        model.IncrementValue(1, kNoModKeys, /*widenDecimals=*/true);
        EXPECT_EQ(model.GetDecimalPlaces(), 2) << increment;
        EXPECT_EQ(model.GetValue(), expected) << increment;
    }

    UI_NumberData model;
    model.SetValue(std::nan(""));
    model.IncrementValue(1, kNoModKeys, /*widenDecimals=*/false);
    EXPECT_TRUE(std::isnan(model.GetValue())) << "NaN stays";
}

TEST(NumberData, WideningTakesTheDecimalsOfTheStep)
{
    // The decimals follow the size of the step and not its written digits: 0.25 and 0.05 both give
    // one, 0.001 gives three.
    for (const auto& [increment, decimals] : {std::pair{0.25, 1}, {0.05, 1}, {0.001, 3}, {5.0, 0}}) {
        UI_NumberData model;
        model.SetIncrement(increment);
        model.IncrementValue(1, kNoModKeys, /*widenDecimals=*/true);
        EXPECT_EQ(model.GetDecimalPlaces(), decimals) << increment;
    }
}

TEST(NumberData, LimitsClampAndTheTextReadsBack)
{
    UI_NumberData model;
    model.SetMaxValue(3);
    EXPECT_TRUE(model.SetValue(5));
    EXPECT_EQ(model.GetValue(), 3);
    // The answer tells whether a limit altered the number, not whether the value changed: 5 was
    // cut to 3, but 2 fits.
    EXPECT_FALSE(model.SetValue(2));
    model.IncrementValue(10, kNoModKeys, /*widenDecimals=*/false);
    EXPECT_EQ(model.GetValue(), 3);

    model.SetDecimalPlaces(2);
    model.SetValue(-1.5);
    const UTF16String text = model.GetText();
    UI_NumberData copy;
    copy.SetDecimalPlaces(2);
    copy.SetText(text);
    EXPECT_EQ(copy.GetValue(), -1.5);

    model.SetCustomSignStrings(L"", L"Neg ");
    EXPECT_EQ(model.GetText().substr(0, 4), L"Neg ");
    for (const wchar_t* negative : {L"Neg 3", L"neg 3"}) {
        EXPECT_TRUE(model.SetText(negative) || model.GetValue() == -3);
        EXPECT_EQ(model.GetValue(), -3) << negative;
    }
}

} // namespace
} // namespace qelui::controls
