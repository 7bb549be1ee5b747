#include <qelui/core/text/Streams.h>
#include <qelui/core/text/TextUtils.h>

#include <gtest/gtest.h>

namespace qelcore::utility {
namespace {

using namespace std::string_literals;

template <class Change>
UTF16String Changed(UTF16String text, Change change)
{
    change(text);
    return text;
}

TEST(Text, ConvertsBetweenEncodings)
{
    const StdString bytes = "a\0\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"s;
    const UTF16String units = L"a\0\u00E9\u20AC\U0001F600"s;
    EXPECT_EQ(UTF8to16(bytes), units);
    EXPECT_EQ(UTF16to8(units), bytes);
    EXPECT_EQ(UTF8to16("a\xFFz"), L"a\uFFFDz");
    EXPECT_EQ(UTF16to8(L"\xD800z"), "\xEF\xBF\xBDz");
    EXPECT_EQ(AsciiToUTF16("\xE9"), L"\u00E9");
}

TEST(Text, TruncationNeverLeavesHalfAPair)
{
    const std::tuple<std::size_t, bool, const wchar_t*> cases[] = {
        {0, false, L""}, {2, false, L"a"}, {3, false, L"a\U0001F600"}, {9, false, L"a\U0001F600z"},
        {0, true, L""},  {2, true, L"z"},  {3, true, L"\U0001F600z"}};
    for (const auto& [count, fromEnd, expected] : cases) {
        UTF16String text = L"a\U0001F600z";
        TruncateStringToNumChars(text, count, fromEnd);
        EXPECT_EQ(text, expected);
    }
}

TEST(Text, ConvertsMixedLineEndings)
{
    UTF16String text = L"a\r\nb\n\rc\r\r\n";
    ConvertLineEndings(LineEnding::CRLF, text);
    EXPECT_EQ(text, L"a\r\nb\r\n\r\nc\r\n\r\n");
    ConvertLineEndings(LineEnding::CR, text);
    EXPECT_EQ(text, L"a\rb\r\rc\r\r");
}

TEST(Text, ChangesCaseBeyondAscii)
{
    EXPECT_EQ(LowerCase(L"\u00C9I"), L"\u00E9i");
    EXPECT_EQ(Changed(L"\u00E9i", ToUpperCase), L"\u00C9I");
    EXPECT_EQ(Changed(L" \u00E9T\u00C9  q ", ToTitleCase), L" \u00C9t\u00E9  Q ");
    EXPECT_EQ(FoldCase(L'\u0416'), FoldCase(L'\u0436'));
}

TEST(Text, ReplacesWithoutLookingIntoReplacements)
{
    EXPECT_EQ(ReplaceInString(L"@1@0 @2 @@0 @", L"@1", L"b"s), L"b@1 @2 @@1 @");
    UTF16String text = L"aaab";
    ReplaceAllStringInString(text, L"aa", L"aaa");
    ReplaceAllStringInString(text, L"", L"x");
    EXPECT_EQ(text, L"aaaab");
    EXPECT_EQ(Changed(L"#1a-Fg\uFF11", ValidateForHex), L"1aF");
}

TEST(Text, FindsAndStripsMnemonicMarkers)
{
    constexpr std::size_t kNone = UTF16String::npos;
    const std::tuple<const wchar_t*, std::size_t, std::size_t, const wchar_t*> cases[] = {
        {L"&Open", 0, 0, L"Open"},
        {L"a && &b", 5, 4, L"a & b"},
        {L"&&&x&y", 2, 1, L"&xy"},
        {L"a&&b", kNone, kNone, L"a&b"},
        {L"a&", kNone, kNone, L"a&"}};
    for (const auto& [text, marker, marked, stripped] : cases) {
        EXPECT_EQ(LocateSingleAmpersandInString(text), marker) << text;
        EXPECT_EQ(LocateSingleAmpersandInString(text, /*inStrippedText=*/true), marked) << text;
        EXPECT_EQ(Changed(text, StripDisplayString), stripped);
    }
}

TEST(Streams, IgnoreTheGlobalLocale)
{
    struct Comma : std::numpunct<wchar_t> {
        wchar_t do_decimal_point() const override { return L','; }
    };
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    oUTF16StringStream out(L"-");
    out << 1.5;
    float value = 0;
    iUTF16StringStream(out.str()) >> value;
    std::locale::global(previous);
    EXPECT_EQ(out.str(), L"-1.5");
    EXPECT_EQ(value, -1.5f);
}

} // namespace
} // namespace qelcore::utility
