// The gallery program itself, run with --record and closed by each way that a user or the system closes a window: the
// script is written every time.

#include <qelui/automation/actions/ActionSerializer.h>

#include <qelui/core/utility/ScExit.h>
#include <qelui/platform/Types.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <filesystem>
#include <functional>
#include <ostream>

namespace qelui::controls {
namespace {

using qelcore::utility::ScExit;

constexpr DWORD kStartTimeout = 60000;
constexpr DWORD kExitTimeout = 30000;
constexpr DWORD kPollInterval = 100;

std::filesystem::path ProgramFolder()
{
    std::array<wchar_t, MAX_PATH> path{};
    GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    return std::filesystem::path(path.data()).parent_path();
}

/// The shown top-level window of the process, or null.
HWND FindShownWindow(DWORD processID)
{
    struct Search {
        DWORD processID;
        HWND found = nullptr;
    } search{processID};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != search.processID || !IsWindowVisible(window) || GetWindow(window, GW_OWNER))
                return TRUE;
            search.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

/// Presses and releases keys as the user does, through the system's input.
void PressKeys(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (const WORD key : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    for (auto key = keys.end(); key != keys.begin();) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *--key;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    for (INPUT& input : inputs) {
        SendInput(1, &input, sizeof(INPUT));
        Sleep(kPollInterval / 2);
    }
}

struct CloseWay {
    const char* name;
    std::function<void(HWND)> close;
    /// The session's end leaves the process running when no system ends it; the test then closes the window.
    bool processGoesOn = false;
};

void PrintTo(const CloseWay& way, std::ostream* out)
{
    *out << way.name;
}

class GalleryRecordingTest : public ::testing::TestWithParam<CloseWay> {
protected:
    ~GalleryRecordingTest() override { DeleteFileW(mScript.c_str()); }

    std::wstring mScript = (std::filesystem::temp_directory_path() / L"gallery-closed.xml").wstring();
};

TEST_P(GalleryRecordingTest, EveryWayOfClosingWritesTheScript)
{
    DeleteFileW(mScript.c_str());
    std::wstring command = L"\"" + (ProgramFolder() / L"gallery.exe").wstring() + L"\" --record \"" + mScript + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    const ScExit closeHandles([&] {
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    });
    HWND window = nullptr;
    for (DWORD waited = 0; !window && waited < kStartTimeout; waited += kPollInterval) {
        ASSERT_EQ(WaitForSingleObject(process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the gallery ended";
        window = FindShownWindow(process.dwProcessId);
        if (!window)
            Sleep(kPollInterval);
    }
    ASSERT_TRUE(window) << "the gallery shows no window";
    SetForegroundWindow(window);
    Sleep(kPollInterval * 5);
    // Something to record: the welcome page's keyboard focus moves on.
    PressKeys({VK_TAB});

    GetParam().close(window);
    if (GetParam().processGoesOn) {
        std::error_code error;
        for (DWORD waited = 0; !std::filesystem::exists(mScript, error) && waited < kExitTimeout;
             waited += kPollInterval)
            Sleep(kPollInterval);
        EXPECT_TRUE(std::filesystem::exists(mScript, error)) << "written while the window still hears the end";
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    ASSERT_EQ(WaitForSingleObject(process.hProcess, kExitTimeout), WAIT_OBJECT_0) << "the gallery did not end";
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    EXPECT_EQ(status, 0u);

    automateui::ActionList script;
    ASSERT_TRUE(automateui::ActionSerializer().Deserialize(mScript, script)) << "no script";
    EXPECT_FALSE(script.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Closes, GalleryRecordingTest,
    ::testing::Values(CloseWay{"AltF4", [](HWND) { PressKeys({VK_MENU, VK_F4}); }},
                      CloseWay{"SystemMenu", [](HWND window) { PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }},
                      CloseWay{"CloseMessage", [](HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); }},
                      CloseWay{"SessionEnd",
                               [](HWND window) {
                                   SendMessageW(window, WM_QUERYENDSESSION, 0, 0);
                                   SendMessageW(window, WM_ENDSESSION, TRUE, 0);
                               },
                               /*processGoesOn=*/true}),
    [](const ::testing::TestParamInfo<CloseWay>& info) { return std::string(info.param.name); });

} // namespace
} // namespace qelui::controls
