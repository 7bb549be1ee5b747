/*
 * Checks what a surface that draws through GDI+ and GDI puts on the screen and what it says of its
 * own state. Most tests paint through the surface, read the pixels back through a probe and
 * compare them with rectangles and counts worked out by hand. Others take GDI+ itself as the
 * measure, by asking its graphics for transform, clip and modes, or by painting the same thing on
 * a second probe with the caches off or with plain GDI+ calls. Scoped states push and pop the
 * surface's stack, so the end of a block is often the step under test. Borrowing the graphics anew
 * makes the surface forget what it has kept, so tests of kept values borrow it once and hold the
 * pointer.
 */
#include "GdiPlusTest.h"

#include "gdiplus/GdiPlusCalls.h"
#include "gdiplus/LineDrawing.h"
#include "gdiplus/OSBrushInterface.h"
#include "gdiplus/OSImageSources.h"
#include "gdiplus/SharedFont.h"

#include <qelui/drawing/gdiplus/GdiPlusOwner.h>
#include <qelui/drawing/gdiplus/ScAcquireSurfaceHDC.h>
#include <qelui/drawing/gdiplus/ScBackEndCachesOff.h>
#include <qelui/testing/GdiObjectCount.h>
#include <qelui/testing/RecordingSupplier.h>
#include <qelui/testing/RecordingSurface.h>

#include <algorithm>
#include <functional>
#include <ranges>
#include <string>

namespace qelui::limner {
namespace {

using ::testing::ElementsAre;
using GdiPlusSurface = GdiPlusTest;

// The first four calls must paint nothing: a width of zero, a negative one, one that is not a
// number, and a stroke by a pen of width zero. All four use blue near the top left, so a single
// stray pixel would widen the ink bounds beyond the red rectangle checked at the end.
TEST_F(GdiPlusSurface, FillsWholePixelRectanglesExactlyAndEmptyOnesNotAtAll)
{
    mSurface.PaintRect(kBlue, {1, 1, 0, 5});
    mSurface.PaintRect(kBlue, {9, 9, -5, 5});
    mSurface.PaintRect(kBlue, {1, 1, NAN, 5});
    mSurface.StrokePath(PenP(mSupplier, kBlue, 0), MakePath(Rect32(1, 1, 5, 5)));
    // A later transform applies before the earlier ones, so a point is first doubled and then
    // moved by 5. The rectangle's corner (10, 5) lands at (10 * 2 + 5, 5 * 2 + 5) = (25, 15), and
    // its size becomes 40 by 20. In the other order the corner would land at (30, 20).
    mSurface.Transform(MatrixF::Translation(5, 5));
    mSurface.Transform(MatrixF::Scaling(2, 2));
    mSurface.PaintRect(kRed, {10, 5, 20, 10});

    EXPECT_EQ(mProbe.GetInkBounds(), Rect32(25, 15, 40, 20));
    EXPECT_EQ(mProbe.Count(kRed), 40 * 20);
}

TEST_F(GdiPlusSurface, ShiftsByHalfAPixelWithoutDisturbingTheTransform)
{
    // Shifted, a line along x = 10.5 covers column 10.
    PathP line(mSupplier);
    line->MoveTo(10.5f, 5.0f);
    line->LineTo(10.5f, 20.0f);
    // Without the shift the line's centre would lie in the middle of column 10 by coordinates that
    // count from pixel edges, while GDI+ by default counts from pixel centres. One column of ink
    // at x = 10 shows that the surface bridges the two.
    mSurface.StrokePath(PenP(mSupplier, kRed), line);
    EXPECT_EQ(mProbe.GetInkBounds().x, 10);
    EXPECT_EQ(mProbe.GetInkBounds().width, 1);

    // Numbers that do not survive a detour: adding a half to 1e-4 in a float and taking it off
    // again loses low bits. The transform read after the stroke must equal the one set, so it has
    // to be put back from a copy rather than by the opposite move.
    const MatrixF awkward = MatrixF::Translation(0.1f, 1e-4f);
    mSurface.Transform(awkward);
    mSurface.StrokePath(PenP(mSupplier, kRed), line);
    EXPECT_EQ(mSurface.GetTransform(), awkward);
}

TEST_F(GdiPlusSurface, FillPathHonoursTheFillTypeAndShadePathDoesNot)
{
    // Two nested squares running the same way round. Counted alternately, the inner one is a hole
    // and 900 - 100 = 800 pixels are red; counted by winding, both add up and the hole is filled.
    const PathP ring = MakePath(Rect32(0, 0, 30, 30));
    ring->AddRect(Rect32(10, 10, 10, 10));

    mSurface.FillPath(BrushP(mSupplier, kRed), ring, FillType::Alternate);
    EXPECT_EQ(mProbe.Count(kRed), 30 * 30 - 10 * 10);
    // The shader runs from blue to blue, so the colour is the same throughout and only the covered
    // area matters. The pixel at (15, 15) lies in the hole, and blue there shows that the fill
    // type passed in was not applied. The shading also covers the earlier red, so the next count
    // of 900 comes from the last fill alone.
    mSurface.ShadePath(LinearShaderP(mSupplier, {0, 0}, {30, 0}, kBlue, kBlue), ring, FillType::Alternate);
    EXPECT_TRUE(mProbe.At(15, 15).IsNear(kBlue));
    mSurface.FillPath(BrushP(mSupplier, kRed), ring, FillType::Winding);
    EXPECT_EQ(mProbe.Count(kRed), 30 * 30);
}

TEST_F(GdiPlusSurface, ARectangleClipsAsTheSameRectangleDrawnAsAnOutlineWithOrWithoutAPath)
{
    struct Case {
        RectF rect;
        MatrixF transform;
    };
    // The cases run from whole pixels through moves and scales to places off whole pixels, a
    // mirroring, a rotation and a rectangle without width. The mirrored one maps x to 100 - x, so
    // 40 to 70 becomes 30 to 60 with left and right exchanged. The empty rectangle has to stay
    // last, because the check after the loop looks at the pixels that it leaves.
    const Case cases[] = {
        {{10, 10, 30, 20}, {}},
        {{10, 10, 30, 20}, MatrixF::Translation(3, 4)},
        {{5, 5, 15, 10}, MatrixF::Scaling(2, 3)},
        {{10.5f, 10.25f, 30, 20.5f}, {}},
        {{10, 10, 30, 20}, MatrixF::Translation(0.5f, 0.25f)},
        {{40, 10, 30, 20}, MatrixF::Scaling(-1, 1) * MatrixF::Translation(100, 0)},
        {{10, 10, 30, 20}, MatrixF::Rotation(30, {20, 20})},
        {{10, 10, 0, 20}, {}},
    };
    // A clip by the rectangle alone, which makes no path where it can, lets the same pixels through, and leaves the
    // surface knowing the same of them: the fill below is GDI's where the surface knows its clip's pixels.
    const auto paintClippedBy = [&](const Case& c, const std::function<void()>& clip) {
        // Each run starts from a cleared probe and its own state, so no clip or transform carries
        // over to the next. The outer clip is set before the transform and therefore stays at 60
        // by 28 device pixels, whatever the case does. The fill reaches 100 units beyond the
        // bounds on each side so that it still covers that area when moved, mirrored or turned.
        mProbe.Clear();
        const ScSurfaceState state(&mSurface);
        mSurface.Clip(MakePath(Rect32(0, 0, 60, 28))); // Which each clip narrows further.
        mSurface.Transform(c.transform);
        clip();
        mSurface.PaintRect(kRed, RectF(kBounds).Inflated(100));
        return mProbe.GetPixels();
    };
    const auto paintClipped = [&](const Case& c, const PathP& clip) {
        return paintClippedBy(c, [&] { mSurface.Clip(clip); });
    };
    for (const Case& c : cases) {
        // The measure for each case: the same four corners joined by hand and closed, so that the
        // path is not built by adding a rectangle. The path from a rectangle and the clip by the
        // rectangle alone must then both give identical pixels, also along edges that fall between
        // pixels.
        PathP outline(mSupplier);
        outline->MoveTo(c.rect.TopLeft());
        outline->LineTo(c.rect.TopRight());
        outline->LineTo(c.rect.BottomRight());
        outline->LineTo(c.rect.BottomLeft());
        outline->ClosePath();
        const auto byOutline = paintClipped(c, outline);
        EXPECT_EQ(paintClipped(c, MakePath(c.rect)), byOutline) << c.rect;
        EXPECT_EQ(paintClippedBy(c, [&] { mSurface.ClipToRect(c.rect); }), byOutline) << c.rect;
    }
    EXPECT_EQ(mProbe.Count(kRed), 0); // The empty rectangle, last, lets nothing through.

    // A path that holds more than the rectangle clips to all of it.
    const PathP two = MakePath(Rect32(0, 0, 10, 10));
    // Both squares lie inside the outer clip of 60 by 28, so 2 * 10 * 10 = 200 pixels must come
    // through. Taking only the first rectangle would give 100, and taking the bounds of the two
    // would give 300.
    two->AddRect(Rect32(20, 0, 10, 10));
    paintClipped({}, two);
    EXPECT_EQ(mProbe.Count(kRed), 200);
    // The outer clip ends at x = 60 and y = 28, so of the 30 by 30 rectangle at (50, 20) only 10
    // by 8 pixels remain. A clip that replaced the outer one instead of narrowing it would show
    // here.
    paintClipped({{50, 20, 30, 30}, {}}, MakePath(RectF(50, 20, 30, 30)));
    EXPECT_EQ(mProbe.GetInkBounds(), Rect32(50, 20, 10, 8));
}

TEST_F(GdiPlusSurface, NestedClipsKeepToTheirIntersectionThroughSavedStates)
{
    // Each step leaves the clip at `expected`, in device pixels, or at a shape whose bounds GDI+ alone knows.
    const auto clippedPixels = [&] {
        // Finds the clip by its effect: a fill far larger than the surface is cut down to the
        // clip, and the bounds of the red pixels are the clip's in device pixels.
        mProbe.Clear();
        mSurface.PaintRect(kRed, RectF(kBounds).Inflated(100));
        return mProbe.GetBoundsOf(kRed);
    };
    // Asks GDI+ for its clip bounds, which it gives in the coordinates of the current transform
    // and not in device pixels. They are therefore compared with the surface's own clip bounds and
    // not with the rectangle of red pixels.
    const auto askedBounds = [&] {
        Gdiplus::Rect bounds;
        GdipGetVisibleClipBoundsI(mSurface.GetOutputGraphics(), &bounds);
        return Rect32(bounds.X, bounds.Y, bounds.Width, bounds.Height);
    };
    // Bounds alone would accept a clip with holes, so the number of red pixels must also equal
    // width times height. The caller passes its own line number, since a failure inside the lambda
    // would otherwise not tell which step went wrong.
    const auto expectClip = [&](const Rect32& expected, const MatrixF& transform, int line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(clippedPixels(), expected);
        EXPECT_EQ(mProbe.Count(kRed), expected.width * expected.height);
        EXPECT_EQ(mSurface.GetClipBounds(), askedBounds());
        EXPECT_EQ(mSurface.GetTransform(), transform);
    };

    const MatrixF moved = MatrixF::Translation(5, 5);
    mSurface.Clip(MakePath(Rect32(0, 0, 100, 70)));
    {
        const ScSurfaceState outer(mSurface);
        mSurface.Transform(moved);
        // Moved by 5, the rectangle lies at (15, 15) with a size of 50 by 40, wholly inside the
        // first clip of 100 by 70. It is the clip that each inner state below must give back when
        // it ends.
        mSurface.Clip(MakePath(Rect32(10, 10, 50, 40)));
        expectClip({15, 15, 50, 40}, moved, __LINE__);
        {
            const ScSurfaceState inner(mSurface);
            // Moved, this one spans 35 to 135 across and 5 to 35 down. Cut by the clip of 15 to 65
            // and 15 to 55, it leaves 35 to 65 and 15 to 35, which is {35, 15, 30, 20}.
            mSurface.Clip(MakePath(Rect32(30, 0, 100, 30)));
            expectClip({35, 15, 30, 20}, moved, __LINE__);
            // The scale applies inside the move. The strip from 15 to 20 becomes 30 to 40 and then
            // 35 to 45, and its height reaches past the clip, so {35, 15, 10, 20} remains. This
            // shows that a clip already set stays where it is in device pixels when the transform
            // changes after it.
            mSurface.Transform(MatrixF::Scaling(2, 2));
            mSurface.Clip(MakePath(Rect32(15, 0, 5, 100)));
            expectClip({35, 15, 10, 20}, MatrixF::Scaling(2, 2) * moved, __LINE__);
        }
        expectClip({15, 15, 50, 40}, moved, __LINE__);
        {
            // A clip off whole pixels, and one of another shape, leave the clip to GDI+ until they are popped.
            const ScSurfaceState inner(mSurface);
            // Moved, the rectangle spans 25.5 to 35.5 across and 25 to 35 down. Whether the
            // half-covered columns at 25 and 35 belong to it is left to GDI+, so the test only
            // asks that the pixels lie within {25, 25, 11, 10} and that the wider clip after it
            // changes none of them.
            mSurface.Clip(MakePath(RectF(20.5f, 20, 10, 10)));
            const Rect32 fractional = clippedPixels();
            EXPECT_FALSE(fractional.IsEmpty());
            EXPECT_TRUE(Rect32(25, 25, 11, 10).Contains(fractional)) << fractional;
            mSurface.Clip(MakePath(Rect32(0, 0, 100, 100)));
            EXPECT_EQ(clippedPixels(), fractional);
            EXPECT_EQ(mSurface.GetClipBounds(), askedBounds());
        }
        {
            const ScSurfaceState inner(mSurface);
            // Moved by 5, the ring runs from 5 to 45 with a hole from 15 to 35. The pixel (20, 20)
            // lies in the hole and (16, 40) in the lower band. The large rectangle clipped
            // afterwards must not close the hole, as it would if the surface kept only the bounds
            // of the clip.
            const PathP ring = MakePath(Rect32(0, 0, 40, 40));
            ring->AddRect(Rect32(10, 10, 20, 20));
            mSurface.Clip(ring, FillType::Alternate);
            mSurface.Clip(MakePath(Rect32(0, 0, 100, 100)));
            clippedPixels();
            EXPECT_EQ(mProbe.At(20, 20), kWhite);
            EXPECT_EQ(mProbe.At(16, 40), kRed);
            EXPECT_EQ(mSurface.GetClipBounds(), askedBounds());
        }
        expectClip({15, 15, 50, 40}, moved, __LINE__);
        // Moved, this lies at 75 to 85 across, to the right of the current clip, which ends at 65.
        // The intersection is empty, and an empty clip must let nothing through rather than count
        // as no clip at all.
        mSurface.Clip(MakePath(Rect32(70, 0, 10, 10)));
        EXPECT_EQ(clippedPixels(), Rect32());
    }
    expectClip({0, 0, 100, 70}, {}, __LINE__);
}

TEST_F(GdiPlusSurface, ShadersRunThroughTheirColours)
{
    constexpr int kNearEnd = 24;
    const ColorStops stops{{0, kRed}, {0.5f, kGreen}, {1, kBlue}};
    mSurface.ShadePath(LinearShaderP(mSupplier, {0, 0}, {100, 0}, stops), MakePath(Rect32(0, 0, 100, 10)));
    // The pixels are read close to the ends rather than on them, so the colours are not pure. The
    // centre of pixel 98 is at 98.5 of 100, which is 97 hundredths of the way from green to blue,
    // hence the wide tolerance.
    EXPECT_TRUE(mProbe.At(1, 5).IsNear(kRed, kNearEnd));
    EXPECT_TRUE(mProbe.At(50, 5).IsNear(kGreen, kNearEnd));
    EXPECT_TRUE(mProbe.At(98, 5).IsNear(kBlue, kNearEnd));

    // The second point lies 18 across and 24 down from the centre, which makes a radius of 30. The
    // square drawn just encloses that circle, from 50 - 30 = 20 and 45 - 30 = 15. The pixel (78,
    // 45) is near the rim and almost blue, while (22, 17), some 39 away in the corner of the
    // square, must stay unpainted.
    const boost::intrusive_ptr disc(mSupplier->NewRadialShader({50, 45}, {68, 69}, kRed, kBlue));
    mSurface.ShadePath(*disc, MakePath(Rect32(20, 15, 60, 60)));
    EXPECT_TRUE(mProbe.At(50, 45).IsNear(kRed, kNearEnd));
    EXPECT_TRUE(mProbe.At(78, 45).IsNear(kBlue, kNearEnd));
    EXPECT_EQ(mProbe.At(22, 17), kWhite);
}

TEST_F(GdiPlusSurface, DrawsImagesAtTheirPixelSizeWithAnOpacityAboveZeroUpToOne)
{
    const ImageP image = MakeImage(2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00000000});
    // An opacity of zero, a negative one, one above 1 and one that is not a number draw nothing
    // and raise no error; the value is not pulled into the range.
    for (const float opacity : {0.0f, -1.0f, 1.5f, NAN})
        mSurface.DrawImageImpl(image, {0, 0}, opacity);
    EXPECT_EQ(mProbe.GetInkBounds(), Rect32());

    // The image is two pixels wide, so its four values fill two rows from the top left. The last
    // is fully transparent and leaves the white below it as it was.
    mSurface.DrawImageImpl(image, {10, 20}, 1);
    EXPECT_THAT((std::array{mProbe.At(10, 20), mProbe.At(11, 20), mProbe.At(10, 21), mProbe.At(11, 21)}),
                ElementsAre(kRed, kGreen, kBlue, kWhite));
    mSurface.DrawImageImpl(image, {30, 20}, 0.5f);
    // Red at half opacity over white keeps red at 255 and brings green and blue to about 128,
    // which is 0x80.
    EXPECT_TRUE(mProbe.At(30, 20).IsNear(0xFF8080)) << mProbe.At(30, 20);
}

TEST_F(GdiPlusSurface, PoppingRestoresTransformClipAndPolicies)
{
    const auto getHint = [&] {
        Gdiplus::TextRenderingHint hint{};
        GdipGetTextRenderingHint(mSurface.GetOutputGraphics(), &hint);
        return hint;
    };
    {
        // The state takes a policy for antialiasing along with the push; the calls after it change
        // the other settings, the transform and the clip within the same entry, so one pop has to
        // undo them together.
        const ScSurfaceState state(mSurface, AntiAliasPolicy::HighQuality);
        mSurface.SetTextDisplayPolicy(TextDisplayPolicy::Unhinted);
        mSurface.SetInterpolationPolicy(InterpolationPolicy::HighQuality);
        mSurface.SetPreciseTextMeasurement(false);
        mSurface.Transform(MatrixF::Translation(10, 10));
        mSurface.Clip(MakePath(Rect32(5, 5, 20, 10)));

        // The vector starts with a rectangle of its own to show that the call replaces the
        // contents and does not append. The result is in device pixels, (5 + 10, 5 + 10), whereas
        // the clip bounds below it come in the coordinates of the transform and so still start at
        // (5, 5).
        std::vector<Rect32> rects{{1, 2, 3, 4}};
        mSurface.GetOutputClipRects(&rects);
        EXPECT_THAT(rects, ElementsAre(Rect32(15, 15, 20, 10)));
        EXPECT_EQ(mSurface.GetClipBounds(), Rect32(5, 5, 20, 10));
        EXPECT_EQ(getHint(), Gdiplus::TextRenderingHintAntiAlias);
    }
    EXPECT_TRUE(mSurface.GetTransform().IsIdentity());
    EXPECT_EQ(mSurface.GetClipBounds(), kBounds);
    EXPECT_EQ(mSurface.GetAntiAliasPolicy(), AntiAliasPolicy::None);
    EXPECT_EQ(mSurface.GetInterpolationPolicy(), InterpolationPolicy::NearestNeighbor);
    EXPECT_EQ(mSurface.GetTextDisplayPolicy(), TextDisplayPolicy::System);
    EXPECT_TRUE(mSurface.GetPreciseTextMeasurement());
    // The hint is asked of GDI+ and not of the surface, so a pop that restored only the surface's
    // own record of its policies would fail here.
    EXPECT_EQ(getHint(), Gdiplus::TextRenderingHintSingleBitPerPixelGridFit);
    // The stack is empty again, and popping once more breaks the contract. An entry left over by
    // the scope above would let this call succeed.
    EXPECT_THAT([&] { mSurface.PopStateStack(); }, testing::RaisesContractError());
}

// A state takes GDI+'s save only when the graphics first change under it; each depth must still come back whole.
TEST_F(GdiPlusSurface, StatesChangedLateOrNotAtAllComeBackWholeAtEveryDepth)
{
    const auto redPixels = [&] {
        mProbe.Clear();
        mSurface.PaintRect(kRed, RectF(kBounds).Inflated(100));
        return mProbe.GetBoundsOf(kRed);
    };
    const MatrixF moved = MatrixF::Translation(4, 4);
    {
        const ScSurfaceState outer(mSurface);
        {
            // An entry that is never changed itself, between two that are. The change in the
            // innermost one must be undone without the entries below having saved anything from
            // GDI+ so far.
            const ScSurfaceState untouched(mSurface);
            {
                const ScSurfaceState inner(mSurface);
                mSurface.Clip(MakePath(Rect32(10, 10, 20, 20)));
                EXPECT_EQ(redPixels(), Rect32(10, 10, 20, 20));
            }
            EXPECT_EQ(redPixels(), kBounds);
        }
        // The outer state changes only after states above it came and went.
        mSurface.Transform(moved);
        // The clip is set after the move, so it lies at (4, 4) on the device. From here on the
        // outer entry has a changed transform and clip, and the states opened below must return to
        // these and not to the untouched surface.
        mSurface.Clip(MakePath(Rect32(0, 0, 30, 30)));
        EXPECT_EQ(redPixels(), Rect32(4, 4, 30, 30));
        {
            const ScSurfaceState inner(mSurface, AntiAliasPolicy::HighQuality);
            mSurface.SetInterpolationPolicy(InterpolationPolicy::HighQuality);
            mSurface.Clip(MakePath(Rect32(0, 0, 10, 10)));
            EXPECT_EQ(redPixels(), Rect32(4, 4, 10, 10));
        }
        EXPECT_EQ(redPixels(), Rect32(4, 4, 30, 30));
        EXPECT_EQ(mSurface.GetTransform(), moved);
        EXPECT_EQ(mSurface.GetAntiAliasPolicy(), AntiAliasPolicy::None);
        {
            // A clip of another shape than a rectangle, which only GDI+ holds.
            const ScSurfaceState inner(mSurface);
            // Moved by 4, the hole runs from 9 to 19, and (14, 14) is in its middle. White inside
            // the state and red after it show that the ring's clip came and went.
            const PathP ring = MakePath(Rect32(0, 0, 20, 20));
            ring->AddRect(Rect32(5, 5, 10, 10));
            mSurface.Clip(ring, FillType::Alternate);
            redPixels();
            EXPECT_EQ(mProbe.At(14, 14), kWhite);
        }
        redPixels();
        EXPECT_EQ(mProbe.At(14, 14), kRed);
    }
    EXPECT_EQ(redPixels(), kBounds);
    EXPECT_TRUE(mSurface.GetTransform().IsIdentity());
}

// Entries that change only the transform or the modes are undone by setting them back rather than by GDI+'s save;
// after each pop GDI+ must hold what it held at the push, and the surface paint as GDI+ alone paints without the
// entries.
TEST_F(GdiPlusSurface, PoppedEntriesLeaveGdiPlusAsTheEntryBelowHadIt)
{
    // Asked once: each lend of the graphics makes the surface forget what it knows.
    Gdiplus::GpGraphics* const graphics = mSurface.GetOutputGraphics();
    // One matrix for the whole test, into which GDI+ copies its world transform whenever it is
    // asked.
    const OwnedMatrix scratch = [] {
        OwnedMatrix made;
        GdipCreateMatrix(made.Receive());
        return made;
    }();
    // What GDI+ itself holds at one moment. The page scale has a field of its own because GDI+
    // applies it after the world transform, so the transform's elements do not show it.
    struct Held {
        MatrixF transform;
        Gdiplus::Rect clip;
        Gdiplus::SmoothingMode smoothing{};
        Gdiplus::TextRenderingHint hint{};
        Gdiplus::InterpolationMode interpolation{};
        float pageScale = 0;
    };
    // Reads through the pointer taken at the start. Borrowing the graphics here again would make
    // the surface forget its kept values just before the pop that has to rely on them.
    const auto heldByGdiPlus = [&] {
        Held held;
        float elements[6] = {};
        GdipGetWorldTransform(graphics, scratch.Get());
        GdipGetMatrixElements(scratch.Get(), elements);
        const auto [m11, m12, m21, m22, dx, dy] = elements;
        held.transform = MatrixF(m11, m12, m21, m22, dx, dy);
        GdipGetVisibleClipBoundsI(graphics, &held.clip);
        GdipGetSmoothingMode(graphics, &held.smoothing);
        GdipGetTextRenderingHint(graphics, &held.hint);
        GdipGetInterpolationMode(graphics, &held.interpolation);
        GdipGetPageScale(graphics, &held.pageScale);
        return held;
    };
    const auto expectHeld = [&](const Held& expected, const char* when) {
        SCOPED_TRACE(when);
        const Held held = heldByGdiPlus();
        EXPECT_EQ(held.transform, expected.transform);
        EXPECT_EQ(Rect32(held.clip.X, held.clip.Y, held.clip.Width, held.clip.Height),
                  Rect32(expected.clip.X, expected.clip.Y, expected.clip.Width, expected.clip.Height));
        EXPECT_EQ(held.smoothing, expected.smoothing);
        EXPECT_EQ(held.hint, expected.hint);
        EXPECT_EQ(held.interpolation, expected.interpolation);
        EXPECT_EQ(held.pageScale, expected.pageScale);
        // What the surface tells agrees with GDI+; checked builds compare its kept modes as it paints.
        EXPECT_EQ(mSurface.GetTransform(), held.transform);
    };

    // The distances are captured by value, as the returned lambda runs long after the call that
    // made it; a reference to the parameters would dangle by then.
    const auto move = [&](float dx, float dy) { return [&, dx, dy] { mSurface.Transform({1, 0, 0, 1, dx, dy}); }; };
    const auto clip = [&](const RectF& rect) { return [&, rect] { mSurface.ClipToRect(rect); }; };
    const auto smooth = [&] {
        mSurface.SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
        mSurface.SetTextDisplayPolicy(TextDisplayPolicy::Unhinted);
        mSurface.SetInterpolationPolicy(InterpolationPolicy::HighQuality);
    };
    // A turn by 30 degrees has sines and cosines that a float only approximates, so undoing a
    // change above it by computing backwards would not bring back the same bits.
    const auto turn = [&] { mSurface.Transform(MatrixF::Rotation(30, {6, 6})); };
    // A host's change on the lent graphics, after which the surface knows neither transform nor modes.
    const auto lend = [&] {
        GdipTranslateWorldTransform(mSurface.GetOutputGraphics(), 2, 1, Gdiplus::MatrixOrderAppend);
    };
    const auto nothing = [] {};
    // The steps are copied into a vector because the array behind an initializer list ends with
    // the expression that made it, while the combined step is run later from the table.
    const auto all = [](std::initializer_list<std::function<void()>> steps) {
        return [steps = std::vector(steps)] {
            for (const auto& step : steps)
                step();
        };
    };
    struct Case {
        const char* name;
        std::function<void()> outer, inner;
    };
    // Each case pairs the changes of an outer entry with those of an entry pushed on top of it. In
    // the case that translates and then clips, the outer clip covers 6 to 46 across and 6 to 36
    // down; the inner one, moved by (5, 6) in all, covers 5 to 25 and 6 to 16, so the intersection
    // starts at 6. Popping the inner entry must bring back the outer clip and also the outer move.
    const Case cases[] = {
        {"translate only", move(3, 5), move(7, 2)},
        {"modes only", smooth, [&] { mSurface.SetAntiAliasPolicy(AntiAliasPolicy::HighQuality); }},
        {"translate then clip", all({move(4, 4), clip({2, 2, 40, 30})}), all({move(1, 2), clip({0, 0, 20, 10})})},
        {"clip then translate", all({clip({6, 4, 50, 40}), move(3, 3)}), all({clip({0, 0, 30, 20}), move(-2, 5)})},
        {"a translation by nothing", move(0, 0),
         all({move(0, 0), smooth, move(0, 0),
              [&] {
                  // What moves nothing but scales still scales.
                  mSurface.Transform(MatrixF::Scaling(2, 1));
                  // The moves by zero leave the identity, so GDI+ must hold the scale alone at
                  // this point. A shortcut that takes a matrix without translation for one that
                  // does nothing would skip it.
                  EXPECT_EQ(heldByGdiPlus().transform, MatrixF::Scaling(2, 1));
              }})},
        {"a move that comes back to where it began", all({move(5, 5), move(-5, -5)}), all({smooth, move(2, 0)})},
        {"an entry below whose transform is not known", all({move(3, 3), lend}), all({move(4, 1), smooth})},
        {"an entry below whose transform is not exact", turn, all({move(1, 1), smooth, clip({1, 1, 20, 20})})},
        {"modes, then a layer on the graphics", smooth,
         [&] {
             const Rect32 none;
             move(2, 2)();
             // A layer limited to an empty rectangle draws on the graphics of the surface beneath
             // it. Its move and its antialiasing policy therefore touch the very state that the
             // two pops have to bring back.
             const SurfaceP layer(mSupplier, &mSurface, /*opaque=*/true, &none);
             layer->Transform(MatrixF::Translation(9, 9));
             layer->SetAntiAliasPolicy(AntiAliasPolicy::None);
         }},
        {"nothing over a changed entry", all({move(2, 3), smooth}), nothing},
        // Only GDI+ knows which pixels such a clip lets through.
        {"a clip inside one off whole pixels", clip({3.5f, 2.25f, 40, 30}), all({move(2, 2), clip({4, 4, 20, 10})})},
        // GDI+'s restore brings back what a host changes on the lent graphics, as it did before the entry set back.
        {"a host's page scale over a move", move(1, 1),
         all({move(2, 2),
              [&] {
                  constexpr float kHostScale = 2;
                  GdipSetPageUnit(mSurface.GetOutputGraphics(), Gdiplus::UnitPixel);
                  GdipSetPageScale(mSurface.GetOutputGraphics(), kHostScale);
              }})},
    };

    const FontP font(mSupplier, L"Tahoma", nullptr, 12);
    const BrushP ink(mSupplier, kBlack);
    const ImageP checks = MakeImage(2, {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000});
    // Covers what a wrongly restored mode or transform would alter: a plain fill, text on one line
    // and on several, and an image enlarged so that the interpolation shows. Scaled by 5, the
    // image of 2 by 2 lies at (90, 50) and covers 10 by 10 pixels. The white fill first wipes out
    // what a case has painted.
    const auto paint = [&](SurfaceInterface& surface) {
        surface.PaintRect(kWhite, RectF(kBounds).Inflated(100));
        surface.PaintRect(kRed, {5, 5, 30, 20});
        surface.DrawString(ink, font, L"Set back", {8, 40});
        surface.DrawMultiLineString(ink, font, L"Set\nback", {60, 4, 50, 40});
        const ScSurfaceState scaled(surface);
        surface.Transform(MatrixF::Scaling(5, 5));
        surface.DrawImage(checks, {18, 10});
    };
    // The pixels to compare with, painted once on a surface that has never had an entry pushed by
    // a case, and with the caches off so that nothing kept from earlier drawing takes part.
    PixelProbe alone{kBounds.width, kBounds.height};
    {
        const ScBackEndCachesOff off;
        paint(*alone.GetSurface());
    }

    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Held base = heldByGdiPlus();
        {
            const ScSurfaceState outer(mSurface);
            test.outer();
            const Held changed = heldByGdiPlus();
            {
                const ScSurfaceState inner(mSurface);
                test.inner();
                // Something must be drawn while the inner changes are in force, so that the
                // surface has made use of the transform and modes it keeps before they are undone.
                mSurface.PaintRect(kGreen, {0, 0, 2, 2});
            }
            expectHeld(changed, "inner popped");
        }
        expectHeld(base, "outer popped");
        paint(mSurface);
        // Equal values in GDI+ are not enough, since the surface could still draw by a stale
        // record of its own. Identical pixels after both pops rule that out for the drawing done
        // here.
        EXPECT_EQ(mProbe.GetPixels(), alone.GetPixels());
    }
}

TEST_F(GdiPlusSurface, TextKeepsToTheClipOfItsStateAndNotToThatOfAStatePopped)
{
    const FontP font(mSupplier, L"Tahoma", nullptr, 12);
    const BrushP ink(mSupplier, kBlack);
    const auto inkOfText = [&] {
        mProbe.Clear();
        mSurface.DrawString(ink, font, L"Clipped text", {10, 30});
        return mProbe.GetInkBounds();
    };
    // First where GDI may stand in for GDI+, then where the surface knows no pixels of its clip and GDI+ draws alone.
    for (const bool knownPixels : {true, false}) {
        SCOPED_TRACE(knownPixels);
        // Done outside any state, so it is not popped within the round; this is why the round with
        // known pixels comes first.
        if (!knownPixels)
            ForgetClipPixels(mSurface);
        const Rect32 whole = inkOfText();
        ASSERT_GT(whole.width, 20);
        // Cuts the text at half its measured width. The check before it makes sure that there is
        // enough ink for both halves to hold some, otherwise clipped and unclipped text could look
        // the same.
        const Rect32 left(0, 0, whole.x + whole.width / 2, kBounds.height);
        {
            const ScSurfaceState clipped(mSurface);
            mSurface.Clip(MakePath(left));
            EXPECT_EQ(inkOfText(), whole.Intersection(left));
            {
                // An entry that changes nothing must still draw under the clip of the entry below
                // it, and its end must not take that clip away.
                const ScSurfaceState unchanged(mSurface);
                EXPECT_EQ(inkOfText(), whole.Intersection(left));
            }
            EXPECT_EQ(inkOfText(), whole.Intersection(left));
        }
        EXPECT_EQ(inkOfText(), whole);
    }
}

TEST_F(GdiPlusSurface, ASolidBrushFillsAlikeWhetherGdiOrGdiPlusUsesItFirst)
{
    const BrushP red(mSupplier, kRed);
    const PathP square = MakePath(Rect32(10, 10, 20, 20));
    // The surface still knows the pixels of its clip here, so GDI may do the fill. Below, after it
    // has forgotten them, the same brush goes to GDI+, and a second brush is used by GDI+ first.
    // The two squares do not overlap, so both fills coming out red gives 2 * 400 pixels.
    mSurface.FillPath(red, square);
    EXPECT_EQ(mProbe.Count(kRed), 20 * 20);
    {
        const ScSurfaceState state(mSurface);
        ForgetClipPixels(mSurface);
        mProbe.Clear();
        mSurface.FillPath(red, square);
        mSurface.FillPath(BrushP(mSupplier, kRed), MakePath(Rect32(40, 10, 20, 20)));
        EXPECT_EQ(mProbe.Count(kRed), 2 * 20 * 20);
    }
}

// The surface keeps its transform and modes rather than asking GDI+ for them at every use; whatever changes the
// graphics, what it tells must stay what GDI+ holds. Checked builds also compare the kept modes with GDI+'s wherever
// drawing uses them.
TEST_F(GdiPlusSurface, TellsTheTransformThatGdiPlusHoldsAfterEveryKindOfChange)
{
    const OwnedMatrix scratch = [] {
        OwnedMatrix made;
        GdipCreateMatrix(made.Receive());
        return made;
    }();
    // Asked once: each lend of the graphics makes the surface forget what it knows.
    Gdiplus::GpGraphics* const graphics = mSurface.GetOutputGraphics();
    const auto heldByGdiPlus = [&] {
        float elements[6] = {};
        GdipGetWorldTransform(graphics, scratch.Get());
        GdipGetMatrixElements(scratch.Get(), elements);
        const auto [m11, m12, m21, m22, dx, dy] = elements;
        return MatrixF(m11, m12, m21, m22, dx, dy);
    };
    const FontP font(mSupplier, L"Tahoma", nullptr, 12);
    const BrushP ink(mSupplier, kBlack);
    const Rect32 nothing;

    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The steps build on one another, as nothing is reset between them. After the first three the
    // matrix scales by (2, 3) and moves by (2 * 0.25 + 5, 3 * 0.5 + 7) = (5.5, 8.5), so the text,
    // clips and layers that follow meet a transform that is neither a plain move nor on whole
    // pixels.
    const Step steps[] = {
        {"a move", [&] { mSurface.Transform(MatrixF::Translation(5, 7)); }},
        {"a scale on a move", [&] { mSurface.Transform(MatrixF::Scaling(2, 3)); }},
        {"a move off whole pixels on a scale", [&] { mSurface.Transform(MatrixF::Translation(0.25f, 0.5f)); }},
        {"a line of text, which moves and puts back the graphics",
         [&] { mSurface.DrawString(ink, font, L"Kept", {3, 9}); }},
        {"a wrapped text", [&] { mSurface.DrawMultiLineString(ink, font, L"Kept\nacross lines", {2, 2, 40, 40}); }},
        {"a smoothed shape, drawn half a pixel aside",
         [&] {
             const ScSurfaceState smooth(mSurface, AntiAliasPolicy::AntiAliased);
             mSurface.FillPath(ink, MakePath(RectF(1.5f, 1.5f, 4, 4)));
         }},
        {"a clip", [&] { mSurface.Clip(MakePath(RectF(0.5f, 0.5f, 30, 20))); }},
        {"a state pushed, changed and popped",
         [&] {
             const ScSurfaceState state(mSurface);
             mSurface.Transform(MatrixF::Rotation(30, {4, 4}));
             EXPECT_EQ(mSurface.GetTransform(), heldByGdiPlus());
         }},
        {"a layer, made, drawn on and flushed",
         [&] {
             const SurfaceP layer(mSupplier, &mSurface, /*opaque=*/true, nullptr);
             layer->Transform(MatrixF::Translation(1, 1));
             layer->PaintRect(kRed, {0, 0, 4, 4});
             layer->Flush();
         }},
        {"a layer that covers nothing and draws on the surface's graphics",
         [&] {
             // With an empty limit the layer shares the surface's graphics. Its transform is
             // therefore also what GDI+ holds for the surface, and both must tell the same one
             // while the layer lives.
             const SurfaceP layer(mSupplier, &mSurface, /*opaque=*/true, &nothing);
             layer->Transform(MatrixF::Translation(9, 9));
             EXPECT_EQ(layer->GetTransform(), heldByGdiPlus());
             EXPECT_EQ(mSurface.GetTransform(), heldByGdiPlus());
         }},
        {"a layer moved to its reference's pixels and back",
         [&] {
             const Rect32 limit(20, 10, 30, 20);
             const SurfaceP layer(mSupplier, &mSurface, /*opaque=*/true, &limit);
             auto& own = dynamic_cast<OSSurfaceInterface&>(*layer);
             layer->Transform(MatrixF::Translation(2, 3));
             for (const bool undo : {false, true}) {
                 // Read for its effect only: the layer now has a transform in its keeping, which
                 // the call after it makes out of date. The new one is then read before the
                 // graphics are borrowed, since borrowing makes the layer ask GDI+ again and would
                 // hide a stale value.
                 own.GetTransform();
                 own.ApplyReferenceTransform(undo);
                 const MatrixF told = own.GetTransform();
                 GdipGetWorldTransform(own.GetOutputGraphics(), scratch.Get());
                 float elements[6] = {};
                 GdipGetMatrixElements(scratch.Get(), elements);
                 const auto [m11, m12, m21, m22, dx, dy] = elements;
                 EXPECT_EQ(told, MatrixF(m11, m12, m21, m22, dx, dy)) << (undo ? "back" : "moved");
             }
         }},
        {"a host that changes the lent graphics",
         [&] {
             // Makes the surface keep its transform before the host changes the graphics behind
             // its back. The move is appended, so it acts in device pixels after the existing
             // scale.
             mSurface.GetTransform();
             GdipTranslateWorldTransform(mSurface.GetOutputGraphics(), 3, 4, Gdiplus::MatrixOrderAppend);
         }},
        {"a host that changes the lent graphics under a state",
         [&] {
             const ScSurfaceState state(mSurface);
             mSurface.GetTransform();
             // The reset happens on the graphics themselves, and the end of the state must still
             // bring back the transform from before it.
             GdipResetWorldTransform(mSurface.GetOutputGraphics());
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(mSurface.GetTransform(), heldByGdiPlus());
        // A second reading and a drawing call start from what the first one kept.
        mSurface.PaintRect(kRed, {0, 0, 1, 1});
        EXPECT_EQ(mSurface.GetTransform(), heldByGdiPlus());
    }
}

TEST_F(GdiPlusSurface, PaintsUnderTheModesThatAHostSetsOnTheLentGraphics)
{
    // The surface keeps the modes that it has read; a host that changes them on the lent graphics paints as GDI+
    // paints under the host's modes, whether the fill is painted anew or found again.
    constexpr ColorRGBA kSeeThrough{0.2f, 0.4f, 0.6f, 0.5f};
    const RectF fill(4, 4, 24, 12);
    struct Case {
        const char* name;
        std::function<void(Gdiplus::GpGraphics*)> set;
    };
    const Case cases[] = {
        {"copied over what lies beneath",
         [](Gdiplus::GpGraphics* graphics) { GdipSetCompositingMode(graphics, Gdiplus::CompositingModeSourceCopy); }},
        {"blended with gamma corrected",
         [](Gdiplus::GpGraphics* graphics) {
             GdipSetCompositingQuality(graphics, Gdiplus::CompositingQualityGammaCorrected);
         }},
    };
    // The white fill is opaque and covers what the round before left, so both rounds start from
    // the same ground. The second one is where a fill kept from the first could be found again.
    const auto paintTwice = [&](PixelProbe& probe) {
        for (int paint = 0; paint < 2; ++paint) {
            probe.GetSurface()->PaintRect(kWhite, RectF(kBounds));
            probe.GetSurface()->PaintRect(kSeeThrough, fill);
        }
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PixelProbe expected{kBounds.width, kBounds.height};
        {
            const ScBackEndCachesOff off;
            test.set(dynamic_cast<OSSurfaceInterface&>(*expected.GetSurface()).GetOutputGraphics());
            paintTwice(expected);
        }
        PixelProbe probe{kBounds.width, kBounds.height};
        auto& surface = dynamic_cast<OSSurfaceInterface&>(*probe.GetSurface());
        // Painted first under GDI+'s own modes, which the surface keeps, then under the host's.
        paintTwice(probe);
        // By now the surface has kept both GDI+'s modes and possibly the blended fill itself. If
        // either were reused after this change, the pixels would differ from those painted under
        // the host's mode from the start.
        test.set(surface.GetOutputGraphics());
        paintTwice(probe);
        EXPECT_EQ(probe.GetPixels(), expected.GetPixels());
        // Guards the comparison above: two probes on which the fill never appeared would be equal
        // as well.
        EXPECT_NE(probe.At(static_cast<int>(fill.x), static_cast<int>(fill.y)), Pixel(kWhite));
    }
}

TEST_F(GdiPlusSurface, ALayerOfItsOwnGraphicsPaintsUnderItsOwnModesWhereItsReferenceKeptAHosts)
{
    // The reference has kept the modes that a host set on it, read when it painted; a layer with graphics of its own
    // starts from GDI+'s, and paints as it does where no cache is in the way.
    constexpr ColorRGBA kSeeThrough{0.2f, 0.6f, 0.4f, 0.5f};
    const auto paint = [&](PixelProbe& probe) {
        SurfaceInterface& surface = *probe.GetSurface();
        GdipSetCompositingMode(dynamic_cast<OSSurfaceInterface&>(surface).GetOutputGraphics(),
                               Gdiplus::CompositingModeSourceCopy);
        // Painting here makes the surface read the host's mode and keep it. The two layers made
        // next, one opaque and one not, must not take it over, and their rectangles at 40 and 70
        // lie apart from each other and from this one.
        surface.PaintRect(kSeeThrough, {2, 2, 30, 20});
        for (const bool opaque : {true, false}) {
            const SurfaceP layer(mSupplier, &surface, opaque, nullptr);
            layer->PaintRect(kSeeThrough, {opaque ? 40.0f : 70.0f, 10, 24, 16});
            layer->Flush();
        }
        surface.Flush();
        return probe.GetPixels();
    };
    PixelProbe expected{kBounds.width, kBounds.height};
    std::vector<Pixel> withoutCaches;
    {
        const ScBackEndCachesOff off;
        withoutCaches = paint(expected);
    }
    EXPECT_EQ(paint(mProbe), withoutCaches);
}

TEST_F(GdiPlusSurface, APathChangedAfterItWasDrawnIsDrawnAsItIsNow)
{
    // What the surface read of a path's points goes with its next change, whether it is filled or stroked.
    constexpr ColorRGBA kSeeThrough{0.6f, 0.2f, 0.4f, 0.5f};
    const PenP pen(mSupplier, kSeeThrough, 3);
    const BrushP brush(mSupplier, kSeeThrough);
    struct Case {
        const char* name;
        std::function<void(const PathP&)> draw;
    };
    const Case cases[] = {
        {"filled", [&](const PathP& path) { mSurface.FillPath(brush, path); }},
        {"stroked", [&](const PathP& path) { mSurface.StrokePath(pen, path); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const PathP both = MakePath(RectF(4, 4, 20, 10));
        both->AddRect(RectF(40, 30, 30, 12));
        mSurface.PaintRect(kWhite, RectF(kBounds));
        test.draw(both);
        const std::vector<Pixel> expected = mProbe.GetPixels();

        const PathP grown = MakePath(RectF(4, 4, 20, 10));
        mSurface.PaintRect(kWhite, RectF(kBounds));
        // This first drawing is what lets the surface keep the points of the path. The path then
        // gains a second rectangle, and if the kept points were used again, the last drawing would
        // show only the first one.
        test.draw(grown);
        grown->AddRect(RectF(40, 30, 30, 12));
        mSurface.PaintRect(kWhite, RectF(kBounds));
        test.draw(grown);
        EXPECT_EQ(mProbe.GetPixels(), expected);
    }
}

TEST_F(GdiPlusSurface, AWindowSurfaceAndItsLayersKeepToTheUpdateRegion)
{
    const utility::UniqueRegion region(CreateRectRgn(0, 0, 10, 10));
    // Two squares of 10 by 10 at opposite ends of a diagonal. The bounds of the region run from 0
    // to 50, which lets the test tell the region apart from its bounds.
    CombineRgn(region.get(), region.get(), utility::UniqueRegion(CreateRectRgn(40, 40, 50, 50)).get(), RGN_OR);

    for (const bool opaque : {false, true}) {
        PixelProbe probe(60, 60, kWhite, region.get());
        const SurfaceP layer(mSupplier, probe.GetSurface(), opaque, nullptr);
        for (SurfaceInterface* surface : {probe.GetSurface(), layer.Get()}) {
            const ScSurfaceState state(surface);
            surface->Transform(MatrixF::Translation(20, 20));
            // Moved by 20, the first rectangle spans 35 to 41 and meets the second square in one
            // pixel, which is enough to count. The next one spans 20 to 40 and lies inside the
            // bounds of the region but touches neither square, as the right and bottom edges do
            // not belong to it.
            EXPECT_TRUE(surface->IsWithinClipBounds({15, 15, 6, 6}));
            EXPECT_FALSE(surface->IsWithinClipBounds({0, 0, 20, 20}));
        }
        // The transform was popped with the state above, so this covers the whole probe. Only the
        // 2 * 100 pixels of the region may turn red once the layer is flushed, whether it is
        // opaque or not.
        layer->PaintRect(kRed, {0, 0, 60, 60});
        layer->Flush();
        EXPECT_EQ(probe.Count(kRed), 2 * 10 * 10) << opaque;
    }
}

TEST_F(GdiPlusSurface, OnlyOffscreenSurfacesHaveAnImage)
{
    const SurfaceP bitmap(mSupplier, 7, 5, false);
    // Asking twice must give the same image object and not a new one for each call.
    EXPECT_EQ(bitmap->GetSurfaceImage(), bitmap->GetSurfaceImage());
    EXPECT_EQ(bitmap->GetSurfaceImage()->GetWidth(), 7);
    std::vector<Rect32> rects;
    bitmap->GetOutputClipRects(&rects);
    EXPECT_THAT(rects, ElementsAre(Rect32(0, 0, 7, 5)));

    // A layer has no image to give, even on top of a surface that does have one.
    const SurfaceP layer(mSupplier, bitmap.Get(), false, nullptr);
    EXPECT_THAT([&] { layer->GetSurfaceImage(); }, RaisesCode(DrawingError::InvalidSurfaceImage));
    EXPECT_THAT([&] { mSurface.GetSurfaceImage(); }, RaisesCode(DrawingError::InvalidSurfaceImage));
}

TEST_F(GdiPlusSurface, TheImageOfABufferSurfaceKeepsThePixelMemory)
{
    struct Buffer {
        std::uint32_t pixels[4] = {};
        bool freed = false;
    } buffer;
    ImageInterfacePtr image;
    {
        // The surface paints straight into the caller's array: two rows of two pixels, 8 bytes
        // each. The deleter only sets a flag, so the test can see when the last holder lets go of
        // the memory.
        const boost::intrusive_ptr surface(mSupplier->NewBufferSurface(
            2, 2, 8, PixelLayout::BGRA, buffer.pixels,
            MakeRef<DataDeleter>(&buffer, [](void* memory) { static_cast<Buffer*>(memory)->freed = true; })));
        surface->PaintRect(kRed, {1, 0, 1, 2});
        image = surface->GetSurfaceImage();
    }
    // The fill covers the right column, which is the second value of each row. The surface is
    // already gone here, and the image is the only thing that still keeps the buffer from being
    // released.
    EXPECT_THAT(buffer.pixels, ElementsAre(0, 0xFFFF0000, 0, 0xFFFF0000));
    EXPECT_FALSE(buffer.freed);
    image.reset();
    EXPECT_TRUE(buffer.freed);
}

TEST_F(GdiPlusSurface, LendsItsDeviceContextForAScope)
{
    {
        const ScAcquireSurfaceHDC dc(&mSurface);
        PatBlt(dc, 0, 0, 2, 2, BLACKNESS);
        PatBlt(dc, 2, 0, 2, 2, BLACKNESS);
        // While the device context is out, GDI+ refuses to draw on the graphics, and the surface
        // turns this into an error instead of dropping the call silently.
        EXPECT_THAT([&] { mSurface.PaintRect(kRed, {0, 0, 1, 1}); }, RaisesCode(DrawingError::Unspecified));
    }
    mSurface.PaintRect(kBlack, {4, 0, 2, 2});
    // The two black squares drawn by GDI and the one drawn after the scope join into a strip 6
    // wide, so drawing works again as soon as the context is given back.
    EXPECT_EQ(mProbe.GetInkBounds(), Rect32(0, 0, 6, 2));
}

TEST_F(GdiPlusSurface, ErrorsLeaveNoStateDeviceContextOrGdiObjectBehind)
{
    testing::RecordingSupplier foreign;
    const SurfaceP foreignSurface(&foreign, 1, 1, false);
    const BrushP brush(mSupplier, kRed);
    const PathP path = MakePath(RectF(0.5f, 0.5f, 5, 5));
    std::uint32_t pixel = 0;

    // Each entry pairs an action with the error code it must raise: objects of another supplier,
    // missing surfaces or contexts, enumerators outside their range and impossible sizes. The size
    // of 65536 by 65536 comes to 2^32 pixels, which would wrap to zero in 32 bits and pass for a
    // tiny bitmap if it were multiplied without a check.
    const std::pair<DrawingError, std::function<void()>> failures[] = {
        {DrawingError::Unspecified, [&] { mSurface.FillPath(BrushP(&foreign, kRed), path); }},
        {DrawingError::Unspecified, [&] { mSurface.Clip(PathP(&foreign)); }},
        {DrawingError::Unspecified, [&] { mSurface.DrawString(brush, FontP(&foreign, L"", L"", 9), L"x", {}); }},
        {DrawingError::Unspecified, [&] { SurfaceP(mSupplier, foreignSurface.Get(), true, nullptr); }},
        {DrawingError::Unspecified, [&] { SurfaceP(mSupplier, nullptr, true, nullptr); }},
        {DrawingError::Unspecified, [&] { OSSurfaceP(&foreign, mProbe.GetDC()); }},
        {DrawingError::UnableToCreateSurface, [&] { OSSurfaceP(mSupplier, nullptr); }},
        {DrawingError::UnknownFillType, [&] { mSurface.FillPath(brush, path, FillType{2}); }},
        {DrawingError::UnknownAntiAliasPolicy, [&] { const ScSurfaceState state(mSurface, AntiAliasPolicy{3}); }},
        {DrawingError::UnknownInterpolationPolicy,
         [&] { SurfaceP(mSupplier, &mSurface, true, nullptr)->SetInterpolationPolicy(InterpolationPolicy{3}); }},
        {DrawingError::UnableToCreateImageBuffer, [&] { SurfaceP(mSupplier, 0, 5, false); }},
        {DrawingError::UnableToCreateImageBuffer, [&] { SurfaceP(mSupplier, 65536, 65536, false); }},
        {DrawingError::UnableToCreateImageBuffer, [&] { SurfaceP(mSupplier, UINT_MAX, 1, false); }},
        {DrawingError::UnsupportedPixelFormat,
         [&] { mSupplier->NewBufferSurface(1, 1, 4, PixelLayout::ARGB, &pixel, nullptr); }},
        {DrawingError::Unspecified,
         [&] {
             const ScAcquireSurfaceHDC busy(&mSurface);
             // Confirms that a context is really out, so that the layer below is made on a surface
             // whose graphics are busy.
             ASSERT_TRUE(HDC(busy));
             SurfaceP(mSupplier, &mSurface, true, nullptr);
         }},
    };
    const auto failAll = [&] {
        for (const auto& failure : failures)
            EXPECT_THAT(failure.second, RaisesCode(failure.first)) << "case " << &failure - failures;
    };

    EXPECT_EQ(testing::CountLeakedGdiObjects(failAll), 0);
    EXPECT_TRUE(mSurface.GetTransform().IsIdentity());
    // A state whose constructor throws never runs its destructor, so nothing would pop an entry
    // pushed before the unknown policy was found out. The empty stack shows that no such entry
    // stays behind.
    EXPECT_THAT([&] { mSurface.PopStateStack(); }, testing::RaisesContractError());
    mSurface.PaintRect(kRed, {0, 0, 1, 1});
    EXPECT_EQ(mProbe.GetInkBounds(), Rect32(0, 0, 1, 1));
}

/// An image of a host's own class, derived from the back end's, of one red pixel.
class HostImage : public OSImageInterface {
public:
    HostImage()
    {
        constexpr Gdiplus::ARGB kOpaqueRed = 0xFFFF0000;
        // With no pixel memory passed in, GDI+ allocates it and frees it together with the bitmap.
        EXPECT_EQ(GdipCreateBitmapFromScan0(1, 1, 0, PixelFormat32bppARGB, nullptr, mImage.Receive()), Gdiplus::Ok);
        EXPECT_EQ(GdipBitmapSetPixel(mImage.Get(), 0, 0, kOpaqueRed), Gdiplus::Ok);
    }
};

TEST_F(GdiPlusSurface, FindsTheObjectsThatItMadeWithoutDynamicCast)
{
    testing::RecordingSupplier foreign;
    const BrushP solid(mSupplier, kRed);
    const PathP path = MakePath(Rect32(0, 0, 4, 4));
    const LinearShaderP linear(mSupplier, {0, 0}, {10, 0}, kRed, kBlue);
    const boost::intrusive_ptr<RadialShaderInterface> radial(mSupplier->NewRadialShader({5, 5}, {9, 9}, kRed, kBlue));
    const ImageP buffer = MakeImage(1, {0xFFFF0000});
    // Brushes, paths, shaders and images are made up front, so that making them does not count
    // towards the casts of a draw.
    SurfaceP bitmap(mSupplier, 2, 2, /*forScreen=*/false);
    const ImageInterfacePtr surfaceImage = bitmap->GetSurfaceImage();
    const boost::intrusive_ptr<ImageInterface> host(new HostImage);

    // Each draw, and how many of its casts were left to dynamic_cast: those of the objects of other classes than the
    // back end makes, which it finds as dynamic_cast does.
    const std::pair<std::function<void()>, std::uint64_t> draws[] = {
        {[&] { mSurface.FillPath(solid, path); }, 0},
        {[&] { mSurface.StrokePath(PenP(mSupplier, kBlue, 1), path); }, 0},
        {[&] { mSurface.ShadePath(linear, path); }, 0},
        {[&] { mSurface.ShadePath(*radial, path); }, 0},
        {[&] { mSurface.DrawString(solid, FontP(mSupplier, L"Tahoma", nullptr, 9), L"x", {0, 9}); }, 0},
        {[&] { mSurface.DrawImage(*buffer, {}); }, 0},
        {[&] { mSurface.DrawImage(*surfaceImage, {}); }, 0},
        {[&] { SurfaceP(mSupplier, &mSurface, /*opaque=*/true, nullptr); }, 0},
        {[&] { OSSurfaceP(mSupplier, mProbe.GetDC()); }, 0},
        {[&] { mSurface.DrawImage(*host, {6, 6}); }, 1},
        {[&] { mSurface.Clip(path); }, 0},
        {[&] {
             // The foreign brush has to go the slow way once before it can be refused, so an error
             // costs one count too.
             EXPECT_THAT([&] { mSurface.FillPath(BrushP(&foreign, kRed), path); },
                         RaisesCode(DrawingError::Unspecified));
         },
         1},
    };
    for (const auto& [draw, byDynamicCast] : draws) {
        // The counter is never reset, so only the difference across one draw says anything.
        const std::uint64_t before = CountCastsByTypeNames();
        draw();
        EXPECT_EQ(CountCastsByTypeNames() - before, byDynamicCast) << "case " << &draw - &draws[0].first;
    }
    // The host's image must also be drawn correctly by the slow way, and not merely be found.
    EXPECT_EQ(mProbe.At(6, 6), Pixel(0xFF0000));
}

TEST(GdiObjectCount, SeesALeak)
{
    // The region is kept outside the measured call, so it is still alive when the count is taken.
    // A temporary one would be gone by then. This is the check on the counter itself, without
    // which a result of zero leaks elsewhere would prove little.
    std::vector<utility::UniqueRegion> kept;
    EXPECT_EQ(testing::CountLeakedGdiObjects([&] { kept.emplace_back(CreateRectRgn(0, 0, 1, 1)); }), 1);
}

/// Under a zoom by other than sixteenths of a pixel, shapes and clips lie a sixty-fourth of a pixel right of and below
/// where the transform and the half-pixel shift put them; at other scales they lie there exactly. What the surface
/// paints is pinned against what GDI+ paints on its own at those coordinates, with the same modes, so that a step in
/// another direction shows although partial and full paints would agree with each other.
TEST(GdiPlusZoomStep, ShapesAndClipsLieWhereGdiPlusPutsThemASixtyFourthRightAndDown)
{
    constexpr float kStep = 1.0f / 64;
    constexpr int kWidth = 120, kHeight = 100;
    constexpr Gdiplus::ARGB kNativeBlue = 0xFF0000FF;
    const SupplierInterface* supplier = PixelProbe::GetSupplier();
    // Takes rectangles of whole numbers as well as of floats and passes them on as they are,
    // because the surface shifts a path by half a pixel or not depending on the kind of points it
    // was given.
    const auto rectPath = [&](const auto& rect) {
        PathP path(supplier);
        path->AddRect(rect);
        return path;
    };
    const auto fillNative = [](Gdiplus::GpGraphics* graphics, const Gdiplus::RectF& rect) {
        OwnedSolidFill brush;
        GdipCreateSolidFill(kNativeBlue, brush.Receive());
        GdipFillRectangle(graphics, brush.Get(), rect.X, rect.Y, rect.Width, rect.Height);
    };
    const auto fillPathNative = [](Gdiplus::GpGraphics* graphics, const Gdiplus::RectF& rect) {
        OwnedSolidFill brush;
        GdipCreateSolidFill(kNativeBlue, brush.Receive());
        OwnedPath path;
        GdipCreatePath(Gdiplus::FillModeWinding, path.Receive());
        GdipAddPathRectangle(path.Get(), rect.X, rect.Y, rect.Width, rect.Height);
        GdipFillPath(graphics, brush.Get(), path.Get());
    };
    struct Shape {
        const char* name;
        /// The half-pixel shift that the surface gives the shape, unsmoothed.
        float shift;
        std::function<void(SurfaceInterface&)> paint;
        std::function<void(Gdiplus::GpGraphics*)> paintNative;
    };
    // Edges that the scales put on whole and half pixels, or within a float's error of them.
    const Shape shapes[] = {
        {"a rectangle on whole coordinates", 0, [](SurfaceInterface& s) { s.PaintRect(kBlue, RectF(5, 15, 20, 25)); },
         [&](Gdiplus::GpGraphics* g) { fillNative(g, {5, 15, 20, 25}); }},
        {"a rectangle off them", 0.5f, [](SurfaceInterface& s) { s.PaintRect(kBlue, RectF(10, 5, 20.5f, 30)); },
         [&](Gdiplus::GpGraphics* g) { fillNative(g, {10, 5, 20.5f, 30}); }},
        {"a path of whole points", 0,
         [&](SurfaceInterface& s) { s.FillPath(BrushP(supplier, kBlue), rectPath(Rect32(15, 5, 30, 35))); },
         [&](Gdiplus::GpGraphics* g) { fillPathNative(g, {15, 5, 30, 35}); }},
        {"a path of floats", 0.5f,
         [&](SurfaceInterface& s) { s.FillPath(BrushP(supplier, kBlue), rectPath(RectF(10, 10, 35, 25))); },
         [&](Gdiplus::GpGraphics* g) { fillPathNative(g, {10, 10, 35, 25}); }},
        {"a line", 0,
         [&](SurfaceInterface& s) {
             PathP line(supplier);
             line->MoveTo(Point32(5, 25));
             line->LineTo(Point32(65, 25));
             line->MoveTo(Point32(45, 5));
             line->LineTo(Point32(45, 65));
             s.StrokePath(PenP(supplier, kBlue, 1), line);
         },
         [](Gdiplus::GpGraphics* g) {
             OwnedPen pen;
             GdipCreatePen1(kNativeBlue, 1, Gdiplus::UnitWorld, pen.Receive());
             GdipDrawLine(g, pen.Get(), 5, 25, 65, 25);
             GdipDrawLine(g, pen.Get(), 45, 5, 45, 65);
         }},
        {"a clip", 0,
         [&](SurfaceInterface& s) {
             // The clip is tested through a fill that is larger than it, so the edges seen in the
             // pixels are those of the clip.
             s.Clip(rectPath(Rect32(5, 15, 40, 25)));
             s.PaintRect(kBlue, RectF(0, 0, kWidth, kHeight));
         },
         [&](Gdiplus::GpGraphics* g) {
             GdipSetClipRect(g, 5, 15, 40, 25, Gdiplus::CombineModeReplace);
             fillNative(g, {0, 0, kWidth, kHeight});
         }},
    };
    struct Zoom {
        float scale;
        bool stepped;
    };
    // A scale is stepped where a unit does not come to whole sixteenths of a pixel: 1.1 * 16 =
    // 17.6, but 1.5 * 16 = 24 and 2 * 16 = 32. The last two are here to show that the step is left
    // out when it is not needed.
    const Zoom zooms[] = {{1.1f, true}, {1.2f, true}, {0.9f, true}, {1.5f, false}, {2, false}};
    // Counts the places at which two pictures differ. Both must be of the same size, as the index
    // runs over the first and is used on the second.
    const auto differences = [](const std::vector<Pixel>& one, const std::vector<Pixel>& other) {
        return std::ranges::count_if(std::views::iota(std::size_t{0}, one.size()),
                                     [&](std::size_t i) { return !(one[i] == other[i]); });
    };
    for (const Zoom& zoom : zooms) {
        SCOPED_TRACE("at a scale of " + std::to_string(zoom.scale));
        // Under a stepped zoom, whether a step the other way along or down would have moved some shape's pixels.
        bool decidesAlong = false, decidesDown = false;
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(shape.name);
            const PixelProbe painted(kWidth, kHeight);
            SurfaceInterface& surface = *painted.GetSurface();
            surface.Transform(MatrixF::Scaling(zoom.scale, zoom.scale));
            shape.paint(surface);
            surface.Flush();
            // GDI+ alone, on a surface of the same modes, at the coordinates that the transform gives, moved.
            const auto native = [&](PointF step) {
                const PixelProbe probe(kWidth, kHeight);
                Gdiplus::GpGraphics* graphics =
                    dynamic_cast<OSSurfaceInterface&>(*probe.GetSurface()).GetOutputGraphics();
                GdipResetWorldTransform(graphics);
                GdipScaleWorldTransform(graphics, zoom.scale, zoom.scale, Gdiplus::MatrixOrderPrepend);
                GdipTranslateWorldTransform(graphics, step.x - shape.shift, step.y - shape.shift,
                                            Gdiplus::MatrixOrderAppend);
                shape.paintNative(graphics);
                GdipResetClip(graphics);
                GdipResetWorldTransform(graphics);
                return probe.GetPixels();
            };
            if (!zoom.stepped) {
                EXPECT_EQ(differences(painted.GetPixels(), native({})), 0);
                continue;
            }
            const std::vector<Pixel> expected = native({kStep, kStep});
            EXPECT_EQ(differences(painted.GetPixels(), expected), 0);
            // A step the wrong way must change at least one shape's pixels at this zoom. If it
            // changed none, the equality above would hold for either direction and would pin
            // nothing.
            decidesAlong = decidesAlong || differences(native({-kStep, kStep}), expected) > 0;
            decidesDown = decidesDown || differences(native({kStep, -kStep}), expected) > 0;
        }
        if (zoom.stepped) {
            EXPECT_TRUE(decidesAlong) << "no shape would show a step to the left";
            EXPECT_TRUE(decidesDown) << "no shape would show a step up";
        }
    }
}
/// Under every transform that scales, a line of text lies a sixty-fourth of a pixel right of and above where the
/// transform and the half-pixel shift put it, the way in which GDI+ rounds a place on the half pixel; under one that
/// only moves, it lies there exactly. What the surface
/// draws is pinned against what GDI+ draws on its own there, with the same font, format and modes, so that a step in
/// another direction shows although partial and full paints would agree with each other.
TEST(GdiPlusZoomStep, TextLiesWhereGdiPlusPutsItASixtyFourthRightAndUp)
{
    constexpr float kStep = 1.0f / 64;
    constexpr int kWidth = 160, kHeight = 70;
    constexpr float kSize = 11;
    constexpr Gdiplus::ARGB kNativeBlack = 0xFF000000;
    const wchar_t* const kText = L"Jumpy quiz";
    const SupplierInterface* supplier = PixelProbe::GetSupplier();
    // Gives the native font that GDI+ draws with on its own, and the ascent that turns a baseline
    // into the top of the line.
    const std::shared_ptr<const SharedFont> shared = SharedFont::Create(L"Tahoma", {}, kSize);
    ASSERT_TRUE(shared);
    const FontP font(supplier, L"Tahoma", nullptr, kSize);
    // The baseline lies so that the top of the ascent, where GDI+ lays the line out, is on a whole coordinate.
    const PointF anchor(10, 15 + shared->ascent);
    const auto differences = [](const std::vector<Pixel>& one, const std::vector<Pixel>& other) {
        return std::ranges::count_if(std::views::iota(std::size_t{0}, one.size()),
                                     [&](std::size_t i) { return !(one[i] == other[i]); });
    };
    bool decidesAlong = false, decidesUp = false;
    // Unlike shapes, text is stepped at each scale other than 1, also at 2 and 1.5, where the
    // coordinates come out on sixteenths. The last scale is the one that must match without a
    // step.
    for (const float scale : {2.0f, 1.5f, 1.25f, 1.0f}) {
        SCOPED_TRACE("at a scale of " + std::to_string(scale));
        const bool stepped = scale != 1;
        const PixelProbe painted(kWidth, kHeight);
        auto& surface = dynamic_cast<OSSurfaceInterface&>(*painted.GetSurface());
        surface.SetPreciseTextMeasurement(false);
        surface.SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
        surface.Transform(MatrixF::Scaling(scale, scale));
        surface.DrawString(BrushP(supplier, kBlack), font, kText, anchor);
        surface.Flush();
        // The hint is taken from the surface after it has drawn and is then set on the native
        // graphics, so both draw under the same text mode whatever the policies came to.
        Gdiplus::TextRenderingHint hint{};
        GdipGetTextRenderingHint(surface.GetOutputGraphics(), &hint);
        ASSERT_NE(hint, Gdiplus::TextRenderingHintClearTypeGridFit);
        // GDI+ alone, with the modes that text is drawn under, at the place that the transform gives, moved.
        const auto native = [&](PointF step) {
            const PixelProbe probe(kWidth, kHeight);
            Gdiplus::GpGraphics* graphics = dynamic_cast<OSSurfaceInterface&>(*probe.GetSurface()).GetOutputGraphics();
            GdipResetWorldTransform(graphics);
            GdipScaleWorldTransform(graphics, scale, scale, Gdiplus::MatrixOrderPrepend);
            // At a scale of 2 the top of the line goes from 15 to 30, then up by the half pixel
            // and the step of 1/64, to about 29.484; the left goes from 10 to 20 and then to about
            // 19.516.
            GdipTranslateWorldTransform(graphics, step.x - 0.5f, step.y - 0.5f, Gdiplus::MatrixOrderAppend);
            GdipSetTextRenderingHint(graphics, hint);
            GdipSetTextContrast(graphics, 0);
            GdipSetCompositingQuality(graphics, Gdiplus::CompositingQualityGammaCorrected);
            OwnedSolidFill brush;
            GdipCreateSolidFill(kNativeBlack, brush.Receive());
            // GDI+ places a line by its top and the surface by its baseline, so the ascent is
            // taken off. A width and height of zero set no limit, which keeps the text on one line
            // and uncut.
            const Gdiplus::RectF layout(anchor.x, anchor.y - shared->ascent, 0, 0);
            GdipDrawString(graphics, kText, -1, shared->native.Get(), &layout, GetTypographicFormat(), brush.Get());
            GdipResetWorldTransform(graphics);
            return probe.GetPixels();
        };
        if (!stepped) {
            EXPECT_EQ(differences(painted.GetPixels(), native({})), 0);
            continue;
        }
        const std::vector<Pixel> expected = native({kStep, -kStep});
        EXPECT_EQ(differences(painted.GetPixels(), expected), 0);
        // Each opposite step changes one direction only and keeps the other right. Here the
        // results are gathered over the scales and checked once after the loop, so a single scale
        // that tells the directions apart is enough.
        decidesAlong = decidesAlong || differences(native({-kStep, -kStep}), expected) > 0;
        decidesUp = decidesUp || differences(native({kStep, kStep}), expected) > 0;
    }
    EXPECT_TRUE(decidesAlong) << "no scale would show a step to the left";
    EXPECT_TRUE(decidesUp) << "no scale would show a step down";
}
} // namespace
} // namespace qelui::limner
