/*
 * Checks a theme that works out its colours from keyframes along a brightness axis and its font
 * sizes from numbered schemes, and the XML parser that fills such a theme. The tests of the theme
 * itself set tracks directly and pin down the blending, the moment when edits take effect and the
 * reverse lookup. The parser tests feed in text and read back both the tracks and the applied
 * values, so they show what was stored as well as what became visible. The refusal and mutation
 * tests expect a bad document to end in a config error and leave the theme usable.
 */
#include <qelui/drawing/theme/KeyframeThemeParser.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/Printers.h>

#include <random>

namespace qelui::ui {
namespace {

using limner::ColorRGBA;
using KeyValue = KeyframeThemeEditor::KeyValue;
using Track = KeyframeThemeEditor::ColorTrack;

constexpr std::size_t kID = 12;

// The keyframes of colour 12 are out of order on purpose for the sorting check: 0, 1, then 0.5.
// The second has its own t="0.3", but the expected track puts it at 1, the time of the enclosing
// Theme. Its hold="True" is expected to leave it unheld, unlike the lower-case "true" of the
// first.
constexpr char kDescription[] = R"(<Dusk>
  <ThemeColors>
    <Theme t="0"><KeyFrame name="12" v="0.25" h="200" s="0.5" a="0.5" hold="true"/></Theme>
    <Theme t="1"><KeyFrame name="12" t="0.3" v="0.75" hold="True"/></Theme>
    <KeyFrame name="12" t="0.5" v="0.5"/>
  </ThemeColors>
  <ThemeFonts>
    <FontSize name="0" scheme="1" size="13"/><FontSize name="0" scheme="3" size="17"/>
    <FontSize name="1" scheme="1"/><FontSize name="3" scheme="1" size="9"/>
  </ThemeFonts>
</Dusk>)";

KeyValue Value(float hue, float saturation, float brightness, float alpha = 1, bool hold = false)
{
    return {hue, saturation, brightness, alpha, hold};
}

MATCHER_P(IsColorOf, value, "")
{
    // The tolerance covers the four differences together, not each one. A NaN component makes the
    // sum NaN and the comparison false, so it never matches.
    const ColorRGBA color = limner::HSBtoRGB(value.mHue, value.mSaturation, value.mBrightness, value.mAlpha);
    *result_listener << "where " << ::testing::PrintToString(color) << " is expected";
    return std::abs(arg.red - color.red) + std::abs(arg.green - color.green) + std::abs(arg.blue - color.blue) +
               std::abs(arg.alpha - color.alpha) <
           1e-4f;
}

void Parse(KeyframeThemeEditor& theme, std::string_view text)
{
    KeyframeThemeParser handler(theme);
    qelcore::xml::Parser(handler).Parse(text);
}

TEST(KeyframeThemeTest, BlendsBetweenTheKeyframesAroundTheBrightness)
{
    const KeyValue dark = Value(200, 0.5f, 0.25f, 0.5f);
    const KeyValue light = Value(240, 1, 0.75f);
    // At 0.25 the brightness blends to 0.25 + 0.5 * 0.25 = 0.375 and alpha to 0.625. Hue and
    // saturation then move by that 0.375 instead of 0.25: 200 + 40 * 0.375 = 215 and 0.5 + 0.5 *
    // 0.375 = 0.6875. Plain blending would give 210 and 0.625.
    const Track blended{{0, dark}, {1, light}};
    // A held key keeps its value right up to the next one, so 0.99 still gives the dark colour and
    // 1 the light one.
    const Track held{{0, Value(200, 0.5f, 0.25f, 0.5f, /*hold=*/true)}, {1, light}};
    // The odd hues are cut to a whole number and wrapped at 360: 370.9 becomes 10, and 2 to the
    // power 40 leaves 16. In the last case the two values lie 6e38 apart, more than a float can
    // hold, and black is expected instead of NaN.
    const struct {
        const char* name;
        Track track;
        float brightness;
        KeyValue expected;
    } cases[] = {
        {"below", blended, -0.1f, dark},
        {"above", blended, 1.2f, light},
        {"hue follows the colour's brightness", blended, 0.25f, Value(215, 0.6875f, 0.375f, 0.625f)},
        {"held", held, 0.99f, dark},
        {"held up to the key", held, 1, light},
        {"empty", {}, 0.5f, Value(0, 0, 0)},
        {"wrapped and clamped", {{0, Value(370.9f, 1.5f, 2, -1)}}, 0, Value(10, 1, 1, 0)},
        {"hue beyond an int", {{0, Value(0x1p40f, 1, 1)}}, 0, Value(16, 1, 1)},
        {"hue not finite", {{0, Value(INFINITY, 1, 1)}}, 0, Value(0, 1, 1)},
        {"blend overflows", {{0, Value(0, 0, -3e38f)}, {1, Value(0, 0, 3e38f)}}, 0, Value(0, 0, 0)},
    };
    for (const auto& [name, track, brightness, expected] : cases) {
        KeyframeThemeEditor theme;
        theme.SetColorTrack(kID, track);
        // Setting the brightness is what applies the track to the colours, so it has to follow the
        // edit.
        theme.SetBrightness(brightness);
        EXPECT_THAT(theme.GetColor(kID), IsColorOf(expected)) << name;
    }
}

TEST(KeyframeThemeTest, EditsWaitToBeAppliedAndSpareIndependentColors)
{
    // Copied by value, because the temporary theme is gone after this statement.
    const ColorRGBA palette = Theme().GetColor(kID);
    KeyframeThemeEditor theme;
    EXPECT_FALSE(theme.HasColor(kID));
    theme.SetColorKeyValue(kID, 0, Value(0, 1, 1));
    EXPECT_TRUE(theme.HasColor(kID));
    EXPECT_EQ(theme.GetColor(kID), palette);

    // The clone is taken while the edit is still pending and before the colour becomes
    // independent, so it carries the track but not the exemption.
    const ThemePtr copy = theme.Clone();
    theme.SetIndependent(kID, true);
    theme.Update();
    EXPECT_EQ(theme.GetColor(kID), palette);
    // Changing the tinting recomputes the clone's colours as Update does, which brings out the
    // pending key: hue 0 at full saturation and brightness is red.
    copy->SetTinting({});
    EXPECT_EQ(copy->GetColor(kID), ColorRGBA(1, 0, 0));
}

TEST(KeyframeThemeTest, FindsTheBrightnessThatGivesAColor)
{
    KeyframeThemeEditor theme;
    EXPECT_EQ(theme.GetSourceBrightness(kID, {}), 0.25f);
    // The keys are greys but the colours looked up are pure greens, so the result must depend on
    // the largest component, the brightness in HSB, and not on an average.
    theme.SetColorTrack(kID, {{0.1f, Value(0, 0, 0.2f)}, {0.5f, Value(0, 0, 0.4f)}, {0.9f, Value(0, 0, 0.8f)}});
    // Levels outside the track give its end keys. Level 0.3 is halfway from 0.2 to 0.4, hence
    // halfway from key 0.1 to 0.5. Level 0.3995 would come out as 0.499, but so close to a key's
    // level the key itself is expected, and the 1e-5 tolerance tells the two apart.
    const std::pair<float, float> cases[] = {{0, 0.1f}, {0.3f, 0.3f}, {0.3995f, 0.5f}, {0.7f, 0.8f}, {1, 0.9f}};
    for (const auto& [level, key] : cases)
        EXPECT_NEAR(theme.GetSourceBrightness(kID, {0, level, 0}), key, 1e-5) << level;
}

TEST(KeyframeThemeParserTest, ReplacesTracksAndAppliesThemAtTheEnd)
{
    KeyframeThemeEditor theme;
    // This key must vanish, since a document replaces the whole track of a colour it names.
    theme.SetColorKeyValue(kID, 0.7f, {});
    Parse(theme, kDescription);

    const KeyValue first = Value(200, 0.5f, 0.25f, 0.5f, /*hold=*/true);
    EXPECT_EQ(theme.GetColorTrack(kID), (Track{{0, first}, {0.5f, Value(0, 0, 0.5f)}, {1, Value(0, 0, 0.75f)}}));
    // No Update or SetBrightness comes before this, so the parser itself must have applied the
    // tracks.
    EXPECT_THAT(theme.GetColor(kID), IsColorOf(first));
    EXPECT_EQ(theme.GetFontSize(kFontUI), 13);
    // The element for this font has no size, so the font keeps the size it had.
    EXPECT_EQ(theme.GetFontSize(kFontSecondary), 11);

    theme.SetFontSizeScheme(3);
    // Scheme 2 has no size for this font. The 17 of scheme 3 is expected to stay, and selecting 3
    // first keeps it apart from the 13 of scheme 1.
    theme.SetFontSizeScheme(2);
    EXPECT_EQ(theme.GetFontSize(kFontUI), 17);
}

TEST(KeyframeThemeParserTest, CopesWithMissingAndBlankAttributes)
{
    const Track old{{0.7f, {}}};
    // A keyframe without a usable name leaves the old track alone. One that names the colour but
    // lacks a time or value still clears the track and adds no key. The time of a Theme ends with
    // its element, and a Theme without t counts as 0. Saturation and alpha are stored beyond 0 to
    // 1 as written; limiting them is left to the conversion into a colour.
    const std::pair<std::string, Track> cases[] = {
        {R"(<KeyFrame t="1" v="1"/>)", old},
        {R"(<keyframe name="0" t="1" v="1"/>)", old},
        {R"(<KeyFrame name="0" t="1"/>)", {}},
        {R"(<Theme t="1"/><KeyFrame name="0" v="1"/>)", {}},
        {R"(<Theme t="1"/><Theme><KeyFrame name="0" v="1"/></Theme>)", {{0, Value(0, 0, 1)}}},
        {R"(<KeyFrame name=" +0 " t="1" v="+1" s="-0.5" a="2e0"/>)", {{1, Value(0, -0.5f, 1, 2)}}},
        {R"(<KeyFrame name="0" t=".5" v="1." h="-3e2"/>)", {{0.5f, Value(-300, 0, 1)}}},
    };
    for (const auto& [elements, expected] : cases) {
        KeyframeThemeEditor theme;
        theme.SetColorTrack(0, old);
        // XML allows one root element, and some cases hold two side by side.
        Parse(theme, "<Root>" + elements + "</Root>");
        EXPECT_EQ(theme.GetColorTrack(0), expected) << elements;
    }
}

TEST(KeyframeThemeParserTest, ARefusedDocumentChangesNothing)
{
    // Each document is good up to its fault, which comes after a keyframe and a font size.
    const std::string good = R"(<KeyFrame name="12" t="0" v="1"/><FontSize name="0" scheme="1" size="20"/>)";
    // Id 384 is the first past the palette, 18446744073709551616 is one more than 64 bits can
    // hold, and 1e39 is too large for a float. The size "12pt" is refused even though its element
    // has no scheme. The first case has no fault of its own; the loop breaks it after the root.
    const std::pair<std::string, const char*> cases[] = {
        {R"(<KeyFrame name="12" t="1" v="0.5"/>)", qelcore::xml::kMalformedXMLKey},
        {R"(<FontSize name="1" scheme="1" size="-20"/>)", kMalformedThemeKey},
        {R"(<FontSize name="1" scheme="1" size="0"/>)", kMalformedThemeKey},
        {R"(<FontSize name="1" scheme="1" size="1e39"/>)", kMalformedThemeKey},
        {R"(<FontSize name="1" scheme="1" size="inf"/>)", kMalformedThemeKey},
        {R"(<FontSize name="-1" scheme="1" size="9"/>)", kMalformedThemeKey},
        {R"(<FontSize name="1" scheme="-1" size="9"/>)", kMalformedThemeKey},
        {R"(<FontSize name="1" size="12pt"/>)", kMalformedThemeKey},
        {R"(<KeyFrame name="-1" t="0" v="1"/>)", kMalformedThemeKey},
        {R"(<KeyFrame name="384" t="0" v="1"/>)", kMalformedThemeKey},
        {R"(<KeyFrame name="18446744073709551616" t="0" v="1"/>)", kMalformedThemeKey},
        {R"(<KeyFrame name="1.5" t="0" v="1"/>)", kMalformedThemeKey},
        {R"(<KeyFrame name="" t="0" v="1"/>)", kMalformedThemeKey},
        {R"(<KeyFrame name="13" t="nan" v="1"/>)", kMalformedThemeKey},
        {R"(<KeyFrame name="13" t="0" v=" "/>)", kMalformedThemeKey},
        {R"(<KeyFrame name="13" t="0" v="1" h="1e39"/>)", kMalformedThemeKey},
        {R"(<KeyFrame name="13" t="0" v="1" a="opaque"/>)", kMalformedThemeKey},
        {R"(<KeyFrame name="13" t="0" v="1" s="0.5x"/>)", kMalformedThemeKey},
        {R"(<Theme t="0x1"/>)", kMalformedThemeKey},
    };
    const Track old{{0.5f, Value(100, 1, 0.5f)}};
    const auto prepare = [&old](KeyframeThemeEditor& theme) {
        theme.SetColorTrack(kID, old);
        theme.SetFontSizeSchemeValue(kFontUI, 1, 15);
        theme.Update();
    };
    // Never parses anything, so it supplies the font size that an untouched theme has after the
    // same preparation.
    KeyframeThemeEditor expected;
    prepare(expected);

    for (const auto& [fault, key] : cases) {
        KeyframeThemeEditor theme;
        prepare(theme);
        KeyframeThemeParser handler(theme);
        try {
            // The stray "<" comes after the complete root, so every element has been handled
            // before the XML error appears.
            qelcore::xml::Parser(handler).Parse("<Root>" + good + fault + "</Root>" +
                                                (key == kMalformedThemeKey ? "" : "<"));
            ADD_FAILURE() << fault << " is accepted";
        } catch (const qelcore::config::Error& error) {
            EXPECT_EQ(error.GetKey(), key) << fault;
        }
        // Both setters recompute what is visible, so a half-accepted edit would show in the checks
        // below.
        theme.SetBrightness(0.75f);
        theme.SetFontSizeScheme(1);
        EXPECT_EQ(theme.GetColorTrack(kID), old) << fault;
        EXPECT_FALSE(theme.HasColorTrack(13)) << fault;
        EXPECT_EQ(theme.GetFontSizeTrack(kFontUI), (KeyframeThemeEditor::FontSizeTrack{{1, 15}})) << fault;
        EXPECT_FALSE(theme.HasFontSizeTrack(kFontSecondary)) << fault;
        EXPECT_EQ(theme.GetFontSize(kFontUI), 15) << fault;
        EXPECT_EQ(theme.GetFontSize(kFontSecondary), expected.GetFontSize(kFontSecondary)) << fault;

        // Nor is the parser changed: the next document still replaces the colour's track.
        qelcore::xml::Parser(handler).Parse(R"(<Root><KeyFrame name="12" t="1" v="0.5"/></Root>)");
        // Anything left over from the refused document would show up here as a second key, at 0
        // from its good part or at 0.5 from the old track.
        EXPECT_EQ(theme.GetColorTrack(kID), (Track{{1, Value(0, 0, 0.5f)}})) << fault;
    }
}

TEST(KeyframeThemeParserTest, AMutatedTextIsRefusedOrGivesSoundColors)
{
    const std::string_view pieces[] = {"", "-", "e38", "e99", "99999999999999999999", ".", "\"", "<", "&", "\xFF", " "};
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(1);
    int accepted = 0;
    for (int round = 0; round < 1000; ++round) {
        std::string text = kDescription;
        for (auto edits = 1 + random() % 3; edits > 0; --edits) {
            // Most edits go to the end of a value, where the text stays well-formed.
            std::size_t at = random() % text.size();
            // In three rounds of four the piece goes just before a closing quote that is followed
            // by a space. When none is left, npos is cut down to the text's size and the piece is
            // appended.
            if (round % 4 != 0)
                at = std::min(text.find("\" ", at), text.size());
            // Three edits remove at most six characters, so the text never becomes empty and the
            // modulo above never divides by zero.
            const std::size_t removed = round % 4 == 0 ? random() % 3 : 0;
            text.replace(at, removed, pieces[random() % std::size(pieces)]);
        }

        KeyframeThemeEditor theme;
        try {
            Parse(theme, text);
            ++accepted;
        } catch (const qelcore::config::Error& error) {
            ASSERT_THAT(error.GetKey(), ::testing::AnyOf(qelcore::xml::kMalformedXMLKey, kMalformedThemeKey)) << text;
        }
        // Runs after a refusal too, when the theme must still give a usable colour.
        theme.SetBrightness(0.75f);
        const ColorRGBA color = theme.GetColor(kID);
        // Written as two comparisons that must hold, so a NaN fails as well.
        for (const float component : {color.red, color.green, color.blue, color.alpha})
            ASSERT_TRUE(component >= 0 && component <= 1) << text;
    }
    // Guards against a test that passes only because nearly every text is refused.
    EXPECT_GT(accepted, 100);
}

} // namespace
} // namespace qelui::ui
