#include <qelui/core/utility/HighPrecisionTime.h>

#include <qelui/core/math/Math.h>

#include <atomic>

namespace qelcore::utility {
namespace {

constexpr double kNanosPerSecond = 1e9;

std::atomic<HighPrecisionTime::TickSource> sTickSource = nullptr;

} // namespace

HighPrecisionTime::Ticks HighPrecisionTime::GetTickCount()
{
    if (const TickSource source = sTickSource)
        return source();
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return static_cast<Ticks>(count.QuadPart);
}

HighPrecisionTime::TickSource HighPrecisionTime::SetTickSource(TickSource source)
{
    return sTickSource.exchange(source);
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
