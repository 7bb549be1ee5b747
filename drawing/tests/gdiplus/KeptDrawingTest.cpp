#include "GdiPlusTest.h"

#include "gdiplus/BlendCache.h"
#include "gdiplus/TextCaches.h"

#include <qelui/drawing/gdiplus/ScBackEndCachesOff.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/limner/DrawingKey.h>
#include <qelui/drawing/limner/SampledTrust.h>
#include <qelui/drawing/limner/ScSurfaceState.h>

#include <array>
#include <cmath>
#include <vector>

namespace qelui::limner {
namespace {

using testing::Pixel;

constexpr RectF kDrawn{10, 10, 20, 10};
constexpr int kInsideX = 15, kInsideY = 15;

class GdiPlusKeptDrawing : public GdiPlusTest {
protected:
    /// Draws a fill of `color` as a kept drawing whose key says nothing of its colour, over `below`.
    Pixel DrawKept(const ColorRGBA& color, const ColorRGBA& below = kWhite)
    {
        mSurface.PaintRect(below, RectF(kBounds));
        DrawingKey key;
        key.Add(kDrawn);
        mSurface.DrawKept(key, kDrawn, [&] {
            ++mDraws;
            mSurface.PaintRect(color, kDrawn);
        });
        mSurface.Flush();
        return mProbe.At(kInsideX, kInsideY);
    }

    int mDraws = 0;
};

// Before the test that withdraws the thread's trust in copies.
TEST_F(GdiPlusKeptDrawing, OnALayerShowsWhatGdiPlusDrawsAlone)
{
    // As a window paints each time through a layer of its own, with lines and see-through colour that blend.
    const Rect32 limit = kBounds;
    const auto paint = [&] {
        const SurfaceP layer(mSupplier, &mSurface, /*opaque=*/true, &limit);
        layer->PaintRect(kWhite, RectF(kBounds));
        DrawingKey key;
        key.Add(kDrawn);
        layer->DrawKept(key, kDrawn, [&] {
            layer->PaintRect(ColorRGBA(0, 0, 1, 0.5f), kDrawn);
            PathP line(mSupplier);
            line->MoveTo(PointF(kDrawn.x + 4.5f, kDrawn.y));
            line->LineTo(PointF(kDrawn.x + 4.5f, kDrawn.Bottom()));
            layer->StrokePath(PenP(mSupplier, kBlack), line);
        });
        layer->Flush();
        return mProbe.GetPixels();
    };
    std::vector<Pixel> alone;
    {
        const ScBackEndCachesOff off;
        alone = paint();
    }
    for (int i = 0; i < SampledTrust::kCheckedAnswers; ++i)
        ASSERT_EQ(paint(), alone) << "paint " << i;
}

TEST_F(GdiPlusKeptDrawing, ThatMovesWithWholePixelsIsGivenBackWhereItMovedSoOverTheSamePixelsAlone)
{
    // A see-through fill and a line below it, as a scroll thumb's, drawn at one place and then moved; what lies below
    // it and beside it at its second place is marked in black.
    enum class Mark { None, Beside, Below };
    struct Case {
        const char* name;
        bool moves;
        PointF from, by;
        Mark mark;
        bool givenBack;
    };
    const Case cases[] = {
        {"moved by whole pixels", true, {4, 5}, {21, 13}, Mark::None, true},
        {"moved by whole pixels beside other pixels", true, {4, 5}, {21, 13}, Mark::Beside, true},
        {"moved by whole pixels over other pixels", true, {4, 5}, {21, 13}, Mark::Below, false},
        {"moved by a part of a pixel", true, {4, 5}, {21.25f, 13}, Mark::None, false},
        // Its smoothed edges may reach a pixel beyond its bounds.
        {"off whole pixels, moved by whole pixels", true, {4.5f, 5.25f}, {21, 13}, Mark::None, false},
        {"moved by whole pixels, kept at its place", false, {4, 5}, {21, 13}, Mark::None, false},
    };
    constexpr RectF kShape{0, 0, 14, 8};
    constexpr RectF kWithLine{0, 0, 14, 9};
    const BlendCache& blends = TextCaches::OfThisThread().blends;
    int keyOf = 0;
    // The pixels of the scene, and how many copies the cache gave at the second place.
    const auto scene = [&](const Case& c, std::uint64_t& copies) {
        const PointF moved(c.from.x + c.by.x, c.from.y + c.by.y);
        mSurface.PaintRect(kWhite, RectF(kBounds));
        mSurface.Flush();
        // The pixels next to its bounds on the left and above, or one within them.
        const auto mark = [&](float x, float y) {
            SetPixel(mProbe.GetDC(), static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), RGB(0, 0, 0));
        };
        if (c.mark == Mark::Beside) {
            mark(moved.x - 1, moved.y + kShape.height / 2);
            mark(moved.x + kShape.width / 2, moved.y - 1);
        } else if (c.mark == Mark::Below) {
            mark(moved.x + kShape.width / 2, moved.y + kShape.height / 2);
        }
        DrawingKey key;
        if (c.moves)
            key.MovesWithWholePixels();
        key.Add(keyOf);
        for (const PointF& at : {c.from, moved}) {
            const std::uint64_t before = blends.GetCopyCount();
            const ScSurfaceState state(&mSurface, AntiAliasPolicy::AntiAliased);
            mSurface.Transform(MatrixF::Translation(at.x, at.y));
            mSurface.DrawKept(key, kWithLine, [&] {
                // Its own paints are not copied, so that the cache's copies count the drawing's alone.
                const ScBackEndCachesOff inner;
                mSurface.PaintRect(ColorRGBA(0, 0, 1, 0.5f), kShape);
                PathP line(mSupplier);
                line->MoveTo(PointF(1.5f, kShape.height + 0.5f));
                line->LineTo(PointF(kShape.width - 1.5f, kShape.height + 0.5f));
                mSurface.StrokePath(PenP(mSupplier, ColorRGBA(0, 0, 0, 0.5f)), line);
            });
            copies = blends.GetCopyCount() - before;
        }
        mSurface.Flush();
        return mProbe.GetPixels();
    };

    // The thread's first copies are checked against the drawing itself, and later ones given alone.
    constexpr int kRounds = 2;
    for (int round = 0; round < kRounds; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ++keyOf;
            std::uint64_t copies = 0;
            std::vector<Pixel> expected;
            {
                const ScBackEndCachesOff off;
                expected = scene(c, copies);
            }
            EXPECT_EQ(scene(c, copies), expected);
            EXPECT_EQ(copies, c.givenBack ? 1U : 0U);
        }
    }
}

TEST_F(GdiPlusKeptDrawing, LargerThanTheCacheKeepsIsGivenBackInTilesAsGdiPlusDrawsItAlone)
{
    // As a wide header: a see-through face, a smoothed line and titles with shadows, too large for one copy, over
    // pixels that differ along it, so that the seams of its tiles cross them all.
    constexpr int kWidth = 600, kHeight = 40;
    constexpr RectF kWhole{0, 0, kWidth, kHeight};
    constexpr RectF kDrawing{0, 0, kWidth - 8, kHeight - 6};
    constexpr float kFontSize = 12, kShadowOffset = 1;
    const PixelProbe wide(kWidth, kHeight);
    auto& surface = dynamic_cast<OSSurfaceInterface&>(*wide.GetSurface());
    struct Case {
        const char* name;
        PointF at;
        bool givenBack;
    };
    const Case cases[] = {
        {"on whole pixels", {0, 0}, true},
        {"moved by whole pixels", {3, 2}, true},
        // Its tiles' clips would lie off whole pixels.
        {"moved by a part of a pixel", {0.5f, 0}, false},
    };
    const BlendCache& blends = TextCaches::OfThisThread().blends;
    int keyOf = 0;
    // The pixels of the scene, and how many copies the cache gave for the drawing.
    const auto scene = [&](const Case& c, std::uint64_t& copies) {
        surface.PaintRect(kWhite, kWhole);
        for (float x = 0; x < kWidth; x += kWidth / 7.0f)
            surface.PaintRect(kBlack, {std::floor(x), 0, 3, kHeight});
        DrawingKey key;
        key.Add(keyOf);
        const std::uint64_t before = blends.GetCopyCount();
        {
            const ScSurfaceState state(&surface, AntiAliasPolicy::AntiAliased);
            surface.Transform(MatrixF::Translation(c.at.x, c.at.y));
            surface.DrawKept(key, kDrawing, [&] {
                // Its own paints are not copied, so that the cache's copies count the drawing's alone.
                const ScBackEndCachesOff inner;
                surface.PaintRect(ColorRGBA(0, 0, 1, 0.5f), kDrawing);
                PathP line(mSupplier);
                line->MoveTo(PointF(1, 1));
                line->LineTo(PointF(kDrawing.Right() - 1, kDrawing.Bottom() - 1));
                surface.StrokePath(PenP(mSupplier, ColorRGBA(1, 0, 0, 0.75f)), line);
                Limner limner(mSupplier, &surface);
                for (float x = 0; x < kDrawing.width; x += kDrawing.width / 5)
                    utils::DrawTextWithShadow(&limner, L"Tahoma", kBlack, kWhite, L"Title Wg", {x, 4, 120, 24},
                                              kFontSize, kShadowOffset, TextAlignment::Left, TextTruncation::None);
            });
        }
        copies = blends.GetCopyCount() - before;
        surface.Flush();
        return wide.GetPixels();
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++keyOf;
        std::uint64_t copies = 0;
        std::vector<Pixel> expected;
        {
            const ScBackEndCachesOff off;
            expected = scene(c, copies);
        }
        ASSERT_EQ(scene(c, copies), expected) << "drawn and kept";
        EXPECT_EQ(scene(c, copies), expected) << "given back";
        if (c.givenBack)
            EXPECT_GT(copies, 1U) << "a copy a tile";
        else
            EXPECT_EQ(copies, 0U);
    }
}

TEST_F(GdiPlusKeptDrawing, IsGivenBackByItsKeyUntilASampledCheckFindsItChangedAndThenIsDrawnAlways)
{
    // Its first answers are checked, and agree.
    for (int i = 0; i < SampledTrust::kCheckedAnswers; ++i)
        ASSERT_EQ(DrawKept(kRed), Pixel(kRed));

    // A key that leaves out what changed gives back what was kept ...
    EXPECT_EQ(DrawKept(kBlue), Pixel(kRed));
    // ... until a check of the sample draws it and finds the difference.
    int stale = 1;
    while (stale <= SampledTrust::kSampleInterval && DrawKept(kBlue) == Pixel(kRed))
        ++stale;
    EXPECT_LE(stale, SampledTrust::kSampleInterval);
    EXPECT_EQ(mProbe.At(kInsideX, kInsideY), Pixel(kBlue));
    // From then on nothing is given back, nor checked: each is drawn once, over what was below it before or not.
    mDraws = 0;
    EXPECT_EQ(DrawKept(kGreen), Pixel(kGreen));
    EXPECT_EQ(DrawKept(kRed, kBlack), Pixel(kRed));
    EXPECT_EQ(mDraws, 2);
}

} // namespace
} // namespace qelui::limner
