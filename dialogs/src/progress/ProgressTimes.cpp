/*
 * Turns amounts of work and elapsed time into percentages, remaining times and their texts. The
 * estimates assume that the rest goes at the average speed so far. One group of functions works on
 * whole amounts with a total and spells the time out in localized words; the other takes float
 * values or a percentage and gives a compact clock form. None of them keeps state, and zero totals
 * and amounts have defined results.
 */
#include <qelui/dialogs/progress/ProgressTimes.h>

#include <qelui/core/config/Localizer.h>
#include <qelui/core/text/Numbers.h>

#include <cmath>
#include <limits>
#include <string>

namespace qelui::utility {
namespace {

using qelcore::config::Localize;

constexpr std::uint64_t kSecondsPerMinute = 60;
constexpr std::uint64_t kSecondsPerHour = 3600;
constexpr double kFullPercent = 100.0;
/// Beside hours, seconds are noise until the estimate has settled a little.
constexpr std::uint64_t kPercentageForSecondsBesideHours = 5;
constexpr int kSummaryDigits = 2;

constexpr char kEstimatePrefixKey[] = "$$$/qelui/dialogs/ETA=Estimated Time Remaining: ";
constexpr char kSeparatorKey[] = "$$$/qelui/dialogs/TimeCommaSpaceSep=, ";
constexpr char kHourKey[] = "$$$/qelui/dialogs/Hour= Hour";
constexpr char kHoursKey[] = "$$$/qelui/dialogs/Hours= Hours";
constexpr char kMinuteKey[] = "$$$/qelui/dialogs/Minute= Minute";
constexpr char kMinutesKey[] = "$$$/qelui/dialogs/Minutes= Minutes";
constexpr char kSecondKey[] = "$$$/qelui/dialogs/Second= Second";
constexpr char kSecondsKey[] = "$$$/qelui/dialogs/Seconds= Seconds";

// Only a count of 1 takes the singular. No space is added, as the default words start with one.
UTF16String Count(std::uint64_t count, const char* oneKey, const char* manyKey)
{
    return std::to_wstring(count) + Localize(count == 1 ? oneKey : manyKey);
}

UTF16String TwoDigits(std::uint64_t number)
{
    return qelcore::utility::NumberToString(static_cast<double>(number), kSummaryDigits, /*decimals=*/0);
}

} // namespace

// Never returns 0, so callers can divide by it. With no total the amount stands in for it: 5 of 0
// counts as 5 of 5, and 0 of 0 as 0 of 1.
std::uint32_t GetEffectiveProgressTotal(std::uint32_t amount, std::uint32_t total)
{
    if (total != 0)
        return total;
    return amount != 0 ? amount : 1;
}

// The product is formed in 64 bits, as an amount above about 42.9 million times 100 would overflow
// 32. The result is rounded down and not capped: 150 of 100 gives 150.
std::uint64_t GetProgressPercentage(std::uint32_t amount, std::uint32_t total)
{
    return std::uint64_t{amount} * 100 / GetEffectiveProgressTotal(amount, total);
}

// 25 of 100 after 10 seconds: the ratio is 4, the whole job takes 40, and floor(40 - 10 + 0.5)
// leaves 30. An amount past the total gives a negative estimate and so 0.
std::uint64_t EstimateRemainingSeconds(std::uint32_t amount, std::uint32_t total, double elapsedSeconds)
{
    if (amount == 0)
        return 0;
    const double ratio = static_cast<double>(GetEffectiveProgressTotal(amount, total)) / amount;
    const double estimate = std::floor(ratio * elapsedSeconds - elapsedSeconds + 0.5);
    return estimate > 0 ? SaturatingCast<std::uint64_t>(estimate) : 0;
}

// 3725 seconds are 1 hour, 2 minutes and 5 seconds. At 3 percent the seconds are left out; from 5
// percent on they are shown. Parts that are zero are skipped.
UTF16String FormatEstimatedTimeRemaining(std::uint64_t seconds, std::uint64_t percentage)
{
    if (seconds == 0)
        return {};
    const std::uint64_t hours = seconds / kSecondsPerHour;
    const std::uint64_t minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
    const std::uint64_t rest = seconds % kSecondsPerMinute;

    UTF16String parts;
    const auto append = [&](UTF16String part) {
        if (!parts.empty())
            parts += Localize(kSeparatorKey);
        parts += part;
    };
    if (hours > 0)
        append(Count(hours, kHourKey, kHoursKey));
    if (minutes > 0)
        append(Count(minutes, kMinuteKey, kMinutesKey));
    if (rest > 0 && !(hours > 0 && percentage < kPercentageForSecondsBesideHours))
        append(Count(rest, kSecondKey, kSecondsKey));
    return Localize(kEstimatePrefixKey) + parts;
}

float GetItemPercentage(float value, float maxValue, bool complete)
{
    if (complete)
        return static_cast<float>(kFullPercent);
    // Written as a negation so that a maximum that is not a number ends here as well.
    if (!(maxValue > 0))
        return 0;
    const float percent = value * static_cast<float>(kFullPercent) / maxValue;
    return percent > 0 ? percent : 0; // NaN fails the test too
}

std::uint32_t EstimateSummarySeconds(float percent, double elapsedSeconds)
{
    // Without progress the estimate counts as if 1 percent were done: 10 seconds elapsed give
    // 990.5 before the cast. At 25 percent they give 30.5.
    const double divisor = percent > 0 ? percent : 1.0;
    const double remaining = kFullPercent / divisor * elapsedSeconds - elapsedSeconds + 0.5;
    return SaturatingCast<std::uint32_t>(remaining); // also 0 for a negative or no number
}

// Beside hours the seconds are dropped: 3725 shows 1 hour and 2 minutes, while 125 shows 2 minutes
// and 5 seconds.
UTF16String FormatSummaryTime(std::uint32_t seconds)
{
    const std::uint64_t hours = seconds / kSecondsPerHour;
    const std::uint64_t minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
    const std::uint64_t rest = seconds % kSecondsPerMinute;
    if (hours > 0)
        return TwoDigits(hours) + L"h:" + TwoDigits(minutes);
    if (minutes > 0)
        return TwoDigits(minutes) + L":" + TwoDigits(rest);
    return L"00:" + TwoDigits(rest);
}

UTF16String FormatPercentage(std::uint64_t percentage)
{
    return std::to_wstring(percentage) + L"%";
}

} // namespace qelui::utility
