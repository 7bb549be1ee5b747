#pragma once

#include <qelui/platform/Api.h>

#include <cstdint>

namespace qelui::utility {

class OS_Time;

/// The time now. Any thread may ask.
QELUI_API OS_Time CurrentTime();

/// The seconds from `earlier` to `later`. Unless both come from CurrentTime(), they are counted in whole milliseconds
/// and are never negative: the tick counter wraps.
QELUI_API double operator-(const OS_Time& later, const OS_Time& earlier);

/// A time stamp, good for measuring intervals. A default-constructed one is not valid.
class QELUI_API OS_Time {
public:
    /// When the message that this thread retrieved last was posted.
    static OS_Time GetLastMessageTime();

    /// False for a default-constructed stamp.
    bool IsValid() const { return mValid; }

private:
    friend QELUI_API OS_Time CurrentTime();
    friend QELUI_API double operator-(const OS_Time& later, const OS_Time& earlier);

    bool mValid = false;
    std::uint32_t mTick = 0;     ///< Milliseconds.
    std::int64_t mFrequency = 0; ///< Counts per second; 0 for a stamp without a performance-counter value.
    std::int64_t mCounter = 0;
};

/// The same as `time.IsValid()`.
inline bool IsTimeValid(const OS_Time& time)
{
    return time.IsValid();
}

} // namespace qelui::utility
