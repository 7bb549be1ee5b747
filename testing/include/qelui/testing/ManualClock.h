#pragma once

#include <qelui/core/utility/HighPrecisionTime.h>

#include <atomic>
#include <cmath>

namespace qelui::testing {

/// While it lives, HighPrecisionTime and the intervals between CurrentTime() stamps move only by Advance. Native timers
/// and the times of messages go on as ever.
class ManualClock {
public:
    ManualClock()
    {
        sTicks = Time::GetTickCount();
        mPreviousSource = Time::SetTickSource([] { return sTicks.load(); });
    }
    ~ManualClock() { Time::SetTickSource(mPreviousSource); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void Advance(double seconds) { sTicks += std::llround(seconds * Time::GetFrequency()); }

private:
    using Time = qelcore::utility::HighPrecisionTime;

    static inline std::atomic<Time::Ticks> sTicks = 0;
    Time::TickSource mPreviousSource;
};

} // namespace qelui::testing
