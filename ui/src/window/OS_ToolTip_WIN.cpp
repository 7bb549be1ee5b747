#include <qelui/ui/window/OS_ToolTip_WIN.h>

#include "window/ToolTipPlacement.h"

#include <qelui/platform/monitors/OS_MonitorInfo.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/platform/win32/Handles.h>
#include <qelui/ui/window/InputState.h>
#include <qelui/ui/window/OS_Window.h>

#include <commctrl.h>

namespace qelui::ui {

namespace {

HWND GetOwnerWindow(const UI_Node* owner)
{
    if (owner && !owner->UI_ReceivesEventsFromOS())
        owner = owner->UI_GetParentEventRecipientNode();
    return utility::CheckedDynamicCast<OS_Window>(owner)->GetPlatformWindow();
}

Point32 GetCursorSize()
{
    ICONINFO cursor{};
    if (!GetIconInfo(GetCursor(), &cursor))
        return {};
    const utility::UniqueBitmap mask(cursor.hbmMask);
    const utility::UniqueBitmap color(cursor.hbmColor);

    // The mask of a monochrome cursor holds two images, one above the other.
    BITMAP bitmap{};
    GetObjectW(mask.get(), sizeof(bitmap), &bitmap);
    return {bitmap.bmWidth, color ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

Rect32 GetMonitorOf(const Point32& point)
{
    return utility::OS_MonitorInfo(/*wholeMonitors=*/false).GetMonitorRectFromPoint(point, /*exactOnly=*/false);
}

Point32 GetPointOffScreen()
{
    constexpr Point32 kMargin{100, 100};
    constexpr Point32 kFarAway{100000, 100000};

    Point32 corner;
    return utility::OS_MonitorInfo(/*wholeMonitors=*/false).GetMaxBottomRight(corner) ? corner + kMargin : kFarAway;
}

} // namespace

OS_ToolTip_WIN::OS_ToolTip_WIN(const UTF16String& text, const UI_Node* owner, long width)
    : UI_ToolTip(text, owner, width)
{
    Open();
}

OS_ToolTip_WIN::OS_ToolTip_WIN(const UTF16String& text, const UI_Node* owner, const PointF& location, long width)
    : UI_ToolTip(text, owner, location, width)
{
    Open();
}

void OS_ToolTip_WIN::Open()
{
    const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    const HWND ownerWindow = GetOwnerWindow(mOwner);
    const Point32 start = GetLocation();
    mWindow.Set(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                start.x, start.y, mWidth != 0 ? mWidth : CW_USEDEFAULT, CW_USEDEFAULT, ownerWindow,
                                /*menu=*/nullptr, /*instance=*/nullptr, nullptr));
    RequireWindow();
    if (!SendTool(TTM_ADDTOOLW, 0, start))
        ThrowGenericToolTipError();
    if (mWidth > 0)
        SendMessageW(mWindow.Get(), TTM_SETMAXTIPWIDTH, 0, mWidth);

    // The tip has no size until it shows, so one that follows the pointer first shows off screen.
    MoveTo(start);
    SendTool(TTM_TRACKACTIVATE, TRUE, start);
    MoveTo(mLocation ? start : GetLocation());
}

void OS_ToolTip_WIN::UpdateTooltipText(const UTF16String& text)
{
    RequireWindow();
    if (text != mText) {
        mText = text;
        SendTool(TTM_UPDATETIPTEXTW, 0, GetLocation());
    }
    MoveTo(GetLocation());
}

void OS_ToolTip_WIN::SetLocation(const PointF& location)
{
    UI_ToolTip::SetLocation(location);
    RequireWindow();
    MoveTo(GetLocation());
}

void OS_ToolTip_WIN::RequireWindow() const
{
    if (!mWindow.Get())
        ThrowGenericToolTipError();
}

void OS_ToolTip_WIN::MoveTo(const Point32& location) const
{
    SendMessageW(mWindow.Get(), TTM_TRACKPOSITION, 0,
                 MAKELPARAM(SaturatingCast<short>(location.x), SaturatingCast<short>(location.y)));
}

LRESULT OS_ToolTip_WIN::SendTool(UINT message, WPARAM wParam, const Point32& location)
{
    TOOLINFOW tool{};
    // The control refuses the whole record unless the host has a manifest.
    tool.cbSize = offsetof(TOOLINFOW, lpReserved);
    tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = GetParent(mWindow.Get());
    tool.rect = {location.x, location.y, 0, 0};
    tool.lpszText = mText.data();
    return SendMessageW(mWindow.Get(), message, wParam, reinterpret_cast<LPARAM>(&tool));
}

Point32 OS_ToolTip_WIN::GetLocation() const
{
    const Point32 pointer = GetGlobalMousePosition();
    if (mLocation)
        return MoveTipFromUnderCursor(Round(*mLocation), Rect32(pointer, GetCursorSize()));
    if (!mWindow.Get())
        return GetPointOffScreen();
    return PlaceTipByPointer(pointer, GetTrackingOffset(), OS_Window::UI_GetGlobalStructureRect(mWindow.Get()).Size(),
                             GetMonitorOf(pointer));
}

UI_ToolTipPtr CreateUI_ToolTip(const UTF16String& text, const UI_Node* owner, long width)
{
    return MakeRef<OS_ToolTip_WIN>(text, owner, width);
}

UI_ToolTipPtr CreateUI_ToolTip(const UTF16String& text, const UI_Node* owner, const PointF& location, long width)
{
    return MakeRef<OS_ToolTip_WIN>(text, owner, location, width);
}

} // namespace qelui::ui
