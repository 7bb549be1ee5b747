#pragma once

#include <qelui/platform/Api.h>
#include <qelui/platform/Types.h>
#include <qelui/ui/menu/OS_Menu.h>

#include <qelui/core/utility/RefCountedObject.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <deque>

namespace qelui::automateui {

/// Names one item of one menu. Shared between copies of the paths that hold it.
class QELUI_API MenuItemId : public qelcore::utility::RefCountedObject {
public:
    /// The position of no item.
    static constexpr std::int32_t kNoItem = -1;

    /// The item's position in the menu, or kNoItem.
    virtual std::int32_t GetIndex(const utility::OS_Menu& menu) const = 0;
};

using MenuItemIdPtr = boost::intrusive_ptr<MenuItemId>;
using MenuItemIdList = std::deque<MenuItemIdPtr>;

/// The first item whose text is the title, ampersands included.
class QELUI_API MenuItemStringId : public MenuItemId {
public:
    /// `title` must match an item's text exactly, ampersands included.
    explicit MenuItemStringId(UTF16String title) : mTitle(std::move(title)) {}
    /// The title that is looked for.
    const UTF16String& GetValue() const { return mTitle; }
    std::int32_t GetIndex(const utility::OS_Menu& menu) const override;

private:
    UTF16String mTitle;
};

/// The item at a position.
class QELUI_API MenuItemIndexId : public MenuItemId {
public:
    /// `index` counts from 0; an index past the last item finds nothing.
    explicit MenuItemIndexId(std::uint32_t index) : mIndex(index) {}
    /// The position that is looked for, from 0.
    std::uint32_t GetValue() const { return mIndex; }
    std::int32_t GetIndex(const utility::OS_Menu& menu) const override;

private:
    std::uint32_t mIndex;
};

/// The first item with a command id.
class QELUI_API MenuItemCommandId : public MenuItemId {
public:
    /// `command` is the command id that the item sends when chosen.
    explicit MenuItemCommandId(std::uint32_t command) : mCommand(command) {}
    /// The command id that is looked for.
    std::uint32_t GetValue() const { return mCommand; }
    std::int32_t GetIndex(const utility::OS_Menu& menu) const override;

private:
    std::uint32_t mCommand;
};

/// Names an item in nested menus: the first identifier an item of the top menu, each next one an item of the
/// submenu of the one before, the last the item to pick.
class QELUI_API MultiMenuItemId {
public:
    MultiMenuItemId() = default;
    /// The steps in order from the top menu; see the class.
    explicit MultiMenuItemId(MenuItemIdList list) : mList(std::move(list)) {}

    /// Replaces the steps by `list`; see the class.
    void Initialize(MenuItemIdList list) { mList = std::move(list); }
    /// The steps from the top menu down; empty for a path that names nothing.
    const MenuItemIdList& GetMenuItemIdList() const { return mList; }
    /// Null for an empty path.
    MenuItemIdPtr GetFinalItemId() const { return mList.empty() ? nullptr : mList.back(); }
    /// The menu that holds the final item: the top menu for an empty path, null where a step matches nothing.
    utility::OS_MenuPtr GetNestedParentMenu(const utility::OS_Menu& topMenu) const;

private:
    MenuItemIdList mList;
};

/// Finds the first item with the command, depth first in item order, and names it by the titles from the top menu
/// down. Leaves `id` as it was and answers false when no item has it.
QELUI_API bool BuildMenuItemIdForCommand(MultiMenuItemId& id, const utility::OS_Menu& topMenu,
                                         const unsigned long& commandId);

} // namespace qelui::automateui
