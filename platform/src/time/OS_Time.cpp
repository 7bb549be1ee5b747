#include <qelui/platform/time/OS_Time.h>

#include <qelui/core/utility/HighPrecisionTime.h>

namespace qelui::utility {

namespace {

constexpr double kSecondsPerTick = 0.001;

/// By how many milliseconds the tick of CurrentTime() lags behind the system's.
constexpr DWORD kTickLag = 4096;

std::int64_t QueryCounterFrequency()
{
    LARGE_INTEGER frequency;
    return QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0 ? frequency.QuadPart : 0;
}

} // namespace

OS_Time OS_Time::GetLastMessageTime()
{
    OS_Time time;
    time.mValid = true;
    time.mTick = static_cast<std::uint32_t>(GetMessageTime());
    return time;
}

OS_Time CurrentTime()
{
    static const std::int64_t sFrequency = QueryCounterFrequency();

    OS_Time time;
    time.mValid = true;
    time.mTick = GetTickCount() - kTickLag;
    time.mFrequency = sFrequency;
    if (sFrequency != 0)
        time.mCounter = static_cast<std::int64_t>(qelcore::utility::HighPrecisionTime::GetTickCount());
    return time;
}

double operator-(const OS_Time& later, const OS_Time& earlier)
{
    if (later.mFrequency != 0 && earlier.mFrequency != 0)
        return static_cast<double>(later.mCounter - earlier.mCounter) / static_cast<double>(later.mFrequency);
    return (later.mTick - earlier.mTick) * kSecondsPerTick;
}

} // namespace qelui::utility
