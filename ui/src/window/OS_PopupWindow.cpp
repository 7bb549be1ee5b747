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
    UI_CreateWindow(L"OS_PopupWindow", /*parent=*/nullptr,
                    limner::RoundToIntegerRect(rect, limner::RectRounding::Outward), WS_POPUP | WS_CLIPCHILDREN,
                    WS_EX_NOACTIVATE | WS_EX_TOPMOST);

    // The shadow is a style of the class, so from here on every window of the library has it.
    const HWND window = GetPlatformWindow();
    SetClassLongW(window, GCL_STYLE, static_cast<LONG>(GetClassLongW(window, GCL_STYLE) | CS_DROPSHADOW));
}

} // namespace qelui::ui
