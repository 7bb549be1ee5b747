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

} // namespace qelui::ui
