#include <qelui/ui/menu/PopupMenus.h>

#include "menu/MenuPlacement.h"

#include <qelui/drawing/limner/RectMath.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/platform/win32/Conversions.h>
#include <qelui/platform/win32/Handles.h>
#include <qelui/ui/input/RecorderHooks.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/InputState.h>
#include <qelui/ui/window/OS_Window.h>
#include <qelui/ui/window/UI_SuspendToolTips.h>

namespace qelui::ui {

using namespace utility;

namespace {

constexpr UINT kAnswerTheCommand = TPM_RETURNCMD | TPM_NONOTIFY;

HWND GetOwnerWindow(const UI_Node& node)
{
    const UI_Node* owner = node.UI_ReceivesEventsFromOS() ? &node : node.UI_GetParentEventRecipientNode();
    return CheckedDynamicCast<OS_Window>(owner)->GetPlatformWindow();
}

long MeasureWidestText(const OS_Menu& menu, HWND owner)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    const UniqueFont font(CreateFontIndirectW(&metrics.lfMenuFont));
    const ScWindowDC dc(owner);
    SetMapMode(dc.Get(), MM_TEXT);
    const ScSelectObject selectFont(dc.Get(), font.get());

    long widest = 0;
    for (long position = 0, count = menu.Size(); position < count; ++position) {
        const UTF16String text = menu.GetItemText(position);
        if (SIZE extent; GetTextExtentPoint32W(dc.Get(), text.c_str(), SaturatingCast<int>(text.size()), &extent))
            widest = std::max(widest, extent.cx);
    }
    return widest;
}

/// The system does not tell a menu's width before it is shown.
long EstimateMenuWidth(const OS_Menu& menu, HWND owner)
{
    constexpr long kTextPadding = 18;

    MENUINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = MIM_STYLE;
    GetMenuInfo(GetPlatformMenu(menu), &info);
    const long markColumns = (info.dwStyle & MNS_NOCHECK) ? 0 : 2 * GetSystemMetrics(SM_CXMENUCHECK);
    return MeasureWidestText(menu, owner) + markColumns + 2 * GetSystemMetrics(SM_CXEDGE) + kTextPadding;
}

/// None for a rectangle that lies on no monitor.
std::optional<Rect32> FindWorkArea(const RECT& rect)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    const HMONITOR monitor = MonitorFromRect(&rect, MONITOR_DEFAULTTONULL);
    return monitor && GetMonitorInfoW(monitor, &info) ? std::optional(WINtoQEL(info.rcWork)) : std::nullopt;
}

/// Runs `track`, which answers the command, in the sight of record and replay.
template <class Track>
unsigned long TrackAndRecord(const OS_Menu& menu, Track&& track)
{
    const auto announce = [](HMENU current) {
        if (auto hook = GetRecorderHooks().currentContextMenu)
            hook(current);
    };
    const KeepAlive alive(menu);
    announce(GetPlatformMenu(menu));
    const auto command = static_cast<unsigned long>(track());
    announce(nullptr);

    if (auto record = GetRecorderHooks().contextMenuCommand; record && command != 0)
        record(menu, command);
    return command;
}

} // namespace

unsigned long UI_DoOSPopupMenu(const OS_Menu& menu, const UI_Node& node, const RectF& rect, bool beside)
{
    const HMENU handle = GetPlatformMenu(menu);
    const HWND owner = GetOwnerWindow(node);
    // The key that opened the menu must not also choose from it.
    ConsumeNextKeyEvent();
    const UI_SuspendToolTips noToolTips;

    const Rect32 onScreen = limner::RoundToIntegerRect(node.UI_LocalToGlobalF(rect), limner::RectRounding::Outward);
    TPMPARAMS keepFree{.cbSize = sizeof(TPMPARAMS), .rcExclude = QELtoWIN(onScreen)};
    MenuPlacement placement{{onScreen.Right(), onScreen.Top()}, TPM_LEFTALIGN};
    if (!beside) {
        const std::optional<Rect32> workArea = FindWorkArea(keepFree.rcExclude);
        if (!workArea)
            return kMenuOffScreen;
        placement = PlaceMenuBelow(onScreen, EstimateMenuWidth(menu, owner), *workArea);
    }
    return TrackAndRecord(menu, [&] {
        return TrackPopupMenuEx(handle, kAnswerTheCommand | placement.alignment, placement.anchor.x, placement.anchor.y,
                                owner, &keepFree);
    });
}

unsigned long UI_DoOSContextMenu(const OS_Menu& menu, const UI_Node& node, const PointF& point)
{
    const HMENU handle = GetPlatformMenu(menu);
    const HWND owner = GetOwnerWindow(node);
    const UI_SuspendToolTips noToolTips;

    const PointF onScreen = node.UI_LocalToGlobalF(point);
    return TrackAndRecord(menu, [&] {
        return TrackPopupMenu(handle, kAnswerTheCommand | TPM_RIGHTBUTTON, RoundToInt(onScreen.x),
                              RoundToInt(onScreen.y), /*nReserved=*/0, owner, nullptr);
    });
}

unsigned long UI_DoContextMenu(const OS_Menu& menu, const UI_Node& node, const PointF& point)
{
    const UI_NodeManager::ShowingPopupMenu showing(UI_NodeManager::Get());
    return UI_DoOSContextMenu(menu, node, point);
}

unsigned long UI_DoPopupMenu(const OS_Menu& menu, const UI_Node& node, const RectF& rect, bool beside)
{
    const UI_NodeManager::ShowingPopupMenu showing(UI_NodeManager::Get());
    return UI_DoOSPopupMenu(menu, node, rect, beside);
}

} // namespace qelui::ui
