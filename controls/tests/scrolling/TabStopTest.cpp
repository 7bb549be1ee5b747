/*
 * Drives a tab stop ruler through simulated mouse, key and timer input, then checks the client's
 * list of stops, the popup for choosing a justification, and the recorded drawing. The fixture
 * owns an in-memory client and a ruler that reads and writes stops through it, so an edit made by
 * input shows up directly in the client's vector. Tests also change that vector or the client
 * itself behind the ruler's back, to show that the ruler asks again before it acts. The paint
 * tests compare path strings and colours, so they depend on exact coordinates and on the order of
 * the strokes.
 */
#include <qelui/controls/scrolling/ScrollingColors.h>
#include <qelui/controls/scrolling/UI_TabStop.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/PainterCheck.h>

#include <gmock/gmock.h>

#include <limits>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using Justification = TabStopInfo::JustificationType;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A client that keeps its stops in a plain vector. The list and the zoom are public so that a test
// can alter them without telling the ruler.
class Stops : public TabStopClientInterface {
public:
    TabStopInfo GetTabStop(std::int32_t index) const override { return stops.at(static_cast<std::size_t>(index)); }
    void SetTabStop(std::int32_t index, const TabStopInfo& stop) override
    {
        // An index equal to the count appends, which is how a new stop gets in. A larger or a
        // negative index makes at() throw, so a wrong index ends the test instead of growing the
        // list.
        if (static_cast<std::size_t>(index) == stops.size())
            stops.push_back(stop);
        else
            stops.at(static_cast<std::size_t>(index)) = stop;
    }
    void RemoveTabStop(std::int32_t index) override { stops.erase(stops.begin() + index); }
    std::int32_t GetTabStopCount() const override { return static_cast<std::int32_t>(stops.size()); }
    float GetZoom() const override { return zoom; }

    std::vector<TabStopInfo> stops;
    float zoom = 1;
};

class TabStopTest : public ControlTest {
protected:
    TabStopTest() { mStops->stops = {{Justification::Left, 100}}; }

    UI_TabStop::UI_JustifySelectionPopup& Popup()
    {
        return dynamic_cast<UI_TabStop::UI_JustifySelectionPopup&>(*mRuler->GetJustificationPopupWindow());
    }
    bool PopupShown() { return Popup().UI_IsShown(); }
    /// A click on the popup's strip at an x of it.
    void Choose(float x)
    {
        // The event goes straight to the inner view, in that view's own coordinates. The strip is
        // 56 wide and has three choices of about 18.7 each, so an x of 45 falls into the third
        // one, right.
        auto& view = Popup().GetInnerView();
        view.UI_DoMouseEvent(&view, MouseEvent(MouseEvent::Action::ButtonDown, MouseButton::Left, 1, {x, 8}));
    }
    std::vector<float> Positions() const
    {
        std::vector<float> positions;
        for (const TabStopInfo& stop : mStops->stops)
            positions.push_back(stop.position);
        return positions;
    }

    // Must stay declared before the ruler, whose initializer passes it on as the client.
    boost::intrusive_ptr<Stops> mStops = MakeRef<Stops>();
    UI_TabStopPtr mRuler = mWindow->Add<UI_TabStop>({20, 60, 300, 30}, mStops);
};

TEST_F(TabStopTest, APressSelectsTheStopNearItOrAddsOneAndAClickOpensTheChoice)
{
    // The tool decides the justification of stops added later. The stop at 100 keeps Left when the
    // next click selects it.
    mRuler->SetJustificationTool(Justification::Center);
    // 103 is 3 away from the stop at 100, near enough to select it, so the count stays at one.
    mInput.Click(*mRuler, {103, 5});
    EXPECT_EQ(mStops->stops.size(), 1u);
    ASSERT_TRUE(PopupShown());
    const Rect32 ruler = mRuler->UI_LocalToGlobal(mRuler->UI_GetLocalRect());
    // The popup is centred on the stop, not on the click: 56 wide around 100 starts at 72. It is
    // 16 high and starts 17 above the ruler, which leaves one pixel between them.
    EXPECT_EQ(Popup().UI_GetGlobalStructureRect(), Rect32(ruler.x + 100 - 28, ruler.y - 17, 56, 16));
    EXPECT_EQ(Popup().GetInnerView().GetHighlighted(), Justification::Left);

    mInput.Click(*mRuler, {110 + 8, 5}); // the press hides the popup, and 8 is too far from 100
    EXPECT_THAT(Positions(), ElementsAre(100, 118));
    EXPECT_EQ(mStops->stops[1].justification, Justification::Center);
    EXPECT_TRUE(PopupShown());

    Choose(45); // right
    EXPECT_EQ(mStops->stops[1].justification, Justification::Right);
    EXPECT_FALSE(PopupShown());

    mInput.Click(*mRuler, {118, 5});
    Choose(45); // the same only closes
    EXPECT_EQ(mStops->stops[1].justification, Justification::Right);
    EXPECT_FALSE(PopupShown());

    mInput.Click(*mRuler, {200, 25}); // below the top band
    EXPECT_EQ(mStops->stops.size(), 2u);
}

// Checks a drag that leaves the ruler and returns. While the stop is outside, the client no longer
// has it, so the ruler itself must remember its justification to put it back.
TEST_F(TabStopTest, AStopDraggedOutLeavesTheListAndComesBackAtItsEnd)
{
    mStops->stops.push_back({Justification::Right, 200});
    mInput.MoveTo(*mRuler, {200, 5});
    mInput.Press();
    mInput.MoveTo(*mRuler, {180, 5});
    EXPECT_THAT(Positions(), ElementsAre(100, 180));
    mInput.MoveTo(*mRuler, {180, 60}); // below the ruler
    EXPECT_THAT(Positions(), ElementsAre(100));
    // Height 20 is enough to bring the stop back, although a press at height 25 adds nothing in
    // the test above. Coming back appends at the index equal to the count.
    mInput.MoveTo(*mRuler, {150, 20}); // back in
    EXPECT_THAT(Positions(), ElementsAre(100, 150));
    EXPECT_EQ(mStops->stops[1].justification, Justification::Right);
    // Out once more, and released there: this time the removal is final, and the capture that kept
    // the moves coming to the ruler has to end.
    mInput.MoveTo(*mRuler, {150, 60});
    mInput.Release();
    EXPECT_THAT(Positions(), ElementsAre(100));
    EXPECT_FALSE(mManager.HasInputCapture());

    // A release over the ruler without a press of its own brings nothing back.
    mRuler->UI_DoMouseEvent(mRuler.get(), MouseEvent(MouseEvent::Action::ButtonUp, MouseButton::Left, 1, {150, 5}));
    EXPECT_THAT(Positions(), ElementsAre(100));
}

// Escape stops the drag without undoing it: the stop stays at 120 and does not return to 100. The
// later moves, one along the ruler and one below it, would shift or remove the stop if the drag
// were still on.
TEST_F(TabStopTest, EscapeEndsTheDragSoThatNoStopFollowsThePointer)
{
    mInput.MoveTo(*mRuler, {100, 5});
    mInput.Press();
    mInput.MoveTo(*mRuler, {120, 5});
    mInput.PressKey(Key::Escape);
    EXPECT_THAT(Positions(), ElementsAre(120)); // as the drag left it
    mInput.Release();
    mInput.MoveTo(*mRuler, {160, 5});
    mInput.MoveTo(*mRuler, {160, 60});
    EXPECT_THAT(Positions(), ElementsAre(120));
}

TEST_F(TabStopTest, RestingOnAStopOpensTheChoiceAfterTheDelayWhileTheStopLasts)
{
    mInput.MoveTo(*mRuler, {104, 5});
    EXPECT_FALSE(PopupShown());
    // The test delivers the timer message itself, so it doesn't wait for the real delay.
    mRuler->UI_DoTimerNotify(UI_TabStop::kPopupTimerID);
    EXPECT_TRUE(PopupShown());

    mInput.MoveTo(*mRuler, {200, 5}); // off the stop
    EXPECT_FALSE(PopupShown());
    mInput.MoveTo(*mRuler, {100, 5});
    // The pointer rested on a stop that is gone when the timer fires. A remembered index 0 would
    // now make at() throw in the client, so the ruler has to look at the list again.
    mStops->stops.clear(); // the client changes its list meanwhile
    mRuler->UI_DoTimerNotify(UI_TabStop::kPopupTimerID);
    EXPECT_FALSE(PopupShown());

    mStops->stops = {{Justification::Left, 100}};
    mInput.MoveTo(*mRuler, {101, 5});
    // The same with another client, whose list is empty from the start.
    mRuler->SetClientInterface(MakeRef<Stops>());
    mRuler->UI_DoTimerNotify(UI_TabStop::kPopupTimerID);
    EXPECT_FALSE(PopupShown());
    mRuler->SetClientInterface(nullptr);
    mInput.Click(*mRuler, {100, 5}); // no client: nothing changes
    EXPECT_FALSE(PopupShown());
}

TEST_F(TabStopTest, TheChoiceOutlivingItsRulerDoesNothing)
{
    mInput.Click(*mRuler, {100, 5});
    // Holds a reference of its own, so that the popup lives on when the ruler goes.
    const UI_NodePtr popup(dynamic_cast<UI_Node*>(mRuler->GetJustificationPopupWindow()));
    // The window and the fixture each hold the ruler, so both must let go of it.
    mWindow->ChildRemove(mRuler);
    mRuler.reset();
    EXPECT_FALSE(popup->UI_IsShown());
    auto& view = static_cast<UI_TabStop::UI_JustifySelectionPopup&>(*popup).GetInnerView();
    // An x of 45 would choose right. The view still reports the click as handled, but the stop
    // stays Left.
    EXPECT_TRUE(view.UI_DoMouseEvent(&view, MouseEvent(MouseEvent::Action::ButtonDown, MouseButton::Left, 1, {45, 8})));
    EXPECT_EQ(mStops->stops[0].justification, Justification::Left);
}

TEST_F(TabStopTest, TicksAndLabelsFollowTheZoom)
{
    struct Case {
        float zoom;
        std::vector<UTF16String> labels;
        const char* fullTick;
        const char* middleTick;
        const char* shortTick;
    };
    // 30 high: ticks of 18, 5 and 3 from the bottom; at zoom 0.5 every other tick of zoom 1.
    const Case cases[] = {
        {1, {L"0", L"50", L"100", L"150", L"200", L"250"}, "M 50 30 L 50 12", "M 10 30 L 10 25", "M 5 30 L 5 27"},
        {0.5f, {L"0", L"100", L"200", L"300", L"400", L"500"}, "M 50 30 L 50 12", "M 10 30 L 10 25", "M 5 30 L 5 27"},
    };
    // The stop at -5 must leave no strokes, which the count of three below relies on.
    mStops->stops = {{Justification::Left, 40}, {Justification::Center, -5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        mStops->zoom = c.zoom;
        const RecordingCanvas& canvas = Paint(*mRuler);
        std::vector<UTF16String> labels;
        for (const DrawCall& call : canvas.GetCalls(DrawKind::Text))
            labels.push_back(call.text);
        EXPECT_EQ(labels, c.labels);
        const auto strokes = canvas.GetCalls(DrawKind::Stroke);
        ASSERT_EQ(strokes.size(), 3u); // the ruler, and two for the one stop that is not negative
        EXPECT_THAT(strokes[0].path, HasSubstr("M 0 12 L 300 12"));
        EXPECT_THAT(strokes[0].path, HasSubstr(c.fullTick));
        EXPECT_THAT(strokes[0].path, HasSubstr(c.middleTick));
        EXPECT_THAT(strokes[0].path, HasSubstr(c.shortTick));
        // The stem stands 3 to the right of the position times the zoom: 40 * 1 + 3 = 43, and 40 *
        // 0.5 + 3 = 23.
        EXPECT_THAT(strokes[1].path, HasSubstr(c.zoom == 1 ? "M 45 1 L 43 1 L 43 9 L 41 7" : "M 25 1 L 23 1"));
    }
    // Zooms by which no position can be scaled sensibly. Painting must then give no labels, while
    // the click, the drag and the update need only finish.
    for (const float zoom :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(zoom);
        mStops->zoom = zoom;
        EXPECT_TRUE(Paint(*mRuler).GetCalls(DrawKind::Text).empty());
        mInput.Click(*mRuler, {150, 5}); // adds or selects a stop, and may open the popup
        mInput.Drag(*mRuler, {150, 5}, {160, 60});
        mWindow->UI_UpdateNow();
    }
    // A usable zoom brings the labels back. The clicks above may have changed the stops, so
    // nothing is said of them here.
    mStops->zoom = 4; // above 1: every tick
    EXPECT_FALSE(Paint(*mRuler).GetCalls(DrawKind::Text).empty());
}

TEST_F(TabStopTest, EachJustificationHasItsGlyphAndTheChoiceLightsOne)
{
    struct Case {
        Justification justification;
        const char* stem;
    };
    const Case cases[] = {
        {Justification::Left, "M 15 4 L 13 4 L 13 12 L 11 10"},
        {Justification::Center, "M 13 5 L 13 12 L 11 10"},
        {Justification::Right, "M 11 4 L 13 4 L 13 12 L 11 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.justification));
        mCanvas.ClearCalls();
        // The numbers follow from position, scale and top: the stem is at 5 * 2 + 3 = 13 and ends
        // at 3 + 9 = 12. Left has its foot from 15, right from 11, and centre has none and starts
        // one lower.
        DrawTabStopMarker(mCanvas.GetLimner(), {c.justification, 5}, /*scale=*/2, /*top=*/3, /*white=*/true);
        const auto strokes = mCanvas.GetCalls(DrawKind::Stroke);
        ASSERT_EQ(strokes.size(), 2u);
        EXPECT_EQ(strokes[0].path, c.stem);
        EXPECT_EQ(strokes[1].path, "M 13 12 L 15 10");
        EXPECT_EQ(strokes[0].color, GetColor(kTabStopRulerInkHighlighted));
    }

    auto& view = Popup().GetInnerView();
    view.SetHighlighted(Justification::Center);
    const RecordingCanvas& canvas = Paint(view);
    const auto fills = canvas.GetCalls(DrawKind::Fill);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].color, GetColor(kTabStopRulerBackground));
    EXPECT_EQ(fills[1].color, GetColor(kColorListHighlight));
    // The centre choice is the middle third of 56, from about 18.67. Thirds are not exact in a
    // float, hence the tolerance.
    EXPECT_NEAR(fills[1].bounds.x, 56.0f / 3, 1e-4f);
    EXPECT_NEAR(fills[1].bounds.width, 56.0f / 3, 1e-4f);
    const auto strokes = canvas.GetCalls(DrawKind::Stroke);
    // Two strokes for each of the three glyphs, from left to right, so 0, 2 and 4 are their first
    // strokes.
    ASSERT_EQ(strokes.size(), 6u);
    EXPECT_EQ(strokes[0].color, GetColor(kTabStopRulerInk));
    EXPECT_EQ(strokes[2].color, GetColor(kTabStopRulerInkHighlighted)); // the centre choice
    EXPECT_EQ(strokes[4].color, GetColor(kTabStopRulerInk));
}

TEST_F(TabStopTest, EachPartOfTheRulerTakesItsThemeColour)
{
    // The library's palette inks the ruler in black and the stop whose choice is open in white.
    EXPECT_EQ(GetColor(kTabStopRulerInk), limner::ColorRGBA(0, 0, 0, 1));
    EXPECT_EQ(GetColor(kTabStopRulerInkHighlighted), limner::ColorRGBA(1, 1, 1, 1));

    mStops->stops = {{Justification::Left, 40}, {Justification::Right, 100}};
    mInput.Click(*mRuler, {103, 5}); // opens the choice for the second stop
    ASSERT_TRUE(PopupShown());
    // While this theme is in force a colour carries its id, which GetColorId reads back. It is
    // made after the checks of the real palette above, which need the true colours.
    const ScColorIdDefaultTheme ids;
    const RecordingCanvas& canvas = Paint(*mRuler);
    const auto fills = canvas.GetCalls(DrawKind::Fill);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(GetColorId(fills[0].color), static_cast<std::size_t>(kTabStopRulerBackground));
    for (const DrawCall& label : canvas.GetCalls(DrawKind::Text))
        EXPECT_EQ(GetColorId(label.color), static_cast<std::size_t>(kColorRulerMark));
    // A run of strokes, by its first index and length, that must share one colour. With two stops
    // the runs are 0, then 1 and 2, then 3 and 4, which makes the five strokes asserted below.
    struct Part {
        const char* name;
        std::size_t first, count;
        UI_Color color;
    };
    // The baseline and ticks are one path, then two strokes for each stop.
    const Part parts[] = {{"baseline and ticks", 0, 1, kTabStopRulerInk},
                          {"a stop", 1, 2, kTabStopRulerInk},
                          {"the stop whose choice is open", 3, 2, kTabStopRulerInkHighlighted}};
    const auto strokes = canvas.GetCalls(DrawKind::Stroke);
    ASSERT_EQ(strokes.size(), 5u);
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        for (std::size_t stroke = part.first; stroke < part.first + part.count; ++stroke)
            EXPECT_EQ(GetColorId(strokes[stroke].color), static_cast<std::size_t>(part.color));
    }
}

} // namespace
} // namespace qelui::controls
