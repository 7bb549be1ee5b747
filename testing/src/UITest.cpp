#include <qelui/testing/UITest.h>

#include <qelui/platform/win32/StartupShutdownGdiPlus.h>
#include <qelui/ui/node/OS_NodeManager.h>

#include <ole2.h>

namespace qelui::testing {

namespace {

class NodeManager : public ui::OS_NodeManager {};

/// What a host sets up before its first node.
struct Host {
    Host()
    {
        OleInitialize(nullptr);
        ui::OS_Window::UI_Initialize(GetModuleHandleW(nullptr));
    }
    ~Host() { OleUninitialize(); }

    utility::StartupShutdownGdiPlus gdiPlus;
    NodeManager manager;
};

std::optional<Host> sHost;

/// Ends the host after the last test, and so before any DLL unloads.
class HostShutdown : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest&) override { sHost.reset(); }
};

} // namespace

ui::UI_NodeManager& GetNodeManager()
{
    if (!sHost) {
        sHost.emplace();
        ::testing::UnitTest::GetInstance()->listeners().Append(new HostShutdown);
    }
    return sHost->manager;
}

UITest::UITest() : mNodesBefore(ui::UI_Node::GetLiveNodeCount())
{
    // A window that appears under the pointer gets a mouse move that no test has asked for.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    PumpUntilSettled();
    mManager.SetApplicationFrontmost(true);
}

UITest::~UITest()
{
    mManager.EndActiveCaptures(/*cancel=*/true);
    PumpUntilSettled();
    EXPECT_EQ(ui::UI_Node::GetLiveNodeCount(), mNodesBefore) << "The test leaves nodes alive.";
}

} // namespace qelui::testing
