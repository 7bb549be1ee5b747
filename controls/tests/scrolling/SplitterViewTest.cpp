/*
 * Checks how a splitter divides its extent between two views and a 6 unit bar, and how dragging,
 * resizing and odd numbers affect the stored fraction. Most tests build a 200 by 100 splitter
 * through the fixture's helper, act on it through simulated input or direct calls, then compare
 * view frames, bar area and fraction. The far edge of the bar sits at fraction times extent, so
 * 0.5 of 100 puts the bar at 44 to 50. The painting test calls the static drawing function
 * directly and needs no splitter.
 */
#include <qelui/controls/scrolling/ScrollingColors.h>
#include <qelui/controls/scrolling/UI_SplitterView.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/Cursors.h>

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using Direction = UI_SplitterView::SplitDirection;

RectF Frame(const UI_Node& node)
{
    return node.UI_GetLocalRectF(/*inParent=*/true);
}

class SplitterViewTest : public ControlTest {
protected:
    // Both views go in before the listener is added, so placing them cannot report into mHeard.
    // The window holds the splitter too, so a test that builds several has to remove each one.
    UI_SplitterViewPtr MakeSplitter(Direction direction = Direction::Horizontal, float fraction = 0.5f)
    {
        auto splitter = mWindow->Add<UI_SplitterView>({0, 0, 200, 100}, direction, fraction, 6.0f);
        splitter->SetTopLeftView(mFirst);
        splitter->SetBottomRightView(mSecond);
        splitter->NotifyWhenSplitChanged(
            MakeSharedFunction<void(float)>([this](float fraction) { mHeard.push_back(fraction); }));
        return splitter;
    }

    // The fixture keeps its own references, so a view stays valid after a splitter lets it go and
    // can still be asked for its parent.
    UI_SubViewPtr mFirst = MakeRef<UI_SubView>();
    UI_SubViewPtr mSecond = MakeRef<UI_SubView>();
    std::vector<float> mHeard;
};

TEST_F(SplitterViewTest, TheViewsShareTheExtentBesideTheBar)
{
    struct Case {
        const char* name;
        Direction direction;
        float fraction;
        RectF first, bar, second;
    };
    // For the rounded case, 0.333 of 100 ends the bar at 33.3 and starts it at 27.3. The views get
    // whole numbers, 27 and 33, while the bar keeps its fraction. For the smallest case, 2 - 6
    // would be negative, so the bar stays at 0 and the second view gets 100 - 6 = 94.
    const Case cases[] = {
        {"horizontal", Direction::Horizontal, 0.5f, {0, 0, 200, 44}, {0, 44, 200, 6}, {0, 50, 200, 50}},
        {"vertical", Direction::Vertical, 0.5f, {0, 0, 94, 100}, {94, 0, 6, 100}, {100, 0, 100, 100}},
        {"rounded", Direction::Horizontal, 0.333f, {0, 0, 200, 27}, {0, 27.3f, 200, 6}, {0, 33, 200, 67}},
        {"below the bar's size", Direction::Horizontal, 0.02f, {0, 0, 200, 0}, {0, 0, 200, 6}, {0, 6, 200, 94}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto splitter = MakeSplitter(c.direction, c.fraction);
        splitter->SetSplitPercentage(c.fraction);
        EXPECT_EQ(Frame(*mFirst), c.first);
        // A tolerance is needed here because the bar position is not rounded.
        EXPECT_NEAR(splitter->GetSplitArea().y, c.bar.y, 1e-4f);
        EXPECT_EQ(splitter->GetSplitArea().width, c.bar.width);
        EXPECT_EQ(Frame(*mSecond), c.second);
        // The next pass puts the same two views into a new splitter, so this one leaves the window
        // first.
        mWindow->ChildRemove(splitter);
    }
}

TEST_F(SplitterViewTest, ASingleViewFillsTheSplitterAndNoBarIsHit)
{
    const auto splitter = mWindow->Add<UI_SplitterView>({0, 0, 200, 100});
    splitter->SetBottomRightView(mSecond);
    EXPECT_EQ(Frame(*mSecond), RectF(0, 0, 200, 100));
    EXPECT_EQ(splitter->GetSplitArea(), RectF());
    // With two views this point would lie on the bar. With one there is no bar area, no cursor and
    // nothing painted.
    EXPECT_FALSE(splitter->UI_DoCursor(splitter.get(), {100, 47}, kNoModKeys));
    EXPECT_TRUE(Paint(*splitter).GetCalls().empty());

    // A replaced view leaves; null empties the slot.
    const auto other = MakeRef<UI_SubView>();
    splitter->SetBottomRightView(other);
    EXPECT_EQ(mSecond->UI_GetParentNode(), nullptr);
    splitter->SetBottomRightView(nullptr);
    EXPECT_EQ(splitter->ChildSize(), 0u);
}

// One gesture is followed through both limits, a cancel and the rest of the press, and then a
// fresh drag is made.
TEST_F(SplitterViewTest, ADragFollowsThePointerStopsAtTheEndsAndEscapePutsItBack)
{
    const auto splitter = MakeSplitter();
    // Ensures that the last value heard, read further down, comes from the drag and not from the
    // setup.
    mHeard.clear();
    EXPECT_TRUE(splitter->UI_DoCursor(splitter.get(), {100, 47}, kNoModKeys));
    EXPECT_EQ(GetCursor(), CursorOf(utility::kCursorSplitUpDown));
    EXPECT_FALSE(splitter->UI_DoCursor(mFirst.get(), {100, 47}, kNoModKeys)); // for a view
    // Grabs the bar at 47, 3 units before its far edge at 50. That distance is kept during the
    // drag: a pointer at 67 puts the edge at 70, hence 0.7, and the first view gets 70 - 6 = 64.
    mInput.MoveTo(*splitter, {100, 47});
    mInput.Press();
    mInput.MoveTo(*splitter, {100, 67});
    EXPECT_FLOAT_EQ(splitter->GetSplitPercentage(), 0.7f);
    EXPECT_EQ(Frame(*mFirst).height, 64);
    // Far beyond the end the fraction stops at 1, and the bar takes the last 6 units.
    mInput.MoveTo(*splitter, {100, 400});
    EXPECT_FLOAT_EQ(splitter->GetSplitPercentage(), 1);
    EXPECT_EQ(Frame(*mSecond).height, 0);
    // The lower limit is the bar's share of the extent, 6 / 100 = 0.06, not 0, because the bar has
    // to fit before its far edge.
    mInput.MoveTo(*splitter, {100, -400});
    EXPECT_FLOAT_EQ(splitter->GetSplitPercentage(), 0.06f);
    EXPECT_EQ(Frame(*mFirst).height, 0);

    // Escape restores the fraction from before the press and reports it to the listener. The
    // button is still down, so the next move and the release must change nothing.
    mInput.PressKey(Key::Escape);
    EXPECT_FLOAT_EQ(splitter->GetSplitPercentage(), 0.5f);
    EXPECT_FLOAT_EQ(mHeard.back(), 0.5f);
    mInput.MoveTo(*splitter, {100, 80});
    mInput.Release();
    EXPECT_FLOAT_EQ(splitter->GetSplitPercentage(), 0.5f);

    // A cancelled drag must not block the next one: 27 + 3 = 30 gives 0.3, and the input capture
    // is gone afterwards.
    mInput.Drag(*splitter, {100, 47}, {100, 27});
    EXPECT_FLOAT_EQ(splitter->GetSplitPercentage(), 0.3f);
    EXPECT_FALSE(mManager.HasInputCapture());
}

TEST_F(SplitterViewTest, ADisabledBarTakesNoPressAndShowsNoCursor)
{
    const auto splitter = MakeSplitter();
    splitter->SetDisableSplitterResize(true);
    EXPECT_FALSE(splitter->UI_DoCursor(splitter.get(), {100, 47}, kNoModKeys));
    // Starts on the bar and would move an enabled one.
    mInput.Drag(*splitter, {100, 47}, {100, 80});
    EXPECT_EQ(splitter->GetSplitPercentage(), 0.5f);
}

TEST_F(SplitterViewTest, TheValidationFunctionHoldsOnDragsAndResizes)
{
    const auto splitter = MakeSplitter();
    // Ignores the proposed fraction, so 0.25 after the drag can only have come from this function.
    splitter->SetSplitValidationFunction(MakeSharedFunction<float(float)>([](float) { return 0.25f; }));
    mInput.Drag(*splitter, {100, 47}, {100, 80});
    EXPECT_EQ(splitter->GetSplitPercentage(), 0.25f);
    // At the new height 0.25 * 200 = 50, so the bar covers 44 to 50 and the second view gets the
    // other 150.
    splitter->UI_SetLocalRectF({0, 0, 200, 200});
    EXPECT_EQ(splitter->GetSplitArea(), RectF(0, 44, 200, 6));
    EXPECT_EQ(Frame(*mSecond), RectF(0, 50, 200, 150));
}

TEST_F(SplitterViewTest, ASplitterShrunkToNothingDuringADragKeepsItsFraction)
{
    const auto splitter = MakeSplitter();
    mInput.MoveTo(*splitter, {100, 47});
    mInput.Press();
    // With no extent left, a pointer position cannot be turned into a fraction, so the move must
    // leave 0.5 as it was.
    splitter->UI_SetLocalRectF({0, 0, 200, 0});
    mInput.MoveTo(*splitter, {100, 60});
    EXPECT_EQ(splitter->GetSplitPercentage(), 0.5f);
    mInput.Release();
    // Back at the old height, the kept fraction gives the old layout again.
    splitter->UI_SetLocalRectF({0, 0, 200, 100});
    EXPECT_EQ(Frame(*mSecond), RectF(0, 50, 200, 50));
}

// Apart from the traces there are no expectations: the test passes if setting, layout, dragging
// and painting get through these values.
TEST_F(SplitterViewTest, FractionsAndSizesThatAreNoNumbersBreakNothing)
{
    const auto splitter = MakeSplitter(Direction::Vertical);
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Covers values that are not finite as well as finite ones on either side of 0 to 1.
    for (const float fraction : {kNaN, kInfinity, -kInfinity, -1.0f, 2.0f}) {
        SCOPED_TRACE(fraction);
        splitter->SetSplitPercentage(fraction);
        splitter->UI_SetLocalRectF({0, 0, 200, 100});
        // Starts from wherever the bar ended up, so the drag works with the area computed from the
        // odd fraction.
        mInput.Drag(*splitter, splitter->GetSplitArea().Center(), {50, 50});
        Paint(*splitter);
        mWindow->UI_UpdateNow();
    }
    // Now the fraction is ordinary and the size is not.
    splitter->UI_SetLocalRectF({0, 0, kInfinity, kNaN});
    splitter->SetSplitPercentage(0.5f);
    Paint(*splitter);
}

TEST_F(SplitterViewTest, TheBarIsShadedAcrossOrFilledWithTheMiddleColour)
{
    const limner::ColorRGBA start = GetColor(kSplitterBarStart), end = GetColor(kSplitterBarEnd);
    struct Case {
        const char* name;
        RectF bar;
        PointF to;
    };
    // The gradient runs across the thin side of the bar, from its origin to the opposite edge: 44
    // + 6 = 50 down, or 94 + 6 = 100 to the right.
    const Case cases[] = {
        {"horizontal", {0, 44, 200, 6}, {0, 50}},
        {"vertical", {94, 0, 6, 100}, {100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drawing goes straight to the canvas here, so earlier calls must be dropped for the count
        // of one to hold.
        mCanvas.ClearCalls();
        UI_SplitterView::Draw(c.bar, mCanvas.GetLimner());
        const auto shades = mCanvas.GetCalls(DrawKind::Shade);
        ASSERT_EQ(shades.size(), 1u);
        EXPECT_EQ(shades[0].bounds, c.bar);
        EXPECT_EQ(shades[0].gradient.start, c.bar.Origin());
        EXPECT_EQ(shades[0].gradient.end, c.to);
        EXPECT_THAT(shades[0].gradient.colors, ::testing::ElementsAre(start, end));
        EXPECT_THAT(shades[0].gradient.positions, ::testing::ElementsAre(0, 1));
    }
    // Without shaders the bar becomes a single plain fill whose channels are the average of the
    // two end colours.
    mCanvas.SetShadersEnabled(false);
    mCanvas.ClearCalls();
    UI_SplitterView::Draw({0, 44, 200, 6}, mCanvas.GetLimner());
    const auto fills = mCanvas.GetCalls(DrawKind::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_FLOAT_EQ(fills[0].color.red, (start.red + end.red) / 2);
    EXPECT_FLOAT_EQ(fills[0].color.alpha, (start.alpha + end.alpha) / 2);
    mCanvas.ClearCalls();
    // A bar without height draws nothing at all.
    UI_SplitterView::Draw({0, 44, 200, 0}, mCanvas.GetLimner());
    EXPECT_TRUE(mCanvas.GetCalls().empty());
    mCanvas.SetShadersEnabled(true);
}

} // namespace
} // namespace qelui::controls
