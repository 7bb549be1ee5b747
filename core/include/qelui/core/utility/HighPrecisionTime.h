#pragma once

#include <qelui/core/Api.h>

#include <cstdint>

namespace qelcore::utility {

/// The system's steady clock.
class QELCORE_API HighPrecisionTime {
public:
    using Ticks = std::uint64_t;

    HighPrecisionTime() = delete;

    /// The ticks now, from the tick source.
    static Ticks GetTickCount();

    /// A supplier of ticks in place of the system's, for tests.
    using TickSource = Ticks (*)();
    /// For tests: takes the ticks from `source`, or with null from the system again. Answers the previous source.
    static TickSource SetTickSource(TickSource source);

    /// Ticks per second.
    static double GetFrequency();

    /// Ticks as nanoseconds, rounded to the nearest; saturates.
    static std::int64_t ConvertToNanos(Ticks ticks);

    /// A negative time gives 0.
    static Ticks ConvertFromNanos(std::int64_t nanoseconds);
};

} // namespace qelcore::utility
