/*
 * Drives the square, slider and chip views with simulated mouse and keyboard input, and paints
 * them onto a recording canvas. A view turns input into a candidate model and passes it to the
 * host above it; RecordingHost stores the candidate, so the tests compare the list of picks with
 * the expected points. Colours and modes set directly on a view move its marker, which the
 * painting tests then look for among the recorded draw calls. Input points are in view
 * coordinates, while picks and markers count from the field, so expected values differ by the
 * field's inset: 2 in the square and chip, 8 down the slider.
 */
#include <qelui/drawing/resources/CursorID.h>
#include <qelui/drawing/theme/UI_Color.h>
#include <qelui/sharedviews/colorpicker/ColorPickerCaptures.h>
#include <qelui/sharedviews/colorpicker/ColorPickerChipView.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/Cursors.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/PainterCheck.h>

#include <cmath>
#include <limits>

namespace qelui::sharedui {
namespace {

using namespace limner;
using namespace qelui::testing;
using namespace ui;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

/// Takes each pick into its model, as the colour picker would, and keeps the picks in order.
class RecordingHost : public UI_SubView, public ColorPickerModelHost {
public:
    const ColorPickerModel& GetConstModel() const override { return model; }
    void ModelUpdate(ColorPickerModel* candidate) override
    {
        // A copy is kept, so later changes to the candidate can't alter a pick already recorded.
        picks.push_back(*candidate);
        model = *candidate;
    }

    ColorPickerModel model;
    std::vector<ColorPickerModel> picks;
};

/// A square, a slider and a chip in a host, where the colour picker puts them.
class ColorPickerViewsTest : public ControlTest {
protected:
    // Members are initialised in the order of declaration, so the host must stay ahead of the
    // views placed in it.
    boost::intrusive_ptr<RecordingHost> mHost = mWindow->Add<RecordingHost>({0, 0, 400, 300});
    ColorPickerSquareViewPtr mSquare = AddChild<ColorPickerSquareView>(*mHost, {4, 4, 260, 260});
    // The strip starts 8 below the view's top and the square's field 2 below its own. With tops at
    // -2 and 4, both begin at 6 in the host, so their rows line up.
    ColorPickerSliderViewPtr mSlider = AddChild<ColorPickerSliderView>(*mHost, {268, -2, 34, 272});
    ColorPickerChipViewPtr mChip = AddChild<ColorPickerChipView>(*mHost, {308, 4, 64, 72});

    std::vector<PointF> SquarePicks() const
    {
        std::vector<PointF> points;
        for (const ColorPickerModel& pick : mHost->picks)
            points.push_back(pick.GetSquareViewCoords());
        return points;
    }
};

TEST_F(ColorPickerViewsTest, AClickPicksOnceAndADragFollowsInsideTheField)
{
    MessageLog log(*mSquare);
    // The press and the release at one point lead to a single pick, although the control reports
    // begin, continue and finish. 50 - 2 and 60 - 2 give (48, 58).
    mInput.Click(*mSquare, {50, 60});
    EXPECT_EQ(SquarePicks(), std::vector{PointF(48, 58)});
    EXPECT_EQ(log.Take(), "begin continue finish changed");

    mHost->picks.clear();
    // The end, (-42, 398) counted from the field, lies outside on both axes; each coordinate is
    // clamped on its own.
    mInput.Drag(*mSquare, {10, 10}, {-40, 400});
    ASSERT_FALSE(mHost->picks.empty());
    EXPECT_EQ(SquarePicks().back(), PointF(0, 255)) << "the nearest edge of the field";
    for (const PointF& point : SquarePicks()) {
        EXPECT_TRUE(point.x >= 0 && point.x <= 255 && point.y >= 0 && point.y <= 255) << point;
    }
    EXPECT_EQ(log.TakeFolded(), "begin continue finish changed");
}

TEST_F(ColorPickerViewsTest, ArrowKeysMoveThePointDuringADrag)
{
    mSquare->SetColorHSB(0, 0.5, 0.5); // marker at (127.5, 127.5)
    mInput.MoveTo(*mSquare, {100, 100});
    // The press alone picks nothing, so the first pick comes from the arrow key and starts at the
    // marker.
    mInput.Press();
    // Shift steps by 10: 127.5 - 10 = 117.5.
    mInput.PressKey(Key::Up, kShiftKey);
    EXPECT_EQ(SquarePicks(), std::vector{PointF(127.5f, 117.5f)}) << "from the marker, not the corner";
    // The move picks (98, 99), and the next keys go on from there instead of from the last key's
    // point.
    mInput.MoveTo(*mSquare, {100, 101});
    // Control steps by 0.1, a plain key by 1; with Shift and Control together Shift wins, so y
    // goes from 99 to 109.
    mInput.PressKey(Key::Left, kControlKey);
    mInput.PressKey(Key::Right);
    mInput.PressKey(Key::Down, kShiftKey | kControlKey);
    EXPECT_EQ(SquarePicks(), (std::vector{PointF(127.5f, 117.5f), PointF(98, 99), PointF(97.9f, 99), PointF(98.9f, 99),
                                          PointF(98.9f, 109)}));
    mInput.Release();

    mHost->picks.clear();
    mInput.MoveTo(*mSlider, {10, 100});
    mInput.Press();
    // Left yields no pick on the slider; Up moves from the marker at 255 to 254.
    mInput.PressKey(Key::Left);
    mInput.PressKey(Key::Up);
    // The release picks the pressed point, 100 - 8 = 92, since no mouse move had picked it before.
    mInput.Release();
    ASSERT_EQ(mHost->picks.size(), 2u) << "the key, then the release without a move";
    EXPECT_EQ(mHost->picks[0].GetSliderViewCoords(), PointF(8, 254)) << "hue 0 sits at the bottom";
    EXPECT_EQ(mHost->picks[1].GetSliderViewCoords(), PointF(10, 92));
}

TEST_F(ColorPickerViewsTest, EscapeRestoresThePointFromBeforeTheDrag)
{
    struct Case {
        const char* how;
        bool moveMouse, pressKey;
    };
    for (const Case& c : {Case{"by mouse", true, false}, Case{"by key only", false, true}}) {
        // Set anew for each case, so that both start from the same marker and don't depend on
        // where the last drag ended.
        mSquare->SetColorHSB(0, 0.2, 0.6);
        const PointF start = mSquare->GetMarker();
        mHost->picks.clear();
        MessageLog log(*mSquare);
        mInput.MoveTo(*mSquare, {30, 30});
        mInput.Press();
        if (c.moveMouse)
            mInput.MoveTo(*mSquare, {90, 40});
        if (c.pressKey)
            mInput.PressKey(Key::Down);
        mInput.PressKey(Key::Escape);
        mInput.Release();
        // One pick for the change and one for taking it back; the release after Escape adds none.
        ASSERT_EQ(mHost->picks.size(), 2u) << c.how;
        EXPECT_EQ(mHost->picks.back().GetSquareViewCoords(), start) << c.how;
        // The case with a mouse move logs one continue more than the case with a key. A cancelled
        // drag ends without finish or changed.
        EXPECT_EQ(log.Take(), c.moveMouse ? "begin continue continue cancel" : "begin continue cancel") << c.how;
    }
    mHost->picks.clear();
    mInput.MoveTo(*mSquare, {30, 30});
    mInput.Press();
    mInput.PressKey(Key::Escape);
    mInput.Release();
    EXPECT_TRUE(mHost->picks.empty()) << "nothing to take back";
}

TEST_F(ColorPickerViewsTest, TheChipPicksItsPointWithAnyButton)
{
    mInput.Click(*mChip, {20, 60}, MouseButton::Right);
    ASSERT_EQ(mHost->picks.size(), 1u);
    EXPECT_EQ(mHost->picks[0].GetChipViewCoords(), PointF(18, 58));
}

TEST_F(ColorPickerViewsTest, AViewOutsideAHostRaisesWhenItPicks)
{
    // These two sit directly in the window, so no ColorPickerModelHost is above them when they
    // pick.
    const auto alone = mWindow->Add<ColorPickerChipView>({10, 280, 64, 72});
    const auto square = mWindow->Add<ColorPickerSquareView>({100, 0, 260, 260});
    for (ui::UI_Node* view : std::initializer_list<ui::UI_Node*>{alone.get(), square.get()}) {
        StdString key;
        try {
            mInput.Click(*view, {10, 10});
        } catch (const qelcore::config::Error& error) {
            key = error.GetKey();
        }
        // The error may leave Click as an exception or be collected on the way; either route fills
        // the key.
        for (const qelcore::config::Error& error : mErrors.Take())
            key = error.GetKey();
        EXPECT_EQ(key, qelcore::config::kInvalidTypeConversionKey);
    }
}

TEST_F(ColorPickerViewsTest, AViewTakenOutOfItsHostDuringADragStopsPicking)
{
    mInput.MoveTo(*mSquare, {30, 30});
    mInput.Press();
    mInput.MoveTo(*mSquare, {40, 30});
    ASSERT_EQ(mHost->picks.size(), 1u);
    // The drag is still on when the view changes parents. Its new parent is no host, yet the move,
    // Escape and release must neither pick nor raise the conversion error that a fresh click there
    // would.
    mHost->ChildRemove(mSquare);
    mWindow->ChildPushBack(mSquare);
    mInput.MoveTo(*mSquare, {50, 30});
    mInput.PressKey(Key::Escape);
    mInput.Release();
    EXPECT_EQ(mHost->picks.size(), 1u);
    EXPECT_TRUE(mErrors.Take().empty());
}

TEST_F(ColorPickerViewsTest, MarkersFollowTheModeAndCountNaNAsZero)
{
    struct Case {
        TamixColorPickerMode mode;
        ColorRGBA color;
        PointF square;
        float slider;
    };
    // Case two has blue 0.6 * 255 = 153 across and green (1 - 0.2) * 255 = 204 down, with red 1 at
    // the slider's top. Case four is hue 240, 240 / 360 * 255 = 170. In the last one a blue of 2
    // is clamped to 255, and the NaN channels count as 0, which is the bottom.
    for (const Case& c : {
             Case{TamixColorPickerMode::Hue, {1, 0, 0}, {255, 0}, 255},
             Case{TamixColorPickerMode::Red, {1, 0.2f, 0.6f}, {153, 204}, 0},
             Case{TamixColorPickerMode::Blue, {0.2f, 1, 0}, {51, 0}, 255},
             Case{TamixColorPickerMode::Saturation, {0, 0, 1}, {170, 0}, 0},
             Case{TamixColorPickerMode::Red, {kNaN, kNaN, 2}, {255, 255}, 255},
         }) {
        mSquare->SetMode(c.mode);
        mSlider->SetMode(c.mode);
        mSquare->SetColorRGB(c.color);
        mSlider->SetColorRGB(c.color);
        EXPECT_EQ(mSquare->GetMarker(), c.square) << static_cast<int>(c.mode);
        EXPECT_EQ(mSlider->GetMarker().y, c.slider) << static_cast<int>(c.mode);
    }
    // Given as HSB, NaN leaves both marker coordinates at 0, the upper left corner, unlike the NaN
    // green above, which put y at 255.
    mSquare->SetColorHSB(kNaN, kNaN, kNaN);
    EXPECT_EQ(mSquare->GetMarker(), PointF(0, 0)) << "no number counts as 0";
    Paint(*mSquare);
}

TEST_F(ColorPickerViewsTest, TheSquareRendersOnlyWhenItsGradientChanges)
{
    int managed = 0;
    auto manage = boost::make_shared<ColorManageFunction>(
        [&](void* pixels, PixelLayout layout, long width, long height, long rowBytes) {
            ++managed;
            EXPECT_NE(pixels, nullptr);
            EXPECT_EQ(layout, PixelLayout::BGRA);
            // Rows are packed without padding: 256 pixels of 4 bytes make 1024.
            EXPECT_EQ(std::tuple(width, height, rowBytes), std::tuple(256L, 256L, 1024L));
        });
    mSquare->SetMode(TamixColorPickerMode::Red);
    mSquare->SetColorRGB({0.5f, 0.1f, 0.1f});
    Paint(*mSquare);
    EXPECT_EQ(mSquare->GetRenderingCount(), 1u);
    mSquare->InstallColorManageFunction(manage);
    Paint(*mSquare);
    EXPECT_EQ(managed, 0) << "installed after the rendering, it waits for the next";

    // In red mode the gradient depends on red alone. The new green and blue only move the marker,
    // so the kept picture is still right.
    mSquare->SetColorRGB({0.5f, 0.9f, 0.3f}); // moves the marker, keeps the red
    Paint(*mSquare);
    EXPECT_EQ(mSquare->GetRenderingCount(), 1u);
    mSquare->SetColorRGB({0.6f, 0.9f, 0.3f});
    // The changed red forces the second rendering, which is the first to pass through the
    // function; the repeated paint reuses it.
    Paint(*mSquare);
    Paint(*mSquare);
    EXPECT_EQ(mSquare->GetRenderingCount(), 2u);
    EXPECT_EQ(managed, 1);

    // Hue mode is rendering three. Going back to red mode is the fourth, even though its red is
    // still 0.6.
    mSquare->SetMode(TamixColorPickerMode::Hue);
    Paint(*mSquare);
    mSquare->SetMode(TamixColorPickerMode::Red);
    Paint(*mSquare);
    EXPECT_EQ(mSquare->GetRenderingCount(), 4u) << "a pass of the other family forgets the last rendering";

    int sliderManaged = 0;
    mSlider->InstallColorManageFunction(
        boost::make_shared<ColorManageFunction>([&](void*, PixelLayout, long width, long height, long rowBytes) {
            ++sliderManaged;
            EXPECT_EQ(std::tuple(width, height, rowBytes), std::tuple(18L, 256L, 72L));
        }));
    Paint(*mSlider);
    Paint(*mSlider);
    EXPECT_EQ(sliderManaged, 2) << "the slider renders at every drawing";
}

TEST_F(ColorPickerViewsTest, AnEmptyColourManageFunctionCountsAsNone)
{
    // The pointer is set but the function behind it is empty, so testing the pointer alone would
    // not keep the views from calling it.
    mSquare->InstallColorManageFunction(boost::make_shared<ColorManageFunction>());
    mSlider->InstallColorManageFunction(boost::make_shared<ColorManageFunction>());
    mChip->InstallColorManageFunction(boost::make_shared<ChipColorManageFunction>());
    // Gives the square a gradient to render, as it consults the function only then.
    mSquare->SetColorRGB({0.3f, 0.3f, 0.3f});
    EXPECT_NO_THROW(Paint(*mSquare));
    EXPECT_NO_THROW(Paint(*mSlider));
    EXPECT_NO_THROW(Paint(*mChip));
}

TEST_F(ColorPickerViewsTest, TheSquarePaintsFieldMarkerAndFrame)
{
    // The theme's colours carry their identifiers, so a recorded stroke tells which theme colour
    // it was drawn with.
    SetTheme(*mHost, MakeColorIdTheme());
    struct Case {
        bool enabled;
        ColorRGBA color;
        float markerGrey;
    };
    // The marker's ring is black on the light colour and white on the dark ones. Disabling changes
    // only the alpha, to a quarter.
    for (const Case& c :
         {Case{true, {0.9f, 0.9f, 0.9f}, 0}, Case{true, {0.1f, 0.2f, 0.1f}, 1}, Case{false, {0.1f, 0.2f, 0.1f}, 1}}) {
        mSquare->UI_SetEnabled(c.enabled);
        mSquare->SetColorRGB(c.color);
        const float alpha = c.enabled ? 1 : 0.25f;
        const RecordingCanvas& canvas = Paint(*mSquare);
        const std::vector<DrawCall> images = canvas.GetCalls(DrawKind::Image);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].bounds, RectF(2, 2, 256, 256));
        EXPECT_EQ(images[0].color.alpha, alpha);
        // The clip reaches one unit beyond the field on each side, so a ring near an edge is cut
        // there.
        EXPECT_EQ(images[0].clip, RectF(1, 1, 258, 258));
        const std::vector<DrawCall> strokes = canvas.GetCalls(DrawKind::Stroke);
        ASSERT_EQ(strokes.size(), 2u);
        const PointF marker = mSquare->GetMarker();
        // The ring has a radius of 5.25 about the marker; the 2 turns field coordinates into view
        // coordinates.
        EXPECT_FLOAT_EQ(strokes[0].bounds.x, marker.x + 2 - 5.25f);
        EXPECT_FLOAT_EQ(strokes[0].bounds.y, marker.y + 2 - 5.25f);
        EXPECT_FLOAT_EQ(strokes[0].bounds.width, 10.5f);
        EXPECT_EQ(strokes[0].color, ColorRGBA(c.markerGrey, c.markerGrey, c.markerGrey, alpha));
        EXPECT_EQ(strokes[0].pen.width, 1);
        EXPECT_EQ(strokes[1].bounds, RectF(1, 1, 258, 258));
        EXPECT_EQ(GetColorId(strokes[1].color), kColorButtonOutline);
        EXPECT_NEAR(strokes[1].color.alpha, (1 - static_cast<float>(kColorButtonOutline) / 1000.0f) * alpha, 1e-6)
            << "the theme's alpha, a quarter of it when disabled";
        EXPECT_EQ(strokes[1].pen.width, 2);
    }
}

TEST_F(ColorPickerViewsTest, TheSliderPaintsStripFrameAndTriangles)
{
    SetTheme(*mHost, MakeColorIdTheme());
    mSlider->SetMode(TamixColorPickerMode::Green);
    mSlider->SetColorRGB({0, 0.6f, 0});
    // Green 0.6 puts the marker at (1 - 0.6) * 255 = 102, so the triangles centre on about 110.
    const float y = 8 + mSlider->GetMarker().y;
    const RecordingCanvas& canvas = Paint(*mSlider);
    const std::vector<DrawCall> images = canvas.GetCalls(DrawKind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].bounds, RectF(8, 8, 18, 256));
    const std::vector<DrawCall> strokes = canvas.GetCalls(DrawKind::Stroke);
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].bounds, RectF(7, 7, 20, 258));
    EXPECT_EQ(strokes[0].pen.width, 2);
    // Both triangles belong to one stroke, so its bounds reach across the strip, from x 1 to 33.
    EXPECT_EQ(strokes[1].bounds, RectF(1, y - 4, 33 - 1, 8)) << "from the left triangle to the right one's tip";
    EXPECT_EQ(strokes[1].pen.width, 1.75f);
    EXPECT_EQ(GetColorId(strokes[1].color), kColorButtonOutline);
}

TEST_F(ColorPickerViewsTest, TheChipShowsBothColoursClampedAndOpaque)
{
    SetTheme(*mHost, MakeColorIdTheme());
    std::vector<ColorRGBA> managed;
    mChip->InstallColorManageFunction(
        boost::make_shared<ChipColorManageFunction>([&](ColorRGBA& color) { managed.push_back(color); }));
    mChip->SetInitColor({0.25f, 0.25f, 0.25f, 1});
    // Red and green lie outside 0 to 1 and are clamped before the function sees them. It still
    // gets the alpha of 0.3, but the fill is drawn with the alpha of the enabled state.
    mChip->SetColor({1.2f, -0.1f, 0.5f, 0.3f});
    for (const bool enabled : {true, false}) {
        mChip->UI_SetEnabled(enabled);
        managed.clear();
        const std::vector<DrawCall> fills = Paint(*mChip).GetCalls(DrawKind::Fill);
        const float alpha = enabled ? 1 : 0.25f;
        ASSERT_EQ(fills.size(), 2u);
        EXPECT_EQ(fills[0].bounds, RectF(2, 2, 60, 34));
        EXPECT_EQ(fills[0].color, ColorRGBA(1, 0, 0.5f, alpha));
        // The initial colour fills the lower half, from 2 + 34 = 36.
        EXPECT_EQ(fills[1].bounds, RectF(2, 36, 60, 34));
        EXPECT_EQ(fills[1].color, ColorRGBA(0.25f, 0.25f, 0.25f, alpha));
        EXPECT_EQ(managed, (std::vector<ColorRGBA>{{1, 0, 0.5f, 0.3f}, {0.25f, 0.25f, 0.25f, 1}}))
            << "new colour first, clamped";
    }
}

TEST_F(ColorPickerViewsTest, TheRingShowsOverTheFieldOnly)
{
    const HCURSOR ring = CursorOf(utility::kCursorRing);
    // Cleared first, so that a ring left from earlier can't pass for one set by this call.
    SetCursor(nullptr);
    EXPECT_TRUE(mSquare->UI_DoCursor(mSquare.get(), {2, 2}, kNoModKeys));
    EXPECT_EQ(GetCursor(), ring);
    // The field covers 2 up to but not including 258, its inset plus 256 on each axis.
    for (const PointF& outside : {PointF(1.5f, 100), PointF(258, 100), PointF(100, 258)})
        EXPECT_FALSE(mSquare->UI_DoCursor(mSquare.get(), outside, kNoModKeys)) << outside;
    // The point is inside the field, but the view named as the target is another one.
    EXPECT_FALSE(mSquare->UI_DoCursor(mHost.get(), {100, 100}, kNoModKeys));
    mSquare->UI_SetEnabled(false);
    EXPECT_FALSE(mSquare->UI_DoCursor(mSquare.get(), {100, 100}, kNoModKeys));
}

} // namespace
} // namespace qelui::sharedui
