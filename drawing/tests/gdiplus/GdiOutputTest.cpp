/*
 * Checks that paints handed over to GDI leave the same bytes in a bitmap as GDI+ alone would. Two
 * of the tests run tables of cases. A case is painted on a fresh Device as it comes and on another
 * after ForgetClipPixels, which keeps GDI out, and the bytes of both are compared. Since equal
 * bytes would also come from painting nothing or from GDI never being used, the tests also look at
 * whether GDI is on offer, at an untouched device or at the number of GDI fills. The remaining
 * test drives a GdiOutput directly and works out the expected pixels itself.
 */
#include "GdiPlusTest.h"

#include "gdiplus/GdiOutput.h"
#include "gdiplus/OSPenInterface.h"

#include <qelui/drawing/gdiplus/ScAcquireSurfaceHDC.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/platform/win32/Handles.h>

#include <cstring>
#include <functional>

namespace qelui::limner {
namespace {

// A row of 120 pixels takes 240, 360 or 480 bytes at 16, 24 or 32 bits a pixel. All are multiples
// of four, so rows have no padding, and whole buffers can be compared or indexed without skipping
// bytes.
constexpr int kWidth = 120;
constexpr int kHeight = 80;
// Times 255, 0.3 gives 76.5 and the 0.9 below gives 229.5, so a difference in rounding between the
// two ways of painting would show in the bytes.
constexpr ColorRGBA kSlate{0.2f, 0.3f, 0.45f};
constexpr ColorRGBA kSand{0.9f, 0.8f, 0.55f};
constexpr ColorRGBA kHalfWhite{1, 1, 1, 0.5f};

/// A memory device context over a bitmap of its own with a window surface on it. Stripes across the bitmap show what
/// a paint leaves uncovered and how it blends.
class Device {
public:
    // The region may be null. It stays the caller's, who keeps it alive for longer than the
    // device.
    Device(WORD bitsPerPixel, HRGN region) : mBitmap(kWidth, kHeight, bitsPerPixel)
    {
        const utility::UniqueBrush ground(CreateSolidBrush(RGB(236, 240, 228)));
        const utility::UniqueBrush upright(CreateSolidBrush(RGB(90, 40, 200)));
        const utility::UniqueBrush across(CreateSolidBrush(RGB(20, 180, 60)));
        const RECT whole{0, 0, kWidth, kHeight};
        FillRect(mBitmap.dc.get(), &whole, ground.get());
        // Upright stripes are two pixels wide in every five, and those across are one in every
        // three. They are painted later and so run over the upright ones. A paint that is a pixel
        // off, or that blends otherwise, then meets another colour beneath.
        for (int x = 0; x < kWidth; x += 5) {
            const RECT stripe{x, 0, x + 2, kHeight};
            FillRect(mBitmap.dc.get(), &stripe, upright.get());
        }
        for (int y = 0; y < kHeight; y += 3) {
            const RECT stripe{0, y, kWidth, y + 1};
            FillRect(mBitmap.dc.get(), &stripe, across.get());
        }
        // The surface comes last, once the ground and stripes are in the bitmap, as they are drawn
        // by GDI behind its back.
        mSurface.New(PixelProbe::GetSupplier(), mBitmap.dc.get(), region);
    }

    SurfaceInterface& GetSurface() const { return *mSurface; }

    // This flushes GDI but not the surface, so whoever has painted through the surface flushes
    // that first.
    std::vector<std::uint8_t> GetBytes() const { return mBitmap.GetBytes(); }

private:
    // Declared before the surface, so that it is destroyed after it and the device context
    // outlives the surface drawing on it.
    DeviceBitmap mBitmap;
    OSSurfaceP mSurface;
};

/// A region of the rectangles; none for no rectangle.
utility::UniqueRegion MakeRegionOf(const std::vector<Rect32>& rects)
{
    utility::UniqueRegion region;
    for (const Rect32& rect : rects) {
        const utility::UniqueRegion part(CreateRectRgn(rect.x, rect.y, rect.Right(), rect.Bottom()));
        // CombineRgn needs a region that exists as its destination, so an empty one is made at the
        // first rectangle. Without rectangles the handle stays null, which is what the callers
        // pass on for a device without an update region.
        if (!region)
            region.reset(CreateRectRgn(0, 0, 0, 0));
        CombineRgn(region.get(), region.get(), part.get(), RGN_OR);
    }
    return region;
}

PathP MakeRoundedRect(const SupplierInterface* supplier, const RectF& rect, float radius)
{
    PathP path(supplier);
    utils::FormRoundedRect(path, rect, radius, utils::kAllCorners);
    return path;
}

/// Each kind of opaque and see-through painting that GDI may take over, twice, as the cache of fills takes a fill only
/// from its second sighting on. Some of it lies where the clips of the cases cut through it.
void PaintScene(SurfaceInterface& surface)
{
    const SupplierInterface* supplier = PixelProbe::GetSupplier();
    PathP zigzag(supplier);
    zigzag->MoveTo(PointF(60, 62));
    zigzag->LineTo(PointF(70, 74));
    zigzag->LineTo(PointF(80, 60));
    zigzag->LineTo(PointF(92, 75));
    PenP wide(supplier, kSlate, 3);
    PenP dashed(supplier, kSand, 1);
    const float dashes[] = {3, 2};
    dashed->SetDashArray(dashes, 2);
    const ColorStops opaque{{0, kSlate}, {0.4f, kSand}, {1, kWhite}};
    const ColorStops seeThrough{{0, kHalfWhite}, {1, ColorRGBA(0, 0, 0, 0.4f)}};

    // See-through paints blend with their own first sighting: half white laid twice leaves a
    // quarter of the ground. Both runs do the same, so their bytes still compare.
    for (int sighting = 0; sighting < 2; ++sighting) {
        surface.PaintRect(kSlate, {4, 4, 30, 10});
        // Spans 40.5 to 60.5 across and 4 to 14.25 down, so three of its edges cut through pixels,
        // unlike the rectangles before and after it.
        surface.PaintRect(kSand, {40.5f, 4, 20, 10.25f});
        surface.PaintRect(kHalfWhite, {66, 4, 20, 12});
        surface.FillPath(BrushP(supplier, kSand), MakeRoundedRect(supplier, {4, 18, 30, 16}, 0));
        surface.FillPath(BrushP(supplier, kSlate), MakeRoundedRect(supplier, {40, 18, 30, 16}, 5));
        surface.FillPath(BrushP(supplier, kHalfWhite), MakeRoundedRect(supplier, {76, 18, 30, 16}, 3));
        // Deflating by half a pixel moves the outline from 4 and 38 to 4.5 and 38.5, so that the
        // line runs along the middle of pixels instead of between them.
        surface.StrokePath(PenP(supplier, kSlate), MakeRoundedRect(supplier, RectF(4, 38, 30, 18).Deflated(0.5f), 0));
        surface.StrokePath(PenP(supplier, kSand), MakeRoundedRect(supplier, RectF(40, 38, 30, 18).Deflated(0.5f), 4));
        surface.StrokePath(wide, zigzag);
        surface.StrokePath(dashed, MakeRoundedRect(supplier, {76.5f, 38.5f, 30, 18}, 0));
        surface.ShadePath(LinearShaderP(supplier, {0, 76}, {0, 60}, opaque),
                          MakeRoundedRect(supplier, {4, 60, 50, 16}, 0.5f));
        // The gradient starts at 62 but the shape at 60, so its top two rows lie before the first
        // stop.
        surface.ShadePath(LinearShaderP(supplier, {0, 62}, {0, 78}, seeThrough),
                          MakeRoundedRect(supplier, {96, 60, 20, 18}, 0));
    }
}

enum class Layer { None, Opaque, SeeThrough };

// Serves the surface of a device and a layer alike. The cast is to a reference, so a surface of
// another back end throws std::bad_cast instead of giving null.
OSSurfaceInterface& GetBackEnd(SurfaceInterface& surface)
{
    return dynamic_cast<OSSurfaceInterface&>(surface);
}

// Sets modes straight on the graphics, past the surface's own methods, so the surface isn't told
// of the change.
void SetModes(SurfaceInterface& surface, const std::function<void(Gdiplus::GpGraphics*)>& set)
{
    set(GetBackEnd(surface).GetOutputGraphics());
}

TEST(GdiOutput, PaintsOpaqueColourWhereThatGivesThePixelsOfGdiPlusAndNowhereElse)
{
    using Setup = std::function<void(SurfaceInterface&)>;
    struct Case {
        const char* name;
        Setup setup;
        bool byGdi; ///< Whether the surface lets GDI paint at all; the paints may still refuse.
        WORD bitsPerPixel = 24;
        Layer layer = Layer::None;
        std::vector<Rect32> updateRegion = {};
    };
    const SupplierInterface* supplier = PixelProbe::GetSupplier();
    // Takes a Rect32 or a RectF, so that a case can clip on whole pixels or between them. The
    // setups outlive this call, hence the captures by value.
    const auto clip = [supplier](auto rect) {
        return [supplier, rect](SurfaceInterface& surface) {
            PathP path(supplier);
            path->AddRect(rect);
            surface.Clip(path);
        };
    };
    const auto move = [](const MatrixF& transform) {
        return [transform](SurfaceInterface& surface) { surface.Transform(transform); };
    };
    // By the alternate rule the inner rectangle is a hole. What is left is a frame, 7 pixels thick
    // at the left and top (2 to 9) and 9 at the right and bottom (105 to 114, 67 to 76).
    const Setup ring = [supplier](SurfaceInterface& surface) {
        PathP path(supplier);
        path->AddRect(Rect32(2, 2, 112, 74));
        path->AddRect(Rect32(9, 9, 96, 58));
        surface.Clip(path, FillType::Alternate);
    };
    const Setup disc = [supplier](SurfaceInterface& surface) {
        PathP path(supplier);
        path->AddArc({60, 40}, 38, 0, 360);
        surface.Clip(path);
    };
    // GDI is on offer where the clip is made of whole pixels, even under a scaling or turning
    // transform. It is not where a clip cuts through pixels, where the graphics blends or places
    // pixels in another mode, in a see-through layer, or at a depth other than 24 bits.
    const Case cases[] = {
        {"as it comes", [](SurfaceInterface&) {}, true},
        {"moved by whole pixels", move(MatrixF::Translation(6, 3)), true},
        {"moved by fractions of a pixel", move(MatrixF::Translation(0.25f, 0.5f)), true},
        {"scaled", move(MatrixF::Scaling(1.5f, 1)), true},
        {"turned", move(MatrixF::Rotation(10, {60, 40})), true},
        {"clipped to a rectangle", clip(Rect32(10, 7, 60, 41)), true},
        {"moved, then clipped to a rectangle",
         [&](SurfaceInterface& surface) {
             move(MatrixF::Translation(3, 2))(surface);
             clip(Rect32(10, 7, 60, 41))(surface);
         },
         true},
        {"clipped to a ring", ring, true},
        {"clipped to a ring, then to a rectangle",
         [&](SurfaceInterface& surface) {
             // Rows 30 to 59 lie wholly beside the hole, so two separate upright bars remain, from
             // 2 to 9 and from 105 to 114.
             ring(surface);
             clip(Rect32(0, 30, 120, 30))(surface);
         },
         true},
        {"clipped to a disc", disc, false},
        {"clipped off whole pixels", clip(RectF(10.5f, 7, 60, 41)), false},
        {"smoothed", [](SurfaceInterface& surface) { surface.SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased); }, true},
        {"copying over",
         [](SurfaceInterface& surface) {
             SetModes(surface, [](auto* g) { GdipSetCompositingMode(g, Gdiplus::CompositingModeSourceCopy); });
         },
         false},
        {"blending gamma-corrected",
         [](SurfaceInterface& surface) {
             SetModes(surface,
                      [](auto* g) { GdipSetCompositingQuality(g, Gdiplus::CompositingQualityGammaCorrected); });
         },
         false},
        {"offset by half a pixel",
         [](SurfaceInterface& surface) {
             SetModes(surface, [](auto* g) { GdipSetPixelOffsetMode(g, Gdiplus::PixelOffsetModeHalf); });
         },
         false},
        {"on a scaled page",
         [](SurfaceInterface& surface) {
             // Doubles coordinates beneath the surface's own transform: the rectangle {4, 4, 30,
             // 10} lands on {8, 8, 60, 20}.
             SetModes(surface, [](auto* g) {
                 GdipSetPageUnit(g, Gdiplus::UnitPixel);
                 GdipSetPageScale(g, 2);
             });
         },
         true},
        {"in an opaque layer", [](SurfaceInterface&) {}, true, 24, Layer::Opaque},
        {"in an opaque layer, clipped to a ring", ring, true, 24, Layer::Opaque},
        {"in a see-through layer", [](SurfaceInterface&) {}, false, 32, Layer::SeeThrough},
        {"in an update region of two rectangles",
         [](SurfaceInterface&) {},
         true,
         24,
         Layer::None,
         {{0, 0, 50, 80}, {50, 20, 70, 30}}},
        {"in an update region of two rectangles, clipped to a ring",
         ring,
         true,
         24,
         Layer::None,
         {{0, 0, 50, 80}, {50, 20, 70, 30}}},
        // A host may read the fourth byte as alpha, which GDI's fills set otherwise than GDI+.
        {"on 32 bits a pixel", [](SurfaceInterface&) {}, false, 32},
        {"in an opaque layer on 32 bits a pixel", [](SurfaceInterface&) {}, false, 32, Layer::Opaque},
        {"on 16 bits a pixel", [](SurfaceInterface&) {}, false, 16},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const utility::UniqueRegion region = MakeRegionOf(c.updateRegion);
        // Has the same depth and region but is never painted on, so it shows what the bitmap holds
        // before the scene.
        const Device untouched(c.bitsPerPixel, region.get());
        const auto paint = [&](bool plain) {
            const Device device(c.bitsPerPixel, region.get());
            std::optional<SurfaceP> layer;
            if (c.layer != Layer::None)
                layer.emplace(supplier, &device.GetSurface(), /*opaque=*/c.layer == Layer::Opaque, nullptr);
            SurfaceInterface& surface = layer ? **layer : device.GetSurface();
            // Done before the setup, so that the far path is laid down without the case's
            // transform. In a layer it is the layer that forgets its pixels; the device's surface
            // beneath is the same in both runs.
            if (plain)
                ForgetClipPixels(surface);
            c.setup(surface);
            // Asked after the setup, whose clip and modes decide the answer. In the plain run
            // nothing may be on offer, or GDI would be compared with itself.
            EXPECT_EQ(GetBackEnd(surface).GetGdiOutput().has_value(), c.byGdi && !plain) << (plain ? "plain" : "");
            PaintScene(surface);
            // The bytes are read while the layer still exists, so this flush, not the layer's
            // destruction, has to bring its pixels down to the device.
            surface.Flush();
            return device.GetBytes();
        };
        const std::vector<std::uint8_t> pixels = paint(/*plain=*/false);
        EXPECT_TRUE(pixels == paint(/*plain=*/true)) << "GDI painted other pixels than GDI+";
        EXPECT_FALSE(pixels == untouched.GetBytes()) << "nothing was painted";
    }
}

TEST(GdiOutput, CopiesAndFillsWithinItsClipOnly)
{
    const Device device(32, nullptr);
    Gdiplus::GpGraphics* graphics = GetBackEnd(device.GetSurface()).GetOutputGraphics();
    // Leaves a frame of 10 to 50 by 10 to 40 around a hole of 20 to 40 by 15 to 35.
    const std::optional<PixelRects> ring =
        PixelRects(Rect32(10, 10, 40, 30))
            .Intersection(std::vector<Rect32>{{10, 10, 40, 30}, {20, 15, 20, 20}}, FillType::Alternate);
    ASSERT_TRUE(ring);
    const PixelRects clip = ring.value_or(PixelRects());
    const GdiOutput output(graphics, clip);
    const Device before(32, nullptr);

    std::vector<Gdiplus::ARGB> image(static_cast<std::size_t>(kWidth * kHeight));
    // The factor is odd, so the low 24 bits differ for all 9600 indices. Each pixel has a colour
    // of its own, and a copy shifted by even one pixel is noticed.
    for (std::size_t index = 0; index < image.size(); ++index)
        image[index] = 0xFF000000 | static_cast<Gdiplus::ARGB>(index * 2654435761u & 0xFFFFFF);
    // The image starts left of the device and two rows down, so device pixel (13, 10) takes image
    // pixel (18, 8), at index 8 * 120 + 18 = 978. It reaches past the clip on all sides.
    ASSERT_TRUE(output.CopyPixels({-5, 2, kWidth, kHeight}, image.data()));
    // Moved by {10, 10}, the first lands in the clip's corner at {10, 10, 3, 3} and the second at
    // {70, 60, 3, 3}, outside it, where it must leave no trace. The call still succeeds.
    const Rect32 corners[] = {{0, 0, 3, 3}, {60, 50, 3, 3}};
    ASSERT_TRUE(output.FillRects(0xFF336699, corners, {10, 10}));

    const std::vector<std::uint8_t> after = device.GetBytes(), original = before.GetBytes();
    // Reads a pixel of four bytes from rows stored top down, and drops the fourth byte, so that
    // colours alone are compared.
    const auto at = [](const std::vector<std::uint8_t>& bytes, long x, long y) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, &bytes[static_cast<std::size_t>((y * kWidth + x) * 4)], sizeof pixel);
        return pixel & 0xFFFFFF;
    };
    for (long y = 0; y < kHeight; ++y) {
        for (long x = 0; x < kWidth; ++x) {
            const Point32 point(x, y);
            std::uint32_t expected = at(original, x, y);
            if (std::ranges::any_of(clip.Get(), [&](const Rect32& r) { return r.Contains(point); }))
                expected = Rect32(10, 10, 3, 3).Contains(point)
                               ? 0x336699
                               : image[static_cast<std::size_t>((y - 2) * kWidth + x + 5)] & 0xFFFFFF;
            ASSERT_EQ(at(after, x, y), expected) << x << ", " << y;
        }
    }
}

// An opaque fill may be held back until it is known whether the next one hides it. The count of
// GDI fills shows whether it was dropped, and the comparison with the plain run shows that it was
// not dropped or delayed wrongly.
TEST(GdiOutput, LeavesOutAFillThatTheNextFillCoversAndPaintsItBeforeAnythingElseMeetsItsPixels)
{
    // After an opaque fill of the whole device, by GDI, the next paint or lend; and how many fills GDI makes in all,
    // where that is known. Some paint under a clip of the device, as a paint of a part of a window is, over which the
    // next fill covers what the clip lets through of the first, as a view's background does its window's fill.
    const SupplierInterface* supplier = PixelProbe::GetSupplier();
    const RectF whole(0, 0, kWidth, kHeight);
    const RectF part(20, 10, 60, 40);
    // They span 10 to 40 by 10 to 60 and 70 to 100 by 20 to 60. A fill of their union hides all
    // that such a clip shows, while a fill of the left one leaves the first fill visible in the
    // right one.
    const Rect32 left(10, 10, 30, 50), right(70, 20, 30, 40);
    using Then = std::function<void(SurfaceInterface&)>;
    struct Case {
        const char* name;
        Then then;
        std::optional<std::uint64_t> fills;
        // Becomes the device's update region, so it bounds the first fill too. That is why filling
        // part under it makes one fill, whereas clipping the surface after the first fill makes
        // two.
        std::vector<Rect32> clip = {};
    };
    const auto fill = [](const ColorRGBA& color, const RectF& rect) {
        return [color, rect](SurfaceInterface& surface) { surface.PaintRect(color, rect); };
    };
    const Case cases[] = {
        {"a fill over all of it", fill(kSand, whole.Inflated(4, 4)), 1},
        {"a fill over part of it", fill(kSand, part), 2},
        {"a fill over all of it, clipped to a part",
         [&](SurfaceInterface& surface) {
             surface.ClipToRect(part);
             surface.PaintRect(kSand, whole);
         },
         2},
        {"a fill over all of it in a state of its own",
         [&](SurfaceInterface& surface) {
             // The state ends before the surface is flushed, so a fill still held has to come out
             // right after the state is restored. The translation by nothing leaves the fill
             // covering the whole device.
             const ScSurfaceState state(surface);
             surface.Transform(MatrixF::Translation(0, 0));
             surface.PaintRect(kSand, whole);
         },
         1},
        {"a fill over part of it, then one over all of it",
         [&](SurfaceInterface& surface) {
             // The fill of part doesn't hide the first fill, which is therefore painted. The last
             // one hides the fill of part, which is dropped, so two of the three fills are made.
             surface.PaintRect(kSand, part);
             surface.PaintRect(kSlate, whole);
         },
         2},
        {"a see-through fill over it", fill(kHalfWhite, whole), 1},
        {"a line over it",
         [&](SurfaceInterface& surface) {
             PathP line(supplier);
             line->MoveTo(PointF(5, 5));
             line->LineTo(PointF(100, 70));
             surface.StrokePath(PenP(supplier, kHalfWhite, 3), line);
         },
         std::nullopt},
        {"text over it",
         [&](SurfaceInterface& surface) {
             surface.DrawString(BrushP(supplier, kHalfWhite), FontP(supplier, L"Tahoma", nullptr, 20), L"Held",
                                {8, 20});
         },
         std::nullopt},
        {"a layer over part of it",
         [&](SurfaceInterface& surface) {
             // The layer is bounded to part though it is asked to paint everything. Being
             // see-through, it needs the first fill on the device before it is laid over it.
             const Rect32 limit = RoundToIntegerRect(part);
             const SurfaceP layer(supplier, &surface, /*opaque=*/false, &limit);
             layer->PaintRect(kHalfWhite, whole);
             layer->Flush();
         },
         std::nullopt},
        {"its device context lent to GDI code",
         [&](SurfaceInterface& surface) {
             // DSTINVERT inverts what the device holds, so the first fill must be there before the
             // context is lent. Painted later, it would wipe out the inversion.
             const ScAcquireSurfaceHDC lent(&surface);
             PatBlt(lent, static_cast<int>(part.x), static_cast<int>(part.y), static_cast<int>(part.width),
                    static_cast<int>(part.height), DSTINVERT);
         },
         1},
        {"a fill over all that the clip lets through of it", fill(kSand, part), 1, {RoundToIntegerRect(part)}},
        {"a fill over part of what the clip lets through of it",
         fill(kSand, part.Deflated(0, 5)),
         2,
         {RoundToIntegerRect(part)}},
        {"a fill over both rectangles that the clip lets through",
         fill(kSand, RectF(left.Union(right))),
         1,
         {left, right}},
        {"a fill over one of the rectangles that the clip lets through", fill(kSand, RectF(left)), 2, {left, right}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto paint = [&](bool plain) {
            const utility::UniqueRegion clip = MakeRegionOf(c.clip);
            const Device device(24, clip.get());
            SurfaceInterface& surface = device.GetSurface();
            if (plain)
                ForgetClipPixels(surface);
            // The counter keeps running from case to case, so the difference is what tells.
            const std::uint64_t before = CountFillCallsByGdi();
            surface.PaintRect(kSlate, whole);
            c.then(surface);
            // Comes before the count is read, so that a fill still waiting for a next one is
            // painted and counted.
            surface.Flush();
            if (!plain && c.fills) {
                EXPECT_EQ(CountFillCallsByGdi() - before, *c.fills);
            }
            return device.GetBytes();
        };
        EXPECT_TRUE(paint(/*plain=*/false) == paint(/*plain=*/true)) << "GDI painted other pixels than GDI+";
    }
}

} // namespace
} // namespace qelui::limner
