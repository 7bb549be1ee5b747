/*
 * Lays out placard strips of known child sizes and checks the frames and draw calls they produce,
 * then does the same for a tab slider's track and thumb. Frame reads a node's rectangle in its
 * parent's coordinates, so the expected numbers are positions along the strip. Colours are
 * compared through GetColor, so a changed theme value does not break the tests.
 */
#include <qelui/controls/scrolling/ScrollingColors.h>
#include <qelui/controls/scrolling/UI_PlacardView.h>
#include <qelui/controls/scrolling/UI_TabSlider.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/testing/ControlTest.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using Orientation = UI_PlacardView::PlacardOrientation;

class PlacardTest : public ControlTest {};

RectF Frame(const UI_Node& node)
{
    return node.UI_GetLocalRectF(/*inParent=*/true);
}

TEST_F(PlacardTest, ChildrenLineUpWithTheSpacingAndTheStripGrows)
{
    struct Case {
        const char* name;
        Orientation orientation;
        float spacing;
        RectF empty, first, second, grown;
    };
    // One spacing goes before the first child, between the children and after the last, and the
    // gap adds no spacing of its own. With spacing 4 that is 4 + 30 + 4 + 10 = 48 for the second
    // child, and 48 + 20 + 4 = 72 for the strip. A negative spacing gives the same numbers as
    // zero.
    const Case cases[] = {
        {"horizontal", Orientation::Horizontal, 4, {0, 0, 4, 18}, {4, 0, 30, 18}, {48, 0, 20, 18}, {0, 0, 72, 18}},
        {"vertical", Orientation::Vertical, 4, {0, 0, 18, 4}, {0, 4, 18, 30}, {0, 48, 18, 20}, {0, 0, 18, 72}},
        {"no spacing", Orientation::Horizontal, 0, {0, 0, 0, 18}, {0, 0, 30, 18}, {40, 0, 20, 18}, {0, 0, 60, 18}},
        {"negative spacing",
         Orientation::Horizontal,
         -3,
         {0, 0, 0, 18},
         {0, 0, 30, 18},
         {40, 0, 20, 18},
         {0, 0, 60, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto placard = MakeRef<UI_PlacardView>(c.orientation, c.spacing, kColorBackground, 18.0f);
        EXPECT_EQ(Frame(*placard), c.empty);
        const auto first = MakeRef<UI_SubView>();
        const auto second = MakeRef<UI_SubView>();
        placard->AddChildToPlacard(first, 30);
        placard->AddGapToPlacard(10);
        placard->AddChildToPlacard(second, 20);
        EXPECT_EQ(Frame(*first), c.first);
        EXPECT_EQ(Frame(*second), c.second);
        EXPECT_TRUE(second->UI_IsShown());
        EXPECT_EQ(Frame(*placard), c.grown);
    }
}

TEST_F(PlacardTest, PaintsItsColourOfTheDefaultThemeUnlessItHasNone)
{
    const auto placard = MakeRef<UI_PlacardView>();
    EXPECT_EQ(Frame(*placard), RectF(0, 0, 0, 17));
    placard->AddChildToPlacard(MakeRef<UI_SubView>(), 50);
    const auto fills = Paint(*placard).GetCalls(DrawKind::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].color, GetColor(kColorBackground));
    EXPECT_EQ(fills[0].bounds, RectF(0, 0, 50, 17));

    const auto bare = MakeRef<UI_PlacardView>(Orientation::Horizontal, 0.0f, UI_PlacardView::kNoBackground, 17.0f);
    bare->AddChildToPlacard(MakeRef<UI_SubView>(), 50);
    // With kNoBackground no draw call of any kind may be recorded, not merely no fill.
    EXPECT_TRUE(Paint(*bare).GetCalls().empty());
}

TEST_F(PlacardTest, ATabSliderFillsItsTrackInEveryStateAndHasOnlyAThumb)
{
    const auto slider = mWindow->Add<UI_TabSlider>({10, 10, 200, 6});
    EXPECT_EQ(slider->ChildSize(), 1u);
    EXPECT_EQ(slider->GetFlags(), UI_ScrollBar::kHorizontal | UI_ScrollBar::kNoArrows);
    slider->SetExtent({0, 400});
    slider->SetValue({0, 400});
    // A value that covers the whole extent leaves nothing to scroll, so the thumb is hidden.
    EXPECT_FALSE(slider->GetScrollThumb()->UI_IsShown());
    slider->SetValue({100, 200});
    // The track gives 200 pixels to 400 units, half a pixel a unit: 100 to 200 becomes a thumb at
    // 50, 50 wide.
    EXPECT_EQ(slider->GetScrollThumbRect(), RectF(50, 0, 50, 6));

    for (const bool enabled : {true, false}) {
        slider->UI_SetEnabled(enabled);
        const auto fills = Paint(*slider).GetCalls(DrawKind::Fill);
        ASSERT_FALSE(fills.empty());
        // The track is painted before the thumb, so it is the first fill whatever follows it.
        EXPECT_EQ(fills[0].color, GetColor(kTabSliderTrack));
        EXPECT_EQ(fills[0].bounds, RectF(0, 0, 200, 6));
    }
}

} // namespace
} // namespace qelui::controls
