#include "menu/NativeMenuItem.h"

#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/platform/win32/Handles.h>
#include <qelui/ui/menu/OS_Menu_WIN.h>

#include <algorithm>

namespace qelui::utility {

using ItemMark = OS_Menu::ItemMark;

namespace {

constexpr UINT kMissingItemState = static_cast<UINT>(-1);

MENUITEMINFOW MakeItemInfo(UINT members)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = members;
    return info;
}

/// A short bar in the place of a check mark.
HBITMAP CreateDashBitmap()
{
    constexpr int kMargin = 3;

    const int width = GetSystemMetrics(SM_CXMENUCHECK);
    const int height = GetSystemMetrics(SM_CYMENUCHECK);
    const HBITMAP bitmap = CreateBitmap(width, height, /*nPlanes=*/1, /*nBitCount=*/1, nullptr);
    const UniqueDC dc(CreateCompatibleDC(nullptr));
    const ScSelectObject selectBitmap(dc.get(), bitmap);
    const ScSelectObject selectBrush(dc.get(), GetStockObject(NULL_BRUSH));
    PatBlt(dc.get(), 0, 0, width, height, WHITENESS);

    const int middle = height / 2;
    const int odd = height % 2;
    Rectangle(dc.get(), kMargin, middle - 1, width - kMargin, middle + 1 + odd);
    Rectangle(dc.get(), kMargin + 1, middle, width - kMargin - 1, middle + odd);
    return bitmap;
}

/// Never freed: menus that the host owns may show it until the process ends.
HBITMAP GetDashBitmap()
{
    static HBITMAP sBitmap = nullptr;
    if (!sBitmap)
        sBitmap = CreateDashBitmap();
    return sBitmap;
}

} // namespace

void NativeMenuItem::Check(bool succeeded)
{
    if (!succeeded)
        OS_Menu_WIN::ThrowGenericMenuError();
}

std::optional<MENUITEMINFOW> NativeMenuItem::TryRead(UINT members) const
{
    MENUITEMINFOW info = MakeItemInfo(members);
    return GetMenuItemInfoW(mMenu, mItem, IsByPosition(), &info) ? std::optional(info) : std::nullopt;
}

MENUITEMINFOW NativeMenuItem::Read(UINT members) const
{
    const auto info = TryRead(members);
    Check(info.has_value());
    return info.value_or(MENUITEMINFOW{});
}

bool NativeMenuItem::TryWrite(const MENUITEMINFOW& info) const
{
    return SetMenuItemInfoW(mMenu, mItem, IsByPosition(), &info);
}

std::optional<NativeMenuItem> NativeMenuItem::Find(HMENU menu, unsigned long id)
{
    std::vector<HMENU> subMenus;
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        const NativeMenuItem item = At(menu, position);
        const auto info = item.TryRead(MIIM_ID | MIIM_SUBMENU);
        if (info && info->wID == id)
            return item;
        if (info && info->hSubMenu)
            subMenus.push_back(info->hSubMenu);
    }
    for (const HMENU subMenu : subMenus) {
        if (const auto item = Find(subMenu, id))
            return item;
    }
    return std::nullopt;
}

void NativeMenuItem::InsertTextBefore(UTF16String text, unsigned long id) const
{
    MENUITEMINFOW info = MakeItemInfo(MIIM_STRING | MIIM_ID);
    info.dwTypeData = text.data();
    info.wID = id;
    Check(InsertMenuItemW(mMenu, mItem, IsByPosition(), &info));
}

void NativeMenuItem::InsertSeparatorBefore(unsigned long id) const
{
    MENUITEMINFOW info = MakeItemInfo(MIIM_FTYPE | MIIM_ID);
    info.fType = MFT_SEPARATOR;
    info.wID = id;
    Check(InsertMenuItemW(mMenu, mItem, IsByPosition(), &info));
}

void NativeMenuItem::Delete() const
{
    Check(DeleteMenu(mMenu, mItem, mAddressing));
}

unsigned long NativeMenuItem::GetID() const
{
    return Read(MIIM_ID).wID;
}

void NativeMenuItem::SetID(unsigned long id) const
{
    MENUITEMINFOW info = MakeItemInfo(MIIM_ID);
    info.wID = id;
    Check(TryWrite(info));
}

bool NativeMenuItem::IsSeparator() const
{
    const auto info = TryRead(MIIM_FTYPE);
    return info && (info->fType & MFT_SEPARATOR);
}

bool NativeMenuItem::IsEnabled() const
{
    const UINT state = GetMenuState(mMenu, mItem, mAddressing);
    return state != kMissingItemState && !(state & (MF_GRAYED | MF_DISABLED));
}

void NativeMenuItem::SetEnabled(bool enabled) const
{
    EnableMenuItem(mMenu, mItem, mAddressing | (enabled ? MF_ENABLED : MF_GRAYED | MF_DISABLED));
}

ItemMark NativeMenuItem::GetMark() const
{
    const UINT state = GetMenuState(mMenu, mItem, mAddressing);
    if (state == kMissingItemState || !(state & MF_CHECKED))
        return ItemMark::None;
    const auto info = TryRead(MIIM_CHECKMARKS | MIIM_FTYPE);
    if (info && (info->fType & MFT_RADIOCHECK))
        return ItemMark::Radio;
    return info && info->hbmpChecked ? ItemMark::Dash : ItemMark::Check;
}

void NativeMenuItem::SetMark(ItemMark mark) const
{
    switch (mark) {
    case ItemMark::None:
        ClearMark();
        break;
    case ItemMark::Radio:
        ClearMark();
        CheckMenuRadioItem(mMenu, /*first=*/mItem, /*last=*/mItem, mItem, mAddressing);
        break;
    case ItemMark::Check:
    case ItemMark::Dash:
        ClearMark();
        if (mark == ItemMark::Dash)
            SetCheckedBitmap(GetDashBitmap());
        CheckMenuItem(mMenu, mItem, mAddressing | MF_CHECKED);
        break;
    }
}

void NativeMenuItem::ClearMark() const
{
    const ItemMark mark = GetMark();
    if (mark == ItemMark::Radio) {
        MENUITEMINFOW info = Read(MIIM_FTYPE);
        info.fType &= ~MFT_RADIOCHECK;
        Check(TryWrite(info));
    } else if (mark == ItemMark::Dash) {
        SetCheckedBitmap(nullptr);
    }
    CheckMenuItem(mMenu, mItem, mAddressing | MF_UNCHECKED);
}

void NativeMenuItem::SetCheckedBitmap(HBITMAP bitmap) const
{
    MENUITEMINFOW info = MakeItemInfo(MIIM_CHECKMARKS);
    info.hbmpChecked = bitmap;
    TryWrite(info);
}

UTF16String NativeMenuItem::GetText() const
{
    const int length = GetMenuStringW(mMenu, mItem, nullptr, 0, mAddressing);
    if (length <= 0)
        return {};
    UTF16String text(length, L'\0');
    text.resize(GetMenuStringW(mMenu, mItem, text.data(), length + 1, mAddressing));
    return text;
}

void NativeMenuItem::SetText(UTF16String text) const
{
    MENUITEMINFOW info = MakeItemInfo(MIIM_STRING);
    info.dwTypeData = text.data();
    Check(TryWrite(info));
}

bool NativeMenuItem::HasShortcut() const
{
    return GetText().find(kShortcutSeparator) != UTF16String::npos;
}

void NativeMenuItem::SetShortcut(const UTF16String& shortcut) const
{
    const UTF16String text = GetText();
    SetText(text.substr(0, text.find(kShortcutSeparator)) + shortcut);
}

HMENU NativeMenuItem::GetSubMenu() const
{
    return IsByPosition() ? ::GetSubMenu(mMenu, static_cast<int>(mItem)) : Read(MIIM_SUBMENU).hSubMenu;
}

void NativeMenuItem::SetSubMenu(const OS_MenuPtr& subMenu) const
{
    OS_Menu_WIN* attached = subMenu ? CheckedDynamicCast<OS_Menu_WIN>(subMenu.get()) : nullptr;
    const HMENU handle = attached ? attached->GetHMenu() : nullptr;
    MENUITEMINFOW info = Read(MIIM_SUBMENU);
    const HMENU earlier = std::exchange(info.hSubMenu, handle);
    if (earlier == handle)
        return;

    Check(TryWrite(info));
    if (attached)
        attached->SetDestroyMenu(false);
    // The system may have destroyed it already.
    if (earlier && IsMenu(earlier))
        DestroyMenu(earlier);
}

OS_MenuPtr NativeMenuItem::DetachSubMenu() const
{
    const HMENU handle = GetSubMenu();
    if (!handle)
        return nullptr;
    const auto detached = MakeRef<OS_Menu_WIN>(handle);
    Check(RemoveMenu(mMenu, mItem, mAddressing));
    detached->SetDestroyMenu(true);
    return detached;
}

} // namespace qelui::utility
