/*
 * Checks the images that fill a colour ramp with its gradient, and the ramp slider that shows
 * them. The image tests convert a ramp into a prefilled byte buffer and compare the pixels, for
 * whole areas, parts, both orientations and refused input. The slider tests use a ramp in a test
 * window and look at its ticks, its thumb and the recorded drawing. The last test skips the
 * control and hands DrawSlider its parameters directly, so that each rectangle can be worked out
 * from the strip.
 */
#include <qelui/controls/sliders/UI_ColorRamp.h>
#include <qelui/drawing/color/DestinationProfile.h>
#include <qelui/testing/ControlTest.h>

#include <gmock/gmock.h>

#include <cstdint>
#include <vector>

namespace qelui::controls {
namespace {

using namespace limner;
using namespace qelui::testing;
using ::testing::Each;
using ::testing::ElementsAre;
using Bytes = std::vector<std::uint8_t>;

// Fills a buffer before the conversion. A test that expects no output checks that each byte still
// holds it.
constexpr std::uint8_t kUntouched = 0xAB;

/// Converts the part of an image, into a buffer that shows what was not written.
Bytes Convert(const RampImage& image, PixelLayout layout, const Rect32& bounds, const Rect32& part, std::size_t size)
{
    // The bounds give the whole area over which the ramp runs, and the part says which pixels of
    // it are written, starting at the front of the buffer. The size is in bytes and must hold the
    // part: 2 by 2 pixels in BGR take 12, as the rows follow each other without padding.
    ImageDestinationProfile profile;
    profile.SetPixelLayout(layout);
    profile.SetBounds(bounds);
    profile.SetSubregion(part);
    Bytes pixels(size, kUntouched);
    image.Convert(profile, pixels.data());
    return pixels;
}

TEST(RampImageTest, FillsTheColumnsOfAPartAsOfTheWhole)
{
    const RGBARampImage red(/*vertical=*/false, kVaryingComponent, 0, 0, 1);
    // A column's value is its index over the width, times 255, cut to a whole number. Column 1
    // gives 255 / 256, so 0, and column 2 gives 510 / 256, so 1. Red is the third byte in BGRA.
    const Bytes whole = Convert(red, PixelLayout::BGRA, {0, 0, 256, 1}, {0, 0, 256, 1}, 256 * 4);
    EXPECT_THAT(Bytes(whole.begin(), whole.begin() + 12), ElementsAre(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 1, 255));
    // The right half must carry on from column 128 and not start again at black, so the value
    // depends on the bounds and not on the part.
    const Bytes right = Convert(red, PixelLayout::BGRA, {0, 0, 256, 1}, {128, 0, 128, 1}, 128 * 4);
    EXPECT_EQ(right, Bytes(whole.begin() + 128 * 4, whole.end()));
}

TEST(RampImageTest, AVerticalRampHasOneColourARow)
{
    // Reversed, the first row is 1 and the second is 1 - 1/2. Half of 255 is cut to 127.
    const GrayscaleRampImage gray(/*vertical=*/true, /*reversed=*/true);
    EXPECT_THAT(Convert(gray, PixelLayout::BGR, {0, 0, 2, 2}, {0, 0, 2, 2}, 12),
                ElementsAre(255, 255, 255, 255, 255, 255, 127, 127, 127, 127, 127, 127));
}

TEST(RampImageTest, HueRunsRoundTheCircleAndWrapsOutsideIt)
{
    const HSBRampImage hue(/*vertical=*/false, kVaryingComponent, 100, 100);
    // Six columns share the circle, 60 degrees each, so the third one, at byte 8, is at 120
    // degrees. Alpha comes first in ARGB.
    const Bytes row = Convert(hue, PixelLayout::ARGB, {0, 0, 6, 1}, {0, 0, 6, 1}, 24);
    EXPECT_THAT(Bytes(row.begin(), row.begin() + 4), ElementsAre(255, 255, 0, 0));      // red
    EXPECT_THAT(Bytes(row.begin() + 8, row.begin() + 12), ElementsAre(255, 0, 255, 0)); // green at 120 degrees

    // A hue of 480 degrees is that of 120.
    const HSBRampImage green(/*vertical=*/false, 480, 100, 100);
    EXPECT_THAT(Convert(green, PixelLayout::BGR, {0, 0, 1, 1}, {0, 0, 1, 1}, 3), ElementsAre(0, 255, 0));
}

TEST(RampImageTest, WritesNothingForEmptyAreasOrOtherDepthsAndRaisesForUnknownLayouts)
{
    const GrayscaleRampImage gray(/*vertical=*/false, /*reversed=*/false);
    // Each case has exactly one side of zero, in the bounds or in the part. Both orientations are
    // tried because a ramp runs along the width in one and along the height in the other.
    for (const auto& [bounds, part] : {std::pair<Rect32, Rect32>{{0, 0, 0, 4}, {0, 0, 2, 2}},
                                       {{0, 0, 4, 0}, {0, 0, 2, 2}},
                                       {{0, 0, 4, 4}, {0, 0, 0, 2}},
                                       {{0, 0, 4, 4}, {0, 0, 2, 0}}}) {
        for (const bool vertical : {false, true}) {
            const GrayscaleRampImage image(vertical, /*reversed=*/false);
            EXPECT_THAT(Convert(image, PixelLayout::BGRA, bounds, part, 16), Each(kUntouched));
        }
    }

    ImageDestinationProfile profile;
    profile.SetBounds({0, 0, 1, 1});
    profile.SetSubregion({0, 0, 1, 1});
    Bytes pixels(4, kUntouched);
    // Another depth is passed over without an error and without a write.
    profile.SetDepth(16);
    gray.Convert(profile, pixels.data());
    EXPECT_THAT(pixels, Each(kUntouched));
    // Back to the depth that is converted, so that the layout alone is the reason for the
    // exception below.
    profile.SetDepth(8);
    profile.SetPixelLayout(static_cast<PixelLayout>(8));
    EXPECT_THROW(gray.Convert(profile, pixels.data()), std::runtime_error);
}

class ColorRampTest : public ControlTest {
protected:
    UI_ColorRampPtr mRamp = mWindow->Add<UI_ColorRamp>({10, 10, 120, 20}, SliderDirection::X_POINTER_UP);
};

TEST_F(ColorRampTest, TicksSpreadEvenlyAndANegativeCountMeansNone)
{
    // The count is that of the ticks between the ends: 3 of them split the range into 4 steps of
    // 0.25, and both ends are added, which makes five.
    mRamp->UpdateTicks(3);
    EXPECT_THAT(mRamp->GetTicks(), ElementsAre(0, 0.25f, 0.5f, 0.75f, 1));
    mRamp->UpdateTicks(-4);
    EXPECT_TRUE(mRamp->GetTicks().empty());
}

TEST_F(ColorRampTest, TheThumbHasItsOwnSizeInEitherDirectionAndCanBeHit)
{
    // The picture of the thumb covers the thumb, no more: beside a vertical strip, it points right at it.
    const auto thumbPicture = [&] {
        // A painted ramp has two images, the strip and then the thumb. With another number an
        // empty rectangle comes back, and the comparison of sizes fails.
        const std::vector<RectF> images = PaintImages(*mRamp);
        return images.size() == 2 ? images.back() : RectF();
    };
    mRamp->SetExtent({0, 100});
    mRamp->SetValue(50);
    EXPECT_EQ(mRamp->GetThumbRect().Size(), PointF(11, 9));
    EXPECT_EQ(thumbPicture().Size(), PointF(11, 9));
    mRamp->SetDirection(SliderDirection::Y_POINTER_RIGHT);
    mRamp->UI_SetLocalRectF({10, 10, 20, 120});
    EXPECT_EQ(mRamp->GetThumbRect().Size(), PointF(8, 9));
    EXPECT_EQ(thumbPicture().Size(), PointF(8, 9));

    // The keys are reversed on a ramp: Left increases.
    mRamp->SetWantsKeyboardFocus(true);
    ASSERT_TRUE(mRamp->UI_GainKeyboardFocus(ui::FocusChangeReason::Programmatic));
    mInput.PressKey(ui::Key::Left);
    EXPECT_EQ(mRamp->GetValue(), 52);
    // The end point lies below the 120 high ramp. The value grows downwards here and stops at the
    // maximum.
    mInput.Drag(*mRamp, mRamp->GetThumbRect().Center(), {0, 200});
    EXPECT_EQ(mRamp->GetValue(), 100);
}

// A thumb may stand between pixels, but its picture must not. Each case looks at the thumb twice:
// where SetValue put it, and where a drag left it.
TEST_F(ColorRampTest, TheThumbPictureStandsOnTheNearestWholePixelWhereverTheThumbTravels)
{
    struct Case {
        SliderDirection direction;
        RectF frame;
        double value;
        PointF drag;
    };
    const Case kCases[] = {
        {SliderDirection::X_POINTER_UP, {10, 10, 120, 20}, 60, {-44, 0}},
        {SliderDirection::X_POINTER_UP, {10, 10, 120, 20}, 20, {13, 0}},
        {SliderDirection::Y_POINTER_RIGHT, {10, 10, 20, 120}, 60, {0, 37}},
    };
    mRamp->SetExtent({0, 100});
    for (const Case& c : kCases) {
        mRamp->SetDirection(c.direction);
        mRamp->UI_SetLocalRectF(c.frame);
        mRamp->SetValue(c.value);
        const PointF from = mRamp->GetThumbRect().Center();
        // The first offset is zero, a press and release on the spot. It leaves the thumb in place,
        // so the start point is still right for the real drag.
        for (const PointF& offset : {PointF(), c.drag}) {
            mInput.Drag(*mRamp, from, from + offset);
            const PointF thumb = mRamp->GetThumbRect().Origin();
            SCOPED_TRACE(::testing::Message() << "thumb at " << thumb);
            const float along = mRamp->IsHorizontal() ? thumb.x : thumb.y;
            // Guards the test itself: on a whole pixel, rounding would change nothing and the
            // check below would prove nothing.
            ASSERT_NE(along, std::round(along)) << "the thumb stands between pixels";
            const std::vector<RectF> images = PaintImages(*mRamp);
            ASSERT_EQ(images.size(), 2u) << "the strip and the thumb";
            EXPECT_EQ(images.back().Origin(), PointF(std::round(thumb.x), std::round(thumb.y)));
        }
    }
}

TEST_F(ColorRampTest, IsConvertedForWhereItLiesOnTheScreen)
{
    const PointF window(TestWindow::kDefaultFrame.x, TestWindow::kDefaultFrame.y);
    // The parameters taken from a live ramp hold its place on the screen: the origin of the
    // window's frame plus the ramp's own 10, 10 in it.
    EXPECT_EQ(PointF(DrawColorRampParameters(mRamp.get()).GetGlobalOffset()), window + PointF(10, 10));
}

TEST_F(ColorRampTest, AnUnknownValueShowsOnlyTheBorder)
{
    // The extent reaches below zero so that there is a zero line to draw. From -50 to 150, zero
    // lies at 50 / 200, a quarter of the way.
    mRamp->SetExtent({-50, 150});
    mRamp->UpdateTicks(1);
    mRamp->SetValue(0);
    const std::size_t known = Paint(*mRamp).GetCalls(DrawKind::Stroke).size();
    EXPECT_EQ(known, 3u); // the border, the zero line and the ticks
    mRamp->SetValueUnknown();
    EXPECT_EQ(Paint(*mRamp).GetCalls(DrawKind::Stroke).size(), 1u);
    // Neither the strip nor the thumb is painted while the value is unknown.
    EXPECT_TRUE(Paint(*mRamp).GetCalls(DrawKind::Image).empty());
}

TEST_F(ColorRampTest, PaintsTheStripBorderZeroLineAndTicksInEitherDirection)
{
    struct Look {
        SliderDirection direction;
        RectF strip, gradient, border, zeroLine, ticks;
    };
    // A zero point at a quarter, and ticks at both ends and the middle, which stand on the thumb's side.
    const Look looks[] = {
        {SliderDirection::X_POINTER_UP,
         {10, 5, 100, 10},
         {11, 6, 98, 9},
         {10, 6, 100, 10},
         {35, 5, 0, 10},
         {10, 10, 100, 5}},
        {SliderDirection::Y_POINTER_RIGHT,
         {5, 10, 10, 100},
         {5, 11, 9, 98},
         {4, 10, 10, 100},
         {5, 35, 10, 0},
         {5, 10, 5, 100}},
    };
    const limner::ColorRGBA border(0.5f, 0.25f, 0);
    for (const Look& look : looks) {
        for (const bool unknown : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << "direction " << static_cast<int>(look.direction) << (unknown ? ", unknown" : ""));
            DrawColorRampParameters parameters;
            parameters.SetSliderDirection(look.direction);
            parameters.SetSlideableRectFR(look.strip);
            // The gradient has to run the same way as the slider, so it is vertical when the
            // direction is not horizontal.
            parameters.SetGradient(MakeRef<GrayscaleRampImage>(!IsHorizontalDirection(look.direction), false));
            parameters.SetZeroPoint(0.25f);
            parameters.SetTicks({0, 0.5f, 1});
            parameters.SetBorderColor(border);
            parameters.SetValueUnknwon(unknown);
            mCanvas.ClearCalls();
            UI_ColorRamp::DrawSlider(parameters, mCanvas.GetLimner());

            const std::vector<DrawCall> strokes = mCanvas.GetCalls(DrawKind::Stroke);
            ASSERT_EQ(strokes.size(), unknown ? 1u : 3u);
            for (const DrawCall& stroke : strokes) {
                EXPECT_EQ(stroke.color, border);
                // One pixel wide and without smoothing, so that the lines stay sharp.
                EXPECT_EQ(stroke.pen.width, 1);
                EXPECT_EQ(stroke.antiAlias, limner::AntiAliasPolicy::None);
            }
            EXPECT_EQ(strokes[0].bounds, look.border);
            if (unknown) {
                // The border is the single call of any kind, so no gradient was painted either.
                EXPECT_EQ(mCanvas.GetCalls().size(), 1u);
                continue;
            }
            EXPECT_EQ(strokes[1].bounds, look.zeroLine);
            EXPECT_EQ(strokes[2].bounds, look.ticks);
            ASSERT_FALSE(mCanvas.GetCalls().empty());
            EXPECT_NE(mCanvas.GetCalls().front().kind, DrawKind::Stroke) << "the gradient lies under the lines";
            EXPECT_EQ(mCanvas.GetCalls().front().bounds, look.gradient);
        }
    }
}

} // namespace
} // namespace qelui::controls
