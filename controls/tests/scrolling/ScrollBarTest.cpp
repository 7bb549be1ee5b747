/*
 * Puts scroll bars into a test window and checks their layout, how mouse and keyboard change their
 * value, and what they paint. Painting is judged in two ways: as calls recorded by a canvas,
 * compared with theme colours and exact bounds, and as real pixels drawn into probes filled with a
 * noise colour. Value tests read the result back through GetValue and, where the order of
 * notifications matters, through a MessageLog. Tests that add a bar for each case take it out of
 * the shared window before the next one.
 */
#include "scrolling/ScrollingDrawing.h"

#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/scrolling/ScrollingColors.h>
#include <qelui/controls/scrolling/UI_ScrollBar.h>
#include <qelui/drawing/gdiplus/ScBackEndCachesOff.h>
#include <qelui/drawing/limner/ScSurfaceState.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/platform/win32/Handles.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/PainterCheck.h>
#include <qelui/testing/PixelProbe.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using Range = UI_ScrollBar::Range;

class ScrollBarTest : public ControlTest {
protected:
    // The numbers expected below rest on these defaults: 100 of 1000 units in view, at the start,
    // and 10 units a line. The window keeps the bar as a child until ChildRemove, so a loop that
    // makes several must remove them.
    UI_ScrollBarPtr MakeBar(const RectF& frame, UI_ScrollBar::Flags flags = UI_ScrollBar::kVertical)
    {
        auto bar = mWindow->Add<UI_ScrollBar>(frame, flags);
        bar->SetExtent({0, 1000});
        bar->SetValue({0, 100});
        bar->SetLineSize(10);
        return bar;
    }

    // Gives the arrow's place in the bar's own coordinates. The bar must have arrows: with
    // kNoArrows GetScrollButton returns null, and this dereferences it.
    static RectF ArrowRect(const UI_ScrollBar& bar, bool first)
    {
        return bar.GetScrollButton(first)->UI_GetLocalRectF(/*inParent=*/true);
    }
};

TEST_F(ScrollBarTest, ArrowsAndTrackFollowTheThicknessLengthAndPlacement)
{
    struct Case {
        const char* name;
        RectF frame;
        bool together;
        RectF first, second;
        float trackStart, trackLength;
    };
    // At a thickness of 13 an arrow is 15 long, so a length of 100 leaves 100 - 2 * 15 = 70 of
    // track, which starts at 0 when both arrows sit at the end. A bar of length 20 cannot hold two
    // arrows of 15, so they share it at 10 apiece and the track shrinks to nothing. At a thickness
    // of 2 or less the arrows have no length and the track takes the whole bar.
    const Case cases[] = {
        {"apart", {0, 0, 13, 100}, false, {0, 0, 13, 15}, {0, 85, 13, 15}, 15, 70},
        {"together", {0, 0, 13, 100}, true, {0, 70, 13, 15}, {0, 85, 13, 15}, 0, 70},
        {"short", {0, 0, 13, 20}, false, {0, 0, 13, 10}, {0, 10, 13, 10}, 10, 0},
        {"thickness 2", {0, 0, 2, 100}, false, {0, 0, 2, 0}, {0, 100, 2, 0}, 0, 100},
        {"thinner than its edges", {0, 0, 1, 100}, false, {0, 0, 1, 0}, {0, 100, 1, 0}, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bar starts as a small square and gets its real frame after the placement is set, so
        // the checks see the layout that the resize makes.
        const auto bar = MakeBar({0, 0, 13, 13});
        bar->SetScrollButtonsTogether(c.together);
        bar->UI_SetLocalRectF(c.frame);
        EXPECT_EQ(ArrowRect(*bar, true), c.first);
        EXPECT_EQ(ArrowRect(*bar, false), c.second);
        const RectF track = bar->GetSlideableRect();
        EXPECT_EQ(track.y, c.trackStart);
        EXPECT_EQ(track.height, c.trackLength);
        mWindow->ChildRemove(bar);
    }
}

TEST_F(ScrollBarTest, ABarWithoutArrowsHasOnlyItsThumbAndTheWholeTrack)
{
    const auto bar = MakeBar({0, 0, 100, 13}, UI_ScrollBar::kHorizontal | UI_ScrollBar::kNoArrows);
    EXPECT_EQ(bar->ChildSize(), 1u);
    EXPECT_EQ(bar->GetSlideableRect(), RectF(0, 0, 100, 13));
    EXPECT_EQ(bar->GetScrollButton(true), nullptr);
    // as_const picks the const overload, which must return null as the other one does.
    EXPECT_EQ(std::as_const(*bar).GetScrollButton(false), nullptr);
    EXPECT_NE(bar->GetScrollThumb(), nullptr);
}

TEST_F(ScrollBarTest, ABarThatCannotScrollDisablesItsArrowsAndHidesItsThumb)
{
    const auto bar = MakeBar({0, 0, 13, 100});
    EXPECT_TRUE(bar->IsScrollable());
    EXPECT_TRUE(bar->GetScrollButton(true)->IsEnabled());
    EXPECT_TRUE(bar->GetScrollThumb()->UI_IsShown());

    // The first range fills the extent exactly, the second starts before it and the third ends
    // after it. The second is just 60 units long, yet a range that reaches outside the extent
    // counts as one that cannot scroll.
    for (const Range& value : {Range{0, 1000}, Range{-10, 50}, Range{900, 1100}}) {
        bar->SetValue(value);
        EXPECT_FALSE(bar->IsScrollable());
        EXPECT_FALSE(bar->GetScrollButton(true)->IsEnabled());
        EXPECT_FALSE(bar->GetScrollButton(false)->IsEnabled());
        EXPECT_FALSE(bar->GetScrollThumb()->UI_IsShown());
        EXPECT_EQ(bar->GetValue(), value); // stored as given
    }
}

TEST_F(ScrollBarTest, AClickOnAnArrowScrollsOneLineAndAtTheEndNothingMoves)
{
    const auto bar = MakeBar({10, 10, 13, 100});
    MessageLog log(*bar);
    mInput.Click(*bar->GetScrollButton(false));
    EXPECT_EQ(bar->GetValue(), Range(10, 110));
    // A step is reported between begin and finish, and changed comes last.
    EXPECT_EQ(log.TakeFolded(), "begin continue finish changed");

    mInput.Click(*bar->GetScrollButton(true));
    EXPECT_EQ(bar->GetValue(), Range(0, 100));
    // Empties the log, so that the next Take holds the messages of the third click alone.
    log.Take();
    mInput.Click(*bar->GetScrollButton(true)); // already at the start
    EXPECT_EQ(bar->GetValue(), Range(0, 100));
    // There is no "continue" because the value did not move, but the click still opens and closes
    // a scroll and reports changed.
    EXPECT_EQ(log.Take(), "begin finish changed");
}

TEST_F(ScrollBarTest, FarDownALongContentEveryLineAndPageStepLandsOnItsOwnPixel)
{
    // Past 2^24 a float holds only every other whole number: a step of one pixel, or of an odd page, would be lost or
    // doubled there.
    constexpr double kLong = 20'000'001, kFrom = 19'999'001, kPage = 187;
    // The start 19,999,001 is above 2^24 = 16,777,216 and odd, so a float cannot hold it. A value
    // passed through a float anywhere on the way would come back one off.
    const auto bar = MakeBar({10, 10, 13, 100});
    bar->SetExtent({0, kLong});
    bar->SetLineSize(1);
    bar->SetWantsKeyboardFocus(true);
    // Key presses reach the bar through the keyboard focus, so the test stops here if the focus is
    // refused.
    ASSERT_TRUE(bar->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    const struct {
        bool firstArrow;
        Key key;
        ModKeys modKeys;
        double by;
    } steps[] = {
        {/*firstArrow=*/true, Key::Up, kNoModKeys, -1},
        {/*firstArrow=*/false, Key::Down, kNoModKeys, 1},
    };
    for (const auto& step : steps) {
        bar->SetValue({kFrom, kFrom + kPage});
        mInput.Click(*bar->GetScrollButton(step.firstArrow));
        EXPECT_EQ(bar->GetValue().first, kFrom + step.by) << step.by;
        EXPECT_EQ(bar->GetValue().second, kFrom + kPage + step.by) << step.by;
        // Undoes the click's step, so that the key is measured from the same start.
        bar->SetValue({kFrom, kFrom + kPage});
        mInput.PressKey(step.key, step.modKeys);
        EXPECT_EQ(bar->GetValue().first, kFrom + step.by) << step.by;
        EXPECT_EQ(bar->GetValue().second, kFrom + kPage + step.by) << step.by;
    }
    // Pages of the range's odd height, up from the end.
    bar->SetValue({kLong - kPage, kLong});
    // Shift with an arrow key moves by the length of the visible range, not by a line. The first
    // press takes the range from kLong - 187 up to kLong and puts it at kLong - 374 up to kLong -
    // 187, so neighbouring pages meet without a gap or an overlap.
    for (int page = 1; page <= 3; ++page) {
        mInput.PressKey(Key::Up, kShiftKey);
        EXPECT_EQ(bar->GetValue(), Range(kLong - (page + 1) * kPage, kLong - page * kPage)) << page;
    }
}

TEST_F(ScrollBarTest, HoldingAnArrowRepeatsAfterAQuarterSecond)
{
    const auto bar = MakeBar({10, 10, 13, 100});
    InputDriver input(*mWindow, InputRoute::System);
    MessageLog log(*bar);
    input.MoveTo(*bar->GetScrollButton(false));
    // Taken before the press, so that the measured time cannot come out shorter than the real
    // delay.
    const auto pressed = std::chrono::steady_clock::now();
    input.Press();
    // The press itself gives the first "continue", as a single click does, so the second one must
    // come from the repeat.
    ASSERT_TRUE(PumpUntil([&] { return log.Count("continue") >= 2; }));
    // Checks a lower bound alone: a slow machine may repeat late without failing the test.
    EXPECT_GE(std::chrono::steady_clock::now() - pressed, Milliseconds(250));
    input.Release();
    // Two steps of 10 give 20, but further repeats may arrive before the release, so the exact
    // value is left open.
    EXPECT_GE(bar->GetValue().first, 20);
    // TakeFolded merges the repeated "continue" entries into one, which makes the text independent
    // of how many repeats ran.
    EXPECT_EQ(log.TakeFolded(), "begin continue finish changed");
}

TEST_F(ScrollBarTest, DisplacedButtonsNoLongerScrollTheBar)
{
    const auto bar = MakeBar({10, 10, 13, 100});
    // These references keep the old arrows alive once the bar has let go of them, so that one can
    // be clicked afterwards.
    const UI_ButtonPtr oldFirst = bar->GetScrollButton(true);
    const UI_ButtonPtr oldSecond = bar->GetScrollButton(false);
    const auto first = MakeRef<UI_TextButton>();
    const auto second = MakeRef<UI_TextButton>();
    bar->InstallScrollButtons(first.get(), second.get());
    // Two arrows and the thumb: the new arrows replace the old ones instead of joining them.
    EXPECT_EQ(bar->ChildSize(), 3u);
    EXPECT_EQ(bar->GetScrollButton(true), first.get());
    EXPECT_EQ(bar->GetScrollButton(false), second.get());

    // The host still holds the old arrows and puts one in its window.
    mWindow->ChildPushBack(oldSecond);
    oldSecond->UI_SetLocalRectF({50, 10, 20, 20});
    mInput.Click(*oldSecond);
    // The old arrow is visible to the click in its new parent but must no longer be tied to the
    // bar, so the range stays at its start.
    EXPECT_EQ(bar->GetValue(), Range(0, 100));

    bar->UI_SetLocalRectF({10, 10, 13, 120}); // places the new arrows
    mInput.Click(*second);
    EXPECT_EQ(bar->GetValue(), Range(10, 110));
}

TEST_F(ScrollBarTest, AChildOfAnotherClassIsATypeError)
{
    const auto bar = MakeBar({10, 10, 13, 100});
    // Installing a thumb of the wrong class goes through. The error is raised later, when
    // GetScrollThumb converts the child to the thumb's type.
    bar->InstallSliderThumb(MakeRef<UI_TextButton>().get());
    EXPECT_THAT([&] { bar->GetScrollThumb(); }, RaisesKey(qelcore::config::kInvalidTypeConversionKey));
}

TEST_F(ScrollBarTest, TheTrackDrawsItsEdgesByDimnessAndDirection)
{
    struct Case {
        const char* name;
        UI_ScrollBar::Flags flags;
        ControlState state;
        bool valueUnknown;
        UI_Color frame, face;
        std::size_t lines;
    };
    // A value that is unknown is painted like a disabled bar. When dimmed, an upright bar drops
    // its top and bottom edges and is left with two lines, while a lying bar keeps four.
    const Case cases[] = {
        {"vertical", UI_ScrollBar::kVertical, {}, false, kScrollTrackFrame, kScrollTrackFace, 4},
        {"vertical disabled", UI_ScrollBar::kVertical, kControlDisabled, false, kScrollTrackFrameDimmed,
         kScrollTrackFaceDimmed, 2},
        {"vertical unknown", UI_ScrollBar::kVertical, {}, true, kScrollTrackFrameDimmed, kScrollTrackFaceDimmed, 2},
        {"horizontal disabled", UI_ScrollBar::kHorizontal, kControlDisabled, false, kScrollTrackFrameDimmed,
         kScrollTrackFaceDimmed, 4},
    };
    // The same upright rectangle serves the horizontal case too, so the number of edges can depend
    // on the flag but not on the shape.
    const RectF rect{0, 0, 13, 100};
    const ThemePtr theme = Theme::GetTheme(GetDefaultThemeName());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The canvas gathers calls until it is cleared, so without this the counts would include
        // those of the cases before.
        mCanvas.ClearCalls();
        UI_ScrollBar::Draw(c.state, c.flags, c.valueUnknown, {}, {}, rect, mCanvas.GetLimner(), theme, false);
        const auto fills = mCanvas.GetCalls(DrawKind::Fill);
        ASSERT_EQ(fills.size(), 2u);
        EXPECT_EQ(fills[0].color, theme->GetColor(c.frame));
        EXPECT_EQ(fills[0].bounds, rect);
        EXPECT_EQ(fills[1].color, theme->GetColor(c.face));
        EXPECT_EQ(fills[1].bounds, rect.Deflated(1));
        const auto lines = mCanvas.GetCalls(DrawKind::Stroke);
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines[0].color, theme->GetColor(kScrollTrackRightEdge));
        // Strokes are recorded by the line's geometry without the pen's width, hence the zero. The
        // line runs down x = 13 - 1 = 12, and leaving one pixel free at both ends makes it 100 - 2
        // = 98 long.
        EXPECT_EQ(lines[0].bounds, RectF(12, 1, 0, 98));
        EXPECT_EQ(lines[1].color, theme->GetColor(kScrollTrackLeftEdge));
        EXPECT_EQ(lines[1].bounds, RectF(1, 1, 0, 98));
        if (c.lines == 4) {
            EXPECT_EQ(lines[2].color, theme->GetColor(kScrollTrackBottomEdge));
            EXPECT_EQ(lines[2].bounds, RectF(1, 99, 11, 0));
            EXPECT_EQ(lines[3].color, theme->GetColor(kScrollTrackTopEdge));
        }
    }
}

TEST_F(ScrollBarTest, ArrowsLightWhenHoveredOrPressedButNotWhenDisabled)
{
    struct Case {
        const char* name;
        ControlState state;
        bool lit;
        UI_Color outerA, outerB, innerA, innerB, separator;
        float innerMiddle;
    };
    // The cases that are not lit leave their colours and the middle at default values, which the
    // loop does not read because it moves on after finding no draw calls. Disabled wins over
    // hovered.
    const Case cases[] = {
        {"normal", {}, false},
        {"disabled and hovered", kControlDisabled | kControlRollover, false},
        {"hovered", kControlRollover, true, kScrollArrowHoverOuterTop, kScrollArrowHoverOuterBottom,
         kScrollArrowHoverInnerTop, kScrollArrowHoverInnerBottom, kScrollArrowHoverSeparator, 0.4f},
        {"pressed", kControlDown | kControlRollover, true, kScrollArrowPressedOuterTop, kScrollArrowPressedOuterBottom,
         kScrollArrowPressedInnerTop, kScrollArrowPressedInnerBottom, kScrollArrowPressedSeparator, 0.63f},
    };
    const RectF rect{0, 0, 13, 15};
    const RectF r = rect.Deflated(1);
    const ThemePtr theme = Theme::GetTheme(GetDefaultThemeName());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mCanvas.ClearCalls();
        // A default-constructed face adds no drawing of its own, so the recorded calls are those
        // of the arrow's background.
        const DrawScrollThumbButton noFace;
        UI_ScrollButton::Draw(c.state, false, 1, 0, rect, {}, /*first=*/true, /*vertical=*/true, noFace, nullptr,
                              mCanvas.GetLimner(), theme, false);
        const auto shades = mCanvas.GetCalls(DrawKind::Shade);
        const auto lines = mCanvas.GetCalls(DrawKind::Stroke);
        if (!c.lit) {
            EXPECT_TRUE(mCanvas.GetCalls().empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].color, theme->GetColor(c.separator));
        // The deflated rectangle is {1, 1, 11, 13}, so the separator lies at 1 + 13 + 0.5 = 14.5,
        // the middle of the last pixel row of the arrow. The second line, at 15.5, falls in the
        // row just past it.
        EXPECT_EQ(lines[0].bounds, RectF(r.x, r.y + r.height + 0.5f, r.width, 0));
        EXPECT_EQ(lines[1].color, theme->GetColor(kScrollTrackLeftEdge));
        EXPECT_EQ(lines[1].bounds.y, r.y + r.height + 1.5f);
        ASSERT_EQ(shades.size(), 2u);
        EXPECT_EQ(shades[0].bounds, r);
        EXPECT_EQ(shades[0].gradient.colors.front(), theme->GetColor(c.outerA));
        EXPECT_EQ(shades[0].gradient.colors.back(), theme->GetColor(c.outerB));
        // The outer shade keeps its middle stop at 0.39 in both lit states. The inner one moves
        // from 0.4 when hovered to 0.63 when pressed, and so comes from the case.
        EXPECT_THAT(shades[0].gradient.positions, ::testing::Contains(0.39f));
        EXPECT_EQ(shades[1].bounds, r.Deflated(1));
        EXPECT_EQ(shades[1].gradient.colors.front(), theme->GetColor(c.innerA));
        EXPECT_EQ(shades[1].gradient.colors.back(), theme->GetColor(c.innerB));
        EXPECT_THAT(shades[1].gradient.positions, ::testing::Contains(c.innerMiddle));
        // Vertical: from the bottom up.
        EXPECT_GT(shades[0].gradient.start.y, shades[0].gradient.end.y);
        EXPECT_EQ(shades[0].gradient.start.x, shades[0].gradient.end.x);
    }
}

TEST_F(ScrollBarTest, TheThumbShowsHoverAndItsDrag)
{
    const auto bar = MakeBar({10, 10, 13, 100});
    bar->SetValue({0, 500});
    const ThemePtr theme = Theme::GetTheme(GetDefaultThemeName());
    const RectF thumb = bar->GetScrollThumbRect();
    // Paints the thumb by itself in its present state and compares the colours, the edge being the
    // first fill and the face the second. An ASSERT that fails in here leaves just this lambda,
    // and the test goes on with its next step.
    const auto expect = [&](UI_Color edge, UI_Color top, UI_Color bottom, UI_Color face) {
        const RecordingCanvas& canvas = Paint(*bar->GetScrollThumb());
        const auto fills = canvas.GetCalls(DrawKind::Fill);
        const auto shades = canvas.GetCalls(DrawKind::Shade);
        const auto lines = canvas.GetCalls(DrawKind::Stroke);
        ASSERT_EQ(fills.size(), 2u);
        ASSERT_EQ(shades.size(), 1u);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].color, theme->GetColor(kScrollTrackLeftEdge));
        EXPECT_EQ(fills[0].color, theme->GetColor(edge));
        EXPECT_EQ(shades[0].gradient.colors.front(), theme->GetColor(top));
        EXPECT_EQ(shades[0].gradient.colors.back(), theme->GetColor(bottom));
        EXPECT_EQ(fills[1].color, theme->GetColor(face));
    };
    expect(kScrollThumbEdge, kScrollThumbTop, kScrollThumbBottom, kScrollThumbFace);
    EXPECT_EQ(thumb, RectF(0, 15, 13, 35)); // half of the track, which is 70 long

    mInput.MoveTo(*bar, thumb.Center());
    expect(kScrollThumbEdgeHover, kScrollThumbHoverTop, kScrollThumbHoverBottom, kScrollThumbFaceHover);

    mInput.Press();
    mInput.MoveTo(*bar, thumb.Center() + PointF(0, 7));
    expect(kScrollThumbEdgePressed, kScrollThumbPressedTop, kScrollThumbPressedBottom, kScrollThumbFacePressed);
    // The drag of 7 pixels is a tenth of the 70-pixel track, so the range moves by a tenth of 1000
    // units, from 0 to 100.
    EXPECT_EQ(bar->GetValue(), Range(100, 600));
    mInput.Release();
}

TEST_F(ScrollBarTest, ARepaintOfTheThumbsOldAndNewPlacesShowsWhatAFullRepaintShows)
{
    // Fills the probes before drawing, so that a pixel painted in one probe and left alone in the
    // other shows as a difference.
    constexpr Pixel kNoise{0xFF00FF};
    constexpr float kRange = 100;
    struct Case {
        const char* name;
        UI_ScrollBar::Flags flags;
        float from, to;
    };
    // The steps of 20 units move the thumb by a few pixels, so that its old and new places
    // overlap. The long ones keep them apart, and some begin or finish at an end of the track,
    // next to an arrow.
    const Case cases[] = {
        {"down from the start", UI_ScrollBar::kVertical, 0, 300},
        {"down a little", UI_ScrollBar::kVertical, 450, 470},
        {"down to the end", UI_ScrollBar::kVertical, 500, 900},
        {"up to the start", UI_ScrollBar::kVertical, 200, 0},
        {"right from the start", UI_ScrollBar::kHorizontal, 0, 300},
        {"right a little", UI_ScrollBar::kHorizontal, 450, 470},
        {"left from the end", UI_ScrollBar::kHorizontal, 900, 600},
    };
    enum class Touch { None, ThumbHovered, ThumbPressed, ArrowHovered };
    const std::pair<const char*, Touch> touches[] = {{"untouched", Touch::None},
                                                     {"thumb hovered", Touch::ThumbHovered},
                                                     {"thumb pressed", Touch::ThumbPressed},
                                                     {"first arrow hovered", Touch::ArrowHovered}};
    // In see-through colours a layer that is left out or painted twice changes the blended pixel,
    // which opaque colours could hide.
    const std::pair<const char*, ThemePtr> themes[] = {
        {"default theme", Theme::GetTheme(GetDefaultThemeName())},
        {"see-through theme, dark marks", MakeColorIdTheme(kIconTypeDark)}};
    for (const Case& c : cases) {
        for (const auto& [themeName, theme] : themes) {
            for (const auto& [touchName, touch] : touches) {
                SCOPED_TRACE(std::string(c.name) + ", " + themeName + ", " + touchName);
                const bool vertical = !c.flags.Test(UI_ScrollBar::kHorizontal);
                const RectF frame = vertical ? RectF(0, 0, 13, 200) : RectF(0, 0, 200, 13);
                const auto bar = MakeBar(frame, c.flags);
                SetTheme(*bar, theme);
                bar->SetValue({c.from, c.from + kRange});
                const RectF thumb = bar->GetScrollThumbRect();
                if (touch == Touch::ArrowHovered)
                    mInput.MoveTo(*bar, ArrowRect(*bar, /*first=*/true).Center());
                else if (touch != Touch::None)
                    mInput.MoveTo(*bar, thumb.Center());
                if (touch == Touch::ThumbPressed)
                    mInput.Press();

                // Has to be read before SetValue moves the thumb. Both places are whole-pixel
                // rectangles.
                const Rect32 before = bar->GetScrollThumb()->UI_GetLocalRect(/*inParent=*/true);
                bar->SetValue({c.to, c.to + kRange});
                const Rect32 after = bar->GetScrollThumb()->UI_GetLocalRect(/*inParent=*/true);
                // If the step rounded to the same pixels there would be no old and new place to
                // compare, and the case would prove nothing.
                ASSERT_NE(before, after);

                const int width = static_cast<int>(frame.width), height = static_cast<int>(frame.height);
                PixelProbe whole(width, height, kNoise);
                // Drawn after the move, so the reference shows bare track at the old place and the
                // thumb at the new one.
                bar->UI_Draw(&whole.GetLimner());
                const Rect32 bounds(0, 0, width, height);
                for (const Rect32& place : {before, after}) {
                    // What the bar asks to be repainted when its thumb moves.
                    const Rect32 box = place.Inflated(1).Intersection(bounds);
                    // The region is declared before the probe that uses its handle, so it is
                    // released after the probe is gone.
                    const utility::UniqueRegion clip(CreateRectRgn(box.x, box.y, box.Right(), box.Bottom()));
                    PixelProbe part(width, height, kNoise, clip.get());
                    bar->UI_Draw(&part.GetLimner());
                    // Compares the pixels inside the clip alone, since outside it the partial
                    // probe still holds noise.
                    for (long y = box.y; y < box.Bottom(); ++y) {
                        for (long x = box.x; x < box.Right(); ++x) {
                            const int px = static_cast<int>(x), py = static_cast<int>(y);
                            ASSERT_EQ(part.At(px, py), whole.At(px, py)) << "at " << x << ", " << y << " in " << box;
                        }
                    }
                }
                if (touch == Touch::ThumbPressed)
                    mInput.Release();
                // Takes the pointer off the bar, so that the next one, made at the same place,
                // does not start out hovered.
                mInput.MoveTo(*mWindow, {-1, -1});
                mWindow->ChildRemove(bar);
            }
        }
    }
}

TEST_F(ScrollBarTest, TheTrackAndRestingArrowsDrawNoPixelBeyondTheBoundsThatTheirKeptCopiesHold)
{
    // Their copies hold the track's own pixels and the pixels within an arrow's edge alone, so that the content beside
    // a bar, which each page changes, does not keep them from being found again. Drawn by GDI+ alone, at a place of
    // whole pixels within a larger surface, nothing that they draw may lie beyond.
    constexpr Pixel kNoise{0xFF00FF};
    constexpr PointF kPlace{7, 5};
    constexpr float kLength = 120;
    const float thickness = UI_ScrollBar::GetDefaultSize();
    struct Case {
        const char* name;
        UI_ScrollBar::Flags flags;
        bool enabled;
    };
    const Case cases[] = {
        {"upright", UI_ScrollBar::kVertical, true},
        {"upright, disabled", UI_ScrollBar::kVertical, false},
        {"lying", UI_ScrollBar::kHorizontal, true},
        {"lying, disabled", UI_ScrollBar::kHorizontal, false},
    };
    const std::pair<const char*, ThemePtr> themes[] = {
        {"default theme", Theme::GetTheme(GetDefaultThemeName())},
        {"see-through theme, dark marks", MakeColorIdTheme(kIconTypeDark)}};
    // The caches stay off for as long as this object lives, which is to the end of the test.
    const limner::ScBackEndCachesOff drawnAlone;
    for (const Case& c : cases) {
        for (const auto& [themeName, theme] : themes) {
            SCOPED_TRACE(std::string(c.name) + ", " + themeName);
            const bool vertical = c.flags.Test(UI_ScrollBar::kVertical);
            const RectF frame = vertical ? RectF(0, 0, thickness, kLength) : RectF(0, 0, kLength, thickness);
            const auto bar = MakeBar(frame, c.flags);
            SetTheme(*bar, theme);
            // This reaches the arrows, which are drawn as children below. The track is drawn by
            // the static Draw and gets the disabled state as an argument instead.
            bar->UI_SetEnabled(c.enabled);
            // Leaves a margin of 7 pixels at the left and right and 5 above and below, so that ink
            // beyond the bar's frame lands in the probe and is seen instead of being cut off.
            const int width = static_cast<int>(kPlace.x + frame.width + kPlace.x);
            const int height = static_cast<int>(kPlace.y + frame.height + kPlace.y);
            // Draws with the origin moved to kPlace and shifts the resulting ink bounds back by
            // the same amount, so that callers can compare them with rectangles in the bar's
            // coordinates.
            const auto inkOf = [&](const std::function<void(limner::Limner&)>& draw) {
                PixelProbe probe(width, height, kNoise);
                const limner::ScSurfaceState moved(probe.GetSurface());
                probe.GetSurface()->Transform(MatrixF::Translation(kPlace.x, kPlace.y));
                draw(probe.GetLimner());
                return probe.GetInkBounds().Translated(
                    -Point32(static_cast<long>(kPlace.x), static_cast<long>(kPlace.y)));
            };
            const Rect32 track = inkOf([&](limner::Limner& limner) {
                UI_ScrollBar::Draw(c.enabled ? ControlState() : ControlState(kControlDisabled), c.flags,
                                   /*valueUnknown=*/false, {}, {}, frame, &limner, theme, /*together=*/false);
            });
            // The track must reach its frame exactly, a stricter check than the one for the
            // arrows, which may paint less than their bounds.
            EXPECT_EQ(track, limner::RoundToIntegerRect(frame));
            for (const bool first : {true, false}) {
                SCOPED_TRACE(first ? "first arrow" : "second arrow");
                const UI_Button& arrow = *bar->GetScrollButton(first);
                const RectF place = arrow.UI_GetLocalRectF(/*inParent=*/true);
                const Rect32 face = inkOf([&](limner::Limner& limner) {
                    // An arrow draws from its own origin, so its place in the bar is added to the
                    // shift already made. The state object puts the surface back when the lambda
                    // ends.
                    const limner::ScSurfaceState there(limner.GetSurface());
                    limner.GetSurface()->Transform(MatrixF::Translation(place.x, place.y));
                    arrow.UI_Draw(&limner);
                });
                // An arrow that painted nothing would tell nothing about its bounds, so ink is
                // required first.
                EXPECT_FALSE(face.IsEmpty());
                const Rect32 within = limner::RoundToIntegerRect(place).Deflated(
                    static_cast<long>(kScrollButtonFaceInset), static_cast<long>(kScrollButtonFaceInset));
                EXPECT_TRUE(within.Contains(face)) << face << " not within " << within;
            }
            mWindow->ChildRemove(bar);
        }
    }
}

} // namespace
} // namespace qelui::controls
