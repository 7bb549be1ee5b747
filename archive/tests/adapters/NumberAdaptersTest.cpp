/*
 * Checks that number edits, hot texts and hot-text numbers come back unchanged from an archive,
 * and that a section applied directly to a control resets what it leaves out. The round trips
 * write a tree, build it again and write the result, so that the two texts can be compared. The
 * reset test skips the archive and calls an adapter's SetProperties on a control that already
 * holds other values. The order of setter calls matters where a range limits a value: the range
 * comes first, then the value inside it.
 */
#include "ControlArchiveTest.h"

#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/archive/adapters/NumberAdapters.h>
#include <qelui/controls/numbers/UI_HotTextNumber.h>
#include <qelui/controls/numbers/UI_NumberEdit.h>
#include <qelui/controls/text/UI_HotText.h>

#include <gmock/gmock.h>

namespace qelui::ui {
namespace {

using namespace controls;
using ::testing::IsEmpty;

class NumberAdaptersTest : public ControlArchiveTest {};

// Always written false, whatever the flags.
const std::vector<std::string_view> kFormatNormal{"formatNormal"};

// The six low bits. The number edit gets them as its whole set, the hot-text number uses them as a
// mask that turns over what it already has.
constexpr NumberFormatFlags kAllFormats{0x3F};

TEST_F(NumberAdaptersTest, EveryClassRoundTripsWithEveryKeyAwayFromItsDefault)
{
    ExpectEachRoundTrips({
        {GetUI_NumberEditAdapter(), SetUpAs<UI_NumberEdit>([](UI_NumberEdit& edit) {
             edit.SetWantsKeyboardFocus(false);
             edit.SetMinValue(100);
             edit.SetMaxValue(2000);
             // Set after the range and inside it, so that neither limit can alter it: 100 <
             // 1500.25 < 2000. The fraction goes with the two decimal places set next.
             edit.SetValue(1500.25);
             edit.SetDecimalPlaces(2);
             edit.SetFormatFlags(kAllFormats);
         }),
         kFormatNormal},
        {GetUI_HotTextAdapter(), SetUpAs<UI_HotText>([](UI_HotText& hotText) {
             hotText.SetTextLabel(L"px");
             hotText.SetCustomFontSize(14.5f);
         })},
        {GetUI_HotTextNumberAdapter(), SetUpAs<UI_HotTextNumber>([](UI_HotTextNumber& number) {
             number.SetMinValue(-10);
             number.SetMaxValue(10);
             number.SetValue(7.5);
             number.SetDecimalPlaces(1);
             number.SetIncrement(0.5);
             number.SetShiftModifierIncrement(5);
             number.SetCmdModifierIncrement(0.05);
             number.SetNumericInput(true);
             // Turning each of the six bits over moves them all away from the starting flags,
             // whatever those are.
             number.SetFormatFlags(number.GetFormatFlags() ^ kAllFormats);
             number.SetTextLabel(L"dB");
             number.SetCustomFontSize(12.5f);
         }),
         kFormatNormal},
    });
}

/// Host classes that come with a range of their own, as a factory makes them.
class UnitNumberEdit : public UI_NumberEdit {
public:
    // A maximum of 1 lies below the 100, 150 and 200 that the test archives. A value limited by
    // this range, before the archived range is in place, could not come back as 150.
    UnitNumberEdit() { SetMaxValue(1); }
};

class UnitHotTextNumber : public UI_HotTextNumber {
public:
    UnitHotTextNumber() { SetMaxValue(1); }
};

TEST_F(NumberAdaptersTest, ANumberFromAFactoryClassWithAnotherRangeKeepsItsValue)
{
    const UI_NodePtr root = Make(GetUI_TransformSubViewAdapter());
    // The objects are of the library's classes and only carry the host's class names, so the
    // factory decides what is built from the archive.
    const auto edit = Tag(MakeRef<UI_NumberEdit>(), GetUI_NumberEditAdapter(), root, L"host::UnitNumberEdit");
    const auto number =
        Tag(MakeRef<UI_HotTextNumber>(), GetUI_HotTextNumberAdapter(), root, L"host::UnitHotTextNumber");
    // The maximum goes up first, so that the minimum of 100 does not pass it, and the value comes
    // last.
    edit->SetMaxValue(200);
    edit->SetMinValue(100);
    edit->SetValue(150);
    number->SetMaxValue(200);
    number->SetMinValue(100);
    number->SetValue(150);

    const RoundTrip trip = RoundTripOf(root, [](const UTF16String& className) -> UI_NodePtr {
        // Any other name yields the hot-text number, so a third host class in this tree would need
        // a branch of its own.
        if (className == L"host::UnitNumberEdit")
            return MakeRef<UnitNumberEdit>();
        return MakeRef<UnitHotTextNumber>();
    });
    EXPECT_EQ(trip.rewritten, trip.written);
    ASSERT_EQ(trip.Root()->ChildSize(), 2u);
    const auto* builtEdit = dynamic_cast<const UnitNumberEdit*>(trip.Root()->ChildGet(0).get());
    const auto* builtNumber = dynamic_cast<const UnitHotTextNumber*>(trip.Root()->ChildGet(1).get());
    // The casts succeed only on objects from the factory, so the ranges below must have replaced
    // the maximum of 1 from the constructors.
    ASSERT_TRUE(builtEdit && builtNumber);
    EXPECT_EQ(builtEdit->GetValue(), 150);
    EXPECT_EQ(builtEdit->GetMinValue(), 100);
    EXPECT_EQ(builtEdit->GetMaxValue(), 200);
    EXPECT_EQ(builtNumber->GetValue(), 150);
    EXPECT_EQ(builtNumber->GetExtent(), std::make_pair(100.0, 200.0));
}

TEST_F(NumberAdaptersTest, WhatASectionLacksIsReset)
{
    const auto edit = MakeRef<UI_NumberEdit>();
    edit->SetMaxValue(10);
    edit->SetValue(5);
    edit->SetDecimalPlaces(2);
    // Bits 2 and 5, neither of which the separator key sets. The 0x0008 expected below therefore
    // shows that old flags are cleared and not merged with the new one.
    edit->SetFormatFlags(NumberFormatFlags{0x0024});
    PropList separatorOnly;
    separatorOnly.SetValue("formatUseSeparator", true);
    GetUI_NumberEditAdapter()->SetProperties(edit, separatorOnly);
    // A missing number is read as zero: the value goes from 5 to 0 and the maximum from 10 to 0.
    EXPECT_EQ(edit->GetValue(), 0);
    EXPECT_EQ(edit->GetMaxValue(), 0);
    EXPECT_EQ(edit->GetDecimalPlaces(), 0);
    EXPECT_EQ(edit->GetFormatFlags(), NumberFormatFlags{0x0008});

    const auto number = MakeRef<UI_HotTextNumber>();
    number->SetIncrement(2);
    number->SetNumericInput(true);
    PropList shiftOnly;
    shiftOnly.SetValue("shiftIncrement", 10.0);
    GetUI_HotTextNumberAdapter()->SetProperties(number, shiftOnly);
    EXPECT_EQ(number->GetIncrement(), 0);
    EXPECT_EQ(number->GetShiftModifierIncrement(), 10);
    EXPECT_EQ(number->GetCmdModifierIncrement(), 0);
    EXPECT_FALSE(number->GetNumericInput());
    EXPECT_EQ(number->GetFormatFlags(), NumberFormatFlags());

    const auto hotText = MakeRef<UI_HotText>();
    hotText->SetTextLabel(L"px");
    // Taken before the call because the starting size is the control's own. Unlike the label,
    // which is emptied, the font size stays when its key is missing.
    const float fontSize = hotText->GetFontSize();
    GetUI_HotTextAdapter()->SetProperties(hotText, {});
    EXPECT_EQ(hotText->GetTextLabel(), L"");
    EXPECT_EQ(hotText->GetFontSize(), fontSize);
}

TEST_F(NumberAdaptersTest, HotTextLabelsStoredAsKeysShowTheirLocalisedTexts)
{
    // The casts give both getters one pointer type, without which the braced list could not be
    // looped over.
    for (const UI_NodeAdapterBase* adapter : {static_cast<const UI_NodeAdapterBase*>(GetUI_HotTextAdapter()),
                                              static_cast<const UI_NodeAdapterBase*>(GetUI_HotTextNumberAdapter())}) {
        for (const auto& [label, shown] :
             {std::pair<const wchar_t*, const wchar_t*>{L"($$$/qelui/test/Pixels=px)", L"px"}, {L"%", L"%"}}) {
            PropList section;
            section.SetValue("textLabel", UTF16String(label));
            const auto hotText = BuildWith<UI_HotText>(adapter, section, GetUI_HotTextAdapter());
            ASSERT_TRUE(hotText);
            EXPECT_EQ(hotText->GetTextLabel(), shown) << adapter->GetName();
        }
    }
}

TEST_F(NumberAdaptersTest, NumbersAreFoundByTheirType)
{
    ExpectFoundByType({GetUI_NumberEditAdapter(), GetUI_HotTextAdapter(), GetUI_HotTextNumberAdapter()});
}

} // namespace
} // namespace qelui::ui
