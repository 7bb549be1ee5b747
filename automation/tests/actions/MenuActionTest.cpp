#include "FakeInput.h"

#include <qelui/automation/actions/ActionSerializer.h>
#include <qelui/automation/actions/MenuAction.h>
#include <qelui/automation/player/ActionPlayer.h>

#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

namespace qelui::automateui {
namespace {

using namespace qelui::testing;
using qelcore::utility::MakeRef;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using utility::CreateOSMenu;
using utility::OS_MenuPtr;

/// Strokes as (type, key) pairs.
std::vector<std::pair<int, short>> Strokes(const KeyStrokeList& list)
{
    std::vector<std::pair<int, short>> strokes;
    for (const auto& stroke : list)
        strokes.emplace_back(stroke->GetActionType(), stroke->GetKeyboardCode());
    return strokes;
}

MultiMenuItemId Path(std::initializer_list<const wchar_t*> titles)
{
    MenuItemIdList list;
    for (const wchar_t* title : titles)
        list.push_back(MakeRef<MenuItemStringId>(title));
    return MultiMenuItemId(list);
}

constexpr int kStroke = KeyboardAction::kKeyStroke;
constexpr std::pair<int, short> kAltDown{KeyboardAction::kKeyDown, VK_MENU};
constexpr std::pair<int, short> kSpace{kStroke, VK_SPACE};
constexpr std::pair<int, short> kAltUp{KeyboardAction::kKeyUp, VK_MENU};
constexpr std::pair<int, short> kRight{kStroke, -VK_RIGHT};
constexpr std::pair<int, short> kDown{kStroke, -VK_DOWN};
constexpr std::pair<int, short> kEnter{kStroke, VK_RETURN};

class MenuActionTest : public UITest {
protected:
    MenuActionTest()
    {
        // File: Open, (separator), Recent > (One, Two), Quit; Edit: Cut, Copy, Paste.
        mRecent->AppendItem(L"One", 11);
        mRecent->AppendItem(L"Two", 12);
        mFile->AppendItem(L"Open", 1);
        mFile->AppendSeparator();
        mFile->AppendItem(L"Recent", 0, mRecent);
        mFile->AppendItem(L"Quit", 2);
        mEdit->AppendItem(L"Cut", 3);
        mEdit->AppendItem(L"Copy", 4);
        mEdit->AppendItem(L"Paste", 5);
        mBar->AppendItem(L"File", 0, mFile);
        mBar->AppendItem(L"Edit", 0, mEdit);
    }
    ~MenuActionTest() override { ActionPlayer::ShutDown(); }

    OS_MenuPtr mBar = CreateOSMenu(), mFile = CreateOSMenu(), mEdit = CreateOSMenu(), mRecent = CreateOSMenu();
};

TEST_F(MenuActionTest, KeyStrokes)
{
    const std::vector<std::pair<int, short>> kBarStart{kAltDown, kSpace, kAltUp, kRight};
    const auto concat = [](std::vector<std::pair<int, short>> a, std::vector<std::pair<int, short>> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const struct {
        const char* name;
        OS_MenuPtr menu;
        MultiMenuItemId path;
        bool isMenuBar;
        bool result;
        std::vector<std::pair<int, short>> strokes;
    } kCases[] = {
        {"third item of the first bar menu", mBar, Path({L"Edit", L"Paste"}), true, true,
         concat(kBarStart, {kRight, kDown, kDown, kEnter})},
        // A separator takes no stroke; Right opens the submenu of a menu's item.
        {"into a submenu", mBar, Path({L"File", L"Recent", L"Two"}), true, true,
         concat(kBarStart, {kDown, kRight, kDown, kEnter})},
        {"a context menu of two steps", mFile, Path({L"Recent", L"One"}), false, true, {kDown, kDown, kRight, kEnter}},
        {"a missing item", mFile, Path({L"Recent", L"Three"}), false, false, {kDown, kDown, kRight}},
        {"no path", mFile, Path({}), false, false, {kDown}},
    };
    for (const auto& test : kCases) {
        KeyStrokeList strokes;
        EXPECT_EQ(MenuAction::GetKeyStrokesToPickMenuItem(*test.menu, test.path, strokes, test.isMenuBar), test.result)
            << test.name;
        EXPECT_EQ(Strokes(strokes), test.strokes) << test.name;
    }

    // Past a first bar menu whose first item opens a submenu, Right goes into it before moving on.
    const OS_MenuPtr bar = CreateOSMenu(), first = CreateOSMenu(), nested = CreateOSMenu(), second = CreateOSMenu();
    nested->AppendItem(L"Deep", 20);
    first->AppendItem(L"Nested", 0, nested);
    second->AppendItem(L"A", 21);
    second->AppendItem(L"B", 22);
    bar->AppendItem(L"First", 0, first);
    bar->AppendItem(L"Second", 0, second);
    KeyStrokeList strokes;
    ASSERT_TRUE(MenuAction::GetKeyStrokesToPickMenuItem(*bar, Path({L"Second", L"B"}), strokes, true));
    EXPECT_EQ(Strokes(strokes), concat(kBarStart, {kRight, kRight, kDown, kEnter}));
}

TEST_F(MenuActionTest, Queries)
{
    bool flag = false;
    EXPECT_TRUE(MenuAction::IsAMenu(*mBar, Path({L"File", L"Recent"}), flag));
    EXPECT_TRUE(flag);
    flag = false;
    EXPECT_TRUE(MenuAction::IsAMenu(*mBar, Path({L"File", L"Quit"}), flag));
    EXPECT_FALSE(flag);
    std::int32_t index = 0;
    EXPECT_TRUE(MenuAction::GetIndex(*mBar, Path({L"File", L"Quit"}), index));
    EXPECT_EQ(index, 3);
    EXPECT_FALSE(MenuAction::GetIndex(*mBar, Path({L"File", L"None"}), index));
    EXPECT_EQ(index, -1);
    std::uint32_t command = 0;
    EXPECT_TRUE(MenuAction::GetCommandId(*mBar, Path({L"Edit", L"Copy"}), command));
    EXPECT_EQ(command, 4u);
    UTF16String text;
    EXPECT_FALSE(MenuAction::GetString(*mBar, Path({}), text));
    EXPECT_FALSE(MenuAction::Exists(*mBar, Path({L"Gone", L"Copy"})));
}

TEST_F(MenuActionTest, PlayQueuesTheStrokesOrFailsWithoutSending)
{
    FakeInput input;
    ContextMenuItemAction action;
    action.SetMenuIdentifier(Path({L"Recent", L"One"}));
    EXPECT_FALSE(action.Play()); // no context menu is open
    EXPECT_FALSE(ActionPlayer::IsPlaying());

    // With the menu open the strokes go to the front of the player's queue, 0.1 seconds apart, and play starts.
    ActionPlayer::SetCurrentContextMenu(utility::GetPlatformMenu(*mFile));
    ActionPlayer::GetInstance().AppendActions({MakeRef<KeyboardAction>(KeyboardAction::kNone, 'A')});
    const bool played = action.Play();
    ActionPlayer::SetCurrentContextMenu(nullptr);
    EXPECT_TRUE(played);
    EXPECT_TRUE(ActionPlayer::IsPlaying());
    EXPECT_EQ(ActionPlayer::GetInstance().GetQueueSize(), 5u);
    ASSERT_TRUE(PumpUntil([] { return !ActionPlayer::IsPlaying(); }));
    std::vector<std::pair<WORD, DWORD>> keys;
    for (const INPUT& record : input.sent)
        keys.emplace_back(record.ki.wVk, record.ki.dwFlags & (KEYEVENTF_KEYUP | KEYEVENTF_EXTENDEDKEY));
    constexpr DWORD kExtended = KEYEVENTF_EXTENDEDKEY;
    constexpr DWORD kUp = KEYEVENTF_KEYUP;
    EXPECT_THAT(
        keys,
        ElementsAre(std::pair<WORD, DWORD>(VK_DOWN, kExtended), std::pair<WORD, DWORD>(VK_DOWN, kExtended | kUp),
                    std::pair<WORD, DWORD>(VK_DOWN, kExtended), std::pair<WORD, DWORD>(VK_DOWN, kExtended | kUp),
                    std::pair<WORD, DWORD>(VK_RIGHT, kExtended), std::pair<WORD, DWORD>(VK_RIGHT, kExtended | kUp),
                    std::pair<WORD, DWORD>(VK_RETURN, 0), std::pair<WORD, DWORD>(VK_RETURN, kUp)));
}

TEST_F(MenuActionTest, ScriptForm)
{
    auto bar = MakeRef<MenuItemAction>();
    MenuItemIdList steps{MakeRef<MenuItemStringId>(L"File"), MakeRef<MenuItemIndexId>(2),
                         MakeRef<MenuItemStringId>(L"Two")};
    bar->SetMenuIdentifier(MultiMenuItemId(steps));
    auto context = MakeRef<ContextMenuItemAction>();
    context->SetMenuIdentifier(Path({L"&Cut"}));
    qelcore::proplist::PropList script;
    ASSERT_TRUE(ActionSerializer::WriteScript({bar, context}, ActionSerializer::StandardHeader(), script));
    const auto* location = script.GetSubList("EventList")
                               ->GetSubList("Event-001")
                               ->GetSubList("MenuItemAction")
                               ->GetSubList("MenuLocation");
    ASSERT_NE(location, nullptr);
    EXPECT_TRUE(location->HasKey("MenuItemID1"));
    EXPECT_FALSE(location->HasKey("MenuItemID2")); // no title, but its number is used up
    EXPECT_TRUE(location->HasKey("MenuItemID3"));

    ActionList read;
    ActionSerializer::ScriptHeaderData header;
    ASSERT_TRUE(ActionSerializer::ReadScript(script, read, header));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(dynamic_cast<MenuItemAction&>(*read[0]).GetMenuIdentifier().GetMenuItemIdList().size(), 1u);
    const auto readContext = dynamic_cast<ContextMenuItemAction&>(*read[1]).GetMenuIdentifier();
    EXPECT_EQ(dynamic_cast<MenuItemStringId&>(*readContext.GetFinalItemId()).GetValue(), L"&Cut");
}

} // namespace
} // namespace qelui::automateui
