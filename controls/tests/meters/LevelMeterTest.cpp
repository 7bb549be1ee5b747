/*
 * Drives UI_LevelMeter with levels, options and mouse input, and looks at the stored position, the
 * invalidated rectangles and the recorded drawing calls. The control paints two pictures, the
 * unlit one first and then the lit one under a clip that follows the level, so a new level only
 * needs the strip between two bar ends repainted. The spy collects invalidated rectangles until
 * Take hands them over, which is why tests call Take before the step they measure.
 */
#include <qelui/controls/meters/MeterColors.h>
#include <qelui/controls/meters/UI_LevelMeter.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/PainterCheck.h>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace qelui::controls {
namespace {

using namespace limner;
using namespace qelui::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using SpyLevelMeter = InvalidationSpy<UI_LevelMeter>;
using SpyLevelMeterPtr = boost::intrusive_ptr<SpyLevelMeter>;

// In the calls that Paint records, image 0 is the unlit picture and image 1 the lit one, which is
// why LitClip reads index 1.
class LevelMeterTest : public ControlTest {
protected:
    /// 100 pixels of bar, and the clip indicator of 4.
    SpyLevelMeterPtr AddHorizontal()
    {
        // The last 4 of the 104 pixels belong to the clip indicator, so a position p ends the bar
        // at x = 100 * p.
        const auto meter = mWindow->Add<SpyLevelMeter>({10, 10, 104, 12});
        meter->SetOrientation(/*vertical=*/false);
        meter->Take();
        return meter;
    }

    /// The clip under which the lit picture was drawn.
    RectF LitClip(const UI_LevelMeter& meter) { return Paint(meter).GetCalls(DrawKind::Image).at(1).clip; }
};

TEST_F(LevelMeterTest, ShowsLinearLevelsOnAScaleOf48Decibels)
{
    const auto meter = MakeRef<UI_LevelMeter>();
    // The position is (48 + dB) / 48, held within 0 to 1: 0.1 is -20 dB and gives 28 / 48 = 0.583.
    // Negative and NaN levels count as silence.
    const struct {
        float level, position;
    } kCases[] = {
        {1, 1},
        {2, 1},
        {0.1f, (48 - 20) / 48.0f},
        {0.0039811f, 0},
        {0, 0},
        {-1, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 1},
    };
    for (const auto& each : kCases) {
        // Without this the bar would fall only one step from the row before, so 0.1 after 2 would
        // not reach its position.
        meter->Reset();
        meter->SetLevel(each.level);
        EXPECT_NEAR(meter->GetLevel(), each.position, 1e-4) << each.level;
    }
}

TEST_F(LevelMeterTest, RisesAtOnceAndFallsTwentyDecibelsASecond)
{
    const auto meter = MakeRef<UI_LevelMeter>();
    meter->SetLevel(1);
    int calls = 0;
    // Each call counts as one update, whatever time really passes. At 25 updates a second, 20 dB a
    // second is 0.8 dB a call, or 1/60 of the 48 dB scale, hence 60 calls from full to empty. The
    // limit of 100 ends the loop should the bar stop falling.
    for (; meter->GetLevel() > 0 && calls < 100; ++calls) {
        const float before = meter->GetLevel();
        meter->SetLevel(0);
        EXPECT_LT(meter->GetLevel(), before);
    }
    EXPECT_EQ(calls, 60);
    meter->SetLevel(0.5f);
    EXPECT_NEAR(meter->GetLevel(), (48 + 20 * std::log10(0.5f)) / 48, 1e-5);

    meter->SetFallbackAndUpdateRate(48, 0); // Ignored: it would divide by 0.
    meter->SetFallbackAndUpdateRate(48, -5);
    EXPECT_EQ(meter->GetUpdatesPerSecond(), 25);
    meter->SetFallbackAndUpdateRate(48, 10);
    // Fills the bar so that a single fall can be measured: 48 dB a second over 10 updates is 4.8
    // dB, a tenth of the scale.
    meter->SetLevel(1);
    meter->SetLevel(0);
    EXPECT_NEAR(meter->GetLevel(), 0.9f, 1e-5);
}

TEST_F(LevelMeterTest, RepaintsOnlyTheStripBetweenTheOldAndTheNewEnd)
{
    const auto meter = AddHorizontal();
    meter->SetLevel(1);
    EXPECT_THAT(meter->Take(), ElementsAre(Rect32(0, 0, 101, 12)));
    meter->SetLevel(1);
    EXPECT_THAT(meter->Take(), IsEmpty());
    meter->SetLevel(0.1f); // Falls by 1/60 of the bar.
    // The bar now ends at 98.33. The strip spans 98 to 101, one pixel past the old end, while the
    // lit clip is cut to whole pixels at 98.
    EXPECT_THAT(meter->Take(), ElementsAre(Rect32(98, 0, 3, 12)));
    EXPECT_EQ(LitClip(*meter), RectF(0, 0, 98, 12));

    // A new meter is upright by default, and its bar grows from the bottom at 104 towards the
    // indicator on top. The lit clip therefore runs from y 5 down to 104.
    const auto upright = mWindow->Add<SpyLevelMeter>({150, 10, 12, 104});
    upright->Take();
    upright->SetLevel(1);
    EXPECT_THAT(upright->Take(), ElementsAre(Rect32(0, 3, 12, 102)));
    EXPECT_EQ(LitClip(*upright), RectF(0, 5, 12, 99));
}

TEST_F(LevelMeterTest, AResetEmptiesTheBarForGood)
{
    const auto meter = AddHorizontal();
    meter->SetLevel(1);
    meter->Reset();
    EXPECT_EQ(meter->GetLevel(), 0);
    meter->Take();
    // The next quiet level does not bring the old bar back, and repaints from where the bar ends now.
    meter->SetLevel(0.0078f); // -42 dB
    // Had the reset kept the old position, this level would only take one step down from it, to
    // 59/60. From 0 it rises at once to (48 - 42.16) / 48 = 0.122, so the bar ends at 12.2.
    EXPECT_LT(meter->GetLevel(), 0.2f);
    EXPECT_THAT(meter->Take(), ElementsAre(Rect32(0, 0, 13, 12)));
}

TEST_F(LevelMeterTest, ChangesOfSizeAndLookRepaintFromTheBarsPresentEnd)
{
    const auto meter = AddHorizontal();
    meter->SetLevel(1);
    // The level stays 1 but the bar is now 200 long, so the next step of 1/60 goes from 200 to
    // 196.67 and the strip covers 196 to 201.
    meter->UI_SetLocalRectF({10, 10, 204, 12});
    meter->Take();
    meter->SetLevel(0.1f);
    EXPECT_THAT(meter->Take(), ElementsAre(Rect32(196, 0, 5, 12)));

    // Without the indicator the bar gets all 204 pixels, and 59/60 of them end at 200.6, where the
    // next strip starts.
    meter->SetShowClipIndicator(false);
    meter->Take();
    meter->SetLevel(1);
    EXPECT_THAT(meter->Take(), ElementsAre(Rect32(200, 0, 5, 12)));
}

TEST_F(LevelMeterTest, TheZonesFollowTheThresholds)
{
    // 100 pixels of zones: 62, 32 and 6 by default, then the clip indicator.
    const auto meter = mWindow->Add<UI_LevelMeter>({0, 0, 108, 12});
    meter->SetOrientation(/*vertical=*/false);
    Paint(*meter);
    const auto lit = mCanvas.GetCalls(DrawKind::Image).at(1).GetRecordedImage();
    std::vector<float> zoneWidths;
    // Only the zones and the indicator pass: the background fill is also 9 high but 104 wide, and
    // strokes are left out by kind. The default thresholds 0.625 and 0.9375 put the zone ends at
    // 62.5 and 93.75, drawn at 62 and 94.
    for (const DrawCall& call : *lit->calls) {
        if (call.kind != DrawKind::Stroke && call.bounds.height == 9 && call.bounds.width < 100)
            zoneWidths.push_back(call.bounds.width);
    }
    EXPECT_THAT(zoneWidths, ElementsAre(62, 32, 6, 4));
}

TEST_F(LevelMeterTest, RendersTheLayersOfBothPicturesInEachOrientation)
{
    /// An empty rectangle is not checked.
    using Layer = PaintedLayer;
    constexpr int kUp = utils::kGradientBottomToTop, kDown = utils::kGradientTopToBottom;
    constexpr int kRight = utils::kGradientLeftToRight;
    const Layer kEdge{DrawKind::Fill, 260}, kOtherEdge{DrawKind::Fill, 261};
    const Layer kSeparator{DrawKind::Stroke, 257}, kSeparatorShadow{DrawKind::Stroke, 260};
    // Both pictures share the background layers and the closing separators. The lit one puts the
    // three zones, a second pair of edges and the indicator between them, in that order.
    struct Look {
        bool vertical;
        RectF frame;
        std::vector<Layer> unlit, lit;
    };
    // A horizontal bar of 104 pixels holds zones of 62, 32 and 6 and then the clip indicator of 4.
    const std::vector<Layer> kRow{{DrawKind::Shade, 14, 15, {0, 0, 108, 12}, 0.42f, kUp},
                                  {DrawKind::Shade, 257, 258, {1, 0, 106, 11}, 0.42f, kDown},
                                  {DrawKind::Fill, 259, 0, {2, 1, 104, 9}},
                                  kEdge,
                                  kOtherEdge};
    const std::vector<Layer> kColumn{{DrawKind::Shade, 14, 15, {0, 0, 12, 108}, 0.42f, kUp},
                                     {DrawKind::Shade, 257, 258, {1, 0, 10, 107}, 0.21f, kDown},
                                     {DrawKind::Fill, 259, 0, {2, 1, 8, 105}},
                                     kEdge,
                                     kOtherEdge};
    const auto join = [](std::vector<Layer> first, const std::vector<Layer>& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    // Horizontal zones start at x 2 and follow without gaps: 2 + 62 = 64, 64 + 32 = 96, 96 + 6 =
    // 102, where the indicator takes the last 4 pixels. Upright, the indicator is on top, at y 1.
    const Look looks[] = {
        {false,
         {0, 0, 108, 12},
         join(kRow, {kSeparator, kSeparatorShadow}),
         join(kRow, {{DrawKind::Shade, 262, 263, {2, 1, 62, 9}, 0.3f, kRight},
                     {DrawKind::Fill, 266, 0, {64, 1, 32, 9}},
                     {DrawKind::Shade, 264, 265, {96, 1, 6, 9}, 0.53f, kRight},
                     kEdge,
                     kOtherEdge,
                     {DrawKind::Shade, 264, 265, {102, 1, 4, 9}, 0.53f, kRight},
                     kSeparator,
                     kSeparatorShadow})},
        {true,
         {0, 0, 12, 108},
         join(kColumn, {kSeparator, kSeparatorShadow}),
         join(kColumn, {{DrawKind::Shade, 262, 263, {}, 0.3f, kUp},
                        {DrawKind::Fill, 266},
                        {DrawKind::Shade, 264, 265, {}, 0.53f, kUp},
                        kEdge,
                        kOtherEdge,
                        {DrawKind::Shade, 264, 265, {2, 1, 8, 4}, 0.53f, kUp},
                        kSeparator,
                        kSeparatorShadow})},
    };
    const ScColorIdDefaultTheme ids;
    for (const Look& look : looks) {
        const auto meter = mWindow->Add<UI_LevelMeter>(look.frame);
        meter->SetOrientation(look.vertical);
        const std::vector<DrawCall> images = Paint(*meter).GetCalls(DrawKind::Image);
        ASSERT_EQ(images.size(), 2u);
        for (std::size_t image = 0; image < images.size(); ++image) {
            const std::vector<Layer>& layers = image == 0 ? look.unlit : look.lit;
            const std::vector<DrawCall>& calls = *images[image].GetRecordedImage()->calls;
            // Ends the test on a mismatch, because the loop below indexes both lists with the same
            // i.
            ASSERT_EQ(calls.size(), layers.size());
            for (std::size_t i = 0; i < calls.size(); ++i) {
                SCOPED_TRACE(::testing::Message() << (look.vertical ? "vertical" : "horizontal")
                                                  << (image == 0 ? ", unlit" : ", lit") << ", layer " << i);
                ExpectLayer(calls[i], layers[i]);
            }
        }
        mWindow->ChildRemove(meter);
    }
}

TEST_F(LevelMeterTest, TheToolTipShowsTheDecibelsUnderThePointer)
{
    const auto meter = AddHorizontal();
    // The 100 pixels of bar span 48 dB, so x 50 reads -48 + 24 = -24. x 102 lies in the
    // indicator's 4 pixels, where a word replaces the number.
    mInput.MoveTo(*meter, {0, 5});
    EXPECT_EQ(meter->UI_GetToolTip(), L"-48.00 dB");
    mInput.MoveTo(*meter, {50, 5});
    EXPECT_EQ(meter->UI_GetToolTip(), L"-24.00 dB");
    mInput.MoveTo(*meter, {102, 5});
    EXPECT_EQ(meter->UI_GetToolTip(), L"Over");

    EXPECT_EQ(UI_LevelMeter::GetDecibelsAt({0, 5}, {12, 105}, /*vertical=*/true, 4), 0);
    EXPECT_EQ(UI_LevelMeter::GetDecibelsAt({0, 105}, {12, 105}, /*vertical=*/true, 4), -48);
    // An empty size leaves no bar length to measure against and still has to give a finite value,
    // here 0.
    EXPECT_EQ(UI_LevelMeter::GetDecibelsAt({0, 0}, {0, 0}, /*vertical=*/true, 4), 0);
}

TEST_F(LevelMeterTest, ALeftClickPutsTheClipIndicatorOutAndARightClickGoesToTheHost)
{
    const auto meter = AddHorizontal();
    std::vector<std::string> calls;
    meter->SetClipIndicatorResetCallback(MakeSharedFunction<void(UI_LevelMeterPtr)>(
        [&](UI_LevelMeterPtr who) { calls.push_back(who == meter ? "reset" : "reset by another"); }));
    meter->SetContextMenuHandlerCallback(MakeSharedFunction<void(UI_LevelMeterPtr, const ui::MouseEvent&)>(
        [&](UI_LevelMeterPtr, const ui::MouseEvent&) { calls.push_back("menu"); }));

    meter->SetPeakClipped(true);
    // Covers the indicator's 4 pixels from 100 and one more before them. The level is still 0, so
    // the clip path pairs an empty bar rectangle with the indicator's own.
    EXPECT_THAT(meter->Take(), ElementsAre(Rect32(99, 0, 5, 12)));
    EXPECT_EQ(Paint(*meter).GetClipPaths().back(), "R 0 0 0 12 R 99 0 5 12");
    mInput.Click(*meter, ui::MouseButton::Right);
    EXPECT_TRUE(meter->IsPeakClipped());
    mInput.Click(*meter);
    EXPECT_FALSE(meter->IsPeakClipped());
    EXPECT_THAT(calls, ElementsAre("menu", "reset"));

    // With no callback and no indicator on screen the clip state is still kept, and a left press
    // on the bar still clears it and counts as handled.
    meter->SetClipIndicatorResetCallback({});
    meter->SetShowClipIndicator(false);
    meter->SetPeakClipped(true);
    EXPECT_TRUE(meter->IsPeakClipped());
    EXPECT_TRUE(meter->UI_DoMouseEvent(
        meter.get(), ui::MouseEvent(ui::MouseEvent::Action::ButtonDown, ui::MouseButton::Left, 1, {5, 5})));
    EXPECT_FALSE(meter->IsPeakClipped());
}

TEST_F(LevelMeterTest, AClipIndicatorLargerThanTheMeterRepaintsTheMeter)
{
    const auto horizontal = AddHorizontal();
    const auto vertical = mWindow->Add<SpyLevelMeter>({150, 10, 12, 104});
    vertical->SetOrientation(/*vertical=*/true);
    // 2^31 is the first value past a signed 32-bit int, and the other is the largest the type
    // holds. Neither may wrap into a negative or misplaced rectangle: setting and clearing the
    // clip each invalidate exactly the meter's bounds.
    for (const unsigned long size : {0x8000'0000ul, std::numeric_limits<unsigned long>::max()}) {
        for (const auto& [meter, whole] :
             {std::pair(horizontal, Rect32(0, 0, 104, 12)), std::pair(vertical, Rect32(0, 0, 12, 104))}) {
            meter->SetClipIndicatorSize(size);
            meter->Take();
            meter->SetPeakClipped(true);
            meter->SetPeakClipped(false);
            EXPECT_THAT(meter->Take(), ElementsAre(whole, whole)) << size;
        }
    }
}

TEST_F(LevelMeterTest, OptionsRebuildThePicturesAndBadOnesAreIgnored)
{
    const auto meter = AddHorizontal();
    // Gives the address of the recorded calls as the picture's identity: the same address after
    // two paints means that the picture was reused and not rendered again.
    const auto unlitImage = [&] {
        Paint(*meter);
        return mCanvas.GetCalls(DrawKind::Image).at(0).GetRecordedImage()->calls.get();
    };
    const auto first = unlitImage();
    EXPECT_EQ(unlitImage(), first);
    meter->SetClipIndicatorSize(1);
    EXPECT_EQ(meter->GetClipIndicatorSize(), UI_LevelMeter::kDefaultClipIndicatorSize);
    meter->SetCautionThreshold(std::numeric_limits<float>::quiet_NaN());
    meter->SetWarningThreshold(std::numeric_limits<float>::infinity());
    EXPECT_EQ(meter->GetCautionThreshold(), 0.625f);
    EXPECT_EQ(meter->GetWarningThreshold(), 0.9375f);
    // A rejected option leaves the old picture in place as well as the old value.
    EXPECT_EQ(unlitImage(), first);
    meter->SetClipIndicatorSize(6);
    EXPECT_EQ(meter->GetClipIndicatorSize(), 6u);
    EXPECT_NE(unlitImage(), first);
}

TEST_F(LevelMeterTest, DrawsNothingWithoutPictures)
{
    // Both meters are at full level, so a bar would be due, but the first has no area and the
    // second was never added to a window.
    const auto empty = mWindow->Add<UI_LevelMeter>({0, 0, 0, 0});
    empty->SetLevel(1);
    EXPECT_THAT(Paint(*empty).GetCalls(), IsEmpty());
    const auto loose = MakeRef<UI_LevelMeter>();
    loose->UI_SetLocalRectF({0, 0, 10, 100});
    loose->SetLevel(1);
    EXPECT_THAT(Paint(*loose).GetCalls(), IsEmpty());
}

} // namespace
} // namespace qelui::controls
