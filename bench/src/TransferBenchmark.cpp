/*
 * Times finding a menu item's check state by id through the library's menu against a plain
 * recursive walk over the same native handles. Both sides search one menu for the same ids and add
 * to one shared sum, which is consumed after the timing so that the lookups cannot be optimized
 * away.
 */
#include "Benchmark.h"

#include <qelui/testing/UITest.h>
#include <qelui/ui/menu/OS_Menu.h>

namespace qelui::bench {
namespace {

using utility::OS_MenuPtr;

constexpr unsigned long kSubMenus = 50;
constexpr unsigned long kItemsEach = 20;
/// Ids spread over the whole menu, the last one included, so that most searches go deep.
constexpr unsigned long kLookups = 25;
constexpr unsigned long kLastID = kSubMenus * kItemsEach;

/// 50 submenus of 20 items, with the ids 1 to 1000 in order.
OS_MenuPtr MakeBigMenu()
{
    const OS_MenuPtr menu = utility::CreateOSMenu();
    for (unsigned long sub = 0; sub < kSubMenus; ++sub) {
        const OS_MenuPtr items = utility::CreateOSMenu();
        for (unsigned long item = 1; item <= kItemsEach; ++item)
            items->AppendItem(L"Item", sub * kItemsEach + item);
        // Submenu entries get id 0, which no lookup asks for, so only the items inside can match.
        menu->AppendItem(L"Submenu", 0, items);
    }
    return menu;
}

/// What a host would write without the library: the handles walked depth first.
bool IsCheckedByBareWalk(HMENU menu, unsigned long id, bool& found)
{
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_STATE;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), /*fByPosition=*/TRUE, &info))
            continue;
        if (info.wID == id) {
            found = true;
            return info.fState & MFS_CHECKED;
        }
        if (info.hSubMenu) {
            const bool checked = IsCheckedByBareWalk(info.hSubMenu, id, found);
            if (found)
                return checked;
        }
    }
    return false;
}

double LookupVersusBareWalk()
{
    testing::GetNodeManager();
    const OS_MenuPtr menu = MakeBigMenu();
    const HMENU handle = utility::GetPlatformMenu(*menu);
    menu->SetItemIDChecked(kLastID, true);
    const auto ids = [](auto&& visit) {
        // Visits 40, 80 and so on up to 1000. Each is the last item of its submenu: 40 ends the
        // second, 1000 the fiftieth, and only 1000 is checked.
        for (unsigned long i = 1; i <= kLookups; ++i)
            visit(i * kLastID / kLookups);
    };
    unsigned long checked = 0;
    const auto ours = [&] { ids([&](unsigned long id) { checked += menu->GetItemIDChecked(id); }); };
    const auto bare = [&] {
        ids([&](unsigned long id) {
            bool found = false;
            checked += IsCheckedByBareWalk(handle, id, found);
        });
    };
    const double ratio = TimeRatio(ours, bare);
    Consume(checked);
    return ratio;
}

const Figure kMenuLookup{"transfer.menu_lookup", 2, LookupVersusBareWalk};

} // namespace
} // namespace qelui::bench
