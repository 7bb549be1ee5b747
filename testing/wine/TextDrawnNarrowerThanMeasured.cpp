// Shows, with nothing but Windows' own calls, that under Wine GDI draws a line of text narrower than every one of its
// measures of the line, and that GDI+ on a window draws opaque text GDI's narrow way but translucent text as wide as
// it measures it. For a few words in Tahoma at 11 and 13 pixels it prints GDI+'s measured width, GDI's measured width
// (GetTextExtentPoint32W; GetCharWidth32W and the glyphs' cell increments agree with it), and how far the ink reaches
// from the origin when GDI draws the line with ExtTextOutW and when GDI+ draws it on a window, opaque and at half
// alpha.
//
//   scripts/build wine_text_drawn_narrower_than_measured
//   scripts/wine build/checked/bin/wine_text_drawn_narrower_than_measured.exe
//
// Under Wine 8 "Details" at 11 pixels measures 37 (GDI+) and 36 (GDI), GDI's own drawing and GDI+'s opaque drawing on a
// window reach 31, and GDI+'s translucent drawing reaches 36.

#include <windows.h>

#include <gdiplus.h>

#include <cstdio>
#include <cwchar>
#include <initializer_list>

namespace {

using namespace Gdiplus::DllExports;

constexpr int kWidth = 240;
constexpr int kHeight = 40;
constexpr int kOrigin = 10;
constexpr int kBaseline = 30;
constexpr unsigned kWhite = 0xFFFFFF;
constexpr Gdiplus::ARGB kOpaqueBlack = 0xFF000000;
constexpr Gdiplus::ARGB kHalfBlack = 0x80000000;

void Clear(HDC dc)
{
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

/// How far right of the origin the last pixel that is not white lies, plus one.
int InkReach(HDC dc)
{
    GdiFlush();
    int right = kOrigin - 1;
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y)
            if ((GetPixel(dc, x, y) & kWhite) != kWhite)
                right = x;
    return right + 1 - kOrigin;
}

int TextLength(const wchar_t* text)
{
    return static_cast<int>(std::wcslen(text));
}

float GdiPlusWidth(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font, const wchar_t* text)
{
    Gdiplus::GpStringFormat* format = nullptr;
    GdipStringFormatGetGenericTypographic(&format);
    const Gdiplus::RectF layout(0, 0, 1000, 1000);
    Gdiplus::RectF bounds;
    GdipMeasureString(graphics, text, TextLength(text), font, &layout, format, &bounds, nullptr, nullptr);
    return bounds.Width;
}

int GdiPlusInk(HDC dc, Gdiplus::GpFont* font, const wchar_t* text, Gdiplus::ARGB color)
{
    Clear(dc);
    Gdiplus::GpGraphics* graphics = nullptr;
    GdipCreateFromHDC(dc, &graphics);
    GdipSetTextRenderingHint(graphics, Gdiplus::TextRenderingHintSingleBitPerPixelGridFit);
    Gdiplus::GpSolidFill* brush = nullptr;
    GdipCreateSolidFill(color, &brush);
    Gdiplus::GpStringFormat* format = nullptr;
    GdipStringFormatGetGenericTypographic(&format);
    const Gdiplus::RectF layout(kOrigin, kBaseline - 20, 1000, 1000);
    GdipDrawString(graphics, text, TextLength(text), font, &layout, format, brush);
    GdipDeleteBrush(brush);
    GdipDeleteGraphics(graphics);
    return InkReach(dc);
}

} // namespace

int main()
{
    ULONG_PTR token = 0;
    const Gdiplus::GdiplusStartupInput startup;
    if (Gdiplus::GdiplusStartup(&token, &startup, nullptr) != Gdiplus::Ok)
        return 1;

    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                                  nullptr, nullptr);
    HDC dc = GetDC(window);
    std::printf("%-10s %5s %8s %8s %8s %8s %12s\n", "text", "size", "GDI+", "GDI", "GDI ink", "opaque", "translucent");
    for (const float size : {11.0f, 13.0f}) {
        Gdiplus::GpFontFamily* family = nullptr;
        Gdiplus::GpFont* font = nullptr;
        GdipCreateFontFamilyFromName(L"Tahoma", nullptr, &family);
        GdipCreateFont(family, size, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel, &font);
        Gdiplus::GpGraphics* measuring = nullptr;
        GdipCreateFromHDC(dc, &measuring);
        LOGFONTW description{};
        GdipGetLogFontW(font, measuring, &description);
        HFONT gdiFont = CreateFontIndirectW(&description);

        for (const wchar_t* text : {L"Details", L"Hold me", L"Name", L"Week"}) {
            const float gdiPlusWidth = GdiPlusWidth(measuring, font, text);
            HGDIOBJ previous = SelectObject(dc, gdiFont);
            SIZE extent{};
            GetTextExtentPoint32W(dc, text, TextLength(text), &extent);
            Clear(dc);
            SetBkMode(dc, TRANSPARENT);
            SetTextAlign(dc, TA_BASELINE);
            ExtTextOutW(dc, kOrigin, kBaseline, 0, nullptr, text, static_cast<UINT>(TextLength(text)), nullptr);
            const int gdiInk = InkReach(dc);
            SelectObject(dc, previous);
            std::printf("%-10ls %5.0f %8.1f %8ld %8d %8d %12d\n", text, size, gdiPlusWidth, extent.cx, gdiInk,
                        GdiPlusInk(dc, font, text, kOpaqueBlack), GdiPlusInk(dc, font, text, kHalfBlack));
        }
        DeleteObject(gdiFont);
        GdipDeleteGraphics(measuring);
        GdipDeleteFont(font);
        GdipDeleteFontFamily(family);
    }
    ReleaseDC(window, dc);
    DestroyWindow(window);
    Gdiplus::GdiplusShutdown(token);
    return 0;
}
