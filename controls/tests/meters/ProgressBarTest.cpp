/*
 * Checks a progress bar that shows two pictures, fill and track, side by side by clipping them at
 * the edge of the fill. SetProgress moves that edge and repaints the strip it crossed;
 * SetValueUnknown fills the bar and moves stripes by a timer until the next SetProgress. The first
 * tests read recorded draw calls and repaint strips, and pump messages where the timer must run.
 * The last ones compare rendered pixels. Theme colours are shared by the whole process, so tests
 * that change them put them back on leaving their scope.
 */
#include <qelui/controls/meters/MeterColors.h>
#include <qelui/controls/meters/UI_ProgressBar.h>
#include <qelui/core/utility/ScExit.h>
#include <qelui/drawing/helpers/DrawUtils.h>
#include <qelui/drawing/limner/BasicSurfaceReferenceInterface.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/PainterCheck.h>
#include <qelui/testing/PixelProbe.h>

#include <gmock/gmock.h>

#include <array>
#include <limits>
#include <utility>

namespace qelui::controls {
namespace {

using namespace limner;
using namespace qelui::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using SpyProgressBar = InvalidationSpy<UI_ProgressBar>;

// Provides a bar 200 pixels wide, so each percent of progress is 2 pixels.
class ProgressBarTest : public ControlTest {
protected:
    /// The clips under which the track and then the fill picture were drawn.
    std::vector<RectF> PaintedClips(const UI_ProgressBar& bar)
    {
        // Two entries are expected for a bar with room: the track first, then the fill. A part
        // that does not show is still drawn under an empty clip, so the indices stay fixed.
        std::vector<RectF> clips;
        for (const DrawCall& call : Paint(bar).GetCalls(DrawKind::Image))
            clips.push_back(call.clip);
        return clips;
    }

    boost::intrusive_ptr<SpyProgressBar> mBar = mWindow->Add<SpyProgressBar>({0, 0, 200, 16});
};

TEST_F(ProgressBarTest, FillsFromTheLeftAndRepaintsOnlyTheStripThatMoved)
{
    EXPECT_TRUE(mBar->IsValueKnown());
    EXPECT_THAT(PaintedClips(*mBar), ElementsAre(RectF(0, 0, 200, 16), RectF()));
    EXPECT_THAT(Paint(*mBar).GetCalls(DrawKind::Stroke), IsEmpty());

    mBar->Take();
    mBar->SetProgress(50, 100);
    // The strip runs from the old edge at 0 to the new one at 100, plus one pixel beyond it.
    EXPECT_THAT(mBar->Take(), ElementsAre(Rect32(0, 0, 101, 16)));
    mBar->SetProgress(50, 100);
    EXPECT_THAT(mBar->Take(), IsEmpty());
    mBar->SetProgress(51, 100);
    // The edge moves from 100 to 102, and with the extra pixel the strip ends at 103, hence a
    // width of 3. An unchanged value, as just above, repaints nothing.
    EXPECT_THAT(mBar->Take(), ElementsAre(Rect32(100, 0, 3, 16)));
    EXPECT_THAT(PaintedClips(*mBar), ElementsAre(RectF(102, 0, 98, 16), RectF(0, 0, 102, 16)));

    mBar->SetProgress(100, 100);
    EXPECT_THAT(PaintedClips(*mBar), ElementsAre(RectF(), RectF(0, 0, 200, 16)));
    EXPECT_EQ(mBar->GetAmount(), 100u);
}

TEST_F(ProgressBarTest, AnyAmountAndTotalStayInsideTheBar)
{
    constexpr auto kMost = std::numeric_limits<std::uint32_t>::max();
    // 30 of 100 fills 200 * 30 / 100 = 60 pixels. An amount above the total stops at the full
    // width, and a total of 0 gives an empty bar instead of a division by zero. With the largest
    // amounts a 32-bit product with the width would wrap around.
    const struct {
        std::uint32_t amount, total;
        float fill;
    } kCases[] = {
        {0, 100, 0}, {30, 100, 60}, {150, 100, 200}, {7, 0, 0}, {0, 0, 0}, {kMost, 1, 200}, {kMost, kMost, 200},
    };
    mBar->Take();
    for (const auto& each : kCases) {
        SCOPED_TRACE(::testing::Message() << each.amount << " of " << each.total);
        mBar->SetProgress(each.amount, each.total);
        // Amount and total are reported as they were given, even when the fill is limited.
        EXPECT_EQ(mBar->GetAmount(), each.amount);
        EXPECT_EQ(mBar->GetTotal(), each.total);
        EXPECT_EQ(PaintedClips(*mBar).at(1).width, each.fill);
        // The allowed width is 201, since a strip may reach one pixel beyond the bar's right edge.
        for (const Rect32& strip : mBar->Take())
            EXPECT_TRUE(Rect32(0, 0, 201, 16).Contains(strip)) << strip;
    }
}

TEST_F(ProgressBarTest, UnknownShowsMovingStripesUntilTheNextProgress)
{
    mBar->SetProgress(20, 100);
    mBar->SetValueUnknown();
    EXPECT_TRUE(mBar->IsAnimating());
    // The unknown state replaces the earlier 20 of 100 with 1 of 1, which is what makes the fill
    // cover the whole width under the stripes.
    EXPECT_EQ(mBar->GetAmount(), 1u);
    EXPECT_EQ(mBar->GetTotal(), 1u);
    const std::string stripes = Paint(*mBar).GetCalls(DrawKind::Stroke).at(0).path;
    EXPECT_EQ(PaintedClips(*mBar).at(1), RectF(0, 0, 200, 16));

    const int phase = mBar->GetStripePhase();
    // Runs the message loop so that the real timer can fire; the phase does not move without it.
    ASSERT_TRUE(PumpUntil([&] { return mBar->GetStripePhase() != phase; }));
    EXPECT_NE(Paint(*mBar).GetCalls(DrawKind::Stroke).at(0).path, stripes);

    mBar->SetProgress(40, 100);
    EXPECT_FALSE(mBar->IsAnimating());
    EXPECT_THAT(Paint(*mBar).GetCalls(DrawKind::Stroke), IsEmpty());
    // The new progress stops the stripes and sets the fill from its own numbers: 40 of 100 is 80
    // pixels.
    EXPECT_EQ(PaintedClips(*mBar).at(1), RectF(0, 0, 80, 16));
}

TEST_F(ProgressBarTest, StripesRunThroughOnePeriodAndOtherTimersPassOn)
{
    mBar->SetValueUnknown();
    std::vector<int> phases;
    // The bar took the latest timer id before this one.
    const long ownID = mManager.GetUniqueTimerID() + 1;
    // Ids are handed out in descending order, so the bar's is one above the id just drawn. This
    // call confirms that before the loop relies on it, and it counts as a tick of its own.
    ASSERT_TRUE(mBar->UI_DoTimerNotify(ownID));
    // Two spacings' worth of ticks, so that the phase passes through both ends of its range
    // wherever it starts.
    for (int i = 0; i < 2 * UI_ProgressBar::kStripeSpacing; ++i) {
        EXPECT_TRUE(mBar->UI_DoTimerNotify(ownID));
        phases.push_back(mBar->GetStripePhase());
    }
    EXPECT_EQ(*std::ranges::min_element(phases), -UI_ProgressBar::kStripeHalfSpacing);
    EXPECT_EQ(*std::ranges::max_element(phases), UI_ProgressBar::kStripeHalfSpacing);
    // Each tick adds 1, or starts again at the negative half spacing. Any other step would show as
    // a jump in the stripes.
    for (std::size_t i = 1; i < phases.size(); ++i)
        EXPECT_TRUE(phases[i] == phases[i - 1] + 1 || phases[i] == -UI_ProgressBar::kStripeHalfSpacing) << i;

    const int phase = mBar->GetStripePhase();
    // A timer id that is not the bar's is reported as not handled and leaves the stripes where
    // they are, so other owners can still receive it.
    EXPECT_FALSE(mBar->UI_DoTimerNotify(ownID + 1));
    EXPECT_EQ(mBar->GetStripePhase(), phase);
}

TEST_F(ProgressBarTest, ABarMadeUnknownOutsideAWindowMovesOnceInOne)
{
    const auto bar = MakeRef<UI_ProgressBar>();
    bar->UI_SetLocalRectF({0, 20, 100, 16});
    // The bar has no window yet, so no timer can run for it. It must remember that it is animating
    // and start the timer once it is added.
    bar->SetValueUnknown();
    mWindow->ChildPushBack(bar);
    // Read after the bar is attached, so the change waited for comes from a timer running in the
    // window.
    const int phase = bar->GetStripePhase();
    ASSERT_TRUE(PumpUntil([&] { return bar->GetStripePhase() != phase; }));

    // Moved to another parent, which drops the node's timers, it goes on too.
    const auto holder = mWindow->Add({0, 40, 200, 40});
    holder->ChildPushBack(bar);
    const int later = bar->GetStripePhase();
    ASSERT_TRUE(PumpUntil([&] { return bar->GetStripePhase() != later; }));
}

TEST_F(ProgressBarTest, AThemeChangeRendersBothPicturesInTheNewColours)
{
    // Paints, then looks inside the second picture, the fill, and returns the colours of the calls
    // that were recorded when it was rendered.
    const auto fillColors = [&] {
        Paint(*mBar);
        std::vector<ColorRGBA> colors;
        const auto images = mCanvas.GetCalls(DrawKind::Image);
        for (const DrawCall& call : *images.at(1).GetRecordedImage()->calls)
            colors.push_back(call.color);
        return colors;
    };
    mBar->SetProgress(1, 2);
    const ColorRGBA before = ui::GetColor(kProgressFillTop);
    ASSERT_THAT(fillColors(), ::testing::Contains(before));

    constexpr ColorRGBA kNewFill{0.5f, 0.25f, 0, 1};
    ui::Theme& theme = ui::Theme::Get();
    // Runs when the test ends, also when an assertion returns early; otherwise later tests would
    // paint in the changed colour. It refers to the saved colour, which is declared earlier and
    // therefore outlives it.
    const qelcore::utility::ScExit restore([&] {
        theme.SetColor(kProgressFillTop, before);
        theme.NotifyThemeChanged();
    });
    theme.SetColor(kProgressFillTop, kNewFill);
    // Setting a colour is followed by this notice so that controls which have already painted can
    // render their pictures again.
    theme.NotifyThemeChanged();
    EXPECT_THAT(fillColors(), ::testing::Contains(kNewFill));
}

TEST_F(ProgressBarTest, RendersTheLayersOfTrackAndFillInTheDefaultThemesColours)
{
    using Layer = PaintedLayer;
    // Layers are listed in painting order, and each covers part of those before it. The rectangles
    // shrink inwards: the second leaves one pixel at the left, right and bottom, and the third
    // another one on all four sides. The thin lines come last because the layer of 13 rows would
    // hide them.
    constexpr int kUp = utils::kGradientBottomToTop, kDown = utils::kGradientTopToBottom;
    // The bar is 200 x 16; the lines are one pixel high, in the rows above y = 2 and 3 and below y = 13.
    const std::vector<Layer> track{
        {DrawKind::Shade, 268, 269, {0, 0, 200, 16}, 0.41f, kUp},
        {DrawKind::Fill, 270, 0, {1, 0, 198, 15}},
        {DrawKind::Fill, 274, 0, {2, 1, 196, 13}},
        {DrawKind::Fill, 273, 0, {2, 1, 196, 1}},
        {DrawKind::Fill, 272, 0, {2, 2, 196, 1}},
        {DrawKind::Fill, 271, 0, {2, 13, 196, 1}},
    };
    const std::vector<Layer> fill{
        {DrawKind::Shade, 268, 269, {0, 0, 200, 16}, 0.41f, kUp},
        {DrawKind::Fill, 270, 0, {1, 0, 198, 15}},
        {DrawKind::Shade, 275, 276, {2, 1, 196, 13}, 0.63f, kDown},
    };
    const ScColorIdDefaultTheme ids;
    // The progress is one half, yet both pictures are rendered for the full 200 pixels. The clip
    // decides how much of each shows, so moving the edge needs no new picture.
    mBar->SetProgress(1, 2);
    const std::vector<DrawCall> images = Paint(*mBar).GetCalls(DrawKind::Image);
    ASSERT_EQ(images.size(), 2u);
    for (std::size_t image = 0; image < images.size(); ++image) {
        const std::vector<Layer>& layers = image == 0 ? track : fill;
        const std::vector<DrawCall>& calls = *images[image].GetRecordedImage()->calls;
        // The counts must agree before the loop, because calls and layers are read with the same
        // index.
        ASSERT_EQ(calls.size(), layers.size());
        for (std::size_t i = 0; i < calls.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << (image == 0 ? "track" : "fill") << ", layer " << i);
            ExpectLayer(calls[i], layers[i]);
        }
    }
}

TEST_F(ProgressBarTest, AResizeMovesTheEdgeThatTheNextProgressRepaintsFrom)
{
    mBar->SetProgress(50, 100);
    mBar->UI_SetLocalRectF({0, 0, 400, 16});
    mBar->Take();
    mBar->SetProgress(51, 100);
    // At 400 pixels the half filled edge stands at 200, and 51 of 100 moves it to 204. A bar that
    // still remembered the edge at 100 would repaint from there.
    EXPECT_THAT(mBar->Take(), ElementsAre(Rect32(200, 0, 5, 16)));
}

TEST_F(ProgressBarTest, AVeryWideBarStrokesOnlyTheStripesThatShow)
{
    mBar->UI_SetLocalRectF({0, 0, 1e9f, 16});
    mBar->SetValueUnknown();
    // Each stripe starts with a move in the path, so counting the letter M counts stripes.
    const std::string stripes = Paint(*mBar).GetCalls(DrawKind::Stroke).at(0).path;
    const auto count = std::ranges::count(stripes, 'M');
    // The canvas is 1000 pixels wide.
    EXPECT_GE(count, 1000 / UI_ProgressBar::kStripeSpacing);
    // Allows a few stripes that slant in from beyond either end. Without a limit to the visible
    // part, a bar of 1e9 pixels would build a path of many millions of stripes.
    EXPECT_LE(count, 1000 / UI_ProgressBar::kStripeSpacing + 3);
}

TEST_F(ProgressBarTest, DrawsNothingWithoutRoomOrWithoutASupplier)
{
    mBar->UI_SetLocalRectF({0, 0, 0, 16});
    mBar->SetProgress(5, 10);
    EXPECT_THAT(Paint(*mBar).GetCalls(), IsEmpty());

    const auto loose = MakeRef<UI_ProgressBar>();
    // This bar has a size but was never added to a window, so it has no supplier to make its
    // pictures with. Even the stripes of the unknown state are left out.
    loose->UI_SetLocalRectF({0, 0, 100, 16});
    loose->SetValueUnknown();
    EXPECT_THAT(Paint(*loose).GetCalls(), IsEmpty());
}

} // namespace
} // namespace qelui::controls

namespace qelui::controls {
namespace {

using RealProgressBarTest = qelui::testing::WindowTest;

TEST_F(RealProgressBarTest, ABarTooLargeForAPictureDrawsNothing)
{
    const auto bar = mWindow->Add<UI_ProgressBar>({0, 0, 10, 10});
    bar->SetProgress(1, 2);
    EXPECT_NO_THROW(bar->UI_SetLocalRectF({0, 0, 2e9f, 2e9f})); // Tries to make the pictures at once.
    RecordingCanvas canvas;
    // Drawn straight onto a recording canvas, so the test sees that the failed attempt left no
    // picture behind and that drawing copes with having none.
    bar->UI_Draw(canvas.GetLimner());
    EXPECT_THAT(canvas.GetCalls(), IsEmpty());
}

} // namespace
} // namespace qelui::controls

namespace qelui::controls {
namespace {

using namespace limner;
using namespace qelui::testing;

/// Hands every operation on, but draws a picture whole where the bar asks for a part of it: the bar's pixels as they
/// were before it drew only what its clip lets through.
class WholePictureSurface : public BasicSurfaceReferenceInterface {
public:
    // Keeps a plain reference to the target, which must outlive this surface.
    explicit WholePictureSurface(SurfaceInterface* target)
        : BasicSurfaceReferenceInterface(PixelProbe::GetSupplier(), target, /*opaque=*/false, nullptr), mTarget(*target)
    {}

    // Ignores the requested part and draws the full picture at the same top left corner. That
    // corner is therefore the place of the whole picture, not of the part, and the clip already
    // set cuts off the rest.
    void DrawImagePartImpl(const ImageInterface& image, const Rect32&, const PointF& topLeft, float opacity) override
    {
        // Tells the test that the bar really asked for a part. Without this the comparison could
        // pass by drawing the same way twice.
        mPartAsked = true;
        mTarget.DrawImageImpl(image, topLeft, opacity);
    }

    bool mPartAsked = false;

private:
    SurfaceInterface& mTarget;
};

class ProgressBarPixelsTest : public WindowTest {
protected:
    // The bar's pictures have to come from the same supplier as the probe's surface that they are
    // drawn on.
    ProgressBarPixelsTest() { mWindow->SetDrawSupplier(PixelProbe::GetSupplier()); }

    // Larger than the bar of 150 by 16, so that the greatest shift, 3.25 by 1.75, still fits and
    // pixels wrongly drawn outside the bar would be noticed.
    static constexpr int kProbeWidth = 160, kProbeHeight = 20;

    /// Draws the bar under the clip strip, moved by `shift`, onto a probe directly or through the whole-picture
    /// surface.
    std::vector<Pixel> Draw(const RectF& strip, PointF shift, bool whole, bool* partAsked = nullptr)
    {
        PixelProbe probe(kProbeWidth, kProbeHeight);
        WholePictureSurface reference(probe.GetSurface());
        SurfaceInterface* const surface = whole ? &reference : probe.GetSurface();
        Limner limner(PixelProbe::GetSupplier(), surface);
        {
            // Restores the transform and the clip at the end of the block, before the surface is
            // flushed and its pixels are read.
            const ScSurfaceState state(surface);
            // Comes before the clip, so the strip is given in the bar's coordinates and moves
            // along with it.
            surface->Transform(MatrixF::Translation(shift));
            utils::ClipToRect(strip, &limner);
            mBar->UI_Draw(&limner);
        }
        surface->Flush();
        if (partAsked)
            *partAsked = reference.mPartAsked;
        return probe.GetPixels();
    }

    boost::intrusive_ptr<UI_ProgressBar> mBar = mWindow->Add<UI_ProgressBar>({0, 0, 150, 16});
};

TEST_F(ProgressBarPixelsTest, DrawingOnlyThePartOfEachPictureThatShowsLeavesThePixelsOfTheWholePictureUnderTheClip)
{
    // A theme whose bar is dark, beside the default one.
    const std::array<std::pair<ui::UI_Color, ColorRGBA>, 9> dark{{
        {kProgressOuterFirst, {0.10f, 0.11f, 0.13f, 1}},
        {kProgressOuterSecond, {0.20f, 0.21f, 0.24f, 1}},
        {kProgressFrame, {0.05f, 0.05f, 0.06f, 1}},
        {kProgressTrackBottomLine, {0.30f, 0.31f, 0.33f, 1}},
        {kProgressTrackSecondTopLine, {0.16f, 0.17f, 0.19f, 1}},
        {kProgressTrackFirstTopLine, {0.12f, 0.12f, 0.14f, 1}},
        {kProgressFillTop, {0.25f, 0.55f, 0.85f, 1}},
        {kProgressFillBottom, {0.10f, 0.35f, 0.65f, 1}},
        {ui::kColorTrackFill, {0.18f, 0.18f, 0.20f, 1}},
    }};
    ui::Theme& theme = ui::Theme::Get();
    std::vector<std::pair<ui::UI_Color, ColorRGBA>> before;
    // Saves each colour that the dark theme will replace, so that the list restored below always
    // matches the list changed.
    for (const auto& [id, color] : dark)
        before.emplace_back(id, theme.GetColor(id));
    const qelcore::utility::ScExit restore([&] {
        for (const auto& [id, color] : before)
            theme.SetColor(id, color);
        theme.NotifyThemeChanged();
    });

    struct Strip {
        const char* name;
        RectF clip;
        PointF shift;
    };
    // Strips with whole edges, with fractional edges and with shifts are covered, because the part
    // asked for is in whole pixels: rounding it the wrong way would lose the blended pixels at the
    // rim of the clip.
    const Strip strips[] = {
        {"whole pixels inside", {40, 0, 9, 16}, {}},
        {"fractional edges", {40.5f, 1.25f, 7.25f, 13.5f}, {}},
        {"narrower than a pixel", {74.3f, 0, 0.6f, 16}, {}},
        {"at the left end", {0, 0, 3, 16}, {}},
        {"past the right end", {146.5f, 0, 12, 20}, {}},
        {"across the fill's edge, whole", {70, 0, 12, 16}, {}},
        {"across the fill's edge, fractional", {71.6f, 0.4f, 9.3f, 15}, {}},
        {"moved by half a pixel", {40, 0, 9, 16}, {0.5f, 0.5f}},
        {"moved by a fraction, fractional edges", {73.2f, 2.7f, 5.5f, 9}, {3.25f, 1.75f}},
        {"all of the bar", {0, 0, 150, 16}, {}},
    };
    // On 150 pixels, 1 of 3 and 1 of 2 put the edge at 50 and 75, while 511 of 1000 gives 76.65.
    // The strips across the edge, which begin near 70, contain the last two.
    const std::pair<std::uint32_t, std::uint32_t> values[] = {{0, 1}, {1, 3}, {1, 2}, {511, 1000}, {999, 1000}, {1, 1}};

    // The default theme has to go first, since the dark colours stay set until the test ends.
    for (const bool darkTheme : {false, true}) {
        if (darkTheme) {
            for (const auto& [id, color] : dark)
                theme.SetColor(id, color);
            theme.NotifyThemeChanged();
        }
        for (const auto& [amount, total] : values) {
            mBar->SetProgress(amount, total);
            for (const Strip& strip : strips) {
                SCOPED_TRACE(::testing::Message() << (darkTheme ? "dark" : "default") << " theme, " << amount << " of "
                                                  << total << ", " << strip.name);
                bool partAsked = false;
                const std::vector<Pixel> whole = Draw(strip.clip, strip.shift, /*whole=*/true, &partAsked);
                const std::vector<Pixel> part = Draw(strip.clip, strip.shift, /*whole=*/false);
                // Checked for each combination, including an empty and a full bar, where one of
                // the two pictures does not show.
                ASSERT_TRUE(partAsked);
                int differing = 0;
                // Both drawings come from probes of equal size, so equal indices mean the same
                // pixel. The match must be exact, with no tolerance for rounding.
                for (std::size_t i = 0; i < whole.size(); ++i)
                    differing += whole[i] != part[i];
                EXPECT_EQ(differing, 0);
                // The strip showed something of the bar.
                EXPECT_TRUE(std::ranges::any_of(part, [](Pixel p) { return p != PixelProbe::kWhite; }));
            }
        }
    }
}

} // namespace
} // namespace qelui::controls
