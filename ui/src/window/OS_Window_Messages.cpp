#include <qelui/ui/window/OS_Window.h>

#include "touch/TouchSystem.h"
#include "window/MessageParameters.h"
#include "window/PostedTouches.h"

#include <qelui/drawing/gdiplus/OSSupplier.h>
#include <qelui/platform/win32/Conversions.h>
#include <qelui/ui/input/MultiTouchEvent.h>
#include <qelui/ui/input/RecorderHooks.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/InputState.h>

namespace qelui::ui {

namespace {

/// Recognises a minimised window that comes back at its old size, which needs no new layout.
struct MinimizeFilter {
    HWND window = nullptr;
    Point32 clientSize;
};

MinimizeFilter sMinimized;

LRESULT CallDefaultProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // An adopted window may be an 8-bit one, and so are the strings in its messages then.
    return (IsWindowUnicode(window) ? &DefWindowProcW : &DefWindowProcA)(window, message, wParam, lParam);
}

/// Answers 0 for a message that was handled; the result says whether default handling is still needed.
bool FinishIf(bool handled, OS_Event& event)
{
    if (handled)
        event.SetResult(0);
    return !handled;
}

HWND FindTopVisibleWindowOfThread(DWORD thread)
{
    HWND window = GetTopWindow(nullptr);
    while (window && !(GetWindowThreadProcessId(window, nullptr) == thread && IsWindowVisible(window)))
        window = GetWindow(window, GW_HWNDNEXT);
    return window;
}

} // namespace

LRESULT CALLBACK OS_Window::StaticOSWindowWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    GuardedCall([&] { StaticOSWindowWndProcImpl(window, message, wParam, lParam, result); });
    return result;
}

void OS_Window::StaticOSWindowWndProcImpl(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    OS_Window* node = nullptr;
    if (message == WM_NCCREATE) {
        node = static_cast<OS_Window*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (!node)
            return;
        node->UI_AttachOSWindow(window);
        ConfigureGestures(window);
    } else if (node = UI_GetWindow(window); !node || node->mDestroyingWindow) {
        // A node that is being destroyed hears nothing more: its children's windows, destroyed in its own, tell it
        // that they go.
        result = CallDefaultProcedure(window, message, wParam, lParam);
        return;
    }

    const KeepAlive keepNode(node);
    if (message == WM_CLOSE && node->UI_GetParentContainer()) {
        SetFocus(nullptr);
        UI_Container* container = node->UI_GetParentContainer();
        if (container && !container->ChildRequestRemove(node))
            return;
    }

    OS_Event event(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The handle is about to be reused, so the node lets go of it whatever its handler does.
        const WNDPROC adopted = node->mAdoptedProcedure;
        const bool handled = GuardedCall([&] { node->UI_HandleOSEvent(&event); });
        node->EndDeferredDetach(); // a window on its way out has nothing left to do
        node->UI_DetachOSWindow();
        // An adopted window's class frees what it keeps for the window; unlinked, it finds no node to hand it to.
        if (adopted)
            (IsWindowUnicode(window) ? &CallWindowProcW : &CallWindowProcA)(adopted, window, message, wParam, lParam);
        node->UI_PostClose();
        if (!handled)
            return;
    } else {
        node->UI_HandleOSEvent(&event);
        if (message == WM_DESTROY)
            node->UI_DuringClose();
    }
    result = event.GetResult();
}

void OS_Window::UI_HandleOSEvent(OS_Event* event)
{
    if (UI_DispatchEvent(event))
        UI_DefaultHandleOSEvent(event);
}

void OS_Window::UI_DefaultHandleOSEvent(OS_Event* event)
{
    if (const auto clientFunction = UI_GetClientOSEventFunc())
        clientFunction(event);
    else
        event->SetResult(
            CallDefaultProcedure(event->GetHWnd(), event->GetMsg(), event->GetWParam(), event->GetLParam()));
}

bool OS_Window::UI_DispatchEvent(OS_Event* event)
{
    constexpr bool kDone = false;
    constexpr bool kNeedsDefault = true;

    UI_NodeManager* manager = UI_NodeManager::Get();
    const WPARAM wParam = event->GetWParam();
    switch (event->GetMsg()) {
    case WM_PAINT:
        return FinishIf(UI_Paint(event), *event);
    case kFlushInvalidationsMessage:
        FlushPostedInvalidations();
        return kDone;
    case WM_PRINTCLIENT:
        return FinishIf(HandlePrintClient(*event), *event);
    case WM_DISPLAYCHANGE:
        limner::ForgetDisplayFormat();
        break;
    case WM_ERASEBKGND:
        if (!UI_SupportsLimner())
            break;
        event->SetResult(UI_PaintBackground(event));
        return kDone;

    case WM_SIZE:
        HandleSize(*event);
        break;
    case WM_SIZING:
        HandleSizing(*event);
        break;
    case WM_GETMINMAXINFO:
        if (mPendingStructureRect) {
            reinterpret_cast<MINMAXINFO*>(event->GetLParam())->ptMaxTrackSize =
                utility::QELtoWIN(mPendingStructureRect->Size());
        }
        return FinishIf(mPendingStructureRect.has_value(), *event);
    case WM_SYSCOMMAND:
        if (wParam == SC_MINIMIZE)
            sMinimized.clientSize = OS_Window::UI_GetLocalRect(/*inParent=*/false).Size();
        break;
    case WM_ENTERSIZEMOVE:
        if (manager)
            manager->BeginUserResizing(this, true);
        break;
    case WM_EXITSIZEMOVE:
        if (manager)
            manager->EndUserResizing(this, true);
        break;

    case WM_ACTIVATE:
        HandleActivate(*event);
        return kDone;
    case WM_ACTIVATEAPP:
        UI_DefaultHandleOSEvent(event);
        if (manager)
            manager->SetApplicationFrontmost(wParam != 0);
        return kDone;
    case WM_MOUSEACTIVATE:
        return !HandleMouseActivate(*event);
    case WM_SETFOCUS:
        UI_GainKeyboardFocusFromOS();
        break;
    case WM_KILLFOCUS:
        UI_OSKillFocus(reinterpret_cast<HWND>(wParam));
        break;
    case WM_COMMAND:
        HandleCommand(*event);
        break;

    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        return FinishIf(UI_DispatchKeyboardEventFromOS(event), *event);
    case WM_IME_CHAR:
        return FinishIf(HandleIMEChar(*event), *event);

    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_MOUSELEAVE:
        return FinishIf(UI_DispatchMouseEventFromOS(event), *event);
    case WM_SETCURSOR:
        return FinishIf(HandleSetCursor(), *event);
    case WM_CAPTURECHANGED:
        // The message also comes when a second capture takes the mouse for the window that has it.
        if (manager && reinterpret_cast<HWND>(event->GetLParam()) != mWindow)
            manager->EndInputCapture(/*cancel=*/true);
        break;

    case WM_GESTURE:
    case WM_TOUCH:
    case kTabletFlickMessage:
        return FinishIf(UI_DispatchGestureFromOS(event), *event);
    case kPostedTouchMessage:
        if (const auto touches = TakePostedTouchEvent(event->GetHWnd(), wParam))
            UI_DispatchMouseEvent(*touches, /*skipOSChildren=*/true);
        break;

    case WM_TIMER:
        return FinishIf(UI_DispatchPossibleTimer(reinterpret_cast<UI_NodeTimerData*>(wParam)), *event);
    case WM_ENDSESSION:
        // Without wParam the session goes on: another program refused to let it end.
        if (const auto record = GetRecorderHooks().sessionEnding; record && wParam)
            record();
        break;
    }
    return kNeedsDefault;
}

void OS_Window::HandleSize(OS_Event& event)
{
    if (event.GetWParam() == SIZE_MINIMIZED) {
        sMinimized.window = event.GetHWnd();
        return;
    }
    const Point32 size = UnpackPoint(event.GetLParam());
    if (sMinimized.window == event.GetHWnd()) {
        sMinimized.window = nullptr;
        if (size == sMinimized.clientSize)
            return;
    }
    UI_SizeChanged(RectF({}, PointF(size)));
    event.SetResult(0);
}

void OS_Window::HandleSizing(OS_Event& event)
{
    RECT& frame = *reinterpret_cast<RECT*>(event.GetLParam());
    const Point32 chrome = UI_IsClientAreaConstrainedDuringLiveResize() ? UI_GetWindowChromeSize() : Point32();
    const Point32 size = UI_HandleConstrainDuringLiveResize(utility::WINtoQEL(frame).Size() - chrome) + chrome;

    // The edges that the user drags give way; the opposite ones stay.
    const WPARAM edge = event.GetWParam();
    const bool dragsLeft = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    const bool dragsTop = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    const Point32 opposite = Point32(frame.right, frame.bottom) - size;
    frame = utility::QELtoWIN(Rect32({dragsLeft ? opposite.x : frame.left, dragsTop ? opposite.y : frame.top}, size));
    event.SetResult(0);
}

void OS_Window::HandleActivate(OS_Event& event)
{
    switch (LOWORD(event.GetWParam())) {
    case WA_ACTIVE:
        UI_ActivationChanged(WindowActivation::Activated);
        break;
    case WA_CLICKACTIVE:
        UI_ActivationChanged(WindowActivation::ClickActivated);
        break;
    case WA_INACTIVE:
        UI_ActivationChanged(WindowActivation::Deactivated);
        break;
    }

    // The default handling gives the focus to the window itself; a node inside that had it gets it back.
    UI_NodeManager* manager = UI_NodeManager::Get();
    UI_Node* leaf = manager ? manager->GetKeyboardFocusLeafNode() : nullptr;
    const KeepAlive keepLeaf(leaf);
    const bool leafWasInside = leaf && leaf->UI_IsChildOf(*this);
    UI_DefaultHandleOSEvent(&event);
    if (leafWasInside) {
        UI_Node* receiver = leaf->UI_GetParentNode() && leaf->UI_IsShown() ? leaf : this;
        receiver->UI_GainKeyboardFocus(FocusChangeReason::Programmatic);
    }
}

bool OS_Window::HandleMouseActivate(OS_Event& event)
{
    const UI_NodeManager* manager = UI_NodeManager::Get();
    if (!manager || !manager->IsSuspendingOSMouseActivates())
        return !FinishIf(UI_DoMouseActivate(), event);

    const auto clicked = reinterpret_cast<HWND>(event.GetWParam());
    if (GetForegroundWindow() == clicked) {
        event.SetResult(0);
        return true;
    }
    if (!manager->IsApplicationFrontmost()) {
        HWND front = manager->GetSuspendOSMouseActivatePlatformWindow();
        if (!front)
            front = FindTopVisibleWindowOfThread(GetWindowThreadProcessId(clicked, nullptr));
        if (front)
            SetForegroundWindow(front);
    }
    event.SetResult(MA_NOACTIVATEANDEAT);
    return true;
}

bool OS_Window::HandleSetCursor()
{
    if (const UI_NodeManager* manager = UI_NodeManager::Get(); manager && manager->HasModalWindow()) {
        const OS_Window* modal = manager->GetModalWindow();
        if (!modal || (modal != this && !UI_IsChildOf(*modal)))
            return false;
    }

    const Point32 point = utility::GlobalToLocal(mWindow, GetGlobalMousePosition());
    if (!UI_GetLocalRect(/*inParent=*/false).Contains(point))
        return false;
    if (UI_DispatchCursor(PointF(point), utility::GetRecentEventModKeys(), /*skipOSChildren=*/true))
        return true;
    if (UI_GetParentNode())
        return false;

    // The window class has no cursor, so the last one set would stay.
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    return true;
}

void OS_Window::HandleCommand(const OS_Event& event)
{
    constexpr WORD kFromMenu = 0;

    const WORD notification = HIWORD(event.GetWParam());
    if (notification == kFromMenu) {
        if (const auto record = GetRecorderHooks().menuCommand)
            record(this, LOWORD(event.GetWParam()));
        return;
    }
    if (notification != EN_SETFOCUS && notification != EN_KILLFOCUS)
        return;

    const auto editControl = reinterpret_cast<HWND>(event.GetLParam());
    OS_Window* editNode = editControl && UI_IsOSWindowType(editControl) ? UI_GetWindow(editControl) : nullptr;
    OS_Window* target = editNode ? editNode : this;
    if (notification == EN_SETFOCUS)
        target->UI_OSSetFocus(/*suspendOSFocusUpdates=*/target == this);
    else
        target->UI_OSKillFocus(nullptr);

    if (GetWindowLongW(editControl, GWL_STYLE) & ES_READONLY)
        (notification == EN_SETFOCUS ? &HideCaret : &ShowCaret)(editControl);
}

} // namespace qelui::ui
