#include <qelui/drawing/limner/FontInterface.h>
#include <qelui/drawing/limner/LetterWidthTable.h>

#include <qelui/core/utility/RefCountedObject.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qelui::limner {
namespace {

/// A font that measures by a rule of its own and counts how often it is asked.
class RuleFont : public FontInterface {
public:
    using Rule = std::function<float(const UTF16String&)>;
    explicit RuleFont(Rule rule) : mRule(std::move(rule)) {}

    float GetAscent() const override { return 10; }
    float GetDescent() const override { return 3; }
    float GetSize() const override { return 11; }
    float GetLeading() const override { return 0; }
    float MeasureStringWidth(const wchar_t* text, int length) const override
    {
        ++mMeasured;
        return mRule(length < 0 ? UTF16String(text) : UTF16String(text, static_cast<std::size_t>(length)));
    }
    float MeasureMultiLineStringHeight(const wchar_t*, float, int) const override { return 0; }

    int Measured() const { return mMeasured; }

private:
    Rule mRule;
    mutable int mMeasured = 0;
};

/// Whole-pixel advances, and ink that ends past the advance for some characters and short of it for others, as a
/// font's glyphs do; a space has no ink, trailing spaces count their advances, and a text of digits alone keeps the
/// sum of its advances, as short numbers do.
/// With a `tildeInk`, a "~" ends its ink that far from its place, as a swash that may reach past the next letter.
float InkWidth(const UTF16String& text, float kerning = 0, float advanceFraction = 0, float tildeInk = 0)
{
    const auto advance = [&](wchar_t c) {
        return c == L' ' ? 3.0f : 5.0f + static_cast<float>(c % 4) + advanceFraction;
    };
    const auto inkEnd = [&](wchar_t c) {
        return c == L'~' && tildeInk > 0 ? tildeInk : 3.0f + static_cast<float>(c % 7);
    };
    const bool digits = !text.empty() && std::ranges::all_of(text, [](wchar_t c) { return c >= L'0' && c <= L'9'; });
    float pen = 0, end = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (i > 0 && text[i - 1] == L'A' && c == L'V')
            pen -= kerning;
        if (c != L' ')
            end = std::max(end, pen + inkEnd(c));
        pen += advance(c);
    }
    if (digits)
        return pen;
    const std::size_t trailing = text.size() - std::min(text.size(), text.find_last_not_of(L' ') + 1);
    // The last inked pixel.
    return std::ceil(end) + 3.0f * static_cast<float>(trailing);
}

/// Labels of a long menu: words, numbers, trailing spaces, non-ASCII and a line feed among ordinary items.
std::vector<UTF16String> Lines(int count, const UTF16String& inEach = {})
{
    const std::vector<UTF16String> odd = {L"12345",      L"Save ", L"Caf\u00E9", L"Two\nlines", L"",
                                          L"  Indented", L"W.",    L"j",         L"AVA",        L"~{Item}~"};
    std::vector<UTF16String> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(i % 17 < static_cast<int>(odd.size()) && i % 3 == 0 ? odd[static_cast<std::size_t>(i % 17)]
                                                                            : L"Item " + std::to_wstring(i) + inEach);
    return lines;
}

TEST(LetterWidthTable, AnswersAsTheFontDoesAndStopsMeasuringWhereItsRuleHolds)
{
    const auto font = MakeRef<RuleFont>([](const UTF16String& text) { return InkWidth(text); });
    LetterWidthTable table;
    const std::vector<UTF16String> lines = Lines(3000);
    for (const UTF16String& line : lines)
        ASSERT_EQ(table.Measure(*font, line), InkWidth(line)) << std::string(line.begin(), line.end());
    EXPECT_TRUE(table.AnswersAlone());
    EXPECT_FALSE(table.MayHaveMisled());
    // The letters and the checked lines, the lines that it cannot tell, and one in each sample interval.
    EXPECT_LT(font->Measured(), static_cast<int>(lines.size()) / 3);
}

TEST(LetterWidthTable, LettersBeyondAsciiAreToldAndCharactersThatDoNotStandAloneAreMeasured)
{
    const auto font = MakeRef<RuleFont>([](const UTF16String& text) { return InkWidth(text); });
    LetterWidthTable table;
    const auto otherLetters = [](int line) { return L"Item " + std::to_wstring(line) + L" \u00E9\u4E2D\u00DF"; };
    int line = 0;
    for (; line < LetterWidthTable::kCheckedLines; ++line)
        ASSERT_EQ(table.Measure(*font, otherLetters(line)), InkWidth(otherLetters(line)));
    ASSERT_TRUE(table.AnswersAlone());

    // Fewer lines than a sample interval, of letters that the table has learnt: none of them is measured.
    const int before = font->Measured();
    for (const int end = line + LetterWidthTable::kSampleInterval / 2; line < end; ++line)
        EXPECT_EQ(table.Measure(*font, otherLetters(line)), InkWidth(otherLetters(line)));
    EXPECT_LE(font->Measured() - before, 1);

    const UTF16String measured[] = {
        L"Cafe\u0301",        // a combining mark
        L"Item \u0627\u0644", // Arabic letters, which join
        L"Item \u200F9",      // a mark of direction
        L"Item \U0001F600",   // a pair of surrogates
        L"Item \u0915\u094D", // Devanagari, whose letters stack
        L"Item\u00A0A",       // the no-break space
        L"Item\u0085A",       // a control character
    };
    for (const UTF16String& text : measured) {
        SCOPED_TRACE(static_cast<int>(text.back()));
        const int measuredBefore = font->Measured();
        EXPECT_EQ(table.Measure(*font, text), InkWidth(text));
        EXPECT_EQ(font->Measured() - measuredBefore, 1) << "measured as a whole line, and nothing learnt of it";
    }
    EXPECT_TRUE(table.IsTrusted());
}

TEST(LetterWidthTable, ALineToldUncheckedIsToldOnlyOnceTheTableAnswersAloneAndIsNeverMeasured)
{
    const auto font = MakeRef<RuleFont>([](const UTF16String& text) { return InkWidth(text); });
    const LetterWidthTable::LineMeasure measure = [&](UTF16StringView line) {
        return font->MeasureStringWidth(line.data(), static_cast<int>(line.size()));
    };
    LetterWidthTable table;
    UTF16String longLine;
    for (int word = 0; longLine.size() < 5000; ++word)
        longLine += L" word" + std::to_wstring(word);
    EXPECT_EQ(table.MeasureUnchecked(longLine, measure), std::nullopt) << "no line has been checked yet";
    for (int line = 0; line < LetterWidthTable::kCheckedLines; ++line)
        table.Measure(L"A word " + std::to_wstring(line), measure);
    ASSERT_TRUE(table.AnswersAlone());

    const int before = font->Measured();
    EXPECT_EQ(table.MeasureUnchecked(longLine, measure), InkWidth(longLine));
    EXPECT_EQ(font->Measured(), before) << "its letters are known, and the line is not measured";
    // The stretch of a line that shows from 100 to 130 units after its start, and one beyond its start or end.
    const std::optional<LetterWidthTable::Stretch> found = table.FindStretch(longLine, 100, 130);
    ASSERT_TRUE(found);
    const LetterWidthTable::Stretch stretch = found.value_or(LetterWidthTable::Stretch{});
    EXPECT_LE(InkWidth(longLine.substr(0, stretch.first)), 100) << "the first character stands at 100 or before";
    EXPECT_GE(InkWidth(longLine.substr(0, stretch.last + 1)), 130) << "the last one reaches 130";
    EXPECT_LT(stretch.last, longLine.size());
    // No stretch at all reads as one that ends nowhere near.
    constexpr LetterWidthTable::Stretch kNone{SIZE_MAX, SIZE_MAX};
    EXPECT_EQ(table.FindStretch(longLine, -50, -20).value_or(kNone).last, 1u);
    EXPECT_EQ(table.FindStretch(longLine, 1e9f, 2e9f).value_or(kNone).last, longLine.size());
    // What the table cannot tell it leaves to the caller.
    EXPECT_EQ(table.MeasureUnchecked(longLine + L"\u0301", measure), std::nullopt);
    EXPECT_EQ(table.MeasureUnchecked(longLine + L" ", measure), std::nullopt);
}

TEST(LetterWidthTable, AFontThatBreaksTheRuleIsMeasuredLineByLine)
{
    struct Case {
        const char* name;
        RuleFont::Rule rule;
        UTF16String inEach;
    };
    const Case cases[] = {
        {"kerning", [](const UTF16String& text) { return InkWidth(text, /*kerning=*/1); }, L" AV"},
        {"advances off whole pixels",
         [](const UTF16String& text) { return InkWidth(text, 0, /*advanceFraction=*/0.3f); },
         {}},
        {"long lines a pixel wider",
         [](const UTF16String& text) { return InkWidth(text) + (text.size() > 6 ? 1.0f : 0.0f); },
         {}},
    };
    for (const Case& c : cases) {
        const auto font = MakeRef<RuleFont>(c.rule);
        LetterWidthTable table;
        for (const UTF16String& line : Lines(400, c.inEach))
            ASSERT_EQ(table.Measure(*font, line), c.rule(line))
                << c.name << ": " << std::string(line.begin(), line.end());
        EXPECT_FALSE(table.IsTrusted()) << c.name;
        EXPECT_FALSE(table.MayHaveMisled()) << c.name;
    }
}

TEST(LetterWidthTable, ACharacterWhoseInkHidesTheLetterAfterItLeavesItsLinesToTheFont)
{
    // The "~" advances 7 and the "I" after it ends its ink 6 further: ink that ends at 16 hides it, so the pair tells
    // nothing of the advance. A table that took the pair's end for it would tell its lines wrong and be refused.
    const auto rule = [](const UTF16String& text) {
        return InkWidth(text, /*kerning=*/0, /*advanceFraction=*/0, /*tildeInk=*/16);
    };
    ASSERT_EQ(rule(L"~I"), rule(L"~")) << "the pair ends where the tilde's ink does";
    const auto font = MakeRef<RuleFont>(rule);
    LetterWidthTable table;
    // Among them "~{Item}~", before the table answers alone and after.
    for (const UTF16String& line : Lines(400))
        ASSERT_EQ(table.Measure(*font, line), rule(line)) << std::string(line.begin(), line.end());
    EXPECT_TRUE(table.IsTrusted());
    EXPECT_TRUE(table.AnswersAlone()) << "the lines without a tilde are still told";
}

TEST(LetterWidthTable, ALineThatDisagreesAfterTheChecksSaysThatEarlierAnswersMayBeWrong)
{
    // Kerned pairs come only after the checked lines: the table answers them alone until a sampled one shows it.
    const auto rule = [](const UTF16String& text) { return InkWidth(text, /*kerning=*/1); };
    const auto font = MakeRef<RuleFont>(rule);
    LetterWidthTable table;
    int line = 0;
    for (; line < LetterWidthTable::kCheckedLines; ++line)
        EXPECT_EQ(table.Measure(*font, L"Item " + std::to_wstring(line)), rule(L"Item " + std::to_wstring(line)));
    ASSERT_TRUE(table.AnswersAlone());
    for (; table.IsTrusted() && line < 10 * LetterWidthTable::kSampleInterval; ++line)
        table.Measure(*font, L"AV " + std::to_wstring(line));
    EXPECT_FALSE(table.IsTrusted());
    EXPECT_TRUE(table.MayHaveMisled());
    EXPECT_EQ(table.Measure(*font, L"AVA"), rule(L"AVA"));
}

} // namespace
} // namespace qelui::limner
