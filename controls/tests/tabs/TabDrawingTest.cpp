/*
 * Checks the tab painting functions by the draw calls they make rather than by pixels. The tests
 * fill a parameter record or pass a rectangle with flags, draw into a recording canvas and compare
 * kinds, colour ids, bounds, clips and pens. A theme whose colours carry their own ids lets
 * Describe turn a call into text such as "fill 286". The canvas gathers calls and keeps its shader
 * setting, so loops over cases clear the calls before they draw.
 */
#include "tabs/TabDrawing.h"

#include <qelui/controls/tabs/TabColors.h>
#include <qelui/testing/PainterCheck.h>
#include <qelui/testing/RecordingSurface.h>

#include <gmock/gmock.h>

#include <string>

namespace qelui::controls {
namespace {

using namespace limner;
using namespace qelui::testing;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

/// A chip colour whose red names it, as the colour-id theme does for theme colours.
constexpr ColorRGBA kChip{900, 0, 0, 0.5f};
// A tint that is set but has zero alpha must draw like no tint at all, which the "clear colour"
// case below checks.
constexpr ColorRGBA kClearChip{900, 0, 0, 0};

/// One call as "kind id", shades as "shade first>last"; "/0" marks a colour made transparent.
std::string Describe(const DrawCall& call)
{
    // Only an alpha of exactly 0 is marked, so the half-transparent kChip still reads as plain
    // "900".
    const auto id = [](const ColorRGBA& color) {
        return std::to_string(GetColorId(color)) + (color.alpha == 0 ? "/0" : "");
    };
    switch (call.kind) {
    case DrawKind::Fill:
        return "fill " + id(call.color);
    case DrawKind::Stroke:
        return "stroke " + id(call.color);
    case DrawKind::Shade:
        // Only the first and last colours enter the text; a stop between them would not show up in
        // a comparison.
        return "shade " + id(call.gradient.colors.front()) + ">" + id(call.gradient.colors.back());
    default:
        // No expected list holds this word, so a call of another kind makes the comparison fail.
        return "other";
    }
}

// Keeps the calls in drawing order, so the comparisons also check what is painted over what.
std::vector<std::string> Describe(const RecordingSurface& surface)
{
    std::vector<std::string> calls;
    for (const DrawCall& call : surface.GetCalls())
        calls.push_back(Describe(call));
    return calls;
}

class TabDrawingTest : public ::testing::Test {
protected:
    // Sets only the theme and the rectangle; every state a test leaves alone keeps the record's
    // own default.
    DrawTabItemParameters Record(const RectF& rect) const
    {
        DrawTabItemParameters record;
        record.SetTheme(mIds);
        record.SetRectF(rect);
        return record;
    }

    // Recorded calls and the shader setting last from one case to the next within a test, but
    // GoogleTest builds a new fixture for each test.
    RecordingCanvas mCanvas;
    ui::ThemePtr mIds = MakeColorIdTheme();
};

// Focus changes the outline of a front tab from 284 to 290, but not that of a back tab, and a
// dialog cancels it. A back tab has one stroke more, 291, and a dialog leaves out the chip.
TEST_F(TabDrawingTest, ATabBodyTakesTheColoursOfItsState)
{
    struct Case {
        const char* name;
        // The cases fill these by position, so a change of order here silently changes the meaning
        // of every row below.
        bool front, rollover, focused, dialog, dark, shaders;
        const ColorRGBA* tint;
        std::vector<std::string> calls;
    };
    // With shaders a coloured front tab takes five calls: body, outline, a fade from transparent
    // to opaque 286, the chip and the chip's line. Without them the body becomes a fill in the
    // gradient's end colour, 286 in front and 289 at the back, and the fade is left out.
    const std::vector<Case> cases{
        {"front", true, false, false, false, false, true, nullptr, {"shade 285>286", "stroke 284"}},
        {"front focused", true, false, true, false, false, true, nullptr, {"shade 285>286", "stroke 290"}},
        {"front focused in a dialog", true, false, true, true, false, true, nullptr, {"shade 285>286", "stroke 284"}},
        {"back", false, false, false, false, false, true, nullptr, {"shade 288>289", "stroke 287", "stroke 291"}},
        {"back focused",
         false,
         false,
         true,
         false,
         false,
         true,
         nullptr,
         {"shade 288>289", "stroke 287", "stroke 291"}},
        // The colour-id theme's top is far above 1, so brightening caps it at 1.
        {"back under the pointer",
         false,
         true,
         false,
         false,
         false,
         true,
         nullptr,
         {"shade 1>289", "stroke 287", "stroke 291"}},
        {"back in a dialog",
         false,
         false,
         false,
         true,
         false,
         true,
         nullptr,
         {"shade 288>289", "stroke 284", "stroke 291"}},
        {"coloured front",
         true,
         false,
         false,
         false,
         false,
         true,
         &kChip,
         {"shade 285>286", "stroke 284", "shade 286/0>286", "fill 900", "stroke 1"}},
        {"coloured front, dark",
         true,
         false,
         false,
         false,
         true,
         true,
         &kChip,
         {"shade 285>286", "stroke 284", "shade 286/0>286", "fill 900", "stroke 0"}},
        {"coloured back",
         false,
         false,
         false,
         false,
         false,
         true,
         &kChip,
         {"shade 288>289", "stroke 287", "stroke 291", "fill 900", "stroke 1"}},
        {"clear colour", true, false, false, false, false, true, &kClearChip, {"shade 285>286", "stroke 284"}},
        {"coloured in a dialog", true, false, false, true, false, true, &kChip, {"shade 285>286", "stroke 284"}},
        {"front without shaders", true, false, false, false, false, false, nullptr, {"fill 286", "stroke 284"}},
        {"coloured front without shaders",
         true,
         false,
         false,
         false,
         false,
         false,
         &kChip,
         {"fill 286", "stroke 284", "fill 900", "stroke 1"}},
        {"back without shaders",
         false,
         false,
         false,
         false,
         false,
         false,
         nullptr,
         {"fill 289", "stroke 287", "stroke 291"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        DrawTabItemParameters record = Record({0, 0, 60, 21});
        record.SetFrontmost(each.front);
        record.SetRollover(each.rollover);
        record.SetFocused(each.focused);
        record.SetDialog(each.dialog);
        record.SetDarkUI(each.dark);
        record.SetTintColor(each.tint);
        mCanvas.SetShadersEnabled(each.shaders);
        mCanvas.ClearCalls();
        tabs::DrawTabItem(record, mCanvas.GetLimner());
        EXPECT_THAT(Describe(mCanvas), ElementsAreArray(each.calls));
        // A depth of 0 shows that the drawing undid each state it saved, so no clip is left over
        // for what is drawn next.
        EXPECT_EQ(mCanvas.GetStateDepth(), 0);
        for (const DrawCall& call : mCanvas.GetCalls())
            EXPECT_EQ(call.antiAlias, AntiAliasPolicy::AntiAliased);
    }
}

// Checks where the strokes, the chip and the fade land for a tab 60 wide and 21 high.
TEST_F(TabDrawingTest, ATabIsOpenBelowAndStandsOnTheBaseLineWithItsChipAtTwelve)
{
    struct Case {
        const char* name;
        bool front, focused, dark;
        // The front rows leave baseLine empty because a front tab has no such stroke and the check
        // is skipped for it.
        RectF clip, outline, baseLine, chipLine;
    };
    // The outline spans 0.5 to 61.5 across and 1.5 to 21 down. A focused back tab ends one unit
    // higher, at 20. The base line reaches two units past either side, from -2 to 62. The chip
    // covers 6 to 16 downwards, so its line lies half a unit below it at 16.5, or above it at 5.5
    // in the dark.
    const Case cases[] = {
        // The outline runs half a unit inside and ends in a two-unit foot to the right.
        {"front", true, false, false, {0, 1, 60, 20}, {0.5f, 1.5f, 61, 19.5f}, {}, {12, 16.5f, 10, 0}},
        {"front, dark", true, false, true, {0, 1, 60, 20}, {0.5f, 1.5f, 61, 19.5f}, {}, {12, 5.5f, 10, 0}},
        {"back", false, false, false, {0, 1, 60, 20}, {0.5f, 1.5f, 61, 19.5f}, {-2, 19.5f, 64, 0}, {12, 16.5f, 10, 0}},
        {"back focused",
         false,
         true,
         false,
         {0, 1, 60, 19},
         {0.5f, 1.5f, 61, 18.5f},
         {-2, 19.5f, 64, 0},
         {12, 16.5f, 10, 0}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        DrawTabItemParameters record = Record({0, 0, 60, 21});
        record.SetFrontmost(each.front);
        record.SetFocused(each.focused);
        record.SetDarkUI(each.dark);
        // With a chip in every case, the last stroke is the chip's line. The single fill expected
        // below also shows that the body was drawn as a shade.
        record.SetTintColor(&kChip);
        mCanvas.ClearCalls();
        tabs::DrawTabItem(record, mCanvas.GetLimner());
        const std::vector<DrawCall> strokes = mCanvas.GetCalls(DrawKind::Stroke);
        const std::vector<DrawCall> fills = mCanvas.GetCalls(DrawKind::Fill);
        // A failed count ends the test here, before strokes[1] is read.
        ASSERT_EQ(strokes.size(), each.front ? 2u : 3u);
        EXPECT_EQ(strokes.front().clip, each.clip);
        EXPECT_EQ(strokes.front().bounds, each.outline);
        EXPECT_EQ(strokes.front().pen.width, 1);
        if (!each.front) {
            EXPECT_EQ(strokes[1].bounds, each.baseLine);
        }
        EXPECT_EQ(strokes.back().bounds, each.chipLine);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].bounds, RectF(12, 6, 10, 10));
        // The body is the first shade and the fade the second. The fade covers the bottom 4.5
        // units, from 16.5 to 21, and its gradient runs over five, from 16 to 21.
        if (each.front) {
            const DrawCall fade = mCanvas.GetCalls(DrawKind::Shade).at(1);
            EXPECT_EQ(fade.bounds, RectF(1.5f, 16.5f, 59, 4.5f));
            EXPECT_EQ(fade.gradient.start, PointF(1, 16));
            EXPECT_EQ(fade.gradient.end, PointF(1, 21));
        }
    }
}

// The single tab uses the front tab's colours but draws no chip, although a tint is set.
TEST_F(TabDrawingTest, TheSingleTabKeepsTheBodyOfATabInBothForms)
{
    struct Case {
        const char* name;
        bool vertical;
        RectF rect, clip, outline;
        PointF shadeEnd;
    };
    // The vertical form is the horizontal one turned a quarter to the left: a point (x, y) goes to
    // (y, length - x). With length 40 the outline's ends at 0.5 and 41.5 become 39.5 and -1.5, so
    // its foot sticks out at the top.
    const Case cases[] = {
        {"horizontal", false, {0, 0, 40, 10}, {0, 1, 40, 9}, {0.5f, 1.5f, 41, 8.5f}, {0, 10}},
        {"vertical", true, {0, 0, 10, 40}, {1, 0, 9, 40}, {1.5f, -1.5f, 8.5f, 41}, {10, 0}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        DrawTabItemParameters record = Record(each.rect);
        record.SetFrontmost(true);
        record.SetIsVertical(each.vertical);
        record.SetTintColor(&kChip);
        mCanvas.ClearCalls();
        tabs::DrawSingleTab(record, mCanvas.GetLimner());
        EXPECT_THAT(Describe(mCanvas), ElementsAre("shade 285>286", "stroke 284"));
        const DrawCall& body = mCanvas.GetCalls().at(0);
        EXPECT_EQ(body.clip, each.clip);
        // The shade starts at the clip's corner and crosses the short side: (0, 1) to (0, 10) when
        // horizontal, (1, 0) to (10, 0) when vertical.
        EXPECT_EQ(body.gradient.start, each.clip.Origin());
        EXPECT_EQ(body.gradient.end, each.shadeEnd);
        EXPECT_EQ(mCanvas.GetCalls().at(1).bounds, each.outline);
    }
}

TEST_F(TabDrawingTest, ARolloverBrightensOnlyTheTopByThirtyPercentCappedAtOne)
{
    // This theme needs channels below 1, since the ids of the fixture's theme would all end at the
    // cap.
    const auto theme = MakeRef<ui::Theme>();
    theme->SetColor(kBackTabTop, {0.5f, 0.9f, 0.2f, 0.6f});
    theme->SetColor(kBackTabOutline, {0.1f, 0.1f, 0.1f, 1});
    DrawTabItemParameters record = Record({0, 0, 60, 21});
    record.SetTheme(theme);
    record.SetRollover(true);
    tabs::DrawTabItem(record, mCanvas.GetLimner());
    const DrawCall& body = mCanvas.GetCalls().at(0);
    // Red is 0.5 * 1.3 = 0.65, green 0.9 * 1.3 = 1.17 and so capped at 1, blue 0.2 * 1.3 = 0.26.
    // Alpha stays at 0.6.
    EXPECT_EQ(body.gradient.colors.front(), ColorRGBA(0.65f, 1, 0.26f, 0.6f));
    EXPECT_EQ(body.gradient.colors.back(), theme->GetColor(kBackTabBottom));
    EXPECT_EQ(mCanvas.GetCalls().at(1).color, theme->GetColor(kBackTabOutline));
}

// In a dialog the strip is one flat fill and ignores the focus flag. Without shaders it is flat
// too, but keeps its own colour and the focused line.
TEST_F(TabDrawingTest, TheStripFadesAtBothEndsAndDrawsFlatInADialog)
{
    struct Case {
        const char* name;
        unsigned long flags;
        bool shaders;
        std::vector<std::string> calls;
        float lineWidth;
    };
    const std::vector<Case> cases{
        {"plain",
         0,
         true,
         {"shade 292>291", "shade 292>292/0", "shade 292>292/0", "shade 292>292/0", "shade 292>292/0", "stroke 284"},
         200},
        {"focused",
         tabs::kStripFocused,
         true,
         {"shade 292>291", "shade 292>292/0", "shade 292>292/0", "shade 292>292/0", "shade 292>292/0", "stroke 290"},
         200},
        {"dialog", tabs::kStripInDialog | tabs::kStripFocused, true, {"fill 277", "stroke 284"}, 202},
        {"without shaders", tabs::kStripFocused, false, {"fill 292", "stroke 290"}, 200},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        mCanvas.SetShadersEnabled(each.shaders);
        mCanvas.ClearCalls();
        tabs::DrawTabWellBackground({0, 0, 200, 27}, each.flags, mCanvas.GetLimner(), mIds);
        EXPECT_THAT(Describe(mCanvas), ElementsAreArray(each.calls));
        // The bottom line comes last, so that the background and the fades cannot cover it. In a
        // dialog it is two units longer than the strip.
        const DrawCall& line = mCanvas.GetCalls().back();
        EXPECT_EQ(line.bounds, RectF(0, 27, each.lineWidth, 0));
        EXPECT_EQ(line.pen.width, 2);
        EXPECT_EQ(mCanvas.GetCalls().front().clip, RectF(0, 0, 200, 27));
        EXPECT_EQ(mCanvas.GetCalls().front().antiAlias, AntiAliasPolicy::None);
    }

    // The last case switched shaders off, and without them the strip has no gradients to check.
    mCanvas.SetShadersEnabled(true);
    mCanvas.ClearCalls();
    tabs::DrawTabWellBackground({0, 0, 200, 27}, 0, mCanvas.GetLimner(), mIds);
    const std::vector<DrawCall> shades = mCanvas.GetCalls(DrawKind::Shade);
    // The first shade runs down the strip. Each end then has a diagonal and a level fade as long
    // as the strip is high: 0 to 27 on the left, 200 to 200 - 27 = 173 on the right.
    const std::pair<PointF, PointF> directions[] = {
        {{0, 0}, {0, 27}}, {{0, 0}, {27, 27}}, {{0, 0}, {27, 0}}, {{200, 0}, {173, 27}}, {{200, 0}, {173, 0}},
    };
    ASSERT_EQ(shades.size(), std::size(directions));
    for (std::size_t i = 0; i < shades.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shades[i].gradient.start, directions[i].first);
        EXPECT_EQ(shades[i].gradient.end, directions[i].second);
    }
}

TEST_F(TabDrawingTest, AStripOutsideTheClipDrawsNothing)
{
    // The strip starts at x = 2000, outside the canvas's clip. Leaving early must still bring the
    // state depth back to 0.
    tabs::DrawTabWellBackground({2000, 0, 100, 27}, 0, mCanvas.GetLimner(), mIds);
    EXPECT_THAT(mCanvas.GetCalls(), IsEmpty());
    EXPECT_EQ(mCanvas.GetStateDepth(), 0);
}

TEST_F(TabDrawingTest, TheFlyoutDrawsTwoBackgroundCompartmentsOverTheStrip)
{
    struct Case {
        const char* name;
        float width;
        unsigned long flags;
        std::vector<RectF> tabClips;
        const char* outline;
    };
    // At 39 wide the compartments span 0 to 27 and 28 to 39, with a gap of one unit. Joining empty
    // room moves only the first left edge, to 1; its right edge stays at 27. At 20 wide just one
    // compartment remains and takes the whole width.
    const std::vector<Case> cases{
        {"39 wide", 39, 0, {{0, 1, 27, 25}, {28, 1, 11, 25}}, "stroke 287"},
        {"joining empty room", 39, tabs::kFlyoutJoinsEmptySpace, {{1, 1, 26, 25}, {28, 1, 11, 25}}, "stroke 287"},
        {"focused", 39, tabs::kStripFocused, {{0, 1, 27, 25}, {28, 1, 11, 25}}, "stroke 287"},
        {"in a dialog", 39, tabs::kStripInDialog, {{0, 1, 27, 25}, {28, 1, 11, 25}}, "stroke 284"},
        {"narrow", 20, 0, {{0, 1, 20, 25}}, "stroke 287"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        mCanvas.ClearCalls();
        tabs::DrawTabWellFlyout({0, 0, each.width, 27}, each.flags, mCanvas.GetLimner(), mIds);
        std::vector<RectF> tabClips;
        std::vector<std::string> outlines;
        for (const DrawCall& call : mCanvas.GetCalls()) {
            // The top colour of a back tab tells a compartment's body from the shades of the strip
            // beneath it.
            if (call.kind == DrawKind::Shade && GetColorId(call.gradient.colors.front()) == kBackTabTop)
                tabClips.push_back(call.clip);
            // The width leaves out the strip's own line, whose pen is 2, and the colour leaves out
            // lines in kTabWellBottom. One outline for each compartment remains.
            if (call.kind == DrawKind::Stroke && call.pen.width == 1 && GetColorId(call.color) != kTabWellBottom)
                outlines.push_back(Describe(call));
        }
        EXPECT_THAT(tabClips, ElementsAreArray(each.tabClips));
        EXPECT_EQ(outlines, std::vector<std::string>(each.tabClips.size(), each.outline));
        EXPECT_EQ(mCanvas.GetStateDepth(), 0);
    }
}

} // namespace
} // namespace qelui::controls
