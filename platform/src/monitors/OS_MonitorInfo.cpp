#include <qelui/platform/monitors/OS_MonitorInfo.h>

#include <qelui/platform/win32/Conversions.h>

namespace qelui::utility {

namespace {

struct Enumeration {
    std::deque<Rect32>& rects;
    bool workAreas;
};

bool IsTaskbarVisible()
{
    const HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    return taskbar && IsWindowVisible(taskbar);
}

} // namespace

OS_MonitorInfo::OS_MonitorInfo(bool wholeMonitors) : MonitorInfo(wholeMonitors)
{
    OS_MonitorInfo::Update();
}

void OS_MonitorInfo::Update() const
{
    MonitorInfo::Update();
    Enumeration enumeration{mMonitorRects, !mWholeMonitors && IsTaskbarVisible()};
    EnumDisplayMonitors(nullptr, nullptr, MonitorEnumProc, reinterpret_cast<LPARAM>(&enumeration));
}

BOOL CALLBACK OS_MonitorInfo::MonitorEnumProc(HMONITOR monitor, HDC, RECT*, LPARAM context)
{
    if (!monitor || !context)
        return FALSE;

    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info))
        return TRUE;

    return GuardedCall([&] {
        auto& [rects, workAreas] = *reinterpret_cast<Enumeration*>(context);
        const bool primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
        rects.insert(primary ? rects.begin() : rects.end(), WINtoQEL(workAreas ? info.rcWork : info.rcMonitor));
    });
}

const void* OS_MonitorInfo::GetMonitorIDFromRect(const Rect32& rect) const
{
    const MONITORINFOEXA info = GetMonitorInfoFromRect(rect);
    for (const MONITORINFOEXA& known : mIdentities) {
        if (EqualRect(&known.rcWork, &info.rcWork))
            return known.szDevice;
    }
    return mIdentities.emplace_back(info).szDevice;
}

MONITORINFOEXA GetMonitorInfoFromRect(const Rect32& rect)
{
    const RECT native = QELtoWIN(rect);
    MONITORINFOEXA info{};
    info.cbSize = sizeof info;
    GetMonitorInfoA(MonitorFromRect(&native, MONITOR_DEFAULTTONEAREST), &info);
    return info;
}

} // namespace qelui::utility
