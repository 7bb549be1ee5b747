/*
 * Tests how a popup keeps its items, the marks on them and its current value, with no window or
 * input involved. A test builds a popup, edits it step by step and checks what it reports, so
 * later expectations depend on the edits before them. Marks and value are tied to positions, not
 * texts: an insert leaves their indices alone, while a removal shifts or clears them.
 */
#include <qelui/controls/popups/UI_Popup.h>
#include <qelui/drawing/resources/LimnerImageResourceCache.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

#include <stdexcept>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using ::testing::ElementsAre;

class PopupItemsTest : public UITest {
protected:
    UI_PopupPtr MakePopup(std::initializer_list<const wchar_t*> texts, PopupType type = PopupType::Plain)
    {
        auto popup = MakeRef<UI_Popup>(type, /*numeric=*/false);
        for (const wchar_t* text : texts)
            popup->AddItem(text);
        return popup;
    }
};

TEST_F(PopupItemsTest, AddingFollowsTheIndexRule)
{
    const auto popup = MakeRef<UI_Popup>();
    EXPECT_EQ(popup->AddItem(L"b", 0), 0); // index 0 on an empty list
    EXPECT_EQ(popup->AddItem(L"c"), 1);
    // The result is not the place here: L"a" goes to index 0 of two items, yet 2 comes back. The
    // custom icon variant below returns the place itself, 1 for an insert at 1.
    EXPECT_EQ(popup->AddItem(L"a", 0), 2); // the count before an insert
    EXPECT_EQ(popup->AddItemWithCustomIcon(L"d"), 3);
    EXPECT_EQ(popup->AddItemWithCustomIcon(L"-", 1), 1);
    // Five items are in by now. On a filled list the count itself, 5, is refused as an index,
    // although 0 was accepted on the empty one. -1 is absent because it stands for the end.
    for (const int index : {5, 6, -2})
        EXPECT_THROW(popup->AddItem(L"x", index), std::exception) << index;
    EXPECT_THAT(popup->GetTextItems(), ElementsAre(L"a", L"-", L"b", L"c", L"d"));
}

TEST_F(PopupItemsTest, MarksAndValueStayByIndex)
{
    const auto popup = MakePopup({L"a", L"b", L"c", L"d"});
    popup->SetValue(2);
    popup->DisableItem(1, true);
    popup->DisableItem(3, true);
    // The list becomes z, a, b, c, d. Value 2 passes from c to b and the mark on 1 from b to a,
    // since an insert shifts neither.
    popup->AddItem(L"z", 0);
    EXPECT_EQ(popup->GetValue(), 2); // now names b
    EXPECT_EQ(popup->GetValueString(), L"b");
    EXPECT_TRUE(popup->IsItemDisabled(1));

    // Removing drops the index and moves later marks down.
    popup->CheckItem(4, true);
    // Leaves z, b, c, d. The marks on 3 and 4 move to 2 and 3, the one on 1 goes with its item,
    // and value 2 is cleared because it is not below 1.
    EXPECT_TRUE(popup->RemoveItem(1));
    EXPECT_TRUE(popup->IsItemDisabled(2));
    EXPECT_FALSE(popup->IsItemDisabled(1));
    EXPECT_TRUE(popup->IsItemChecked(3));
    EXPECT_FALSE(popup->IsItemChecked(4));
    EXPECT_EQ(popup->GetValue(), -1); // at or after the removed index
    EXPECT_FALSE(popup->RemoveItem(4));
    EXPECT_FALSE(popup->RemoveItem(-1));

    popup->SetValue(0);
    popup->RemoveItem(2);
    EXPECT_EQ(popup->GetValue(), 0); // before the removed index

    // A separator, and what lies outside, is disabled.
    popup->AddItem(L"");
    EXPECT_TRUE(popup->IsItemDisabled(static_cast<UI_Popup::ItemIndex>(popup->Size()) - 1));
    EXPECT_TRUE(popup->IsItemDisabled(99));
    EXPECT_TRUE(popup->IsItemDisabled(-1));

    popup->DeleteAllItems();
    // Emptying the list gives a known value of -1. That is a different state from the unknown
    // value a popup has before one is set.
    EXPECT_TRUE(popup->IsValueKnown());
    EXPECT_EQ(popup->GetValue(), -1);
    EXPECT_FALSE(popup->IsItemChecked(3));
}

TEST_F(PopupItemsTest, ValueStringIconAndColour)
{
    const auto popup = MakePopup({L"Red", L"Green"});
    popup->AddItem(L"Blue", limner::ColorRGBA(0, 0, 1), -1);
    popup->AddItem(L"Add", L"SP_Add_Sm_N", -1);
    EXPECT_TRUE(popup->IsValueUnknown());

    popup->SetValue(7);
    EXPECT_EQ(popup->GetValue(), 7);
    EXPECT_EQ(popup->GetValueString(), L"");
    EXPECT_EQ(popup->GetValueIcon(), L"");
    limner::ColorRGBA color;
    EXPECT_FALSE(popup->GetValueColor(color));

    popup->SetValue(2);
    EXPECT_TRUE(popup->GetValueColor(color));
    EXPECT_EQ(color, limner::ColorRGBA(0, 0, 1));
    popup->SetValue(3);
    std::string name;
    EXPECT_FALSE(popup->GetValueIcon(name));
    EXPECT_THAT(name, ::testing::StartsWith("SP_Add_Sm_N"));

    popup->SetValueString(L"Other", /*matchItems=*/false);
    EXPECT_EQ(popup->GetValueString(), L"Other");
    EXPECT_EQ(popup->GetValue(), 3);
    popup->SetValueString(L"Green", /*matchItems=*/true);
    EXPECT_EQ(popup->GetValue(), 1);
    EXPECT_EQ(popup->GetValueString(), L"Green");
    popup->SetValueString(L"", /*matchItems=*/true);
    EXPECT_TRUE(popup->IsValueUnknown());
}

TEST_F(PopupItemsTest, SetItemsComparesTextsOnly)
{
    const auto popup = MakePopup({L"a", L"b"});
    // The same texts in the same order count as no change, so the new icon name is dropped and the
    // item keeps its empty one.
    popup->SetItems({PopupItemDescriptor(L"a", L"Icon"), PopupItemDescriptor(L"b")});
    EXPECT_EQ(popup->GetItems()[0].mIconName, L"");
    popup->SetItems({PopupItemDescriptor(L"a"), PopupItemDescriptor(L"c")});
    EXPECT_THAT(popup->GetTextItems(), ElementsAre(L"a", L"c"));
    EXPECT_FALSE(popup->SetItemString(2, L"x"));
    EXPECT_FALSE(popup->SetItemIconName(-1, L"x"));
    EXPECT_TRUE(popup->SetItemIconName(0, L""));
    EXPECT_EQ(popup->GetItemString(5), L"");
}

TEST_F(PopupItemsTest, PrefixSearchesFoldOnlyAsciiLetters)
{
    struct Case {
        const wchar_t* text;
        UI_Popup::ItemIndex found;
        std::size_t length;
    };
    const auto popup = MakePopup({L"abc", L"Abd", L"Ärger", L"", L"xyz"});
    popup->DisableItem(4, true);
    // Items 0 and 1 both begin with L"AB" once case is folded, so the tie goes to 0 with length 2.
    // L"Är" is found because its capital is typed as stored.
    const Case cases[] = {
        {L"AB", 0, 2},                 // the earlier of equal matches
        {L"abd", 1, 3},                // a whole match wins
        {L"ä", -1, 0},                 // no folding past ASCII
        {L"Är", 2, 2},  {L"x", -1, 0}, // disabled
        {L"", -1, 0},
    };
    for (const Case& c : cases) {
        // Starts at a length no case expects, so a search that finds nothing must write the 0
        // itself.
        std::size_t length = 99;
        EXPECT_EQ(popup->FindStringCaseInsensitive(c.text, length), c.found) << c.text;
        EXPECT_EQ(length, c.length) << c.text;
    }
    std::size_t length = 0;
    popup->SetValue(1);
    EXPECT_EQ(popup->FindNextStringCaseInsensitive(L"a", length), 0); // round, never the chosen one
    popup->SetItemIncrementable(0, false);
    EXPECT_EQ(popup->FindNextStringCaseInsensitive(L"a", length), -1);
    EXPECT_EQ(MakePopup({L"a"})->FindNextStringCaseInsensitive(L"a", length), -1);
    EXPECT_EQ(popup->FindStringExact(L"Abd"), 1);
    EXPECT_EQ(popup->FindStringExact(L"abd"), -1);
}

TEST_F(PopupItemsTest, SettingsAndTheirErrors)
{
    const auto popup = MakeRef<UI_Popup>(PopupType::Editable, /*numeric=*/false);
    EXPECT_THROW(popup->BindResourceManager(nullptr, mManager.GetLimnerImageResourceCache()), std::invalid_argument);
    EXPECT_FALSE(popup->UI_AllowsSingleKeyMnemonic());
    EXPECT_EQ(popup->GetNumberData(), nullptr);
    // Without number data the setting is ignored and no error is raised; the numeric popup below
    // keeps it.
    popup->SetModifiedScrubbing(true);
    EXPECT_FALSE(popup->GetModifiedScrubbing());

    const auto plain = MakeRef<UI_Popup>();
    EXPECT_TRUE(plain->UI_AllowsSingleKeyMnemonic());
    plain->SetKeyboardSearchableWhenNotEditable(true);
    EXPECT_FALSE(plain->UI_AllowsSingleKeyMnemonic());
    EXPECT_EQ(plain->UI_GetNodeID(), "UI_Popup");

    const auto numeric = MakeRef<UI_Popup>(PopupType::Editable, /*numeric=*/true);
    ASSERT_NE(numeric->GetNumberData(), nullptr);
    numeric->SetModifiedScrubbing(true);
    EXPECT_TRUE(numeric->GetModifiedScrubbing());

    // The default is shared by all popups, so it is put back for tests that run later in the same
    // process. A new popup picks it up when it is made.
    const bool earlier = UI_Popup::GetDefaultItemCheckStyle();
    UI_Popup::SetDefaultItemCheckStyle(true);
    EXPECT_TRUE(MakeRef<UI_Popup>()->GetItemCheckStyle());
    UI_Popup::SetDefaultItemCheckStyle(earlier);
}

} // namespace
} // namespace qelui::controls
