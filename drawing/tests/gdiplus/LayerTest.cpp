#include "GdiPlusTest.h"

#include <qelui/drawing/gdiplus/ScAcquireSurfaceHDC.h>
#include <qelui/drawing/gdiplus/ScBackEndCachesOff.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/testing/GdiObjectCount.h>

#include <cmath>

namespace qelui::limner {
namespace {

/// Runs for opaque layers and for bitmap layers.
class GdiPlusLayer : public GdiPlusTest, public ::testing::WithParamInterface<bool> {
protected:
    static constexpr RectF kEverything{-500, -500, 1000, 1000};

    SurfaceP MakeLayer(SurfaceInterface& reference, const Rect32& limit) const
    {
        return {mSupplier, &reference, /*opaque=*/GetParam(), &limit};
    }

    void DrawScene(SurfaceInterface& surface)
    {
        surface.PaintRect(ColorRGBA(0.8f, 0.8f, 0.6f), RectF(kBounds));
        surface.PaintRect(kRed, {12, 8, 20, 14});

        // Wholly inside the layer: Wine steps a slanted edge differently where the bitmap cuts it.
        PathP pie(mSupplier);
        pie->MoveTo(PointF(60, 30));
        pie->AddArc({60, 30}, 18, 0, 270);
        pie->ClosePath();
        surface.FillPath(BrushP(mSupplier, kGreen), pie);
        surface.StrokePath(PenP(mSupplier, kBlack), MakePath(RectF(85.5f, 10.5f, 20, 20)));
        surface.ShadePath(LinearShaderP(mSupplier, {0, 40}, {0, 72}, kBlue, kWhite), MakePath(Rect32(12, 44, 25, 24)));
        surface.DrawImage(MakeImage(2, {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0}), {45, 50});
        surface.DrawString(BrushP(mSupplier, kBlack), FontP(mSupplier, L"Tahoma", nullptr, 12), L"Layers", {55, 65});
    }
};

INSTANTIATE_TEST_SUITE_P(, GdiPlusLayer, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Opaque" : "Bitmap"; });

TEST_P(GdiPlusLayer, DirectBufferedAndCachedDrawingGiveTheSamePixels)
{
    const Rect32 uncovered(15, 10, 90, 62);
    mSurface.Transform(MatrixF::Translation(3, 2));
    mSurface.Clip(MakePath(uncovered));
    DrawScene(mSurface);
    ASSERT_EQ(mProbe.GetInkBounds(), uncovered.Translated(3, 2));
    const std::vector<Pixel> direct = mProbe.GetPixels();
    const auto findDifferences = [&](const std::function<void()>& draw) {
        mProbe.Clear();
        draw();
        const std::vector<Pixel> pixels = mProbe.GetPixels();
        Rect32 bounds;
        for (long index = 0; index < std::ssize(pixels); ++index) {
            // Blending on a bitmap rounds differently from blending on a device context.
            if (!pixels[index].IsNear(direct[index], /*tolerance=*/1))
                bounds = bounds.Union({index % kBounds.width, index / kBounds.width, 1, 1});
        }
        return bounds;
    };

    EXPECT_EQ(findDifferences([&] { DrawScene(MakeLayer(mSurface, kBounds)); }), Rect32());

    const CacheInterfacePtr cache = mSurface.PushCacheStack(RectF(kBounds), CachePreference::Default);
    DrawScene(*cache->GetSurface());
    cache->GetSurface()->Flush();
    EXPECT_EQ(findDifferences([&] { mSurface.DrawCache(*cache); }), Rect32());
    EXPECT_EQ(findDifferences([&] { MakeLayer(mSurface, kBounds)->DrawCache(*cache); }), Rect32());
}

TEST_P(GdiPlusLayer, GivesWhatItCutsThePixelsOfThePaintWithoutIt)
{
    // A window paints its update region through a layer of the region's bounds. Were the pixels of a shape to depend on
    // where those bounds cut it, a window would show other pixels after a paint of a part than after a whole one.
    const auto drawShapes = [&](SurfaceInterface& surface) {
        constexpr float kCornerRadius = 3;
        constexpr float kLargeCornerRadius = 12;
        constexpr float kThickLine = 3;
        constexpr float kThinLine = 1.5f;
        surface.PaintRect(kWhite, kEverything);
        const ScSurfaceState state(surface, AntiAliasPolicy::AntiAliased);
        {
            // As a control draws itself, in its own coordinates.
            const ScSurfaceState button(surface);
            surface.Transform(MatrixF::Translation(10, 8));
            PathP rounded(mSupplier);
            utils::FormRoundedRect(rounded, RectF(0, 0, 90, 22), kCornerRadius);
            surface.FillPath(BrushP(mSupplier, kBlue), rounded);
            surface.Transform(MatrixF::Translation(20, 34));
            PathP round(mSupplier);
            utils::FormRoundedRect(round, RectF(0, 0, 70, 30), kLargeCornerRadius);
            surface.StrokePath(PenP(mSupplier, kBlack, kThickLine), round);
        }
        PathP wedge(mSupplier);
        wedge->MoveTo(PointF(14.3f, 34.6f));
        wedge->LineTo(PointF(61.7f, 40.2f));
        wedge->LineTo(PointF(22.4f, 71.9f));
        wedge->ClosePath();
        surface.FillPath(BrushP(mSupplier, kGreen), wedge);
        PathP ring(mSupplier);
        ring->AddArc({80, 55}, 16, 0, 360);
        surface.StrokePath(PenP(mSupplier, kRed, kThinLine), ring);
    };
    const ScBackEndCachesOff off;
    drawShapes(mSurface);
    const std::vector<Pixel> whole = mProbe.GetPixels();

    // Limits whose edges sweep a pixel at a time across every edge of the shapes.
    constexpr long kFirst = 4, kLast = 40;
    constexpr long kLimitWidth = 40, kLimitHeight = 30;
    std::vector<Rect32> differing;
    for (long y = kFirst; y <= kLast; ++y) {
        for (long x = kFirst; x <= kLast; ++x) {
            const Rect32 limit(x, y, kLimitWidth, kLimitHeight);
            mProbe.Clear();
            drawShapes(*MakeLayer(mSurface, limit));
            const std::vector<Pixel> pixels = mProbe.GetPixels();
            for (long row = limit.y; row < limit.Bottom(); ++row) {
                const auto first = row * kBounds.width;
                const bool same =
                    std::equal(&pixels[first + limit.x], &pixels[first + limit.Right()], &whole[first + limit.x],
                               // Blending on a bitmap rounds differently from blending on a device context.
                               [](Pixel a, Pixel b) { return a.IsNear(b, /*tolerance=*/1); });
                if (!same) {
                    differing.push_back(limit);
                    break;
                }
            }
        }
    }
    EXPECT_THAT(differing, ::testing::IsEmpty());
}

TEST_P(GdiPlusLayer, InksTheSamePixelsOfCurvesWithEdgesOnPixelCentresWhereverItBegins)
{
    // A ring of a thin pen whose centre lies on a quarter of a pixel has its edges on the centres of pixels, as a
    // marker that follows the pointer does; so has a disc on half pixels. Unsmoothed, each edge pixel is inked or not
    // by how GDI+ rounds there, which must not depend on where the layer of a paint begins: a window repaints the
    // part around a moved marker through a layer of that part, and all of itself through one of its bounds. A marker
    // placed from a colour lies a float's error off such a place, in the small coordinates of its control: moved to
    // where the control stands, the error is lost in the coordinates of a layer of the whole window and kept in those
    // of a layer that begins near it.
    constexpr Rect32 kWindow{0, 0, 640, 400};
    constexpr float kRingRadius = 5.25f, kDiscRadius = 6.5f;
    const float justBelow = std::nextafter(21.0f, 0.0f);
    struct Curve {
        PointF move; ///< Where the control that draws it stands.
        PointF center;
        bool ring; ///< Else a disc.
    };
    const Curve curves[] = {
        {{}, {20.25f, 18.25f}, true},
        {{}, {347.75f, 220.5f}, true},
        {{}, {470.5f, 352.75f}, true},
        {{}, {596.25f, 130.75f}, true},
        {{}, {330, 250}, false},
        {{}, {558.5f, 362.5f}, false},
        {{180, 200}, {17, justBelow}, true},
        {{250, 300}, {20.5f, justBelow}, false},
    };
    PixelProbe probe(kWindow.width, kWindow.height);
    SurfaceInterface& window = *probe.GetSurface();
    const auto paint = [&](const Rect32& part) {
        probe.Clear();
        const SurfaceP layer = MakeLayer(window, part);
        layer->PaintRect(kWhite, kEverything);
        for (const Curve& curve : curves) {
            const ScSurfaceState state(*layer);
            layer->Transform(MatrixF::Translation(curve.move.x, curve.move.y));
            PathP path(mSupplier);
            path->AddArc(curve.center, curve.ring ? kRingRadius : kDiscRadius, 0, 360);
            if (curve.ring)
                layer->StrokePath(PenP(mSupplier, kBlack), path);
            else
                layer->FillPath(BrushP(mSupplier, kBlue), path);
        }
        layer->Flush();
        return probe.GetPixels();
    };
    const std::vector<Pixel> whole = paint(kWindow);
    ASSERT_NE(probe.GetInkBounds(), Rect32());

    // Parts around each curve that begin at every pixel of a stretch before it, as small as a repaint of a marker.
    constexpr long kReach = 12, kPartSize = 20;
    std::vector<Rect32> differing;
    for (const Curve& curve : curves) {
        const PointF center = curve.move + curve.center;
        for (long dy = 0; dy < kReach; ++dy) {
            for (long dx = 0; dx < kReach; ++dx) {
                const auto left = static_cast<long>(center.x) - kPartSize + dx;
                const auto top = static_cast<long>(center.y) - kPartSize + dy;
                const Rect32 part = Rect32(left, top, 2 * kPartSize, 2 * kPartSize).Intersection(kWindow);
                const std::vector<Pixel> pixels = paint(part);
                for (long row = part.y; row < part.Bottom(); ++row) {
                    const Pixel* const first = pixels.data() + row * kWindow.width;
                    if (!std::equal(first + part.x, first + part.Right(),
                                    whole.data() + row * kWindow.width + part.x)) {
                        differing.push_back(part);
                        break;
                    }
                }
            }
        }
    }
    EXPECT_THAT(differing, ::testing::IsEmpty());
}

TEST_P(GdiPlusLayer, GivesWhatItCutsTheTextOfThePaintWithoutIt)
{
    // A window paints all of itself through a layer of its bounds and a part through a layer of that part's bounds: a
    // label in a view that zooms or lies off whole pixels has the same glyphs at the same places in both.
    struct Case {
        const char* name;
        MatrixF transform;
    };
    const Case cases[] = {
        // Whole coordinates scaled to whole pixels, which the shift of text by half a pixel puts on half pixels.
        {"zoomed twice", MatrixF::Scaling(1.2f, 1.2f)},
        {"zoomed twice, scrolled", MatrixF::Translation(-3.7f, -2.45f) * MatrixF::Scaling(1.2f, 1.2f)},
        {"zoomed twice, scrolled by parts of pixels",
         MatrixF::Translation(13.37f, 5.21f) * MatrixF::Scaling(1.2f, 1.2f)},
        {"a scale that is not whole", MatrixF::Translation(0.25f, 0.5f) * MatrixF::Scaling(1.5f, 1.5f)},
        {"a scale of a tenth", MatrixF::Translation(0.1f, 0.1f) * MatrixF::Scaling(1.1f, 1.1f)},
        {"moved by half a pixel", MatrixF::Translation(0.5f, 0.25f)},
        {"moved by parts of pixels", MatrixF::Translation(0.3f, 0.7f)},
    };
    // Far enough from the origin that floats lose the error of a scaled coordinate when a layer's offset is added.
    constexpr RectF kLabel{105, 22, 40, 22};
    constexpr float kFontSize = 11, kEngravingOffset = 1;
    constexpr ColorRGBA kInk{0.3f, 0.3f, 0.3f};
    constexpr Rect32 kWindow{0, 0, 240, 80};
    constexpr long kFirstCut = 120, kLastCut = 190;
    constexpr long kCutsAcross[] = {0, 34, 38, 42};
    PixelProbe probe(kWindow.width, kWindow.height);
    SurfaceInterface& window = *probe.GetSurface();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto paint = [&](const Rect32& part) {
            probe.Clear();
            const SurfaceP layer = MakeLayer(window, part);
            layer->PaintRect(kWhite, kEverything);
            const ScSurfaceState state(layer);
            layer->Transform(c.transform);
            Limner limner(mSupplier, layer.Get());
            // As a button draws its label, engraved in two layers one step short of opaque, and opaque text too.
            utils::DrawTextWithShadow(&limner, L"Tahoma", kInk, kWhite, L"#3", kLabel, kFontSize, kEngravingOffset,
                                      TextAlignment::Center, TextTruncation::None, /*mnemonic=*/false,
                                      /*showUnderline=*/false, utils::kNoUnderline, nullptr);
            utils::DrawString(&limner, L"Tahoma", kBlack, L"Apply", kLabel.Translated(0, kLabel.height), kFontSize,
                              TextAlignment::Left, TextTruncation::None);
            layer->Flush();
            return probe.GetPixels();
        };
        const std::vector<Pixel> whole = paint(kWindow);
        ASSERT_NE(probe.GetInkBounds(), Rect32());

        // Parts whose left edge sweeps a pixel at a time across the glyphs, and whose top cuts them too.
        std::vector<Rect32> differing;
        for (long x = kFirstCut; x <= kLastCut; ++x) {
            for (const long y : kCutsAcross) {
                const Rect32 part = Rect32::FromEdges(x, y, kWindow.Right(), kWindow.Bottom());
                const std::vector<Pixel> pixels = paint(part);
                for (long row = part.y; row < part.Bottom(); ++row) {
                    const Pixel* const first = pixels.data() + row * kWindow.width;
                    // Blending smoothed glyphs on a bitmap rounds differently from blending them on a device
                    // context, by up to two steps; a glyph a pixel away differs by far more.
                    const bool same =
                        std::equal(first + part.x, first + part.Right(), whole.data() + row * kWindow.width + part.x,
                                   [](Pixel a, Pixel b) { return a.IsNear(b, /*tolerance=*/2); });
                    if (!same) {
                        differing.push_back(part);
                        break;
                    }
                }
            }
        }
        EXPECT_THAT(differing, ::testing::IsEmpty());
    }
}

TEST_P(GdiPlusLayer, ReachesTheReferenceAtFlushAndOnlyWhenItDrew)
{
    MakeLayer(mSurface, kBounds)->Flush();
    const SurfaceP layer = MakeLayer(mSurface, {10, 20, 30, 40});
    EXPECT_EQ(layer->GetOutputSurface(), &mSurface);
    layer->PaintRect(kRed, kEverything);
    EXPECT_EQ(mProbe.GetInkBounds(), Rect32());

    layer->Flush();
    EXPECT_EQ(mProbe.GetBoundsOf(kRed), Rect32(10, 20, 30, 40));
    mProbe.Clear();
    layer->Flush();
    EXPECT_EQ(mProbe.GetInkBounds(), Rect32());
}

TEST_P(GdiPlusLayer, TransformedAndNestedLayersLandInPlace)
{
    mSurface.Clip(MakePath(Rect32(15, 11, 99, 60)));
    mSurface.Transform(MatrixF::Scaling(2, 2) * MatrixF::Translation(10, 4));
    {
        const SurfaceP outer = MakeLayer(mSurface, {0, 0, 40, 30});
        EXPECT_EQ(outer->GetTransform(), mSurface.GetTransform());
        outer->PaintRect(kRed, kEverything);

        const SurfaceP inner = MakeLayer(outer, {10, 10, 20, 10});
        EXPECT_EQ(inner->GetClipBounds(), Rect32(10, 10, 20, 10));
        inner->PaintRect(kGreen, kEverything);
        inner->Clip(MakePath(Rect32(12, 12, 3, 3)));
        inner->PaintRect(kBlue, kEverything);

        std::vector<Rect32> rects;
        inner->GetOutputClipRects(&rects);
        EXPECT_THAT(rects, ::testing::ElementsAre(Rect32(34, 28, 6, 6)));
    }
    EXPECT_EQ(mProbe.GetBoundsOf(kRed), Rect32::FromEdges(15, 11, 90, 64));
    EXPECT_EQ(mProbe.GetBoundsOf(kGreen), Rect32(30, 24, 40, 20));
    EXPECT_EQ(mProbe.GetBoundsOf(kBlue), Rect32(34, 28, 6, 6));
}

TEST_P(GdiPlusLayer, DegenerateLayersDrawStraightOnWhatIsBelow)
{
    const Rect32 outside(500, 500, 5, 5);
    {
        const SurfaceP real = MakeLayer(mSurface, {10, 10, 50, 50});
        const SurfaceP degenerate = MakeLayer(real, outside);
        const SurfaceP onDegenerate = MakeLayer(degenerate, {});
        onDegenerate->PaintRect(kRed, {20, 20, 5, 5});
    }
    EXPECT_EQ(mProbe.GetBoundsOf(kRed), Rect32(20, 20, 5, 5));

    MakeLayer(mSurface, outside)->Transform(MatrixF::Scaling(3, 3));
    EXPECT_TRUE(mSurface.GetTransform().IsIdentity());
    EXPECT_THAT([&] { mSurface.PopStateStack(); }, testing::RaisesContractError());
}

TEST_P(GdiPlusLayer, SharesItsPoliciesWithTheReferenceWhileItLives)
{
    mSurface.SetInterpolationPolicy(InterpolationPolicy::LowQuality);
    {
        const SurfaceP layer = MakeLayer(mSurface, kBounds);
        EXPECT_EQ(layer->GetInterpolationPolicy(), InterpolationPolicy::LowQuality);
        layer->SetAntiAliasPolicy(AntiAliasPolicy::HighQuality);
        EXPECT_EQ(mSurface.GetAntiAliasPolicy(), AntiAliasPolicy::HighQuality);
    }
    EXPECT_EQ(mSurface.GetAntiAliasPolicy(), AntiAliasPolicy::None);
}

TEST_P(GdiPlusLayer, CleansUpEvenWhenItCannotReachTheReference)
{
    const auto drawTwoLayers = [&] {
        MakeLayer(mSurface, kBounds)->PaintRect(kRed, kEverything);

        const SurfaceP bitmap(mSupplier, 9, 9, false);
        std::optional<SurfaceP> layer = MakeLayer(bitmap, kBounds);
        (*layer)->PaintRect(kRed, kEverything);
        const ScAcquireSurfaceHDC busy(bitmap.Get());
        ASSERT_TRUE(HDC(busy));
        EXPECT_THAT([&] { (*layer)->Flush(); }, RaisesCode(DrawingError::Unspecified));
        layer.reset();
    };
    EXPECT_EQ(testing::CountLeakedGdiObjects(drawTwoLayers), 0);
}

using GdiPlusBitmapLayer = GdiPlusTest;

TEST_F(GdiPlusBitmapLayer, ReplacesTheAlphaOfTheReferenceToo)
{
    std::uint32_t pixels[3] = {0xFF0000FF, 0xFF0000FF, 0xFF0000FF};
    const boost::intrusive_ptr buffer(
        mSupplier->NewBufferSurface(3, 1, sizeof pixels, PixelLayout::BGRAPremultiplied, pixels, nullptr));
    const Rect32 limit(1, 0, 2, 1);
    SurfaceP(mSupplier, buffer.get(), /*opaque=*/false, &limit)->PaintRect(kRed, {2, 0, 1, 1});
    EXPECT_THAT(pixels, ::testing::ElementsAre(0xFF0000FF, 0, 0xFFFF0000));
}

} // namespace
} // namespace qelui::limner
