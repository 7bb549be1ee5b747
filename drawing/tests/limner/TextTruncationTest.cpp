#include <qelui/drawing/limner/TextTruncation.h>

#include <qelui/core/text/TextUtils.h>
#include <qelui/testing/RecordingSurface.h>

#include <gmock/gmock.h>

#include <algorithm>

namespace qelui::limner {
namespace {

using namespace qelui::testing;
using ::testing::ElementsAre;
using enum TextTruncation;

constexpr float kSizeForTenWide = 20;

TEST(TextTruncationTest, ShortensInEachMode)
{
    const wchar_t* const letters = L"abcdefghijklmnop";
    const struct {
        const wchar_t* text;
        TextTruncation truncation;
        float width;
        UTF16String expected;
    } cases[] = {
        {letters, End, 160, letters},
        {letters, EndEllipsis, 160, letters},
        {letters, PathEllipsis, 160, letters},
        {letters, End, 41, L"abcd"},
        {letters, End, 40, L"abc"},
        {letters, End, 0, L""},
        {letters, EndEllipsis, 61, L"abc..."},
        {letters, EndEllipsis, 31, L"..."},
        {letters, EndEllipsis, 30, L""},
        {letters, PathEllipsis, 131, L"abcdefg...nop"},
        {letters, PathEllipsis, 71, L"...mnop"},
        {letters, PathEllipsis, 30, L""},
        {L"", EndEllipsis, -1, L""},
        {L"a\U0001F600bc", End, 21, L"a"},
    };
    const FixedWidthFont font(kSizeForTenWide);
    for (const auto& [text, truncation, width, expected] : cases) {
        EXPECT_EQ(TruncateString(font, text, truncation, width), expected) << "at width " << width;
        // A text that fits comes back as nothing, for the caller to use as it stands.
        const std::optional<UTF16String> shortened = TruncateIfTooWide(font, text, truncation, width);
        EXPECT_EQ(shortened.has_value(), width < font.MeasureStringWidth(text)) << "at width " << width;
        EXPECT_EQ(shortened.value_or(text), expected) << "at width " << width;
    }
}

TEST(TextTruncationTest, MeasuresFewTextsAndNoneTwice)
{
    struct LoggingFont : FixedWidthFont {
        using FixedWidthFont::FixedWidthFont;
        float MeasureStringWidth(const wchar_t* text, int length) const override
        {
            EXPECT_TRUE(measured.emplace(text, length < 0 ? wcslen(text) : length).second);
            return FixedWidthFont::MeasureStringWidth(text, length);
        }
        mutable std::set<UTF16String> measured;
    };
    for (const TextTruncation truncation : {End, EndEllipsis, PathEllipsis}) {
        const LoggingFont font(kSizeForTenWide);
        EXPECT_EQ(TruncateString(font, UTF16String(1000, L'x').c_str(), truncation, 3335).size(), 333u);
        EXPECT_LE(font.measured.size(), 13u);
    }
    // A text cut at its end is measured no further than a few times what it keeps, however long it is.
    for (const TextTruncation truncation : {End, EndEllipsis}) {
        const LoggingFont font(kSizeForTenWide);
        EXPECT_EQ(TruncateString(font, UTF16String(100'000, L'x').c_str(), truncation, 3335).size(), 333u);
        EXPECT_LE(font.measured.size(), 13u);
        EXPECT_LE(std::ranges::max(font.measured, {}, &UTF16String::size).size(), 4 * 333u);
    }
}

/// A font of FixedWidthFont's widths that sets the end of a line apart from its inside, as real ones do: half of a
/// surrogate pair at the end shows a box four letters wide, and a consonant with a virama at the end shows its dead
/// form a letter wider, while inside the line the virama joins the consonant after it into a conjunct as wide as one.
/// So a line cut within a pair or a cluster can be wider than the whole line.
struct ShapingFont : FixedWidthFont {
    static constexpr wchar_t kVirama = L'\u094D';
    static constexpr float kBoxInLetters = 4;

    using FixedWidthFont::FixedWidthFont;
    float MeasureStringWidth(const wchar_t* text, int length = kWholeText) const override
    {
        const UTF16StringView line = length < 0 ? UTF16StringView(text) : UTF16StringView(text, length);
        float letters = 0;
        for (std::size_t at = 0; at < line.size(); ++at) {
            const bool last = at + 1 == line.size();
            if (qelcore::utility::IsLowSurrogate(line[at]))
                continue;
            if (qelcore::utility::IsHighSurrogate(line[at]))
                letters += last ? kBoxInLetters : 1;
            else if (line[at] != kVirama)
                letters += 1;
            else if (last)
                letters += 1;
            else
                ++at; // the conjunct takes the consonant after the virama
        }
        return letters * FixedWidthFont::MeasureStringWidth(L"x", 1);
    }
};

TEST(TextTruncationTest, ALongTextIsCutWhereMeasuringItWholeCutsIt)
{
    // A long text is measured only as far as it decides its cut, whatever follows: around the length that it is first
    // tried at and the lengths that double from it, inside a word, at the last character that fits and just before
    // the whole text fits, with a pair or a cluster that its pieces would cut, where a slice wider than the whole text
    // would cut a text that fits. Each letter is ten wide.
    const auto xs = [](std::size_t count) { return UTF16String(count, L'x'); };
    const UTF16String face = L"\U0001F600";
    const UTF16String conjunct = L"\u0915\u094D\u0937";
    const UTF16String words = [] {
        UTF16String text;
        while (text.size() < 100'000)
            text += L"abcdefghij";
        return text;
    }();
    const struct {
        UTF16String text;
        TextTruncation truncation;
        float width;
        UTF16String expected;
    } cases[] = {
        {words, End, 61, L"abcdef"},
        {words, EndEllipsis, 61, L"abc..."},
        {words, EndEllipsis, 30, L""},
        {xs(600), End, 5115, xs(511)},
        {xs(600), EndEllipsis, 5115, xs(508) + L"..."},
        {xs(300), End, 3000, xs(300)},
        {xs(300), End, 2999.5f, xs(299)},
        {xs(256), End, 2560, xs(256)},
        {xs(257), End, 2565, xs(256)},
        {xs(255) + face, End, 2565, xs(255) + face}, // 2,560 wide, its first 256 units 2,590
        {xs(255) + face + L"x", EndEllipsis, 2575, xs(255) + face + L"x"},
        {xs(254) + conjunct, End, 2555, xs(254) + conjunct}, // 2,550 wide, its first 256 units 2,560
        {xs(254) + conjunct + xs(1000), End, 3005, xs(254) + conjunct + xs(45)},
    };
    const ShapingFont font(kSizeForTenWide);
    for (const auto& [text, truncation, width, expected] : cases) {
        SCOPED_TRACE(::testing::Message() << text.size() << " at width " << width);
        EXPECT_EQ(TruncateString(font, text.c_str(), truncation, width), expected);
        const std::optional<UTF16String> shortened = TruncateIfTooWide(font, text.c_str(), truncation, width);
        EXPECT_EQ(shortened.has_value(), width < font.MeasureStringWidth(text.c_str()));
    }
}

TEST(TextTruncationTest, PathEllipsisKeepsBothEnds)
{
    const UTF16String source = L"0123456789abcdef";
    const std::pair<unsigned, UTF16String> cases[] = {
        {0, L""}, {2, L"..."}, {7, L"...cdef"}, {8, L"0123456..."}, {12, L"0123456...ef"}, {16, source}, {40, source},
    };
    for (const auto& [length, expected] : cases) {
        UTF16String result = L"stale";
        GeneratePathEllipsisString(source, length, result);
        EXPECT_EQ(result, expected);
    }
}

TEST(TextTruncationTest, FindsTheWidestLine)
{
    RecordingCanvas canvas;
    const FixedWidthFont font(kSizeForTenWide);
    EXPECT_EQ(canvas.MeasureMaximumMultiLineStringWidth(font, L"ab\r\n\r\nabcd\r\nx\r\n"), 40);
    EXPECT_EQ(canvas.MeasureMaximumMultiLineStringWidth(font, L""), 0);
}

class UnderlineTest : public ::testing::Test {
protected:
    void Draw(const wchar_t* text, int first, int last, float width = 0, TextAlignment alignment = TextAlignment::Left,
              float fontSize = kSizeForTenWide)
    {
        mCanvas.ClearCalls();
        mCanvas.DrawStringWithUnderline(BrushP(mCanvas.GetSupplier(), {}), FixedWidthFont(fontSize),
                                        PenP(mCanvas.GetSupplier(), {}), text, {100.25f, 50.25f}, alignment, End, width,
                                        first, last);
    }

    RecordingCanvas mCanvas;
};

TEST_F(UnderlineTest, LiesUnderItsCharacters)
{
    const struct {
        int first, last;
        float width;
        TextAlignment alignment;
        const char* path;
    } cases[] = {
        {0, 0, 0, TextAlignment::Left, "M 100 52 L 110 52 Z"},  {0, 5, 0, TextAlignment::Right, "M 40 52 L 100 52 Z"},
        {2, 3, 0, TextAlignment::Center, "M 90 52 L 110 52 Z"}, {4, 99, 0, TextAlignment::Left, "M 140 52 L 160 52 Z"},
        {2, 4, 35, TextAlignment::Right, "M 90 52 L 100 52 Z"},
    };
    mCanvas.SetAntiAliasPolicy(AntiAliasPolicy::HighQuality);
    for (const auto& [first, last, width, alignment, path] : cases) {
        Draw(L"abcdef", first, last, width, alignment);
        ASSERT_THAT(mCanvas.GetKinds(), ElementsAre(DrawKind::Stroke, DrawKind::Text));
        EXPECT_EQ(mCanvas.GetCalls()[0].path, path);
        EXPECT_EQ(mCanvas.GetCalls()[0].antiAlias, AntiAliasPolicy::None);
        EXPECT_EQ(mCanvas.GetCalls()[1].antiAlias, AntiAliasPolicy::HighQuality);
    }
}

TEST_F(UnderlineTest, GoesWithItsCharacterButTheTextStays)
{
    Draw(L"abcdef", 3, 3, /*width=*/35);
    EXPECT_THAT(mCanvas.GetKinds(), ElementsAre(DrawKind::Text));
    EXPECT_THAT(mCanvas.GetTexts(), ElementsAre(L"abc"));

    mCanvas.ClearCalls();
    mCanvas.DrawStringWithUnderline(BrushP(mCanvas.GetSupplier(), {}), FixedWidthFont(kSizeForTenWide),
                                    PenP(mCanvas.GetSupplier(), {}), L"abcdefgh", {}, TextAlignment::Left,
                                    TextTruncation::EndEllipsis, /*width=*/55, 3, 3);
    EXPECT_THAT(mCanvas.GetKinds(), ElementsAre(DrawKind::Text));
    EXPECT_THAT(mCanvas.GetTexts(), ElementsAre(L"ab..."));

    // The index is greater than the width, which says nothing about whether the character shows.
    Draw(L"abcdef", 5, 5, /*width=*/4, TextAlignment::Left, /*fontSize=*/1);
    EXPECT_THAT(mCanvas.GetKinds(), ElementsAre(DrawKind::Stroke, DrawKind::Text));
}

TEST_F(UnderlineTest, BadArgumentsDrawNothing)
{
    const std::tuple<const wchar_t*, int, int> cases[] = {{nullptr, 0, 0}, {L"", 0, 0}, {L"ab", -1, 0}, {L"ab", 1, 0}};
    for (const auto& [text, first, last] : cases) {
        Draw(text, first, last);
        EXPECT_TRUE(mCanvas.GetCalls().empty());
    }
}

} // namespace
} // namespace qelui::limner
