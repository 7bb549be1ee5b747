/*
 * Checks how popups, popup list boxes and picture popups are archived, above all their items,
 * which travel as plain texts with an empty text for a separator. Some tests send a tree through a
 * round trip, others apply a section or localise a popup through its adapter. The helpers turn
 * texts into items and read them back, both from a popup and from the list that a popup list box
 * opens. A recurring point is that the popup classes treat missing keys differently.
 */
#include "ControlRoundTrip.h"

#include <qelui/archive/adapters/PopupAdapters.h>
#include <qelui/archive/base/ArchiveKeys.h>
#include <qelui/archive/base/UI_NodeBuilder.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/lists/UI_ListBoxItem.h>
#include <qelui/controls/popups/UI_PicturePopup.h>
#include <qelui/controls/popups/UI_PopupListBox.h>

namespace qelui::ui {
namespace {

using namespace controls;
using qelcore::proplist::PropList;

using Texts = std::vector<UTF16String>;

constexpr float kCustomFontSize = 15;

std::vector<PopupItemDescriptor> Items(const Texts& texts)
{
    // The braces hold a range and not two items: each text between the iterators becomes a
    // descriptor made from that text alone.
    return {texts.begin(), texts.end()};
}

Texts ItemTexts(const UI_Popup& popup)
{
    return popup.GetTextItems();
}

/// The rows of the list that a popup list box opens, a divider as an empty text.
Texts ListRows(const UI_PopupListBox& popup)
{
    Texts rows;
    const UI_ListBoxPtr list = popup.GetPopupList();
    for (std::size_t index = 0; index < list->CountItems(); ++index) {
        const auto label = list->GetItem(index)->GetItemLabel();
        // An item without a label still adds a row, so the rows keep the positions of the popup's
        // items and can be compared with them one to one.
        rows.push_back(label ? label->GetValue() : UTF16String());
    }
    return rows;
}

// The popup type is left out, because the classes differ there: callers set it themselves, or
// exempt the key as for the completing popup.
void SetPopupLevelAwayFromDefaults(UI_Popup& popup)
{
    SetButtonLevelAwayFromDefaults(popup);
    popup.SetAlwaysNotify(true);
    popup.SetDrawDivider(false);
    popup.SetCustomFontSize(kCustomFontSize);
    // The empty text in the middle puts a separator into the archived list too.
    popup.SetItems(Items({L"One", L"", L"Two"}));
}

class PopupAdaptersTest : public ControlRoundTripTest {};

TEST_F(PopupAdaptersTest, EveryPopupRoundTripsWithEveryKeyAwayFromItsDefault)
{
    ExpectEachRoundTrips({
        {GetUI_PopupAdapter(), SetUpAs<UI_Popup>([](UI_Popup& popup) {
             SetPopupLevelAwayFromDefaults(popup);
             popup.SetPopupType(PopupType::Editable);
         })},
        // A completing popup stays one: its kind is what the adapter stands for.
        {GetUI_PopupEditAdapter(), SetUpAs<UI_Popup>(SetPopupLevelAwayFromDefaults), {"popupType"}},
        {GetUI_PopupListBoxAdapter(), SetUpAs<UI_PopupListBox>([](UI_PopupListBox& popup) {
             SetPopupLevelAwayFromDefaults(popup);
             popup.SetPopupType(PopupType::Editable);
             // Both sizes differ from the 100 by 200 that a section without these keys gives.
             popup.SetPopupWidth(150);
             popup.SetPopupHeight(90);
         })},
        {GetUI_PicturePopupAdapter(), SetUpAs<UI_PicturePopup>([](UI_PicturePopup& popup) {
             SetPopupLevelAwayFromDefaults(popup);
             // Has to follow the shared helper, which turns the divider off and would leave the
             // key at its default here.
             popup.SetDrawDivider(true); // off at first
         })},
    });
}

TEST_F(PopupAdaptersTest, ItemsComeBackAsTextsWithTheirSeparators)
{
    const UI_NodePtr root = Make(GetUI_TransformSubViewAdapter());
    const auto popup = Make<UI_Popup>(GetUI_PopupAdapter(), root);
    popup->AddItem(L"Red", limner::ColorRGBA(1, 0, 0, 1));
    popup->AddItem(L"");
    popup->AddItem(L"Blue", L"SP_Blue_N");

    const RoundTrip trip = RoundTripOf(root);
    const auto* built = dynamic_cast<UI_Popup*>(trip.Root()->ChildGet(0).get());
    ASSERT_TRUE(built);
    EXPECT_EQ(ItemTexts(*built), (Texts{L"Red", L"", L"Blue"}));
    // The colour of "Red" and the icon name of "Blue" do not survive the trip, since just the
    // texts are archived.
    EXPECT_FALSE(built->GetItems()[0].mHasColor);
    EXPECT_TRUE(built->GetItems()[2].mIconName.empty());
}

TEST_F(PopupAdaptersTest, APopupKeepsItsItemsWithoutTextsButAPicturePopupLosesThem)
{
    const auto popup = MakeRef<UI_Popup>();
    popup->SetItems(Items({L"A", L"B"}));
    const auto picturePopup = MakeRef<UI_PicturePopup>();
    picturePopup->SetItems(Items({L"A", L"B"}));

    // Two cases run one after the other on the same popup: a key with an empty list, then no key
    // at all. A and B must outlast both.
    PropList emptyItems;
    emptyItems.SetValue("popupItems", Texts());
    GetUI_PopupAdapter()->SetProperties(popup, emptyItems);
    GetUI_PopupAdapter()->SetProperties(popup, PropList());
    EXPECT_EQ(ItemTexts(*popup), (Texts{L"A", L"B"}));

    // The same section without keys empties a picture popup, so whoever applies a partial section
    // to one has to supply the items again.
    GetUI_PicturePopupAdapter()->SetProperties(picturePopup, PropList());
    EXPECT_TRUE(picturePopup->Empty());
}

TEST_F(PopupAdaptersTest, TheComboNameBuildsACompletingPopupAndClaimsOnlyThose)
{
    UI_NodeIDMap ids;
    // The description holds an adapter name and no sections, so the completing type must come from
    // creating the object and not from a property.
    const UI_NodePtr built = MakeRef<UI_NodeBuilder>(R"(<?xml version='1.0'?>
<prop.map version='4'><prop.list>
<prop.pair><key>root</key><prop.list>
  <prop.pair><key>adapter</key><ustring>qelui::controls::UI_Popup_Combo</ustring></prop.pair>
</prop.list></prop.pair>
</prop.list></prop.map>)")
                                 ->Build(nullptr, ids);
    const auto* popup = dynamic_cast<UI_Popup*>(built.get());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetPopupType(), PopupType::Completing);

    const auto plain = MakeRef<UI_Popup>();
    // Both nodes are of the same class, so the adapter has to tell them apart by their popup type.
    EXPECT_FALSE(GetUI_PopupEditAdapter()->DoesWorkWithNode(plain));
    EXPECT_TRUE(GetUI_PopupEditAdapter()->DoesWorkWithNode(built));
    // Not a class of its own: by type a completing popup finds the popup's adapter.
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNodeType(popup), GetUI_PopupAdapter());
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNodeType(MakeRef<UI_PopupListBox>(10, 10).get()),
              GetUI_PopupListBoxAdapter());
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNodeType(MakeRef<UI_PicturePopup>().get()), GetUI_PicturePopupAdapter());
}

TEST_F(PopupAdaptersTest, ItemsAndListRowsThatAreKeysShowTheirTextsAfterTheBuild)
{
    // Keys with and without parentheses, a separator and a plain text. The last two must come
    // through unchanged.
    const Texts keys{L"($$$/qelui/tests/Apple=Apple)", L"", L"$$$/qelui/tests/Pear=Pear", L"Plum"};
    const Texts texts{L"Apple", L"", L"Pear", L"Plum"};
    const UI_NodePtr root = Make(GetUI_TransformSubViewAdapter());
    // The order of these calls fixes the child indexes 0 to 3 used after the round trip.
    Make<UI_Popup>(GetUI_PopupAdapter(), root)->SetItems(Items(keys));
    Make<UI_PicturePopup>(GetUI_PicturePopupAdapter(), root)->SetItems(Items(keys));
    Make<UI_PopupListBox>(GetUI_PopupListBoxAdapter(), root)->SetItems(Items(keys));
    const auto completing = Make<UI_PopupListBox>(GetUI_PopupListBoxAdapter(), root);
    completing->SetItems(Items(keys));
    completing->SetPopupType(PopupType::Completing);

    const RoundTrip trip = RoundTripOf(root);
    ASSERT_EQ(trip.Root()->ChildSize(), 4u);
    const auto child = [&](std::size_t index) { return trip.Root()->ChildGet(index).get(); };
    EXPECT_EQ(ItemTexts(dynamic_cast<UI_Popup&>(*child(0))), texts);
    EXPECT_EQ(ItemTexts(dynamic_cast<UI_PicturePopup&>(*child(1))), texts);
    const auto& listPopup = dynamic_cast<UI_PopupListBox&>(*child(2));
    EXPECT_EQ(ItemTexts(listPopup), texts);
    // The rows have labels of their own, so they are checked apart from the items: localising one
    // does not prove the other.
    EXPECT_EQ(ListRows(listPopup), texts);
    // A completing popup makes its list when it opens.
    EXPECT_EQ(ListRows(dynamic_cast<UI_PopupListBox&>(*child(3))), Texts());
}

TEST_F(PopupAdaptersTest, LocalizingMatchesTheValueStringAgainAndKeepsOnlyTextsAndIconNames)
{
    const auto popup = MakeRef<UI_Popup>(PopupType::Editable, /*numeric=*/false);
    popup->AddItem(L"($$$/qelui/tests/Small=Small)", L"SP_Small_N");
    popup->AddItem(L"Large", limner::ColorRGBA(0, 0, 1, 1));
    // Without matching, the value string stays the raw key. Localize turns it and the first item
    // into "Small" and matches again, which gives index 0.
    popup->SetValueString(L"($$$/qelui/tests/Small=Small)", /*matchItems=*/false);

    GetUI_PopupAdapter()->Localize(popup);
    EXPECT_EQ(ItemTexts(*popup), (Texts{L"Small", L"Large"}));
    EXPECT_EQ(popup->GetItems()[0].mIconName, L"SP_Small_N");
    EXPECT_EQ(popup->GetValueString(), L"Small");
    EXPECT_EQ(popup->GetValue(), 0);

    const auto picturePopup = MakeRef<UI_PicturePopup>();
    picturePopup->SetItems(Items({L"($$$/qelui/tests/Tiles=Tiles)"}));
    picturePopup->SetValue(0);
    GetUI_PicturePopupAdapter()->Localize(picturePopup);
    EXPECT_EQ(ItemTexts(*picturePopup), Texts{L"Tiles"});
}

TEST_F(PopupAdaptersTest, AListSectionWithoutKeysGivesTheDefaultWindowAndKindNamesAreWrittenWhenAsked)
{
    // Made with a size other than the default, so the 100 by 200 below shows that missing keys
    // reset the window and do not keep 150 by 90.
    const auto popup = MakeRef<UI_PopupListBox>(150, 90);
    GetUI_PopupListBoxAdapter()->SetProperties(popup, PropList());
    EXPECT_EQ(popup->GetPopupWidth(), 100);
    EXPECT_EQ(popup->GetPopupHeight(), 200);

    PropList written;
    GetUI_PopupAdapter()->GetProperties(popup, written, /*omitChoiceItems=*/true);
    // Must be checked before the second call, which writes the names into the same list.
    EXPECT_FALSE(written.GetSubList("popupType")->HasKey("items"));
    GetUI_PopupAdapter()->GetProperties(popup, written, /*omitChoiceItems=*/false);
    Texts names;
    ASSERT_TRUE(written.GetSubList("popupType")->GetValue("items", names));
    EXPECT_EQ(names, (Texts{L"Default", L"Allow Custom", L"Exclusive and Searchable"}));

    // A kind outside the table leaves the popup's own.
    PropList unknownKind;
    archivekeys::WriteChoiceList(unknownKind, "popupType", 3);
    // Set away from the default type first, so that a popup left alone can be told from one that
    // was reset.
    popup->SetPopupType(PopupType::Editable);
    GetUI_PopupAdapter()->SetProperties(popup, unknownKind);
    EXPECT_EQ(popup->GetPopupType(), PopupType::Editable);
}

} // namespace
} // namespace qelui::ui
