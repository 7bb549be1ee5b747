/*
 * Tests the parser that turns a menudef text into menu entries. Parse runs it on a fresh root with
 * the fixture's command function and map; Texts and IDs then list the result by position for
 * comparison. Tests that need their own root or an empty command function construct the parser
 * directly. The last test damages kDefinition at random and checks that no menu handle is left
 * behind.
 */
#include "menu/MenuTest.h"

#include <qelui/ui/menu/UI_XMLMenuParser.h>

#include <random>

namespace qelui::utility::menu_tests {
namespace {

using ui::UI_XMLMenuParser;

// One text covers a mnemonic, parentheses, commands beside plain ids, a separator with an id,
// bullets inherited and overridden, and parts for another system. The mutation test starts from it
// too and needs it to stay longer than 48 characters.
constexpr char kDefinition[] = R"xml(<menudef>
  <menu title="&amp;File" menuid="file">
    <menuitem title="(Open)" command="file.open"/>
    <menuitem title="Close" id="12"/>
    <separator id="13"/>
    <menuitem title="Services" id="14" os="mac"/>
    <menu title="Recent" menuid="recent"><menuitem title="one.txt" id="15"/></menu>
  </menu>
  <menu title="View" bullet="true" menuid="view">
    <menuitem title="Icons" command="view.icons"/>
    <menuitem title="List" command="view.list"/>
    <menuitem title="Status bar" id="23" bullet="false"/>
    <menu title="Mac only" os="mac" menuid="mac">
      <menuitem title="Hidden" id="30"/>
      <menuitem title="Shown anyway" id="31" os="win"/>
    </menu>
  </menu>
</menudef>)xml";

class XMLMenu : public UITest {
protected:
    OS_MenuPtr Parse(const StdString& definition, UI_XMLMenuParser::CommandFunction commands = {})
    {
        const OS_MenuPtr root = CreateOSMenu();
        // The parser does its work in the constructor, so the temporary is enough. An empty
        // function is replaced by mCommands, which is why Parse cannot test a run without one.
        UI_XMLMenuParser(root, definition, &mMenuMap, commands ? commands : mCommands);
        return root;
    }

    // Reads the native text, so a literal ampersand shows up doubled.
    static std::vector<UTF16String> Texts(const OS_Menu& menu)
    {
        std::vector<UTF16String> texts;
        for (long position = 0; position < menu.Size(); ++position)
            texts.push_back(menu.IsItemSeparator(position) ? L"-" : ReadNativeItem(menu, position).text);
        return texts;
    }

    static std::vector<unsigned long> IDs(const OS_Menu& menu)
    {
        std::vector<unsigned long> ids;
        for (long position = 0; position < menu.Size(); ++position)
            ids.push_back(menu.GetItemID(position));
        return ids;
    }

    UI_XMLMenuParser::MenuMap mMenuMap;
    std::vector<UTF16String> mCommandsAsked;
    // Notes each name it is asked for, in order, and answers 0 for a name it does not know.
    UI_XMLMenuParser::CommandFunction mCommands = [this](const UTF16String& command) -> unsigned long {
        mCommandsAsked.push_back(command);
        return command == L"file.open" ? 11 : command == L"view.icons" ? 21 : command == L"view.list" ? 22 : 0;
    };
};

TEST_F(XMLMenu, BuildsNestedMenusWithBulletsAndWithoutOtherSystemsParts)
{
    const OS_MenuPtr root = Parse(kDefinition);
    EXPECT_THAT(Texts(*root), ElementsAre(L"&File", L"View"));

    const OS_MenuPtr file = UI_XMLMenuParser::GetMenuForID(L"file", mMenuMap);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(GetPlatformMenu(*file), GetPlatformMenu(*root->GetItemSubMenu(0)));
    EXPECT_THAT(Texts(*file), ElementsAre(L"Open", L"Close", L"-", L"Recent"));
    EXPECT_THAT(IDs(*file), ElementsAre(11, 12, 13, 0));
    EXPECT_THAT(Texts(*UI_XMLMenuParser::GetMenuForID(L"recent", mMenuMap)), ElementsAre(L"one.txt"));

    const OS_MenuPtr view = UI_XMLMenuParser::GetMenuForID(L"view", mMenuMap);
    ASSERT_NE(view, nullptr);
    // The menu for mac is left out, yet its item marked for win overrules that and moves up into
    // View, where it also takes View's bullet. Status bar turns the bullet off for itself.
    EXPECT_THAT(Texts(*view), ElementsAre(L"Icons", L"List", L"Status bar", L"Shown anyway"));
    EXPECT_THAT(IDs(*view), ElementsAre(21, 22, 23, 31));
    const ItemMark marks[] = {ItemMark::Radio, ItemMark::Radio, ItemMark::None, ItemMark::Radio};
    for (long position = 0; position < 4; ++position)
        EXPECT_EQ(view->GetItemMark(position), marks[position]) << position;

    EXPECT_EQ(UI_XMLMenuParser::GetMenuForID(L"mac", mMenuMap), nullptr);
    EXPECT_THAT(mCommandsAsked, ElementsAre(L"file.open", L"view.icons", L"view.list"));
}

TEST_F(XMLMenu, IdsComeFromTheCommandFunctionFirst)
{
    const OS_MenuPtr root = Parse(R"xml(<menudef>
        <menuitem title="a" command="file.open" id="5"/>
        <menuitem title="b" id="x7"/>
        <menuitem title="c" id="4294967295"/>
        <menuitem title="d"/>
      </menudef>)xml");
    // The command function goes before the id, so a gets 11 and not 5. An id that is no number and
    // a missing one both give 0, while 4294967295, the largest 32-bit value, is kept.
    EXPECT_THAT(IDs(*root), ElementsAre(11, 0, 4294967295, 0));

    const auto noCommands = [] {
        const OS_MenuPtr menu = CreateOSMenu();
        UI_XMLMenuParser(menu, R"xml(<menudef><menuitem title="a" command="x" id="5"/></menudef>)xml", nullptr, {});
        return menu;
    }();
    // With no function to ask, an entry that names a command gets 0; its id of 5 does not step in.
    EXPECT_THAT(IDs(*noCommands), ElementsAre(0));
}

TEST_F(XMLMenu, TitlesLoseTheirParenthesesAndKeepTheirText)
{
    const OS_MenuPtr root = Parse(R"xml(<menudef>
        <menuitem title="(Undo)"/><menuitem title="("/><menuitem title="Redo)"/>
        <menuitem title="$$$/qelui/tests/Menu/Cut=Cu&amp;t"/><menuitem/>
      </menudef>)xml");
    // A parenthesis that is the whole title stays. Of the form with an equals sign, the part after
    // it is used. An item's ampersand is literal and gets doubled, while the menu title &File in
    // kDefinition keeps its single one.
    EXPECT_THAT(Texts(*root), ElementsAre(L"Undo", L"(", L"Redo", L"Cu&&t", L""));
}

TEST_F(XMLMenu, AnAppMenuTakesEntriesAtItsTop)
{
    const OS_MenuPtr root = CreateOSMenu();
    const OS_MenuPtr app = CreateOSMenu();
    app->AppendItem(L"Quit", 99);
    root->AppendItem(L"App", 0, app);
    UI_XMLMenuParser(root, R"xml(<menudef><appmenu>
        <menuitem title="About" id="1"/><separator/>
        <menu title="Tools"><menuitem title="Hammer" id="2"/><menuitem title="Saw" id="3"/></menu>
      </appmenu><menuitem title="After" id="4"/></menudef>)xml",
                     nullptr, {});
    // The entries go in above Quit in their own order, About at 0 and Tools at 2, which moves Quit
    // to 3. After the appmenu element, entries are appended to root again.
    EXPECT_THAT(Texts(*app), ElementsAre(L"About", L"-", L"Tools", L"Quit"));
    EXPECT_THAT(Texts(*app->GetItemSubMenu(2)), ElementsAre(L"Hammer", L"Saw"));
    EXPECT_THAT(Texts(*root), ElementsAre(L"App", L"After"));
}

TEST_F(XMLMenu, AnAppMenuWithoutAMenuIsSkippedWhole)
{
    // An app menu is looked for in root's first item. An empty root and a first item without a
    // submenu both offer none, and the element is then dropped together with its nested menu.
    for (const bool withPlainItem : {false, true}) {
        const OS_MenuPtr root = CreateOSMenu();
        if (withPlainItem)
            root->AppendItem(L"Plain", 1);
        UI_XMLMenuParser(root, R"xml(<menudef><appmenu><menuitem title="Lost"/><menu title="Lost too"/></appmenu>
            <menuitem title="Kept" id="2"/></menudef>)xml",
                         nullptr, {});
        EXPECT_EQ(Texts(*root).back(), L"Kept");
        EXPECT_EQ(root->Size(), withPlainItem ? 2 : 1);
    }
}

TEST_F(XMLMenu, UnknownElementsChangeNothing)
{
    const OS_MenuPtr root = Parse(R"xml(<menudef bullet="true"><menu title="Skipped" os="mac">
        <note>what</note><menuitem title="Lost" id="1"/></menu>
        <extra><menuitem title="Inside extra" id="2"/></extra><menuitem title="Last" id="3"/></menudef>)xml");
    // An unknown element is passed through: its item lands in the menu around it and takes the
    // bullet from menudef. Lost names no system of its own, so it goes with the skipped menu.
    EXPECT_THAT(Texts(*root), ElementsAre(L"Inside extra", L"Last"));
    EXPECT_EQ(root->GetItemMark(0), ItemMark::Radio);
    EXPECT_EQ(root->GetItemMark(1), ItemMark::Radio);
}

TEST_F(XMLMenu, TheFirstMenuOfAnIdStaysInTheMap)
{
    const OS_MenuPtr root =
        Parse(R"xml(<menudef><menu title="A" menuid="same"/><menu title="B" menuid="same"/></menudef>)xml");
    ASSERT_EQ(mMenuMap.size(), 1u);
    // The map keeps A, the first item; B has the same id and does not replace it.
    EXPECT_EQ(GetPlatformMenu(*UI_XMLMenuParser::GetMenuForID(L"same", mMenuMap)),
              GetPlatformMenu(*root->GetItemSubMenu(0)));
    EXPECT_EQ(UI_XMLMenuParser::GetMenuForID(L"other", mMenuMap), nullptr);
}

TEST_F(XMLMenu, MalformedXMLRaisesAndKeepsWhatCameBefore)
{
    const OS_MenuPtr root = CreateOSMenu();
    EXPECT_ANY_THROW(
        UI_XMLMenuParser(root, R"xml(<menudef><menuitem title="a" id="1"/><menu title="b">)xml", nullptr, {}));
    // Whether b was already added when the error came is left open, so only a is certain.
    EXPECT_GE(root->Size(), 1);
    EXPECT_EQ(root->GetItemText(0), L"a");
}

/// Seeded damage to a definition: each run either raises the parser's error or builds a menu, never more entries
/// than the text has tags, and leaves no menu alive.
TEST_F(XMLMenu, MutatedDefinitionsNeitherCrashNorHang)
{
    constexpr int kRuns = 400;
    constexpr std::string_view kFragments[] = {
        "<", ">",    "/>",        "</menu>",     "<menu>",           "<appmenu>",    "\"",  "=",
        "&", "&#0;", "<menuitem", " os=\"mac\"", " bullet=\"true\"", "<separator/>", "\xff"};
    // The fixed seed gives the same random numbers on every execution, so a failure can be
    // repeated.
    std::mt19937 random(20261228);
    std::vector<HMENU> handles;
    for (int run = 0; run < kRuns; ++run) {
        std::string text = kDefinition;
        for (int change = 1 + int(random() % 4); change > 0; --change) {
            // The text cannot become empty, which would make the modulo divide by zero: at most 4
            // changes erase at most 12 characters each, 48 in all. The position is below the size,
            // so erase and insert accept it.
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
            case 0:
                text.erase(at, 1 + random() % 12);
                break;
            case 1:
                text.insert(at, kFragments[random() % std::size(kFragments)]);
                break;
            default:
                text.insert(at, text.substr(random() % text.size(), 1 + random() % 40));
                break;
            }
        }
        SCOPED_TRACE(text);
        const OS_MenuPtr root = CreateOSMenu();
        handles.push_back(GetPlatformMenu(*root));
        UI_XMLMenuParser::MenuMap menus;
        try {
            UI_XMLMenuParser(root, text, &menus, mCommands);
        } catch (const qelcore::config::Error&) {
        }
        // This must hold after an error too, when root has just the entries built so far.
        EXPECT_LE(root->Size(), std::ranges::count(text, '<'));
        for (const auto& [id, menu] : menus)
            EXPECT_TRUE(IsMenu(GetPlatformMenu(*menu)));
    }
    // Both root and the map end with their run, so a handle that is still a menu here was left
    // behind by the parser or the wrapper.
    EXPECT_TRUE(std::ranges::none_of(handles, [](HMENU handle) { return IsMenu(handle); }));
}

} // namespace
} // namespace qelui::utility::menu_tests
