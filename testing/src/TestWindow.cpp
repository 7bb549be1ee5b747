#include <qelui/testing/TestWindow.h>

#include <qelui/drawing/limner/Limner.h>
#include <qelui/testing/UITest.h>

namespace qelui::testing {

TestWindow::TestWindow(const Rect32& frame, DWORD style) : mSupplier(GetNodeManager().GetOSDrawSupplier())
{
    UI_SetNodeID("TestWindow");
    UI_CreateWindow(L"Test window", /*parent=*/nullptr, frame, style | WS_CLIPCHILDREN, /*exStyle=*/0);
    UI_Show(true);
    SetForegroundWindow(GetPlatformWindow());
    PumpUntilSettled();
}

COLORREF TestWindow::ReadPixel(const Point32& point)
{
    const HWND window = GetPlatformWindow();
    UI_UpdateNow(ui::kUpdatePaint);
    const HDC dc = GetDCEx(window, nullptr, DCX_CACHE); // Not clipped by child windows, unlike GetDC.
    const ScExit release([&] { ReleaseDC(window, dc); });
    return GetPixel(dc, point.x, point.y);
}

void TestWindow::UI_Draw(limner::Limner* limner) const
{
    constexpr limner::ColorRGBA kWhite{1, 1, 1, 1};
    limner->GetSurface()->PaintRect(kWhite, UI_GetLocalRectF());
    OS_Window::UI_Draw(limner);
}

} // namespace qelui::testing
