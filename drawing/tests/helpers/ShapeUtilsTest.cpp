/*
 * Checks the shape helpers by what reaches a recording canvas or supplier, so that geometry is
 * compared as path text, bounds and colours. The last two tests also change state that outlives a
 * single call, the current theme and the source of the baseline settings. Each puts that state
 * back before it ends, so that no later test sees it.
 */
#include <qelui/drawing/helpers/ShapeUtils.h>

#include <qelui/drawing/theme/Theme.h>
#include <qelui/platform/settings/CustomSettingsManager.h>
#include <qelui/testing/RecordingSurface.h>

#include <gmock/gmock.h>

#include <optional>

namespace qelui {
namespace {

using namespace qelui::limner;
using namespace qelui::testing;

TEST(ShapeUtilsTest, FormsBezierShapes)
{
    const RecordingSupplier supplier;
    PathP path;
    GetRoundedRectPath(&supplier, RectF(0, 0, 10, 40), 8, &path);
    // The radius of 8 is cut to half the width, 5, across but stays 8 down, which leaves a top
    // edge of no length, "L 5 0". Control points lie halfway along each radius: 7.5 between 5 and
    // 10, 4 between 0 and 8.
    EXPECT_EQ(GetRecord(*path).ToString(), "M 5 0 L 5 0 C 7.5 0 10 4 10 8 L 10 32 C 10 36 7.5 40 5 40 "
                                           "L 5 40 C 2.5 40 0 36 0 32 L 0 8 C 0 4 2.5 0 5 0 Z");

    GetRoundedRectPath(&supplier, RectF(0, 0, 10, 40), 0, &path);
    // Without a supplier the ellipse is added to the path that is already there, so the record
    // starts with the plain rectangle that a radius of 0 gave. Its control points stand 0.552 of a
    // radius from the axes: 10 + 5.52 = 15.52.
    GetEllipsePath(/*supplier=*/nullptr, RectF(0, 0, 20, 10), &path);
    EXPECT_EQ(GetRecord(*path).ToString(), "R 0 0 10 40 M 10 0 C 15.52 0 20 2.24 20 5 C 20 7.76 15.52 10 10 10 "
                                           "C 4.48 10 0 7.76 0 5 C 0 2.24 4.48 0 10 0 Z");
}

TEST(ShapeUtilsTest, StrokesARectangleWithoutAntiAliasing)
{
    RecordingCanvas canvas;
    canvas.SetAntiAliasPolicy(AntiAliasPolicy::AntiAliased);
    StrokeRect(*canvas.GetLimner(), Rect32(1, 2, 3, 4), {}, 1);
    EXPECT_EQ(canvas.GetCalls().at(0).path, "R 1 2 3 4");
    // The policy is switched off for the stroke alone; the canvas has its own back afterwards.
    EXPECT_EQ(canvas.GetCalls().at(0).antiAlias, AntiAliasPolicy::None);
    EXPECT_EQ(canvas.GetAntiAliasPolicy(), AntiAliasPolicy::AntiAliased);
}

TEST(ShapeUtilsTest, CentresATextOnAPill)
{
    const ui::ThemePtr theme = MakeRef<ui::Theme>();
    theme->SetFontSize(ui::kFontUI, 8);
    ui::Theme::Initialize(theme);
    // Runs even when the ASSERT in the loop leaves the test early.
    const ScExit dropTheme([] { ui::Theme::Terminate(); });

    // The pill reaches 12 past the text at either side and 4 above and below: 52 + 24 = 76 for the
    // wrapped text. The short text takes only 45 - 24 = 21, yet its rectangle stays 52 wide, so it
    // has to be left-aligned to sit inside its pill.
    const struct {
        const wchar_t* text;
        bool highlighted;
        RectF pill, textRect;
        TextAlignment alignment;
    } cases[] = {
        {L"short", true, {28, 41, 45, 19}, {40, 45, 52, 11}, TextAlignment::Left},
        {L"this text has to wrap", false, {12, 36, 76, 29}, {24, 40, 52, 21}, TextAlignment::Center},
    };
    for (const auto& [text, highlighted, pill, textRect, alignment] : cases) {
        RecordingCanvas canvas;
        // Too narrow for a pill, so this call must leave no trace: the two colours expected below
        // both come from the next one.
        DrawTextWithRoundedRect(*canvas.GetLimner(), RectF(0, 0, 44, 100), text, 0, highlighted);
        DrawTextWithRoundedRect(*canvas.GetLimner(), RectF(0, 0, 100, 100), text, 2, highlighted);
        ASSERT_THAT(canvas.GetColors(),
                    ::testing::ElementsAre(theme->GetColor(287), theme->GetColor(highlighted ? 282 : 283)));
        EXPECT_EQ(canvas.GetCalls()[0].bounds, pill);
        EXPECT_EQ(canvas.GetCalls()[1].bounds, textRect);
        EXPECT_EQ(canvas.GetCalls()[1].alignment, alignment);
    }
}

TEST(ShapeUtilsTest, BaselineFollowsTheEmSizeUnlessTheSettingSaysOtherwise)
{
    const RecordingSupplier supplier;
    const FontP font(&supplier, L"Face", nullptr, 10);
    // Tops of 0.4 and 0.5 lie on either side of a rounding step, so the default baseline jumps
    // from 14 to 15. The font-dependent one further down keeps its fraction.
    EXPECT_EQ(GetFontBaseline(font, RectF(0, 0.4f, 100, 20)), 14);
    EXPECT_EQ(GetFontBaseline(font, RectF(0, 0.5f, 100, 20)), 15);

    // Static, so that a lambda without captures can reach it.
    static std::optional<ui::CustomSettingsManager> sSettings;
    sSettings.emplace();
    SetBaselineSettingsSource([] { return &*sSettings; });
    EXPECT_EQ(GetFontBaseline(font, RectF(0, 0.5f, 100, 20)), 15);
    // Each change is seen at the next label, though the setting was asked before: in the same store, and in a store
    // made where the last one was.
    sSettings->SetSetting(ui::settings::kFontDependentBaselines, true);
    EXPECT_EQ(GetFontBaseline(font, RectF(0, 0.5f, 100, 20)), 14.25f);
    sSettings->SetSetting(ui::settings::kFontDependentBaselines, false);
    EXPECT_EQ(GetFontBaseline(font, RectF(0, 0.5f, 100, 20)), 15);
    sSettings.emplace();
    sSettings->SetSetting(ui::settings::kFontDependentBaselines, true);
    EXPECT_EQ(GetFontBaseline(font, RectF(0, 0.5f, 100, 20)), 14.25f);
    // The source has to go before the store: asked after the reset, it would dereference an empty
    // optional.
    SetBaselineSettingsSource(nullptr);
    EXPECT_EQ(GetFontBaseline(font, RectF(0, 0.5f, 100, 20)), 15);
    sSettings.reset();
}

} // namespace
} // namespace qelui
