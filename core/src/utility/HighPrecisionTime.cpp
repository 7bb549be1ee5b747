#include <qelui/core/utility/HighPrecisionTime.h>

#include <qelui/core/math/Math.h>

namespace qelcore::utility {
namespace {

constexpr double kNanosPerSecond = 1e9;

} // namespace

HighPrecisionTime::Ticks HighPrecisionTime::GetTickCount()
{
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return static_cast<Ticks>(count.QuadPart);
}

double HighPrecisionTime::GetFrequency()
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart);
}

std::int64_t HighPrecisionTime::ConvertToNanos(Ticks ticks)
{
    return math::SaturatingCast<std::int64_t>(
        std::round(static_cast<double>(ticks) * (kNanosPerSecond / GetFrequency())));
}

HighPrecisionTime::Ticks HighPrecisionTime::ConvertFromNanos(std::int64_t nanoseconds)
{
    return math::SaturatingCast<Ticks>(
        std::round(static_cast<double>(nanoseconds) / (kNanosPerSecond / GetFrequency())));
}

} // namespace qelcore::utility
