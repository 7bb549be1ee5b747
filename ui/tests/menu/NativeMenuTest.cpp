/*
 * Tests OS_Menu against the Windows menu beneath it: a test changes a menu through the wrapper,
 * then compares the wrapper's getters with ReadNativeItem or IsMenu. Two translations recur. A
 * shortcut lives in the item's text after a tab, and a literal ampersand is stored doubled unless
 * mnemonics are on. Some tests follow raw handles past the life of their owners to pin down who
 * destroys them.
 */
#include "menu/MenuTest.h"

#include <qelui/ui/menu/ShortcutNames.h>

namespace qelui::utility::menu_tests {
namespace {

using ui::Key;
using ui::KeyboardCode;

using NativeMenu = UITest;

TEST_F(NativeMenu, AHostsMenuReadsBackAsWindowsShowsIt)
{
    const OS_MenuPtr menu = MakeHostMenu();
    ASSERT_EQ(menu->Size(), 8);

    // The shortcut is part of the native text, parted from the label by a tab. GetItemText drops
    // it, so the label reads as it was given.
    EXPECT_EQ(ReadNativeItem(*menu, 0).text, L"Save\tCtrl+S");
    EXPECT_EQ(menu->GetItemText(0), L"Save");
    EXPECT_TRUE(menu->HasItemShortcutKey(0));
    EXPECT_EQ(ReadNativeItem(*menu, 6).text, L"Salt && Pepper");
    EXPECT_EQ(menu->GetItemText(6), L"Salt & Pepper");

    const ItemMark marks[] = {ItemMark::None, ItemMark::Check, ItemMark::Radio, ItemMark::Dash};
    for (long position = 0; position < 4; ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(menu->GetItemMark(position), marks[position]);
        EXPECT_EQ(menu->GetItemChecked(position), position > 0);
        const NativeItem item = ReadNativeItem(*menu, position);
        EXPECT_EQ((item.state & MFS_CHECKED) != 0, position > 0);
        EXPECT_EQ((item.type & MFT_RADIOCHECK) != 0, marks[position] == ItemMark::Radio);
        // A dash is a checked item with a bitmap of its own, a radio mark a checked item with
        // MFT_RADIOCHECK. That is why positions 1 to 3 all count as checked.
        EXPECT_EQ(item.checkedBitmap != nullptr, marks[position] == ItemMark::Dash);
    }

    EXPECT_TRUE(menu->IsItemSeparator(4));
    EXPECT_FALSE(menu->GetItemEnabled(5));
    EXPECT_TRUE(menu->GetItemEnabled(6));
    EXPECT_TRUE(ReadNativeItem(*menu, 5).state & MFS_GRAYED);

    // By id, also inside the submenu.
    EXPECT_EQ(menu->GetItemIDText(7), L"Deep");
    menu->SetItemIDMark(7, ItemMark::Check);
    // Here 7 is the position of More; in the calls by id it is the id of Deep. The mark set by id
    // must land on item 0 of that submenu.
    EXPECT_EQ(menu->GetItemSubMenu(7)->GetItemMark(0), ItemMark::Check);
    EXPECT_TRUE(menu->GetItemIDChecked(7));
    // An id that no item has is ignored by the setter, and the getters answer false or None
    // instead of raising.
    menu->SetItemIDChecked(99, true);
    EXPECT_FALSE(menu->GetItemIDChecked(99));
    EXPECT_EQ(menu->GetItemIDMark(99), ItemMark::None);
    EXPECT_FALSE(menu->GetItemIDEnabled(99));
}

TEST_F(NativeMenu, MarksReplaceEachOther)
{
    const OS_MenuPtr menu = CreateOSMenu();
    menu->AppendItem(L"Item", 1);
    // Each mark is entered twice, from two different marks, with the fresh item counting as None:
    // Dash follows None and then Radio. A bitmap or radio flag left over from the mark before
    // would fail the checks below.
    const ItemMark sequence[] = {ItemMark::Dash, ItemMark::Check, ItemMark::Radio, ItemMark::Dash,
                                 ItemMark::None, ItemMark::Radio, ItemMark::Check, ItemMark::None};
    for (const ItemMark mark : sequence) {
        SCOPED_TRACE(static_cast<int>(mark));
        menu->SetItemMark(0, mark);
        EXPECT_EQ(menu->GetItemMark(0), mark);
        const NativeItem item = ReadNativeItem(*menu, 0);
        EXPECT_EQ(item.checkedBitmap != nullptr, mark == ItemMark::Dash);
        EXPECT_EQ((item.type & MFT_RADIOCHECK) != 0, mark == ItemMark::Radio);
        EXPECT_EQ(item.text, L"Item");
    }
}

TEST_F(NativeMenu, ClearingARadioMarkKeepsTheItemAsItWas)
{
    const OS_MenuPtr menu = CreateOSMenu();
    const OS_MenuPtr sub = CreateOSMenu();
    menu->AppendItem(L"First", 1);
    {
        // With mnemonics on, the text is stored unchanged: the single ampersand marks the L, the
        // double one is literal.
        const ScAllowAccelerators mnemonics(menu, true);
        menu->AppendItem(L"&Left && right", 2, sub);
    }
    menu->SetItemShortcutKey(1, Key::L, ui::kControlKey);
    menu->SetItemEnabled(1, false);
    menu->SetItemRadioChecked(1, true);
    const NativeItem before = ReadNativeItem(*menu, 1);

    // Clearing the mark must not depend on the mode. With mnemonics off, a text sent through the
    // normal setter would get its ampersands doubled, and an item rebuilt from its label alone
    // would lose its id, submenu, shortcut or disabled state.
    for (const bool mnemonics : {false, true}) {
        SCOPED_TRACE(mnemonics);
        const ScAllowAccelerators mode(menu, mnemonics);
        menu->SetItemRadioChecked(1, true);
        menu->SetItemRadioChecked(1, false);
        const NativeItem after = ReadNativeItem(*menu, 1);
        EXPECT_EQ(after.text, L"&Left && right\tCtrl+L");
        EXPECT_EQ(after.text, before.text);
        EXPECT_EQ(after.id, 2u);
        EXPECT_EQ(after.subMenu, GetPlatformMenu(*sub));
        EXPECT_FALSE(menu->GetItemEnabled(1));
        EXPECT_EQ(menu->GetItemMark(1), ItemMark::None);
        EXPECT_EQ(after.type & MFT_RADIOCHECK, 0u);
    }
    EXPECT_EQ(menu->Size(), 2);
}

TEST_F(NativeMenu, AShortcutReplacesTheLastOneAlsoWithoutALabel)
{
    const OS_MenuPtr menu = CreateOSMenu();
    for (const UTF16String label : {L"Refresh", L""}) {
        SCOPED_TRACE(label);
        const long position = menu->AppendItem(label, 10 + menu->Size());
        menu->SetItemShortcutKey(position, Key::F5, ui::kNoModKeys);
        // Replaces the part after the tab instead of adding a second one: Refresh with F5 becomes
        // Refresh with Shift+F6.
        menu->SetItemShortcutKey(position, Key::F6, ui::kShiftKey);
        EXPECT_EQ(ReadNativeItem(*menu, position).text, label + L"\tShift+F6");
        EXPECT_TRUE(menu->HasItemShortcutKey(position));
        // A text that is all shortcut reads whole.
        EXPECT_EQ(menu->GetItemText(position), label.empty() ? L"\tShift+F6" : label);
        menu->ClearItemShortcutKey(position);
        EXPECT_EQ(ReadNativeItem(*menu, position).text, label);
        EXPECT_FALSE(menu->HasItemShortcutKey(position));
    }
}

TEST_F(NativeMenu, AnItemGrayedOrDisabledByTheHostReadsAsDisabled)
{
    const OS_MenuPtr menu = CreateOSMenu();
    for (const UINT state : {MF_ENABLED, MF_GRAYED, MF_DISABLED, MF_GRAYED | MF_DISABLED}) {
        const long position = menu->AppendItem(L"Item", 20 + state);
        // Goes past the wrapper, so its getters have to read the live state from Windows. The
        // states are 0, 1, 2 and 3, which also gives the items the distinct ids 20 to 23.
        EnableMenuItem(GetPlatformMenu(*menu), static_cast<UINT>(position), MF_BYPOSITION | state);
        EXPECT_EQ(menu->GetItemEnabled(position), state == MF_ENABLED) << state;
        EXPECT_EQ(menu->GetItemIDEnabled(20 + state), state == MF_ENABLED) << state;
    }
}

TEST_F(NativeMenu, ASubmenuIsReplacedOnlyWhenTheNewOneIsTaken)
{
    const OS_MenuPtr menu = CreateOSMenu();
    const OS_MenuPtr first = CreateOSMenu();
    menu->AppendItem(L"Item", 5, first);
    const HMENU firstHandle = GetPlatformMenu(*first);

    // The same menu again changes nothing.
    menu->SetItemSubMenu(0, menu->GetItemSubMenu(0));
    EXPECT_TRUE(IsMenu(firstHandle));
    EXPECT_EQ(ReadNativeItem(*menu, 0).subMenu, firstHandle);

    const OS_MenuPtr second = CreateOSMenu();
    menu->SetItemSubMenu(0, second);
    // The replaced handle dies at once, although the variable first still holds the wrapper.
    EXPECT_FALSE(IsMenu(firstHandle));
    const NativeItem item = ReadNativeItem(*menu, 0);
    EXPECT_EQ(item.subMenu, GetPlatformMenu(*second));
    EXPECT_EQ(item.text, L"Item");
    EXPECT_EQ(item.id, 5u);

    // The parent owns what it holds; detaching gives it back.
    const HMENU secondHandle = GetPlatformMenu(*second);
    // Detaching removes the whole item. The returned menu is a temporary released at the end of
    // this statement, and the handle goes with it even though second is still in scope.
    EXPECT_EQ(menu->DetachItemSubMenu(0)->Size(), 0);
    EXPECT_EQ(menu->Size(), 0);
    EXPECT_FALSE(IsMenu(secondHandle));
    EXPECT_EQ(menu->AppendItem(L"Plain", 6), 0);
    EXPECT_EQ(menu->GetItemSubMenu(0), nullptr);
    // With no submenu to detach, the answer is null and the item stays.
    EXPECT_EQ(menu->DetachItemSubMenu(0), nullptr);
    EXPECT_EQ(menu->Size(), 1);
}

TEST_F(NativeMenu, NoHandleOutlivesItsOwner)
{
    HMENU root = nullptr;
    HMENU sub = nullptr;
    {
        const OS_MenuPtr menu = CreateOSMenu();
        const OS_MenuPtr child = CreateOSMenu();
        menu->AppendItem(L"Sub", 1, child);
        root = GetPlatformMenu(*menu);
        sub = GetPlatformMenu(*child);
        // A view of somebody else's menu never destroys it.
        CreateOSMenuFromPlatformMenu(root).reset();
        EXPECT_TRUE(IsMenu(root));
    }
    EXPECT_FALSE(IsMenu(root));
    EXPECT_FALSE(IsMenu(sub));
    EXPECT_EQ(CreateOSMenuFromPlatformMenu(nullptr), nullptr);
}

TEST_F(NativeMenu, MnemonicsDecideWhatAnAmpersandIs)
{
    const OS_MenuPtr menu = CreateOSMenu();
    menu->AppendItem(L"Fish & Chips", 1);
    menu->AppendItem(L"&Open", 2);
    EXPECT_EQ(ReadNativeItem(*menu, 0).text, L"Fish && Chips");
    EXPECT_EQ(menu->GetItemText(1), L"&Open");
    const ScAllowAccelerators mnemonics(menu, true);
    // The item was stored with a doubled ampersand while mnemonics were off, so it has to be
    // written again to get a real mnemonic. Item 0 is not rewritten, so its doubled ampersand now
    // reads back raw.
    menu->SetItemText(1, L"&Open");
    EXPECT_EQ(ReadNativeItem(*menu, 1).text, L"&Open");
    EXPECT_EQ(menu->GetItemText(1), L"&Open");
    EXPECT_EQ(menu->GetItemText(0), L"Fish && Chips");
}

TEST_F(NativeMenu, TheMenuErrorComesForAMissingItem)
{
    const OS_MenuPtr menu = CreateOSMenu();
    EXPECT_ANY_THROW(menu->RemoveItem(3));
    EXPECT_ANY_THROW(menu->SetItemText(0, L"x"));
    EXPECT_EQ(menu->GetItemText(3), L"");
    EXPECT_FALSE(menu->GetItemEnabled(3));
    EXPECT_EQ(menu->GetID(), 0u);
}

TEST(ShortcutNames, NameKeysAsMenusShowThem)
{
    // A Latin-1 letter gives way to its capital, U+00E9 to U+00C9. U+00F7 lies among the small
    // letters but is the division sign; taking 0x20 off it would give U+00D7, the multiplication
    // sign, so it has to stay.
    const std::pair<KeyboardCode, const wchar_t*> cases[] = {
        {Key::S, L"S"},
        {KeyboardCode::CreateFromKeyboardChar(L's'), L"S"},
        {KeyboardCode::CreateFromKeyboardChar(L'\u00E9'), L"\u00C9"},
        {KeyboardCode::CreateFromKeyboardChar(L'\u00F7'), L"\u00F7"},
        // Beyond Latin-1 only a to z change.
        {KeyboardCode::CreateFromKeyboardChar(L'\u03C9'), L"\u03C9"},
        {KeyboardCode::CreateFromKeyboardChar(L'\u0101'), L"\u0101"},
        {Key::F5, L"F5"},
        {Key::F24, L"F24"},
        {Key::Left, L"Left Arrow"},
        {Key::KeypadHome, L"Numpad 7"},
        {Key::None, L""},
    };
    for (const auto& [key, name] : cases)
        EXPECT_EQ(KeyCodeToString(key), name) << static_cast<unsigned long>(key.GetValue());

    // The text begins with the tab that parts label and shortcut in a native item, and the
    // modifiers come in the order Ctrl, Alt, Shift. A modifier without a key gives the tap form.
    EXPECT_EQ(ShortcutToString(Key::S, ui::kControlKey), L"\tCtrl+S");
    EXPECT_EQ(ShortcutToString(Key::Delete, ui::kControlKey | ui::kAltKey | ui::kShiftKey), L"\tCtrl+Alt+Shift+Delete");
    EXPECT_EQ(ShortcutToString(Key::None, ui::kControlKey), L"\ttap Ctrl");
}

} // namespace
} // namespace qelui::utility::menu_tests
