#include <qelui/platform/monitors/MonitorInfo.h>

#include <qelui/core/proplist/PropListUtils.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qelui::utility {

namespace {

using qelcore::proplist::PropList;

/// The top of a window, by which the user can drag it.
constexpr long kTitleStripHeight = 10;
/// How far a window that is brought back reaches into its monitor.
constexpr long kVisibleMargin = 100;

/// Between two ranges; 0 when they touch or overlap.
double Gap(double start, double end, double otherStart, double otherEnd)
{
    return std::max({start - otherEnd, otherStart - end, 0.0});
}

/// Between the nearest points of the two.
double Distance(const Rect32& a, const Rect32& b)
{
    const double dx = Gap(a.Left(), a.Right(), b.Left(), b.Right());
    const double dy = Gap(a.Top(), a.Bottom(), b.Top(), b.Bottom());
    return std::sqrt(dx * dx + dy * dy);
}

/// Distances count in whole pixels, and the first of equals wins.
Rect32 FindNearest(const std::deque<Rect32>& monitors, const Rect32& rect)
{
    const auto nearest = std::ranges::min_element(
        monitors, {}, [&](const Rect32& monitor) { return std::floor(Distance(rect, monitor)); });
    return nearest != monitors.end() ? *nearest : Rect32();
}

/// The start that makes a range of that length reach kVisibleMargin into the monitor's.
long PullInside(long start, long length, long monitorStart, long monitorEnd)
{
    const long long highest = static_cast<long long>(monitorEnd) - kVisibleMargin;
    const long long lowest = static_cast<long long>(monitorStart) + kVisibleMargin - length;
    return SaturatingCast<long>(start > highest ? highest : std::max<long long>(start, lowest));
}

} // namespace

void MonitorInfo::Update() const
{
    mMonitorRects.clear();
}

unsigned long MonitorInfo::GetMonitorCount() const
{
    Update();
    return static_cast<unsigned long>(mMonitorRects.size());
}

bool MonitorInfo::GetMonitorRect(unsigned long index, Rect32& rect) const
{
    if (index >= GetMonitorCount())
        return false;
    rect = mMonitorRects[index];
    return true;
}

Rect32 MonitorInfo::GetMonitorRectFromPoint(const Point32& point, bool exactOnly) const
{
    for (const Rect32& monitor : mMonitorRects) {
        if (monitor.Contains(point))
            return monitor;
    }
    return exactOnly ? Rect32() : FindNearest(mMonitorRects, Rect32(point, Point32()));
}

Rect32 MonitorInfo::GetMonitorRectFromRect(const Rect32& rect) const
{
    const auto overlap = [&](const Rect32& monitor) {
        const Rect32 shared = rect.Intersection(monitor);
        return std::int64_t{shared.width} * shared.height;
    };
    const auto best = std::ranges::max_element(mMonitorRects, {}, overlap);
    return best != mMonitorRects.end() && overlap(*best) > 0 ? *best : FindNearest(mMonitorRects, rect);
}

bool MonitorInfo::GetMaxBottomRight(Point32& point) const
{
    Update();
    for (const Rect32& monitor : mMonitorRects)
        point = {std::max(point.x, monitor.Right()), std::max(point.y, monitor.Bottom())};
    return !mMonitorRects.empty();
}

bool MonitorInfo::IsRectVisible(const Rect32& rect) const
{
    Update();
    return std::ranges::any_of(mMonitorRects, [&](const Rect32& monitor) { return monitor.Intersects(rect); });
}

bool MonitorInfo::EnsureRectIsVisible(Rect32* rect, bool wholeHeight) const
{
    Update();
    if (!rect)
        return false;

    const long height = wholeHeight ? rect->height : kTitleStripHeight;
    if (IsRectVisible({rect->x, rect->y, rect->width, height}))
        return false;

    const Rect32 monitor = GetMonitorRectFromRect(*rect);
    if (monitor.IsEmpty())
        return false;
    rect->x = PullInside(rect->x, rect->width, monitor.Left(), monitor.Right());
    rect->y = PullInside(rect->y, height, monitor.Top(), monitor.Bottom());
    return true;
}

StdString MonitorInfo::MonitorKey(std::size_t index)
{
    return "Monitor-" + std::to_string(index);
}

void MonitorInfo::SaveToPropList(PropList& list) const
{
    const unsigned long count = GetMonitorCount();
    for (std::size_t index = 0; index < count; ++index)
        qelcore::proplist::utils::WriteRect32(list, MonitorKey(index), mMonitorRects[index]);
    list.SetValue(kMonitorCountKey, count);
}

bool MonitorInfo::Equals(const PropList& list) const
{
    unsigned long count = 0;
    list.GetValue(kMonitorCountKey, count);
    if (count != GetMonitorCount())
        return false;

    for (std::size_t index = 0; index < count; ++index) {
        Rect32 saved;
        if (!qelcore::proplist::utils::ReadRect32(list, MonitorKey(index), saved) ||
            std::ranges::find(mMonitorRects, saved) == mMonitorRects.end())
            return false;
    }
    return true;
}

} // namespace qelui::utility
