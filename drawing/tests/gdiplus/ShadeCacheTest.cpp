/*
 * Tests a cache that stands in for GDI+ path fills, on the demand that nobody can tell the
 * difference: what it draws must equal, pixel for pixel, what GDI+ draws directly. A fill goes
 * through sightings: at the first the cache answers SeenFirst or Refused and the caller draws, and
 * from the second it may answer FromCache, having drawn itself. The helpers make canvases, shapes
 * and gradients and do the caller's part. The later tests leave pixels aside and check what the
 * cache keeps, what it drops and when.
 */
#include "GdiPlusTest.h"

#include "gdiplus/GdiOutput.h"
#include "gdiplus/GdiPlusMaps.h"
#include "gdiplus/ShadeCache.h"

#include <qelui/testing/GdiObjectCount.h>

#include <optional>
#include <stdexcept>

namespace qelui::limner {
namespace {

// Room for the largest fill below, 256 by 256 at the origin.
constexpr int kSide = 260;
constexpr Gdiplus::ARGB kLight = 0xFFE8ECF4;
constexpr Gdiplus::ARGB kMiddle = 0xFF8090C0;
constexpr Gdiplus::ARGB kDark = 0xFF203060;
// The colour of kDark with half its alpha, so transparency alone sets the two apart.
constexpr Gdiplus::ARGB kSeeThrough = 0x80203060;

void Succeed(Gdiplus::Status status)
{
    // Throwing ends the test from inside helpers that return a value, where the ASSERT macros of
    // GoogleTest, which return nothing, can't be used.
    if (status != Gdiplus::Ok)
        throw std::runtime_error("A call of GDI+ failed");
}

OwnedBrush MakeSolidFill(Gdiplus::ARGB color)
{
    OwnedSolidFill brush;
    Succeed(GdipCreateSolidFill(color, brush.Receive()));
    return brush;
}

enum class Shape { Rectangle, RoundedRectangle, Ellipse };

/// A probe's pixels under a GDI+ graphics of their own, over stripes that show whatever a fill leaves uncovered.
struct Canvas {
    Canvas()
    {
        // Bars two pixels wide with gaps of two. They are drawn by GDI before the graphics is
        // attached, and a corner filled wrongly, or not left alone, alters them.
        for (int x = 0; x < kSide; x += 4) {
            const RECT stripe{x, 0, x + 2, kSide};
            FillRect(probe.GetDC(), &stripe, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
        }
        Succeed(GdipCreateFromHDC(probe.GetDC(), graphics.Receive()));
        Succeed(GdipSetSmoothingMode(graphics.Get(), Gdiplus::SmoothingModeNone));
        Succeed(GdipSetInterpolationMode(graphics.Get(), Gdiplus::InterpolationModeNearestNeighbor));
    }

    void SetTransform(const MatrixF& m) const
    {
        OwnedMatrix matrix;
        Succeed(GdipCreateMatrix2(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy, matrix.Receive()));
        Succeed(GdipSetWorldTransform(graphics.Get(), matrix.Get()));
    }

    // Declared before the graphics, so it is destroyed after it: the graphics draws on the probe's
    // DC, which must outlive it.
    PixelProbe probe{kSide, kSide};
    OwnedGraphics graphics;
};

OwnedPath MakeShape(Shape shape, const Gdiplus::RectF& rect)
{
    constexpr float kRadius = 3;
    constexpr float kQuarter = 90;
    OwnedPath path;
    Succeed(GdipCreatePath(Gdiplus::FillModeWinding, path.Receive()));
    switch (shape) {
    case Shape::Rectangle:
        Succeed(GdipAddPathRectangle(path.Get(), rect.X, rect.Y, rect.Width, rect.Height));
        break;
    case Shape::RoundedRectangle: {
        // Left and top of the box of the right and lower corner arcs, each box being 6 by 6. For
        // the area (10, 10, 60, 22) they are 64 and 26. GDI+ joins consecutive arcs by straight
        // lines, and closing the figure adds the last side.
        const float right = rect.X + rect.Width - 2 * kRadius;
        const float bottom = rect.Y + rect.Height - 2 * kRadius;
        GdipAddPathArc(path.Get(), rect.X, rect.Y, 2 * kRadius, 2 * kRadius, 2 * kQuarter, kQuarter);
        GdipAddPathArc(path.Get(), right, rect.Y, 2 * kRadius, 2 * kRadius, 3 * kQuarter, kQuarter);
        GdipAddPathArc(path.Get(), right, bottom, 2 * kRadius, 2 * kRadius, 0, kQuarter);
        GdipAddPathArc(path.Get(), rect.X, bottom, 2 * kRadius, 2 * kRadius, kQuarter, kQuarter);
        Succeed(GdipClosePathFigure(path.Get()));
        break;
    }
    case Shape::Ellipse:
        Succeed(GdipAddPathEllipse(path.Get(), rect.X, rect.Y, rect.Width, rect.Height));
        break;
    }
    return path;
}

/// A vertical gradient over the rectangle, as the drawing helpers make it.
LinearGradientStops MakeStops(const Gdiplus::RectF& rect, Gdiplus::ARGB bottom = kDark)
{
    // Runs upwards: position 0 is the bottom edge and 1 the top. For the area (10, 10, 60, 22) it
    // goes from y 32 to y 10, with the middle colour at 32 - 0.4 * 22 = 23.2.
    return {{rect.X, rect.Y + rect.Height}, {rect.X, rect.Y}, {bottom, kMiddle, kLight}, {0, 0.4f, 1}};
}

using Filled = ShadeFilled;

/// Fills as the surface does: from the cache where it can, else directly. What the cache answered.
Filled Answer(ShadeCache& cache, const Canvas& canvas, const LinearGradientStops& stops, Gdiplus::GpPath* path)
{
    OwnedMatrix scratch;
    Succeed(GdipCreateMatrix(scratch.Receive()));
    const Filled filled = cache.Fill(canvas.graphics.Get(), stops, path, scratch.Get());
    // SeenFirst and Refused both mean that nothing was drawn, so the fill is made here and the
    // canvas ends up painted whatever the answer.
    if (filled != Filled::FromCache)
        Succeed(GdipFillPath(canvas.graphics.Get(), CreateLinearGradient(stops).Get(), path));
    return filled;
}

/// What the cache answered to a fill in an opaque colour by GDI; the caller fills what it did not.
Filled FillSolid(ShadeCache& cache, const Canvas& canvas, Gdiplus::ARGB color, Gdiplus::GpPath* path)
{
    OwnedMatrix scratch;
    Succeed(GdipCreateMatrix(scratch.Receive()));
    // GDI may write to the whole canvas: the set is one rectangle of its full size.
    const GdiOutput gdi(canvas.graphics.Get(), PixelRects(Rect32(0, 0, kSide, kSide)));
    return cache.FillSolid(canvas.graphics.Get(), color, path, scratch.Get(), gdi);
}

/// True when the cache drew.
bool Shade(ShadeCache& cache, const Canvas& canvas, const LinearGradientStops& stops, Gdiplus::GpPath* path)
{
    return Answer(cache, canvas, stops, path) == Filled::FromCache;
}

TEST(ShadeCache, DrawsTheVeryPixelsOfAFillOrLeavesItToTheCaller)
{
    struct Case {
        const char* name;
        Shape shape;
        MatrixF seenUnder, drawnUnder;
        std::optional<bool> fromCache; ///< None where the platform decides, as with smoothing.
        Gdiplus::ARGB bottom = kDark;
        Gdiplus::CompositingMode compositing = Gdiplus::CompositingModeSourceOver;
        Gdiplus::SmoothingMode smoothing = Gdiplus::SmoothingModeNone;
        float pageScale = 1;
    };
    const MatrixF moved = MatrixF::Translation(17, 9);
    const MatrixF halfPixel = MatrixF::Translation(-0.5f, -0.5f);
    // A kept fill may be moved by whole pixels, as from (17, 9) to (40, 120). Offsets of a half or
    // a quarter pixel are served too when both sightings share them. Scaling, turning, a
    // see-through stop, copying instead of blending and a page scale are each refused, the last
    // although the world transform only moves.
    const Case cases[] = {
        {"rectangle", Shape::Rectangle, moved, moved, true},
        {"rectangle seen elsewhere", Shape::Rectangle, moved, MatrixF::Translation(40, 120), true},
        {"half a pixel off the grid", Shape::Rectangle, halfPixel, halfPixel, true},
        {"a quarter pixel off", Shape::Rectangle, MatrixF::Translation(0.25f, 0), MatrixF::Translation(0.25f, 0), true},
        {"rounded corners over stripes", Shape::RoundedRectangle, moved, moved, true},
        {"ellipse over stripes", Shape::Ellipse, halfPixel, halfPixel, true},
        {"see-through colour", Shape::Rectangle, moved, moved, false, kSeeThrough},
        {"scaled", Shape::Rectangle, MatrixF::Scaling(2, 1), MatrixF::Scaling(2, 1), false},
        {"turned", Shape::Rectangle, MatrixF::Rotation(30), MatrixF::Rotation(30), false},
        {"copying over", Shape::Ellipse, moved, moved, false, kDark, Gdiplus::CompositingModeSourceCopy},
        {"smoothed", Shape::RoundedRectangle, moved, moved, std::nullopt, kDark, Gdiplus::CompositingModeSourceOver,
         Gdiplus::SmoothingModeAntiAlias},
        {"scaled page", Shape::Rectangle, moved, moved, false, kDark, Gdiplus::CompositingModeSourceOver,
         Gdiplus::SmoothingModeNone, 2},
    };
    const Gdiplus::RectF area(10, 10, 60, 22);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new cache for each case, so that no sighting or refusal carries over to the next.
        ShadeCache cache;
        const OwnedPath shape = MakeShape(c.shape, area);
        const LinearGradientStops stops = MakeStops(area, c.bottom);
        // One canvas for the first sighting, one filled by GDI+ alone, and one for the second
        // sighting, which is compared with the reference.
        const Canvas seen, reference, drawn;
        for (const Canvas* canvas : {&seen, &reference, &drawn}) {
            canvas->SetTransform(canvas == &seen ? c.seenUnder : c.drawnUnder);
            Succeed(GdipSetCompositingMode(canvas->graphics.Get(), c.compositing));
            Succeed(GdipSetSmoothingMode(canvas->graphics.Get(), c.smoothing));
            Succeed(GdipSetPageUnit(canvas->graphics.Get(), Gdiplus::UnitPixel));
            Succeed(GdipSetPageScale(canvas->graphics.Get(), c.pageScale));
        }

        // A fill seen once is not kept; one that the cache will give from its next sighting on says so.
        const Filled first = Answer(cache, seen, stops, shape.Get());
        // A fill that the cache will not take must be refused at once: SeenFirst would promise the
        // caller that the next sighting is served.
        if (c.fromCache) {
            EXPECT_EQ(first, c.fromCache == std::optional(true) ? Filled::SeenFirst : Filled::Refused);
        }
        EXPECT_NE(first, Filled::FromCache);
        Succeed(GdipFillPath(reference.graphics.Get(), CreateLinearGradient(stops).Get(), shape.Get()));
        const bool fromCache = Shade(cache, drawn, stops, shape.Get());
        if (c.fromCache) {
            EXPECT_EQ(std::optional<bool>(fromCache), c.fromCache);
        }
        EXPECT_EQ(drawn.probe.GetPixels(), reference.probe.GetPixels());
        // The reference and the drawn canvas would also agree if neither had been painted, so the
        // result is held against bare stripes.
        EXPECT_NE(drawn.probe.GetPixels(), Canvas().probe.GetPixels()) << "the fill painted nothing";
    }
}

TEST(ShadeCache, FillsInOpaqueColourSeenFirstAreNotToBeKeptElsewhereUntilTheirModeGavePixelsThatRectanglesDoNot)
{
    // Sightings in turn on one cache, each on a canvas of its own: a fill whose pixels take more rectangles than the
    // cache fills is refused at its second sighting, and from then on every fill of its mode at its first, while the
    // fills of another mode are not.
    const struct {
        const char* name;
        Shape shape;
        Gdiplus::RectF area;
        Gdiplus::SmoothingMode smoothing;
        Filled expected;
    } sightings[] = {
        {"a rectangle", Shape::Rectangle, {10, 10, 60, 22}, Gdiplus::SmoothingModeNone, Filled::SeenFirst},
        {"the rectangle again", Shape::Rectangle, {10, 10, 60, 22}, Gdiplus::SmoothingModeNone, Filled::FromCache},
        {"a large ellipse", Shape::Ellipse, {4, 4, 110, 90}, Gdiplus::SmoothingModeNone, Filled::SeenFirst},
        {"the ellipse again", Shape::Ellipse, {4, 4, 110, 90}, Gdiplus::SmoothingModeNone, Filled::Refused},
        {"another rectangle", Shape::Rectangle, {10, 10, 50, 20}, Gdiplus::SmoothingModeNone, Filled::Refused},
        {"the first rectangle", Shape::Rectangle, {10, 10, 60, 22}, Gdiplus::SmoothingModeNone, Filled::FromCache},
        {"a rectangle of another mode",
         Shape::Rectangle,
         {10, 10, 40, 20},
         Gdiplus::SmoothingModeHighSpeed,
         Filled::SeenFirst},
    };
    // Shared by all sightings, whose order is the test. Once the ellipse is refused, a new
    // rectangle in its mode is refused at first sight, but the rectangle kept earlier still comes
    // from the cache. The other smoothing mode starts with a clean record.
    ShadeCache cache;
    for (const auto& sighting : sightings) {
        SCOPED_TRACE(sighting.name);
        const Canvas drawn, reference;
        const OwnedPath shape = MakeShape(sighting.shape, sighting.area);
        for (const Canvas* canvas : {&drawn, &reference}) {
            canvas->SetTransform(MatrixF::Translation(3, 2));
            Succeed(GdipSetSmoothingMode(canvas->graphics.Get(), sighting.smoothing));
        }
        const Filled filled = FillSolid(cache, drawn, kDark, shape.Get());
        EXPECT_EQ(filled, sighting.expected);
        // This answer leaves the drawing to the caller, unlike the helper for gradients, so the
        // canvas must be completed before it is compared.
        if (filled != Filled::FromCache)
            Succeed(GdipFillPath(drawn.graphics.Get(), MakeSolidFill(kDark).Get(), shape.Get()));
        Succeed(GdipFillPath(reference.graphics.Get(), MakeSolidFill(kDark).Get(), shape.Get()));
        EXPECT_EQ(drawn.probe.GetPixels(), reference.probe.GetPixels());
    }
}

TEST(ShadeCache, FillsInOpaqueColourByGdiWithTheVeryPixelsOfGdiPlus)
{
    struct Case {
        const char* name;
        Shape shape;
        std::optional<bool> fromCache; ///< None where the platform decides, as with smoothing.
        MatrixF under = MatrixF::Translation(17, 9);
        Gdiplus::ARGB color = kDark;
        Gdiplus::SmoothingMode smoothing = Gdiplus::SmoothingModeNone;
    };
    const MatrixF halfPixel = MatrixF::Translation(-0.5f, -0.5f);
    const Case cases[] = {
        {"rectangle", Shape::Rectangle, true},
        {"rounded rectangle over stripes", Shape::RoundedRectangle, true, halfPixel},
        {"ellipse, a quarter pixel off", Shape::Ellipse, true, MatrixF::Translation(0.25f, 0)},
        {"see-through colour", Shape::Rectangle, false, MatrixF::Translation(17, 9), kSeeThrough},
        {"scaled", Shape::Rectangle, false, MatrixF::Scaling(2, 1)},
        {"smoothed", Shape::RoundedRectangle, std::nullopt, halfPixel, kDark, Gdiplus::SmoothingModeAntiAlias},
    };
    const Gdiplus::RectF area(10, 10, 60, 22);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two sightings of a case must be the first two that its cache gets.
        ShadeCache cache;
        const OwnedPath shape = MakeShape(c.shape, area);
        const Canvas seen, reference, drawn;
        for (const Canvas* canvas : {&seen, &reference, &drawn}) {
            canvas->SetTransform(c.under);
            Succeed(GdipSetSmoothingMode(canvas->graphics.Get(), c.smoothing));
        }
        const auto fill = [&](const Canvas& canvas, Gdiplus::ARGB color) {
            const Filled filled = FillSolid(cache, canvas, color, shape.Get());
            if (filled != Filled::FromCache)
                Succeed(GdipFillPath(canvas.graphics.Get(), MakeSolidFill(color).Get(), shape.Get()));
            return filled;
        };

        // The colour is no part of what is kept: only the pixels that a fill covers. A fill seen once is not kept;
        // one that the cache will give from its next sighting on says so.
        const Filled first = fill(seen, kLight);
        // Checked for the served cases alone: the first fill is opaque in each case, so for the
        // see-through one its answer says nothing of the refusal that comes with the second
        // colour.
        if (c.fromCache == std::optional(true)) {
            EXPECT_EQ(first, Filled::SeenFirst);
        }
        EXPECT_NE(first, Filled::FromCache);
        Succeed(GdipFillPath(reference.graphics.Get(), MakeSolidFill(c.color).Get(), shape.Get()));
        // A second sighting in another colour than the first. It is served from the same kept
        // pixels, unless the new colour is see-through, which is refused although its shape was
        // seen before.
        const bool fromCache = fill(drawn, c.color) == Filled::FromCache;
        if (c.fromCache) {
            EXPECT_EQ(std::optional<bool>(fromCache), c.fromCache);
        }
        EXPECT_EQ(drawn.probe.GetPixels(), reference.probe.GetPixels());
        EXPECT_NE(drawn.probe.GetPixels(), Canvas().probe.GetPixels()) << "the fill painted nothing";
    }
}

/// Fills until the cache gives the fill; the sightings that took, or 0 where it never did.
int SightingsToKeep(ShadeCache& cache, const Canvas& canvas, const LinearGradientStops& stops, Gdiplus::GpPath* path)
{
    // Bounds the wait for fills that are never kept. A new fill that is taken gives 2, one drawn
    // directly and one from the cache; a fill already kept gives 1.
    constexpr int kMostSightings = 12;
    for (int sighting = 1; sighting <= kMostSightings; ++sighting) {
        if (Shade(cache, canvas, stops, path))
            return sighting;
    }
    return 0;
}

TEST(ShadeCache, KeepsToItsBudgetAndDropsTheLeastRecentlyUsed)
{
    constexpr unsigned kBeyond = 20;
    constexpr unsigned kPaints = ShadeCache::kBudget.paints;
    ShadeCache cache;
    const Canvas canvas;
    const Gdiplus::RectF small(0, 0, 4, 4);
    const OwnedPath smallPath = MakeShape(Shape::Rectangle, small);
    // The index changes the bottom colour, which makes each a fill of its own over the same 16
    // pixels.
    const auto smallStops = [&](unsigned index) { return MakeStops(small, kDark + index); };

    // Counted after the canvas is made, since that holds GDI objects itself; what is added from
    // here on would be the cache's.
    const int gdiObjects = testing::CountGdiObjects();
    for (unsigned index = 0; index < kPaints + kBeyond; ++index) {
        // The cache is full with fills 0 to kPaints - 1. Using fill 0 now makes it the newest, so
        // the 20 fills still to come push out 1 to 20 instead, and 21 is the oldest that stays.
        if (index == kPaints) {
            EXPECT_TRUE(Shade(cache, canvas, smallStops(0), smallPath.Get())) << "the oldest, used again";
        }
        EXPECT_EQ(SightingsToKeep(cache, canvas, smallStops(index), smallPath.Get()), 2)
            << "a fill is kept from its second sighting, whatever the cache holds";
        EXPECT_LE(cache.GetEntryCount(), kPaints);
    }
    EXPECT_EQ(cache.GetEntryCount(), kPaints);
    EXPECT_TRUE(Shade(cache, canvas, smallStops(0), smallPath.Get())) << "a fill used lately stays";
    EXPECT_TRUE(Shade(cache, canvas, smallStops(kBeyond + 1), smallPath.Get())) << "the next after those that went";
    // The first, a middle one and the last of those pushed out. Their answer is SeenFirst, not
    // FromCache, and since a fill seen once takes no entry, asking for one does not push out
    // another.
    for (const unsigned gone : {1U, kBeyond / 2, kBeyond}) {
        SCOPED_TRACE(gone);
        EXPECT_EQ(Answer(cache, canvas, smallStops(gone), smallPath.Get()), Filled::SeenFirst)
            << "the least recently used went first, and is seen anew";
    }
    EXPECT_EQ(testing::CountGdiObjects(), gdiObjects) << "a full cache holds no GDI object, of which a process has few";

    // 62,500 pixels each, so here the pixels and not the number of entries are the limit: twenty
    // of them ask for 1,250,000.
    const Gdiplus::RectF large(0, 0, 250, 250);
    const OwnedPath largePath = MakeShape(Shape::Rectangle, large);
    for (unsigned index = 0; index < kBeyond; ++index) {
        EXPECT_EQ(SightingsToKeep(cache, canvas, MakeStops(large, kDark + index), largePath.Get()), 2);
        EXPECT_LE(cache.GetPixelCount(), ShadeCache::kBudget.pixels);
    }
    // A bound from below, which a cache that emptied itself to make room, or kept none of the
    // large fills, would miss.
    EXPECT_GT(cache.GetPixelCount(), ShadeCache::kBudget.pixels / 2) << "the large fills fill the budget";

    // 65,536 pixels, slightly more than the large fills that were kept. It is drawn directly at
    // each of the 12 sightings, so the largest fill that is taken lies between the two sizes.
    const Gdiplus::RectF tooLarge(0, 0, 256, 256);
    const OwnedPath tooLargePath = MakeShape(Shape::Rectangle, tooLarge);
    EXPECT_EQ(SightingsToKeep(cache, canvas, MakeStops(tooLarge), tooLargePath.Get()), 0);
}

TEST(ShadeCache, KeepsTheFillsThatComeAgainWhileFillsSeenOnceStreamPast)
{
    // A host's paint: a few button faces that every paint draws alike, among many more fills that it draws once.
    constexpr unsigned kRepeated = 4;
    // Twice as many as the cache has entries. If each took one at first sight, the button faces
    // would be pushed out before the next paint came to them.
    constexpr unsigned kSeenOnce = 2 * ShadeCache::kBudget.paints;
    constexpr int kPaints = 3;
    ShadeCache cache;
    const Canvas canvas;
    const Gdiplus::RectF face(10, 10, 60, 22);
    const OwnedPath facePath = MakeShape(Shape::RoundedRectangle, face);
    const Gdiplus::RectF mark(100, 40, 6, 6);
    const OwnedPath markPath = MakeShape(Shape::Rectangle, mark);
    // Never set back between paints, so no mark repeats an earlier one and each stays at its first
    // sighting. The marks share some bottom colours with the buttons but differ from them in place
    // and size.
    Gdiplus::ARGB nextColor = kDark;
    for (int paint = 0; paint < kPaints; ++paint) {
        SCOPED_TRACE(paint);
        // The first paint is the first sighting of each face. The second finds them again although
        // all the marks came between, so the record of a sighting must outlast at least kSeenOnce
        // others.
        for (unsigned button = 0; button < kRepeated; ++button)
            EXPECT_EQ(Shade(cache, canvas, MakeStops(face, kDark + button), facePath.Get()), paint > 0);
        for (unsigned fill = 0; fill < kSeenOnce; ++fill)
            EXPECT_FALSE(Shade(cache, canvas, MakeStops(mark, ++nextColor), markPath.Get()));
        // No entry after the first paint, then the four faces alone: the second paint keeps them
        // and the third adds nothing.
        EXPECT_EQ(cache.GetEntryCount(), paint > 0 ? kRepeated : 0) << "fills seen once take no entry";
    }
}

} // namespace
} // namespace qelui::limner
