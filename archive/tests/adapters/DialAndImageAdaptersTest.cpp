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

class DialAndImageAdaptersTest : public ControlArchiveTest {
protected:
    /// The button level's keys away from a new button's.
    static void SetButtonKeys(UI_Button& button)
    {
        button.SetSpringLoaded(!button.IsSpringLoaded());
        button.SetDefaultAppearance(!button.GetDefaultAppearance());
        button.SetStrokeSizes({2.5f, 3.5f});
        button.SetChangeFocusOnClick(!button.GetChangeFocusOnClick());
        button.SetCornerRadius(4);
        button.SetDownOffset({1, 2});
        button.SetContentOffset({3, 4});
        button.SetNotificationOnMouseDown(!button.GetNotificationOnMouseDown());
    }
};

TEST_F(DialAndImageAdaptersTest, EveryClassRoundTripsWithEveryKeyAwayFromItsDefault)
{
    const UI_NodePtr root = Make(GetUI_TransformSubViewAdapter());

    const auto picker = Make<UI_AnglePicker>(GetUI_AnglePickerAdapter(), root);
    SetSharedKeys(*picker, "picker");
    SetButtonKeys(*picker);
    picker->SetValue(135.5);

    const auto knob = Make<UI_Knob>(GetUI_KnobAdapter(), root);
    SetSharedKeys(*knob, "knob");
    SetButtonKeys(*knob);
    knob->SetMinValue(-50);
    knob->SetMaxValue(50);
    knob->SetValue(-20);
    knob->SetIncrement(2);
    knob->SetShiftModifierIncrement(20);
    knob->SetCmdModifierIncrement(0.5);

    const auto divider = Make<UI_Divider>(GetUI_DividerAdapter(), root);
    SetSharedKeys(*divider, "divider");

    const auto image = Make<UI_StaticImage>(GetUI_StaticImageAdapter(), root);
    SetSharedKeys(*image, "image");
    image->SetImageName("SP_SortArrowUp_14x8_N");

    for (const UI_NodePtr& node : {UI_NodePtr(picker), UI_NodePtr(knob), UI_NodePtr(divider), UI_NodePtr(image)})
        EXPECT_THAT(KeysAtDefault(node), IsEmpty()) << UI_NodeAdapterBase::GetAdapterForNode(node.get())->GetName();

    const RoundTrip trip = RoundTripOf(root);
    EXPECT_EQ(trip.rewritten, trip.written);
    ASSERT_EQ(trip.Root()->ChildSize(), 4u);
    // The knob's range comes before its value, which it would otherwise clamp to 0.
    const auto* builtKnob = dynamic_cast<const UI_Knob*>(trip.Root()->ChildGet(1).get());
    ASSERT_TRUE(builtKnob);
    EXPECT_EQ(builtKnob->GetValue(), -20);
    EXPECT_EQ(builtKnob->GetMinValue(), -50);
    EXPECT_EQ(builtKnob->GetMaxValue(), 50);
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
    section.SetValue("value", 90.0);
    EXPECT_TRUE(GetUI_AnglePickerAdapter()->DoesWorkWithNode(knob));
    EXPECT_FALSE(GetUI_KnobAdapter()->DoesWorkWithNode(MakeRef<UI_AnglePicker>()));
    GetUI_AnglePickerAdapter()->SetProperties(knob, section);
    EXPECT_EQ(knob->GetValue(), 10);
}

} // namespace
} // namespace qelui::ui
