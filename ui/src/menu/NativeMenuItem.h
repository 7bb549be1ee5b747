#pragma once

#include <qelui/ui/menu/OS_Menu.h>

#include <optional>

namespace qelui::utility {

/// The address of an item in a Windows menu, with the operations that are the same by position and by command id.
/// Texts are native: ampersands and shortcut included.
class NativeMenuItem {
public:
    static constexpr UTF16Char kShortcutSeparator = L'\t';

    static NativeMenuItem At(HMENU menu, long position) { return {menu, static_cast<UINT>(position), MF_BYPOSITION}; }
    /// Leaves the search to the system.
    static NativeMenuItem WithID(HMENU menu, unsigned long id) { return {menu, id, MF_BYCOMMAND}; }
    /// Searches a menu's own items before its submenus, which is not the system's order, and answers a position.
    static std::optional<NativeMenuItem> Find(HMENU menu, unsigned long id);

    void InsertTextBefore(UTF16String text, unsigned long id) const;
    void InsertSeparatorBefore(unsigned long id) const;
    void Delete() const;

    unsigned long GetID() const;
    void SetID(unsigned long id) const;
    bool IsSeparator() const;

    bool IsEnabled() const;
    void SetEnabled(bool enabled) const;

    OS_Menu::ItemMark GetMark() const;
    void SetMark(OS_Menu::ItemMark mark) const;

    UTF16String GetText() const;
    void SetText(UTF16String text) const;
    bool HasShortcut() const;
    /// @param shortcut with its tab, or empty
    void SetShortcut(const UTF16String& shortcut) const;

    HMENU GetSubMenu() const;
    void SetSubMenu(const OS_MenuPtr& subMenu) const;
    OS_MenuPtr DetachSubMenu() const;

private:
    NativeMenuItem(HMENU menu, UINT item, UINT addressing) : mMenu(menu), mItem(item), mAddressing(addressing) {}

    /// Raises the menu error for a native call that failed.
    static void Check(bool succeeded);

    bool IsByPosition() const { return mAddressing == MF_BYPOSITION; }
    std::optional<MENUITEMINFOW> TryRead(UINT members) const;
    MENUITEMINFOW Read(UINT members) const;
    bool TryWrite(const MENUITEMINFOW& info) const;

    void ClearMark() const;
    void SetCheckedBitmap(HBITMAP bitmap) const;

    HMENU mMenu;
    UINT mItem;
    UINT mAddressing;
};

} // namespace qelui::utility
