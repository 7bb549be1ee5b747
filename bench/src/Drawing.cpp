// What a surface and a font add to the GDI+ calls under them.

#include "Benchmark.h"

#include <qelui/drawing/gdiplus/OSSurfaceInterface.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/helpers/ShapeUtils.h>
#include <qelui/testing/PixelProbe.h>

#include <cmath>

namespace qelui::bench {
namespace {

using namespace Gdiplus::DllExports;
using namespace limner;

constexpr int kRepeats = 100;
constexpr ColorRGBA kInk{0.2f, 0.4f, 0.6f};
// The same colour as kInk: 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153, or 0x33, 0x66 and 0x99,
// behind an opaque alpha. Change the two together, or the pixel comparisons no longer hold.
constexpr Gdiplus::ARGB kNativeInk = 0xFF336699;
constexpr wchar_t kFamily[] = L"Tahoma";
constexpr float kFontSize = 11;
constexpr const wchar_t* kLabels[] = {L"OK", L"Cancel", L"Opacity", L"Blend mode", L"Show grid"};

// The work is copied into the returned function, but what it captured by reference is not, so the
// canvas must outlive the result.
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

    // The order of the members matters: the surface comes from the probe, the graphics from the
    // surface and the brush from the supplier, and members are initialised in the order of their
    // declaration.
    testing::PixelProbe probe{200, 100};
    const SupplierInterface* supplier = testing::PixelProbe::GetSupplier();
    SurfaceInterface& surface = *probe.GetSurface();
    // The cast is to a reference, so a surface of another kind throws std::bad_cast here instead
    // of giving a null pointer to the bare calls.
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
        // If either call above fails, the font stays empty, so this one check covers both the
        // family and the font.
        Require(nativeFont);
    }

    FontP font{supplier, kFamily, nullptr, kFontSize};
    OwnedFont nativeFont;
};

// Draws a rectangle, a filled disc, its outline and an image in both ways. Pens, brushes, paths
// and the image are made beforehand, so the ratio compares the drawing calls alone.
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
    // GDI+ takes an arc by the corner of its bounding box, not by its centre, and the extra half
    // pixel follows the surface's own shift. The box starts at (120 - 10.5, 40 - 10.5) = (109.5,
    // 29.5) and is 20 wide and high.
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

    // One untimed pass of each way shows that they draw the same, without which the ratio would
    // mean nothing. The probe is cleared in between, because a shape missing from the bare pass
    // would otherwise still be there from the first one.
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
        // GDI+ takes a width and height of 0 as no bounds, so the labels are neither wrapped nor
        // cut.
        const Gdiplus::RectF layout(10, 20, 0, 0);
        for (const wchar_t* label : kLabels)
            GdipDrawString(canvas.graphics, label, kWholeText, canvas.nativeFont.Get(), &layout, nullptr,
                           canvas.nativeBrush.Get());
    };
    return TimeRatio(Repeated(throughSurface), Repeated(bare));
}

// The same five labels come back in each of the 100 rounds, so a cache of widths can answer at
// least 495 of the 500 calls in a run, while the bare side lays out the text each time.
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

// What the drawing helpers that controls paint with add: a button's face, outline, fill and label.
constexpr int kHelperCalls = 1000;
constexpr RectF kArea(10, 10, 60, 22);
constexpr ColorRGBA kLight{0.9f, 0.9f, 0.95f};
// The same colour as kLight: 0.9 of 255 is 229.5, rounded up to 230 or 0xE6, and 0.95 of 255 is
// 242.25, rounded down to 242 or 0xF2.
constexpr Gdiplus::ARGB kNativeLight = 0xFFE6E6F2;
constexpr float kMiddle = 0.4f;
constexpr wchar_t kLabel[] = L"Apply";
constexpr float kUnboundedExtent = 100000;

std::function<void()> Thousand(std::function<void()> work)
{
    return [work] {
        for (int call = 0; call < kHelperCalls; ++call)
            work();
    };
}

/// The helpers, and the bare GDI+ calls that give their pixels with all that they need made beforehand.
struct HelperCanvas : TextCanvas {
    HelperCanvas()
    {
        GdipCreatePen1(kNativeInk, 1, Gdiplus::UnitWorld, nativePen.Receive());
        GdipSetPenMiterLimit(nativePen.Get(), 3);

        // The surface shifts by half a pixel what does not lie on whole pixels.
        const Gdiplus::PointF top(kArea.x - kHalf, kArea.y - kHalf), bottom(kArea.x - kHalf, kArea.Bottom() - kHalf);
        // The brush runs from the bottom edge to the top, so position 0 is the bottom. With kArea
        // that is y = 31.5, and the mixed colour lies 0.4 * 22 = 8.8 higher, at 22.7. GDI+ needs
        // the positions to rise from 0 to 1.
        const Gdiplus::ARGB colors[] = {kNativeInk, MixNative(), kNativeLight};
        const float positions[] = {0, kMiddle, 1};
        // The two end colours given here do not show, as the preset blend set next replaces them.
        GdipCreateLineBrush(&bottom, &top, kNativeLight, kNativeInk, Gdiplus::WrapModeTile, nativeGradient.Receive());
        GdipSetLinePresetBlend(nativeGradient.Get(), colors, positions, static_cast<INT>(std::size(colors)));
    }

    static Gdiplus::ARGB MixNative()
    {
        constexpr float kFull = 255;
        const ColorRGBA mean = MixColors(kInk, kLight, 0.5f);
        // Rounds to the nearest value where a bare cast would cut off: the mean green of 0.65
        // gives 165.75 and so 166, not 165.
        const auto byte = [](float component) { return static_cast<BYTE>(std::lround(component * kFull)); };
        return Gdiplus::Color::MakeARGB(byte(mean.alpha), byte(mean.red), byte(mean.green), byte(mean.blue));
    }

    static constexpr float kHalf = 0.5f;
    OwnedPen nativePen;
    OwnedLineGradient nativeGradient;
};

using HelperKind = std::pair<std::function<void()>, std::function<void()>>;

// As in the other functions of this kind, the first of the pair calls the helper and the second
// calls GDI+ directly. Both hold the canvas by reference and must not outlive it.
HelperKind FillKind(HelperCanvas& c)
{
    return {[&] { utils::DrawRect(&c.probe.GetLimner(), kArea, kInk); },
            [&] {
                GdipFillRectangle(c.graphics, c.nativeBrush.Get(), kArea.x - c.kHalf, kArea.y - c.kHalf, kArea.width,
                                  kArea.height);
            }};
}

HelperKind OutlineKind(HelperCanvas& c)
{
    // GDI+ draws the far edges at x + width and y + height, so the size is one less to keep the
    // line inside the area: from x = 10, a width of 59 puts the right edge on column 69, the last
    // of the 60.
    return {
        [&] { utils::DrawOutline(&c.probe.GetLimner(), kArea, kInk, 0, utils::kAllCorners, 1); },
        [&] { GdipDrawRectangle(c.graphics, c.nativePen.Get(), kArea.x, kArea.y, kArea.width - 1, kArea.height - 1); }};
}

HelperKind GradientKind(HelperCanvas& c)
{
    return {
        [&] { utils::DrawGradient(&c.probe.GetLimner(), kArea, kInk, kLight, kMiddle, utils::kGradientBottomToTop); },
        [&] {
            // The rectangle spans y = 9.5 to 31.5, just the length of the gradient's line, so the
            // tiled brush does not start over within it.
            GdipFillRectangle(c.graphics, c.nativeGradient.Get(), kArea.x - c.kHalf, kArea.y - c.kHalf, kArea.width,
                              kArea.height);
        }};
}

HelperKind LabelKind(HelperCanvas& c)
{
    const float inkWidth = c.surface.MeasureStringWidth(c.font, kLabel);
    const float baseline = qelui::GetFontBaseline(c.font, kArea);
    const float ascent = c.font->GetAscent();
    constexpr float kLeadingGap = 1;
    // GDI+ places text by the top left of its layout, so the top is the baseline less the ascent.
    // The left side starts from the centre of the area, x = 40: an ink width of 30 would give 40 -
    // 15 - 1 - 0.5 = 23.5. The extent is far larger than the label, which therefore does not wrap.
    const Gdiplus::RectF layout(kArea.Center().x - inkWidth / 2 - kLeadingGap - c.kHalf, baseline - ascent - c.kHalf,
                                kUnboundedExtent, kUnboundedExtent);
    // These two settings stay on the graphics that the bare calls share. They are made while the
    // pairs are being built, before any comparison or timing, and so apply to the bare calls of
    // the other kinds as well.
    GdipSetTextContrast(c.graphics, 0);
    GdipSetCompositingQuality(c.graphics, Gdiplus::CompositingQualityGammaCorrected);
    // The layout is a local variable, so the bare function keeps a copy of it.
    return {[&] {
                utils::DrawString(&c.probe.GetLimner(), kFamily, kInk, kLabel, kArea, kFontSize, TextAlignment::Center,
                                  TextTruncation::None, /*showUnderline=*/false, /*mnemonic=*/false);
            },
            [&c, layout] {
                GdipDrawString(c.graphics, kLabel, kWholeText, c.nativeFont.Get(), &layout, nullptr,
                               c.nativeBrush.Get());
            }};
}

/// Checks once that both ways give the same pixels.
void RequireSamePixels(HelperCanvas& canvas, const HelperKind& kind)
{
    // All kinds draw over the same area, so what an earlier one left behind could hide a
    // difference.
    canvas.probe.Clear();
    kind.first();
    const auto pixels = canvas.probe.GetPixels();
    canvas.probe.Clear();
    kind.second();
    Require(canvas.probe.GetPixels() == pixels);
}

// Each pair is compared on its own, and then the four are timed together, as painting one button
// would use them: 4 * 1000 drawings on each side in a run. The canvas is declared before the pairs
// because they refer to it.
double MeasureHelpers()
{
    HelperCanvas canvas;
    const HelperKind kinds[] = {FillKind(canvas), OutlineKind(canvas), GradientKind(canvas), LabelKind(canvas)};
    for (const HelperKind& kind : kinds)
        RequireSamePixels(canvas, kind);
    return TimeRatio(Thousand([&] {
                         for (const HelperKind& kind : kinds)
                             kind.first();
                     }),
                     Thousand([&] {
                         for (const HelperKind& kind : kinds)
                             kind.second();
                     }),
                     /*rounds=*/5);
}

const Figure kHelpers{"draw.helpers_overhead", 1.3, MeasureHelpers};
const Figure kShapes{"draw.shapes_overhead", 1.15, MeasureShapes};
const Figure kText{"draw.text_overhead", 1.5, MeasureText};
const Figure kCachedMeasure{"draw.cached_measure", 0.05, MeasureCachedWidths};

} // namespace
} // namespace qelui::bench
