#pragma once

#include <qelui/platform/monitors/MonitorInfo.h>

#include <list>

namespace qelui::utility {

/// The system's monitors. Make one on the stack where it is needed.
class QELUI_API OS_MonitorInfo : public MonitorInfo {
public:
    /// Without `wholeMonitors` the rectangles leave out the taskbar. The list is empty until Update.
    explicit OS_MonitorInfo(bool wholeMonitors = false);

    void Update() const override;

    /// The identity points at the monitor's device name, a zero-terminated 8-bit string.
    const void* GetMonitorIDFromRect(const Rect32& rect) const override;

private:
    static BOOL CALLBACK MonitorEnumProc(HMONITOR monitor, HDC dc, RECT* bounds, LPARAM context);

    mutable std::list<MONITORINFOEXA> mIdentities;
};

/// The system's record of the monitor nearest to the rectangle; its device name is empty when that cannot be read.
QELUI_API MONITORINFOEXA GetMonitorInfoFromRect(const Rect32& rect);

} // namespace qelui::utility
