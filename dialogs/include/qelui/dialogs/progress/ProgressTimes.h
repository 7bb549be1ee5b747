#pragma once

// The arithmetic of the progress texts, as plain functions of plain values.

#include <qelui/platform/Types.h>

#include <cstdint>

namespace qelui::utility {

/// The total that a progress dialog divides by: the total, or the amount when the total is 0, or 1 when both are.
QELUI_API std::uint32_t GetEffectiveProgressTotal(std::uint32_t amount, std::uint32_t total);

/// floor(amount × 100 / effective total), without clamping (150 of 100 is 150) and, in 64 bits, without wrapping.
QELUI_API std::uint64_t GetProgressPercentage(std::uint32_t amount, std::uint32_t total);

/// The seconds that remain at the average rate so far, rounded to the nearest second: (total / amount) × elapsed −
/// elapsed + 0.5, cut down. 0 for an amount of 0, an estimate of 0 or less, or an elapsed time that is no number; it
/// saturates where it becomes too large.
QELUI_API std::uint64_t EstimateRemainingSeconds(std::uint32_t amount, std::uint32_t total, double elapsedSeconds);

/// The progress dialog's time text: "Estimated Time Remaining: " and the hours, minutes and seconds that are not 0,
/// joined by ", ". The seconds are left out beside hours while the percentage is below 5. Empty for 0 seconds.
QELUI_API UTF16String FormatEstimatedTimeRemaining(std::uint64_t seconds, std::uint64_t percentage);

/// The percentage of an item that the views show: exactly 100 when it is complete; 0 when the maximum is not above 0
/// or the ratio is negative or no number; else value × 100 / maximum.
QELUI_API float GetItemPercentage(float value, float maxValue, bool complete);

/// The seconds that a category's summary estimates for an item at `percent` after `elapsedSeconds`:
/// (100 / percent) × elapsed − elapsed + 0.5, cut down, with a percent of 0 or less taken as 1; held to 0 .. 2^32 − 1.
QELUI_API std::uint32_t EstimateSummarySeconds(float percent, double elapsedSeconds);

/// A category summary's time text: "01h:02" for an hour or more (no seconds), "01:05" under an hour, "00:09" under a
/// minute, "00:00" for 0.
QELUI_API UTF16String FormatSummaryTime(std::uint32_t seconds);

/// A percentage as the summaries and dialogs show it: the whole number, then "%".
QELUI_API UTF16String FormatPercentage(std::uint64_t percentage);

} // namespace qelui::utility
