#include <qelui/ui/window/OS_PopupWindow.h>

#include <qelui/drawing/limner/RectMath.h>

namespace qelui::ui {

OS_PopupWindow::OS_PopupWindow(const limner::SupplierInterface* supplier) : mSupplier(supplier)
{
    UI_SetNodeID("OS_PopupWindow");
    OS_PopupWindow::UI_CreatePopupWindow({});
}

void OS_PopupWindow::UI_CreatePopupWindow(const RectF& rect)
{
    // The shadow comes with the popup class, which no other window of the library shares.
    UI_CreateWindowOfClass(kPopupClassName, L"OS_PopupWindow", /*parent=*/nullptr,
                           limner::RoundToIntegerRect(rect, limner::RectRounding::Outward), WS_POPUP | WS_CLIPCHILDREN,
                           WS_EX_NOACTIVATE | WS_EX_TOPMOST);
}

void OS_PopupWindow::UI_Activate()
{
    const HWND window = GetPlatformWindow();
    if (!window || !UI_IsShown())
        return;
    if (const HWND active = GetActiveWindow(); active != window)
        mActivatedFrom = active;
    OS_Window::UI_Activate();
}

void OS_PopupWindow::UI_Show(bool show)
{
    const HWND window = GetPlatformWindow();
    if (show || !window || !UI_IsShown()) {
        OS_Window::UI_Show(show);
        return;
    }
    // The popup hides first: its own handlers of the deactivation then see it hidden, as they do when the user
    // clicks elsewhere.
    const KeepAlive alive(this);
    const HWND previous = std::exchange(mActivatedFrom, nullptr);
    const bool wasActive = GetActiveWindow() == window;
    OS_Window::UI_Show(false);
    if (wasActive && IsWindow(previous) && IsWindowVisible(previous) && IsWindowEnabled(previous) &&
        GetActiveWindow() != previous)
        SetActiveWindow(previous);
}

} // namespace qelui::ui
