/*
 * Checks the layout, bar movement, markers, painting, settings and input of a level meter control.
 * Tests usually take a stereo view from AddStereo, feed SetLevel with linear levels while a
 * hand-driven clock moves, then read the meter's rectangles and values, the colours of a recorded
 * paint, or the repaint rectangles gathered by the spy. Take empties that gathering, so it is
 * called just before the step whose repaints matter. Many expected numbers follow from the default
 * scale of -60 to 0 dB: a level of 0.1 is -20 dB and lights 1 - 20/60 = 2/3 of a bar. The last
 * test reads pixels from a window instead.
 */
#include <qelui/controls/meters/UI_LevelMeterView.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/ManualClock.h>

#include <gmock/gmock.h>

#include <limits>

namespace qelui::controls {
namespace {

using namespace limner;
using namespace qelui::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
/// The host's update interval of 25 a second.
constexpr double kFrame = 0.04;

// Opens the view's meter records to the tests and, through the spy base, gathers the rectangles
// the view asks to have repainted.
class SpyMeterView : public InvalidationSpy<UI_LevelMeterView> {
public:
    using InvalidationSpy::InvalidationSpy;
    using UI_LevelMeterView::FindMeter;

    // The id must belong to a meter of this view, because the found pointer is dereferenced
    // without a check. The reference shows live state, so a test can take it once and read it
    // again after later SetLevel calls.
    const LevelMeterProperty& Meter(MeterID id) const { return *FindMeter(id); }
    // Relies on the ruler's node being the first child of the view; a child inserted before it
    // would break the tests that ask for the ruler's place or visibility.
    ui::UI_NodePtr GetRulerView() { return ChildGet(0); }
};

using SpyMeterViewPtr = boost::intrusive_ptr<SpyMeterView>;

// Holds the clock as a member, so it exists before a test adds its view and until after the test
// body ends.
class LevelMeterViewTest : public ControlTest {
protected:
    /// A stereo meter, 200 by 100 unless said otherwise, painted in flat colours unless `shaders`.
    SpyMeterViewPtr AddStereo(const RectF& frame = {0, 0, 200, 100}, bool shaders = false)
    {
        // With shaders off the bars are plain fills, so a point in a zone has exactly the colour
        // that GetLevelColor gives. With shaders on they are painted as one gradient, which the
        // tests examine through its stops.
        mCanvas.SetShadersEnabled(shaders);
        const auto view = mWindow->Add<SpyMeterView>(frame);
        mStereo = view->AddMeter(2, kLevelMeterTypeDefault, L"Stereo");
        view->ArrangeMeters();
        // Drops the repaints caused by adding and arranging, so that a test's first Take holds
        // nothing but the effects of its own calls.
        view->Take();
        return view;
    }

    /// What a paint of the view shows at a point.
    std::optional<ColorRGBA> ColorAt(const UI_LevelMeterView& view, const PointF& point)
    {
        // Paints afresh at each call, so the colour reflects the levels at that moment and not
        // those of an earlier paint.
        return Paint(view).GetColorAt(point);
    }

    // The lit part of one channel: its green, yellow and red rectangles joined into one. The
    // channel index is not checked and must be below the meter's channel count.
    static RectF Zones(const LevelMeterProperty& meter, std::size_t channel)
    {
        return meter.mLowZoneRects[channel].Union(meter.mMidZoneRects[channel]).Union(meter.mHighZoneRects[channel]);
    }

    ManualClock mClock;
    UI_LevelMeterView::MeterID mStereo = 0;
};

TEST_F(LevelMeterViewTest, LaysOutAWideViewWithTheRulerBelowTheBars)
{
    const auto view = AddStereo();
    EXPECT_FALSE(view->IsVertical());
    // The ruler's scale spans the same pixels as the bars: both start at x = 6, and 6 + 177 = 183
    // is the right edge of a channel. If the two drifted apart, the ruler would label the wrong
    // levels.
    EXPECT_EQ(view->GetRuler()->GetPixel1(), 6);
    EXPECT_EQ(view->GetRuler()->GetPixel2(), 183);
    // Channel -1 stands for the meter as a whole. Its rectangle runs from x = 4 to 195 and so
    // takes in the bars, which end at 183, and the clip indicators, which run from 185 to 195.
    EXPECT_EQ(view->GetMeterRect(mStereo, -1), RectF(4, 2, 191, 81));
    EXPECT_EQ(view->GetMeterRect(mStereo, 0), RectF(6, 3, 177, 39));
    EXPECT_EQ(view->GetMeterRect(mStereo, 1), RectF(6, 43, 177, 39));
    EXPECT_EQ(view->Meter(mStereo).mClipRects[1], RectF(185, 43, 10, 39));
    EXPECT_EQ(view->GetRulerView()->UI_GetLocalRectF(true), RectF(0, 83, 200, 16));
    EXPECT_TRUE(view->GetRulerView()->UI_IsShown());
    // The first values beyond either end of the valid range, which is -1 to 1 for two channels.
    // They give an empty rectangle, as does an id that no meter has.
    for (const long channel : {-2L, 2L})
        EXPECT_TRUE(view->GetMeterRect(mStereo, channel).IsEmpty()) << channel;
    EXPECT_TRUE(view->GetMeterRect(mStereo + 100, 0).IsEmpty());

    EXPECT_THAT(Paint(*view).GetTexts(), ::testing::Contains(L"dB"));
}

TEST_F(LevelMeterViewTest, WithoutClipIndicatorsTheRulerGrowsToTheRightOnly)
{
    const auto view = AddStereo();
    view->SetShowClipIndicators(false);
    view->ArrangeMeters();
    EXPECT_EQ(view->GetRuler()->GetPixel1(), 6);
    // The bars gain the 10 pixels that the clip indicators took, 183 + 10 = 193, while the left
    // edge stays at 6.
    EXPECT_EQ(view->GetRuler()->GetPixel2(), 193);
    EXPECT_EQ(view->GetMeterRect(mStereo, 0), RectF(6, 3, 187, 39));
}

TEST_F(LevelMeterViewTest, ABarRisesAtOnceThroughGreenYellowAndRed)
{
    const auto view = AddStereo();
    view->SetLevel({1.0f, 0.1f}, /*invalidate=*/true);
    const LevelMeterProperty& meter = view->Meter(mStereo);
    EXPECT_EQ(meter.mLevels[0], 1.0f);
    EXPECT_NEAR(meter.mLevels[1], 1 - 20 / 60.0, 1e-6);

    // One level from inside each colour zone. On the 177 pixel scale that starts at x = 6, the
    // point x = 20 lies near -55 dB, x = 150 near -11 dB and x = 175 near -3 dB, so they fall in
    // green, yellow and red.
    const ColorRGBA green = UI_LevelMeterView::GetLevelColor(-18), yellow = UI_LevelMeterView::GetLevelColor(-6),
                    red = UI_LevelMeterView::GetLevelColor(0);
    EXPECT_EQ(ColorAt(*view, {20, 20}), green);
    EXPECT_EQ(ColorAt(*view, {150, 20}), yellow);
    EXPECT_EQ(ColorAt(*view, {175, 20}), red);
    EXPECT_EQ(ColorAt(*view, {20, 60}), green);
    EXPECT_NE(ColorAt(*view, {150, 60}), yellow); // -20 dB stays in the green.
    // Both channels changed in one SetLevel call, and their repaints are joined into a single
    // rectangle.
    EXPECT_EQ(view->Take().size(), 1u);
}

TEST_F(LevelMeterViewTest, ABarSinksSmoothlyAndRepaintsWhereItWas)
{
    const auto view = AddStereo();
    const LevelMeterProperty& meter = view->Meter(mStereo);
    view->SetLevel({1.0f, 1.0f}, /*invalidate=*/true);
    float previous = meter.mLevels[0];
    RectF bar = Zones(meter, 0);
    int updates = 0;
    // The limit of 50 ends the loop if the bar stops falling; the count checked afterwards then
    // fails instead of the test hanging.
    while (meter.mLevels[0] > 0 && updates < 50) {
        mClock.Advance(kFrame);
        // Emptied before the update, so that the rectangle taken below belongs to this one step of
        // the fall.
        view->Take();
        view->SetLevel({0.0f, 0.0f}, /*invalidate=*/true);
        ++updates;
        // A linear fall of the whole scale in 0.4 s.
        EXPECT_NEAR(meter.mLevels[0], std::max(previous - 0.1f, 0.0f), 1e-5);
        // The area that was lit before this update and is dark after it. If the repaint missed
        // part of it, that part would stay lit on screen.
        const RectF gone = UI_LevelMeterView::GetChangedRect(Zones(meter, 0), bar);
        const std::vector<Rect32> repainted = view->Take();
        ASSERT_EQ(repainted.size(), 1u);
        EXPECT_TRUE(RectF(repainted[0]).Contains(gone)) << repainted[0] << " " << gone;
        previous = meter.mLevels[0];
        bar = Zones(meter, 0);
    }
    // At 25 updates a second each one lasts 0.04 s, a tenth of the 0.4 s fall, so a full bar needs
    // ten.
    EXPECT_EQ(updates, 10);

    // A lower level than the bar closes 15 % of the gap at each update, whatever the time.
    view->SetLevel({1.0f, 1.0f}, /*invalidate=*/false);
    mClock.Advance(kFrame);
    view->SetLevel({0.1f, 0.1f}, /*invalidate=*/false);
    // 0.1 is -20 dB, which is 2/3 of the scale. The gap from a full bar is 1/3, and 15 % of it is
    // 0.05, so the bar stands at 0.95. The linear fall towards silence would have taken it to 0.9.
    EXPECT_NEAR(meter.mLevels[0], 1 - 0.15 * (1 - 2 / 3.0), 1e-5);
}

TEST_F(LevelMeterViewTest, PeakMarksHoldForTwoSeconds)
{
    const auto view = AddStereo();
    const LevelMeterProperty& meter = view->Meter(mStereo);
    view->SetLevel({1.0f, 0.5f}, /*invalidate=*/true);
    // Copied, not referenced, because the meter's own rectangle moves once the hold ends and the
    // old place is needed for comparison.
    const RectF mark = meter.mPeakMarkRects[0];
    EXPECT_FALSE(mark.IsEmpty());
    EXPECT_EQ(ColorAt(*view, mark.Center()), ColorRGBA(1, 1, 0, 1));

    double elapsed = 0;
    // Feeds both channels one level per frame until the given time. The time is counted outside
    // the lambda, so a second call goes on from where the first stopped: 48 frames reach 1.92 s,
    // and five more reach 2.12 s, just past the hold.
    const auto feed = [&](float level, double until) {
        for (; elapsed < until; elapsed += kFrame) {
            mClock.Advance(kFrame);
            view->SetLevel({level, level}, /*invalidate=*/true);
        }
    };
    feed(0.01f, 1.9);
    EXPECT_EQ(meter.mPeaks[0], 1.0f);
    EXPECT_EQ(meter.mPeakMarkRects[0], mark);
    // This is the linear peak as it was fed in, not a position on the scale.
    EXPECT_FLOAT_EQ(view->GetGreatestPeakValue(), 1.0f);
    feed(0.01f, 2.1);
    // The level fed is 0.01, or -40 dB, which lies at 1/3 of the scale, so a released peak ends up
    // well under one half.
    EXPECT_LT(meter.mPeaks[0], 0.5f);
    EXPECT_LT(meter.mPeakMarkRects[0].x, mark.x);
}

TEST_F(LevelMeterViewTest, ASilentChannelLightsNoCell)
{
    const auto view = AddStereo({0, 0, 200, 100}, /*shaders=*/true);
    view->SetLevel({0.0f, 0.0f}, /*invalidate=*/true);
    const LevelMeterProperty& meter = view->Meter(mStereo);
    for (const RectF& zone : {meter.mLowZoneRects[0], meter.mMidZoneRects[0], meter.mHighZoneRects[0]})
        EXPECT_TRUE(zone.IsEmpty()) << zone;
    // With empty zones there is no area to shade, so the gradient fill is left out altogether.
    EXPECT_THAT(Paint(*view).GetCalls(DrawKind::Shade), IsEmpty());
    view->SetShowGradient(false);
    // x = 7 is just inside the channel, which starts at 6. Even the lowest cell has to stay dark
    // when the flat colours are used.
    EXPECT_NE(ColorAt(*view, {7, 20}), UI_LevelMeterView::GetLevelColor(-18));
}

TEST_F(LevelMeterViewTest, ASteadySignalRepaintsNothingOnceSettled)
{
    const auto view = AddStereo();
    for (const float level : {0.5f, 0.0f}) {
        // Twenty updates are enough to settle. 0.5 is about -6 dB, or 0.9 of the scale, and a fall
        // to silence at 0.1 per update takes nine of them.
        for (int i = 0; i < 20; ++i) {
            mClock.Advance(kFrame);
            view->SetLevel({level, level}, /*invalidate=*/true);
        }
        view->Take();
        for (int i = 0; i < 10; ++i) {
            mClock.Advance(kFrame);
            view->SetLevel({level, level}, /*invalidate=*/true);
        }
        // The time still advances in the ten updates before this, so elapsed time alone must not
        // cause a repaint. The second pass checks the same for silence, where both bar and markers
        // are gone.
        EXPECT_THAT(view->Take(), IsEmpty()) << level;
        for (const RectF& dirty : view->Meter(mStereo).mDirtyRects)
            EXPECT_TRUE(dirty.IsEmpty()) << level;
    }
}

TEST_F(LevelMeterViewTest, AMarkerThatGoesHiddenIsRepaintedAway)
{
    const auto view = AddStereo();
    const LevelMeterProperty& meter = view->Meter(mStereo);
    view->SetLevel({1.0f, 1.0f}, /*invalidate=*/true);
    const RectF mark = meter.mPeakMarkRects[0];
    for (int i = 0; i < 20; ++i) { // The bar settles far below its peak.
        mClock.Advance(kFrame);
        view->SetLevel({0.1f, 0.1f}, /*invalidate=*/true);
    }
    // The 20 updates last 0.8 s, well within the two seconds of hold, so the marker still stands
    // at its first place. The check below would prove nothing if it had already moved.
    ASSERT_EQ(meter.mPeakMarkRects[0], mark);
    mClock.Advance(kFrame);
    view->Take();
    view->SetLevel({0.0f, 0.0f}, /*invalidate=*/true); // Silence hides the markers.
    EXPECT_TRUE(meter.mPeakMarkRects[0].IsEmpty());
    const std::vector<Rect32> repainted = view->Take();
    ASSERT_EQ(repainted.size(), 1u);
    // The bar has sunk to about 0.68 of the scale, near x = 126, while the marker stands at the
    // right end. A repaint of just the bar's change would miss it, so the marker's old rectangle
    // has to be included.
    EXPECT_TRUE(RectF(repainted[0]).Contains(mark)) << repainted[0];
}

TEST_F(LevelMeterViewTest, ALoudLevelLightsTheClipIndicatorUntilALeftClick)
{
    const auto view = AddStereo();
    const LevelMeterProperty& meter = view->Meter(mStereo);
    // 4.0 is about 12 dB above full scale, which marks the first channel as clipped; 0.5 leaves
    // the second alone.
    view->SetLevel({4.0f, 0.5f}, /*invalidate=*/true);
    EXPECT_THAT(meter.mClipped, ElementsAre(true, false));
    const std::vector<Rect32> repainted = view->Take();
    ASSERT_EQ(repainted.size(), 1u);
    EXPECT_TRUE(RectF(repainted[0]).Contains(meter.mClipRects[0]));
    const ColorRGBA red = UI_LevelMeterView::GetLevelColor(0);
    EXPECT_EQ(ColorAt(*view, meter.mClipRects[0].Center()), red);
    EXPECT_NE(ColorAt(*view, meter.mClipRects[1].Center()), red);

    mClock.Advance(kFrame);
    view->SetLevel({0.5f, 0.5f}, /*invalidate=*/true);
    // The clip flag latches: a later level below full scale does not clear it.
    EXPECT_TRUE(meter.mClipped[0]);
    EXPECT_EQ(ColorAt(*view, meter.mClipRects[0].Center()), red);

    mInput.Click(*view, ui::MouseButton::Right);
    EXPECT_TRUE(meter.mClipped[0]);
    mInput.Click(*view);
    // One left click clears the meter's flags for both channels, wherever on the view it lands.
    EXPECT_THAT(meter.mClipped, ElementsAre(false, false));
    EXPECT_NE(ColorAt(*view, meter.mClipRects[0].Center()), red);
}

TEST_F(LevelMeterViewTest, ARightClickGoesToTheHostsHandler)
{
    const auto view = AddStereo();
    const ui::MouseEvent rightClick(ui::MouseEvent::Action::ButtonDown, ui::MouseButton::Right, 1, {50, 20});
    const ui::MouseEvent leftClick(ui::MouseEvent::Action::ButtonDown, ui::MouseButton::Left, 1, {50, 20});
    // With no handler set, the view reports the right click as not handled, so the event can
    // travel on.
    EXPECT_FALSE(view->UI_DoMouseEvent(view.get(), rightClick));
    EXPECT_FALSE(view->UI_DoMouseEvent(view.get(), leftClick)); // It goes on to others.

    std::vector<PointF> clicks;
    view->SetContextMenuHandlerCallback(MakeSharedFunction<void(UI_LevelMeterViewPtr, const ui::MouseEvent&)>(
        [&](UI_LevelMeterViewPtr who, const ui::MouseEvent& event) {
            // The handler receives the very view that was clicked, so a host can use one handler
            // for several views.
            EXPECT_EQ(who, view);
            clicks.push_back(event.GetPosition());
        }));
    // With a handler set, the right click counts as handled. The handler gets the position from
    // the event unchanged.
    EXPECT_TRUE(view->UI_DoMouseEvent(view.get(), rightClick));
    mInput.Click(*view, {30, 70}, ui::MouseButton::Right);
    EXPECT_THAT(clicks, ElementsAre(PointF(50, 20), PointF(30, 70)));
}

TEST_F(LevelMeterViewTest, TurnsUprightWhenTallWithTheTopOfTheScaleOnTop)
{
    const auto view = AddStereo();
    // Resizing alone lays the view out again; no call of ArrangeMeters is needed for the change of
    // direction.
    view->UI_SetLocalRectF({0, 0, 100, 300});
    EXPECT_TRUE(view->IsVertical());
    const auto ruler = view->GetRuler();
    EXPECT_TRUE(ruler->IsVertical());
    // Value 1 belongs to the smaller pixel. In a wide view that is the minimum, at the left;
    // upright it is the maximum, at the top, so the two values change places while the pixels
    // still ascend.
    EXPECT_EQ(ruler->GetValue1(), 0); // At pixel 1, the top.
    EXPECT_EQ(ruler->GetValue2(), -60);
    EXPECT_LT(ruler->GetPixel1(), ruler->GetPixel2());
    EXPECT_TRUE(view->GetRulerView()->UI_IsShown());
    const RectF channel = view->GetMeterRect(mStereo, 0);
    EXPECT_GT(channel.height, channel.width);
    EXPECT_LT(channel.Right(), view->GetRulerView()->UI_GetLocalRectF(true).x);

    view->SetLevel({1.0f, 0.01f}, /*invalidate=*/true);
    const LevelMeterProperty& meter = view->Meter(mStereo);
    EXPECT_NEAR(meter.mHighZoneRects[0].y, channel.y, 4); // Full scale reaches the top, within an LED cell.
    // y grows downwards, so the shorter bar has the larger y. At 0.01, or -40 dB, the second
    // channel ends inside its green zone, while the first channel's green zone is filled to its
    // top.
    EXPECT_GE(meter.mLowZoneRects[1].y, meter.mLowZoneRects[0].y);
    EXPECT_EQ(Zones(meter, 0).Bottom(), channel.Bottom());
    EXPECT_LT(meter.mClipRects[0].y, channel.y);

    const auto texts = Paint(*view).GetCalls(DrawKind::Text);
    EXPECT_GE(texts.size(), 4u);
    // Compares each pair of labels once: the ruler must leave out labels rather than let two of
    // them overlap.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t k = i + 1; k < texts.size(); ++k)
            EXPECT_FALSE(texts[i].bounds.Intersects(texts[k].bounds)) << texts[i].text << " " << texts[k].text;
    }

    view->UI_SetLocalRectF({0, 0, 30, 300}); // Too narrow for the ruler.
    EXPECT_FALSE(view->GetRulerView()->UI_IsShown());
    // With the ruler hidden, the meter spreads into the room it had: its right edge lies beyond 20
    // of the 30 pixels.
    EXPECT_GT(view->GetMeterRect(mStereo, -1).Right(), 20);
}

TEST_F(LevelMeterViewTest, CrowdedMetersLeaveOnlyTheKeptKindWithoutGaps)
{
    const auto view = AddStereo({0, 0, 30, 300});
    const auto kept = view->AddMeter(1, kLevelMeterTypeKeptWhenCrowded, L"Main");
    view->ArrangeMeters();
    EXPECT_FALSE(view->Meter(mStereo).mVisible);
    EXPECT_TRUE(view->Meter(kept).mVisible);
    EXPECT_FALSE(view->GetRulerView()->UI_IsShown());
    // The hidden meter takes up no room, although it was added first: the kept one begins at the
    // view's left margin.
    EXPECT_EQ(view->GetMeterRect(kept, -1).x, 2);
}

TEST_F(LevelMeterViewTest, LEDCellsAndMarkersKeepToAGridOfFourPixels)
{
    const auto view = AddStereo();
    view->SetShowValley(true);
    view->SetLevel({1.0f, 0.5f}, /*invalidate=*/false);
    mClock.Advance(kFrame);
    // A second, lower level parts the valley marker from the peak marker, which is still held at
    // full scale.
    view->SetLevel({0.3f, 0.5f}, /*invalidate=*/false);
    const LevelMeterProperty& meter = view->Meter(mStereo);
    const RectF channel = meter.mChannelRects[0];
    // A peak at full scale moves back into the bar.
    EXPECT_EQ(meter.mPeakMarkRects[0], RectF(182, channel.y, 4, channel.height));
    for (const RectF& zone : {meter.mLowZoneRects[0], meter.mMidZoneRects[0], meter.mHighZoneRects[0]}) {
        if (!zone.IsEmpty()) {
            // The grid starts one pixel left of the channel, at x = 5, so a zone may end at 5, 9,
            // 13 and so on. An end between those would show a partly lit cell.
            EXPECT_EQ(std::fmod(zone.Right() - (channel.x - 1), 4.0f), 0) << zone;
        }
    }
    // At least one full cell of 4 pixels stays free between the two markers, so they can be told
    // apart.
    EXPECT_LE(meter.mValleyMarkRects[0].Right(), meter.mPeakMarkRects[0].x - 4);

    const auto lines = Paint(*view).GetCalls(DrawKind::Fill);
    // The lines between cells are the fills one pixel wide that start at this channel's top; the
    // second channel's lines start at another y and are not counted. (181 - 5) / 4 + 1 gives the
    // 45.
    const auto ledLines = std::ranges::count_if(
        lines, [&](const DrawCall& call) { return call.bounds.width == 1 && call.bounds.y == channel.y; });
    EXPECT_EQ(ledLines, 45); // From x = 5 to x = 181, every 4 pixels.
}

TEST_F(LevelMeterViewTest, TheGradientRunsThroughOrderedStopsForAnyScale)
{
    const auto view = AddStereo({0, 0, 200, 100}, /*shaders=*/true);
    view->SetMaxDBValue(6);
    // A scale of -6 to 6 dB begins far above -18 dB, a level that is drawn green, so colours of
    // the default scale can lie outside it. The stops must still ascend from 0 to 1, as a gradient
    // needs.
    view->SetMinDBValue(-6);
    view->SetLevel({1.0f, 1.0f}, /*invalidate=*/false);
    const auto shades = Paint(*view).GetCalls(DrawKind::Shade);
    ASSERT_EQ(shades.size(), 1u); // Both full bars, a pixel longer, in one fill.
    EXPECT_EQ(shades[0].path, "R 6 3 178 39 R 6 43 178 39");
    EXPECT_EQ(shades[0].gradient.start, PointF(6, 3));
    EXPECT_EQ(shades[0].gradient.end, PointF(184, 3));
    const std::vector<float>& stops = shades[0].gradient.positions;
    EXPECT_EQ(stops.front(), 0);
    EXPECT_EQ(stops.back(), 1);
    EXPECT_TRUE(std::ranges::is_sorted(stops)) << ::testing::PrintToString(stops);
}

TEST_F(LevelMeterViewTest, TheRangeRefusesWhatWouldEmptyIt)
{
    const auto view = AddStereo();
    const float kNotFinite[] = {kNaN, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    // Comparing with the other end of the range would not be enough here: minus infinity is below
    // any maximum and infinity above any minimum. The setters have to refuse values that are not
    // finite as such.
    for (const float value : kNotFinite) {
        view->SetMinDBValue(value);
        view->SetMaxDBValue(value);
        view->SetZeroRefDBValue(value);
    }
    // Equal ends are refused as well as crossed ones, because a scale without length could not
    // place a level. A refused value leaves the earlier one in force.
    view->SetMinDBValue(0);
    view->SetMinDBValue(5);
    view->SetMaxDBValue(-60);
    view->SetZeroRefDBValue(-60);
    EXPECT_EQ(view->GetMinDBValue(), -60);
    EXPECT_EQ(view->GetMaxDBValue(), 0);
    EXPECT_EQ(view->GetZeroRefDBValue(), 0);

    view->SetMinDBValue(-120); // Three digits: a wider ruler when upright.
    view->UI_SetLocalRectF({0, 0, 100, 300});
    EXPECT_EQ(view->GetRulerView()->UI_GetLocalRectF(true).width, 29);
}

TEST_F(LevelMeterViewTest, BadCountsLevelsAndSizesDoNoHarm)
{
    const auto view = AddStereo({0, 0, 0, 0});
    const auto none = view->AddMeter(-3, kLevelMeterTypeDefault, L"");
    const auto empty = view->AddMeter(0, kLevelMeterTypeDefault, L"");
    EXPECT_EQ(view->GetChannelCountByID(none), 0);
    EXPECT_EQ(view->GetChannelCountByIndex(1), 0);
    EXPECT_EQ(view->GetChannelCountByIndex(0), 2);
    EXPECT_EQ(view->GetChannelCountByIndex(3), 0);
    view->ArrangeMeters();
    // Meters without channels get more levels than they can hold, and the stereo meter gets one
    // too many; the extra levels are ignored.
    for (const auto id : {mStereo, none, empty}) {
        view->SetLevel(id, kNaN, /*invalidate=*/true);
        view->SetLevel(id, {kNaN, 1e30f, -1}, /*invalidate=*/true);
    }
    // NaN counts as silence and the huge level is held to the top of the scale. The raw peak is
    // not limited, so it keeps 1e30.
    EXPECT_THAT(view->Meter(mStereo).mLevels, ElementsAre(0, 1));
    EXPECT_THAT(view->Meter(mStereo).mRawPeaks, ElementsAre(0, 1e30f));
    view->UI_SetLocalRectF({0, 0, 300, 40});
    view->UI_SetLocalRectF({0, 0, 3, 3});
    Paint(*view);
    view->RemoveMeter(none);
    // Removing an id that is already gone changes nothing, so two of the three meters are left.
    view->RemoveMeter(none);
    EXPECT_EQ(view->GetNumMeters(), 2);

    // A view with no meters and no window takes a level without effect, and its greatest peak is
    // 0.
    const auto bare = MakeRef<UI_LevelMeterView>();
    bare->SetLevel(0.5f, /*invalidate=*/true);
    EXPECT_EQ(bare->GetGreatestPeakValue(), 0);
}

TEST_F(LevelMeterViewTest, AFaderLawTakesThePlaceOfTheLinearScale)
{
    const auto view = AddStereo({0, 0, 200, 100}, /*shaders=*/true);
    view->CreateFaderTranslator(0.75f);
    ASSERT_TRUE(view->GetFaderTranslator());
    view->SetLevel({1.0f, 0.0f}, /*invalidate=*/false);
    const LevelMeterProperty& meter = view->Meter(mStereo);
    // This reference is read again after SetMinDBValue, so the test counts on the view keeping the
    // same translator object through a reset.
    const auto& fader = *view->GetFaderTranslator();
    EXPECT_FLOAT_EQ(meter.mLevels[0], static_cast<float>(fader.GetNormalizedValue(0)));

    view->SetMinDBValue(-72); // A reset, which takes the law into the zones and the gradient.
    view->SetLevel({1.0f, 1.0f}, /*invalidate=*/false);
    const auto shades = Paint(*view).GetCalls(DrawKind::Shade);
    ASSERT_EQ(shades.size(), 1u);
    const std::vector<float>& stops = shades[0].gradient.positions;
    EXPECT_TRUE(std::ranges::is_sorted(stops)) << ::testing::PrintToString(stops);
    // One stop sits where the fader law puts 0 dB. A gradient still built on the linear scale
    // would have its stops elsewhere, and its colours would not match the bar.
    EXPECT_THAT(stops, ::testing::Contains(::testing::FloatEq(static_cast<float>(fader.GetZeroPosition()))));
}

TEST_F(LevelMeterViewTest, IdsGoOnAcrossViews)
{
    // This constructor adds a first meter of two channels by itself, which is why the view counts
    // two meters after one AddMeter.
    const auto first = MakeRef<UI_LevelMeterView>(2, kLevelMeterAutomatic, kLevelMeterTypeDefault, L"");
    const auto second = MakeRef<UI_LevelMeterView>();
    const auto a = first->AddMeter(1, kLevelMeterTypeDefault, L"A");
    const auto b = second->AddMeter(1, kLevelMeterTypeDefault, L"B");
    // Ids come from one counter shared by the views, so an id from one view cannot match a meter
    // in another. The two differ by exactly 1 because no meter is added in between.
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(first->GetNumMeters(), 2);
    EXPECT_EQ(first->GetChannelCountByIndex(0), 2);
}

TEST_F(LevelMeterViewTest, SettingsFromTheHostResetAndRestyle)
{
    const auto view = AddStereo();
    view->SetLevel({4.0f, 0.5f}, /*invalidate=*/false);
    LevelMeterSettings settings;
    // The action travels with the new values in one call, so the clip flag set by the level of 4.0
    // is cleared while the range changes.
    settings.mAction = LevelMeterSettings::kResetPeaksAndClips;
    settings.mMinDBValue = -48;
    settings.mShowLEDMeters = false;
    (*view->GetLevelMeterSettingsChangedFunction())(settings);
    EXPECT_EQ(view->GetMinDBValue(), -48);
    EXPECT_THAT(view->Meter(mStereo).mClipped, ElementsAre(false, false));
    EXPECT_EQ(view->GetRuler()->GetValue1(), -48);
}

TEST_F(LevelMeterViewTest, ItsFunctionsDieWithIt)
{
    auto view = AddStereo();
    // Both are fetched while the view lives and are kept beyond it, as a host or a pending paint
    // might do.
    const auto settings = view->GetLevelMeterSettingsChangedFunction();
    const ui::UI_NodePtr rulerView = view->GetRulerView();
    mWindow->DeleteChildren();
    // The window's reference went with DeleteChildren and this was the last one, so the view is
    // destroyed here. The ruler's node lives on through the pointer above.
    view.reset();
    EXPECT_FALSE(IsCallable(settings));
    mCanvas.ClearCalls();
    // The node draws nothing once its view is gone; reaching back into the destroyed view would be
    // undefined behaviour.
    rulerView->UI_DispatchDraw(mCanvas.GetLimner());
    EXPECT_THAT(mCanvas.GetCalls(), IsEmpty());
}

} // namespace
} // namespace qelui::controls

namespace qelui::controls {
namespace {

using OnScreenMeterTest = qelui::testing::WindowTest;

TEST_F(OnScreenMeterTest, AFallenBarLeavesNoStalePixels)
{
    qelui::testing::ManualClock clock;
    const auto view = mWindow->Add<UI_LevelMeterView>({0, 0, 200, 100});
    view->AddMeter(2, kLevelMeterTypeDefault, L"Stereo");
    view->ArrangeMeters();
    view->SetLevel({1.0f, 0.0f}, /*invalidate=*/true);
    // Beside the LED lines, and short of the peak marker. The second channel stays dark.
    constexpr Point32 kLit{170, 20}, kDark{170, 60};
    // Read at the same x as the lit point but in the silent channel, so the two differ just by the
    // bar.
    const COLORREF dark = mWindow->ReadPixel(kDark);
    EXPECT_NE(mWindow->ReadPixel(kLit), dark);
    // Ten updates empty a full bar, so twelve leave two to spare.
    for (int i = 0; i < 12; ++i) {
        clock.Advance(kFrame);
        view->SetLevel({0.0f, 0.0f}, /*invalidate=*/true);
        mWindow->ReadPixel(kLit); // Paints as the window would between updates.
    }
    EXPECT_EQ(mWindow->ReadPixel(kLit), dark);
    EXPECT_EQ(mWindow->ReadPixel({20, 20}), mWindow->ReadPixel({20, 60}));
}

} // namespace
} // namespace qelui::controls
