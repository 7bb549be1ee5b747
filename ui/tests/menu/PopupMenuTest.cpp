/*
 * Tests where popup menus open and what they answer, with real menus on the screen. Opening a menu
 * blocks until it closes, so the keys that drive it are handed to MenuKeys before the click or
 * call that opens it. MenuButton collects what its context menus returned, and tests pump messages
 * until that list has grown. An answer of 0 means a menu closed without a choice, kMenuOffScreen
 * one that was not shown.
 */
#include "menu/MenuPlacement.h"
#include "menu/MenuTest.h"

#include <qelui/testing/GdiObjectCount.h>
#include <qelui/testing/InputDriver.h>
#include <qelui/testing/MenuKeys.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/ModalWatchdog.h>
#include <qelui/testing/TestWindow.h>
#include <qelui/ui/input/RecorderHooks.h>
#include <qelui/ui/menu/PopupMenus.h>
#include <qelui/ui/menu/UI_XMLMenuParser.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <gtest/gtest-spi.h>

#include <atomic>

namespace qelui::ui::menu_tests {
namespace {

using namespace qelui::testing;
using ::testing::ElementsAre;
using utility::CreateOSMenu;
using utility::OS_MenuPtr;

TEST(MenuPlacement, DropsUnderTheLeftEdgeUnlessOnlyTheRightEdgeHasRoom)
{
    struct Case {
        const char* name;
        Rect32 rect;
        long width;
        MenuPlacement placement;
    };
    // Rectangles are x, y, width, height. The menu starts at the left edge while it fits: 800 +
    // 200 = 1000 just does. From 900 it would reach 1100, so its right edge goes to 980 and it
    // spans 780 to 980. Edges outside the work area are pulled in, -30 to 0 and 1030 to 1000. A
    // width of 1200 fits neither way and keeps the left edge.
    constexpr Rect32 kWorkArea{0, 0, 1000, 700};
    const Case cases[] = {
        {"room to the right", {100, 50, 80, 20}, 200, {{100, 70}, TPM_VERTICAL}},
        {"at the right edge", {900, 50, 80, 20}, 200, {{980, 70}, TPM_VERTICAL | TPM_RIGHTALIGN}},
        {"just fits", {800, 50, 80, 20}, 200, {{800, 70}, TPM_VERTICAL}},
        {"starts left of the work area", {-30, 50, 80, 20}, 200, {{0, 70}, TPM_VERTICAL}},
        {"ends right of the work area", {950, 50, 80, 20}, 200, {{1000, 70}, TPM_VERTICAL | TPM_RIGHTALIGN}},
        {"wider than the work area", {900, 50, 80, 20}, 1200, {{900, 70}, TPM_VERTICAL}},
    };
    for (const auto& [name, rect, width, expected] : cases) {
        const MenuPlacement placement = PlaceMenuBelow(rect, width, kWorkArea);
        EXPECT_EQ(placement.anchor, expected.anchor) << name;
        EXPECT_EQ(placement.alignment, expected.alignment) << name;
    }
}

/// Opens a context menu at a right click, as a host does.
class MenuButton : public UI_SubView {
public:
    bool UI_DoMouseEvent(UI_Node*, const MouseEvent& event) override
    {
        if (event.IsPress(MouseButton::Right)) {
            menuWasCounted = false;
            // UI_DoContextMenu returns after the menu has closed, so whether the menu counts as on
            // screen has to be asked by a delayed call that runs while it is open.
            const DelayedCall notice([this] { menuWasCounted = UI_NodeManager::Get()->IsQELPopupMenuOnscreen(); });
            chosen.push_back(UI_DoContextMenu(*menu, *this, event.GetPosition()));
        }
        return true;
    }

    OS_MenuPtr menu;
    // Gets one entry for each menu that has closed, so its size tells a test that the blocking
    // call is over.
    std::vector<unsigned long> chosen;
    std::atomic<bool> menuWasCounted = false;
};

class PopupMenu : public WindowTest {
protected:
    PopupMenu()
    {
        mMenu->AppendItem(L"Cut", 10);
        mMenu->AppendItem(L"Copy", 11);
        mMenu->AppendItem(L"Paste", 12);
        // Both point to the same menu, so an item that a test adds to mMenu also appears in the
        // button's menu.
        mButton->menu = mMenu;
    }

    OS_MenuPtr mMenu = CreateOSMenu();
    boost::intrusive_ptr<MenuButton> mButton = mWindow->Add<MenuButton>({20, 20, 100, 30});
};

// The hook lambdas capture nothing and write to these lists instead. They outlive a test, so the
// test that uses them clears both first.
std::vector<unsigned long> sRecorded;
std::vector<HMENU> sAnnounced;

TEST_F(PopupMenu, ARightClickOpensTheMenuAndAnswersTheChoiceOrNothing)
{
    sRecorded.clear();
    sAnnounced.clear();
    using RecordHook = decltype(RecorderHooks::contextMenuCommand);
    using AnnounceHook = decltype(RecorderHooks::currentContextMenu);
    const ScValue record(GetRecorderHooks().contextMenuCommand,
                         RecordHook([](const utility::OS_Menu&, unsigned long id) { sRecorded.push_back(id); }));
    const ScValue announce(GetRecorderHooks().currentContextMenu,
                           AnnounceHook([](HMENU menu) { sAnnounced.push_back(menu); }));
    const ModalWatchdog watchdog;
    InputDriver driver(*mWindow, InputRoute::System);

    // The keys wait for the notice, which runs from inside the menu's loop.
    MenuKeys choose({VK_DOWN, VK_DOWN, VK_RETURN}, [&] { return mButton->menuWasCounted.load(); });
    driver.Click(*mButton, {30, 10}, MouseButton::Right);
    const RECT shown = choose.MenuRect();
    ASSERT_TRUE(PumpUntil([&] { return mButton->chosen.size() == 1; }));
    // The first Down selects Cut, the second Copy, whose id is 11.
    EXPECT_EQ(mButton->chosen[0], 11u);
    EXPECT_TRUE(mButton->menuWasCounted);
    EXPECT_FALSE(mManager.IsQELPopupMenuOnscreen());
    const Point32 clicked = mButton->UI_LocalToGlobal(Point32(30, 10));
    EXPECT_EQ(shown.left, clicked.x);
    EXPECT_EQ(shown.top, clicked.y);

    MenuKeys dismiss({VK_ESCAPE});
    driver.Click(*mButton, {30, 10}, MouseButton::Right);
    dismiss.Wait();
    ASSERT_TRUE(PumpUntil([&] { return mButton->chosen.size() == 2; }));
    EXPECT_EQ(mButton->chosen[1], 0u);

    EXPECT_THAT(sRecorded, ElementsAre(11u));
    const HMENU handle = utility::GetPlatformMenu(*mMenu);
    // An opening announces the handle and its end announces null, also for the dismissed menu. The
    // command hook above heard of the real choice alone.
    EXPECT_THAT(sAnnounced, ElementsAre(handle, nullptr, handle, nullptr));
}

TEST_F(PopupMenu, AHostsMenusAnswerTheChosenCommand)
{
    const ModalWatchdog watchdog;
    InputDriver driver(*mWindow, InputRoute::System);
    const auto choose = [&](const OS_MenuPtr& menu, std::vector<WORD> keys) {
        mButton->menu = menu;
        // Clearing the list makes a size of 1 mean that this very menu has answered.
        mButton->chosen.clear();
        MenuKeys feeder(std::move(keys));
        driver.Click(*mButton, {30, 10}, MouseButton::Right);
        feeder.Wait();
        EXPECT_TRUE(PumpUntil([&] { return mButton->chosen.size() == 1; }));
        // A failed EXPECT does not leave the lambda, so the list can still be empty here.
        return mButton->chosen.empty() ? 0 : mButton->chosen[0];
    };

    // From the end: the submenu "More", then "Salt & Pepper".
    const OS_MenuPtr hostMenu = utility::menu_tests::MakeHostMenu();
    EXPECT_EQ(choose(hostMenu, {VK_UP, VK_UP, VK_RETURN}), 6u);
    // Right opens the submenu with its first entry selected, so Return takes Deep without another
    // Down.
    EXPECT_EQ(choose(hostMenu, {VK_UP, VK_RIGHT, VK_RETURN}), 7u);

    // The part for another system is absent, so the last entry is the one before it.
    const OS_MenuPtr xmlMenu = CreateOSMenu();
    UI_XMLMenuParser(
        xmlMenu, R"xml(<menudef><menu title="View" bullet="true">
        <menuitem title="Icons" command="icons"/><menuitem title="List" command="list"/></menu>
        <menuitem title="Refresh" command="refresh"/><menuitem title="Services" command="services" os="mac"/>
      </menudef>)xml",
        nullptr, [](const UTF16String& command) -> unsigned long {
            // Were Services kept, it would be the last entry and Up with Return would answer 999
            // instead of 103.
            return command == L"icons" ? 101 : command == L"list" ? 102 : command == L"refresh" ? 103 : 999;
        });
    EXPECT_EQ(choose(xmlMenu, {VK_UP, VK_RETURN}), 103u);
    EXPECT_EQ(choose(xmlMenu, {VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}), 102u);
}

TEST_F(PopupMenu, KeysAreTypedEachOnceTheLastTookEffectAndAKeyThatChangesNothingFails)
{
    const ModalWatchdog watchdog;
    InputDriver driver(*mWindow, InputRoute::System);
    {
        // Three Downs reach Paste and the Up goes back to Copy, so a key that is lost or typed
        // twice ends on another item.
        const MenuKeys keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_UP, VK_RETURN});
        driver.Click(*mButton, {30, 10}, MouseButton::Right);
    }
    ASSERT_TRUE(PumpUntil([&] { return mButton->chosen.size() == 1; }));
    EXPECT_EQ(mButton->chosen[0], 11u);

    // A key that no menu takes is reported, and the menu that it leaves open is closed.
    EXPECT_NONFATAL_FAILURE(
        {
            const MenuKeys keys({VK_DOWN, VK_F13, VK_RETURN});
            driver.Click(*mButton, {30, 10}, MouseButton::Right);
        },
        "did not take key 2 of 3");
    ASSERT_TRUE(PumpUntil([&] { return mButton->chosen.size() == 2; }));
    // The menu was closed without a choice, so the Return listed after F13 picked nothing.
    EXPECT_EQ(mButton->chosen[1], 0u);
}

TEST_F(PopupMenu, ADropDownAtTheRightEdgeOfTheScreenStaysOnIt)
{
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const auto window = MakeRef<TestWindow>(Rect32(screenWidth - 150, 200, 150, 100));
    // The button spans 60 to 140 in a window 150 wide that ends at the screen's edge. That leaves
    // 90 to the right of its left edge, too little for the long item, so the menu must line up
    // with the button's right edge.
    const auto button = window->Add({60, 10, 80, 24});
    mMenu->AppendItem(L"A rather long item that needs room", 13);
    const ModalWatchdog watchdog;

    MenuKeys feeder({VK_UP, VK_RETURN});
    const unsigned long chosen = UI_DoPopupMenu(*mMenu, *button, button->UI_GetLocalRectF(), /*beside=*/false);
    const RECT shown = feeder.MenuRect();
    EXPECT_EQ(chosen, 13u);

    const Rect32 onScreen = button->UI_LocalToGlobal(Rect32(0, 0, 80, 24));
    EXPECT_LE(shown.right, screenWidth);
    EXPECT_GE(shown.left, 0);
    EXPECT_EQ(shown.right, onScreen.Right());
    EXPECT_EQ(shown.top, onScreen.Bottom());
}

TEST_F(PopupMenu, BesideARectangleOpensAtItsRightEdge)
{
    const ModalWatchdog watchdog;
    MenuKeys feeder({VK_ESCAPE});
    EXPECT_EQ(UI_DoPopupMenu(*mMenu, *mButton, {0, 5, 50, 10}, /*beside=*/true), 0u);
    const RECT shown = feeder.MenuRect();
    // The rectangle is 50 wide from 0 and starts 5 down, so its top right corner is at 50, 5.
    const Point32 corner = mButton->UI_LocalToGlobal(Point32(50, 5));
    EXPECT_EQ(shown.left, corner.x);
    EXPECT_EQ(shown.top, corner.y);
}

TEST_F(PopupMenu, ADroppedMenuLeavesNoGdiObjects)
{
    const ModalWatchdog watchdog;
    EXPECT_EQ(CountLeakedGdiObjects([&] {
                  MenuKeys feeder({VK_ESCAPE});
                  UI_DoPopupMenu(*mMenu, *mButton, mButton->UI_GetLocalRectF(), /*beside=*/false);
                  // The feeder has to finish inside the measured lambda, or objects still in use
                  // could be counted as leaked.
                  feeder.Wait();
              }),
              0);
}

TEST_F(PopupMenu, ARectangleOnNoMonitorShowsNothing)
{
    const RectF farAway(-100000, -100000, 50, 20);
    // No keys are queued because no menu may open; one that did would block this call. The answer
    // is a value of its own, so a caller can tell it from a dismissal.
    EXPECT_EQ(UI_DoPopupMenu(*mMenu, *mButton, farAway, /*beside=*/false), kMenuOffScreen);
    EXPECT_FALSE(mManager.IsQELPopupMenuOnscreen());
}

TEST_F(PopupMenu, ANodeInNoWindowHasNoOwnerForTheMenu)
{
    const auto loose = MakeRef<UI_SubView>();
    // Both ways of opening must raise without leaving a menu counted as on screen.
    EXPECT_ANY_THROW(UI_DoContextMenu(*mMenu, *loose, {0, 0}));
    EXPECT_ANY_THROW(UI_DoPopupMenu(*mMenu, *loose, {0, 0, 10, 10}, /*beside=*/false));
    EXPECT_FALSE(mManager.IsQELPopupMenuOnscreen());
}

} // namespace
} // namespace qelui::ui::menu_tests
