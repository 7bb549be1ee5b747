#include "GdiPlusTest.h"

#include "gdiplus/ClipStarts.h"
#include "gdiplus/GlyphStore.h"

#include <qelui/platform/win32/Handles.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qelui::limner {
namespace {

constexpr Gdiplus::ARGB kInk = 0xFFFFFFFF;

/// A drawing of a line whose ink fills a square of `side` pixels a pixel in from the corner of its bitmap.
struct SquareDrawing {
    SquareDrawing(const GlyphStore::FaceKey& face, const UTF16String& line, long side)
        : text(line), pixels(static_cast<std::size_t>((side + 2) * (side + 2)), 0)
    {
        for (long row = 1; row <= side; ++row)
            std::fill_n(pixels.begin() + row * (side + 2) + 1, side, kInk);
        drawing = {face, text, Point32(1, side), side + 2, side + 2, pixels.data(), side + 2};
    }

    UTF16String text;
    std::vector<Gdiplus::ARGB> pixels;
    GlyphStore::Drawing drawing;
};

/// Has the store keep the line, as the layers do when they first take the ink canvas's drawing of it.
void Keep(GlyphStore& store, const SquareDrawing& line)
{
    store.SetLastDrawing(line.drawing);
    ASSERT_TRUE(store.FindMeasuring(line.drawing.face, line.text));
    store.SetLastDrawing(std::nullopt);
}

TEST(GlyphStore, KeepsTheInkOfALineAndLetsTheLeastRecentlyUsedLinesGoWithinTheirBudget)
{
    std::vector<std::uint64_t> forgotten;
    GlyphStore store([&](std::uint64_t font) { forgotten.push_back(font); });
    const GlyphStore::FaceKey face{1, Gdiplus::TextRenderingHintAntiAliasGridFit, 0};
    const GlyphStore::FaceKey other{2, Gdiplus::TextRenderingHintAntiAliasGridFit, 0};

    // A line kept is its ink alone, found again with its origin from the ink's corner, all else of it clear.
    constexpr long kSide = 100;
    const SquareDrawing first(face, L"first", kSide);
    // The ink canvas's drawing tells the rectangle of its ink, when it is first kept and when it was kept before, and a
    // line without ink tells none.
    store.SetLastDrawing(first.drawing);
    for (int sighting = 0; sighting < 2; ++sighting)
        EXPECT_EQ(store.FindMeasuring(face, L"first").value_or(GlyphStore::Measuring{}).ink,
                  Rect32(1, 1, kSide, kSide));
    const SquareDrawing blank(face, L"blank", 0);
    store.SetLastDrawing(blank.drawing);
    EXPECT_TRUE(store.FindMeasuring(face, L"blank").value_or(GlyphStore::Measuring{}).ink.IsEmpty());
    store.SetLastDrawing(std::nullopt);
    Keep(store, first);
    const std::optional<GlyphStore::Measuring> found = store.FindMeasuring(face, L"first");
    ASSERT_TRUE(found);
    const GlyphStore::Measuring measuring = found.value_or(GlyphStore::Measuring{});
    EXPECT_FALSE(measuring.fresh);
    EXPECT_EQ(measuring.drawing.width, kSide);
    EXPECT_EQ(measuring.drawing.height, kSide);
    EXPECT_EQ(measuring.drawing.origin, Point32(0, kSide - 1));
    EXPECT_EQ(measuring.drawing.pixels[0], kInk);
    EXPECT_EQ(measuring.ink, Rect32(0, 0, kSide, kSide));
    EXPECT_FALSE(store.HoldsMeasuring(other, L"first"));

    // The atlas of a face that has learnt a shift stays while lines go, the least recently used first: `first` was
    // looked at after `second`. Lines go by their pixels, and by their count where they are small.
    store.LearnShift(other, 1, 2, Point32(1, 0));
    const SquareDrawing second(face, L"second", kSide);
    Keep(store, second);
    ASSERT_TRUE(store.FindMeasuring(face, L"first"));
    const long lines = static_cast<long>(GlyphStore::kLineBudget.pixels) / (kSide * kSide) + 2;
    std::vector<SquareDrawing> flood;
    flood.reserve(static_cast<std::size_t>(lines));
    for (long line = 0; line < lines; ++line) {
        flood.emplace_back(face, L"flood " + std::to_wstring(line), kSide);
        Keep(store, flood.back());
        ASSERT_LE(store.GetLinePixelCount(), GlyphStore::kLineBudget.pixels);
    }
    EXPECT_FALSE(store.HoldsMeasuring(face, L"second"));
    EXPECT_FALSE(store.HoldsMeasuring(face, L"first"));
    EXPECT_TRUE(store.HoldsMeasuring(face, flood.back().text));
    EXPECT_EQ(store.FindShift(other, 1, 2), std::optional<std::optional<Point32>>(Point32(1, 0)));
    EXPECT_TRUE(forgotten.empty());
    const SquareDrawing kept(face, L"kept", 1);
    Keep(store, kept);
    for (std::size_t line = 0; line < GlyphStore::kLineBudget.paints; ++line) {
        const SquareDrawing dot(face, L"dot " + std::to_wstring(line), 1);
        Keep(store, dot);
        if (line % 2 == 0) {
            ASSERT_TRUE(store.FindMeasuring(face, L"kept"));
        }
    }
    EXPECT_TRUE(store.HoldsMeasuring(face, L"kept"));
    EXPECT_FALSE(store.HoldsMeasuring(face, flood.back().text));

    // A shift learnt to be no single move is told apart from one never learnt.
    store.LearnShift(other, 3, 4, std::nullopt);
    EXPECT_EQ(store.FindShift(other, 3, 4), std::optional<std::optional<Point32>>(std::optional<Point32>()));
    EXPECT_EQ(store.FindShift(other, 4, 3), std::nullopt);

    // Forgetting a font's lines lets go of them and of the last drawing of one, and of nothing of another font.
    const SquareDrawing last(face, L"last", 4);
    store.SetLastDrawing(last.drawing);
    store.ForgetLines(face.font);
    EXPECT_FALSE(store.GetLastDrawing());
    EXPECT_FALSE(store.HoldsMeasuring(face, L"kept"));
    EXPECT_TRUE(store.FindShift(other, 1, 2));
}

TEST(GlyphStore, AnAtlasThatGoesWithLinesPutTogetherUncheckedForgetsWhatItsFontTold)
{
    std::vector<std::uint64_t> forgotten;
    GlyphStore store([&](std::uint64_t font) { forgotten.push_back(font); });
    const GlyphStore::FaceKey trusted{1, Gdiplus::TextRenderingHintAntiAlias, 0};
    const GlyphStore::FaceKey checkedOnly{2, Gdiplus::TextRenderingHintAntiAlias, 0};
    for (int line = 0; line < SampledTrust::kCheckedAnswers; ++line) {
        store.FaceOf(trusted).trust.Checked(/*agreed=*/true);
        store.FaceOf(checkedOnly).trust.Checked(/*agreed=*/true);
    }
    store.FaceOf(trusted).trust.AnsweredUnchecked();

    // Atlases that fill the budget alone, as glyphs of many fonts would: the two go, the least recently used first,
    // and only the one whose lines were put together unchecked lets go of what its font told.
    const auto share = static_cast<std::int64_t>(GlyphStore::kFaceBudget.pixels / 4);
    for (std::uint64_t font = 3; font < 9; ++font) {
        const GlyphStore::FaceKey face{font, Gdiplus::TextRenderingHintAntiAlias, 0};
        store.FaceOf(face);
        store.Grew(face, share);
        EXPECT_LE(store.GetFacePixelCount(), GlyphStore::kFaceBudget.pixels);
    }
    EXPECT_FALSE(store.FindFace(trusted));
    EXPECT_FALSE(store.FindFace(checkedOnly));
    EXPECT_EQ(forgotten, std::vector<std::uint64_t>{trusted.font});
}

TEST(ClipStarts, TellsWhereAClipBeginsOnlyFromAnEdgeThatGdiPlusToldWithinThePixels)
{
    ClipStarts starts;
    const Rect32 within(0, 0, 100, 100);
    constexpr auto kOffset = Gdiplus::PixelOffsetModeHighSpeed;
    // GDI+ began a clip at (10.25, 20.75) at the pixels (10, 21).
    const utility::UniqueRegion told(CreateRectRgn(10, 21, 60, 70));
    starts.Learn(RectF(10.25f, 20.75f, 50, 50), within, told.get(), kOffset);
    EXPECT_EQ(starts.Find(/*vertical=*/false, 33.25f, kOffset), 33);
    EXPECT_EQ(starts.Find(/*vertical=*/true, 5.75f, kOffset), 6);
    EXPECT_EQ(starts.Find(/*vertical=*/true, 5.25f, kOffset), std::nullopt);
    EXPECT_EQ(starts.Find(/*vertical=*/false, 33.25f, Gdiplus::PixelOffsetModeHalf), std::nullopt);

    // An edge before the pixels, or a region of two rectangles, tells nothing.
    const utility::UniqueRegion clipped(CreateRectRgn(0, 0, 60, 70));
    starts.Learn(RectF(-3.5f, -2.5f, 60, 70), within, clipped.get(), kOffset);
    EXPECT_EQ(starts.Find(/*vertical=*/false, 7.5f, kOffset), std::nullopt);
    const utility::UniqueRegion two(CreateRectRgn(10, 10, 20, 20));
    const utility::UniqueRegion more(CreateRectRgn(30, 30, 40, 40));
    CombineRgn(two.get(), two.get(), more.get(), RGN_OR);
    starts.Learn(RectF(10.625f, 10.625f, 30, 30), within, two.get(), kOffset);
    EXPECT_EQ(starts.Find(/*vertical=*/false, 1.625f, kOffset), std::nullopt);

    // A full table lets a third of its edges go before it learns another, and stays within its count.
    for (std::size_t step = 1; step <= 2 * ClipStarts::kMaxEdges; ++step) {
        const float edge = 10 + static_cast<float>(step) / (4 * ClipStarts::kMaxEdges);
        starts.Learn(RectF(edge, 30, 20, 20), within, told.get(), kOffset);
        ASSERT_LE(starts.GetEdgeCount(), ClipStarts::kMaxEdges);
    }
}

} // namespace
} // namespace qelui::limner
