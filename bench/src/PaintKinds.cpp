// Each kind of drawing against plain GDI.

#include "PaintKinds.h"

#include "Benchmark.h"

#include <qelui/drawing/gdiplus/OSSurfaceP.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/testing/PixelProbe.h>
#include <qelui/testing/UITest.h>

namespace qelui::bench {

using namespace limner;

namespace {

constexpr Rect32 kWindowFrame{0, 0, 200, 100};
constexpr RectF kArea(10, 10, 60, 22);
// The same area as kArea, given by its edges: 10 + 60 = 70 and 10 + 22 = 32. The two must change
// together.
constexpr RECT kNativeArea{10, 10, 70, 32};
constexpr ColorRGBA kInk{0.2f, 0.4f, 0.6f};
constexpr ColorRGBA kLight{0.9f, 0.9f, 0.95f};
// kInk in bytes: 0.2, 0.4 and 0.6 of 255 are 0x33, 0x66 and 0x99.
constexpr COLORREF kNativeInk = RGB(0x33, 0x66, 0x99);
// Gradient vertices take 16 bits a channel, with the byte value in the upper half: 0.2 becomes
// 0x3300.
constexpr COLOR16 kFullChannel = 0xFF00;
constexpr float kMiddle = 0.4f;
constexpr wchar_t kFamily[] = L"Tahoma";
constexpr float kFontSize = 11;
constexpr wchar_t kLabel[] = L"Apply";
constexpr int kCalls = 1000;

// Wraps a drawing so that one call makes it 1,000 times. The result holds its own copy of the
// work, but not of what the work points to.
std::function<void()> Thousand(std::function<void()> work)
{
    return [work] {
        for (int call = 0; call < kCalls; ++call)
            work();
    };
}

COLOR16 Channel(float component)
{
    return static_cast<COLOR16>(component * kFullChannel);
}

} // namespace

// The order of the members matters: the device context needs the window, the surface the context,
// and the limner the surface. They are built from the top down and destroyed from the bottom up.
struct PaintKindCanvas::Parts {
    testing::TestWindowPtr window = [] {
        testing::GetNodeManager();
        auto made = MakeRef<testing::TestWindow>(kWindowFrame);
        testing::PumpMessages();
        return made;
    }();
    utility::ScWindowDC dc{window->GetPlatformWindow()};
    const SupplierInterface* supplier = testing::PixelProbe::GetSupplier();
    OSSurfaceP surface{supplier, dc.Get()};
    Limner limner{supplier, surface.Get()};
    utility::UniqueBrush brush{CreateSolidBrush(kNativeInk)};
    // A negative height asks for characters of 11 pixels; a positive one would set the height of
    // the whole text cell.
    utility::UniqueFont font{CreateFontW(-static_cast<int>(kFontSize), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                         DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                         DEFAULT_PITCH, kFamily)};
};

// The text state is set once and stays in the context, so the plain label pays only for DrawTextW
// at each call.
PaintKindCanvas::PaintKindCanvas() : mParts(std::make_unique<Parts>())
{
    SelectObject(mParts->dc.Get(), mParts->font.get());
    SetBkMode(mParts->dc.Get(), TRANSPARENT);
    SetTextColor(mParts->dc.Get(), kNativeInk);
}

PaintKindCanvas::~PaintKindCanvas()
{
    // The font is the first of the parts to be destroyed, and it must not be selected in the
    // context by then.
    SelectObject(mParts->dc.Get(), GetStockObject(SYSTEM_FONT));
}

// The returned function holds a pointer into this canvas, so it must not be called after the
// canvas is gone.
std::function<void()> PaintKindCanvas::Helper(PaintKind kind)
{
    Limner* limner = &mParts->limner;
    switch (kind) {
    case PaintKind::Fill:
        return [=] { utils::DrawRect(limner, kArea, kInk); };
    case PaintKind::Gradient:
        return [=] { utils::DrawGradient(limner, kArea, kInk, kLight, kMiddle, utils::kGradientBottomToTop); };
    case PaintKind::Stroke:
        return [=] { utils::DrawOutline(limner, kArea, kInk, 0, utils::kAllCorners, 1); };
    case PaintKind::Label:
        return [=] {
            utils::DrawString(limner, kFamily, kInk, kLabel, kArea, kFontSize, TextAlignment::Center,
                              TextTruncation::None, /*showUnderline=*/false, /*mnemonic=*/false);
        };
    }
    // Reached only for a value outside the enumeration; calling the empty function would throw.
    return {};
}

// The context and the brush are captured as plain handles, which the canvas still owns.
std::function<void()> PaintKindCanvas::PlainGdi(PaintKind kind)
{
    const HDC dc = mParts->dc.Get();
    const HBRUSH brush = mParts->brush.get();
    switch (kind) {
    case PaintKind::Fill:
        return [=] { FillRect(dc, &kNativeArea, brush); };
    case PaintKind::Gradient:
        return [=] {
            // A vertical fill takes the top colour from the first vertex and the bottom colour
            // from the second: light above, ink below.
            TRIVERTEX corners[] = {
                {kNativeArea.left, kNativeArea.top, Channel(kLight.red), Channel(kLight.green), Channel(kLight.blue)},
                {kNativeArea.right, kNativeArea.bottom, Channel(kInk.red), Channel(kInk.green), Channel(kInk.blue)}};
            GRADIENT_RECT rect{0, 1};
            GdiGradientFill(dc, corners, std::size(corners), &rect, 1, GRADIENT_FILL_RECT_V);
        };
    case PaintKind::Stroke:
        // Draws a border one unit wide with the brush, so no pen has to be selected.
        return [=] { FrameRect(dc, &kNativeArea, brush); };
    case PaintKind::Label:
        return [=] {
            // DrawTextW takes a rectangle that it may write to, hence the copy. DT_VCENTER takes
            // effect only together with DT_SINGLELINE.
            RECT area = kNativeArea;
            DrawTextW(dc, kLabel, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        };
    }
    return {};
}

namespace {

double HelperOverPlainGdi(PaintKind kind)
{
    // Both functions draw into this one canvas, which outlives them. Each side makes 1,000 calls a
    // round, so the ratio is also that of single calls.
    PaintKindCanvas canvas;
    return TimeRatio(Thousand(canvas.Helper(kind)), Thousand(canvas.PlainGdi(kind)), /*rounds=*/5);
}

const Figure kFill{"draw.fill_vs_gdi", std::nullopt, [] { return HelperOverPlainGdi(PaintKind::Fill); }};
const Figure kGradient{"draw.gradient_vs_gdi", std::nullopt, [] { return HelperOverPlainGdi(PaintKind::Gradient); }};
const Figure kStroke{"draw.stroke_vs_gdi", std::nullopt, [] { return HelperOverPlainGdi(PaintKind::Stroke); }};
const Figure kLabelFigure{"draw.label_vs_gdi", std::nullopt, [] { return HelperOverPlainGdi(PaintKind::Label); }};

} // namespace
} // namespace qelui::bench
