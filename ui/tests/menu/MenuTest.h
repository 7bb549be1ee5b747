/*
 * Gives the menu tests a sample menu and a way to read items straight from Windows. ReadNativeItem
 * goes past the wrapper's getters, so a test can compare what OS_Menu reports with what the system
 * stores. MakeHostMenu builds the sample, and tests rely on its positions and ids.
 */
#pragma once

#include <qelui/testing/UITest.h>
#include <qelui/ui/menu/OS_Menu.h>
#include <qelui/ui/menu/OS_Menu_WIN.h>

#include <gmock/gmock.h>

namespace qelui::utility::menu_tests {

using namespace qelui::testing;
using ::testing::ElementsAre;
using ItemMark = OS_Menu::ItemMark;

/// An item as Windows keeps it.
struct NativeItem {
    UTF16String text;
    UINT type = 0;
    UINT state = 0;
    UINT id = 0;
    HMENU subMenu = nullptr;
    HBITMAP checkedBitmap = nullptr;
};

inline NativeItem ReadNativeItem(HMENU menu, long position)
{
    wchar_t text[256]{};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING | MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS;
    info.dwTypeData = text;
    info.cch = static_cast<UINT>(std::size(text));
    // A missing position gives the marker text and zero fields, so a comparison fails with a
    // readable value.
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), /*fByPosition=*/TRUE, &info))
        return {L"<none>"};
    return {text, info.fType, info.fState, info.wID, info.hSubMenu, info.hbmpChecked};
}

inline NativeItem ReadNativeItem(const OS_Menu& menu, long position)
{
    return ReadNativeItem(GetPlatformMenu(menu), position);
}

/// What a host builds: marks of each kind, a disabled item, a literal ampersand, a shortcut and a submenu.
inline OS_MenuPtr MakeHostMenu()
{
    // The separator takes position 4, so Print is at 5, Salt & Pepper at 6 and More at 7. Deep has
    // the id 7 inside the submenu.
    const OS_MenuPtr menu = CreateOSMenu();
    menu->AppendItem(L"Save", 1);
    menu->SetItemShortcutKey(0, ui::Key::S, ui::kControlKey);
    menu->AppendItem(L"Bold", 2);
    menu->SetItemMark(1, ItemMark::Check);
    menu->AppendItem(L"Left", 3);
    menu->SetItemMark(2, ItemMark::Radio);
    menu->AppendItem(L"Mixed", 4);
    menu->SetItemMark(3, ItemMark::Dash);
    menu->AppendSeparator();
    menu->AppendItem(L"Print", 5);
    menu->SetItemEnabled(5, false);
    menu->AppendItem(L"Salt & Pepper", 6);
    const OS_MenuPtr more = CreateOSMenu();
    more->AppendItem(L"Deep", 7);
    menu->AppendItem(L"More", 0, more);
    return menu;
}

} // namespace qelui::utility::menu_tests
