/*
 * Tests that the adapters of the dial, divider and image controls carry a control's settings
 * through an archive. The first test hands a table of set-ups to the shared fixture, which writes,
 * rebuilds and rewrites each control. The later ones look closer: two call SetProperties on a
 * control made without an archive, to see what absent keys and an out-of-range value do, and the
 * last looks adapters up by node type.
 */
#include "ControlArchiveTest.h"

#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/archive/adapters/DialAndImageAdapters.h>
#include <qelui/controls/labels/UI_Divider.h>
#include <qelui/controls/labels/UI_StaticImage.h>
#include <qelui/controls/pickers/UI_Knob.h>

#include <gmock/gmock.h>

namespace qelui::ui {
namespace {

using namespace controls;
using ::testing::IsEmpty;

class DialAndImageAdaptersTest : public ControlArchiveTest {};

TEST_F(DialAndImageAdaptersTest, EveryClassRoundTripsWithEveryKeyAwayFromItsDefault)
{
    // The divider's set-up does nothing, so its row tests just the settings that the fixture makes
    // on the shared levels.
    ExpectEachRoundTrips({
        {GetUI_AnglePickerAdapter(), SetUpAs<UI_AnglePicker>([](UI_AnglePicker& picker) {
             SetButtonLevelAwayFromDefaults(picker);
             picker.SetValue(135.5);
         })},
        {GetUI_KnobAdapter(), SetUpAs<UI_Knob>([](UI_Knob& knob) {
             SetButtonLevelAwayFromDefaults(knob);
             knob.SetMinValue(-50);
             knob.SetMaxValue(50);
             // Lies below 0, the minimum that a section without keys gives, so it survives only if
             // the range is read first.
             knob.SetValue(-20);
             knob.SetIncrement(2);
             knob.SetShiftModifierIncrement(20);
             knob.SetCmdModifierIncrement(0.5);
         })},
        {GetUI_DividerAdapter(), [](UI_Node&) {}},
        {GetUI_StaticImageAdapter(),
         SetUpAs<UI_StaticImage>([](UI_StaticImage& image) { image.SetImageName("SP_SortArrowUp_14x8_N"); })},
    });
}

TEST_F(DialAndImageAdaptersTest, AKnobGetsItsRangeBeforeItsValue)
{
    const UI_NodePtr root = Make(GetUI_TransformSubViewAdapter());
    const auto knob = Make<UI_Knob>(GetUI_KnobAdapter(), root);
    knob->SetMinValue(-50);
    knob->SetMaxValue(50);
    knob->SetValue(-20);
    const RoundTrip trip = RoundTripOf(root);
    const auto* built = dynamic_cast<const UI_Knob*>(trip.Root()->ChildGet(0).get());
    ASSERT_TRUE(built);
    EXPECT_EQ(built->GetValue(), -20);
    EXPECT_EQ(built->GetMinValue(), -50);
    EXPECT_EQ(built->GetMaxValue(), 50);
}

TEST_F(DialAndImageAdaptersTest, SectionsWithoutKeysGiveTheUsualDialAndNoImage)
{
    const auto knob = MakeRef<UI_Knob>();
    GetUI_KnobAdapter()->SetProperties(knob, {});
    EXPECT_EQ(knob->GetMinValue(), 0);
    EXPECT_EQ(knob->GetMaxValue(), 100);
    EXPECT_EQ(knob->GetIncrement(), 1);
    EXPECT_EQ(knob->GetShiftModifierIncrement(), 10);
    EXPECT_EQ(knob->GetCmdModifierIncrement(), 0.3);

    const auto picker = MakeRef<UI_AnglePicker>();
    // Set away from zero so that the zero below must come from the empty section.
    picker->SetValue(45);
    GetUI_AnglePickerAdapter()->SetProperties(picker, {});
    EXPECT_EQ(picker->GetValue(), 0);

    const auto image = MakeRef<UI_StaticImage>();
    image->SetImageName("SP_SortArrow_14x8_N");
    GetUI_StaticImageAdapter()->SetProperties(image, {});
    EXPECT_EQ(image->GetImageName(), "");
}

TEST_F(DialAndImageAdaptersTest, TheAnglePickerAdapterAlsoSetsAKnobWithinItsRange)
{
    const auto knob = MakeRef<UI_Knob>();
    knob->SetMinValue(-10);
    knob->SetMaxValue(10);
    PropList section;
    // Above the knob's maximum of 10, so the knob ends at 10 and not at 90.
    section.SetValue("value", 90.0);
    EXPECT_TRUE(GetUI_AnglePickerAdapter()->DoesWorkWithNode(knob));
    EXPECT_FALSE(GetUI_KnobAdapter()->DoesWorkWithNode(MakeRef<UI_AnglePicker>()));
    GetUI_AnglePickerAdapter()->SetProperties(knob, section);
    EXPECT_EQ(knob->GetValue(), 10);
}

TEST_F(DialAndImageAdaptersTest, EachClassIsFoundByItsType)
{
    // The angle picker's adapter accepts knobs too, so the lookup must still choose the knob's own
    // adapter.
    ExpectFoundByType(
        {GetUI_AnglePickerAdapter(), GetUI_KnobAdapter(), GetUI_DividerAdapter(), GetUI_StaticImageAdapter()});
}

} // namespace
} // namespace qelui::ui
