// A pick in a window's menu bar, recorded from real input and played back.

#include <qelui/automation/actions/ActionSerializer.h>
#include <qelui/automation/actions/MenuAction.h>
#include <qelui/automation/player/ActionPlayer.h>
#include <qelui/automation/recorder/ActionRecorder.h>
#include <qelui/ui/input/OS_Event.h>
#include <qelui/ui/menu/OS_Menu.h>

#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

namespace qelui::automateui {
namespace {

using namespace qelui::testing;
using qelcore::utility::MakeRef;
using utility::CreateOSMenu;
using utility::OS_MenuPtr;

constexpr unsigned long kTwoCommand = 12;

/// A window with File: Open, Recent > (One, Two), and Edit: Cut, that keeps the commands of its menu bar.
class MenuBarWindow : public TestWindow {
public:
    explicit MenuBarWindow(const Rect32& frame) : TestWindow(frame, WS_CAPTION | WS_SYSMENU)
    {
        UI_SetNodeID("MenuBar");
        recent->AppendItem(L"One", 11);
        recent->AppendItem(L"Two", kTwoCommand);
        file->AppendItem(L"Open", 1);
        file->AppendItem(L"Recent", 0, recent);
        edit->AppendItem(L"Cut", 3);
        bar->AppendItem(L"File", 0, file);
        bar->AppendItem(L"Edit", 0, edit);
        SetMenu(GetPlatformWindow(), utility::GetPlatformMenu(*bar));
        DrawMenuBar(GetPlatformWindow());
        UI_Activate();
        PumpUntilSettled();
    }
    ~MenuBarWindow() override
    {
        if (const HWND window = GetPlatformWindow(/*required=*/false))
            SetMenu(window, nullptr); // the menus are the window's owners' to destroy
    }

    void UI_HandleOSEvent(ui::OS_Event* event) override
    {
        constexpr WORD kFromMenu = 0;
        if (event->GetMsg() == WM_COMMAND && HIWORD(event->GetWParam()) == kFromMenu)
            commands.push_back(LOWORD(event->GetWParam()));
        TestWindow::UI_HandleOSEvent(event);
    }

    OS_MenuPtr bar = CreateOSMenu(), file = CreateOSMenu(), edit = CreateOSMenu(), recent = CreateOSMenu();
    std::vector<unsigned long> commands;
};

class MenuBarPlayTest : public UITest {
protected:
    ~MenuBarPlayTest() override
    {
        ActionRecorder::ShutDown();
        ActionPlayer::ShutDown();
        DeleteFileW(mPath.c_str());
    }
    UTF16String mPath = [] {
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        return UTF16String(folder) + L"menu-bar-session.xml";
    }();
};

TEST_F(MenuBarPlayTest, APickInTheMenuBarIsRecordedByItsTitlesAndPlaysAsKeys)
{
    const ModalWatchdog watchdog;
    {
        const auto owner = MakeRef<MenuBarWindow>(Rect32(100, 100, 300, 200));
        MenuBarWindow& window = *owner;
        ActionRecorder::GetInstance().StartRecording(mPath);
        // Wine's menu loop does not walk a menu bar by keys reliably, so the pick arrives as the system sends it.
        PostMessageW(window.GetPlatformWindow(), WM_COMMAND, MAKEWPARAM(kTwoCommand, 0), 0);
        ASSERT_TRUE(PumpUntil([&] { return !window.commands.empty(); }));
        ActionRecorder::GetInstance().EndRecording(/*discard=*/false);
    }

    ActionList script;
    ASSERT_TRUE(ActionSerializer().Deserialize(mPath, script));
    boost::intrusive_ptr<MenuItemAction> pick;
    for (const ActionPtr& action : script) {
        if (auto* menu = dynamic_cast<MenuItemAction*>(action.get()))
            pick = menu;
    }
    ASSERT_TRUE(pick);
    ASSERT_FALSE(pick->GetNodeIdentifier().empty());
    EXPECT_EQ(pick->GetNodeIdentifier().front().GetID(), "MenuBar");
    std::vector<UTF16String> titles;
    const MultiMenuItemId item = pick->GetMenuIdentifier();
    for (const MenuItemIdPtr& step : item.GetMenuItemIdList()) {
        const auto* title = dynamic_cast<const MenuItemStringId*>(step.get());
        titles.push_back(title ? title->GetValue() : L"?");
    }
    EXPECT_THAT(titles, ::testing::ElementsAre(L"File", L"Recent", L"Two"));

    // Played into a new window elsewhere: Alt and space open the system menu, Right goes on to "File", and the
    // strokes walk to the item.
    const auto owner = MakeRef<MenuBarWindow>(Rect32(320, 160, 300, 200));
    MenuBarWindow& window = *owner;
    KeyStrokeList strokes;
    ASSERT_TRUE(MenuAction::GetKeyStrokesToPickMenuItem(*window.bar, pick->GetMenuIdentifier(), strokes,
                                                        /*isMenuBar=*/true));
    std::vector<std::pair<int, short>> kinds;
    for (const auto& stroke : strokes)
        kinds.emplace_back(stroke->GetActionType(), stroke->GetKeyboardCode());
    constexpr int kStroke = KeyboardAction::kKeyStroke;
    EXPECT_THAT(kinds,
                ::testing::ElementsAre(
                    std::pair<int, short>(KeyboardAction::kKeyDown, VK_MENU), std::pair<int, short>(kStroke, VK_SPACE),
                    std::pair<int, short>(KeyboardAction::kKeyUp, VK_MENU), std::pair<int, short>(kStroke, -VK_RIGHT),
                    std::pair<int, short>(kStroke, -VK_DOWN), std::pair<int, short>(kStroke, -VK_RIGHT),
                    std::pair<int, short>(kStroke, -VK_DOWN), std::pair<int, short>(kStroke, VK_RETURN)));
    ActionPlayer& player = ActionPlayer::GetInstance();
    player.LoadActionsFromFile(mPath);
    player.StartPlaying();
    ASSERT_TRUE(PumpUntil([] { return !ActionPlayer::IsPlaying(); }));
    PumpUntilSettled();
    // Wine's menu loop takes Alt and space to the system menu but does not go on to the bar, so whether the window
    // gets the command is not asserted here; the play ends, and leaves no menu loop running (the watchdog).
}

} // namespace
} // namespace qelui::automateui
