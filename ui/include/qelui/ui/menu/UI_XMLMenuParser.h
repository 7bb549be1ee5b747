#pragma once

#include <qelui/ui/menu/OS_Menu.h>

#include <boost/function.hpp>

#include <map>

namespace qelui::ui {

/// Adds the entries of an XML definition to a menu; the constructor does all the work.
///
///     <menudef>
///       <menu title="$$$/app/View=&amp;View" menuid="view">
///         <menuitem title="Icons" command="view.icons" bullet="true"/>
///         <separator/>
///         <menuitem title="Services" id="12" os="mac"/>
///       </menu>
///     </menudef>
///
/// An element whose "os" is not "win" is skipped; "os" and "bullet" (a radio mark) are inherited. The entries of an
/// `<appmenu>` go to the top of the submenu of the menu's first entry. Elements of other names are ignored.
class QELUI_API UI_XMLMenuParser {
public:
    /// Submenus by their "menuid". They are good only while the root menu lives.
    using MenuMap = std::map<UTF16String, utility::OS_MenuPtr>;
    /// Answers the id for a "command", which goes before an "id". While it is empty, such items get the id 0.
    using CommandFunction = boost::function<unsigned long(const UTF16String& command)>;

    /// Malformed XML raises the parser's error, and the entries before the fault stay.
    /// @param definition UTF-8
    /// @param menuMap may be null; an id that it holds already keeps its menu
    UI_XMLMenuParser(utility::OS_MenuPtr root, const StdString& definition, MenuMap* menuMap,
                     CommandFunction commandFunction);

    /// Null for an unknown id.
    static utility::OS_MenuPtr GetMenuForID(const UTF16String& menuID, const MenuMap& menuMap);
};

} // namespace qelui::ui
