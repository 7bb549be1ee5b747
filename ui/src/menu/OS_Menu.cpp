#include <qelui/ui/menu/OS_Menu.h>

#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/ui/menu/OS_Menu_WIN.h>

namespace qelui::utility {

OS_Menu::OS_Menu() = default;
OS_Menu::~OS_Menu() = default;

long OS_Menu::AppendItem(const UTF16String& text, unsigned long id, OS_MenuPtr subMenu)
{
    const long position = Size();
    InsertItem(position, text.c_str(), std::move(subMenu));
    SetItemID(position, id);
    return position;
}

long OS_Menu::AppendItem(const UTF16Char* text, OS_MenuPtr subMenu)
{
    const long position = Size();
    InsertItem(position, text, std::move(subMenu));
    return position;
}

long OS_Menu::AppendSeparator(unsigned long id)
{
    const long position = Size();
    InsertSeparator(position, id);
    return position;
}

void OS_Menu::ThrowGenericMenuError()
{
    constexpr unsigned long kUtilityErrorGroup = 105;
    constexpr long kMenuErrorCode = 22;
    ThrowError(ErrorLevel::Normal, kInvalidMenuOperationKey, kUtilityErrorGroup, kMenuErrorCode);
}

OS_MenuPtr CreateOSMenu()
{
    return MakeRef<OS_Menu_WIN>();
}

OS_MenuPtr CreateOSMenuFromPlatformMenu(HMENU menu)
{
    return menu ? MakeRef<OS_Menu_WIN>(menu) : nullptr;
}

HMENU GetPlatformMenu(const OS_Menu& menu)
{
    return CheckedDynamicCast<OS_Menu_WIN>(&menu)->GetHMenu();
}

bool ScAllowAccelerators::Allow(const OS_MenuPtr& menu, bool allow)
{
    return CheckedDynamicCast<OS_Menu_WIN>(menu)->AllowMnemonics(allow);
}

bool ScAllowShortcuts::Allow(const OS_MenuPtr& menu, bool allow)
{
    return CheckedDynamicCast<OS_Menu_WIN>(menu)->AllowGetShortcuts(allow);
}

} // namespace qelui::utility
