/*
 * Drives one section with simulated input and a recording canvas and checks its layout, its opened
 * state and what it paints. The fixture puts a 200 by 100 section labelled Options into the test
 * window and records in a vector the state found at each notification. Layout tests compare child
 * frames, input tests go through the triangle button, and paint tests render the section first and
 * then read the recorded calls. Expected numbers follow from that size and a header 18 high, so
 * changing either means recomputing them.
 */
#include <qelui/controls/scrolling/ScrollingColors.h>
#include <qelui/controls/scrolling/UI_SectionView.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/ControlTest.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

// The rectangle is in the parent's coordinates, so a child's numbers count from the section's
// corner, and the section's own from the window's.
RectF Frame(const UI_Node& node)
{
    return node.UI_GetLocalRectF(/*inParent=*/true);
}

class SectionViewTest : public ControlTest {
protected:
    // The default member initializers have run before this body, so the section already exists
    // when the callback is attached. The callback asks the section it is handed for its state, so
    // the recorded values also show that the state has changed before listeners are told.
    SectionViewTest()
    {
        mSection->AddOpenedStateChangedCallback(MakeSharedFunction<void(UI_SectionViewPtr)>(
            [this](UI_SectionViewPtr section) { mHeard.push_back(section->GetOpened()); }));
    }

    // Relies on the button being the child at index 1. A child of another type there makes the
    // reference cast throw instead of returning something unusable.
    UI_Button& Triangle() { return dynamic_cast<UI_Button&>(*mSection->ChildGet(1)); }

    // Starts opened; the click and SetOpened tests count on that.
    boost::intrusive_ptr<UI_SectionView> mSection = mWindow->Add<UI_SectionView>({0, 0, 200, 100}, L"Options", true);
    std::vector<bool> mHeard;
};

TEST_F(SectionViewTest, TheContentSitsUnderTheHeaderInsetUnlessThePolicySaysNot)
{
    // The content starts at x 1 and is 198 wide, one unit in from either side. The label starts at
    // 24 to leave room for the triangle and takes the remaining 176.
    EXPECT_EQ(Frame(*mSection->GetContentView()), RectF(1, 19, 198, 82));
    EXPECT_EQ(Frame(*mSection->GetCustomLabelView()), RectF(24, 1, 176, 18));
    EXPECT_EQ(mSection->GetLabelTextRect(), RectF(24, 1, 176, 18));

    mSection->SetDrawPolicy(UI_SectionView::kContentNotInset);
    mSection->SetUserOpenable(false);
    EXPECT_FALSE(Triangle().UI_IsShown());
    EXPECT_EQ(Frame(*mSection->GetContentView()), RectF(1, 19, 198, 82)); // until the next size change
    // One unit of extra height is enough to trigger the layout. The side inset is then gone, and
    // with the triangle hidden the label moves from 24 to 4, giving 200 - 4 = 196.
    mSection->UI_SetLocalRectF({0, 0, 200, 101});
    EXPECT_EQ(Frame(*mSection->GetContentView()), RectF(0, 19, 200, 84));
    EXPECT_EQ(Frame(*mSection->GetCustomLabelView()), RectF(4, 1, 196, 18));
}

TEST_F(SectionViewTest, AClickOnTheTriangleClosesAtTheReleaseAndKeepsTheSize)
{
    mInput.MoveTo(Triangle());
    mInput.Press();
    // Still opened while the button is down, since the change belongs to the release.
    EXPECT_TRUE(mSection->GetOpened());
    mInput.Release();
    EXPECT_FALSE(mSection->GetOpened());
    EXPECT_FALSE(mSection->GetContentView()->UI_IsShown());
    EXPECT_THAT(mHeard, ::testing::ElementsAre(false));
    // Closing hides the content view but leaves the section's own frame alone.
    EXPECT_EQ(Frame(*mSection), RectF(0, 0, 200, 100));

    mInput.Click(Triangle());
    EXPECT_TRUE(mSection->GetOpened());
    EXPECT_THAT(mHeard, ::testing::ElementsAre(false, true));
}

TEST_F(SectionViewTest, SetOpenedTurnsTheTriangleAndTheSameStateChangesNothing)
{
    mSection->SetOpened(true);
    // The section was opened already, so no listener is called.
    EXPECT_TRUE(mHeard.empty());
    mSection->SetOpened(false);
    EXPECT_EQ(Triangle().GetValue(), ButtonValue::Off);
    EXPECT_FALSE(mSection->GetContentView()->UI_IsShown());
    EXPECT_THAT(mHeard, ::testing::ElementsAre(false));
    mSection->SetOpened(true);
    EXPECT_EQ(Triangle().GetValue(), ButtonValue::On);
}

// The section is destroyed from inside its own notification, while the click on its button is
// still being handled.
TEST_F(SectionViewTest, AHostMayReleaseTheSectionWhenItCloses)
{
    mSection->AddOpenedStateChangedCallback(MakeSharedFunction<void(UI_SectionViewPtr)>(
        [this](UI_SectionViewPtr section) { mWindow->ChildRemove(section); }));
    // Taken before the reset because Triangle() goes through mSection. After the reset the window
    // keeps the section alive until the callback removes it.
    UI_Button* const triangle = &Triangle();
    const UI_WeakNodeRef weak(mSection.get());
    mSection.reset();
    mInput.Click(*triangle);
    // An empty weak reference shows that nothing still holds the section once the click is over.
    EXPECT_EQ(weak.Get(), nullptr);
}

TEST_F(SectionViewTest, TheHeaderBorderAndLabelFollowStateAndPolicy)
{
    const limner::ColorRGBA header = GetColor(kSectionHeader);
    struct Case {
        const char* name;
        bool opened;
        bool showBorder;
        float fillAlpha;
        std::size_t fills; ///< header, and content
        std::size_t borders;
        bool labelInTextColor;
    };
    // Content is filled when the section is opened, has a border and has a fill alpha above zero.
    // Without the border even the header fill goes, and the label changes to the text colour.
    const Case cases[] = {
        {"opened", true, true, 0, 1, 1, false},
        {"opened with a content fill", true, true, 0.5f, 2, 1, false},
        {"closed", false, true, 0.5f, 1, 0, false},
        {"no border", true, false, 0.5f, 0, 0, true},
    };
    mSection->SetUserOpenable(false); // leaves the header to the section
    std::string openedHeader, closedHeader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one section, so each pass sets all three properties and inherits nothing
        // from the pass before.
        mSection->SetOpened(c.opened);
        mSection->SetShowBorder(c.showBorder);
        mSection->SetContentFillColor({0.2f, 0.3f, 0.4f, c.fillAlpha});
        // Painting must come first, as strokes and texts are read from the same recording.
        const auto fills = Paint(*mSection).GetCalls(DrawKind::Fill);
        const auto strokes = mCanvas.GetCalls(DrawKind::Stroke);
        const auto texts = mCanvas.GetCalls(DrawKind::Text);
        ASSERT_EQ(fills.size(), c.fills);
        if (c.fills > 0) {
            EXPECT_EQ(fills[0].color, header);
            EXPECT_EQ(fills[0].bounds, RectF(0, 0, 200, 18));
            (c.opened ? openedHeader : closedHeader) = fills[0].path;
        }
        if (c.fills > 1) {
            EXPECT_EQ(fills[1].bounds, RectF(0, 18, 200, 81));
            EXPECT_EQ(fills[1].color.alpha, c.fillAlpha);
        }
        ASSERT_EQ(strokes.size(), c.borders);
        if (c.borders) {
            EXPECT_EQ(strokes[0].color, header);
            // The outline lies half a unit inside the content fill: the fill spans 18 to 99
            // vertically, the stroke 18.5 to 98.5.
            EXPECT_EQ(strokes[0].bounds, RectF(0.5f, 18.5f, 199, 80));
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, L"Options");
        EXPECT_EQ(texts[0].anchor.x, 4); // no triangle before it
        // Compares two booleans, so a label wrongly drawn in the text colour fails as well.
        EXPECT_EQ(texts[0].color == GetColor(kColorText), c.labelInTextColor);
    }
    EXPECT_NE(openedHeader, closedHeader); // square bottom corners while opened
}

TEST_F(SectionViewTest, AGradientHeaderTakesItsColoursThroughTheChangeMap)
{
    mSection->SetDrawGradientHeader(true);
    // Redirects one colour for this section. The other end of the same gradient must keep its own
    // colour.
    mSection->ReplaceColor(kColorHeaderOuterStart, kColorText);
    const RecordingCanvas& canvas = Paint(*mSection);
    const auto shades = canvas.GetCalls(DrawKind::Shade);
    ASSERT_EQ(shades.size(), 2u);
    EXPECT_EQ(shades[0].bounds, RectF(0, 0, 200, 18));
    EXPECT_EQ(shades[0].gradient.colors.front(), GetColor(kColorText));
    EXPECT_EQ(shades[0].gradient.colors.back(), GetColor(kColorHeaderOuterEnd));
    EXPECT_THAT(shades[0].gradient.positions, ::testing::Contains(0.39f));
    // The inner gradient is the 200 by 18 header shrunk by one unit on every side.
    EXPECT_EQ(shades[1].bounds, RectF(1, 1, 198, 16));
    EXPECT_EQ(shades[1].gradient.colors.front(), GetColor(kColorHeaderInnerStart));
    EXPECT_THAT(shades[1].gradient.positions, ::testing::Contains(0.41f));
    const auto strokes = canvas.GetCalls(DrawKind::Stroke);
    // The first stroke is the header line, centred at 17.5 in the header's last row. Later strokes
    // are not checked.
    ASSERT_FALSE(strokes.empty());
    EXPECT_EQ(strokes[0].color, GetColor(kColorHeaderLine));
    EXPECT_EQ(strokes[0].bounds, RectF(0, 17.5f, 200, 0));
}

} // namespace
} // namespace qelui::controls
