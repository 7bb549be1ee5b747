#include "ControlRoundTrip.h"

#include <qelui/archive/adapters/ButtonAdapters.h>
#include <qelui/archive/adapters/ChoiceProperty.h>
#include <qelui/archive/base/ArchiveKeys.h>
#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/buttons/UI_DisclosureTriangleButton.h>
#include <qelui/controls/buttons/UI_LinkButton.h>
#include <qelui/controls/buttons/UI_LockButton.h>
#include <qelui/controls/buttons/UI_OwnerDrawButton.h>
#include <qelui/controls/buttons/UI_PictureTextButton.h>
#include <qelui/controls/buttons/UI_RadioButton.h>
#include <qelui/controls/pickers/UI_PickWhipButton.h>

namespace qelui::ui {
namespace {

using namespace controls;
using qelcore::proplist::PropList;
using ::testing::IsEmpty;

constexpr float kCustomFontSize = 15;

void SetPictureTextLevelAwayFromDefaults(UI_PictureTextButton& button)
{
    SetButtonLevelAwayFromDefaults(button);
    button.SetText(L"Details");
    button.SetTextIndent(4);
    button.SetImageBaseName("SP_Info_Sm_N");
    button.SetStyle(kTextBeforePicture);
    button.SetSpacingBetweenPictureAndText(6);
    button.SetPictureVerticalOffset(1.5f);
    button.SetScale({2, 0.5f});
}

/// The picture button level with one border mode on; the other cannot be on as well.
void SetPictureLevelAwayFromDefaults(UI_PictureButton& button, bool borderAlways)
{
    SetButtonLevelAwayFromDefaults(button);
    // These latch from the start.
    if (dynamic_cast<UI_LockButton*>(&button) || dynamic_cast<UI_LinkButton*>(&button))
        button.SetSpringLoaded(true);
    button.SetDisplayBorderAlways(borderAlways);
    button.SetDisplayBorderNever(!borderAlways);
    button.SetImageBaseName("SP_Custom_N");
}

class ButtonAdaptersTest : public ControlRoundTripTest {};

TEST_F(ButtonAdaptersTest, EveryButtonRoundTripsWithEveryKeyAwayFromItsDefault)
{
    ExpectEachRoundTrips({
        {GetUI_TextButtonAdapter(), SetUpAs<UI_TextButton>([](UI_TextButton& button) {
             SetButtonLevelAwayFromDefaults(button);
             button.SetText(L"Apply");
             button.SetTextIndent(5);
             button.SetTextAlignment(limner::TextAlignment::Right);
         })},
        {GetUI_PictureButtonAdapter(),
         SetUpAs<UI_PictureButton>(
             [](UI_PictureButton& button) { SetPictureLevelAwayFromDefaults(button, /*borderAlways=*/true); }),
         {"displayBorderNever"}},
        {GetUI_PictureTextButtonAdapter(), SetUpAs<UI_PictureTextButton>(SetPictureTextLevelAwayFromDefaults)},
        {GetUI_OwnerDrawButtonAdapter(), SetUpAs<UI_OwnerDrawButton>(SetButtonLevelAwayFromDefaults)},
        {GetUI_DisclosureTriangleButtonAdapter(), SetUpAs<UI_DisclosureTriangleButton>([](auto& button) {
             SetPictureTextLevelAwayFromDefaults(button);
             button.SetSpringLoaded(true); // it latches from the start
         })},
        // A lock and a link show no border at first.
        {GetUI_LockButtonAdapter(), SetUpAs<UI_LockButton>([](UI_LockButton& button) {
             SetPictureLevelAwayFromDefaults(button, /*borderAlways=*/true);
         })},
        {GetUI_LinkButtonAdapter(), SetUpAs<UI_LinkButton>([](UI_LinkButton& button) {
             SetPictureLevelAwayFromDefaults(button, /*borderAlways=*/true);
         })},
        {GetUI_PickWhipButtonAdapter(),
         SetUpAs<UI_PickWhipButton>(
             [](UI_PickWhipButton& button) { SetPictureLevelAwayFromDefaults(button, /*borderAlways=*/false); }),
         {"displayBorderAlways"}},
        {GetUI_CheckboxAdapter(), SetUpAs<UI_Checkbox>([](UI_Checkbox& checkbox) {
             SetButtonLevelAwayFromDefaults(checkbox);
             checkbox.SetValue(CheckboxValue::Checked);
             checkbox.SetCheckSize(12);
             checkbox.SetText(L"Remember me");
             checkbox.SetCustomFontSize(kCustomFontSize);
         })},
        {GetUI_RadioButtonAdapter(), SetUpAs<UI_RadioButton>([](UI_RadioButton& button) {
             SetButtonLevelAwayFromDefaults(button);
             button.SetText(L"Landscape");
             button.SetCustomFontSize(kCustomFontSize);
         })},
    });
}

TEST_F(ButtonAdaptersTest, PairsApplyOnlyWholeAndChoicesOnlyInsideTheirTable)
{
    const auto button = MakeRef<UI_PictureTextButton>();
    button->SetStrokeSizes({1, 2});
    button->SetDownOffset({0, 0});
    button->SetContentOffset({0, 0});
    button->SetScale({1, 1});
    const auto textButton = MakeRef<UI_TextButton>();

    struct Case {
        const char* what;
        std::function<void(PropList&)> fill;
    };
    const Case cases[] = {
        {"first stroke size alone", [](PropList& section) { section.SetValue("strokeSize1", 5.0f); }},
        {"second stroke size alone", [](PropList& section) { section.SetValue("strokeSize2", 5.0f); }},
        {"down offset x alone", [](PropList& section) { section.SetValue("downOffsetX", 5.0f); }},
        {"content offset y alone", [](PropList& section) { section.SetValue("contentOffsetY", 5.0f); }},
        {"content offset as doubles",
         [](PropList& section) {
             section.SetValue("contentOffsetX", 5.0);
             section.SetValue("contentOffsetY", 5.0);
         }},
        {"picture scale x alone", [](PropList& section) { section.SetValue("pictureScaleX", 5.0f); }},
        {"alignment past the table",
         [](PropList& section) { archivekeys::WriteChoiceList(section, "textAlignment", 3); }},
        {"alignment before the table",
         [](PropList& section) { archivekeys::WriteChoiceList(section, "textAlignment", -1); }},
        {"alignment list without an index", [](PropList& section) { section.NewSubList("textAlignment"); }},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        PropList section;
        entry.fill(section);
        GetUI_ButtonAdapter()->SetProperties(button, section);
        GetUI_PictureTextButtonAdapter()->SetProperties(button, section);
        GetUI_TextButtonAdapter()->SetProperties(textButton, section);

        EXPECT_EQ(button->GetStrokeSizes(), (std::pair<float, float>(1, 2)));
        EXPECT_EQ(button->GetDownOffset(), PointF(0, 0));
        EXPECT_EQ(button->GetContentOffset(), PointF(0, 0));
        EXPECT_EQ(button->GetScale(), PointF(1, 1));
        EXPECT_EQ(textButton->GetTextAlignment(), limner::TextAlignment::Center);
    }
}

TEST_F(ButtonAdaptersTest, TheTextButtonAlignmentIsReadWithOrWithoutItsNames)
{
    const auto button = MakeRef<UI_TextButton>();
    button->SetTextAlignment(limner::TextAlignment::Left);
    PropList withNames;
    GetUI_TextButtonAdapter()->GetProperties(button, withNames, /*omitChoiceItems=*/false);
    std::vector<UTF16String> names;
    ASSERT_TRUE(withNames.GetSubList("textAlignment")->GetValue("items", names));
    EXPECT_EQ(names, (std::vector<UTF16String>{L"Left", L"Center", L"Right"}));

    PropList withoutNames;
    button->SetTextAlignment(limner::TextAlignment::Right);
    GetUI_TextButtonAdapter()->GetProperties(button, withoutNames, /*omitChoiceItems=*/true);
    EXPECT_FALSE(withoutNames.GetSubList("textAlignment")->HasKey("items"));

    const auto rebuilt = MakeRef<UI_TextButton>();
    GetUI_TextButtonAdapter()->SetProperties(rebuilt, withNames);
    EXPECT_EQ(rebuilt->GetTextAlignment(), limner::TextAlignment::Left);
    GetUI_TextButtonAdapter()->SetProperties(rebuilt, withoutNames);
    EXPECT_EQ(rebuilt->GetTextAlignment(), limner::TextAlignment::Right);
}

TEST_F(ButtonAdaptersTest, TheSharedChoiceWriterMarksAValueOutsideItsTable)
{
    const std::uint32_t values[] = {0, 1, 4, 8};
    const UTF16String names[] = {L"None", L"Start", L"Middle", L"End"};
    PropList section;
    WriteChoiceProperty("inTable", values, names, 4, section);
    WriteChoiceProperty("outside", values, {}, 5, section);

    std::int32_t selected = 0;
    std::vector<UTF16String> items;
    ASSERT_TRUE(archivekeys::ReadChoiceSelected(section, "inTable", selected));
    EXPECT_EQ(selected, 2);
    ASSERT_TRUE(section.GetSubList("inTable")->GetValue("items", items));
    EXPECT_EQ(items, (std::vector<UTF16String>(std::begin(names), std::end(names))));
    ASSERT_TRUE(archivekeys::ReadChoiceSelected(section, "outside", selected));
    EXPECT_EQ(selected, -1);
    EXPECT_FALSE(section.GetSubList("outside")->HasKey("items"));
}

TEST_F(ButtonAdaptersTest, PictureSectionsResetWhatTheyLack)
{
    // "Always" wins over "never".
    const auto button = MakeRef<UI_PictureButton>();
    PropList both;
    both.SetValue("displayBorderAlways", true);
    both.SetValue("displayBorderNever", true);
    GetUI_PictureButtonAdapter()->SetProperties(button, both);
    EXPECT_TRUE(button->ShouldDisplayBorderAlways());
    EXPECT_FALSE(button->ShouldDisplayBorderNever());

    // Without the keys the border is automatic again, and the image name of the lock's own constructor is gone.
    const auto lock = MakeRef<UI_LockButton>();
    lock->SetImageBaseName("SP_Lock_N");
    lock->SetDisplayBorderNever(true);
    GetUI_PictureButtonAdapter()->SetProperties(lock, PropList());
    EXPECT_FALSE(lock->ShouldDisplayBorderNever());
    EXPECT_FALSE(lock->ShouldDisplayBorderAlways());
    EXPECT_EQ(lock->GetImageBaseName(), "");

    // The side of the picture replaces the whole style word.
    const auto pictureText = MakeRef<UI_PictureTextButton>();
    pictureText->SetStyle(PictureTextStyle{0x6});
    PropList atRight;
    archivekeys::WriteChoiceList(atRight, "relationship", 1);
    GetUI_PictureTextButtonAdapter()->SetProperties(pictureText, atRight);
    EXPECT_EQ(pictureText->GetStyle(), kTextBeforePicture);
    EXPECT_EQ(pictureText->GetText(), L"");
    EXPECT_EQ(pictureText->GetImageBaseName(), "");
}

TEST_F(ButtonAdaptersTest, AMixedCheckboxComesBackUncheckedAndAnEmptySectionResetsTheBox)
{
    const UI_NodePtr root = Make(GetUI_TransformSubViewAdapter());
    const auto mixed = Make<UI_Checkbox>(GetUI_CheckboxAdapter(), root);
    mixed->SetTriState(true);
    mixed->SetValue(CheckboxValue::Mixed);
    const RoundTrip trip = RoundTripOf(root);
    const auto* built = dynamic_cast<UI_Checkbox*>(trip.Root()->ChildGet(0).get());
    ASSERT_TRUE(built);
    EXPECT_EQ(built->GetValue(), CheckboxValue::Unchecked);

    const auto checkbox = MakeRef<UI_Checkbox>();
    const float themeFontSize = checkbox->GetFontSize();
    checkbox->SetValue(CheckboxValue::Checked);
    checkbox->SetCheckSize(20);
    checkbox->SetText(L"Label");
    GetUI_CheckboxAdapter()->SetProperties(checkbox, PropList());
    EXPECT_EQ(checkbox->GetValue(), CheckboxValue::Unchecked);
    EXPECT_EQ(checkbox->GetCheckSize(), 14);
    EXPECT_EQ(checkbox->GetText(), L"");
    EXPECT_EQ(checkbox->GetFontSize(), themeFontSize);
}

TEST_F(ButtonAdaptersTest, LabelsAndToolTipsThatAreKeysShowTheirTextsAfterTheBuild)
{
    const UI_NodePtr root = Make(GetUI_TransformSubViewAdapter());
    const auto ok = Make<UI_TextButton>(GetUI_TextButtonAdapter(), root);
    ok->SetText(L"($$$/qelui/dialogs/OK=OK)");
    ok->UI_SetToolTip(L"($$$/qelui/tests/Accept=Accepts the changes)", 400);
    Make<UI_Checkbox>(GetUI_CheckboxAdapter(), root)->SetText(L"$$$/qelui/tests/Remember=Remember me");
    Make<UI_RadioButton>(GetUI_RadioButtonAdapter(), root)->SetText(L"($$$/qelui/tests/Portrait=Portrait)");
    Make<UI_PictureTextButton>(GetUI_PictureTextButtonAdapter(), root)->SetText(L"($$$/qelui/tests/More=More)");
    Make<UI_DisclosureTriangleButton>(GetUI_DisclosureTriangleButtonAdapter(), root)->SetText(L"X");
    Make<UI_TextButton>(GetUI_TextButtonAdapter(), root)->SetText(L"Plain text");

    const RoundTrip trip = RoundTripOf(root);
    ASSERT_EQ(trip.Root()->ChildSize(), 6u);
    const auto child = [&](std::size_t index) { return trip.Root()->ChildGet(index).get(); };
    EXPECT_EQ(dynamic_cast<UI_TextButton&>(*child(0)).GetText(), L"OK");
    EXPECT_EQ(child(0)->UI_GetToolTip(), L"Accepts the changes");
    EXPECT_EQ(dynamic_cast<UI_Checkbox&>(*child(1)).GetText(), L"Remember me");
    EXPECT_EQ(dynamic_cast<UI_RadioButton&>(*child(2)).GetText(), L"Portrait");
    EXPECT_EQ(dynamic_cast<UI_PictureTextButton&>(*child(3)).GetText(), L"More");
    EXPECT_EQ(dynamic_cast<UI_DisclosureTriangleButton&>(*child(4)).GetText(), L"X");
    EXPECT_EQ(dynamic_cast<UI_TextButton&>(*child(5)).GetText(), L"Plain text");
}

class HostCheckbox : public UI_Checkbox {};

TEST_F(ButtonAdaptersTest, EachButtonClassFindsItsAdapterByTypeButAHostSubclassFindsNone)
{
    const std::pair<UI_NodePtr, const UI_NodeAdapterBase*> cases[] = {
        {MakeRef<UI_TextButton>(), GetUI_TextButtonAdapter()},
        {MakeRef<UI_PictureButton>(), GetUI_PictureButtonAdapter()},
        {MakeRef<UI_PictureTextButton>(), GetUI_PictureTextButtonAdapter()},
        {MakeRef<UI_OwnerDrawButton>(), GetUI_OwnerDrawButtonAdapter()},
        {MakeRef<UI_DisclosureTriangleButton>(), GetUI_DisclosureTriangleButtonAdapter()},
        {MakeRef<UI_LockButton>(), GetUI_LockButtonAdapter()},
        {MakeRef<UI_LinkButton>(), GetUI_LinkButtonAdapter()},
        {MakeRef<UI_PickWhipButton>(), GetUI_PickWhipButtonAdapter()},
        {MakeRef<UI_Checkbox>(), GetUI_CheckboxAdapter()},
        {MakeRef<UI_RadioButton>(), GetUI_RadioButtonAdapter()},
        {MakeRef<HostCheckbox>(), nullptr},
    };
    for (const auto& [node, adapter] : cases) {
        SCOPED_TRACE(adapter ? UTF16to8(adapter->GetName()) : "a host's check box");
        EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNodeType(node.get()), adapter);
    }
    // The host's class still works with the check box adapter, which archives it as a check box.
    EXPECT_TRUE(GetUI_CheckboxAdapter()->DoesWorkWithNode(MakeRef<HostCheckbox>()));
}

} // namespace
} // namespace qelui::ui
