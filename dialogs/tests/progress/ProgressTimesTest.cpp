/*
 * Pins down the arithmetic and wording of progress displays: percentages, remaining-time estimates
 * and the text made from them. Apart from the summary-seconds checks, the tests loop over a local
 * table of inputs and expected results, so a new edge case is one more row. They share only a
 * constant and can run in any order. Expectations are compared exactly, so a change of rounding,
 * clamping or wording shows up here.
 */
#include <qelui/dialogs/progress/ProgressTimes.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qelui::utility {
namespace {

constexpr std::uint32_t kMax32 = std::numeric_limits<std::uint32_t>::max();

TEST(ProgressTimesTest, PercentageIsExactIn64Bits)
{
    struct Case {
        std::uint32_t amount, total;
        std::uint64_t percentage;
    };
    // The last row traces the overflow: 42,949,673 * 100 is 4,294,967,300, which is 4 modulo 2^32
    // and would give 0 percent instead of 42.
    const Case cases[] = {
        {0, 100, 0},
        {50, 100, 50},
        {100, 100, 100},
        {120, 100, 120},
        {1, 3, 33},
        {30, 0, 100}, // a total of 0 divides by the amount
        {0, 0, 0},    // and by 1 when that is 0 too
        {kMax32, kMax32, 100},
        {kMax32 - 1, kMax32, 99},
        {kMax32, 1, std::uint64_t{kMax32} * 100},
        {42'949'673, 100'000'000, 42}, // would wrap in 32 bits
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so the streamed inputs are what identifies
    // the failing row.
    for (const Case& c : cases)
        EXPECT_EQ(GetProgressPercentage(c.amount, c.total), c.percentage) << c.amount << " of " << c.total;
}

TEST(ProgressTimesTest, EstimateRoundsTheRemainingTimeAtTheAverageRate)
{
    struct Case {
        std::uint32_t amount, total;
        double elapsed;
        std::uint64_t seconds;
    };
    // Remaining time is elapsed * (total - amount) / amount: 60 * 999 / 1 = 59940. An amount of 0
    // has no rate and must give 0, as must NaN, while a result too large for 64 bits stops at the
    // maximum.
    const Case cases[] = {
        {50, 100, 10, 10},
        {1, 1000, 60, 59940},
        {100, 100, 30, 0},
        {120, 100, 30, 0}, // past the total: no negative estimate
        {0, 100, 30, 0},
        {1, 3, 1.2, 2}, // 2.4 rounds down
        {1, 3, 1.3, 3}, // 2.6 rounds up
        {1, kMax32, 1e300, std::numeric_limits<std::uint64_t>::max()},
        {1, 2, std::nan(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EstimateRemainingSeconds(c.amount, c.total, c.elapsed), c.seconds)
            << c.amount << " of " << c.total << " after " << c.elapsed;
}

TEST(ProgressTimesTest, EstimateTextNamesTheUnitsThatAreNotZero)
{
    struct Case {
        std::uint64_t seconds, percentage;
        const wchar_t* text;
    };
    // Seconds are dropped in the hour-long rows at 3 percent but kept at 5 percent and above. The
    // row at 0 percent can't show this, as 59940 is exactly 16 hours and 39 minutes.
    const Case cases[] = {
        {0, 50, L""},
        {1, 50, L"Estimated Time Remaining: 1 Second"},
        {10, 50, L"Estimated Time Remaining: 10 Seconds"},
        {65, 50, L"Estimated Time Remaining: 1 Minute, 5 Seconds"},
        {120, 50, L"Estimated Time Remaining: 2 Minutes"},
        {3725, 40, L"Estimated Time Remaining: 1 Hour, 2 Minutes, 5 Seconds"},
        {3725, 3, L"Estimated Time Remaining: 1 Hour, 2 Minutes"},
        {3605, 3, L"Estimated Time Remaining: 1 Hour"},
        {59940, 0, L"Estimated Time Remaining: 16 Hours, 39 Minutes"},
        {7201, 5, L"Estimated Time Remaining: 2 Hours, 1 Second"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatEstimatedTimeRemaining(c.seconds, c.percentage), c.text) << c.seconds;
}

TEST(ProgressTimesTest, ItemPercentageIsZeroWhereTheRatioIsNoProgress)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value, maxValue;
        bool complete;
        float percent;
    };
    // Infinity over infinity is NaN, so checking only the arguments for NaN would not cover the
    // last row.
    const Case cases[] = {
        {50, 100, false, 50}, {0.33f, 0.33f, true, 100}, // complete counts as exactly 100
        {5, 0, false, 0},     {-5, 10, false, 0},        {nan, 10, false, 0},
        {5, nan, false, 0},   {5, -10, false, 0},        {inf, inf, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetItemPercentage(c.value, c.maxValue, c.complete), c.percent) << c.value << " of " << c.maxValue;
}

TEST(ProgressTimesTest, SummarySecondsAreHeldTo32Bits)
{
    EXPECT_EQ(EstimateSummarySeconds(50, 10), 10u);
    EXPECT_EQ(EstimateSummarySeconds(0, 10), 990u) << "a percent of 0 counts as 1";
    EXPECT_EQ(EstimateSummarySeconds(120, 10), 0u) << "past the maximum";
    // Only the 0 above is raised to 1; raising this tiny percent too would give 99,000,000, which
    // fits in 32 bits.
    EXPECT_EQ(EstimateSummarySeconds(1e-30f, 1e6), kMax32);
}

TEST(ProgressTimesTest, SummaryTimeText)
{
    struct Case {
        std::uint32_t seconds;
        const wchar_t* text;
    };
    // From 3600 seconds on, the text changes from minutes:seconds to hours:minutes and drops the
    // seconds. Two digits are a minimum width: the largest input leaves 1695 seconds after 1193046
    // hours, hence 28 minutes.
    const Case cases[] = {{3725, L"01h:02"}, {3600, L"01h:00"}, {65, L"01:05"},     {60, L"01:00"},
                          {9, L"00:09"},     {0, L"00:00"},     {36000, L"10h:00"}, {kMax32, L"1193046h:28"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatSummaryTime(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(FormatPercentage(42), L"42%");
}

} // namespace
} // namespace qelui::utility
