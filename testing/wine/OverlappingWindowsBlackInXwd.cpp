// Shows, with nothing but Windows' own calls, that under Wine `xwd -root` gives black where a window overlaps another
// window of the same program, although the X server shows it. It opens a red popup and, over it, a green and a blue
// one, each filled by FillRect, and keeps them open for a while, so that the screen can be read meanwhile:
//
//   scripts/build wine_overlapping_windows_black_in_xwd
//   DISPLAY=:N scripts/wine build/checked/bin/wine_overlapping_windows_black_in_xwd.exe &
//   xwd -root -silent | convert xwd:- xwd.png        # two black squares on red
//   import -window root import.png                   # a green and a blue square on red
//
// Wine gives its windows a colormap of their own. xwd, finding windows whose colormap is not the root's, reads all the
// windows of one colormap through the lowest of them, and the X server gives black for the parts of a window that its
// siblings cover. The X server's image of the root window, which is what the screen shows, holds the squares.

#include <windows.h>

#include <cstdio>
#include <iterator>

namespace {

constexpr COLORREF kColors[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
constexpr RECT kFrames[] = {{0, 0, 400, 200}, {20, 20, 120, 120}, {200, 20, 300, 120}};
constexpr UINT kShownMilliseconds = 20'000;
constexpr wchar_t kClassName[] = L"OverlappingWindow";

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    const HBRUSH brush = CreateSolidBrush(kColors[GetWindowLongPtrW(window, GWLP_USERDATA)]);
    FillRect(dc, &paint.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(window, &paint);
    return 0;
}

} // namespace

int main()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &Procedure;
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassW(&windowClass))
        return 1;
    HWND below = nullptr;
    for (LONG_PTR index = 0; index < LONG_PTR{std::size(kFrames)}; ++index) {
        const RECT& frame = kFrames[index];
        const HWND window = CreateWindowW(kClassName, L"", WS_POPUP, frame.left, frame.top, frame.right - frame.left,
                                          frame.bottom - frame.top, below, nullptr, nullptr, nullptr);
        if (!window)
            return 1;
        SetWindowLongPtrW(window, GWLP_USERDATA, index);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        UpdateWindow(window);
        if (!below)
            below = window;
    }
    std::printf("A red window with a green and a blue one over it, at the top left of the screen, for %u s\n",
                kShownMilliseconds / 1000);
    std::fflush(stdout);
    SetTimer(nullptr, 0, kShownMilliseconds, nullptr);
    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0 && message.message != WM_TIMER;)
        DispatchMessageW(&message);
    return 0;
}
