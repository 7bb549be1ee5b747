#include <qelui/platform/win32/Conversions.h>

namespace qelui::utility {

namespace {

Rect32 Between(const Point32& topLeft, const Point32& bottomRight)
{
    return {topLeft, bottomRight - topLeft};
}

std::vector<Rect32> ReadComplexRegion(HRGN region)
{
    const DWORD byteCount = ::GetRegionData(region, 0, nullptr);
    if (byteCount < sizeof(RGNDATAHEADER))
        return {};

    // The header is as long as a whole number of rectangles, and the rectangles follow it.
    static_assert(sizeof(RGNDATAHEADER) % sizeof(RECT) == 0);
    constexpr std::size_t kHeaderLength = sizeof(RGNDATAHEADER) / sizeof(RECT);
    std::vector<RECT> data(byteCount / sizeof(RECT));
    if (!::GetRegionData(region, static_cast<DWORD>(data.size() * sizeof(RECT)),
                         reinterpret_cast<RGNDATA*>(data.data())))
        return {};

    std::vector<Rect32> rects;
    rects.reserve(data.size() - kHeaderLength);
    for (std::size_t i = kHeaderLength; i < data.size(); ++i)
        rects.push_back(WINtoQEL(data[i]));
    return rects;
}

} // namespace

Point32 GlobalToLocal(HWND window, const Point32& point)
{
    POINT native = QELtoWIN(point);
    ScreenToClient(window, &native);
    return WINtoQEL(native);
}

Rect32 GlobalToLocal(HWND window, const Rect32& rect)
{
    return Between(GlobalToLocal(window, rect.TopLeft()), GlobalToLocal(window, rect.BottomRight()));
}

Point32 LocalToGlobal(HWND window, const Point32& point)
{
    POINT native = QELtoWIN(point);
    ClientToScreen(window, &native);
    return WINtoQEL(native);
}

Rect32 LocalToGlobal(HWND window, const Rect32& rect)
{
    return Between(LocalToGlobal(window, rect.TopLeft()), LocalToGlobal(window, rect.BottomRight()));
}

std::vector<Rect32> GetRegionData(HRGN region)
{
    RECT box{};
    switch (GetRgnBox(region, &box)) {
    case SIMPLEREGION:
        return {WINtoQEL(box)};
    case COMPLEXREGION:
        return ReadComplexRegion(region);
    default:
        return {};
    }
}

} // namespace qelui::utility
