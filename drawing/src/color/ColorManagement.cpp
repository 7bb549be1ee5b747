#include <qelui/drawing/color/ColorManagement.h>

#include <qelui/core/threads/Mutex.h>
#include <qelui/drawing/color/PixelSwizzle.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/platform/monitors/OS_MonitorInfo.h>

#include <boost/numeric/conversion/cast.hpp>

#include <mutex>
#include <set>
#include <stdexcept>

namespace qelui::limner {

namespace {

/// One copy of each device name for the life of the process, so that hosts may keep and compare display ids.
const void* GetDisplayID(const char* deviceName)
{
    static qelcore::threads::Mutex sMutex;
    static std::set<std::string> sNames;
    const std::scoped_lock lock(sMutex);
    return sNames.emplace(deviceName).first->c_str();
}

std::vector<Rect32> GetMonitorRects()
{
    const utility::OS_MonitorInfo monitors(/*wholeMonitors=*/false);
    std::vector<Rect32> rects(monitors.GetMonitorCount());
    for (unsigned long i = 0; i < rects.size(); ++i) {
        if (!monitors.GetMonitorRect(i, rects[i]))
            throw std::runtime_error("Bug in MonitorInfo");
    }
    return rects;
}

/// The parts of a local rectangle on each monitor, in local coordinates.
MonitorParts SubdivideLocalRect(const Rect32& rect, const Point32& screenOffset)
{
    MonitorParts parts = SubdivideByMonitor(rect.Translated(screenOffset));
    for (auto& [part, displayID] : parts)
        part.Offset(-screenOffset);
    return parts;
}

ImageP ConvertSubregion(const SupplierInterface* supplier, const AbstractImage& image,
                        const ImageDestinationProfile& profile)
{
    const auto [width, height] = profile.GetSubregion().Size();
    const int rowBytes = boost::numeric_cast<int>(profile.GetBytesPerPixel() * width);

    // Zeroed, because an image need not write anything.
    auto block = std::make_unique<char[]>(static_cast<std::size_t>(rowBytes) * height);
    const auto owner = MakeRef<DataDeleter>(block.get(), [](void* memory) { delete[] static_cast<char*>(memory); });
    void* const pixels = block.release();

    image.Convert(profile, pixels);
    inplace_swizzle<PixelLayout::ARGB, PixelLayout::BGRA>(pixels, static_cast<std::size_t>(width) * height);
    return BufferImageP(supplier, width, height, rowBytes, PixelLayout::BGRA, pixels, owner);
}

} // namespace

std::vector<Rect32> SubdivideRect(const Rect32& rect, std::span<const Rect32> areas)
{
    std::vector<Rect32> parts;
    for (const Rect32& area : areas) {
        if (area.Intersects(rect))
            parts.push_back(area.Intersection(rect));
    }
    return parts;
}

MonitorParts SubdivideByMonitor(const Rect32& screenRect)
{
    MonitorParts parts;
    for (const Rect32& part : SubdivideRect(screenRect, GetMonitorRects()))
        parts.emplace_back(part, GetDisplayID(utility::GetMonitorInfoFromRect(part).szDevice));
    return parts;
}

void PaintColorManagedRect(Limner& limner, const RectF& rect, const Point32& screenOffset, AbstractColorPtr color)
{
    Require(color);
    ColorDestinationProfile profile;
    for (const auto& [part, displayID] : SubdivideLocalRect(RoundToIntegerRect(rect), screenOffset)) {
        profile.SetDisplayID(displayID);
        limner.GetSurface()->PaintRect(color->Convert(profile), RectF(part));
    }
}

void PaintColorManagedImage(Limner& limner, const RectF& rect, const Point32& screenOffset, AbstractImagePtr image)
{
    Require(image);
    ImageDestinationProfile profile;
    profile.SetBounds(RoundToIntegerRect(rect));
    for (const auto& [part, displayID] : SubdivideLocalRect(profile.GetBounds(), screenOffset)) {
        profile.SetDisplayID(displayID);
        profile.SetSubregion(part);
        limner.GetSurface()->DrawImage(ConvertSubregion(limner.GetSupplier(), *image, profile), PointF(part.Origin()));
    }
}

} // namespace qelui::limner
