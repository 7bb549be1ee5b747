#include <qelui/ui/menu/OS_Menu_WIN.h>

#include "menu/NativeMenuItem.h"

#include <qelui/core/text/TextUtils.h>
#include <qelui/ui/menu/ShortcutNames.h>

namespace qelui::utility {

using Item = NativeMenuItem;

namespace {

/// Drops each "&" and keeps the character after it, whatever that is.
UTF16String Unescape(const UTF16String& text)
{
    UTF16String result;
    bool escaped = false;
    for (const UTF16Char character : text) {
        escaped = character == L'&' && !escaped;
        if (!escaped)
            result += character;
    }
    return result;
}

MENUINFO MakeMenuDataInfo(unsigned long data = 0)
{
    MENUINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = MIM_MENUDATA;
    info.dwMenuData = data;
    return info;
}

} // namespace

OS_Menu_WIN::OS_Menu_WIN() : mMenu(CreatePopupMenu()), mDestroyMenu(true)
{
    if (!mMenu)
        ThrowGenericMenuError();
}

OS_Menu_WIN::OS_Menu_WIN(HMENU menu) : mMenu(menu) {}

OS_Menu_WIN::~OS_Menu_WIN()
{
    if (mDestroyMenu)
        DestroyMenu(mMenu);
}

UTF16String OS_Menu_WIN::ToNativeText(UTF16String text) const
{
    if (!mAllowMnemonics)
        qelcore::utility::ReplaceAllStringInString(text, L"&", L"&&");
    return text;
}

UTF16String OS_Menu_WIN::FromNativeText(UTF16String text) const
{
    if (!mAllowMnemonics)
        text = Unescape(text);
    const std::size_t tab = text.find(Item::kShortcutSeparator);
    return mAllowGetShortcuts || tab == 0 ? text : text.substr(0, tab);
}

long OS_Menu_WIN::Size() const
{
    return GetMenuItemCount(mMenu);
}

void OS_Menu_WIN::InsertItem(long position, const UTF16Char* text, OS_MenuPtr subMenu)
{
    Require(text);
    Item::At(mMenu, position).InsertTextBefore(ToNativeText(text), /*id=*/0);
    if (subMenu)
        SetItemSubMenu(position, std::move(subMenu));
}

void OS_Menu_WIN::InsertItemID(unsigned long beforeID, const UTF16String& text, unsigned long id, OS_MenuPtr subMenu)
{
    Item::WithID(mMenu, beforeID).InsertTextBefore(ToNativeText(text), id);
    if (subMenu)
        SetItemIDSubMenu(id, std::move(subMenu));
}

void OS_Menu_WIN::InsertSeparator(long position, unsigned long id)
{
    Item::At(mMenu, position).InsertSeparatorBefore(id);
}

void OS_Menu_WIN::InsertSeparatorID(unsigned long beforeID, unsigned long id)
{
    Item::WithID(mMenu, beforeID).InsertSeparatorBefore(id);
}

void OS_Menu_WIN::RemoveItem(long position)
{
    Item::At(mMenu, position).Delete();
}

void OS_Menu_WIN::RemoveItemID(unsigned long id)
{
    Item::WithID(mMenu, id).Delete();
}

void OS_Menu_WIN::SetItemEnabled(long position, bool enabled)
{
    Item::At(mMenu, position).SetEnabled(enabled);
}

void OS_Menu_WIN::SetItemIDEnabled(unsigned long id, bool enabled)
{
    Item::WithID(mMenu, id).SetEnabled(enabled);
}

bool OS_Menu_WIN::GetItemEnabled(long position) const
{
    return Item::At(mMenu, position).IsEnabled();
}

bool OS_Menu_WIN::GetItemIDEnabled(unsigned long id) const
{
    return Item::WithID(mMenu, id).IsEnabled();
}

void OS_Menu_WIN::SetItemMark(long position, ItemMark mark)
{
    Item::At(mMenu, position).SetMark(mark);
}

void OS_Menu_WIN::SetItemIDMark(unsigned long id, ItemMark mark)
{
    if (const auto item = Item::Find(mMenu, id))
        item->SetMark(mark);
}

OS_Menu::ItemMark OS_Menu_WIN::GetItemMark(long position) const
{
    return Item::At(mMenu, position).GetMark();
}

OS_Menu::ItemMark OS_Menu_WIN::GetItemIDMark(unsigned long id) const
{
    const auto item = Item::Find(mMenu, id);
    return item ? item->GetMark() : ItemMark::None;
}

void OS_Menu_WIN::SetItemChecked(long position, bool checked)
{
    SetItemMark(position, checked ? ItemMark::Check : ItemMark::None);
}

void OS_Menu_WIN::SetItemIDChecked(unsigned long id, bool checked)
{
    SetItemIDMark(id, checked ? ItemMark::Check : ItemMark::None);
}

void OS_Menu_WIN::SetItemRadioChecked(long position, bool checked)
{
    SetItemMark(position, checked ? ItemMark::Radio : ItemMark::None);
}

void OS_Menu_WIN::SetItemIDRadioChecked(unsigned long id, bool checked)
{
    SetItemIDMark(id, checked ? ItemMark::Radio : ItemMark::None);
}

bool OS_Menu_WIN::GetItemChecked(long position) const
{
    return GetItemMark(position) != ItemMark::None;
}

bool OS_Menu_WIN::GetItemIDChecked(unsigned long id) const
{
    return GetItemIDMark(id) != ItemMark::None;
}

void OS_Menu_WIN::SetItemText(long position, const UTF16Char* text)
{
    Require(text);
    Item::At(mMenu, position).SetText(ToNativeText(text));
}

void OS_Menu_WIN::SetItemIDText(unsigned long id, const UTF16String& text)
{
    Item::WithID(mMenu, id).SetText(ToNativeText(text));
}

UTF16String OS_Menu_WIN::GetItemText(long position) const
{
    return FromNativeText(Item::At(mMenu, position).GetText());
}

UTF16String OS_Menu_WIN::GetItemIDText(unsigned long id) const
{
    return FromNativeText(Item::WithID(mMenu, id).GetText());
}

void OS_Menu_WIN::SetItemSubMenu(long position, OS_MenuPtr subMenu)
{
    Item::At(mMenu, position).SetSubMenu(subMenu);
}

void OS_Menu_WIN::SetItemIDSubMenu(unsigned long id, OS_MenuPtr subMenu)
{
    Item::WithID(mMenu, id).SetSubMenu(subMenu);
}

OS_MenuPtr OS_Menu_WIN::GetItemSubMenu(long position) const
{
    return CreateOSMenuFromPlatformMenu(Item::At(mMenu, position).GetSubMenu());
}

OS_MenuPtr OS_Menu_WIN::GetItemIDSubMenu(unsigned long id) const
{
    return CreateOSMenuFromPlatformMenu(Item::WithID(mMenu, id).GetSubMenu());
}

OS_MenuPtr OS_Menu_WIN::DetachItemSubMenu(long position)
{
    return Item::At(mMenu, position).DetachSubMenu();
}

OS_MenuPtr OS_Menu_WIN::DetachItemIDSubMenu(unsigned long id)
{
    return Item::WithID(mMenu, id).DetachSubMenu();
}

void OS_Menu_WIN::SetItemID(long position, unsigned long id)
{
    Item::At(mMenu, position).SetID(id);
}

unsigned long OS_Menu_WIN::GetItemID(long position) const
{
    return Item::At(mMenu, position).GetID();
}

void OS_Menu_WIN::SetID(unsigned long id)
{
    const MENUINFO info = MakeMenuDataInfo(id);
    if (!SetMenuInfo(mMenu, &info))
        ThrowGenericMenuError();
}

unsigned long OS_Menu_WIN::GetID() const
{
    MENUINFO info = MakeMenuDataInfo();
    return GetMenuInfo(mMenu, &info) ? static_cast<unsigned long>(info.dwMenuData) : 0;
}

bool OS_Menu_WIN::IsItemSeparator(long position) const
{
    return Item::At(mMenu, position).IsSeparator();
}

bool OS_Menu_WIN::HasItemShortcutKey(long position)
{
    return Item::At(mMenu, position).HasShortcut();
}

bool OS_Menu_WIN::HasItemIDShortcutKey(unsigned long id)
{
    return Item::WithID(mMenu, id).HasShortcut();
}

void OS_Menu_WIN::SetItemShortcutKey(long position, const ui::KeyboardCode& key, const ui::ModKeys& modKeys)
{
    Item::At(mMenu, position).SetShortcut(ShortcutToString(key, modKeys));
}

void OS_Menu_WIN::SetItemIDShortcutKey(unsigned long id, const ui::KeyboardCode& key, const ui::ModKeys& modKeys)
{
    Item::WithID(mMenu, id).SetShortcut(ShortcutToString(key, modKeys));
}

void OS_Menu_WIN::ClearItemShortcutKey(long position)
{
    Item::At(mMenu, position).SetShortcut({});
}

void OS_Menu_WIN::ClearItemIDShortcutKey(unsigned long id)
{
    Item::WithID(mMenu, id).SetShortcut({});
}

} // namespace qelui::utility
