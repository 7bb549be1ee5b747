#pragma once

#include <qelui/platform/Types.h>

#include <deque>

namespace qelcore::proplist {
class PropList;
}

namespace qelui::utility {

/// Where the monitors are, in screen coordinates, the primary one first. A subclass supplies the list in Update;
/// OS_MonitorInfo is the one for the real monitors.
///
/// Every operation sees the monitors as they are at the call, except the two GetMonitorRectFrom... lookups, which use
/// the list of the last update.
class QELUI_API MonitorInfo {
public:
    /// Without `wholeMonitors` the rectangles leave out the taskbar.
    explicit MonitorInfo(bool wholeMonitors = false) : mWholeMonitors(wholeMonitors) {}
    virtual ~MonitorInfo() = default;
    MonitorInfo(const MonitorInfo&) = delete;
    MonitorInfo& operator=(const MonitorInfo&) = delete;

    /// Makes the list anew. Here that leaves it empty.
    virtual void Update() const;

    /// How many monitors the list of the last Update holds.
    unsigned long GetMonitorCount() const;
    /// False when there is no such monitor.
    bool GetMonitorRect(unsigned long index, Rect32& rect) const;

    /// The monitor that holds the point, or else, unless `exactOnly`, the nearest. Empty when there is none.
    Rect32 GetMonitorRectFromPoint(const Point32& point, bool exactOnly = false) const;
    /// The monitor that shows most of the rectangle, or else the nearest. Empty when there is none.
    Rect32 GetMonitorRectFromRect(const Rect32& rect) const;

    /// Moves the point right and down until no monitor reaches beyond it. False when there are no monitors.
    bool GetMaxBottomRight(Point32& point) const;

    /// Whether some monitor shows at least a pixel of the rectangle.
    virtual bool IsRectVisible(const Rect32& rect) const;
    /// Moves a window's rectangle that no monitor shows until it reaches 100 pixels into the nearest, and answers
    /// whether it had to. Without `wholeHeight` only its top 10 pixels count, by which the user drags it.
    virtual bool EnsureRectIsVisible(Rect32* rect, bool wholeHeight) const;

    /// Identifies the monitor nearest to the rectangle, for as long as this object lives.
    virtual const void* GetMonitorIDFromRect(const Rect32& rect) const = 0;

    static constexpr char kMonitorCountKey[] = "NumMonitors";
    /// "Monitor-N".
    static StdString MonitorKey(std::size_t index);

    /// Writes the count, unsigned, and each monitor's rectangle under its key.
    void SaveToPropList(qelcore::proplist::PropList& list) const;
    /// Whether the saved monitors are the present ones, in any order.
    bool Equals(const qelcore::proplist::PropList& list) const;

protected:
    mutable std::deque<Rect32> mMonitorRects;
    const bool mWholeMonitors;
};

} // namespace qelui::utility
