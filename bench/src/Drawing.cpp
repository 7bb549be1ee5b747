// What a surface and a font add to the GDI+ calls under them.

#include "Benchmark.h"

#include <qelui/drawing/gdiplus/OSSurfaceInterface.h>
#include <qelui/testing/PixelProbe.h>

namespace qelui::bench {
namespace {

using namespace Gdiplus::DllExports;
using namespace limner;

constexpr int kRepeats = 100;
constexpr ColorRGBA kInk{0.2f, 0.4f, 0.6f};
constexpr Gdiplus::ARGB kNativeInk = 0xFF336699;
constexpr wchar_t kFamily[] = L"Tahoma";
constexpr float kFontSize = 11;
constexpr const wchar_t* kLabels[] = {L"OK", L"Cancel", L"Opacity", L"Blend mode", L"Show grid"};

std::function<void()> Repeated(std::function<void()> work)
{
    return [work] {
        for (int round = 0; round < kRepeats; ++round)
            work();
    };
}

/// A window surface, and the graphics under it for the bare calls.
struct Canvas {
    Canvas() { GdipCreateSolidFill(kNativeInk, nativeBrush.Receive()); }

    testing::PixelProbe probe{200, 100};
    const SupplierInterface* supplier = testing::PixelProbe::GetSupplier();
    SurfaceInterface& surface = *probe.GetSurface();
    Gdiplus::GpGraphics* graphics = dynamic_cast<OSSurfaceInterface&>(surface).GetOutputGraphics();
    BrushP brush{supplier, kInk};
    OwnedSolidFill nativeBrush;
};

struct TextCanvas : Canvas {
    TextCanvas()
    {
        OwnedFontFamily family;
        GdipCreateFontFamilyFromName(kFamily, nullptr, family.Receive());
        GdipCreateFont(family.Get(), kFontSize, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel, nativeFont.Receive());
        Require(nativeFont);
    }

    FontP font{supplier, kFamily, nullptr, kFontSize};
    OwnedFont nativeFont;
};

double MeasureShapes()
{
    constexpr RectF kRect(4, 4, 80, 20);
    constexpr PointF kCenter(120, 40);
    constexpr float kRadius = 10;
    constexpr PointF kImageOrigin(10, 50);
    constexpr int kImageSide = 16;

    Canvas canvas;
    const PenP pen(canvas.supplier, kInk);
    const PathP disc(canvas.supplier);
    disc->AddArc(kCenter, kRadius, 0, 360);
    const SurfaceP picture(canvas.supplier, kImageSide, kImageSide, false);
    picture->PaintRect(kInk, {2, 2, 12, 12});
    const ImageInterfacePtr image = picture->GetSurfaceImage();
    const auto throughSurface = [&] {
        canvas.surface.PaintRect(kInk, kRect);
        canvas.surface.FillPath(canvas.brush, disc);
        canvas.surface.StrokePath(pen, disc);
        canvas.surface.DrawImage(*image, kImageOrigin);
    };

    OwnedPen nativePen;
    GdipCreatePen1(kNativeInk, 1, Gdiplus::UnitWorld, nativePen.Receive());
    OwnedPath nativeDisc;
    GdipCreatePath(Gdiplus::FillModeWinding, nativeDisc.Receive());
    constexpr float kToShiftedCorner = kRadius + 0.5f;
    GdipAddPathArc(nativeDisc.Get(), kCenter.x - kToShiftedCorner, kCenter.y - kToShiftedCorner, 2 * kRadius,
                   2 * kRadius, 0, 360);
    Gdiplus::GpBitmap* const nativeImage = dynamic_cast<OSImageInterface&>(*image).GetNative();
    const auto bare = [&] {
        GdipFillRectangle(canvas.graphics, canvas.nativeBrush.Get(), kRect.x, kRect.y, kRect.width, kRect.height);
        GdipFillPath(canvas.graphics, canvas.nativeBrush.Get(), nativeDisc.Get());
        GdipDrawPath(canvas.graphics, nativePen.Get(), nativeDisc.Get());
        GdipDrawImageRect(canvas.graphics, nativeImage, kImageOrigin.x, kImageOrigin.y, kImageSide, kImageSide);
    };

    throughSurface();
    const auto pixels = canvas.probe.GetPixels();
    canvas.probe.Clear();
    bare();
    Require(canvas.probe.GetPixels() == pixels);
    return TimeRatio(Repeated(throughSurface), Repeated(bare));
}

double MeasureText()
{
    TextCanvas canvas;
    const auto throughSurface = [&] {
        for (const wchar_t* label : kLabels)
            canvas.surface.DrawString(canvas.brush, canvas.font, label, {10, 30});
    };
    const auto bare = [&] {
        const Gdiplus::RectF layout(10, 20, 0, 0);
        for (const wchar_t* label : kLabels)
            GdipDrawString(canvas.graphics, label, kWholeText, canvas.nativeFont.Get(), &layout, nullptr,
                           canvas.nativeBrush.Get());
    };
    return TimeRatio(Repeated(throughSurface), Repeated(bare));
}

double MeasureCachedWidths()
{
    TextCanvas canvas;
    const auto cached = [&] {
        for (const wchar_t* label : kLabels)
            Consume(canvas.surface.MeasureStringWidth(canvas.font, label));
    };
    const auto bare = [&] {
        const Gdiplus::RectF layout;
        Gdiplus::RectF bounds;
        for (const wchar_t* label : kLabels)
            GdipMeasureString(canvas.graphics, label, kWholeText, canvas.nativeFont.Get(), &layout, nullptr, &bounds,
                              nullptr, nullptr);
    };
    return TimeRatio(Repeated(cached), Repeated(bare));
}

const Figure kShapes{"draw.shapes_overhead", 1.15, MeasureShapes};
const Figure kText{"draw.text_overhead", 1.5, MeasureText};
const Figure kCachedMeasure{"draw.cached_measure", 0.05, MeasureCachedWidths};

} // namespace
} // namespace qelui::bench
