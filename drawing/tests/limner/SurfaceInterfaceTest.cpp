/*
 * Checks surfaces without a screen: RecordingCanvas notes draw calls, clips and state depth, and
 * the tests compare them with geometry worked out by hand. Scoped objects such as ScSurfaceState
 * change the canvas while they live, so some tests end that scope first and then look at what was
 * restored. The BitmapCacheTest fixture opens a cache on its canvas before a test body runs, and
 * the bodies ask where it lands, when it still fits the surface and when it draws nothing.
 */
#include <qelui/drawing/limner/SurfaceInterface.h>

#include <qelui/drawing/limner/BasicSurfaceReferenceInterface.h>
#include <qelui/drawing/limner/BitmapCacheInterface.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/RecordingSurface.h>

namespace qelui::limner {
namespace {

using namespace qelui::testing;

constexpr ColorRGBA kRed(1, 0, 0);

TEST(SurfaceInterfaceTest, ScaleToScreenIgnoresRotationAndOffset)
{
    RecordingCanvas canvas;
    // The scaling applies first, then a quarter turn and a shift. A unit step in x becomes (2, 0)
    // and then (0, 2), still 2 long; one in y ends as (-3, 0), 3 long.
    canvas.Transform(MatrixF::Scaling(2, 3) * MatrixF(0, 1, -1, 0, 7, 8));
    EXPECT_EQ(canvas.GetTransformToScreenScale(), PointF(2, 3));
}

TEST(SurfaceInterfaceTest, MinimumClipBoundsAreExactlyWhatCanShow)
{
    const RecordingSupplier supplier;
    const Rect32 rect(-9, -7, 23, 20);
    for (long start = -12; start < 13; ++start) {
        for (long length = 1; length < 26; ++length) {
            const Rect32 clip(start, start, length, length);
            const RecordingSurface surface(&supplier, clip);
            // From -12 with length 6 the clip ends at -6, which leaves (-9, -7, 3, 1) of the
            // rectangle.
            if (clip.Intersects(rect))
                ASSERT_EQ(surface.GetMinimumClipBounds(rect), clip.Intersection(rect)) << clip;
            else
                ASSERT_FALSE(surface.IsWithinClipBounds(rect)) << clip;
        }
    }
}

TEST(SurfaceInterfaceTest, MinimumClipBoundsTakeOddRectangles)
{
    constexpr long kMax = std::numeric_limits<long>::max();
    const RecordingCanvas canvas(100, 50);
    // The right edge, 10 + kMax, does not fit in a long, yet the result must still be cut to the
    // canvas: 100 - 10 = 90 wide.
    EXPECT_EQ(canvas.GetMinimumClipBounds({10, -kMax / 2, kMax, kMax}), Rect32(10, 0, 90, 50));
    EXPECT_EQ(canvas.GetMinimumClipBounds({10, 10, -5, 0}), Rect32(10, 10, -5, 0));
}

TEST(SurfaceStateTest, AFailureToRestoreDoesNotLeaveTheDestructor)
{
    struct FailingCanvas : RecordingCanvas {
        // Destructors are noexcept by default, so an exception that got out of ScSurfaceState's
        // would end the whole test program.
        void PopStateStack() override { ThrowDrawingError(DrawingError::Unspecified); }
    } canvas;
    EXPECT_NO_THROW({ const ScSurfaceState state(canvas); });
}

TEST(SurfaceReferenceTest, DrawsOnItsReferenceAndRestoresIt)
{
    RecordingCanvas canvas(100, 100);
    const RecordingSupplier supplier;
    {
        const Rect32 clip(10, 10, 20, 20);
        BasicSurfaceReferenceInterface surface(&supplier, &canvas, /*opaque=*/false, &clip);
        EXPECT_EQ(surface.GetSupplier(), &supplier);
        EXPECT_EQ(surface.GetOutputSurface(), &canvas);

        // Clipping comes before the translation, so the clip stays at (10, 10) while the text's
        // anchor moves to (15, 15).
        surface.ClipToReferenceSurface(&supplier);
        surface.Transform(MatrixF::Translation(5, 5));
        surface.DrawString(BrushP(&supplier, kRed), FixedWidthFont(10), L"abc", {10, 10}, TextAlignment::Left,
                           TextTruncation::End, 11);
    }
    EXPECT_EQ(canvas.GetTextCall(L"ab").anchor, PointF(15, 15));
    EXPECT_EQ(canvas.GetTextCall(L"ab").clip, RectF(10, 10, 20, 20));
    EXPECT_EQ(canvas.GetClipBounds(), Rect32(0, 0, 100, 100));
    EXPECT_EQ(canvas.GetStateDepth(), 0);

    EXPECT_THAT([&] { BasicSurfaceReferenceInterface(&supplier, nullptr, false, nullptr); },
                RaisesCode(DrawingError::UnableToCreateReference));
}

class BitmapCacheTest : public ::testing::Test {
protected:
    static constexpr RectF kRect{20.5f, 30.5f, 10, 10};

    RecordingCanvas mCanvas;
    // Must follow mCanvas, whose PushCacheStack() initializes it.
    const CacheInterfacePtr mCache = mCanvas.PushCacheStack(kRect, CachePreference::Default);
};

TEST_F(BitmapCacheTest, ReplaysWhereTheDrawingWouldLandNow)
{
    mCache->GetSurface()->PaintRect(kRed, kRect);
    mCanvas.PopCacheStack(mCache, CachePreference::Default);
    mCanvas.Transform(MatrixF::Scaling(2, 2) * MatrixF::Translation(100, 200));
    mCanvas.DrawCache(*mCache);

    const DrawCall& call = mCanvas.GetCalls().at(0);
    // The cache covers whole pixels: 20.5 to 30.5 widens to 20 to 31, 11 pixels. Doubled and
    // moved, that is 20 * 2 + 100 = 140 across, 30 * 2 + 200 = 260 down and 22 wide. Inside the
    // cache the drawing keeps its half pixel offset.
    EXPECT_EQ(call.bounds, RectF(140, 260, 22, 22));
    EXPECT_EQ(call.GetRecordedImage()->calls->at(0).bounds, RectF(0.5f, 0.5f, 10, 10));
    EXPECT_EQ(mCanvas.GetStateDepth(), 0);
}

TEST_F(BitmapCacheTest, StaysValidOnlyForWholePixelMoves)
{
    const std::pair<MatrixF, bool> cases[] = {
        {MatrixF::Translation(12, -40), true},
        {MatrixF::Translation(12.5f, 40), false},
        {MatrixF::Scaling(2, 1), false},
    };
    for (const auto& [transform, valid] : cases) {
        // Restores the transform after each case, so that the cases do not add up.
        const ScSurfaceState state(mCanvas);
        mCanvas.Transform(transform);
        EXPECT_EQ(mCache->IsValid(mCanvas, kRect), valid) << transform;
    }

    struct OtherSupplier : RecordingSupplier {
    } const otherSupplier;
    EXPECT_FALSE(mCache->IsValid(RecordingSurface(&otherSupplier, {}), kRect));
    EXPECT_FALSE(mCache->IsValid(mCanvas, kRect.Translated(1, 0)));
    {
        const ScSurfaceState state(mCanvas, AntiAliasPolicy::HighQuality);
        EXPECT_FALSE(mCache->IsValid(mCanvas, kRect));
        EXPECT_EQ(BitmapCacheInterface(mCanvas, kRect).GetSurface()->GetAntiAliasPolicy(),
                  AntiAliasPolicy::HighQuality);
    }
    // Comes last because no saved state takes this policy back.
    mCanvas.SetInterpolationPolicy(InterpolationPolicy::HighQuality);
    EXPECT_FALSE(mCache->IsValid(mCanvas, kRect));
}

TEST_F(BitmapCacheTest, DrawsNothingWhenEmptyOrFlattened)
{
    const RectF empty(0, 0, 0, 10);
    EXPECT_FALSE(mCanvas.PushCacheStack(empty, CachePreference::Default));
    mCanvas.DrawCache(BitmapCacheInterface(mCanvas, empty));
    mCanvas.Transform(MatrixF::Scaling(0, 1));
    mCanvas.DrawCache(*mCache);
    EXPECT_TRUE(mCanvas.GetCalls().empty());
    EXPECT_EQ(mCanvas.GetStateDepth(), 0);
}

TEST_F(BitmapCacheTest, RefusesAnotherKindOfCache)
{
    struct OtherCache : CacheInterface {
        SurfaceInterface* GetSurface() const override { return nullptr; }
        // Claims to be valid, so the refusal can only come from the cache's type.
        bool IsValid(const SurfaceInterface&, const RectF&) const override { return true; }
    };
    EXPECT_THAT([&] { mCanvas.DrawCache(OtherCache()); }, RaisesCode(DrawingError::Unspecified));
}

} // namespace
} // namespace qelui::limner
