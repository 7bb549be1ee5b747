/*
 * Opens real windows and reads back the pixels they show. The constructor creates and shows the
 * window and waits until it has settled, so a test can read at once; both readers first bring the
 * painting up to date and then go through a window DC that is released on return.
 */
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

std::vector<Pixel> TestWindow::ReadPixels()
{
    const HWND window = GetPlatformWindow();
    UI_UpdateNow(ui::kUpdatePaint);
    const Rect32 client = UI_GetLocalRect();
    const auto width = static_cast<int>(client.width), height = static_cast<int>(client.height);
    const PixelProbe probe(width, height);
    const HDC dc = GetDCEx(window, nullptr, DCX_CACHE);
    const ScExit release([&] { ReleaseDC(window, dc); });
    // The copy lets the whole client area be read from memory, without a GetPixel call per point.
    BitBlt(probe.GetDC(), 0, 0, width, height, dc, 0, 0, SRCCOPY);
    return probe.GetPixels();
}

namespace {

constexpr limner::ColorRGBA kWhite{1, 1, 1, 1};

} // namespace

void TestWindow::UI_Draw(limner::Limner* limner) const
{
    // White goes first, so that places no node paints read as white instead of old content.
    limner->GetSurface()->PaintRect(kWhite, UI_GetLocalRectF());
    OS_Window::UI_Draw(limner);
}

void LayeredTestWindow::UI_Draw(limner::Limner* limner) const
{
    UI_DispatchDrawFromRoot(kWhite, limner, /*useLayer=*/true);
}

} // namespace qelui::testing
