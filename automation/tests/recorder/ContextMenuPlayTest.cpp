#include <qelui/automation/actions/ActionSerializer.h>
#include <qelui/automation/player/ActionPlayer.h>
#include <qelui/automation/recorder/ActionRecorder.h>
#include <qelui/ui/input/RecorderHooks.h>
#include <qelui/ui/menu/OS_Menu.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/node/UI_SubView.h>

#include <qelui/testing/MenuKeys.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

namespace qelui::automateui {
namespace {

using namespace qelui::testing;
using qelcore::utility::MakeRef;
using ui::MouseButton;
using utility::OS_MenuPtr;

constexpr unsigned long kInnerCommand = 42;

/// Opens a context menu with a submenu at a right press, as a host does, and keeps what was chosen. With mnemonics,
/// the host's menu object keeps the "&" of its titles, as menus read from XML do.
class MenuNode : public ui::UI_SubView {
public:
    explicit MenuNode(bool mnemonics = false)
    {
        if (mnemonics) {
            utility::ScAllowAccelerators::Allow(menu, true);
            utility::ScAllowAccelerators::Allow(sub, true);
        }
        sub->AppendItem(L"First", 41);
        sub->AppendItem(mnemonics ? L"&Inner" : L"Inner", kInnerCommand);
        menu->AppendItem(L"Cut", 10);
        menu->AppendItem(mnemonics ? L"&More" : L"More", 0, sub);
    }
    bool UI_DoMouseEvent(ui::UI_Node*, const ui::MouseEvent& event) override
    {
        if (event.IsPress(MouseButton::Right))
            chosen.push_back(ui::UI_DoContextMenu(*menu, *this, event.GetPosition()));
        return true;
    }
    OS_MenuPtr menu = utility::CreateOSMenu();
    OS_MenuPtr sub = utility::CreateOSMenu();
    std::vector<unsigned long> chosen;
};

class ContextMenuPlayTest : public UITest {
protected:
    ~ContextMenuPlayTest() override
    {
        ActionRecorder::ShutDown();
        ActionPlayer::ShutDown();
        DeleteFileW(mPath.c_str());
    }
    UTF16String mPath = [] {
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        return UTF16String(folder) + L"context-menu-session.xml";
    }();

    /// Records a right click and the pick of Inner under More, and plays it into a new window elsewhere; answers
    /// what the played menu chose. `late` plays every step at once, as a machine that runs late catches up.
    std::vector<unsigned long> RecordAndPlayPick(bool mnemonics, bool late = false)
    {
        const ModalWatchdog watchdog;
        {
            const TestWindowPtr window = MakeRef<TestWindow>();
            window->UI_SetNodeID("Menus");
            const auto node = window->Add<MenuNode>({20, 20, 100, 40}, mnemonics);
            node->UI_SetNodeID("Node");
            InputDriver user(*window, InputRoute::System);
            ActionRecorder::GetInstance().StartRecording(mPath);
            const MenuKeys keys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN});
            user.Click(*node, {30, 10}, MouseButton::Right);
            EXPECT_TRUE(PumpUntil([&] { return !node->chosen.empty(); }));
            EXPECT_THAT(node->chosen, ::testing::ElementsAre(kInnerCommand));
            ActionRecorder::GetInstance().EndRecording(/*discard=*/false);
        }
        const TestWindowPtr window = MakeRef<TestWindow>(Rect32(300, 150, 400, 300));
        window->UI_SetNodeID("Menus");
        const auto node = window->Add<MenuNode>({20, 20, 100, 40}, mnemonics);
        node->UI_SetNodeID("Node");
        window->UI_Activate();
        PumpUntilSettled();
        if (late) {
            ActionList script;
            EXPECT_TRUE(ActionSerializer().Deserialize(mPath, script));
            for (const ActionPtr& action : script)
                action->SetTimestamp(0);
            ActionPlayer::GetInstance().AppendActions(script);
        } else {
            ActionPlayer::GetInstance().LoadActionsFromFile(mPath);
        }
        ActionPlayer::GetInstance().StartPlaying();
        EXPECT_TRUE(PumpUntil([] { return !ActionPlayer::IsPlaying(); }));
        PumpUntilSettled();
        return node->chosen;
    }
};

TEST_F(ContextMenuPlayTest, APickInASubmenuPlaysBack)
{
    // The player hears of every open menu, whether or not anything is recorded.
    const auto announce = ui::GetRecorderHooks().currentContextMenu;
    ASSERT_NE(announce, nullptr);
    const OS_MenuPtr probe = utility::CreateOSMenu();
    announce(utility::GetPlatformMenu(*probe));
    EXPECT_EQ(ActionPlayer::GetCurrentContextMenu(), utility::GetPlatformMenu(*probe));
    announce(nullptr);
    EXPECT_THAT(RecordAndPlayPick(/*mnemonics=*/false), ::testing::Contains(kInnerCommand));
}

TEST_F(ContextMenuPlayTest, APickUnderTitlesWithMnemonicsPlaysBack)
{
    EXPECT_THAT(RecordAndPlayPick(/*mnemonics=*/true), ::testing::Contains(kInnerCommand));
}

TEST_F(ContextMenuPlayTest, APickDueWithThePressThatOpensItsMenuWaitsForTheMenu)
{
    // The press reaches the node only after the step that sent it, so the pick is held until the menu is open.
    EXPECT_THAT(RecordAndPlayPick(/*mnemonics=*/false, /*late=*/true), ::testing::ElementsAre(kInnerCommand));
}

} // namespace
} // namespace qelui::automateui
