/*
 * Fills an existing menu from an XML definition, entirely within the constructor of
 * UI_XMLMenuParser. The handler keeps a stack of scopes: a start tag copies the scope around it,
 * adjusts the copy, adds its entry to the menu and pushes the copy for its content, and the end
 * tag pops it. Submenus with an id are also recorded in the caller's map, where GetMenuForID finds
 * them later.
 */
#include <qelui/ui/menu/UI_XMLMenuParser.h>

#include <qelui/core/config/Localizer.h>
#include <qelui/core/text/Streams.h>
#include <qelui/core/xml/Parser.h>

#include <algorithm>
#include <optional>

namespace qelui::ui {

using qelcore::xml::Attributes;
using utility::OS_MenuPtr;

namespace {

enum class Element { Definition, Menu, AppMenu, Item, Separator };

// Matches the exact, case-sensitive name. Start and end tags both ask here, so an unknown element
// neither pushes nor pops a scope, and its children belong to the scope around it.
std::optional<Element> FindElement(const UTF16String& name)
{
    static constexpr std::pair<UTF16StringView, Element> kElements[] = {
        {L"menudef", Element::Definition}, {L"menu", Element::Menu},           {L"appmenu", Element::AppMenu},
        {L"menuitem", Element::Item},      {L"separator", Element::Separator},
    };
    for (const auto& [elementName, element] : kElements) {
        if (elementName == name)
            return element;
    }
    return std::nullopt;
}

// Null means that the attribute is absent, which differs from present but empty. The pointer
// refers into the attributes and lasts no longer than they do.
const UTF16String* FindAttribute(const Attributes& attributes, UTF16StringView name)
{
    const auto found = attributes.find(name);
    return found == attributes.end() ? nullptr : &found->second;
}

UTF16String ReadTitle(const Attributes& attributes)
{
    const UTF16String* value = FindAttribute(attributes, L"title");
    if (!value)
        return {};
    // "(Undo)" stands for "Undo"; a lone "(" stays.
    const StdString bytes = qelcore::utility::UTF16to8(*value);
    std::string_view title = bytes;
    // Each end is tested by itself, so "(Undo" also becomes "Undo", and "()" becomes empty.
    if (title.size() > 1) {
        if (title.starts_with('('))
            title.remove_prefix(1);
        if (title.ends_with(')'))
            title.remove_suffix(1);
    }
    // The brackets are gone before this call, so a localisation key written inside them is seen
    // bare.
    return qelcore::config::LocalizeIfKey(qelcore::utility::UTF8to16(title));
}

class MenuParseHandler final : public qelcore::xml::AbstractParseHandler {
public:
    // The first scope holds the root menu and belongs to no element, so there is a scope to
    // inherit from at the outermost tag.
    MenuParseHandler(OS_MenuPtr root, UI_XMLMenuParser::MenuMap* menuMap, UI_XMLMenuParser::CommandFunction command)
        : mCommandFunction(std::move(command)), mMenuMap(menuMap), mScopes{{.menu = std::move(root)}}
    {}

    void StartElement(const UTF16String& name, const Attributes& attributes) override
    {
        const std::optional<Element> element = FindElement(name);
        if (!element)
            return;

        // A copy, so that changes for this element end with it. Its content inherits them: items
        // inside a menu with bullet="true" are radio items unless they say otherwise.
        Scope scope = mScopes.back();
        scope.element = *element;
        if (const UTF16String* os = FindAttribute(attributes, L"os"))
            scope.osApplies = *os == L"win";
        if (const UTF16String* bullet = FindAttribute(attributes, L"bullet"))
            scope.bullet = *bullet == L"true";
        // Runs before the push because TakePosition reads the top of the stack as the parent of
        // the new entry.
        if (scope.osApplies && scope.menu)
            Apply(scope, attributes);
        // Pushed even when the element was skipped, since its end tag pops a scope regardless.
        mScopes.push_back(std::move(scope));
    }

    void EndElement(const UTF16String& name) override
    {
        if (FindElement(name))
            mScopes.pop_back();
    }

private:
    /// An open element, and what its content inherits.
    struct Scope {
        Element element = Element::Definition;
        bool bullet = false;
        bool osApplies = true;
        OS_MenuPtr menu; ///< Gets the entries. Null inside an "appmenu" that found no menu, where nothing is made.
    };

    void Apply(Scope& scope, const Attributes& attributes)
    {
        switch (scope.element) {
        case Element::Definition:
            break;
        case Element::Menu:
            scope.menu = AddSubMenu(scope.menu, attributes);
            break;
        case Element::AppMenu:
            // Redirects the content to the submenu of the first entry. Its entries count from 0
            // and so go ahead of those already there, in the order of the definition.
            scope.menu = scope.menu->GetItemSubMenu(0);
            mInsertPosition = 0;
            break;
        case Element::Item:
            AddItem(*scope.menu, attributes, scope.bullet);
            break;
        case Element::Separator:
            AddSeparator(*scope.menu, attributes);
            break;
        }
    }

    OS_MenuPtr AddSubMenu(const OS_MenuPtr& menu, const Attributes& attributes)
    {
        const OS_MenuPtr subMenu = utility::CreateOSMenu();
        utility::ScAllowAccelerators::Allow(menu, true);
        utility::ScAllowAccelerators::Allow(subMenu, true);
        menu->InsertItem(TakePosition(*menu), ReadTitle(attributes).c_str(), subMenu);
        // The map is optional; without one the submenu is still made, but its id is not recorded.
        if (const UTF16String* menuID = FindAttribute(attributes, L"menuid"); menuID && mMenuMap)
            mMenuMap->emplace(*menuID, subMenu);
        return subMenu;
    }

    void AddItem(utility::OS_Menu& menu, const Attributes& attributes, bool bullet)
    {
        const unsigned long id = ReadCommandID(attributes);
        // Taken once and kept for all three calls. Asking again would give another place, as the
        // insertion makes the menu longer and each call inside an "appmenu" advances the counter.
        const long position = TakePosition(menu);
        menu.InsertItem(position, ReadTitle(attributes).c_str());
        menu.SetItemID(position, id);
        menu.SetItemRadioChecked(position, bullet);
    }

    void AddSeparator(utility::OS_Menu& menu, const Attributes& attributes)
    {
        const unsigned long id = ReadCommandID(attributes);
        menu.InsertSeparator(TakePosition(menu), id);
    }

    /// Where the next entry goes: at the end, except directly inside an "appmenu".
    long TakePosition(const utility::OS_Menu& menu)
    {
        // With three entries present, the first two items of an "appmenu" go to 0 and 1. The limit
        // keeps the place within the menu if it is shorter than the count. Entries of a nested
        // "menu" are appended there and leave the counter alone.
        return mScopes.back().element == Element::AppMenu ? std::min(mInsertPosition++, menu.Size()) : menu.Size();
    }

    unsigned long ReadCommandID(const Attributes& attributes) const
    {
        // A command name takes precedence over a numeric id, even when there is no function to
        // translate it; the result is then 0. A missing or unreadable number gives 0 too.
        if (const UTF16String* command = FindAttribute(attributes, L"command"))
            return mCommandFunction ? mCommandFunction(*command) : 0;
        const UTF16String* number = FindAttribute(attributes, L"id");
        if (!number)
            return 0;
        qelcore::iUTF16StringStream stream(*number);
        unsigned long id = 0;
        return stream >> id ? id : 0;
    }

    UI_XMLMenuParser::CommandFunction mCommandFunction;
    UI_XMLMenuParser::MenuMap* mMenuMap;
    std::vector<Scope> mScopes;
    long mInsertPosition = 0;
};

} // namespace

UI_XMLMenuParser::UI_XMLMenuParser(OS_MenuPtr root, const StdString& definition, MenuMap* menuMap,
                                   CommandFunction commandFunction)
{
    Require(root);
    // The handler lives only for this call, while the menus it made stay alive through the root
    // and the map. Entries are inserted as tags are read, and nothing here takes them out again if
    // parsing stops early.
    MenuParseHandler handler(std::move(root), menuMap, std::move(commandFunction));
    qelcore::xml::GetParser(handler)->Parse(definition);
}

OS_MenuPtr UI_XMLMenuParser::GetMenuForID(const UTF16String& menuID, const MenuMap& menuMap)
{
    const auto found = menuMap.find(menuID);
    return found == menuMap.end() ? nullptr : found->second;
}

} // namespace qelui::ui
