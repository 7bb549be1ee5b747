#include "GdiPlusTest.h"

#include "gdiplus/BlendCache.h"
#include "gdiplus/GdiOutput.h"
#include "gdiplus/TextCaches.h"

#include <qelui/drawing/gdiplus/ScBackEndCachesOff.h>
#include <qelui/drawing/helpers/DrawUtils.h>

#include <algorithm>
#include <functional>
#include <span>
#include <stdexcept>
#include <vector>

namespace qelui::limner {
namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 80;
constexpr Rect32 kWhole{0, 0, kWidth, kHeight};

/// A probe over stripes, which show how a paint blends, with a GDI+ graphics of its own on it.
struct Canvas {
    Canvas()
    {
        for (int x = 0; x < kWidth; x += 3) {
            const RECT stripe{x, 0, x + 1, kHeight};
            FillRect(probe.GetDC(), &stripe, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        }
        GdipCreateFromHDC(probe.GetDC(), graphics.Receive());
    }

    GdiOutput GetOutput() const
    {
        const std::optional<GdiOutput::DeviceFormat> format = GdiOutput::GetFormatKeepingColours(probe.GetDC());
        return GdiOutput(graphics.Get(), PixelRects(kWhole), format.value_or(0));
    }

    /// A see-through rectangle that GDI+ blends with the stripes.
    std::function<void()> Blend(const Gdiplus::RectF& rect, Gdiplus::ARGB color = 0x80204080)
    {
        return [this, rect, color] {
            ++paints;
            OwnedSolidFill brush;
            GdipCreateSolidFill(color, brush.Receive());
            GdipFillRectangle(graphics.Get(), brush.Get(), rect.X, rect.Y, rect.Width, rect.Height);
        };
    }

    PixelProbe probe{kWidth, kHeight};
    OwnedGraphics graphics;
    int paints = 0;
};

BlendKey MakeKey(int name)
{
    BlendKey key;
    key.Add(name);
    return key;
}

TEST(BlockPool, GivesRoomForEverySizeAndReusesWhatWentUpToItsLimit)
{
    BlockPool pool;
    struct Case {
        std::size_t bytes, sameClass;
    };
    const Case cases[] = {{1, 64}, {65, 80}, {1000, 1024}, {1025, 1280}, {1281, 1536}, {65536, 57345}};
    for (const auto& [bytes, sameClass] : cases) {
        SCOPED_TRACE(bytes);
        auto* const memory = static_cast<unsigned char*>(pool.Allocate(bytes));
        std::fill_n(memory, std::max(bytes, sameClass), 0xA5); // all of it is there to write
        pool.Free(memory, bytes);
        EXPECT_GT(pool.GetSpareBytes(), 0U);
        void* const again = pool.Allocate(sameClass);
        EXPECT_EQ(again, memory) << "a size of the same class takes what went";
        pool.Free(again, sameClass);
    }

    // Beyond its limit the pool gives memory back.
    constexpr std::size_t kLarge = std::size_t{1} << 16;
    std::vector<void*> held;
    for (std::size_t bytes = 0; bytes <= 2 * BlockPool::kMaxSpareBytes; bytes += kLarge)
        held.push_back(pool.Allocate(kLarge));
    for (void* memory : held)
        pool.Free(memory, kLarge);
    EXPECT_LE(pool.GetSpareBytes(), BlockPool::kMaxSpareBytes);
}

TEST(BlockPool, KeepsWhatTheSizesAskedForNowLeaveWhereTheLimitIsReached)
{
    // Classes of exactly these sizes.
    constexpr std::size_t kLongGone = std::size_t{1} << 15;
    constexpr std::size_t kRecent = std::size_t{1} << 16;
    constexpr std::size_t kNow = 1024;
    BlockPool pool;
    std::vector<void*> longGone;
    while (longGone.size() * kLongGone + kRecent < BlockPool::kMaxSpareBytes)
        longGone.push_back(pool.Allocate(kLongGone));
    void* const recent = pool.Allocate(kRecent);
    void* const now = pool.Allocate(kNow);
    for (void* memory : longGone)
        pool.Free(memory, kLongGone);
    pool.Free(recent, kRecent);
    ASSERT_GT(pool.GetSpareBytes() + kNow, BlockPool::kMaxSpareBytes) << "the limit is reached";

    pool.Free(now, kNow);
    EXPECT_LE(pool.GetSpareBytes(), BlockPool::kMaxSpareBytes);
    const auto takenFromSpare = [&pool](std::size_t bytes) {
        const std::size_t before = pool.GetSpareBytes();
        void* const memory = pool.Allocate(bytes);
        const bool taken = pool.GetSpareBytes() == before - bytes;
        pool.Free(memory, bytes);
        return taken;
    };
    EXPECT_TRUE(takenFromSpare(kNow)) << "the size that went last is kept";
    EXPECT_TRUE(takenFromSpare(kRecent)) << "room is made from the class least recently used";
    EXPECT_TRUE(takenFromSpare(kLongGone)) << "no more of it than the room needs";
}

TEST(BlendCache, CopiesAPaintOnlyOverThePixelsThatItWasPaintedOver)
{
    BlendCache cache;
    const Rect32 area(10, 10, 40, 20);
    const Gdiplus::RectF paint(12, 12, 30.5f, 15);
    Canvas first, second;

    // A paint is kept from its first sighting on.
    EXPECT_FALSE(cache.Paint(first.GetOutput(), MakeKey(1), area, first.Blend(paint)));
    EXPECT_EQ(cache.GetEntryCount(), 1U);
    EXPECT_TRUE(cache.Paint(second.GetOutput(), MakeKey(1), area, second.Blend(paint)));
    EXPECT_EQ(second.paints, 0);
    EXPECT_EQ(second.probe.GetPixels(), first.probe.GetPixels());

    // The same paint over other pixels is painted, and kept over them in place of the first; another paint over the
    // same pixels is painted.
    Canvas changed, again, other;
    changed.Blend({30, 25, 4, 4}, 0xFF00FF00)();
    EXPECT_FALSE(cache.Paint(changed.GetOutput(), MakeKey(1), area, changed.Blend(paint)));
    EXPECT_EQ(changed.paints, 2);
    EXPECT_EQ(cache.GetEntryCount(), 1U);
    EXPECT_FALSE(cache.Paint(again.GetOutput(), MakeKey(1), area, again.Blend(paint))) << "kept over the other pixels";
    EXPECT_FALSE(cache.Paint(other.GetOutput(), MakeKey(2), area, other.Blend(paint)));
    EXPECT_EQ(again.paints, 1);
    EXPECT_EQ(other.paints, 1);

    // Areas are told apart, and an area of too many pixels, or too wide and too high for every shape that the cache
    // reads, is painted each time and not kept.
    EXPECT_FALSE(cache.Paint(first.GetOutput(), MakeKey(2), area.Translated({1, 0}), first.Blend(paint)));
    const std::size_t entries = cache.GetEntryCount();
    for (const Rect32& large : {Rect32(0, 0, BlendCache::kMaxSide + 1, BlendCache::kThinSide + 1),
                                Rect32(0, 0, BlendCache::kLongSide + 1, 1)}) {
        for (int round = 0; round < 2; ++round)
            EXPECT_FALSE(cache.Paint(first.GetOutput(), MakeKey(3), large, first.Blend(paint)));
    }
    EXPECT_EQ(cache.GetEntryCount(), entries);

    // So is a paint whose key is too long to keep, as that of a path of many points.
    const std::vector<float> points(BlendCache::kMaxKeyBytes / sizeof(float));
    BlendKey intricate;
    intricate.Add(std::span(points));
    for (int round = 0; round < 2; ++round)
        EXPECT_FALSE(cache.Paint(first.GetOutput(), intricate, area, first.Blend(paint)));
    EXPECT_EQ(cache.GetEntryCount(), entries);
}

TEST(BlendCache, StopsKeepingAPlaceWhosePixelsChangeAtEveryPaintUntilTheyComeAgain)
{
    // One paint at one place over pixels that change: a square below it moves along, as the thumb of a scroll bar
    // moves below the edge of a frame.
    BlendCache cache;
    const Rect32 area(10, 10, 40, 20);
    const Gdiplus::RectF paint(12, 12, 30.5f, 15);
    constexpr int kName = 7;
    const auto paintOver = [&](int under) {
        Canvas cached, painted;
        for (Canvas* canvas : {&cached, &painted}) {
            canvas->Blend({static_cast<float>(12 + 2 * under), 14, 2, 2}, 0xFF00FF00)();
            canvas->paints = 0;
        }
        const bool copied = cache.Paint(cached.GetOutput(), MakeKey(kName), area, cached.Blend(paint));
        painted.Blend(paint)();
        EXPECT_EQ(cached.probe.GetPixels(), painted.probe.GetPixels()) << "over " << under;
        EXPECT_EQ(cached.paints, copied ? 0 : 1);
        return copied;
    };

    struct Step {
        int under;
        bool copied;
    };
    // The misses in a row that are still kept, and the first that is not.
    constexpr int kLastKept = BlendCache::kMissesKeptInARow;
    constexpr int kFirstUnkept = kLastKept + 1;
    const Step steps[] = {
        {0, false},
        {0, true}, // kept from its first sighting, and copied
        {1, false},
        {2, false},
        {kLastKept, false},
        {kFirstUnkept, false},
        {kLastKept, true}, // the last kept comes
                           // back: served, and the
                           // place is trusted
                           // again
        {11, false},
        {12, false},
        {13, false},
        {14, false},
        {15, false},
        {15, false},
        {15, true}, // met at two paints in a row: kept at the second
        {16, false},
        {16, true}, // trusted again, so kept at the first miss
        {0, false},
        {17, false},
        {18, false},
        {17, false},
        {18, false}, // changing still: not kept
    };
    for (const Step& step : steps)
        EXPECT_EQ(paintOver(step.under), step.copied) << "over " << step.under;
    EXPECT_EQ(cache.GetEntryCount(), 1U);
}

TEST(BlendCache, CopiesTheLinesAndBarsOfControlsAlongAWindow)
{
    // A line down a window and a bar across it, longer than the side of a square that the cache reads into.
    constexpr long kLength = 2 * BlendCache::kMaxSide;
    constexpr long kThickness = 3;
    for (const bool across : {false, true}) {
        SCOPED_TRACE(across ? "across" : "down");
        const long width = across ? kLength : kThickness + 2, height = across ? kThickness + 2 : kLength;
        PixelProbe probe(width, height);
        const auto stripe = [&] {
            probe.Clear();
            for (long y = 0; y < height; y += 2) {
                const RECT line{0, y, width, y + 1};
                FillRect(probe.GetDC(), &line, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
            }
        };
        stripe();
        OwnedGraphics graphics;
        ASSERT_EQ(GdipCreateFromHDC(probe.GetDC(), graphics.Receive()), Gdiplus::Ok);
        const Rect32 area(0, 0, width, height);
        const GdiOutput output(graphics.Get(), PixelRects(area),
                               GdiOutput::GetFormatKeepingColours(probe.GetDC()).value_or(0));
        int paints = 0;
        const auto paint = [&] {
            ++paints;
            OwnedSolidFill brush;
            GdipCreateSolidFill(0x60102040, brush.Receive());
            GdipFillRectangle(graphics.Get(), brush.Get(), 1, 1, static_cast<float>(width - 2),
                              static_cast<float>(height - 2));
        };
        const std::vector<Pixel> before = probe.GetPixels();
        BlendCache cache;
        EXPECT_FALSE(cache.Paint(output, MakeKey(1), area, paint));
        GdipFlush(graphics.Get(), Gdiplus::FlushIntentionSync);
        const std::vector<Pixel> painted = probe.GetPixels();
        EXPECT_NE(painted, before);
        stripe();
        EXPECT_TRUE(cache.Paint(output, MakeKey(1), area, paint));
        EXPECT_EQ(paints, 1);
        EXPECT_EQ(probe.GetPixels(), painted);
    }
}

TEST(BlendCache, KeepsAPaintThatStandsInCheaplyFromItsSecondSightingOn)
{
    BlendCache cache;
    const Rect32 area(10, 10, 40, 20);
    const Gdiplus::RectF paint(12, 12, 30.5f, 15);
    Canvas first, second, third, elsewhere;

    // Seen once, the paint is painted and nothing kept; seen again, it is kept; then copied with the same pixels.
    EXPECT_FALSE(cache.Paint(first.GetOutput(), MakeKey(1), area, first.Blend(paint), {}, KeepFrom::SecondSighting));
    EXPECT_EQ(first.paints, 1);
    EXPECT_EQ(cache.GetEntryCount(), 0U);
    EXPECT_FALSE(cache.Paint(second.GetOutput(), MakeKey(1), area, second.Blend(paint), {}, KeepFrom::SecondSighting));
    EXPECT_EQ(second.paints, 1);
    EXPECT_EQ(cache.GetEntryCount(), 1U);
    EXPECT_TRUE(cache.Paint(third.GetOutput(), MakeKey(1), area, third.Blend(paint), {}, KeepFrom::SecondSighting));
    EXPECT_EQ(third.paints, 0);
    EXPECT_EQ(third.probe.GetPixels(), first.probe.GetPixels());

    // Another paint, or the same at another place, is a first sighting of its own.
    EXPECT_FALSE(
        cache.Paint(elsewhere.GetOutput(), MakeKey(2), area, elsewhere.Blend(paint), {}, KeepFrom::SecondSighting));
    EXPECT_FALSE(cache.Paint(elsewhere.GetOutput(), MakeKey(1), area.Translated({1, 0}), elsewhere.Blend(paint), {},
                             KeepFrom::SecondSighting));
    EXPECT_EQ(elsewhere.paints, 2);
    EXPECT_EQ(cache.GetEntryCount(), 1U);
}

TEST(BlendCache, NotesFirstSightingsPastItsBoundWithoutTakingThemForSecondOnes)
{
    // Paints met once each, as the labels of a long list scrolled through, past the sightings that the cache notes:
    // none is taken for one met before, and those noted last are still known when they come again.
    BlendCache cache;
    const Rect32 area(10, 10, 40, 20);
    Canvas canvas;
    int paints = 0;
    const auto paint = [&paints] { ++paints; };
    constexpr int kKeys = 2 * static_cast<int>(BlendCache::kMaxSightings) + 1;
    for (int name = 0; name < kKeys; ++name)
        cache.Paint(canvas.GetOutput(), MakeKey(name), area, paint, {}, KeepFrom::SecondSighting);
    EXPECT_EQ(paints, kKeys);
    EXPECT_EQ(cache.GetEntryCount(), 0U);

    const int last = kKeys - 1;
    EXPECT_FALSE(cache.Paint(canvas.GetOutput(), MakeKey(last), area, canvas.Blend({12, 12, 30.5f, 15}), {},
                             KeepFrom::SecondSighting));
    EXPECT_EQ(cache.GetEntryCount(), 1U);
    EXPECT_EQ(canvas.paints, 1);
}

TEST(BlendCache, ForgetsAThirdOfItsSightingsAtTheBoundAndKnowsTheRestWhenTheyComeAgain)
{
    // A list of as many labels as the cache notes, and one more, then scrolled back through: two thirds of the labels
    // are kept at their second sighting, the third let go is painted anew, and the new label is known too.
    BlendCache cache;
    const Rect32 area(10, 10, 40, 20);
    Canvas canvas;
    constexpr int kKeys = static_cast<int>(BlendCache::kMaxSightings);
    const auto sight = [&](int name) {
        cache.Paint(canvas.GetOutput(), MakeKey(name), area, [] {}, {}, KeepFrom::SecondSighting);
    };
    for (int name = 0; name <= kKeys; ++name)
        sight(name);
    ASSERT_EQ(cache.GetEntryCount(), 0U);

    for (int name = 0; name < kKeys; ++name)
        sight(name);
    constexpr int kThirds = 3;
    const auto known = static_cast<int>(cache.GetEntryCount());
    EXPECT_GE(known, (kThirds - 1) * kKeys / kThirds - 1);
    EXPECT_LE(known, (kThirds - 1) * kKeys / kThirds + 1);
    sight(kKeys);
    EXPECT_EQ(cache.GetEntryCount(), static_cast<std::size_t>(known) + 1) << "the sighting past the bound is noted";
}

TEST(BlendCache, KeepsNoPaintThatRaisesAndAlikePixelsOnce)
{
    BlendCache cache;
    const Rect32 area(0, 0, 16, 16);
    Canvas canvas;
    EXPECT_THROW(cache.Paint(canvas.GetOutput(), MakeKey(1), area, [] { throw std::runtime_error("failed"); }),
                 std::runtime_error);
    EXPECT_EQ(cache.GetEntryCount(), 0U);

    // Two paints that leave the stripes as they are keep one block of pixels between them.
    cache.Paint(canvas.GetOutput(), MakeKey(1), area, [] {});
    cache.Paint(canvas.GetOutput(), MakeKey(2), area, [] {});
    EXPECT_EQ(cache.GetEntryCount(), 2U);
    EXPECT_EQ(cache.GetPixelCount(), std::uint64_t(area.width * area.height));
}

TEST(BlendCache, DropsTheLeastRecentlyUsedPaints)
{
    BlendCache cache;
    Canvas canvas;
    const Rect32 area(0, 0, 8, 8);
    for (int name = 0; name < static_cast<int>(BlendCache::kBudget.paints) + 2; ++name)
        cache.Paint(canvas.GetOutput(), MakeKey(name), area, [] {});
    EXPECT_EQ(cache.GetEntryCount(), BlendCache::kBudget.paints);
    EXPECT_FALSE(cache.Paint(canvas.GetOutput(), MakeKey(0), area, [] {}));
    EXPECT_TRUE(
        cache.Paint(canvas.GetOutput(), MakeKey(static_cast<int>(BlendCache::kBudget.paints) + 1), area, [] {}));
}

/// A few paints that blend, as controls paint them, with all that a change may touch.
struct Scene {
    /// How many of its paints blend.
    static constexpr std::uint64_t kBlends = 5;

    ColorRGBA wash{0.2f, 0.4f, 0.8f, 0.5f};
    ColorRGBA ink{0.3f, 0.3f, 0.3f};
    ColorRGBA bevelTop{0.95f, 0.95f, 0.95f, 0.5f}, bevelBottom{0.87f, 0.87f, 0.87f, 0.5f};
    const wchar_t* text = L"12 Apply";
    float fontSize = 11;
    PointF textAnchor{60, 50};
    float penWidth = 5; ///< Wide, to show how far a stroke reaches beyond its path.
    std::vector<float> dashes;
    RectF wedge{70, 8, 40, 24};
    AntiAliasPolicy antiAlias = AntiAliasPolicy::None;
    std::optional<Rect32> clip;
    /// As a label's engraving is clipped to the extent of its text.
    std::optional<RectF> clipOffPixels;
    /// Where the scene lies, as a scroll moves a list's rows.
    PointF move;
    /// As a view that zooms, or an arrow drawn in a square of its own, scales it.
    float zoom = 1;
    /// A see-through line along the top of the wash, as a list's rows divide themselves.
    bool divider = false;
    float dividerWidth = 1;
    /// Gradients have a cache of their own, which serves some from their second sighting.
    bool bevelled = true;

    void Paint(SurfaceInterface& surface) const
    {
        const SupplierInterface* supplier = PixelProbe::GetSupplier();
        const ScSurfaceState state(&surface);
        if (clip) {
            PathP path(supplier);
            path->AddRect(*clip);
            surface.Clip(path);
        }
        if (clipOffPixels) {
            PathP path(supplier);
            path->AddRect(*clipOffPixels);
            surface.Clip(path);
        }
        surface.Transform(MatrixF::Scaling(zoom, zoom) * MatrixF::Translation(move.x, move.y));
        surface.SetAntiAliasPolicy(antiAlias);
        surface.PaintRect(wash, {4, 4, 30, 12});
        if (divider) {
            PathP line(supplier);
            line->MoveTo(PointF(4.5f, 4.5f));
            line->LineTo(PointF(33.5f, 4.5f));
            surface.StrokePath(PenP(supplier, bevelTop, dividerWidth), line);
        }
        PathP rounded(supplier);
        utils::FormRoundedRect(rounded, wedge, 5, utils::kAllCorners);
        surface.FillPath(BrushP(supplier, wash), rounded);
        PenP pen(supplier, ink, penWidth);
        if (!dashes.empty())
            pen->SetDashArray(dashes.data(), static_cast<int>(dashes.size()));
        surface.StrokePath(pen, rounded);
        const ColorStops bevel{{0, bevelBottom}, {1, bevelTop}};
        PathP ring(supplier);
        ring->AddRect(RectF(4, 20, 50, 21));
        if (bevelled)
            surface.ShadePath(LinearShaderP(supplier, {0, 41}, {0, 20}, bevel), ring);
        surface.SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
        const FontP font(supplier, L"Tahoma", nullptr, fontSize);
        surface.DrawString(BrushP(supplier, ink), font, text, textAnchor, TextAlignment::Center);
    }
};

/// Stripes under the scene, which show every pixel that a paint changes.
void Stripe(PixelProbe& probe)
{
    for (int y = 0; y < kHeight; y += 4) {
        const RECT stripe{0, y, kWidth, y + 2};
        FillRect(probe.GetDC(), &stripe, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    }
}

/// Marks a few pixels, as another paint beside the scene's would.
using Marks = std::vector<Point32>;

std::vector<Pixel> PaintScene(const Scene& scene, bool throughCache, const Marks& marks = {})
{
    PixelProbe probe(kWidth, kHeight);
    Stripe(probe);
    constexpr COLORREF kMark = RGB(200, 30, 60);
    for (const Point32& mark : marks)
        SetPixel(probe.GetDC(), mark.x, mark.y, kMark);
    SurfaceInterface& surface = *probe.GetSurface();
    if (!throughCache)
        ForgetClipPixels(surface);
    EXPECT_EQ(dynamic_cast<OSSurfaceInterface&>(surface).GetDeviceOutput().has_value(), throughCache);
    scene.Paint(surface);
    surface.Flush();
    return probe.GetPixels();
}

TEST(BlendCache, GivesTheSurfaceTheVeryPixelsOfGdiPlusAndPaintsEachChangeAnew)
{
    using Change = std::function<void(Scene&)>;
    struct Case {
        const char* name;
        Change change;
    };
    const Case cases[] = {
        {"as it was", [](Scene&) {}},
        {"another wash", [](Scene& s) { s.wash.alpha = 0.6f; }},
        {"other ink", [](Scene& s) { s.ink = ColorRGBA(0.1f, 0.5f, 0.1f); }},
        {"another bevel", [](Scene& s) { s.bevelTop.green = 0.8f; }},
        {"another text", [](Scene& s) { s.text = L"Apple"; }},
        {"another text as wide", [](Scene& s) { s.text = L"21 Apply"; }},
        {"a number, of its typographic width", [](Scene& s) { s.text = L"1006"; }},
        {"a larger font", [](Scene& s) { s.fontSize = 12; }},
        {"text a quarter pixel along", [](Scene& s) { s.textAnchor.x += 0.25f; }},
        {"text a pixel along", [](Scene& s) { s.textAnchor.x += 1; }},
        {"a narrower pen", [](Scene& s) { s.penWidth = 1; }},
        {"a dashed pen", [](Scene& s) { s.dashes = {2, 1}; }},
        {"a moved wedge", [](Scene& s) { s.wedge.x -= 0.5f; }},
        {"smoothed", [](Scene& s) { s.antiAlias = AntiAliasPolicy::AntiAliased; }},
        {"clipped", [](Scene& s) { s.clip = Rect32(8, 6, 90, 40); }},
    };
    const BlendCache& blends = TextCaches::OfThisThread().blends;
    const Scene seen;
    // Each blend is copied at the next paint, a number as well as a label of letters, and under a zoom too.
    const Scene number = [] {
        Scene made;
        made.text = L"907";
        return made;
    }();
    const Scene zoomed = [] {
        Scene made;
        made.zoom = 1.5f;
        return made;
    }();
    for (const Scene* scene : {&seen, &number, &zoomed}) {
        PaintScene(*scene, /*throughCache=*/true);
        const std::uint64_t copies = blends.GetCopyCount();
        EXPECT_EQ(PaintScene(*scene, /*throughCache=*/true), PaintScene(*scene, /*throughCache=*/false));
        EXPECT_EQ(blends.GetCopyCount(), copies + Scene::kBlends) << scene->text << " came again over the same pixels";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        c.change(scene);
        EXPECT_EQ(PaintScene(scene, /*throughCache=*/true), PaintScene(scene, /*throughCache=*/false));
        PaintScene(seen, /*throughCache=*/true);
    }
}

TEST(BlendCache, CopiesAPaintWhoseClipChangedOnlyWhereThePaintDoesNotReach)
{
    // As while a window is resized: its update region, and so the clip, changes at the window's edges only.
    const BlendCache& blends = TextCaches::OfThisThread().blends;
    Scene whole;
    whole.clip = kWhole;
    for (int sighting = 0; sighting < 2; ++sighting)
        PaintScene(whole, /*throughCache=*/true);
    Scene smaller = whole;
    smaller.clip = Rect32(0, 0, kWidth, kHeight - 1);
    std::uint64_t copies = blends.GetCopyCount();
    EXPECT_EQ(PaintScene(smaller, /*throughCache=*/true), PaintScene(smaller, /*throughCache=*/false));
    EXPECT_EQ(blends.GetCopyCount(), copies + Scene::kBlends);

    // A clip that cuts through some paints has them painted anew.
    Scene cut = whole;
    cut.clip = Rect32(0, 0, 64, kHeight);
    copies = blends.GetCopyCount();
    EXPECT_EQ(PaintScene(cut, /*throughCache=*/true), PaintScene(cut, /*throughCache=*/false));
    EXPECT_LT(blends.GetCopyCount(), copies + Scene::kBlends);
}

TEST(BlendCache, LeavesAPaintBeyondTheClipUnpaintedAndPaintsWhatTheClipLetsThroughOfOneAtItsEdge)
{
    // The wash covers 4 to 34 across and 4 to 16 down, the ring 4 to 54 and 20 to 41; the clips miss some paints
    // wholly, as a frame's sides beside the strip that a scroll brings into view, and let a single row or column of
    // others through.
    const Rect32 clips[] = {
        {0, 0, kWidth, 4},           // above every paint
        {0, 0, kWidth, 5},           // the top row of the wash
        {34, 0, kWidth - 34, 19},    // beside the wash, with part of the wedge
        {33, 4, 1, 12},              // the right column of the wash
        {0, 41, kWidth, 4},          // below the ring
        {0, 40, kWidth, 1},          // the bottom row of the ring
        {kWidth - 2, 0, 2, kHeight}, // beside all
    };
    for (const Rect32& clip : clips) {
        SCOPED_TRACE(::testing::Message() << clip.x << ',' << clip.y << ' ' << clip.width << 'x' << clip.height);
        Scene scene;
        scene.clip = clip;
        for (int sighting = 0; sighting < 2; ++sighting)
            EXPECT_EQ(PaintScene(scene, /*throughCache=*/true), PaintScene(scene, /*throughCache=*/false));
    }
}

TEST(BlendCache, CopiesPaintsUnderAClipOffWholePixelsOnlyUnderTheSameClip)
{
    const BlendCache& blends = TextCaches::OfThisThread().blends;
    // Its left edge cuts through the wash, and its bottom through the text.
    Scene framed;
    framed.clipOffPixels = RectF(8.25f, 2.5f, 105.5f, 50.25f);
    for (int sighting = 0; sighting < 2; ++sighting)
        PaintScene(framed, /*throughCache=*/true);
    const std::uint64_t copies = blends.GetCopyCount();
    EXPECT_EQ(PaintScene(framed, /*throughCache=*/true), PaintScene(framed, /*throughCache=*/false));
    EXPECT_EQ(blends.GetCopyCount(), copies + Scene::kBlends) << "each blend came again under the same clip";

    // Clips that touch the same pixels but may let others through are told apart.
    using Change = std::function<void(Scene&)>;
    struct Case {
        const char* name;
        Change change;
    };
    const Case cases[] = {
        {"a half pixel to the right", [](Scene& s) { s.clipOffPixels->x += 0.5f; }},
        {"a quarter pixel to the left", [](Scene& s) { s.clipOffPixels->x -= 0.25f; }},
        {"a half pixel lower", [](Scene& s) { s.clipOffPixels->height -= 0.5f; }},
        {"on whole pixels", [](Scene& s) { s.clipOffPixels = RectF(8, 2, 105, 50); }},
        {"within another clip", [](Scene& s) { s.clip = Rect32(0, 0, 100, 60); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene = framed;
        c.change(scene);
        for (int sighting = 0; sighting < 3; ++sighting)
            EXPECT_EQ(PaintScene(scene, /*throughCache=*/true), PaintScene(scene, /*throughCache=*/false));
        PaintScene(framed, /*throughCache=*/true);
    }
}

TEST(BlendCache, FindsShapesAgainWhereTheyMovedByWholePixelsOverTheSamePixels)
{
    // The stripes below repeat every four rows, so that a scene moved by four rows lies over the same pixels, and one
    // moved by two over others.
    constexpr int kStripePeriod = 4;
    // The wash and the divider. The wedge's rounded fill and outline are painted anew, as curves are, which GDI+
    // flattens where they lie; and so is the text.
    constexpr std::uint64_t kShapes = 2;
    struct Case {
        const char* name;
        PointF first, step;
        AntiAliasPolicy antiAlias;
        bool found;
        /// A wide line reaches beyond its path, if not as far as a corner would.
        float dividerWidth = 1;
    };
    // Each scene lies within the probe at both places: a paint that the probe's edge cuts is painted anew.
    const Case cases[] = {
        {"along", {0, 0}, {2, 0}, AntiAliasPolicy::None, true},
        {"down a period of the stripes", {0, 0}, {0, kStripePeriod}, AntiAliasPolicy::None, true},
        {"along and down, from half pixels", {0.5f, 0.5f}, {2, 2 * kStripePeriod}, AntiAliasPolicy::None, true},
        {"smoothed, from a quarter pixel", {0.25f, 0.75f}, {3, kStripePeriod}, AntiAliasPolicy::AntiAliased, true},
        {"smoothed, from half pixels", {0.5f, 0.5f}, {1, kStripePeriod}, AntiAliasPolicy::AntiAliased, true},
        {"a wide divider", {0, 0.5f}, {1, kStripePeriod}, AntiAliasPolicy::AntiAliased, true, 3},
        {"over other pixels", {0, 0}, {0, kStripePeriod / 2}, AntiAliasPolicy::None, false},
        {"by a half pixel", {0, 0}, {0.5f, kStripePeriod}, AntiAliasPolicy::AntiAliased, false},
        {"by a quarter pixel", {0.5f, 0}, {0, kStripePeriod + 0.25f}, AntiAliasPolicy::None, false},
    };
    const BlendCache& blends = TextCaches::OfThisThread().blends;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.divider = true;
        scene.dividerWidth = c.dividerWidth;
        scene.bevelled = false;
        scene.penWidth = 1;
        scene.antiAlias = c.antiAlias;
        scene.move = c.first;
        EXPECT_EQ(PaintScene(scene, /*throughCache=*/true), PaintScene(scene, /*throughCache=*/false));
        scene.move = c.first + c.step;
        const std::uint64_t copies = blends.GetCopyCount();
        EXPECT_EQ(PaintScene(scene, /*throughCache=*/true), PaintScene(scene, /*throughCache=*/false));
        EXPECT_EQ(blends.GetCopyCount(), copies + (c.found ? kShapes : 0));
    }
}

TEST(BlendCache, FindsACurveAgainOnlyAtItsPlaceThoughItsPointsAreWhole)
{
    // GDI+ flattens a curve where it lies, so a curve moved even by whole pixels over the same pixels is painted anew;
    // the same points joined by lines are found again there.
    constexpr int kStripePeriod = 4;
    constexpr PointF kStep{0, kStripePeriod};
    struct Case {
        const char* name;
        bool curved;
        bool foundMoved;
    };
    const Case cases[] = {{"a curve", true, false}, {"its polygon", false, true}};
    const BlendCache& blends = TextCaches::OfThisThread().blends;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto paint = [&](const PointF& move, bool throughCache) {
            PixelProbe probe(kWidth, kHeight);
            Stripe(probe);
            SurfaceInterface& surface = *probe.GetSurface();
            if (!throughCache)
                ForgetClipPixels(surface);
            const SupplierInterface* supplier = PixelProbe::GetSupplier();
            surface.Transform(MatrixF::Translation(move.x, move.y));
            PathP shape(supplier);
            shape->MoveTo(PointF(10, 10));
            const PointF control1(40, 2), control2(70, 50), end(100, 14);
            if (c.curved) {
                shape->BezierTo(control1, control2, end);
            } else {
                for (const PointF& point : {control1, control2, end})
                    shape->LineTo(point);
            }
            shape->LineTo(PointF(55, 60));
            shape->ClosePath();
            surface.FillPath(BrushP(supplier, ColorRGBA(0.2f, 0.4f, 0.8f, 0.5f)), shape);
            surface.Flush();
            return probe.GetPixels();
        };
        EXPECT_EQ(paint({}, /*throughCache=*/true), paint({}, /*throughCache=*/false));
        std::uint64_t copies = blends.GetCopyCount();
        EXPECT_EQ(paint({}, /*throughCache=*/true), paint({}, /*throughCache=*/false));
        EXPECT_EQ(blends.GetCopyCount(), copies + 1) << "found again at its place";
        copies = blends.GetCopyCount();
        EXPECT_EQ(paint(kStep, /*throughCache=*/true), paint(kStep, /*throughCache=*/false));
        EXPECT_EQ(blends.GetCopyCount(), copies + (c.foundMoved ? 1 : 0)) << "moved by a period of the stripes";
    }
}

TEST(BlendCache, FindsAStraightShapeAgainWhereOnlyThePixelsBesideItChanged)
{
    // Beside the wash, from 4 to 34 along and 4 to 16 down, and above the divider along its top: pixels that a paint
    // reaching a pixel beyond its shape would have to find as they were. The wedge, the outline and the text lie in
    // other pixels.
    const Marks beside{{3, 8}, {12, 3}};
    const BlendCache& blends = TextCaches::OfThisThread().blends;
    for (const AntiAliasPolicy antiAlias : {AntiAliasPolicy::None, AntiAliasPolicy::AntiAliased}) {
        SCOPED_TRACE(antiAlias == AntiAliasPolicy::None ? "unsmoothed" : "smoothed");
        Scene scene;
        scene.divider = true;
        scene.bevelled = false;
        scene.penWidth = 1;
        scene.antiAlias = antiAlias;
        PaintScene(scene, /*throughCache=*/true);
        std::uint64_t copies = blends.GetCopyCount();
        PaintScene(scene, /*throughCache=*/true);
        const std::uint64_t copiedOverTheSamePixels = blends.GetCopyCount() - copies;
        copies = blends.GetCopyCount();
        EXPECT_EQ(PaintScene(scene, /*throughCache=*/true, beside), PaintScene(scene, /*throughCache=*/false, beside));
        EXPECT_EQ(blends.GetCopyCount() - copies, copiedOverTheSamePixels);
    }
}

TEST(BlendCache, AHostsPageScaleIsPaintedByGdiPlusEachTime)
{
    // A host that mixes in GDI+ calls of its own may scale the page of the surface's graphics: the device then sees
    // the world otherwise than its transform says, and no paint is copied, nor filled by GDI, at the world's pixels.
    constexpr float kPageScale = 2;
    struct Case {
        const char* name;
        std::function<void(SurfaceInterface&)> paint;
    };
    const SupplierInterface* supplier = PixelProbe::GetSupplier();
    const Case cases[] = {
        {"a see-through rectangle", [](SurfaceInterface& s) { s.PaintRect({0.2f, 0.4f, 0.8f, 0.5f}, {4, 4, 30, 12}); }},
        {"an opaque rectangle on whole pixels", [](SurfaceInterface& s) { s.PaintRect(kBlue, {6, 20, 20, 10}); }},
        {"an opaque fill",
         [&](SurfaceInterface& s) {
             PathP path(supplier);
             path->AddRect(Rect32(30, 4, 20, 14));
             s.FillPath(BrushP(supplier, kRed), path);
         }},
        {"a gradient",
         [&](SurfaceInterface& s) {
             PathP path(supplier);
             path->AddRect(Rect32(30, 22, 24, 12));
             s.ShadePath(LinearShaderP(supplier, {0, 22}, {0, 34}, kBlue, kGreen), path);
         }},
    };
    const BlendCache& blends = TextCaches::OfThisThread().blends;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto paint = [&](bool throughCache, float pageScale) {
            PixelProbe probe(kWidth, kHeight);
            Stripe(probe);
            auto& surface = dynamic_cast<OSSurfaceInterface&>(*probe.GetSurface());
            if (!throughCache)
                ForgetClipPixels(surface);
            GdipSetPageUnit(surface.GetOutputGraphics(), Gdiplus::UnitPixel);
            GdipSetPageScale(surface.GetOutputGraphics(), pageScale);
            c.paint(surface);
            surface.Flush();
            return probe.GetPixels();
        };
        ASSERT_NE(paint(/*throughCache=*/false, kPageScale), paint(/*throughCache=*/false, /*pageScale=*/1))
            << "the page is scaled";
        const std::uint64_t copies = blends.GetCopyCount();
        for (int sighting = 0; sighting < 3; ++sighting)
            EXPECT_EQ(paint(/*throughCache=*/true, kPageScale), paint(/*throughCache=*/false, kPageScale))
                << "sighting " << sighting;
        EXPECT_EQ(blends.GetCopyCount(), copies);
    }
}

TEST(BlendCache, APolylineIsFoundAgainOnlyWhereItsMitersLeftThePixelsAsTheyWere)
{
    // A zigzag of straight lines on whole pixels, stroked wide: its joins end in miters that reach well beyond half the
    // pen's width, below the lower corner at (25, 40) as far as y = 44, where another paint then marks a pixel.
    constexpr Point32 kBelowTheMiter{25, 44};
    constexpr Pixel kMark{0xC81E3C};
    const SupplierInterface* supplier = PixelProbe::GetSupplier();
    const auto paint = [&](bool marked, bool throughCache) {
        PixelProbe probe(kWidth, kHeight);
        Stripe(probe);
        if (marked)
            SetPixel(probe.GetDC(), kBelowTheMiter.x, kBelowTheMiter.y, RGB(kMark.Red(), kMark.Green(), kMark.Blue()));
        SurfaceInterface& surface = *probe.GetSurface();
        if (!throughCache)
            ForgetClipPixels(surface);
        PathP zigzag(supplier);
        zigzag->MoveTo(PointF(10, 10));
        for (const PointF& point : {PointF(25, 40), PointF(40, 10), PointF(55, 40)})
            zigzag->LineTo(point);
        surface.StrokePath(PenP(supplier, ColorRGBA(0.2f, 0.4f, 0.8f, 0.5f), 5), zigzag);
        surface.Flush();
        return probe.GetPixels();
    };
    const auto below = static_cast<std::size_t>(kBelowTheMiter.y * kWidth + kBelowTheMiter.x);
    ASSERT_NE(paint(/*marked=*/true, /*throughCache=*/false)[below], kMark) << "the miter covers the mark";
    const BlendCache& blends = TextCaches::OfThisThread().blends;
    EXPECT_EQ(paint(/*marked=*/false, /*throughCache=*/true), paint(/*marked=*/false, /*throughCache=*/false));
    const std::uint64_t copies = blends.GetCopyCount();
    EXPECT_EQ(paint(/*marked=*/true, /*throughCache=*/true), paint(/*marked=*/true, /*throughCache=*/false));
    EXPECT_EQ(blends.GetCopyCount(), copies) << "a pixel that the miter covers changed";
}

TEST(BlendCache, CopiesNothingWhileTheBackEndCachesAreOffAndServesAgainAfter)
{
    const TextCaches& caches = TextCaches::OfThisThread();
    Scene scene;
    scene.text = L"Off and on";
    for (int sighting = 0; sighting < 2; ++sighting)
        PaintScene(scene, /*throughCache=*/true);
    const std::size_t widths = caches.widths.GetEntryCount();
    std::uint64_t copies = caches.blends.GetCopyCount();
    {
        const ScBackEndCachesOff off;
        Scene other = scene;
        other.text = L"Never measured before";
        for (int sighting = 0; sighting < 3; ++sighting)
            EXPECT_EQ(PaintScene(other, /*throughCache=*/true), PaintScene(other, /*throughCache=*/false));
        {
            const ScBackEndCachesOff nested;
        }
        EXPECT_EQ(PaintScene(scene, /*throughCache=*/true), PaintScene(scene, /*throughCache=*/false));
        EXPECT_EQ(caches.blends.GetCopyCount(), copies);
        EXPECT_EQ(caches.widths.GetEntryCount(), widths) << "no width was kept";
    }
    copies = caches.blends.GetCopyCount();
    PaintScene(scene, /*throughCache=*/true);
    EXPECT_EQ(caches.blends.GetCopyCount(), copies + Scene::kBlends);
}

} // namespace
} // namespace qelui::limner
