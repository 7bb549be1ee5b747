/*
 * Drives the brush shape editor with simulated mouse and keys, and its preview with recorded
 * painting. Most tests aim presses by polar coordinates around the editor's centre, then read the
 * angle, the roundness and the order of the notifications logged for them. Distances turn into
 * roundness as a percentage of the radius, so many expected values are written as fractions of
 * 31.5625. The preview tests paint into a recording canvas and check fill bounds, colours and
 * transforms, in one case after a listener has copied the editor's values across.
 */
#include <qelui/controls/pickers/PickerColors.h>
#include <qelui/controls/pickers/UI_BrushShape.h>
#include <qelui/controls/pickers/UI_BrushShapePreview.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/PainterCheck.h>

#include <cmath>
#include <numbers>

namespace qelui::controls {
namespace {

using namespace limner;
using namespace qelui::testing;
using namespace ui;

constexpr double kDegree = std::numbers::pi / 180;

// Compares four of the six elements. In a pure rotation the other two repeat m11 and the negated
// m12, so these settle both the turn and the point it turns about.
void ExpectRotation(const MatrixF& matrix, float degrees, const PointF& center)
{
    const MatrixF expected = MatrixF::Rotation(degrees, center);
    for (const auto& [actual, wanted] : {std::pair(matrix.m11, expected.m11), std::pair(matrix.m12, expected.m12),
                                         std::pair(matrix.dx, expected.dx), std::pair(matrix.dy, expected.dy)})
        EXPECT_NEAR(actual, wanted, 1e-4) << "for a turn of " << degrees << " degrees";
}

/// An editor 101 pixels square, away from its window's corner: its centre is (50.5, 50.5) in its own coordinates,
/// its radius 31.5625, and at a roundness of 100 its dots lie 32 pixels above and below the centre.
class BrushShapeTest : public ControlTest {
protected:
    // The member initialisers have run by now, so mShape exists. A test that changes the frame
    // calls Init again before it reads the centre or the radius.
    BrushShapeTest() { mShape->Init(); }

    /// The point at that distance from the centre, in that direction counter-clockwise from the right.
    PointF Towards(double degrees, double distance = 40) const
    {
        // Window y grows downwards, so the sine is subtracted to make positive angles run
        // counter-clockwise. The default distance of 40 lies beyond the dots' 32 pixels, so a
        // press there turns the axis instead of taking a dot.
        const PointF center = mShape->GetCenter();
        return {static_cast<float>(center.x + distance * std::cos(degrees * kDegree)),
                static_cast<float>(center.y - distance * std::sin(degrees * kDegree))};
    }

    UI_BrushShapePtr mShape = mWindow->Add<UI_BrushShape>({60, 30, 101, 101});
    // Holds for the starting shape only: once the roundness changes, the dots move with it.
    const PointF kUpperDot{50.5f, 18.5f};
};

TEST_F(BrushShapeTest, FitsTheLargestOddSquareOfItsOwnFrame)
{
    // The largest odd square in 100 by 60 has a side of 59. It starts at whole pixels, 20 across
    // and 0 down, which puts the centre at 49.5 and 29.5. The radius is 5/16 of the side: 59 *
    // 0.3125 = 18.4375.
    mShape->UI_SetLocalRectF({70, 20, 100, 60});
    mShape->Init();
    EXPECT_EQ(mShape->GetCenter(), PointF(49.5f, 29.5f));
    EXPECT_EQ(mShape->GetRadius(), 18.4375);

    // Frames with no room for a square: narrower than a pixel, not a number, and empty. The radius
    // becomes 0, so a drag has no length to measure the roundness against and must leave it at
    // 100.
    for (const RectF& frame : {RectF(70, 20, 0.5f, 60), RectF(70, 20, std::nanf(""), 60), RectF(70, 20, 0, 0)}) {
        mShape->UI_SetLocalRectF(frame);
        mShape->Init();
        EXPECT_EQ(mShape->GetRadius(), 0);
        mInput.Drag(*mShape, {0, 0}, {0, -5});
        EXPECT_EQ(mShape->GetRoundness(), 100) << "a drag from the dot on the centre changes nothing";
        Paint(*mShape);
    }
}

TEST_F(BrushShapeTest, APressTurnsTheAxisAndTheDragTurnsItOn)
{
    MessageLog log(*mShape);
    mInput.Click(*mShape, Towards(45));
    EXPECT_NEAR(mShape->GetAngle(), 45, 0.01);
    // The first four words belong to the change of angle made by the press. The closing "begin
    // finish changed" comes even when the angle stays the same, as the last click of this test
    // shows.
    EXPECT_EQ(log.Take(), "changed begin continue finish begin finish changed");

    mInput.Drag(*mShape, Towards(90), Towards(-120));
    EXPECT_NEAR(mShape->GetAngle(), -120, 0.01);
    EXPECT_EQ(log.TakeFolded(), "changed begin continue finish begin continue finish changed");

    mInput.Click(*mShape, Towards(-120));
    EXPECT_EQ(log.Take(), "begin finish changed") << "the same angle again is no change";
}

TEST_F(BrushShapeTest, FollowsARealDragOfTheMouse)
{
    InputDriver input(*mWindow, InputRoute::System);
    MessageLog log(*mShape);
    // System input lands on whole pixels, so the results carry tolerances. One pixel is 100 /
    // 31.5625, about 3.2 percent of roundness, and half a pixel sideways at a distance of 40 is
    // about 0.7 degrees.
    input.Drag(*mShape, kUpperDot, Towards(90, 31.5625 * 0.75));
    EXPECT_NEAR(mShape->GetRoundness(), 75, 100 / 31.5625) << "within a pixel";
    input.Drag(*mShape, Towards(0), Towards(135));
    EXPECT_NEAR(mShape->GetAngle(), 135, 1);
    // The first four words come from the drag of the dot, whose press changes nothing by itself.
    // The rest come from the turn, where press and drag each report a change.
    EXPECT_EQ(log.TakeFolded(),
              "begin continue finish changed changed begin continue finish begin continue finish changed");
}

TEST_F(BrushShapeTest, ShiftSnapsTheAngleFromSevenDegreesPastAStep)
{
    mInput.HoldModKeys(kShiftKey);
    struct Case {
        double pressed, snapped;
    };
    // Steps are 15 degrees apart. A press at 7.5 falls back to 0 while 8 goes on to 15; 52 is 7
    // past 45 and returns, 54 is 9 past and goes on to 60. Negative angles mirror this, so -8.5
    // goes to -15. Snapped values are exact, hence the comparison without tolerance.
    for (const Case& press : {Case{8, 15}, Case{7.5, 0}, Case{-8.5, -15}, Case{54, 60}, Case{52, 45}, Case{179, 180}}) {
        mInput.Click(*mShape, Towards(press.pressed));
        EXPECT_EQ(mShape->GetAngle(), press.snapped) << "pressed at " << press.pressed;
    }
}

TEST_F(BrushShapeTest, ADragFromADotFlattensTheEllipse)
{
    MessageLog log(*mShape);
    mInput.MoveTo(*mShape, kUpperDot);
    mInput.Press();
    EXPECT_EQ(mShape->GetRoundness(), 100) << "the press alone changes nothing";
    EXPECT_EQ(mShape->GetAngle(), 0);
    // Roundness is the pointer's distance from the centre over the radius, so half the radius
    // gives 50.
    mInput.MoveTo(*mShape, Towards(90, 31.5625 / 2));
    mInput.Release();
    EXPECT_NEAR(mShape->GetRoundness(), 50, 0.01);
    EXPECT_EQ(log.TakeFolded(), "begin continue finish changed");

    // The dots follow the roundness, and the lower one now lies 16 pixels below the centre.
    mInput.Drag(*mShape, {50.5f, 66.5f}, Towards(-90, 31.5625 * 0.25));
    EXPECT_NEAR(mShape->GetRoundness(), 25, 0.01);

    mInput.HoldModKeys(kShiftKey);
    // Shift snaps to steps of 10, with 45 going up to 50 and 44.9 down to 40. The 200 percent drag
    // ends 63.125 pixels below the centre, at y 113.625 and so outside the frame: the drag has to
    // go on there, and the value stops at 100.
    for (const auto& [percent, snapped] : {std::pair(44.9, 40.0), std::pair(45.0, 50.0), std::pair(200.0, 100.0)}) {
        // Each pass starts where the lower dot lies for the roundness the previous pass left.
        mInput.Drag(*mShape, Towards(-90, 31.5625 * mShape->GetRoundness() / 100),
                    Towards(-90, 31.5625 * percent / 100));
        EXPECT_EQ(mShape->GetRoundness(), snapped) << "dragged to " << percent;
    }
}

TEST_F(BrushShapeTest, EscapeDuringADragPutsTheValueBack)
{
    MessageLog log(*mShape);
    mInput.MoveTo(*mShape, kUpperDot);
    mInput.Press();
    mInput.MoveTo(*mShape, mShape->GetCenter());
    EXPECT_EQ(mShape->GetRoundness(), 0);
    // Escape ends the gesture: it restores the roundness from before the press, and the release
    // that follows adds neither "finish" nor "changed" to the log.
    mInput.PressKey(Key::Escape);
    mInput.Release();
    EXPECT_EQ(mShape->GetRoundness(), 100);
    EXPECT_EQ(log.TakeFolded(), "begin continue cancel");
}

TEST_F(BrushShapeTest, SettersClampAndAnswerWhetherAnythingChanged)
{
    // The answer compares the clamped value with the current one: 200 becomes 180 and is a change
    // from 0, after which 180 is none. NaN is refused and leaves the angle alone.
    EXPECT_TRUE(mShape->SetAngle(200));
    EXPECT_EQ(mShape->GetAngle(), 180);
    EXPECT_FALSE(mShape->SetAngle(180));
    EXPECT_FALSE(mShape->SetAngle(std::nan("")));
    EXPECT_TRUE(mShape->SetRoundness(-5));
    EXPECT_EQ(mShape->GetRoundness(), 0);
    mInput.Click(*mShape, mShape->GetCenter());
    EXPECT_EQ(mShape->GetRoundness(), 0) << "both dots sit on the centre, and take the press";

    // An unknown angle reads as 0 and an unknown roundness as 100, whatever they were before (180
    // and 0 here). Callers must ask whether the value is known to tell these from real ones. Each
    // unknown value adds one text to the painting.
    mShape->SetAngleUnknown();
    EXPECT_EQ(mShape->GetAngle(), 0);
    EXPECT_EQ(mShape->IsAngleknown(), 0.0);
    EXPECT_EQ(Paint(*mShape).GetTexts(), std::vector<UTF16String>{L"?"});
    mShape->SetRoundnessUnknown();
    EXPECT_EQ(mShape->GetRoundness(), 100);
    EXPECT_FALSE(mShape->IsRoundnessKnown());
    EXPECT_EQ(Paint(*mShape).GetTexts().size(), 2);
    EXPECT_TRUE(mShape->SetAngle(0)) << "a known value, though the same";
    EXPECT_EQ(mShape->IsAngleknown(), 1.0);
}

TEST_F(BrushShapeTest, DrawsOnWhiteAndNothingWhenDisabled)
{
    // The library's palette gives the editor's own colours their look on paper.
    EXPECT_EQ(mShape->GetThemeColor(kBrushShapeField), ColorRGBA(1, 1, 1, 1));
    EXPECT_EQ(mShape->GetThemeColor(kBrushShapeInk), ColorRGBA(0, 0, 0, 1));
    EXPECT_NEAR(mShape->GetThemeColor(kBrushShapeAxis).red, 0.5f, 0.01f);
    const auto& fills = Paint(*mShape).GetCalls(DrawKind::Fill);
    ASSERT_FALSE(fills.empty());
    // The field is filled first and covers the whole frame, in the editor's own coordinates.
    // Whatever is drawn later lies on top of it.
    EXPECT_EQ(fills.front().color, mShape->GetThemeColor(kBrushShapeField));
    EXPECT_EQ(fills.front().bounds, RectF(0, 0, 101, 101));
    // Disabled, the editor records no drawing call at all, not even the field, and a press leaves
    // the angle at 0.
    mShape->SetDisabled(true);
    EXPECT_TRUE(Paint(*mShape).GetCalls().empty());
    MessageLog log(*mShape);
    mInput.Click(*mShape, Towards(45));
    EXPECT_EQ(mShape->GetAngle(), 0);
}

TEST_F(BrushShapeTest, EachPartTakesItsThemeColourInEachState)
{
    // This theme gives each colour id a colour from which GetColorId reads the id back, so a part
    // drawn with the wrong id shows up even where two ids share a look in the normal palette.
    SetTheme(*mShape, MakeColorIdTheme());
    struct Case {
        const char* name;
        bool border;
        bool unknown;
        /// The ids of the strokes in order: the axes, the two dots, the ellipse, and the frame last when it is drawn.
        std::vector<std::size_t> strokes;
    };
    const std::size_t axis = kBrushShapeAxis, ink = kBrushShapeInk;
    // With the border shown, one more ink stroke comes ahead of the axis stroke. An unknown angle
    // leaves the strokes as they are and only adds a text.
    const Case cases[] = {
        {"plain", false, false, {axis, ink, ink, ink}},
        {"framed", true, false, {ink, axis, ink, ink, ink}},
        {"unknown", false, true, {axis, ink, ink, ink}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One editor serves all cases, so border and angle are set again in each pass to undo what
        // the previous one left.
        mShape->SetShowBorder(c.border);
        if (c.unknown)
            mShape->SetAngleUnknown();
        else
            mShape->SetAngle(30);
        const RecordingCanvas& canvas = Paint(*mShape);
        const auto fills = canvas.GetCalls(DrawKind::Fill);
        ASSERT_FALSE(fills.empty());
        EXPECT_EQ(GetColorId(fills.front().color), static_cast<std::size_t>(kBrushShapeField));
        for (std::size_t index = 1; index < fills.size(); ++index)
            EXPECT_EQ(GetColorId(fills[index].color), ink) << "the handle dots";
        std::vector<std::size_t> strokes;
        for (const DrawCall& stroke : canvas.GetCalls(DrawKind::Stroke))
            strokes.push_back(GetColorId(stroke.color));
        EXPECT_EQ(strokes, c.strokes);
        const auto texts = canvas.GetCalls(DrawKind::Text);
        EXPECT_EQ(texts.size(), c.unknown ? 1u : 0u);
        for (const DrawCall& text : texts)
            EXPECT_EQ(GetColorId(text.color), ink) << "the mark of an unknown angle";
    }
}

TEST_F(BrushShapeTest, APreviewFedFromTheEditorFollowsAndShrinksTheTipThatOutgrowsIt)
{
    const auto preview = mWindow->Add<UI_BrushShapePreview>({200, 30, 60, 60}, 0, 100, 10, 0, 0, 0, false);
    std::vector<double> scales;
    preview->SetScaleChangedNotifyFunction(
        MakeSharedFunction<void(double)>([&](double scale) { scales.push_back(scale); }));
    // The editor does not know the preview. This listener copies both values on each interactive
    // change, so the drag below hands over the roundness and the click after it the angle.
    mShape->NotifyWhenChangedInteractively(MakeListener([&] {
        preview->SetAngle(mShape->GetAngle());
        preview->SetRoundness(mShape->GetRoundness());
    }));

    mInput.Drag(*mShape, kUpperDot, Towards(90, 31.5625 / 2));
    mInput.Click(*mShape, Towards(30));
    // Without variations the brush shape is the last fill. The call is returned by value, so it
    // stays valid through later paints.
    const auto shapeFill = [&] { return Paint(*preview).GetCalls(DrawKind::Fill).back(); };
    const DrawCall small = shapeFill();
    EXPECT_EQ(small.color, preview->GetThemeColor(kBrushPreviewShape));
    // The editor counts angles counter-clockwise, but a positive matrix rotation turns clockwise
    // on a y-down canvas. An angle of 30 therefore becomes a rotation of -30 about the preview's
    // middle.
    ExpectRotation(small.transform, -30, {30, 30});
    EXPECT_NE(small.path, "");

    // The room is the smaller of a third of the width and the height inside the frame, less 6: 14 pixels here.
    for (const auto& [diameter, scale] : {std::pair(14.0, 1.0), std::pair(20.0, 0.5), std::pair(40.0, 0.25),
                                          std::pair(200.0, 1.0 / 16), std::pair(-5.0, 1.0)}) {
        preview->SetDiameter(diameter);
        Paint(*preview);
        EXPECT_EQ(preview->GetScale(), scale) << "for a diameter of " << diameter;
    }
    // One paint in shapeFill and five in the loop. The function runs even when the scale has not
    // moved, as in the first two paints, which both give 1.
    EXPECT_EQ(scales.size(), 6) << "told at every paint";

    // No number of halvings makes an infinite diameter fit, so the scale must end at 0 instead of
    // being searched for without end.
    preview->SetDiameter(INFINITY);
    preview->SetRoundness(std::nan(""));
    Paint(*preview);
    EXPECT_EQ(preview->GetScale(), 0);

    // A function that its owner emptied is passed by.
    auto emptied = MakeSharedFunction<void(double)>([](double) {});
    preview->SetScaleChangedNotifyFunction(emptied);
    emptied->clear();
    EXPECT_NO_THROW(Paint(*preview));
}

TEST_F(BrushShapeTest, APreviewShowsTheVariationAtBothSides)
{
    // The 90 pixels split into three columns centred at 15, 45 and 75: the minus shape, the brush
    // itself and the plus shape. The diameter is 10 with a variation of -4, giving 14 on the left
    // and 6 on the right.
    const auto preview = mWindow->Add<UI_BrushShapePreview>({200, 30, 90, 60}, 0, 150, 10, 0, 60, -4, true);
    SetTheme(*preview, MakeColorIdTheme());
    auto fills = Paint(*preview).GetCalls(DrawKind::Fill);
    ASSERT_EQ(fills.size(), 4);
    std::vector<std::size_t> ids;
    for (const DrawCall& fill : fills)
        ids.push_back(GetColorId(fill.color));
    EXPECT_EQ(ids, (std::vector<std::size_t>{376, 377, 378, 378}));
    EXPECT_EQ(fills[0].bounds, RectF(1, 1, 88, 58));
    EXPECT_EQ(fills[1].bounds, RectF(40, 25, 10, 10)) << "a roundness above 100 draws a circle";
    EXPECT_EQ(fills[2].color, preview->GetThemeColor(kBrushPreviewVariation));
    EXPECT_EQ(fills[2].bounds.width, 14) << "the minus shape subtracts a negative variation";
    // The roundness variation works on the unclamped 150: 150 - 60 gives 90 percent, and 150 + 60
    // is capped at 100, a circle. Clamping to 100 first would give 40 percent on the left.
    EXPECT_NEAR(fills[2].bounds.height, 14 * 0.9, 1e-4);
    EXPECT_EQ(fills[3].bounds, RectF(72, 27, 6, 6));

    preview->SetRoundness(60);
    preview->SetRoundnessVariation(20);
    preview->SetAngleVariation(20);
    fills = Paint(*preview).GetCalls(DrawKind::Fill);
    ASSERT_EQ(fills.size(), 4);
    EXPECT_EQ(fills[1].bounds, RectF(40, 27, 10, 6));
    // The minus shape has an angle of 0 - 20, which on the y-down canvas is a rotation of +20. The
    // plus shape is its mirror image.
    ExpectRotation(fills[2].transform, 20, {15, 30});
    ExpectRotation(fills[3].transform, -20, {75, 30});
}

} // namespace
} // namespace qelui::controls
