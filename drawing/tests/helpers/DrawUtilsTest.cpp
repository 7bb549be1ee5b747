/*
 * Runs the drawing helpers against a canvas that records calls, then compares the recorded paths,
 * bounds, pens, colors, gradients and clips with worked-out values. The fixture pairs that canvas
 * with the limner that draws into it, and GoogleTest builds a new pair for each test. Within a
 * test the calls pile up, so checks that count calls or expect none depend on what ran before them
 * or on ClearCalls. The pixel frame and arrow cases use a canvas of their own, so that no
 * transform carries over from one case to the next.
 */
#include <qelui/drawing/helpers/DrawUtils.h>

#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/RecordingSurface.h>

#include <gmock/gmock.h>

namespace qelui::utils {
namespace {

using namespace qelui::limner;
using namespace qelui::testing;
using ::testing::ElementsAre;

constexpr ColorRGBA kBlack(0, 0, 0);
constexpr ColorRGBA kWhite(1, 1, 1);
constexpr RectF kRect(10, 20, 40, 30);

class DrawUtilsTest : public ::testing::Test {
protected:
    // Needs at least one recorded call: with none, the index wraps round and at() throws. The
    // reference points into the canvas's own list, so copy what must outlive ClearCalls.
    const DrawCall& LastCall() const { return mCanvas.GetCalls().at(mCanvas.GetCalls().size() - 1); }

    RecordingCanvas mCanvas;
    // Must stay declared after mCanvas, since members are initialized in declaration order and
    // this one asks the canvas for its limner.
    Limner* const mLimner = mCanvas.GetLimner();
};

TEST_F(DrawUtilsTest, RoundsTheCornersBetweenChosenEdges)
{
    // A corner is rounded only if both edges meeting there are chosen, so the first two flags
    // alone round just the top left. An arc reads as center, radius, start angle and sweep: "A 15
    // 25 5 180 90" runs from (10, 25) to (15, 20). A radius as tiny as 1e-8 gives a plain
    // rectangle.
    const std::tuple<float, RoundedEdges, const char*> cases[] = {
        {1e-8f, kAllCorners, "M 10 20 L 50 20 L 50 50 L 10 50 Z"},
        {5, {true, true, false, false}, "M 10 50 L 10 25 A 15 25 5 180 90 L 50 20 L 50 50 L 10 50 Z"},
        {5, {false, false, true, true}, "M 10 50 L 10 20 L 50 20 L 50 45 A 45 45 5 0 90 L 10 50 Z"},
        {5, kAllCorners,
         "M 10 45 L 10 25 A 15 25 5 180 90 L 45 20 A 45 25 5 270 90 L 50 45 A 45 45 5 0 90 L 15 50 A 15 45 5 90 90 Z"},
    };
    for (const auto& [radius, corners, path] : cases) {
        DrawRoundedFill(mLimner, kRect, kWhite, radius, corners);
        EXPECT_EQ(LastCall().path, path);
        EXPECT_EQ(LastCall().bounds, kRect);
    }
}

TEST_F(DrawUtilsTest, StrokesStayInsideTheRectangle)
{
    // The path is inset by half the pen width: with a pen of 2, the 40 by 30 rectangle becomes 38
    // by 28, starting one unit further in.
    DrawOutline(mLimner, kRect, kWhite, 3, kAllCorners, 2);
    EXPECT_EQ(LastCall().bounds, RectF(11, 21, 38, 28));
    EXPECT_EQ(LastCall().pen.width, 2);

    // The rectangle becomes a line along its middle, y = 10 + 4 / 2, with the height as pen width.
    DrawLineRect(mLimner, RectF(0, 10, 50, 4), kWhite);
    EXPECT_EQ(LastCall().path, "M 0 12 L 50 12");
    EXPECT_EQ(LastCall().pen.width, 4);
}

TEST_F(DrawUtilsTest, APixelFrameIsItsFourSidesOnWholePixelsAndAStrokeElsewhere)
{
    constexpr ColorRGBA kSeeThrough(0, 0, 0, 0.5f);
    // The top and bottom rows take the corners, so the side columns start at 21 and are 30 - 2 =
    // 28 high. A corner painted twice in a half-transparent color would come out darker. The order
    // matters too, as the vectors are compared element by element.
    const std::vector<RectF> sides = {RectF(10, 20, 40, 1), RectF(10, 49, 40, 1), RectF(10, 21, 1, 28),
                                      RectF(49, 21, 1, 28)};
    struct Case {
        const char* name;
        MatrixF transform;
        RectF rect;
        std::vector<RectF> fills; ///< In the surface's pixels; none where the frame is stroked.
    };
    const Case cases[] = {
        {"on whole pixels", MatrixF(), kRect, sides},
        {"moved by whole pixels", MatrixF::Translation(3, -2), kRect.Translated(-3, 2), sides},
        {"moved by half a pixel", MatrixF::Translation(0.5f, 0), kRect, {}},
        {"scaled", MatrixF::Scaling(2, 2), RectF(5, 10, 20, 15), {}},
        {"off whole pixels", MatrixF(), RectF(10.5f, 20, 40, 30), {}},
        {"one pixel wide", MatrixF(), RectF(10, 20, 1, 30), {}},
    };
    for (const Case& frame : cases) {
        SCOPED_TRACE(frame.name);
        RecordingCanvas canvas;
        canvas.Transform(frame.transform);
        DrawPixelFrame(canvas.GetLimner(), frame.rect, kSeeThrough);
        const std::vector<DrawCall>& calls = canvas.GetCalls();
        if (frame.fills.empty()) {
            ASSERT_EQ(calls.size(), 1U);
            EXPECT_EQ(calls[0].kind, DrawKind::Stroke);
            EXPECT_EQ(calls[0].pen.width, 1);
            // Bounds are recorded after the transform, but the pen width before it. In the scaled
            // case (5, 10, 20, 15) deflates to (5.5, 10.5, 19, 14) and maps to (11, 21, 38, 28).
            EXPECT_EQ(calls[0].bounds, frame.transform.Map(frame.rect.Deflated(0.5f, 0.5f)));
            continue;
        }
        std::vector<RectF> painted;
        for (const DrawCall& call : calls) {
            EXPECT_EQ(call.kind, DrawKind::Fill);
            EXPECT_EQ(call.color, kSeeThrough);
            painted.push_back(call.bounds);
        }
        EXPECT_EQ(painted, frame.fills) << "each pixel of the edges once, and no other";
    }
}

TEST_F(DrawUtilsTest, GradientsFollowTheirAngle)
{
    // Angles turn counterclockwise on screen: 90 runs from the bottom edge to the top, and -90
    // equals 270.
    const std::tuple<int, PointF, PointF> cases[] = {
        {0, {10, 20}, {50, 20}},   {90, {10, 50}, {10, 20}},  {180, {50, 20}, {10, 20}},
        {270, {10, 20}, {10, 50}}, {-90, {10, 20}, {10, 50}},
    };
    for (const auto& [angle, start, end] : cases) {
        // 0.3 moves only the middle stop; its color stays the even mix of both ends.
        DrawGradient(mLimner, kRect, kBlack, kWhite, 0.3f, angle);
        const GradientRecord& gradient = LastCall().gradient;
        EXPECT_EQ(std::tie(gradient.start, gradient.end), std::tie(start, end)) << angle;
        EXPECT_THAT(gradient.positions, ElementsAre(0, 0.3f, 1));
        EXPECT_THAT(gradient.colors, ElementsAre(kBlack, ColorRGBA(0.5f, 0.5f, 0.5f), kWhite));
    }

    mCanvas.ClearCalls();
    DrawGradient(mLimner, RectF(0, 0, 0, 10), kBlack, kWhite, 0.5f, kGradientLeftToRight);
    EXPECT_TRUE(mCanvas.GetCalls().empty());
}

TEST_F(DrawUtilsTest, WithoutShadersTheThemeBrightnessPicksOneColor)
{
    mCanvas.SetShadersEnabled(false);
    DrawRoundedGradient(mLimner, kRect, 4, kBlack, kWhite, 0.9f, kGradientBottomToTop);
    EXPECT_THAT(mCanvas.GetKinds(), ElementsAre(DrawKind::Fill));
    EXPECT_EQ(mCanvas.GetColorAt({30, 30}), ColorRGBA(0.25f, 0.25f, 0.25f));
}

TEST_F(DrawUtilsTest, TurnsABarIntoPlace)
{
    // The bar is 2 * 2 = 4 thick and 30 long. The horizontal one is the vertical one turned a
    // quarter clockwise about (100, 200), so it reaches left to x = 70; mirroring moves it to the
    // other side of that point.
    const std::tuple<bool, bool, Rect32> cases[] = {
        {true, false, {100, 200, 4, 30}},
        {true, true, {96, 200, 4, 30}},
        {false, false, {70, 200, 30, 4}},
        {false, true, {70, 196, 30, 4}},
    };
    for (const auto& [vertical, mirrored, bounds] : cases) {
        FillRoundedBar(mLimner, {100, 200}, 2, 30, vertical, mirrored, kWhite);
        EXPECT_EQ(RoundToIntegerRect(LastCall().bounds, RectRounding::Nearest), bounds);
    }
    // The last case is horizontal and mirrored, yet its path is still the upright shape, because
    // paths are recorded before the transform. The negative sweeps cut the inner curves.
    EXPECT_EQ(LastCall().path, "M 100 200 L 102 200 A 102 202 2 270 90 L 104 228 A 102 228 2 0 90 L 100 230 "
                               "A 100 228 2 90 -90 L 102 228 L 102 202 A 100 202 2 0 -90 Z");
}

TEST_F(DrawUtilsTest, ArrowsPointEveryWayWithTheShadowBelow)
{
    const struct {
        bool pressed, vertical, reversed;
        Point32 tip;
        long shadowDrop;
    } cases[] = {
        {false, true, false, {60, 140}, 11},
        {false, true, true, {60, 65}, 11},
        {true, false, false, {83, 103}, 15},
        {true, false, true, {37, 103}, 15},
    };
    const ui::ThemePtr theme = MakeRef<ui::Theme>();
    // Each color carries its own id as red, so the checks below can tell which theme color was
    // used.
    for (int id = ui::kColorArrowTip; id <= ui::kColorArrowShadowPressed; ++id)
        theme->SetColor(id, ColorRGBA(id, 0, 0));

    for (const auto& [pressed, vertical, reversed, tip, shadowDrop] : cases) {
        RecordingCanvas canvas;
        DrawArrowFace(pressed, vertical, reversed, RectF(10, 20, 100, 165), canvas.GetLimner(), theme);
        ASSERT_THAT(canvas.GetKinds(), ElementsAre(DrawKind::Fill, DrawKind::Shade));
        const DrawCall& shadow = canvas.GetCalls()[0];
        const DrawCall& arrow = canvas.GetCalls()[1];
        EXPECT_EQ(Round(arrow.transform.Map(arrow.gradient.start)), tip);
        // The shadow falls straight down in surface pixels, whichever way the arrow points.
        EXPECT_EQ(Round(shadow.bounds.Origin() - arrow.bounds.Origin()), Point32(0, shadowDrop));
        EXPECT_EQ(shadow.color.red, pressed ? 160 : 159);
        EXPECT_EQ(arrow.gradient.colors.front().red, pressed ? 157 : 155);
        EXPECT_EQ(arrow.gradient.colors.back().red, pressed ? 158 : 156);
        // The transform the arrow was drawn under is still set on return.
        EXPECT_EQ(canvas.GetTransform(), arrow.transform);
    }

    DrawArrowFace(false, true, false, RectF(0, 0, 15, 0), mLimner, theme);
    EXPECT_TRUE(mCanvas.GetCalls().empty());
}

TEST_F(DrawUtilsTest, PlacesAndShortensAString)
{
    const std::pair<TextAlignment, float> cases[] = {
        {TextAlignment::Left, 10}, {TextAlignment::Center, 30}, {TextAlignment::Right, 50}};
    for (const auto& [alignment, x] : cases) {
        DrawString(mLimner, L"Face", kBlack, L"abcdefghij", kRect, 10, alignment, TextTruncation::EndEllipsis,
                   /*showUnderline=*/false, /*mnemonic=*/true, 0, L"Bold");
        const DrawCall call = mCanvas.GetTextCall(L"abcd...");
        EXPECT_EQ(call.anchor, PointF(x, 39));
        EXPECT_EQ(call.fontFamily + call.fontStyle, L"FaceBold");
    }

    DrawString(mLimner, L"Face", kBlack, nullptr, kRect, 10, TextAlignment::Left, TextTruncation::End);
    DrawString(mLimner, L"Face", kBlack, L"a", kRect, 0, TextAlignment::Left, TextTruncation::End);
    // Just the three strings from the loop: the null string and the zero size added nothing, and
    // no underline was drawn.
    EXPECT_THAT(mCanvas.GetKinds(), ElementsAre(DrawKind::Text, DrawKind::Text, DrawKind::Text));
}

TEST_F(DrawUtilsTest, AShadowHasItsOwnUnderline)
{
    DrawTextWithShadow(mLimner, L"Face", kBlack, kWhite, L"abc", kRect, 10, -1, TextAlignment::Left,
                       TextTruncation::None, /*mnemonic=*/true, /*showUnderline=*/true, 1);
    // Both layers of the engraving are drawn alike, their underlines too.
    const ColorRGBA shadow = GetEngravingLayerColor(kWhite), text = GetEngravingLayerColor(kBlack);
    ASSERT_THAT(mCanvas.GetColors(), ElementsAre(shadow, shadow, text, text));
    const std::vector<DrawCall>& calls = mCanvas.GetCalls();
    // Character 1 is underlined, from x = 10 + 5 to 20. Each layer draws its underline before its
    // text, and the offset of -1 puts the shadow's pair one unit higher.
    EXPECT_EQ(calls[0].path, "M 15 40 L 20 40 Z");
    EXPECT_EQ(calls[1].anchor, PointF(10, 38));
    EXPECT_EQ(calls[2].path, "M 15 41 L 20 41 Z");
    EXPECT_EQ(calls[3].anchor, PointF(10, 39));
}

TEST_F(DrawUtilsTest, AShadowEndsWhereItsShortenedTextEnds)
{
    const std::pair<TextAlignment, const wchar_t*> cases[] = {
        {TextAlignment::Left, L"abc"}, {TextAlignment::Center, L"abcdefghijklmnop"}, {TextAlignment::Right, L"ab"}};
    DrawString(mLimner, L"Face", kBlack, L"abc", kRect, 10, TextAlignment::Left, TextTruncation::None);
    // A copy, since the loop clears the recorded calls. It is the clip of a plain string, which
    // the text above the shadow must keep.
    const RectF unclipped = LastCall().clip;
    for (const auto& [alignment, text] : cases) {
        SCOPED_TRACE(text);
        mCanvas.ClearCalls();
        DrawTextWithShadow(mLimner, L"Face", kBlack, kWhite, text, kRect, 10, 1, alignment,
                           TextTruncation::EndEllipsis);
        const std::vector<DrawCall> calls = mCanvas.GetCalls(DrawKind::Text);
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].clip, calls[0].bounds);
        EXPECT_EQ(calls[1].clip, unclipped) << "the text itself";
    }
}

} // namespace
} // namespace qelui::utils
