/*
 * Locates menu items in a live menu by title, position or command id, and follows a list of such
 * ids down through submenus. Positions count from zero, and kNoItem reports that nothing matched,
 * which ends the walk. The search by command works the other way round and turns a command id into
 * a path of titles.
 */
#include <qelui/automation/actions/MenuItemId.h>

namespace qelui::automateui {

using utility::OS_Menu;
using utility::OS_MenuPtr;

std::int32_t MenuItemStringId::GetIndex(const OS_Menu& menu) const
{
    const long count = menu.Size();
    // The title must match exactly, and of several items with the same title the first one wins.
    for (long position = 0; position < count; ++position)
        if (menu.GetItemText(position) == mTitle)
            return static_cast<std::int32_t>(position);
    return kNoItem;
}

std::int32_t MenuItemIndexId::GetIndex(const OS_Menu& menu) const
{
    // A negative size counts as zero, so every index is then refused. In a menu of four items, 3
    // is accepted and 4 is not.
    return mIndex < static_cast<unsigned long>(std::max(menu.Size(), 0L)) ? static_cast<std::int32_t>(mIndex) : kNoItem;
}

std::int32_t MenuItemCommandId::GetIndex(const OS_Menu& menu) const
{
    const long count = menu.Size();
    for (long position = 0; position < count; ++position)
        if (menu.GetItemID(position) == mCommand)
            return static_cast<std::int32_t>(position);
    return kNoItem;
}

OS_MenuPtr MultiMenuItemId::GetNestedParentMenu(const OS_Menu& topMenu) const
{
    OS_MenuPtr current(const_cast<OS_Menu*>(&topMenu));
    // Stops before the last id, which names the item itself and not a menu. A path of one step
    // therefore returns the top menu.
    for (std::size_t step = 0; step + 1 < mList.size() && current; ++step) {
        const std::int32_t index = mList[step] ? mList[step]->GetIndex(*current) : MenuItemId::kNoItem;
        current = index == MenuItemId::kNoItem ? nullptr : current->GetItemSubMenu(index);
    }
    return current;
}

namespace {

/// Extends one path on the way down and shortens it on the way back.
bool FindCommand(MenuItemIdList& path, const OS_Menu& menu, unsigned long command)
{
    const long count = menu.Size();
    for (long position = 0; position < count; ++position) {
        const UTF16String text = menu.GetItemText(position);
        // An item's own id is tested before its submenu is searched, so the first match in
        // depth-first order is taken.
        if (menu.GetItemID(position) == command) {
            path.push_back(qelcore::utility::MakeRef<MenuItemStringId>(text));
            return true;
        }
        if (const OS_MenuPtr sub = menu.GetItemSubMenu(position)) {
            path.push_back(qelcore::utility::MakeRef<MenuItemStringId>(text));
            if (FindCommand(path, *sub, command))
                return true;
            // Without this, the title of a submenu searched in vain would stay in the path of the
            // items after it.
            path.pop_back();
        }
    }
    return false;
}

} // namespace

bool BuildMenuItemIdForCommand(MultiMenuItemId& id, const OS_Menu& topMenu, const unsigned long& commandId)
{
    MenuItemIdList path;
    // The path is built aside, so `id` keeps its old value when the command is not found.
    if (!FindCommand(path, topMenu, commandId))
        return false;
    id.Initialize(std::move(path));
    return true;
}

} // namespace qelui::automateui
