/*
 * Drives a scroll view through its calls and through simulated mouse, wheel and key input, then
 * checks where its bars, content and messages end up. Most tests build a 300 by 200 view with the
 * fixture, give it a content rectangle and update it, since the bars follow the rectangle at the
 * update. Scroll positions are read back from the bars, and a negative offset moves the content up
 * or left, so it raises the position. Tests of coasting set the time by hand, and tests far down a
 * long content compare doubles, because a float there skips odd pixels.
 */
#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/Cursors.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/ManualClock.h>
#include <qelui/ui/window/UI_ToolTipManager.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using Range = UI_ScrollView::Range;
using Flags = UI_ScrollView::Flags;

/// Opens the coasting state to the tests.
class CoastingScrollView : public UI_ScrollView {
public:
    using UI_ScrollView::GetAnimationVelocity;
    using UI_ScrollView::SetAnimationVelocity;
    using UI_ScrollView::UI_ScrollView;
    using UI_ScrollView::UpdateAnimation;
};

// Fixture whose views are children of the test window. The expected numbers rest on a 300 by 200
// view and bars 13 thick, which leave 287 by 187 when both show.
class ScrollViewTest : public ControlTest {
protected:
    // The query outlives the test that installs it, so it is cleared here; otherwise the line
    // count of one test would carry over to the next.
    ~ScrollViewTest() override { SetWheelScrollLinesQuery(nullptr); }

    // Returns a view that is already laid out. Without the update the bars would still reflect the
    // state before the content rectangle was set.
    boost::intrusive_ptr<CoastingScrollView> MakeView(const RectF& content, Flags flags = {})
    {
        auto view = mWindow->Add<CoastingScrollView>({0, 0, 300, 200}, flags);
        view->SetContentRectF(content);
        view->Update();
        return view;
    }

    /// The scroll position: the first values of both bars.
    static PointF Position(const UI_ScrollView& view)
    {
        // The bars hold doubles and this narrows them to floats, so it suits small positions. The
        // tests past 2^24 read the bar's value or the view's exact position instead.
        return PointF(PointT<double>(view.GetScrollBarX()->GetValue().first, view.GetScrollBarY()->GetValue().first));
    }

    // In the parent's coordinates, so the frame of a bar can be compared directly with places in
    // the view.
    static RectF Frame(const UI_Node& node) { return node.UI_GetLocalRectF(/*inParent=*/true); }

    /// Where the content's origin is drawn in the view.
    static PointF ContentOrigin(const UI_ScrollView& view)
    {
        // Taking the difference of two global points cancels out where the view itself stands in
        // the window.
        return view.GetContentView()->UI_LocalToGlobalF(PointF()) - view.UI_LocalToGlobalF(PointF());
    }
};

// A bar takes 13 pixels from the other direction, so one bar can bring on the other. Content of
// 295 by 205 is too tall for 200; the vertical bar leaves 287 of the width, less than 295, so the
// horizontal bar shows as well. With both shown, each reaches one pixel past the viewable area, to
// 288 and 188, and they share the corner pixel.
TEST_F(ScrollViewTest, BarsShowAsTheContentNeedsThem)
{
    struct Case {
        const char* name;
        Flags flags;
        RectF content;
        bool showX, showY;
        RectF barX, barY, viewable;
    };
    // The "always" content of 280 by 180 would fit even beside both bars, so there the flag alone
    // shows them. In the last two cases the content is too large, yet the flags keep the bars
    // hidden and the full 300 by 200 viewable.
    const Case cases[] = {
        {"wide", {}, {0, 0, 1000, 150}, true, false, {0, 187, 300, 13}, {}, {0, 0, 300, 187}},
        {"fits", {}, {0, 0, 295, 195}, false, false, {}, {}, {0, 0, 300, 200}},
        {"tall, then too wide beside its bar",
         {},
         {0, 0, 295, 205},
         true,
         true,
         {0, 187, 288, 13},
         {287, 0, 13, 188},
         {0, 0, 287, 187}},
        {"always",
         UI_ScrollView::kAlwaysShowScrollBars,
         {0, 0, 280, 180},
         true,
         true,
         {0, 187, 288, 13},
         {287, 0, 13, 188},
         {0, 0, 287, 187}},
        {"no vertical bar",
         UI_ScrollView::kNoVerticalScrollBar,
         {0, 0, 200, 1000},
         false,
         false,
         {},
         {},
         {0, 0, 300, 200}},
        {"pan mode", UI_ScrollView::kPanMode, {0, 0, 1000, 1000}, false, false, {}, {}, {0, 0, 300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = MakeView(c.content, c.flags);
        const UI_ScrollBar& x = *view->GetScrollBarX();
        const UI_ScrollBar& y = *view->GetScrollBarY();
        EXPECT_EQ(x.UI_IsShown(), c.showX);
        EXPECT_EQ(y.UI_IsShown(), c.showY);
        if (c.showX) {
            EXPECT_EQ(Frame(x), c.barX);
        }
        if (c.showY) {
            EXPECT_EQ(Frame(y), c.barY);
        }
        EXPECT_EQ(view->GetViewableRectF(), RectF(0, 0, c.viewable.width, c.viewable.height));
        // Shown bars are enabled exactly when they can scroll.
        if (c.showX) {
            EXPECT_EQ(x.IsEnabled(), x.IsScrollable());
        }
        if (c.showY) {
            EXPECT_EQ(y.IsEnabled(), y.IsScrollable());
        }
        // Takes the view out so that the next case has the window to itself.
        mWindow->ChildRemove(view);
    }
}

// The furthest position is the content size less the viewable size: 1000 - 287 = 713 and 1000 -
// 187 = 813. When the content shrinks to 500 by 900 the limits become 213 and 713, and the update
// pulls the position back to them.
TEST_F(ScrollViewTest, ContentLaidOutMovesBackRatherThanShowBlank)
{
    const auto view = MakeView({0, 0, 1000, 1000});
    view->OffsetScroll({-2000, -2000}, nullptr, nullptr, false); // to the end
    EXPECT_EQ(Position(*view), PointF(713, 813));
    view->SetContentRectF({0, 0, 500, 900});
    view->Update();
    EXPECT_EQ(Position(*view), PointF(213, 713));
    EXPECT_EQ(view->GetViewedContentRectF(), RectF(213, 713, 287, 187));

    view->SetContentRectF({0, 0, 100, 100}); // fits: back to the start, no further
    view->Update();
    EXPECT_EQ(Position(*view), PointF(0, 0));
    EXPECT_FALSE(view->GetScrollBarX()->UI_IsShown());
    // The viewed rectangle has the size of the viewable area even where the content is smaller,
    // here 100 by 100.
    EXPECT_EQ(view->GetViewedContentRectF(), RectF(0, 0, 300, 200));
    // The content view always covers the viewable area.
    EXPECT_EQ(Frame(*view->GetContentView()), RectF(0, 0, 300, 200));
}

TEST_F(ScrollViewTest, SetContentRectAloneChangesNothingUntilUpdate)
{
    const auto view = MakeView({0, 0, 100, 100});
    view->SetContentRectF({0, 0, 1000, 1000});
    EXPECT_FALSE(view->GetScrollBarY()->UI_IsShown());
    view->Update();
    EXPECT_TRUE(view->GetScrollBarY()->UI_IsShown());
}

// An inline view shares the strip of its bar: the bar starts where the inline view ends and takes
// what is left, 300 - 40 = 260. The strip costs the content 13 pixels of height although 100 by
// 100 would fit without a bar.
TEST_F(ScrollViewTest, InlineViewsForceTheirBarAndAReplacementTakesThePlace)
{
    const auto view = MakeView({0, 0, 100, 100});
    const auto first = MakeRef<UI_SubView>();
    first->UI_SetLocalRectF({0, 0, 40, 13});
    first->UI_Show(true);
    view->SetHorizInlineView(first);
    EXPECT_TRUE(view->GetScrollBarX()->UI_IsShown());
    EXPECT_EQ(Frame(*view->GetScrollBarX()), RectF(40, 187, 260, 13));
    EXPECT_EQ(Frame(*first), RectF(0, 187, 40, 13));
    EXPECT_EQ(view->GetViewableRectF().height, 187);

    const auto second = MakeRef<UI_SubView>();
    second->UI_SetLocalRectF({0, 0, 60, 13});
    second->UI_Show(true);
    view->SetHorizInlineView(second);
    // One inline view is counted among the four children; if the replaced one stayed behind there
    // would be five.
    EXPECT_EQ(view->ChildSize(), 4u);
    EXPECT_EQ(first->UI_GetParentNode(), nullptr);
    EXPECT_EQ(Frame(*view->GetScrollBarX()).x, 60);

    // Null takes the inline view out, and with it the reason to show the bar.
    view->SetHorizInlineView(nullptr);
    EXPECT_EQ(view->ChildSize(), 3u);
    EXPECT_EQ(view->GetHorizInlineView(), nullptr);
    EXPECT_FALSE(view->GetScrollBarX()->UI_IsShown());

    // A vertical inline view alone does not force its bar while the content fits.
    view->SetVertInlineView(first);
    EXPECT_FALSE(view->GetScrollBarY()->UI_IsShown());
}

// A rectangle in view moves nothing, one above is aligned at its top and one below at its bottom.
// From position 100 the view shows rows 100 to 287, so 150 to 170 is in view and 20 to 40 lies
// above.
TEST_F(ScrollViewTest, ScrollIntoViewMovesAsLittleAsItCanAlsoWhenScaled)
{
    const auto view = MakeView({0, 0, 1000, 1000});
    view->OffsetScroll({-50, -100}, nullptr, nullptr, false);
    EXPECT_EQ(Position(*view), PointF(50, 100));
    view->OffsetScroll({10, 0}, nullptr, nullptr, false);
    EXPECT_EQ(Position(*view), PointF(40, 100));

    view->ScrollIntoView({100, 150, 20, 20}, false); // already in view
    EXPECT_EQ(Position(*view), PointF(40, 100));
    view->ScrollIntoView({100, 20, 20, 20}, false); // above: its top to the top
    EXPECT_EQ(Position(*view).y, 20);
    view->ScrollIntoView({100, 500, 20, 30}, false); // below: its bottom to the bottom
    // The rectangle ends at 500 + 30 = 530, and the view is 187 high with the horizontal bar
    // shown, which gives 343.
    EXPECT_EQ(Position(*view).y, 530 - 187);

    view->SetScale({2, 2});
    view->ScrollIntoView({100, 400, 20, 30}, false);
    // The viewed rectangle is in content units: at scale 2 the 187 pixels show 93.5 units, from
    // 336.5 to 430.
    const RectF viewed = view->GetViewedContentRectF();
    EXPECT_FLOAT_EQ(viewed.y + viewed.height, 430);
    // Zero, infinite and NaN scales are refused before anything changes, so the scale of 2 from
    // above is still in place afterwards.
    EXPECT_THAT([&] { view->SetScale({0, 1}); }, RaisesContractError());
    EXPECT_THAT([&] { view->SetScale({std::numeric_limits<float>::infinity(), 1}); }, RaisesContractError());
    EXPECT_THAT([&] { view->SetScale({std::numeric_limits<float>::quiet_NaN(), 1}); }, RaisesContractError());
    EXPECT_EQ(view->GetScale(), PointF(2, 2));
}

// Here kLong is even and fits a float, but one pixel up from the end gives 19,999,799, which does
// not. Positions, origins and painting therefore have to stay in doubles until the numbers are
// small.
TEST_F(ScrollViewTest, FarDownALongContentEveryPixelIsAPlaceToScrollToAndPaintFrom)
{
    // Where the last of a million rows of 19 pixels and a separator ends; past 2^24 a float holds only every other
    // whole number.
    constexpr double kLong = 20'000'000, kOdd = 17'000'001;
    /// Marks one content line of its own, drawn from the first pixel in view.
    class Content : public UI_SubView {
    public:
        void UI_Draw(limner::Limner* limner) const override
        {
            // The origin comes back in doubles, and the subtraction is done before the narrowing.
            // Mark and origin are both near 20 million but their difference is a few hundred at
            // most, which a float holds exactly; narrowing them first would round odd rows to even
            // ones.
            const UI_ScrollView::ContentPoint origin = scroller->MoveSurfaceToViewedOrigin(limner);
            limner->GetSurface()->PaintRect({1, 0, 0, 1}, {0, static_cast<float>(mark - origin.y), 10, 1});
        }
        const UI_ScrollView* scroller = nullptr;
        double mark = 0;
    };
    const auto content = MakeRef<Content>();
    const auto view = mWindow->Add<UI_ScrollView>({0, 0, 300, 200}, Flags(), content);
    // The content has to exist before the view that takes it, so its pointer back to the view can
    // be set only now.
    content->scroller = view.get();
    view->SetContentRectF({0, 0, 280, static_cast<float>(kLong)});
    view->Update();
    // Paints the view and returns the y of the red mark, told by its colour from the other fills.
    // NaN stands for a mark that was not painted; as it equals no number, the comparison then
    // fails.
    const auto markDrawnAt = [&](double mark) {
        content->mark = mark;
        const std::vector<DrawCall> calls = Paint(*view).GetCalls(DrawKind::Fill);
        const auto found = std::find_if(calls.begin(), calls.end(), [](const DrawCall& call) {
            return call.color == limner::ColorRGBA{1, 0, 0, 1};
        });
        return found != calls.end() ? found->bounds.y : std::numeric_limits<float>::quiet_NaN();
    };

    // A step of one pixel up from the end, by the bar's own way and by the view's.
    view->OffsetScroll({0, -static_cast<float>(kLong)}, nullptr, nullptr, /*updateNow=*/false);
    // The value of the bar is a range from the first to the last row in view. The 280 wide content
    // fits beside the vertical bar, so no horizontal bar shows and the view is 200 high.
    EXPECT_EQ(view->GetScrollBarY()->GetValue(), Range(kLong - 200, kLong));
    view->OffsetScroll({0, 1}, nullptr, nullptr, /*updateNow=*/false);
    EXPECT_EQ(view->GetScrollBarY()->GetValue(), Range(kLong - 201, kLong - 1));
    EXPECT_EQ(view->GetScrollPosition().y, kLong - 201);
    EXPECT_EQ(view->GetViewedContentOrigin().y, kLong - 201);
    // The mark lies at kLong - 198 and the origin at kLong - 201, three rows apart.
    EXPECT_EQ(markDrawnAt(kLong - 198), 3);

    // A rectangle whose top a float does not hold comes to the top of the view, and is painted there.
    view->ScrollExactRectIntoView({0, kOdd, 10, 1}, /*updateNow=*/false);
    EXPECT_EQ(view->GetViewedContentOrigin().y, kOdd);
    EXPECT_EQ(markDrawnAt(kOdd), 0);
    EXPECT_EQ(markDrawnAt(kOdd + 199), 199);
    view->ScrollExactRectIntoView({0, kOdd + 400, 10, 7}, /*updateNow=*/false);
    // Now the rectangle lies below the view, so its bottom, kOdd + 407, goes to the bottom of the
    // 200 high view.
    EXPECT_EQ(view->GetViewedContentOrigin().y, kOdd + 407 - 200);
}

TEST_F(ScrollViewTest, FarDownALongContentItsRectangleAndCoastingAreExactAsAtTheTop)
{
    // One pixel short of where the last of a million rows of 19 pixels and a separator ends: a float holds neither.
    constexpr double kLong = 19'999'999, kFar = 17'000'000;
    // Time stands still except where the test advances it, so speeds worked out from the moves
    // come out the same in each run.
    ManualClock clock;
    const auto view = MakeView({0, 0, 280, 200});
    view->SetExactContentRect({0, 0, 280, kLong});
    view->Update();
    // As a float kLong rounds up to 20,000,000. The offset overshoots, and the position stops at
    // the exact end, kLong - 200.
    view->OffsetScroll({0, -static_cast<float>(kLong)}, nullptr, nullptr, /*updateNow=*/false);
    EXPECT_EQ(view->GetExactContentRect().Bottom(), kLong);
    EXPECT_EQ(view->GetScrollBarY()->GetExtent(), Range(0, kLong));
    EXPECT_EQ(view->GetScrollPosition().y, kLong - 200);
    EXPECT_EQ(view->GetViewedContentOrigin().y, kLong - 200);

    // The user's moves by 1, 3 and 5 pixels a frame in a view of its own, and the coasting after them: how far the
    // content has gone and how fast, after each frame.
    const auto fling = [&](double bottom) {
        const auto view = MakeView({0, 0, 280, 200});
        view->SetExactContentRect({0, 0, 280, kLong});
        view->Update();
        view->SetAnimationEnabled(true);
        // A one-pixel rectangle ending at the given row lies below the fresh view, so it comes to
        // the bottom: 1001 gives a start of 801.
        view->ScrollExactRectIntoView({0, bottom - 1, 1, 1}, /*updateNow=*/false);
        const double start = view->GetScrollPosition().y;
        EXPECT_EQ(start, bottom - 200);
        std::vector<std::pair<double, float>> frames;
        const auto frame = [&] {
            frames.emplace_back(view->GetScrollPosition().y - start, view->GetAnimationVelocity().y);
        };
        for (const float step : {1.0f, 3.0f, 5.0f}) {
            clock.Advance(1.0 / 60);
            view->DoOffsetScroll({0, -step}, nullptr, nullptr, /*updateNow=*/false, /*fromUser=*/true);
            frame();
        }
        // No user moves from here on; what the content still travels comes from the speed that the
        // three moves built up.
        for (int i = 0; i < 3; ++i) {
            clock.Advance(1.0 / 60);
            view->UpdateAnimation();
            frame();
        }
        return frames;
    };
    const auto atTop = fling(1001);
    // Index 2 is the frame of the last user move. If nothing coasted, the comparison below would
    // hold without testing the coasting at all.
    ASSERT_GT(atTop.back().first, atTop[2].first) << "the content coasts at the top";
    // Far down the scroll position is odd at every frame that moves by an odd number of pixels.
    EXPECT_EQ(fling(kFar + 1), atTop);
}

TEST_F(ScrollViewTest, AContentLongerThanAFloatHoldsEndsAtItsLastPixel)
{
    // One pixel short of where the last of a million rows of 19 pixels and a separator ends, less two: a float rounds
    // it down, and would lose the last pixel.
    constexpr double kLong = 19'999'997;
    // Guards the premise: the nearest float to 19,999,997 is 19,999,996, so a height kept as a
    // float would end one pixel early.
    ASSERT_LT(static_cast<double>(static_cast<float>(kLong)), kLong);
    /// Counts the presses that reach it.
    class Line : public UI_SubView {
    public:
        bool UI_DoMouseEvent(UI_Node*, const MouseEvent& event) override
        {
            presses += event.IsPress() ? 1 : 0;
            return event.IsPress();
        }
        int presses = 0;
    };
    const auto view = MakeView({0, 0, 280, 200});
    const auto last = MakeRef<Line>();
    last->UI_Show(true);
    // The line fills exactly the last pixel row of the content, so it can be pressed only if the
    // scrolling reaches that row and the hit test resolves it.
    last->UI_SetExactLocalRect({0, kLong - 1, 280, 1});
    view->GetContentView()->ChildPushBack(last);
    view->SetExactContentRect({0, 0, 280, kLong});
    view->Update();
    view->OffsetScroll({0, -static_cast<float>(kLong)}, nullptr, nullptr, /*updateNow=*/false);

    const RectF viewable = view->GetViewableRectF();
    EXPECT_EQ(view->GetScrollPosition().y, kLong - viewable.height);
    EXPECT_EQ(view->GetContentView()->UI_GetExactFrame().height, kLong);
    const UI_ScrollBar* const bar = view->GetScrollBarY();
    // At the end of the content the thumb touches the end of its track, with no gap left by
    // rounding.
    EXPECT_EQ(bar->GetScrollThumbRect().Bottom(), bar->GetSlideableRect().Bottom());
    // Half a pixel above the bottom edge is the middle of the last row in view, which is the
    // line's one row.
    mInput.Click(*view, {10, viewable.height - 0.5f});
    EXPECT_EQ(last->presses, 1);
}

// The thumb stands for content many times longer than its track, so a drag of 33 pixels would
// generally give a fractional position. The position is whole instead, and the content is drawn at
// exactly that offset.
TEST_F(ScrollViewTest, ADraggedThumbMovesTheContentByWholePixelsAtScaleOne)
{
    const auto view = MakeView({0, 0, 1000, 3000});
    MessageLog log(*view);
    const UI_ScrollBar& bar = *view->GetScrollBarY();
    const PointF thumb = bar.GetScrollThumbRect().Center();
    mInput.Drag(bar, thumb, thumb + PointF(0, 33));
    const float position = Position(*view).y;
    EXPECT_GT(position, 0);
    EXPECT_EQ(position, std::round(position));
    EXPECT_EQ(ContentOrigin(*view).y, -position);
    EXPECT_EQ(log.TakeFolded(), "begin continue finish");
}

// The distance is notches times lines times line size: two notches of three lines are 6 * 18.7 =
// 112.2. A line count of -1 means a page, and an unknown one counts as a single line. The
// tolerance of half a pixel leaves room for rounding to whole pixels.
TEST_F(ScrollViewTest, TheWheelScrollsTheSystemsLinesFromTheFirstNotch)
{
    struct Case {
        const char* name;
        std::optional<int> lines;
        int notches;
        float moved;
    };
    // A line is a tenth of the 187 high view; a page the whole.
    const Case cases[] = {
        {"three lines", 3, -1, 3 * 18.7f},
        {"two notches", 3, -2, 6 * 18.7f},
        {"up at the start", 3, 1, 0},
        {"a page", -1, -1, 187},
        {"no lines", 0, -1, 0},
        {"the system cannot tell", std::nullopt, -1, 18.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Static so that the lambda can read it without a capture. A static is initialised once,
        // so the value is assigned anew for each case.
        static std::optional<int> lines;
        lines = c.lines;
        SetWheelScrollLinesQuery([] { return lines; });
        const auto view = MakeView({0, 0, 1000, 3000});
        mInput.MoveTo(*view, {100, 100});
        // The turn counts as handled even where nothing moves, as with no lines or when turning up
        // at the start.
        EXPECT_TRUE(mInput.Wheel(c.notches));
        EXPECT_NEAR(Position(*view).y, c.moved, 0.5f);
        EXPECT_EQ(Position(*view).x, 0);
        // Wheel tracking holds the input capture, so it is ended before its view leaves the
        // window.
        mManager.EndInputCapture(/*cancel=*/false);
        mWindow->ChildRemove(view);
    }
}

// Where there is nothing to scroll vertically, a turn of the vertical wheel goes to the horizontal
// bar. With one line of 10 per notch the position goes to 10, 20 and 30.
TEST_F(ScrollViewTest, TheWheelPicksItsBarByAxisAndFlags)
{
    SetWheelScrollLinesQuery([] { return std::optional<int>(1); });
    const auto wide = MakeView({0, 0, 3000, 100}); // no vertical bar to scroll
    wide->GetScrollBarX()->SetLineSize(10);
    mInput.MoveTo(*wide, {100, 100});
    mInput.Wheel(-1);
    EXPECT_EQ(Position(*wide).x, 10);
    mInput.Wheel(-1, InputDriver::WheelAxis::Horizontal);
    EXPECT_EQ(Position(*wide).x, 20);
    mManager.EndInputCapture(false);

    wide->SetHorizontalMouseWheelScrollsWithSlider(true);
    mInput.Wheel(1, InputDriver::WheelAxis::Horizontal); // the other way round with the flag
    EXPECT_EQ(Position(*wide).x, 30);
    mManager.EndInputCapture(false);
    mWindow->ChildRemove(wide);

    const auto beforeChildren = MakeView({0, 0, 1000, 3000}, UI_ScrollView::kMouseBeforeChildren);
    mInput.MoveTo(*beforeChildren, {100, 100});
    // The content is tall enough to scroll, but with this flag the view leaves the turn unhandled:
    // no movement and no capture.
    EXPECT_FALSE(mInput.Wheel(-1));
    EXPECT_EQ(Position(*beforeChildren).y, 0);
    EXPECT_FALSE(mManager.HasInputCapture());
}

// The page ends at 500 - 200 = 300, which brings the inner view, placed at y 300, to the top of
// the outer one. The pointer at x 260 is right of the inner view, which spans 20 to 220, so that
// spot is over the page itself.
TEST_F(ScrollViewTest, TurnsThatTheTrackedViewHasNoUseForScrollTheViewNowUnderThePointer)
{
    static constexpr int kLines = 3;
    SetWheelScrollLinesQuery([] { return std::optional<int>(kLines); });
    const auto content = MakeRef<UI_SubView>();
    const auto inner = MakeRef<UI_ScrollView>(Flags(), MakeRef<UI_SubView>());
    inner->UI_SetLocalRectF({20, 300, 200, 150});
    inner->UI_Show(true);
    content->ChildPushBack(inner);
    inner->SetContentRectF({0, 0, 1000, 3000});
    inner->Update();
    const auto outer = mWindow->Add<UI_ScrollView>({0, 0, 300, 200}, Flags(), content);
    outer->SetContentRectF({0, 0, 250, 500});
    outer->Update();

    // A quick run of the wheel takes the page to its end, goes on over the field that came under the pointer and
    // then back over the page, where it changes nothing.
    mInput.MoveTo(*outer, {260, 100});
    // More turns than the page needs, so the last ones find it at its end while it still tracks
    // the wheel.
    for (int notch = 0; notch < 10; ++notch)
        EXPECT_TRUE(mInput.Wheel(-1));
    const float outerEnd = Position(*outer).y;
    EXPECT_GT(outerEnd, 0);
    mInput.MoveTo(*inner, {100, 50});
    for (int notch = 0; notch < 4; ++notch)
        EXPECT_TRUE(mInput.Wheel(-1));
    // Four notches of three lines went to the inner view, and the page stayed where it was.
    EXPECT_NEAR(Position(*inner).y, 4 * kLines * inner->GetScrollBarY()->GetEffectiveLineSize(), 0.5f);
    EXPECT_EQ(Position(*outer).y, outerEnd);
    mInput.MoveTo(*outer, {260, 100});
    EXPECT_TRUE(mInput.Wheel(-1));
    EXPECT_EQ(Position(*outer).y, outerEnd);

    // Back up, the page takes the run again.
    EXPECT_TRUE(mInput.Wheel(1));
    EXPECT_LT(Position(*outer).y, outerEnd);
    EXPECT_NEAR(Position(*inner).y, 4 * kLines * inner->GetScrollBarY()->GetEffectiveLineSize(), 0.5f);
}

/// Counts the presses that reach it.
class PressCounter : public UI_SubView {
public:
    // Claims just the press. Returning false for the wheel lets the turn go on to the scroll view
    // around it.
    bool UI_DoMouseEvent(UI_Node*, const MouseEvent& event) override
    {
        const bool press = event.IsAction(MouseEvent::Action::ButtonDown);
        presses += press ? 1 : 0;
        return press;
    }
    int presses = 0;
};

TEST_F(ScrollViewTest, APressEndsWheelTrackingAndReachesTheNodeUnderThePointer)
{
    SetWheelScrollLinesQuery([] { return std::optional<int>(1); });
    const auto content = MakeRef<UI_SubView>();
    const auto row = MakeRef<PressCounter>();
    row->UI_SetLocalRectF({0, 0, 1000, 3000});
    row->UI_Show(true);
    content->ChildPushBack(row);
    const auto view = mWindow->Add<UI_ScrollView>({0, 0, 300, 200}, Flags(), content);
    view->SetContentRectF({0, 0, 1000, 3000});
    view->Update();
    mInput.MoveTo(*view, {100, 100});
    mInput.Wheel(-1);
    // Without a capture at this point, its absence after the click would prove nothing.
    ASSERT_TRUE(mManager.HasInputCapture());

    mInput.Click(*view, {100, 100});
    // The press that ends the tracking is not swallowed: it still reaches the row, once, and the
    // scrolled position is kept.
    EXPECT_EQ(row->presses, 1);
    EXPECT_FALSE(mManager.HasInputCapture());
    EXPECT_GT(Position(*view).y, 0);
}

// Scrolled by 3 * 22 = 66, the view shows row 3 at its top. The event's point is in view
// coordinates, so its y of 10 is content row 76, inside row 3, which spans 66 to 88.
TEST_F(ScrollViewTest, TheEndOfWheelTrackingLightsTheNodeNowUnderThePointer)
{
    constexpr float kRow = 22;
    const auto content = MakeRef<UI_SubView>();
    std::vector<UI_SubViewPtr> rows;
    for (int i = 0; i < 20; ++i) {
        rows.push_back(MakeRef<UI_SubView>());
        rows.back()->UI_SetLocalRectF({0, static_cast<float>(i) * kRow, 200, kRow});
        rows.back()->UI_Show(true);
        content->ChildPushBack(rows.back());
    }
    const auto view = mWindow->Add<UI_ScrollView>({20, 40, 200, 100}, Flags(), content);
    view->SetContentRectF({0, 0, 200, 20 * kRow});
    view->Update();
    view->OffsetScroll({0, -3 * kRow}, nullptr, nullptr, false);
    const MouseEvent wheel(MouseEvent::Action::Wheel, MouseButton::None, 0, {50, 10});
    // Ending without having scrolled leaves the node under the pointer as it was; the content has
    // not moved beneath it.
    view->EndWheelMouseEvent(wheel, /*scrolled=*/false);
    EXPECT_NE(mManager.GetMouseOverLeafNode(), rows[3].get());
    view->EndWheelMouseEvent(wheel, /*scrolled=*/true);
    EXPECT_EQ(mManager.GetMouseOverLeafNode(), rows[3].get());
}

// A notch adds a tenth to the scale, so three give 1.3. To hold content point (120, 80) under the
// pointer, the view must scroll as it zooms, because at 1.3 that point would otherwise be drawn at
// (156, 104).
TEST_F(ScrollViewTest, ControlWheelZoomsAboutThePointer)
{
    const auto view = MakeView({0, 0, 1000, 1000}, UI_ScrollView::kZoomWithWheel);
    const PointF pointer(120, 80);
    const UI_SubView& content = *view->GetContentView();
    const PointF anchor = content.UI_GlobalToLocalF(view->UI_LocalToGlobalF(pointer));
    mInput.MoveTo(*view, pointer);
    mInput.HoldModKeys(kControlKey);
    mInput.Wheel(3);
    EXPECT_NEAR(view->GetScale().x, 1.3f, 1e-5f);
    const PointF under = content.UI_GlobalToLocalF(view->UI_LocalToGlobalF(pointer));
    EXPECT_NEAR(under.x, anchor.x, 0.01f);
    EXPECT_NEAR(under.y, anchor.y, 0.01f);

    // Thirty notches back would take the scale below zero; it stops at 0.1, and a further notch
    // leaves it there.
    mInput.Wheel(-30);
    EXPECT_FLOAT_EQ(view->GetScale().x, 0.1f);
    mInput.Wheel(-1);
    EXPECT_FLOAT_EQ(view->GetScale().y, 0.1f);
    mInput.HoldModKeys(kNoModKeys);
    mManager.EndInputCapture(false);
}

// The content follows the pointer: from (100, 100), a move by (30, -10) gives position (70, 110).
// Escape restores the position from before the press, in the bars as well as in the drawn content.
TEST_F(ScrollViewTest, AMiddleDragPansAndEscapePutsContentAndBarsBack)
{
    const auto view = MakeView({0, 0, 1000, 1000});
    view->OffsetScroll({-100, -100}, nullptr, nullptr, false);
    MessageLog log(*view);
    mInput.MoveTo(*view, {150, 100});
    mInput.Press(MouseButton::Middle);
    mInput.MoveTo(*view, {180, 90});
    EXPECT_EQ(Position(*view), PointF(70, 110));
    EXPECT_EQ(ContentOrigin(*view), PointF(-70, -110));
    mInput.PressKey(Key::Escape);
    EXPECT_EQ(Position(*view), PointF(100, 100));
    EXPECT_EQ(ContentOrigin(*view), PointF(-100, -100));
    mInput.Release(MouseButton::Middle);
    // The release after Escape adds no finish to the log, since the pan has already been
    // cancelled.
    EXPECT_EQ(log.TakeFolded(), "begin continue cancel");

    // The pointer still stands at (180, 90), so this pan moves by (-30, 10) and ends at (130, 90).
    // A completed pan reports a change as well; the cancelled one did not.
    mInput.Press(MouseButton::Middle);
    mInput.MoveTo(*view, {150, 100});
    mInput.Release(MouseButton::Middle);
    EXPECT_EQ(Position(*view), PointF(130, 90));
    EXPECT_EQ(log.TakeFolded(), "begin continue finish changed");

    mInput.HoldModKeys(kShiftKey); // a modifier keeps it from panning
    mInput.Press(MouseButton::Middle);
    EXPECT_FALSE(mManager.HasInputCapture());
    mInput.Release(MouseButton::Middle);
    mInput.HoldModKeys(kNoModKeys);
}

// Pan mode hides the bars, but they still hold the scroll position, which is why it can be read
// from them here.
TEST_F(ScrollViewTest, APanModeViewPansWithTheLeftButton)
{
    const auto view = MakeView({0, 0, 1000, 1000}, UI_ScrollView::kPanMode);
    mInput.Drag(*view, {150, 100}, {120, 60});
    EXPECT_EQ(Position(*view), PointF(30, 40));
    EXPECT_TRUE(view->UI_DoCursor(view.get(), {10, 10}, kNoModKeys));
    EXPECT_EQ(GetCursor(), CursorOf(utility::kCursorOpenHand));
    const auto fixed = MakeView({0, 0, 1000, 1000}, UI_ScrollView::kPanMode | UI_ScrollView::kNoPanning);
    EXPECT_FALSE(fixed->UI_DoCursor(fixed.get(), {10, 10}, kNoModKeys));
}

// A step first takes 120 off the speed and then moves by the lowered speed: 500 becomes 380, and
// the content moves 380 / 60, about 6.33 pixels. From 20 the speed goes to 0 and does not turn
// negative.
TEST_F(ScrollViewTest, AFlingCoastsAndSlowsByTheFrictionEachStep)
{
    ManualClock clock;
    const auto view = MakeView({0, 0, 10000, 10000});
    view->SetAnimationEnabled(true);
    view->UpdateAnimation(); // the first step only starts the count
    view->SetAnimationVelocity({0, -500});
    float before = Position(*view).y;
    for (const float speed : {380.0f, 260.0f, 140.0f, 20.0f, 0.0f}) {
        clock.Advance(1.0 / 60);
        view->UpdateAnimation();
        EXPECT_NEAR(view->GetAnimationVelocity().y, -speed, 0.01f);
        EXPECT_NEAR(Position(*view).y - before, speed / 60, 0.01f);
        before = Position(*view).y;
    }

    // Turning it off while coasting stops the content, and lets the tooltips back.
    view->SetAnimationVelocity({0, -500});
    view->SetAnimationEnabled(false);
    EXPECT_EQ(view->GetAnimationVelocity(), PointF());
    clock.Advance(1.0 / 60);
    view->UpdateAnimation();
    EXPECT_EQ(Position(*view).y, before);
}

// There are no expectations on positions; the test passes if layout, scrolling, zooming, dragging
// and painting all get through without failing.
TEST_F(ScrollViewTest, ExtentsThatAreNoNumbersOrReversedBreakNothing)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const RectF extents[] = {
        {0, 0, kNaN, kNaN}, {0, 0, kInfinity, kInfinity}, {0, 0, -500, -500}, {kNaN, kInfinity, 100, 100}, {}};
    for (const Flags flags : {Flags(), UI_ScrollView::kAlwaysShowScrollBars, UI_ScrollView::kZoomWithWheel}) {
        const auto view = MakeView({0, 0, 1000, 1000}, flags);
        // One view takes the extents in turn, so whatever state a bad one leaves behind is carried
        // into the next.
        for (const RectF& extent : extents) {
            SCOPED_TRACE(::testing::PrintToString(extent));
            view->SetContentRectF(extent);
            view->Update();
            view->OffsetScroll({kNaN, kInfinity}, nullptr, nullptr, true);
            view->ScrollIntoView(extent, true);
            mInput.MoveTo(*view, {100, 100});
            mInput.Wheel(-1);
            mInput.HoldModKeys(kControlKey);
            mInput.Wheel(2);
            mInput.HoldModKeys(kNoModKeys);
            mManager.EndInputCapture(/*cancel=*/false);
            mInput.Drag(*view, {100, 100}, {50, 50});
            Paint(*view);
            mWindow->UI_UpdateNow();
        }
        mWindow->ChildRemove(view);
    }
}

// Five moves of 10 pixels, a sixtieth of a second apart, leave a speed of 600 and a position of
// 50. With 120 lost per step, the coasting runs at 480, 360, 240 and 120 and adds 1200 / 60 = 20
// pixels, to rest at 70.
TEST_F(ScrollViewTest, APanReleasedInMotionCoastsWithoutTooltipsUntilItRests)
{
    ManualClock clock;
    const auto view = MakeView({0, 0, 10000, 10000});
    view->SetAnimationEnabled(true);
    const auto tipsEnabled = [&] { return mManager.GetToolTipManager()->GetTipsEnabled(); };
    mInput.MoveTo(*view, {250, 150});
    mInput.Press(MouseButton::Middle);
    for (int step = 1; step <= 5; ++step) {
        clock.Advance(1.0 / 60);
        mInput.MoveTo(*view, {250.0f - 10 * static_cast<float>(step), 150});
    }
    mInput.Release(MouseButton::Middle);
    EXPECT_NEAR(view->GetAnimationVelocity().x, -600, 1); // 10 a sixtieth of a second
    EXPECT_FALSE(tipsEnabled());

    float before = Position(*view).x;
    // The bound of ten steps ends the loop even if the content were not to come to rest; the check
    // after it would then fail.
    for (int step = 0; step < 10 && view->GetAnimationVelocity() != PointF(); ++step) {
        clock.Advance(1.0 / 60);
        view->UpdateAnimation();
        // The step that brings the speed to zero does not move the content, so it is left out of
        // this check.
        if (view->GetAnimationVelocity() != PointF()) {
            EXPECT_GT(Position(*view).x, before); // it goes on the way the content was flung
        }
        before = Position(*view).x;
    }
    EXPECT_EQ(view->GetAnimationVelocity(), PointF());
    EXPECT_EQ(before, 50 + (480 + 360 + 240 + 120) / 60.0f);
    EXPECT_TRUE(tipsEnabled());
}

// Removing the view from the window inside the callback drops the last reference while the view is
// still handling the click, so nothing after the callback may touch the view.
TEST_F(ScrollViewTest, AHostMayReleaseTheViewInItsCallback)
{
    auto view = MakeView({0, 0, 1000, 3000});
    UI_Node* const arrow = view->GetScrollBarY()->GetScrollButton(/*first=*/false);
    // A counted reference held here would keep the view alive and defeat the test; the weak one
    // also shows at the end whether it is gone.
    const UI_WeakNodeRef weak(view.get());
    view->NotifyWhenChangedInteractively(MakeListener([&] {
        if (UI_Node* node = weak.Get())
            mWindow->ChildRemove(UI_NodePtr(node));
    }));
    // Gives up the test's own reference, which leaves the view to its window until the callback
    // removes it.
    view.reset();
    mInput.Click(*arrow);
    EXPECT_EQ(weak.Get(), nullptr);
}

/// Counts the asks of its children to move their pixels, and moves none.
class PixelMoveCounter : public UI_SubView {
public:
    bool UI_MoveChildPixels(const UI_Node&, const Rect32&, const Point32&) override
    {
        ++mAsks;
        // Reports that no pixels were moved; the tests need just the count.
        return false;
    }

    int mAsks = 0;
};

// Pixels can be reused only if the old and new views overlap. The overlap is the height less the
// step: a step of height - 1 leaves one row and is asked for, a step of the full height leaves
// none.
TEST_F(ScrollViewTest, AStepThatKeepsNoPixelInViewAsksForNoMove)
{
    const auto holder = mWindow->Add<PixelMoveCounter>(RectF(0, 0, 300, 200));
    // The 300 wide content is wider than the room beside the vertical bar; the flag keeps a
    // horizontal bar from showing and taking height.
    const auto view = AddChild<UI_ScrollView>(*holder, RectF(0, 0, 300, 200), UI_ScrollView::kNoHorizontalScrollBar);
    view->SetContentOpaque(true);
    view->SetContentRectF({0, 0, 300, 20000});
    view->Update();
    const float height = view->GetViewableRectF().height;
    struct Case {
        const char* name;
        float step;
        bool asks;
    };
    const Case cases[] = {
        {"a row down", 10, true},
        {"all but a row down", height - 1, true},
        {"the view's height down", height, false},
        {"two heights down", 2 * height, false},
        {"the view's height up", -height, false},
        {"all but a row up", 1 - height, true},
    };
    // The cases share one view and start where the previous one ended. Their order keeps the
    // position clear of both ends, so no step is cut short and the bar moves by exactly the step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = holder->mAsks;
        const double from = view->GetScrollBarY()->GetValue().first;
        view->OffsetScroll({0, -c.step}, nullptr, nullptr, /*updateNow=*/false);
        EXPECT_EQ(view->GetScrollBarY()->GetValue().first, from + c.step);
        EXPECT_EQ(holder->mAsks - before, c.asks ? 1 : 0);
    }
}

} // namespace
} // namespace qelui::controls
