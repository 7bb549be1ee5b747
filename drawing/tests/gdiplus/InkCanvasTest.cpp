#include "gdiplus/InkCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace qelui::limner {
namespace {

using Placing = InkCanvas::Placing;
using Glyph = GlyphStore::Glyph;

constexpr Gdiplus::ARGB kOpaque = 0xFF000000;

/// A glyph whose ink is `width` by `height` pixels from (x, y) of its pen, each pixel of its own value.
Glyph MakeGlyph(long width, long height, Gdiplus::ARGB first, long x = 0, long y = 0)
{
    Glyph glyph{.learnt = true, .usable = true, .advance = width, .ink = Rect32(x, y, width, height)};
    for (long pixel = 0; pixel < width * height; ++pixel)
        glyph.pixels.push_back(kOpaque | (first + static_cast<Gdiplus::ARGB>(pixel)));
    return glyph;
}

/// Pixels `width` by `height` that lie in rows of a longer stride, with rows to spare below them: what is put
/// beyond them shows there.
struct Pixels {
    static constexpr long kWidth = 6, kHeight = 5, kStride = 9, kSpareRows = 2;

    std::vector<Gdiplus::ARGB> buffer = std::vector<Gdiplus::ARGB>(kStride * (kHeight + kSpareRows), 0);

    Placing Place(const GlyphStore::Face& face, InkCanvas::PlacingScratch& scratch, const Point32& origin,
                  Rect32* inked = nullptr)
    {
        return InkCanvas::PlaceGlyphs(face, scratch, origin, buffer, kWidth, kHeight, kStride, inked);
    }
    Gdiplus::ARGB At(long x, long y) const { return buffer[static_cast<std::size_t>(y * kStride + x)]; }
};

TEST(PlacingGlyphs, CutsGlyphsAtEachEdgeOfThePixelsAndCountsTheirWholeInk)
{
    // A glyph of 3 by 3 whose ink begins a pixel right of and below its pen.
    GlyphStore::Face face;
    const Glyph glyph = MakeGlyph(3, 3, 1, /*x=*/1, /*y=*/1);
    const Point32 pens[] = {{-2, 1}, {4, 1}, {2, -2}, {2, 3}, {-3, -3}, {4, 3}, {-6, 1}, {7, 1}, {2, 6}, {0, 0}};
    for (const Point32& pen : pens) {
        SCOPED_TRACE(::testing::Message() << "from " << pen.x << ", " << pen.y);
        Pixels pixels;
        InkCanvas::PlacingScratch scratch;
        scratch.placed = {{&glyph, 0}};
        Rect32 inked;
        EXPECT_EQ(pixels.Place(face, scratch, pen, &inked), Placing::Done);
        EXPECT_EQ(inked, Rect32(pen.x + 1, pen.y + 1, 3, 3));
        // Each pixel holds the glyph's where it lies within the pixels, and nothing lies beyond them.
        for (long y = 0; y < Pixels::kHeight + Pixels::kSpareRows; ++y) {
            for (long x = 0; x < Pixels::kStride; ++x) {
                const long column = x - pen.x - 1, row = y - pen.y - 1;
                const bool within = x < Pixels::kWidth && y < Pixels::kHeight;
                const bool inks = column >= 0 && column < 3 && row >= 0 && row < 3;
                EXPECT_EQ(pixels.At(x, y),
                          within && inks ? glyph.pixels[static_cast<std::size_t>(row * 3 + column)] : 0)
                    << "at " << x << ", " << y;
            }
        }
    }
}

TEST(PlacingGlyphs, APixelThatTwoGlyphsInkTakesTheirKnownBlendOrIsNotedAndThreeAreRefused)
{
    // Glyphs of 2 by 1 that share a pixel where one pen meets the other, one scratch for every line in turn, as the
    // layers and the ink canvas reuse theirs from line to line.
    const Glyph first = MakeGlyph(2, 1, 0x10), second = MakeGlyph(2, 1, 0x20), third = MakeGlyph(1, 1, 0x30);
    const Gdiplus::ARGB earlier = first.pixels[1], later = second.pixels[0];
    constexpr Gdiplus::ARGB kBlend = kOpaque | 0x77;
    constexpr int kHalfBits = 32;
    const Point32 origin(1, 2);
    const std::size_t shared = 2 * Pixels::kStride + 2;

    struct Line {
        const char* name;
        std::vector<InkCanvas::PlacedGlyph> placed;
        bool knownBlend, blendsRefused;
        Placing placing;
        Gdiplus::ARGB sharedPixel;
    };
    const Line lines[] = {
        {"a blend no line showed", {{&first, 0}, {&second, 1}}, false, false, Placing::Unknown, earlier},
        {"the same pixel, blend known", {{&first, 0}, {&second, 1}}, true, false, Placing::Done, kBlend},
        {"it again", {{&first, 0}, {&second, 1}}, true, false, Placing::Done, kBlend},
        {"three glyphs on it", {{&first, 0}, {&second, 1}, {&third, 1}}, true, false, Placing::Refused, 0},
        {"a face that keeps no blends", {{&first, 0}, {&second, 1}}, true, true, Placing::Refused, 0},
        {"the blend known once more", {{&first, 0}, {&second, 1}}, true, false, Placing::Done, kBlend},
        {"glyphs apart", {{&first, 0}, {&second, 2}}, false, false, Placing::Done, earlier},
    };
    InkCanvas::PlacingScratch scratch;
    for (const Line& line : lines) {
        SCOPED_TRACE(line.name);
        GlyphStore::Face face;
        if (line.knownBlend)
            face.blends.emplace(std::uint64_t{earlier} << kHalfBits | later, kBlend);
        face.blendsRefused = line.blendsRefused;
        Pixels pixels;
        scratch.placed = line.placed;
        ASSERT_EQ(pixels.Place(face, scratch, origin), line.placing);
        if (line.placing == Placing::Refused) {
            EXPECT_TRUE(scratch.unknownShared.empty());
            continue;
        }
        EXPECT_EQ(pixels.At(1, 2), first.pixels[0]);
        EXPECT_EQ(pixels.buffer[shared], line.sharedPixel);
        const long end = line.placed.back().second + 1;
        EXPECT_EQ(pixels.At(origin.x + end, 2), second.pixels[1]);
        // Only a blend not known is noted, with the pixel and the two glyphs' pixels there.
        ASSERT_EQ(scratch.unknownShared.size(), line.placing == Placing::Unknown ? 1U : 0U);
        if (line.placing == Placing::Unknown) {
            EXPECT_EQ(scratch.unknownShared[0].at, shared);
            EXPECT_EQ(scratch.unknownShared[0].earlier, earlier);
            EXPECT_EQ(scratch.unknownShared[0].later, later);
        }
    }
}

TEST(PlacingGlyphs, AGlyphThatReachesBackOverAnyGlyphBeforeItLeavesItsInkWhereItsOwnIsClear)
{
    // A wide glyph, a narrow one after it, and one whose box reaches back over the wide one alone, inked at its end.
    const Glyph wide = MakeGlyph(4, 1, 0x10), narrow = MakeGlyph(1, 1, 0x20);
    Glyph back{.learnt = true, .usable = true, .advance = 0, .ink = Rect32(0, 0, 3, 1)};
    back.pixels = {0, 0, kOpaque | 0x30};
    GlyphStore::Face face;
    InkCanvas::PlacingScratch scratch;
    scratch.placed = {{&wide, 0}, {&narrow, 5}, {&back, 1}};
    Pixels pixels;
    ASSERT_EQ(pixels.Place(face, scratch, {0, 0}), Placing::Unknown);
    for (long x = 0; x < 4; ++x)
        EXPECT_EQ(pixels.At(x, 0), wide.pixels[static_cast<std::size_t>(x)]) << "at " << x;
    EXPECT_EQ(pixels.At(5, 0), narrow.pixels[0]);
    ASSERT_EQ(scratch.unknownShared.size(), 1U);
    EXPECT_EQ(scratch.unknownShared[0].at, 3U);
    EXPECT_EQ(scratch.unknownShared[0].later, back.pixels[2]);
}

} // namespace
} // namespace qelui::limner
