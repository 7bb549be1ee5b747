#include <qelui/ui/window/OS_Window.h>

#include <qelui/drawing/limner/RectMath.h>
#include <qelui/platform/win32/Conversions.h>

namespace qelui::ui {

using utility::QELtoWIN;
using utility::WINtoQEL;

namespace {

constexpr UINT kKeepOrderAndActivation = SWP_NOZORDER | SWP_NOACTIVATE;

/// Where the client area of `window` starts in that of `other`; a null `other` is the screen.
Point32 GetClientOriginIn(HWND window, HWND other)
{
    POINT origin{};
    MapWindowPoints(window, other, &origin, 1);
    return WINtoQEL(origin);
}

/// The window's frame in the coordinates that SetWindowPos takes.
Rect32 GetFrameInParent(HWND window)
{
    RECT frame{};
    GetWindowRect(window, &frame);
    MapWindowPoints(HWND_DESKTOP, GetAncestor(window, GA_PARENT), reinterpret_cast<POINT*>(&frame), 2);
    return WINtoQEL(frame);
}

} // namespace

Rect32 OS_Window::UI_GetLocalRect(bool inParent) const
{
    RECT client{};
    if (!mWindow || !GetClientRect(mWindow, &client))
        return {};
    return WINtoQEL(client).Translated(inParent ? GetClientOriginIn(mWindow, GetParent(mWindow)) : Point32());
}

RectF OS_Window::UI_GetLocalRectF(bool inParent) const
{
    return RectF(UI_GetLocalRect(inParent));
}

void OS_Window::UI_SetLocalRect(const Rect32& rect)
{
    if (mWindow && rect != GetFrameInParent(mWindow))
        SetWindowPos(mWindow, nullptr, rect.x, rect.y, rect.width, rect.height, kKeepOrderAndActivation);
}

void OS_Window::UI_SetLocalRectF(const RectF& rect)
{
    UI_SetLocalRect(limner::RoundToIntegerRect(rect, limner::RectRounding::Nearest));
}

void OS_Window::UI_Move(const Point32& position)
{
    if (mWindow)
        SetWindowPos(mWindow, nullptr, position.x, position.y, 0, 0, SWP_NOSIZE | kKeepOrderAndActivation);
}

ScaleMatrixF OS_Window::UI_GetSelfToParentMatrix() const
{
    // A sub-view that holds a window stands exactly over it.
    const UI_Node* parent = UI_GetParentNode();
    if (!mWindow || (parent && parent->UI_IsSubView()))
        return {};
    const auto* parentWindow = dynamic_cast<const OS_Window*>(parent);
    const HWND space = parentWindow ? parentWindow->GetPlatformWindow() : HWND_DESKTOP;
    return ScaleMatrixF::Translation(PointF(GetClientOriginIn(mWindow, space)));
}

Rect32 OS_Window::UI_GetGlobalStructureRect() const
{
    return UI_GetGlobalStructureRect(mWindow);
}

Rect32 OS_Window::UI_GetGlobalStructureRect(HWND window)
{
    RECT frame{};
    return window && GetWindowRect(window, &frame) ? WINtoQEL(frame) : Rect32();
}

void OS_Window::UI_SetGlobalStructureRect(const Rect32& rect)
{
    if (!mWindow)
        return;
    const KeepAlive self(this);
    const ScValue pending(mPendingStructureRect, rect);
    if (!RestoreMaximizedTo(rect)) {
        SetWindowPos(mWindow, nullptr, rect.x, rect.y, rect.width, rect.height,
                     kKeepOrderAndActivation | SWP_FRAMECHANGED);
    }
}

bool OS_Window::RestoreMaximizedTo(const Rect32& rect)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (UI_GetWindowExStyleFlags().Test(WS_EX_TOOLWINDOW) || !IsZoomed(mWindow) ||
        !GetWindowPlacement(mWindow, &placement))
        return false;

    placement.showCmd = SW_RESTORE;
    placement.rcNormalPosition = QELtoWIN(rect);
    SetWindowPlacement(mWindow, &placement);
    // A placement counts from the work area, so a task bar at the top or left makes it miss.
    return UI_GetGlobalStructureRect() == rect;
}

} // namespace qelui::ui
