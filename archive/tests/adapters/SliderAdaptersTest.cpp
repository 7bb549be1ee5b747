/*
 * Checks how scroll bars, sliders and the slider with a hot text number are written to archive
 * sections and built again from them. Some tests change a control made by an adapter and look at
 * what was written or rebuilt. Others hand a small PropList to BuildWith and look at the control
 * that comes out. The literals pin down defaults, stored number types and table positions, so a
 * change in an adapter shows up here as a different value. Adapter lookup by node type and the
 * handling of null parents and children are covered as well.
 */
#include "ControlArchiveTest.h"

#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/archive/adapters/SliderAdapters.h>
#include <qelui/controls/scrolling/UI_ScrollBar.h>
#include <qelui/controls/sliders/UI_Slider.h>
#include <qelui/controls/sliders/UI_SliderHotTextNumber.h>
#include <qelui/testing/ErrorMatchers.h>

#include <gmock/gmock.h>

namespace qelui::ui {
namespace {

using namespace controls;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using enum SliderDirection;

class SliderAdaptersTest : public ControlArchiveTest {};

// Where the number stands in the control follows its layout, which needs a window; the tree here has none.
const std::vector<std::string_view> kLaidOutKeys{"hottextManualPlacementX", "hottextManualPlacementY"};

// Shared by the vertical and the horizontal row, so both orientations go through the same
// settings. 480.5 and 2.5 have exact float forms, so storing them as floats loses nothing.
void SetScrollBarAwayFromDefaults(UI_ScrollBar& bar)
{
    bar.SetExtent({-20, 480.5f});
    bar.SetPageSize(50);
    bar.SetLineSize(2.5f);
    bar.SetLeftClickBackgroundClickBehavior(SliderBackgroundClickBehavior::SLIDER_CLICK_JUMP);
}

TEST_F(SliderAdaptersTest, EveryClassRoundTripsWithEveryKeyAwayFromItsDefault)
{
    // A row holds an adapter, a step that changes the new control and, where needed, the keys that
    // stay at their default in spite of that step. A value equal to its default would prove
    // nothing, because a key lost on the way would come back with the same value.
    ExpectEachRoundTrips({
        {GetUI_ScrollBarVerticalAdapter(), SetUpAs<UI_ScrollBar>(SetScrollBarAwayFromDefaults)},
        {GetUI_ScrollBarHorizontalAdapter(), SetUpAs<UI_ScrollBar>(SetScrollBarAwayFromDefaults)},
        {GetUI_SliderAdapter(), SetUpAs<UI_Slider>([](UI_Slider& slider) {
             slider.SetDirection(Y_POINTER_LEFT_AND_RIGHT);
             slider.SetExtent({-1, 1});
             // The range is set first, so 0.25 is given to a slider that already runs from -1 to
             // 1.
             slider.SetValue(0.25);
             slider.SetPageSize(0.5);
             slider.SetLineSize(0.125);
             // Page, not jump as for the scroll bars: a slider section without this key already
             // gives jump, so jump would hide a lost key.
             slider.SetLeftClickBackgroundClickBehavior(SliderBackgroundClickBehavior::SLIDER_CLICK_PAGE);
         })},
        {GetUI_SliderHotTextNumberAdapter(), SetUpAs<UI_SliderHotTextNumber>([](UI_SliderHotTextNumber& control) {
             control.SetDirection(Y_POINTER_RIGHT);
             control.SetExtent({20, 20000});
             control.SetValue(2000);
             control.SetLogarithmicScaler(true);
             control.EnableSnapping(true);
             control.SetSnapToValue(0.5, 3);
             control.ShowExtentLabels(false);
             control.AppendPaddingToMaxExtentLabel(4);
             control.SetAllowExtentLabelsManualPlacement(true);
             control.SetManualExtentLabelsLocations({1, 2}, {3, 4});
             control.SetHotTextLabel(L"Hz");
             control.GetHotTextNumber()->SetIncrement(0.5);
             control.GetHotTextNumber()->SetDecimalPlaces(2);
             control.SetAllowHotTextManualPlacement(true);
             control.SetHotTextVisibility(false);
             control.SetSliderThickness(9);
             // Page size, line size and click behaviour belong to the inner slider and are reached
             // through GetSlider(), whereas range and value are set on the combined control.
             control.GetSlider()->SetPageSize(0.25);
             control.GetSlider()->SetLineSize(0.0625);
             control.GetSlider()->SetLeftClickBackgroundClickBehavior(SliderBackgroundClickBehavior::SLIDER_CLICK_PAGE);
             control.SetSliderLocation({5, 6}, /*relativeToMinLabel=*/false);
         }),
         kLaidOutKeys},
    });
}

TEST_F(SliderAdaptersTest, ALogarithmicSliderWithHotTextKeepsItsRangeAndValue)
{
    const UI_NodePtr root = Make(GetUI_TransformSubViewAdapter());
    const auto control = Make<UI_SliderHotTextNumber>(GetUI_SliderHotTextNumberAdapter(), root);
    control->SetExtent({20, 20000});
    control->SetValue(440);
    // The scale is switched last, after range and value were given in plain units. From here on
    // the control reports its own range differently.
    control->SetLogarithmicScaler(true);

    const RoundTrip trip = RoundTripOf(root);
    // The control is the first child of the rebuilt root. The cast gives null for a node of
    // another class, which the assertion below catches before the pointer is used.
    const auto* built = dynamic_cast<const UI_SliderHotTextNumber*>(trip.Root()->ChildGet(0).get());
    ASSERT_TRUE(built);
    EXPECT_TRUE(built->IsLogarithmicScalerSet());
    EXPECT_EQ(built->GetHotTextNumber()->GetExtent(), std::make_pair(20.0, 20000.0));
    EXPECT_EQ(built->GetValue(), 440);
    // On a logarithmic scale the control reports 0 to 1 as its range, while 20 to 20000 stays
    // readable on the hot text number. GetValue still speaks in plain units and gives 440.
    EXPECT_EQ(built->GetExtent(), std::make_pair(0.0, 1.0));
    // The inner slider's position is a computed number, so it is compared with that of the source
    // control, within a few units in the last place, and not with a literal.
    EXPECT_DOUBLE_EQ(built->GetSlider()->GetValue(), control->GetSlider()->GetValue());
}

TEST_F(SliderAdaptersTest, ScrollBarsKeepFloatsInBothTheirSectionsAndSlidersDoubles)
{
    const auto bar = Make<UI_ScrollBar>(GetUI_ScrollBarVerticalAdapter());
    bar->SetExtent({0, 500});
    bar->SetPageSize(50);
    bar->SetLineSize(10);
    const auto archive = MakeRef<UI_NodeArchive>();
    archive->BuildFromRootNode(TagOf(bar));
    // The same four numbers are expected at the orientation's own level and at the common scroll
    // bar level, so a reader of either section finds them.
    for (const std::string_view level : {"qelui::controls::UI_ScrollBar_V", "qelui::controls::UI_ScrollBar"}) {
        const PropList* section = RootSection(*archive, level);
        ASSERT_TRUE(section) << level;
        // The start values differ from the expected 0, 500, 50 and 10, so a variable that was not
        // filled cannot pass. Reading into float also checks the stored type.
        float minimum = -1, maximum = 0, page = 0, line = 0;
        EXPECT_TRUE(section->GetValue("minValue", minimum) && section->GetValue("maxValue", maximum) &&
                    section->GetValue("pageSize", page) && section->GetValue("lineSize", line))
            << level;
        EXPECT_EQ(std::vector<float>({minimum, maximum, page, line}), std::vector<float>({0, 500, 50, 10})) << level;
    }

    const auto slider = Make<UI_Slider>(GetUI_SliderAdapter());
    slider->SetValue(25);
    const PropList section = WrittenSection(GetUI_SliderAdapter(), slider);
    double value = 0;
    double minimum = -1;
    EXPECT_TRUE(section.GetValue("value", value));
    EXPECT_TRUE(section.GetValue("minValue", minimum));
    EXPECT_EQ(value, 25);
    EXPECT_EQ(minimum, 0);
}

TEST_F(SliderAdaptersTest, EveryScrollBarIsTakenForAHorizontalOne)
{
    const auto vertical = MakeRef<UI_ScrollBar>(UI_ScrollBar::kVertical);
    const auto horizontal = MakeRef<UI_ScrollBar>(UI_ScrollBar::kHorizontal);
    // Both bars are of one C++ class and differ in a flag, which a lookup by type does not see.
    // DoesWorkWithNode below does tell the orientations apart.
    for (const auto& bar : {vertical, horizontal})
        EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNodeType(bar.get()), GetUI_ScrollBarHorizontalAdapter());

    EXPECT_TRUE(GetUI_ScrollBarVerticalAdapter()->DoesWorkWithNode(vertical));
    EXPECT_FALSE(GetUI_ScrollBarHorizontalAdapter()->DoesWorkWithNode(vertical));
    EXPECT_TRUE(GetUI_ScrollBarAdapter()->DoesWorkWithNode(vertical));
    EXPECT_FALSE(GetUI_SliderTAdapter()->DoesWorkWithNode(vertical));
    const UI_NodeTagPtr made = GetUI_ScrollBarVerticalAdapter()->CreateObject();
    EXPECT_TRUE(dynamic_cast<const UI_ScrollBar&>(*made->GetNode()).GetFlags().Test(UI_ScrollBar::kVertical));
}

TEST_F(SliderAdaptersTest, ADirectionIsTakenOnlyFromAnIndexOfItsTable)
{
    struct Case {
        std::int32_t selected;
        SliderDirection direction;
    };
    // Indexes count from 0 in the order of the item names checked further down: 4 is
    // Y_POINTER_RIGHT and 5 the last entry. 6 and -1 lie just outside the table and give
    // X_POINTER_UP.
    for (const Case& test :
         {Case{4, Y_POINTER_RIGHT}, Case{5, Y_POINTER_LEFT_AND_RIGHT}, Case{6, X_POINTER_UP}, Case{-1, X_POINTER_UP}}) {
        PropList section;
        section.NewSubList("direction")->SetValue("selected", test.selected);
        const auto slider = BuildWith<UI_Slider>(GetUI_SliderAdapter(), section);
        ASSERT_TRUE(slider);
        EXPECT_EQ(slider->GetDirection(), test.direction) << test.selected;
    }

    const auto slider = Make<UI_Slider>(GetUI_SliderAdapter());
    std::vector<UTF16String> items;
    EXPECT_TRUE(WrittenSection(GetUI_SliderAdapter(), slider, /*omitChoiceItems=*/false)
                    .GetSubList("direction")
                    ->GetValue("items", items));
    EXPECT_THAT(items, ElementsAre(L"X_POINTER_UP", L"X_POINTER_DOWN", L"X_POINTER_UP_AND_DOWN", L"Y_POINTER_LEFT",
                                   L"Y_POINTER_RIGHT", L"Y_POINTER_LEFT_AND_RIGHT"));
    // The names are left out unless asked for; the choice itself rests on the index under
    // "selected".
    EXPECT_FALSE(WrittenSection(GetUI_SliderAdapter(), slider).GetSubList("direction")->HasKey("items"));
}

TEST_F(SliderAdaptersTest, SectionsWithoutKeysGiveTheirDefaults)
{
    const auto slider = BuildWith<UI_Slider>(GetUI_SliderAdapter(), {});
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->GetLeftClickBackgroundClickBehavior(), SliderBackgroundClickBehavior::SLIDER_CLICK_JUMP);
    EXPECT_EQ(slider->GetValue(), 0);
    EXPECT_EQ(slider->GetExtent(), std::make_pair(0.0, 0.0));

    const auto combined = BuildWith<UI_SliderHotTextNumber>(GetUI_SliderHotTextNumberAdapter(), {});
    ASSERT_TRUE(combined);
    // GetSnapToValue answers through its arguments, so both start away from the expected 0 and 5.
    double snapValue = -1;
    double snapTolerance = 0;
    combined->GetSnapToValue(snapValue, snapTolerance);
    EXPECT_EQ(snapValue, 0);
    EXPECT_EQ(snapTolerance, 5);
    // 0.1 has no exact binary form. The equality holds for a double, but a detour through float
    // would give about 0.1000000015 and fail.
    EXPECT_EQ(combined->GetHotTextNumber()->GetIncrement(), 0.1);
    EXPECT_EQ(combined->GetSliderThickness(), 13);
    EXPECT_TRUE(combined->GetHotTextVisibility());
    EXPECT_TRUE(combined->GetAllowHotTextManualPlacement());
    EXPECT_FALSE(combined->AreExtentLabelsShown());
    EXPECT_FALSE(combined->IsLogarithmicScalerSet());
    EXPECT_EQ(combined->GetHotTextLabel(), L"");
    EXPECT_EQ(combined->GetValue(), 0);
    EXPECT_EQ(combined->GetHotTextNumber()->GetExtent(), std::make_pair(0.0, 0.0));
    EXPECT_EQ(combined->GetSliderLocation(), PointF());
}

TEST_F(SliderAdaptersTest, TheSliderWithHotTextTakesAnyChildButNeedsAParentToListThem)
{
    const auto control = Make<UI_SliderHotTextNumber>(GetUI_SliderHotTextNumberAdapter());
    const UI_SliderHotTextNumberAdapter& adapter = *GetUI_SliderHotTextNumberAdapter();
    // The control may have children of its own, so the counts are taken relative to this one.
    const std::size_t before = control->ChildSize();
    const auto child = MakeRef<UI_SubView>();
    adapter.ChildPushBack(control, child);
    EXPECT_EQ(control->ChildSize(), before + 1);
    EXPECT_EQ(*(adapter.ChildEnd(control) - 1), child);
    // A null child and a null parent are passed over silently, and the count stays at one more
    // than before. Asking for the child range of a null parent raises instead, since there is no
    // list to point into.
    adapter.ChildPushBack(control, nullptr);
    adapter.ChildRemove(nullptr, child);
    EXPECT_EQ(control->ChildSize(), before + 1);
    adapter.ChildRemove(control, child);
    EXPECT_EQ(control->ChildSize(), before);

    EXPECT_THAT([&] { adapter.ChildBegin(nullptr); }, qelui::testing::RaisesContractError());
    EXPECT_THAT([&] { adapter.ChildEnd(nullptr); }, qelui::testing::RaisesContractError());
}

TEST_F(SliderAdaptersTest, TheHotTextLabelIsLocalised)
{
    for (const auto& [label, shown] :
         {std::pair<UTF16String, UTF16String>{L"($$$/qelui/test/Hertz=Hz)", L"Hz"}, {L"%", L"%"}}) {
        PropList section;
        section.SetValue("hottextLabel", label);
        const auto control = BuildWith<UI_SliderHotTextNumber>(GetUI_SliderHotTextNumberAdapter(), section);
        ASSERT_TRUE(control);
        EXPECT_EQ(control->GetHotTextLabel(), shown);
        // The text after the equals sign must reach the number's own label too, not just the
        // control's getter.
        EXPECT_EQ(control->GetHotTextNumber()->GetTextLabel(), shown);
    }
}

TEST_F(SliderAdaptersTest, SlidersAreFoundByTheirType)
{
    // The scroll bar adapters have no place in this list: a vertical bar is found as a horizontal
    // one.
    ExpectFoundByType({GetUI_SliderAdapter(), GetUI_SliderHotTextNumberAdapter()});
}

} // namespace
} // namespace qelui::ui
