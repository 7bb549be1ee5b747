#include "GdiPlusTest.h"

#include <qelui/drawing/gdiplus/ScBackEndCachesOff.h>
#include <qelui/drawing/limner/DrawingKey.h>
#include <qelui/drawing/limner/SampledTrust.h>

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
