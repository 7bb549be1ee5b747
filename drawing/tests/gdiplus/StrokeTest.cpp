#include "GdiPlusTest.h"

#include "gdiplus/GdiPlusMaps.h"
#include "gdiplus/KnownStrokes.h"
#include "gdiplus/OSPenInterface.h"

#include <qelui/drawing/gdiplus/GdiPlusOwner.h>
#include <qelui/platform/win32/Handles.h>

#include <algorithm>
#include <functional>
#include <ranges>
#include <span>
#include <string>

namespace qelui::limner {
namespace {

constexpr int kWidth = 90;
constexpr int kHeight = 60;

/// Where the pixels lie that a surface draws on: a bitmap of 24 or 32 bits a pixel in memory, or a window.
enum class Device { Bitmap24, Bitmap32, Window };

/// The ground of a device, and the stripes over it that show a blend.
constexpr COLORREF kGround = RGB(236, 240, 228);
constexpr COLORREF kStripe = RGB(90, 40, 200);

/// A device context of that kind, striped so that a blend shows, or of one colour, with a window surface on it; a
/// window lies at `place` on the screen.
class StripedDevice {
public:
    StripedDevice(Device device, int place, bool striped = true)
        : mCopy(kWidth, kHeight, device == Device::Bitmap32 ? 32 : 24)
    {
        if (device == Device::Window) {
            constexpr int kGap = 10;
            mShown.window = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, place * (kWidth + kGap), 0,
                                            kWidth, kHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
            ShowWindow(mShown.window, SW_SHOWNOACTIVATE);
            UpdateWindow(mShown.window);
            mShown.dc = ::GetDC(mShown.window);
        }
        PaintGround(striped);
        mSurface.New(PixelProbe::GetSupplier(), GetDeviceDC(), nullptr);
    }

    /// Paints the ground anew by GDI, after what the surface drew.
    void PaintGround(bool striped) const
    {
        if (mSurface)
            mSurface->Flush();
        GdiFlush();
        const utility::UniqueBrush ground(CreateSolidBrush(kGround));
        const utility::UniqueBrush stripe(CreateSolidBrush(kStripe));
        const RECT whole{0, 0, kWidth, kHeight};
        FillRect(GetDeviceDC(), &whole, ground.get());
        for (int x = 0; striped && x < kWidth; x += 3) {
            const RECT upright{x, 0, x + 1, kHeight};
            FillRect(GetDeviceDC(), &upright, stripe.get());
        }
        GdiFlush();
    }

    StripedDevice(const StripedDevice&) = delete;
    StripedDevice& operator=(const StripedDevice&) = delete;

    SurfaceInterface& GetSurface() const { return *mSurface; }
    Gdiplus::GpGraphics* GetGraphics() const
    {
        return dynamic_cast<OSSurfaceInterface&>(*mSurface).GetOutputGraphics();
    }

    std::vector<std::uint8_t> GetBytes() const
    {
        mSurface->Flush();
        GdiFlush();
        if (mShown.window)
            BitBlt(mCopy.dc.get(), 0, 0, kWidth, kHeight, mShown.dc, 0, 0, SRCCOPY);
        return mCopy.GetBytes();
    }

private:
    HDC GetDeviceDC() const { return mShown.window ? mShown.dc : mCopy.dc.get(); }

    /// A shown window and its device context, let go after the surface on it.
    struct ShownWindow {
        HWND window = nullptr;
        HDC dc = nullptr;
        ShownWindow() = default;
        ShownWindow(const ShownWindow&) = delete;
        ShownWindow& operator=(const ShownWindow&) = delete;
        ~ShownWindow()
        {
            if (window) {
                ReleaseDC(window, dc);
                DestroyWindow(window);
            }
        }
    };

    ShownWindow mShown;
    DeviceBitmap mCopy;
    OSSurfaceP mSurface;
};

constexpr std::pair<Device, const char*> kDevices[] = {
    {Device::Bitmap24, "a bitmap of 24 bits"}, {Device::Bitmap32, "a bitmap of 32 bits"}, {Device::Window, "a window"}};

/// A figure of a path: a rectangle when `closed`, from one corner to the opposite one, otherwise a line.
struct Figure {
    PointF from, to;
    bool closed = false;
};

PathP MakePath(const SupplierInterface* supplier, std::span<const Figure> figures)
{
    PathP path(supplier);
    for (const Figure& figure : figures) {
        if (figure.closed) {
            path->AddRect(
                RectF(figure.from.x, figure.from.y, figure.to.x - figure.from.x, figure.to.y - figure.from.y));
        } else {
            path->MoveTo(figure.from);
            path->LineTo(figure.to);
        }
    }
    return path;
}

/// Has GDI+ itself stroke the figures unsmoothed with a pen one pixel wide, as a surface moved by `move` would, once
/// `clip` has narrowed the clip of the graphics in the surface's coordinates.
void StrokeAsGdiPlus(Gdiplus::GpGraphics* graphics, const ColorRGBA& color, std::span<const Figure> figures,
                     const PointF& move, const std::function<void(Gdiplus::GpGraphics*)>& clip)
{
    // Unsmoothed, the surface strokes a path of floats half a pixel up and to the left.
    constexpr float kHalfPixelShift = 0.5f;
    GdipTranslateWorldTransform(graphics, move.x, move.y, Gdiplus::MatrixOrderPrepend);
    clip(graphics);
    GdipTranslateWorldTransform(graphics, -kHalfPixelShift, -kHalfPixelShift, Gdiplus::MatrixOrderAppend);
    OwnedPen pen;
    GdipCreatePen1(ToGdiplusARGB(color), 1, Gdiplus::UnitWorld, pen.Receive());
    OwnedPath native;
    GdipCreatePath(Gdiplus::FillModeWinding, native.Receive());
    for (const Figure& figure : figures) {
        GdipStartPathFigure(native.Get());
        if (figure.closed)
            GdipAddPathRectangle(native.Get(), figure.from.x, figure.from.y, figure.to.x - figure.from.x,
                                 figure.to.y - figure.from.y);
        else
            GdipAddPathLine(native.Get(), figure.from.x, figure.from.y, figure.to.x, figure.to.y);
    }
    GdipDrawPath(graphics, pen.Get(), native.Get());
    GdipResetClip(graphics);
    GdipResetWorldTransform(graphics);
}

/// Where the bytes of two devices first differ, and how many do, if any.
::testing::AssertionResult SameBytes(const std::vector<std::uint8_t>& painted,
                                     const std::vector<std::uint8_t>& expected)
{
    const auto differ = std::ranges::mismatch(painted, expected);
    if (differ.in1 == painted.end())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "first at byte " << static_cast<long long>(differ.in1 - painted.begin())
                                         << " of rows of " << painted.size() / kHeight << ", "
                                         << static_cast<long long>(std::ranges::count_if(
                                                std::views::iota(std::size_t{0}, painted.size()),
                                                [&](std::size_t i) { return painted[i] != expected[i]; }))
                                         << " bytes";
}

/// Strokes with a pen one pixel wide along the axes, through the centres of pixels, as the surface's own fills do,
/// against GDI+ stroking the same paths on the same kind of device with the same clips and colours.
TEST(StrokeAlongPixels, GivesThePixelsOfGdiPlusOnEveryDeviceUnderEveryClip)
{
    const SupplierInterface* supplier = PixelProbe::GetSupplier();
    constexpr ColorRGBA kInk{0.2f, 0.3f, 0.45f};
    constexpr ColorRGBA kSeeThrough{0.9f, 0.1f, 0.2f, 0.45f};
    struct Case {
        const char* name;
        ColorRGBA color;
        std::vector<Figure> figures;
    };
    const Case cases[] = {
        {"a frame", kInk, {{{10.5f, 8.5f}, {50.5f, 28.5f}, true}}},
        {"a frame of two pixels a side", kInk, {{{3.5f, 40.5f}, {4.5f, 41.5f}, true}}},
        {"frames one pixel high and one pixel wide",
         kInk,
         {{{10.5f, 45.5f}, {70.5f, 45.5f}, true}, {{85.5f, 5.5f}, {85.5f, 40.5f}, true}}},
        {"lines of every short length and a long one",
         kInk,
         {{{5.5f, 5.5f}, {6.5f, 5.5f}},
          {{5.5f, 9.5f}, {7.5f, 9.5f}},
          {{5.5f, 13.5f}, {8.5f, 13.5f}},
          {{70.5f, 2.5f}, {70.5f, 3.5f}},
          {{74.5f, 2.5f}, {74.5f, 5.5f}},
          {{80.5f, 55.5f}, {80.5f, 2.5f}},
          {{2.5f, 50.5f}, {85.5f, 50.5f}}}},
        {"lines that cross a frame",
         kInk,
         {{{20.5f, 20.5f}, {60.5f, 45.5f}, true}, {{10.5f, 30.5f}, {70.5f, 30.5f}}, {{40.5f, 5.5f}, {40.5f, 55.5f}}}},
        {"lines from the edge of a pixel to that of another, along either axis",
         kInk,
         {{{0, 20.5f}, {kWidth, 20.5f}},
          {{7, 25.5f}, {8, 25.5f}},
          {{30.5f, 0}, {30.5f, kHeight}},
          {{20.5f, 15}, {20.5f, 16}}}},
        {"lines from edge to edge that run left and up", kInk, {{{61, 33.5f}, {12, 33.5f}}, {{44.5f, 52}, {44.5f, 9}}}},
        {"a line from edge to edge over a frame and a line through centres",
         kInk,
         {{{10.5f, 8.5f}, {50.5f, 28.5f}, true}, {{0, 18.5f}, {70, 18.5f}}, {{60.5f, 4.5f}, {60.5f, 40.5f}}}},
        {"a see-through frame", kSeeThrough, {{{12.5f, 6.5f}, {62.5f, 44.5f}, true}}},
        {"a see-through line", kSeeThrough, {{{62.5f, 40.5f}, {3.5f, 40.5f}}}},
        {"a see-through line and frame that meet",
         kSeeThrough,
         {{{12.5f, 6.5f}, {62.5f, 44.5f}, true}, {{5.5f, 20.5f}, {80.5f, 20.5f}}}},
    };
    struct Clip {
        const char* name;
        std::function<void(SurfaceInterface&)> clip;
        std::function<void(Gdiplus::GpGraphics*)> clipNative;
    };
    const auto rectPath = [&](const RectF& rect) {
        PathP path(supplier);
        path->AddRect(rect);
        return path;
    };
    const Clip clips[] = {
        {"no clip", [](SurfaceInterface&) {}, [](Gdiplus::GpGraphics*) {}},
        {"a clip on whole pixels through the shapes", [&](SurfaceInterface& s) { s.Clip(rectPath({8, 6, 45, 35})); },
         [](Gdiplus::GpGraphics* g) { GdipSetClipRect(g, 8, 6, 45, 35, Gdiplus::CombineModeIntersect); }},
        {"a clip through the centres of pixels", [&](SurfaceInterface& s) { s.Clip(rectPath({10.5f, 8.5f, 40, 30})); },
         [](Gdiplus::GpGraphics* g) { GdipSetClipRect(g, 10.5f, 8.5f, 40, 30, Gdiplus::CombineModeIntersect); }},
        {"a slanted clip",
         [&](SurfaceInterface& s) {
             PathP wedge(supplier);
             wedge->MoveTo(PointF(0, 0));
             wedge->LineTo(PointF(kWidth, 10));
             wedge->LineTo(PointF(20, kHeight));
             wedge->ClosePath();
             s.Clip(wedge);
         },
         [](Gdiplus::GpGraphics* g) {
             OwnedPath wedge;
             GdipCreatePath(Gdiplus::FillModeWinding, wedge.Receive());
             const Gdiplus::PointF corners[] = {{0, 0}, {kWidth, 10}, {20, kHeight}};
             GdipAddPathPolygon(wedge.Get(), corners, 3);
             GdipSetClipPath(g, wedge.Get(), Gdiplus::CombineModeIntersect);
         }},
    };
    constexpr PointF kMoves[] = {{0, 0}, {3, -2}};

    for (const auto& [device, deviceName] : kDevices) {
        for (const Case& shape : cases) {
            for (const Clip& clip : clips) {
                for (const PointF& move : kMoves) {
                    SCOPED_TRACE(std::string(deviceName) + ", " + shape.name + ", " + clip.name + ", moved by " +
                                 std::to_string(move.x));
                    const StripedDevice ours(device, 0), theirs(device, 1);
                    SurfaceInterface& surface = ours.GetSurface();
                    surface.Transform(MatrixF::Translation(move.x, move.y));
                    clip.clip(surface);
                    surface.StrokePath(PenP(supplier, shape.color), MakePath(supplier, shape.figures));
                    StrokeAsGdiPlus(theirs.GetGraphics(), shape.color, shape.figures, move, clip.clipNative);
                    EXPECT_TRUE(SameBytes(ours.GetBytes(), theirs.GetBytes()));
                }
            }
        }
    }
}

/// Lines across a list's rows and one down beside them, each through the centres of pixels from its first pixel to its
/// last, as a tree's row lines run to the edges of a frame that clips them. Each end that the clip may show is stroked
/// by GDI+, a stroke a column or a row of ends; an end whose pixel the clip leaves out costs no stroke, even where the
/// clip holds the pixel beside it.
TEST(StrokeAlongPixels, StrokesOnlyTheEndsWhosePixelsTheClipHolds)
{
    const SupplierInterface* supplier = PixelProbe::GetSupplier();
    constexpr ColorRGBA kInk{0.35f, 0.2f, 0.5f};
    const Figure lines[] = {{{10.5f, 20.5f}, {70.5f, 20.5f}},
                            {{10.5f, 30.5f}, {70.5f, 30.5f}},
                            {{10.5f, 40.5f}, {70.5f, 40.5f}},
                            {{80.5f, 5.5f}, {80.5f, 50.5f}}};
    struct Case {
        const char* name;
        RectF clip;
        std::uint64_t strokes;
    };
    const Case cases[] = {
        {"the rows' end pixels just outside", {11, 0, 59, kHeight}, 0},
        {"the line down's end pixels just outside", {75, 6, 10, 44}, 0},
        {"every end pixel on the clip's edges", {10, 5, 71, 46}, 4},
        {"the rows' first ends on its right edge", {0, 0, 11, kHeight}, 1},
        {"the rows' last ends on its left edge", {70, 0, 10, kHeight}, 1},
        {"the line down's first end on its bottom edge", {75, 0, 10, 6}, 1},
        {"the line down's last end on its top edge", {75, 50, 10, 5}, 1},
        {"the rows' first ends alone", {0, 0, 70, kHeight}, 1},
    };
    constexpr PointF kMoves[] = {{0, 0}, {3, -2}};
    for (const auto& [device, deviceName] : kDevices) {
        for (const Case& test : cases) {
            for (const PointF& move : kMoves) {
                SCOPED_TRACE(std::string(deviceName) + ", " + test.name + ", moved by " + std::to_string(move.x));
                const StripedDevice ours(device, 0), theirs(device, 1);
                SurfaceInterface& surface = ours.GetSurface();
                surface.Transform(MatrixF::Translation(move.x, move.y));
                PathP clip(supplier);
                clip->AddRect(test.clip);
                surface.Clip(clip);
                const std::uint64_t before = CountStrokesByGdiPlus(), fillsBefore = CountFillCallsByGdi();
                surface.StrokePath(PenP(supplier, kInk), MakePath(supplier, lines));
                // A bitmap that may hold alpha leaves the whole path to GDI+, as GDI fills nothing there. Elsewhere
                // the pixels between the lines' ends are one fill, whatever the clip lets through of them.
                if (device != Device::Bitmap32) {
                    EXPECT_EQ(CountStrokesByGdiPlus() - before, test.strokes);
                    EXPECT_EQ(CountFillCallsByGdi() - fillsBefore, 1U);
                }
                const RectF& rect = test.clip;
                StrokeAsGdiPlus(theirs.GetGraphics(), kInk, lines, move, [&](Gdiplus::GpGraphics* g) {
                    GdipSetClipRect(g, rect.x, rect.y, rect.width, rect.height, Gdiplus::CombineModeIntersect);
                });
                EXPECT_TRUE(SameBytes(ours.GetBytes(), theirs.GetBytes()));
            }
        }
    }
}

/// GDI+'s own stroke of the figures, with a pen one pixel wide, on the device of `graphics` moved by `move`, as the
/// surface strokes a path of floats unsmoothed: half a pixel up and to the left.
void StrokeByGdiPlusItself(Gdiplus::GpGraphics* graphics, const ColorRGBA& color, const std::vector<Figure>& lines,
                           const PointF& move, const std::optional<Rect32>& clip)
{
    constexpr float kHalfPixelShift = 0.5f;
    GdipTranslateWorldTransform(graphics, move.x, move.y, Gdiplus::MatrixOrderPrepend);
    if (clip)
        GdipSetClipRectI(graphics, clip->x, clip->y, clip->width, clip->height, Gdiplus::CombineModeIntersect);
    GdipTranslateWorldTransform(graphics, -kHalfPixelShift, -kHalfPixelShift, Gdiplus::MatrixOrderAppend);
    OwnedPen pen;
    GdipCreatePen1(ToGdiplusARGB(color), 1, Gdiplus::UnitWorld, pen.Receive());
    OwnedPath native;
    GdipCreatePath(Gdiplus::FillModeWinding, native.Receive());
    for (const Figure& line : lines) {
        GdipStartPathFigure(native.Get());
        GdipAddPathLine(native.Get(), line.from.x, line.from.y, line.to.x, line.to.y);
    }
    GdipDrawPath(graphics, pen.Get(), native.Get());
    GdipResetClip(graphics);
    GdipResetWorldTransform(graphics);
}

/// How many bytes differ, and where the first does.
std::string DifferenceOf(const std::vector<std::uint8_t>& painted, const std::vector<std::uint8_t>& expected)
{
    const auto differ = std::ranges::mismatch(painted, expected);
    return "first at byte " + std::to_string(static_cast<long long>(differ.in1 - painted.begin())) + " of rows of " +
           std::to_string(painted.size() / kHeight) + ", " +
           std::to_string(static_cast<long long>(
               std::ranges::count_if(std::views::iota(std::size_t{0}, painted.size()),
                                     [&](std::size_t i) { return painted[i] != expected[i]; }))) +
           " bytes";
}

constexpr ColorRGBA kGroundColor{236 / 255.0f, 240 / 255.0f, 228 / 255.0f};

class StrokeOverKnownColor : public ::testing::Test {
protected:
    void SetUp() override { KnownStrokes::OfThisThread().Clear(); }
    void TearDown() override { KnownStrokes::OfThisThread().Clear(); }

    /// Strokes the lines over the ground time after time, the ground painted anew before each, through the surface
    /// told that the ground lies below, and by GDI+ itself; each time the pixels must be GDI+'s. Past the strokes that
    /// are checked, the surface fills what it learnt.
    static void ExpectGdiPlusPixels(Device device, const ColorRGBA& color, const std::vector<Figure>& lines,
                                    const PointF& move, const std::optional<Rect32>& clip,
                                    const std::function<bool(int)>& stripedAt)
    {
        const SupplierInterface* supplier = PixelProbe::GetSupplier();
        const StripedDevice ours(device, 0, /*striped=*/false), theirs(device, 1, /*striped=*/false);
        PathP path(supplier);
        for (const Figure& line : lines) {
            path->MoveTo(line.from);
            path->LineTo(line.to);
        }
        const PenP pen(supplier, color);
        constexpr int kStrokes = SampledTrust::kCheckedAnswers + 8;
        for (int stroke = 0; stroke < kStrokes; ++stroke) {
            SCOPED_TRACE("stroke " + std::to_string(stroke));
            ours.PaintGround(stripedAt(stroke));
            theirs.PaintGround(stripedAt(stroke));
            SurfaceInterface& surface = ours.GetSurface();
            {
                const ScSurfaceState state(surface);
                surface.Transform(MatrixF::Translation(move.x, move.y));
                if (clip) {
                    PathP clipPath(supplier);
                    clipPath->AddRect(RectF(*clip).Translated(PointF(-move.x, -move.y)));
                    surface.Clip(clipPath);
                }
                surface.StrokePathOver(pen, path, kGroundColor);
            }
            StrokeByGdiPlusItself(theirs.GetGraphics(), color, lines, move, clip);
            const std::vector<std::uint8_t> painted = ours.GetBytes(), expected = theirs.GetBytes();
            ASSERT_TRUE(painted == expected) << DifferenceOf(painted, expected);
        }
    }
};

/// See-through lines over a ground whose colour the caller tells: GDI+'s pixels on every device, first stroked and
/// learnt, then checked, then filled.
TEST_F(StrokeOverKnownColor, GivesThePixelsOfGdiPlusOnEveryDevice)
{
    constexpr ColorRGBA kHalfWhite{1, 1, 1, 0.5f};
    constexpr ColorRGBA kSeeThrough{0.9f, 0.1f, 0.2f, 0.45f};
    constexpr ColorRGBA kFaintBlack{0, 0, 0, 0.3f};
    struct Case {
        const char* name;
        ColorRGBA color;
        std::vector<Figure> lines;
        PointF move;
        std::optional<Rect32> clip;
    };
    const Case cases[] = {
        {"a line through the centres of a row, as over an item",
         kHalfWhite,
         {{{2.5f, 20.5f}, {80.5f, 20.5f}}},
         {0, 0},
         std::nullopt},
        {"the same moved by whole pixels", kHalfWhite, {{{2.5f, 20.5f}, {80.5f, 20.5f}}}, {3, 17}, std::nullopt},
        {"a line down a column", kSeeThrough, {{{30.5f, 4.5f}, {30.5f, 50.5f}}}, {0, 0}, std::nullopt},
        {"a line from the edge of a pixel to that of another",
         kFaintBlack,
         {{{0, 10.5f}, {kWidth, 10.5f}}},
         {0, 0},
         std::nullopt},
        {"lines that run left and up",
         kSeeThrough,
         {{{70.5f, 30.5f}, {5.5f, 30.5f}}, {{50.5f, 55.5f}, {50.5f, 3.5f}}},
         {0, 0},
         std::nullopt},
        {"short lines",
         kHalfWhite,
         {{{5.5f, 5.5f}, {6.5f, 5.5f}}, {{9.5f, 5.5f}, {11.5f, 5.5f}}},
         {0, 0},
         std::nullopt},
        {"a line that a clip of whole pixels cuts",
         kSeeThrough,
         {{{2.5f, 20.5f}, {80.5f, 20.5f}}},
         {0, 0},
         Rect32(10, 15, 40, 20)},
    };
    for (const auto& [device, deviceName] : kDevices) {
        for (const Case& shape : cases) {
            SCOPED_TRACE(std::string(deviceName) + ", " + shape.name);
            ExpectGdiPlusPixels(device, shape.color, shape.lines, shape.move, shape.clip, [](int) { return false; });
        }
    }
}

/// A line learnt over the colour that the caller told, and stroked later over other pixels than it said: the
/// strokes still checked find it out, and from then on GDI+ strokes the line.
TEST_F(StrokeOverKnownColor, LeavesToGdiPlusALineWhoseCallerWasWrong)
{
    const std::vector<Figure> line{{{2.5f, 20.5f}, {80.5f, 20.5f}}};
    for (const Device device : {Device::Bitmap24, Device::Window}) {
        ExpectGdiPlusPixels(device, {1, 1, 1, 0.5f}, line, {0, 0}, std::nullopt, [](int stroke) { return stroke > 0; });
        ExpectGdiPlusPixels(device, {1, 1, 1, 0.5f}, line, {0, 0}, std::nullopt, [](int) { return true; });
        KnownStrokes::OfThisThread().Clear();
    }
}

/// Where a device keeps its pixels as GDI does, the surface learns a see-through line over a told colour, and it
/// learns none that it cannot fill: an opaque line, a smoothed one, or one of a device that may hold alpha.
TEST_F(StrokeOverKnownColor, LearnsTheLinesThatItCanFill)
{
    const SupplierInterface* supplier = PixelProbe::GetSupplier();
    struct Case {
        const char* name;
        Device device;
        ColorRGBA color;
        AntiAliasPolicy smoothing;
        std::size_t learnt;
    };
    constexpr ColorRGBA kHalfWhite{1, 1, 1, 0.5f};
    const Case cases[] = {
        {"a see-through line on a window", Device::Window, kHalfWhite, AntiAliasPolicy::None, 1},
        {"a see-through line on a bitmap of 24 bits", Device::Bitmap24, kHalfWhite, AntiAliasPolicy::None, 1},
        {"an opaque line", Device::Window, {0.2f, 0.3f, 0.4f}, AntiAliasPolicy::None, 0},
        {"a smoothed line", Device::Window, kHalfWhite, AntiAliasPolicy::AntiAliased, 0},
        {"a line on a bitmap that may hold alpha", Device::Bitmap32, kHalfWhite, AntiAliasPolicy::None, 0},
    };
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.name);
        KnownStrokes::OfThisThread().Clear();
        const StripedDevice device(shape.device, 0, /*striped=*/false);
        SurfaceInterface& surface = device.GetSurface();
        surface.SetAntiAliasPolicy(shape.smoothing);
        PathP path(supplier);
        path->MoveTo(PointF(2.5f, 20.5f));
        path->LineTo(PointF(80.5f, 20.5f));
        surface.StrokePathOver(PenP(supplier, shape.color), path, kGroundColor);
        EXPECT_EQ(KnownStrokes::OfThisThread().GetKindCount(), shape.learnt);
    }
}

/// What a learnt stroke fills: on each row, the runs of one colour other than the one beneath, from the corner of its
/// cover, whatever the fourth byte of each pixel holds.
TEST_F(StrokeOverKnownColor, FillsTheRunsOfEachRowThatDifferFromTheColourBeneath)
{
    constexpr Gdiplus::ARGB kBeneath = 0xFF102030, kLine = 0xFF808080, kOther = 0xFF404040;
    constexpr Gdiplus::ARGB kColourBytes = 0xFFFFFF;
    constexpr Gdiplus::ARGB kLineColour = kLine & kColourBytes, kOtherColour = kOther & kColourBytes;
    struct Case {
        const char* name;
        Rect32 cover;
        std::vector<Gdiplus::ARGB> after;
        std::vector<KnownStrokes::Run> runs;
    };
    const Case cases[] = {
        {"a row of one colour", {0, 0, 4, 1}, {kLine, kLine, kLine, kLine}, {{{0, 0, 4, 1}, kLineColour}}},
        {"the colour beneath at either end",
         {0, 0, 5, 1},
         {kBeneath, kLine, kLine, kLine, kBeneath},
         {{{1, 0, 3, 1}, kLineColour}}},
        {"two colours on a row",
         {0, 0, 5, 1},
         {kLine, kLine, kOther, kOther, kOther},
         {{{0, 0, 2, 1}, kLineColour}, {{2, 0, 3, 1}, kOtherColour}}},
        {"rows apart, and a cover away from the device's origin",
         {7, 3, 3, 3},
         {kBeneath & kColourBytes, kBeneath, kBeneath, kLine, kLine & kColourBytes, kLine, kBeneath, kOther, kBeneath},
         {{{0, 1, 3, 1}, kLineColour}, {{1, 2, 1, 1}, kOtherColour}}},
    };
    for (const Case& stroke : cases) {
        SCOPED_TRACE(stroke.name);
        KnownStrokes& strokes = KnownStrokes::OfThisThread();
        strokes.Clear();
        const KnownStrokes::Key key{.color = 0x80FFFFFF, .beneath = kBeneath};
        const std::vector<Gdiplus::ARGB> before(stroke.after.size(), kBeneath);
        ASSERT_TRUE(strokes.Learn(key, stroke.cover, stroke.cover, before.data(), stroke.after.data()));
        const KnownStrokes::Stroke* const learnt = strokes.Find(key);
        ASSERT_NE(learnt, nullptr);
        EXPECT_EQ(learnt->runs, stroke.runs);
    }
}

} // namespace
} // namespace qelui::limner
