/*
 * Checks a set of pixel rectangles against GDI regions, which give an independent answer to the
 * same question. Each case turns disjoint rectangles into a set, intersects it with a path of
 * rectangles under a fill type, and compares the outcome pixel by pixel with the region that GDI
 * combines from the same lists. The number of rectangles and their summed area are checked too, so
 * an answer with the right pixels in needless or overlapping pieces still fails.
 */
#include <qelui/drawing/gdiplus/PixelRects.h>
#include <qelui/platform/win32/Handles.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace qelui::limner {
namespace {

// Scanned pixel by pixel, with x and y from -5 to 44: a margin around the 30 by 20 outer
// rectangle, where stray pixels would show.
constexpr Rect32 kArea{-5, -5, 50, 50};

utility::UniqueRegion MakeRegion(const Rect32& rect)
{
    return utility::UniqueRegion(CreateRectRgn(rect.x, rect.y, rect.Right(), rect.Bottom()));
}

/// What GDI makes of the same rectangles: each added to the others by the fill type, then cut to the pixels.
utility::UniqueRegion FillByGdi(const std::vector<Rect32>& pixels, const std::vector<Rect32>& rects, FillType fillType)
{
    // CombineRgn needs an existing region as its destination, hence the empty one. XOR flips a
    // pixel with each rectangle over it, so under three of them it is in, out and in again, as the
    // alternate rule has it.
    utility::UniqueRegion path = MakeRegion({});
    for (const Rect32& rect : rects)
        CombineRgn(path.get(), path.get(), MakeRegion(rect).get(), fillType == FillType::Alternate ? RGN_XOR : RGN_OR);
    utility::UniqueRegion within = MakeRegion({});
    for (const Rect32& rect : pixels)
        CombineRgn(within.get(), within.get(), MakeRegion(rect).get(), RGN_OR);
    CombineRgn(path.get(), path.get(), within.get(), RGN_AND);
    return path;
}

/// The pixels of disjoint rectangles, made as a clip of them makes them.
PixelRects MakePixels(const std::vector<Rect32>& rects)
{
    const Rect32 bounds = std::accumulate(rects.begin(), rects.end(), Rect32(),
                                          [](const Rect32& all, const Rect32& one) { return all.Union(one); });
    const std::optional<PixelRects> pixels = PixelRects(bounds).Intersection(rects, FillType::Winding);
    return pixels.value_or(PixelRects());
}

TEST(PixelRects, KeepThePixelsThatAPathOfRectanglesCoversInDisjointRectangles)
{
    struct Case {
        const char* name;
        std::vector<Rect32> pixels; ///< Disjoint, as a set holds them.
        std::vector<Rect32> rects;
        FillType fillType;
        std::size_t count; ///< Of the rectangles that the answer takes.
    };
    const Rect32 outer(0, 0, 30, 20), inner(5, 4, 20, 12);
    // The counts come from cutting into bands and joining equal spans that touch. Overlapping
    // under the winding rule: rows 0 to 4 span x 0 to 19, rows 5 to 9 span 0 to 29, rows 10 to 14
    // span 10 to 29, so 3. In the last case the sides run unbroken past the innermost rectangle,
    // so top, bottom, left, right and centre make 5.
    const Case cases[] = {
        {"a ring", {outer}, {outer, inner}, FillType::Alternate, 4},
        {"nested, winding", {outer}, {outer, inner}, FillType::Winding, 1},
        {"overlapping, winding", {outer}, {{0, 0, 20, 10}, {10, 5, 20, 10}}, FillType::Winding, 3},
        {"overlapping, alternate", {outer}, {{0, 0, 20, 10}, {10, 5, 20, 10}}, FillType::Alternate, 4},
        {"a ring cut by the pixels", {{12, -3, 40, 30}}, {outer, inner}, FillType::Alternate, 3},
        {"a ring within two bands", {{0, 0, 30, 6}, {0, 14, 30, 6}}, {outer, inner}, FillType::Alternate, 6},
        {"beyond the pixels", {inner}, {{40, 40, 3, 3}}, FillType::Winding, 0},
        {"a rectangle on the pixels' edge", {inner}, {{25, 4, 5, 12}}, FillType::Winding, 0},
        {"one within another three times", {outer}, {outer, inner, {10, 8, 5, 4}}, FillType::Alternate, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelRects pixels = MakePixels(c.pixels);
        const std::optional<PixelRects> made = pixels.Intersection(c.rects, c.fillType);
        ASSERT_TRUE(made);
        const PixelRects kept = made.value_or(PixelRects());
        EXPECT_EQ(kept.Get().size(), c.count);
        const utility::UniqueRegion expected = FillByGdi(c.pixels, c.rects, c.fillType);
        long area = 0;
        for (const Rect32& rect : kept.Get())
            area += rect.width * rect.height;
        long covered = 0;
        for (long y = kArea.y; y < kArea.Bottom(); ++y) {
            for (long x = kArea.x; x < kArea.Right(); ++x) {
                const bool inKept =
                    std::ranges::any_of(kept.Get(), [&](const Rect32& r) { return r.Contains({x, y}); });
                covered += inKept ? 1 : 0;
                ASSERT_EQ(inKept, PtInRegion(expected.get(), x, y) != 0) << x << ", " << y;
            }
        }
        // The sum counts a pixel once for each rectangle over it, the scan once in all, so an
        // overlap makes them differ.
        EXPECT_EQ(area, covered) << "the rectangles overlap";
        // A clip of GDI of them lets the same pixels through.
        const utility::UniqueRegion region = kept.MakeRegion();
        ASSERT_TRUE(region);
        EXPECT_TRUE(EqualRgn(region.get(), expected.get()));
    }
}

TEST(PixelRects, AreNotMadeWhereTheyWouldNotTellThePixels)
{
    const PixelRects all(Rect32(0, 0, 100, 100));
    std::vector<Rect32> apart;
    // The bound is inclusive, which makes one rectangle more than kMaxCount; the gaps of 5 pixels
    // keep neighbours from joining. After pop_back exactly kMaxCount are left.
    for (long column = 0; column <= static_cast<long>(PixelRects::kMaxCount); ++column)
        apart.emplace_back(column * 10, 0, 5, 5);
    EXPECT_FALSE(all.Intersection(apart, FillType::Winding)) << "more rectangles than a set holds";
    apart.pop_back();
    EXPECT_TRUE(all.Intersection(apart, FillType::Winding));

    // An empty rectangle runs the other way round, which the winding rule would count against the others.
    EXPECT_FALSE(all.Intersection(std::vector<Rect32>{{0, 0, 50, 50}, {10, 10, -5, 5}}, FillType::Winding));
    EXPECT_TRUE(PixelRects(Rect32(3, 3, 0, 4)).Get().empty());
}

} // namespace
} // namespace qelui::limner
