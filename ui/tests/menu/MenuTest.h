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
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), /*fByPosition=*/TRUE, &info))
        return {L"<none>"};
    return {text, info.fType, info.fState, info.wID, info.hSubMenu, info.hbmpChecked};
}

inline NativeItem ReadNativeItem(const OS_Menu& menu, long position)
{
    return ReadNativeItem(GetPlatformMenu(menu), position);
}

} // namespace qelui::utility::menu_tests
