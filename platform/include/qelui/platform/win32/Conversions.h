#pragma once

// Between the framework's geometry and the system's. For colours see <qelui/drawing/helpers/ColorConversions.h>.

#include <qelui/platform/Types.h>

#include <vector>

namespace qelui::utility {

/// The same point as the system's type; the values are not changed.
constexpr POINT QELtoWIN(const Point32& point)
{
    return {point.x, point.y};
}

/// The same point as the framework's type.
constexpr Point32 WINtoQEL(const POINT& point)
{
    return {point.x, point.y};
}

/// The same rectangle as the system's type, by its edges: right and bottom stay outside it.
constexpr RECT QELtoWIN(const Rect32& rect)
{
    return {rect.Left(), rect.Top(), rect.Right(), rect.Bottom()};
}

/// The same rectangle as the framework's type; a RECT whose right or bottom edge lies before its left or top gives a
/// rectangle of negative size.
constexpr Rect32 WINtoQEL(const RECT& rect)
{
    return Rect32::FromEdges(rect.left, rect.top, rect.right, rect.bottom);
}

/// From screen coordinates to those of the window's client area.
QELUI_API Point32 GlobalToLocal(HWND window, const Point32& point);
/// Both corners of the rectangle move by the same offset.
QELUI_API Rect32 GlobalToLocal(HWND window, const Rect32& rect);

/// From the coordinates of the window's client area to those of the screen.
QELUI_API Point32 LocalToGlobal(HWND window, const Point32& point);
/// Both corners of the rectangle move by the same offset.
QELUI_API Rect32 LocalToGlobal(HWND window, const Rect32& rect);

/// The rectangles that make up a region; none for one that is empty or cannot be read.
QELUI_API std::vector<Rect32> GetRegionData(HRGN region);

} // namespace qelui::utility
