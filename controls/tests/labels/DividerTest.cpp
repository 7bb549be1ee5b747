/*
 * Draws dividers onto a recording canvas and checks whether they come out as two crisp lines or as
 * two shaded halves, and where.
 */
#include <qelui/controls/labels/UI_Divider.h>
#include <qelui/testing/RecordingSurface.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using DividerTest = UITest;

TEST_F(DividerTest, IsTwoLinesOnlyWhenTwoPixelsThick)
{
    // Thickness counts in device pixels: 2 units at scale 2 are 4 pixels and get shaded halves.
    // Lines run through pixel centres, hence 10.5 and 11.5 for a top of 10. A square counts as
    // vertical.
    const struct {
        RectF rect;
        float scale;
        DrawKind kind;
        RectF first, second;
    } cases[] = {
        {{0, 10, 120, 2}, 1, DrawKind::Stroke, {0, 10.5f, 120, 0}, {0, 11.5f, 120, 0}},
        {{4, 0, 2, 2}, 1, DrawKind::Stroke, {4.5f, 0, 0, 2}, {5.5f, 0, 0, 2}},
        {{0, 0, 120, 3}, 1, DrawKind::Shade, {0, 0, 120, 1.5f}, {0, 1.5f, 120, 1.5f}},
        {{0, 0, 120, 2}, 2, DrawKind::Shade, {0, 0, 240, 2}, {0, 2, 240, 2}},
    };
    for (const auto& each : cases) {
        RecordingCanvas canvas;
        canvas.Transform(MatrixF::Scaling(each.scale, each.scale));
        DrawParameters parameters;
        parameters.SetRectF(each.rect);
        UI_Divider::Draw(parameters, canvas.GetLimner());
        // This also makes sure that there are exactly two calls to index below.
        ASSERT_THAT(canvas.GetKinds(), ::testing::ElementsAre(each.kind, each.kind));
        EXPECT_EQ(canvas.GetCalls()[0].bounds, each.first);
        EXPECT_EQ(canvas.GetCalls()[1].bounds, each.second);
        EXPECT_EQ(canvas.GetCalls()[1].color, ui::GetColor(ui::kColorEtchedLineLight));
    }
}

} // namespace
} // namespace qelui::controls
