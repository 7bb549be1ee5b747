#include <qelui/controls/dialog_host/OS_Dialog.h>

#include "DialogSupport.h"
#include "DialogWindow.h"

#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/platform/monitors/OS_MonitorInfo.h>
#include <qelui/platform/win32/Conversions.h>
#include <qelui/platform/win32/Handles.h>
#include <qelui/ui/node/FindAncestor.h>

#include <algorithm>

namespace qelui::ui {

using utility::QELtoWIN;
using utility::WINtoQEL;

namespace {

/// The owner of a popup or the parent of a child window; the desktop counts as none.
HWND GetOwnerOrParent(HWND window)
{
    const HWND parent = GetParent(window);
    return parent == GetDesktopWindow() ? nullptr : parent;
}

/// The enabled ones among a dialog's owner, the owner's other windows and the owner's own owners, in that order.
std::vector<HWND> FindWindowsToDisable(HWND dialog)
{
    const HWND owner = GetOwnerOrParent(dialog);
    if (!owner)
        return {};

    std::vector<HWND> windows;
    const OS_Window* ownerNode = OS_Window::UI_GetWindow(owner);
    if (ownerNode ? ownerNode->UI_IsEnabled() : IsWindowEnabled(owner))
        windows.push_back(owner);

    const auto addIfEnabled = [&](HWND window) {
        if (IsWindowEnabled(window) && std::ranges::find(windows, window) == windows.end())
            windows.push_back(window);
    };
    for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (window != dialog && GetParent(window) == owner)
            addIfEnabled(window);
    }
    for (HWND window = GetOwnerOrParent(owner); window; window = GetOwnerOrParent(window))
        addIfEnabled(window);
    return windows;
}

/// Takes a copy of the list, as the windows' hooks may do anything. One that raises does not keep the rest as they are.
void SetWindowsEnabled(std::vector<HWND> windows, bool enabled)
{
    for (const HWND window : windows) {
        if (OS_Window* node = OS_Window::UI_GetWindow(window))
            GuardedCall([&] { node->UI_SetEnabled(enabled); });
        else if (IsWindow(window))
            EnableWindow(window, enabled);
    }
}

/// Alt+F4 going down, which the system answers by closing the window.
bool IsCloseShortcut(const OS_Event& event)
{
    return event.GetMsg() == WM_SYSKEYDOWN && event.GetWParam() == VK_F4 && (HIWORD(event.GetLParam()) & KF_ALTDOWN);
}

void TranslateAndDispatch(const MSG& message)
{
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

} // namespace

DialogOwner::DialogOwner(const UI_Node* node)
{
    const OS_Window* above = node ? FindAncestor<OS_Window>(*node) : nullptr;
    if (const OS_Window* window = above ? above : dynamic_cast<const OS_Window*>(node))
        mWindow = window->GetPlatformWindow();
}

OS_Dialog::OS_Dialog(const UTF16String& title, PointF position, const PointF& size, bool resizable, DialogOwner owner,
                     bool center, bool plainPopup, bool opaqueBackground, bool buffered, DWORD windowStyle,
                     DialogFlags flags, const ContainerFactory&)
    : mOwnerWindow(owner.GetPlatformWindow()),
      mMinimumTrackSize(GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)),
      mMaximumTrackSize(GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK))
{
    UI_SetNodeID("OS_Dialog");

    const auto words = MakeDialogTemplate(ResolveDialogStyles(resizable, plainPopup, windowStyle, flags), title);
    const HWND window =
        CreateDialogIndirectParamW(/*instance=*/nullptr, reinterpret_cast<const DLGTEMPLATE*>(words.data()),
                                   mOwnerWindow, &DialogProcedure, reinterpret_cast<LPARAM>(this));
    if (!window)
        ThrowError(ErrorLevel::Normal, kCreationFailedKey, /*group=*/0, static_cast<long>(GetLastError()));

    const Rect32 frame(RectF(position, size));
    SetWindowPos(window, nullptr, frame.x, frame.y, frame.width, frame.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    if (center)
        Center();
    if (flags.Test(kDialogShadowedPopup))
        SetClassLongW(window, GCL_STYLE, static_cast<LONG>(GetClassLongW(window, GCL_STYLE) | CS_DROPSHADOW));

    mContainer = MakeRef<UI_DialogViewContainer>(/*transparentBackground=*/plainPopup || !opaqueBackground, buffered);
    OS_Dialog::SetContentSize(size);
    // Shown any earlier, the container would flash up as a window of its own.
    ChildPushBack(mContainer);
    mContainer->UI_Show(true);
}

OS_Dialog::~OS_Dialog()
{
    GuardedCall([this] { OS_Dialog::EndModal(); });
    // Taking the container out hides it, which is no news to the host.
    mContainer->SetDialogVisibilityChangedCallback(nullptr);
}

INT_PTR CALLBACK OS_Dialog::DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        if (auto* const dialog = reinterpret_cast<OS_Dialog*>(lParam))
            dialog->UI_AttachWindow(window);
    } else if (UI_GetWindow(window)) {
        StaticOSWindowWndProc(window, message, wParam, lParam);
    }
    return FALSE;
}

// Running

void OS_Dialog::RunModal()
{
    const KeepAlive alive(this);
    const ScExit end([this] { EndModal(); });
    BeginModal();
    ModalLoop();
}

void OS_Dialog::BeginModal()
{
    if (mInModal)
        return;
    const KeepAlive alive(this);
    mModalGuard.emplace(UI_NodeManager::Get(), this);
    // From here on EndModal has something to undo, also when a hook below raises or calls it.
    mInModal = true;
    UI_Show(true);
    if (!mInModal)
        return;

    mPreviouslyActiveWindow = GetActiveWindow();
    mDisabledWindows = FindWindowsToDisable(GetPlatformWindow());
    SetWindowsEnabled(mDisabledWindows, false);
    mActivated = ActivatesWindowOnBeginModal();
    if (mActivated)
        UI_Activate();
}

void OS_Dialog::ModalLoop()
{
    for (MSG message; !mClosePosted && GetPlatformWindow() && GetMessageW(&message, nullptr, 0, 0) > 0;)
        TranslateAndDispatch(message);
}

void OS_Dialog::ModalDuring()
{
    const KeepAlive alive(this);
    for (MSG message; !mClosePosted && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        TranslateAndDispatch(message);
}

void OS_Dialog::EndModal()
{
    if (!std::exchange(mInModal, false))
        return;
    const KeepAlive alive(this);
    const ScExit pop([this] { mModalGuard.reset(); });

    // Hiding comes last: with none of its windows enabled, the application would lose the front.
    SetWindowsEnabled(std::exchange(mDisabledWindows, {}), true);
    const HWND previous = std::exchange(mPreviouslyActiveWindow, nullptr);
    if (std::exchange(mActivated, false))
        SetActiveWindow(IsWindow(previous) ? previous : nullptr);
    UI_Show(false);
}

void OS_Dialog::PostClose()
{
    // No loop waits for a dialog that was shown without one, so it closes here and may be shown and closed again.
    if (!mInModal && UI_IsShown()) {
        UI_Show(false);
        return;
    }
    mClosePosted = true;
    PostMessageW(GetPlatformWindow(), WM_NULL, 0, 0);
}

void OS_Dialog::UI_PostClose()
{
    // A window may be destroyed while the loop waits for a message.
    if (mInModal)
        PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

// Messages

void OS_Dialog::UI_HandleOSEvent(OS_Event* event)
{
    const WPARAM wParam = event->GetWParam();
    switch (event->GetMsg()) {
    case WM_CLOSE:
        OnCloseButton();
        break;
    case WM_GETMINMAXINFO: {
        auto* const limits = reinterpret_cast<MINMAXINFO*>(event->GetLParam());
        limits->ptMinTrackSize = QELtoWIN(mMinimumTrackSize);
        limits->ptMaxTrackSize = QELtoWIN(mMaximumTrackSize);
        break;
    }
    case WM_NCHITTEST:
        event->SetResult(RestrictSizingHit(DefWindowProcW(event->GetHWnd(), WM_NCHITTEST, wParam, event->GetLParam()),
                                           /*fixedWidth=*/mMinimumTrackSize.x == mMaximumTrackSize.x,
                                           /*fixedHeight=*/mMinimumTrackSize.y == mMaximumTrackSize.y));
        break;
    case WM_CHAR:
        if (wParam == kReturnCharacter)
            OnReturnKey();
        else if (wParam == kEscapeCharacter)
            OnEscapeKey();
        else
            OS_Window::UI_HandleOSEvent(event);
        break;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        // Alt with a letter is the nodes' own (mnemonics), and the system's menu must not take it. Alt+F4 that no
        // node takes closes the dialog, as it closes every window of the system, through its close box.
        if (!UI_DispatchKeyboardEventFromOS(event) && IsCloseShortcut(*event))
            OS_Window::UI_DefaultHandleOSEvent(event);
        break;
    default:
        OS_Window::UI_HandleOSEvent(event);
    }
}

bool OS_Dialog::UI_PaintBackground(OS_Event* event) const
{
    const limner::SupplierInterface* supplier = UI_GetDrawSupplier();
    if (!supplier)
        return false;

    const utility::UniqueRegion update(CreateRectRgn(0, 0, 0, 0));
    GetUpdateRgn(GetPlatformWindow(), update.get(), /*erase=*/FALSE);
    const boost::intrusive_ptr surface(
        supplier->NewWindowSurface(reinterpret_cast<HDC>(event->GetWParam()), update.get(), /*forScreen=*/true));
    const Rect32 bounds = surface->GetClipBounds();
    if (bounds == UI_GetLocalRect())
        return false; // The paint that follows covers it all.
    surface->PaintRect(GetColor(kColorBackground), RectF(bounds));
    return true;
}

// Size and place

Point32 OS_Dialog::GetFrameSize() const
{
    if (const Rect32 client = UI_GetLocalRect(); !client.IsEmpty())
        return UI_GetGlobalStructureRect().Size() - client.Size();

    // The window is smaller than its frame.
    RECT frame{};
    AdjustWindowRectEx(&frame, UI_GetWindowStyleFlags().GetWord(), /*menu=*/FALSE,
                       UI_GetWindowExStyleFlags().GetWord());
    return WINtoQEL(frame).Size();
}

void OS_Dialog::SetContentSize(PointF size)
{
    const KeepAlive alive(this);
    const Point32 present = UI_GetLocalRect().Size();
    const Point32 growth(size - PointF(present));
    UI_SetGlobalStructureRect({UI_GetGlobalStructureRect().Origin(), GetFrameSize() + present + growth});
    mContainer->UI_SetLocalRectF(UI_GetLocalRectF());
}

PointF OS_Dialog::GetMinimumSize() const
{
    return PointF(mMinimumTrackSize - GetFrameSize());
}

void OS_Dialog::SetMinimumSize(PointF size)
{
    mMinimumTrackSize = Point32(size) + GetFrameSize();
}

PointF OS_Dialog::GetMaximumSize() const
{
    return PointF(mMaximumTrackSize - GetFrameSize());
}

void OS_Dialog::SetMaximumSize(PointF size)
{
    mMaximumTrackSize = Point32(size) + GetFrameSize();
}

void OS_Dialog::Center()
{
    const utility::OS_MonitorInfo monitors;
    const Rect32 frame = UI_GetGlobalStructureRect();
    if (mOwnerWindow && !IsIconic(mOwnerWindow)) {
        UI_SetGlobalStructureRect(CenterOverOwner(frame, UI_GetGlobalStructureRect(mOwnerWindow), monitors));
        return;
    }
    Rect32 primary;
    monitors.GetMonitorRect(0, primary);
    UI_SetGlobalStructureRect(CenterOnMonitor(frame, primary));
}

} // namespace qelui::ui
