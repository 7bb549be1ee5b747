#include "GdiFloor.h"

namespace qelui::bench {
namespace {

constexpr wchar_t kClassName[] = L"qelui bench floor";
constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kSeparator = RGB(230, 230, 230);
constexpr COLORREF kText = RGB(0, 0, 0);
/// The line under each row, in pixels.
constexpr int kSeparatorWidth = 1;

ATOM RegisterFloorClass(WNDPROC procedure)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    return RegisterClassExW(&windowClass);
}

} // namespace

GdiFloor::GdiFloor(Rows rows)
    : mRows(std::move(rows)),
      mFont(CreateFontW(-mRows.fontSize, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, L"Tahoma")),
      mBackground(CreateSolidBrush(kBackground)),
      mSeparator(CreateSolidBrush(kSeparator))
{
    static const ATOM windowClass = RegisterFloorClass(Procedure);
    mWindow =
        CreateWindowExW(0, MAKEINTATOM(windowClass), L"Floor", WS_POPUP, mRows.frame.x, mRows.frame.y,
                        mRows.frame.width, mRows.frame.height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(mWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(mWindow, SW_SHOWNOACTIVATE);
    UpdateWindow(mWindow);
}

GdiFloor::~GdiFloor()
{
    DestroyWindow(mWindow);
    DeleteObject(mSeparator);
    DeleteObject(mBackground);
    DeleteObject(mFont);
}

void GdiFloor::Repaint() const
{
    InvalidateRect(mWindow, nullptr, /*bErase=*/FALSE);
    UpdateWindow(mWindow);
}

void GdiFloor::StepPages(int steps)
{
    for (int i = 0; i < steps; ++i) {
        MoveTop(RowsInView());
        Repaint();
    }
}

void GdiFloor::StepRows(int steps)
{
    for (int i = 0; i < steps; ++i) {
        MoveTop(1);
        ScrollWindowEx(mWindow, 0, -mRows.pitch, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
        UpdateWindow(mWindow);
    }
}

void GdiFloor::MoveTop(long rows)
{
    // Past the last rows the walk starts again at the top, as a step that moves no row would show nothing new.
    mTop += rows;
    if (mTop + RowsInView() + 1 > mRows.count)
        mTop = 0;
}

LRESULT CALLBACK GdiFloor::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto* floor = reinterpret_cast<const GdiFloor*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message != WM_PAINT || !floor)
        return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    floor->Paint(dc, paint.rcPaint);
    EndPaint(window, &paint);
    return 0;
}

void GdiFloor::Paint(HDC dc, const RECT& area) const
{
    FillRect(dc, &area, mBackground);
    const HGDIOBJ font = SelectObject(dc, mFont);
    const HGDIOBJ brush = SelectObject(dc, mSeparator);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kText);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    constexpr int separator = kSeparatorWidth;
    const int textTop = (mRows.pitch - separator - metrics.tmHeight) / 2;
    const int first = area.top / mRows.pitch;
    const int last = (area.bottom - 1) / mRows.pitch;
    for (int place = first; place <= last; ++place) {
        const long row = mTop + place;
        if (row >= mRows.count)
            break;
        const int top = place * mRows.pitch;
        PatBlt(dc, 0, top + mRows.pitch - separator, mRows.frame.width, separator, PATCOPY);
        for (int column = 0; column < mRows.columns; ++column) {
            const RECT cell{column * mRows.columnWidth, top, (column + 1) * mRows.columnWidth,
                            top + mRows.pitch - separator};
            const std::wstring text = mRows.text(row, column);
            ExtTextOutW(dc, cell.left + mRows.textInset, top + textTop, ETO_CLIPPED, &cell, text.c_str(),
                        static_cast<UINT>(text.size()), nullptr);
        }
    }
    SelectObject(dc, brush);
    SelectObject(dc, font);
}

} // namespace qelui::bench
