#pragma once

#include <qelui/testing/HeapUse.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace qelui::bench {

/// One line of the report. Defining a figure at namespace scope enters it:
///
///     const Figure kGrowth{"core.callbacks_growth", 15, [] { return TimeRatio(InstallMany, InstallFew); }};
struct Figure {
    /// The limit is the highest value that passes; a figure without one is only printed.
    Figure(std::string_view name, std::optional<double> limit, std::function<double()> measure);
};

/// The median time of `subject` over that of `reference`. After a warm-up the two run in turns, so that a change in the
/// machine's load falls on both. Each should take a millisecond or more.
double TimeRatio(const std::function<void()>& subject, const std::function<void()>& reference, int rounds = 15);

/// As above, where each run of `subject` comes after a run of `prepare`, which is not timed: what a figure weighs is
/// the work that follows a change, such as the repaint after the paint that showed it.
double TimeRatioAfter(const std::function<void()>& prepare, const std::function<void()>& subject,
                      const std::function<void()>& reference, int rounds = 15);

/// The bytes of the process's working set now: what it holds in memory, heaps' slack included. Wine answers no private
/// usage, so what a structure costs is told from this before and after it is made.
std::size_t WorkingSetBytes();

using testing::HeapUse;
using testing::MeasureHeapUse;

/// Keeps the optimiser from dropping the computation of a value that nothing reads.
template <class T>
void Consume(const T& value)
{
    [[maybe_unused]] static const void* volatile sink;
    sink = &value;
    sink = nullptr; // the value may be a local, whose address must not outlive it
}

} // namespace qelui::bench
