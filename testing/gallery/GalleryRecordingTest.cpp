// The gallery program itself, run with --record and closed by each way that a user or the system closes a window: the
// script is written every time.

#include <qelui/automation/actions/ActionSerializer.h>

#include <qelui/core/utility/ScExit.h>
#include <qelui/platform/Types.h>
#include <qelui/testing/MessagePump.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <filesystem>
#include <functional>
#include <ostream>

namespace qelui::controls {
namespace {

using qelcore::utility::ScExit;
using qelui::testing::WaitForDisplay;

constexpr DWORD kStartTimeout = 60000;
constexpr DWORD kExitTimeout = 30000;
constexpr DWORD kPollInterval = 100;
/// How often a state of the gallery is looked at while the test waits for it to change.
constexpr DWORD kLookInterval = 10;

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

/// Looks at a state of the gallery until it holds, or the time is out.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeout)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start >= timeout)
            return false;
        Sleep(kLookInterval);
    }
    return true;
}

/// The window that is active in the input of the window's thread, or null.
HWND ActiveWindowOf(HWND window)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndActive : nullptr;
}

/// Waits until the window's thread has taken all the input and posted messages that wait for it: a window is painted
/// from its loop only once none waits, so the test makes a corner due and waits for its paint. A window that has gone
/// has nothing due.
bool AwaitHandled(HWND window)
{
    const RECT corner{0, 0, 1, 1};
    InvalidateRect(window, &corner, /*bErase=*/FALSE);
    return WaitUntil([window] { return !GetUpdateRect(window, nullptr, /*bErase=*/FALSE); }, kExitTimeout);
}

/// Waits until the gallery has taken what the display says of its window's showing. A window shown under the pointer
/// hears from the display which keys are down there, which is none, and lets go of those that the system holds: an Alt
/// pressed before that word is taken is let go before its F4. The gallery's requests reach the display once its loop
/// has waited, and the display's answers are on their way once it has answered the test's own request. The gallery
/// takes them as it next waits, which a paint that it finds already due may precede, but not the paint after that.
bool AwaitDisplaySettled(HWND window)
{
    constexpr int kPaintsUntilWaited = 2;
    if (!AwaitHandled(window))
        return false;
    WaitForDisplay();
    for (int paint = 0; paint < kPaintsUntilWaited; ++paint) {
        if (!AwaitHandled(window))
            return false;
    }
    return true;
}

/// Presses and releases keys as the user does, through the system's input, each once the window has taken the one
/// before. A held key that the display let go meanwhile fails the test, since a key pressed with it would mean
/// something else.
void PressKeys(HWND window, std::initializer_list<WORD> keys)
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
    std::vector<WORD> held;
    for (INPUT& input : inputs) {
        const bool press = !(input.ki.dwFlags & KEYEVENTF_KEYUP);
        for (const WORD key : held)
            ASSERT_TRUE(!press || GetAsyncKeyState(key) < 0) << "the display let go of the held key " << key;
        SendInput(1, &input, sizeof(INPUT));
        if (press)
            held.push_back(input.ki.wVk);
        else
            held.pop_back();
        ASSERT_TRUE(AwaitHandled(window)) << "the gallery does not take its keys";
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
    // Keys go to the active window of the front one.
    ASSERT_TRUE(
        WaitUntil([&] { return GetForegroundWindow() == window && ActiveWindowOf(window) == window; }, kStartTimeout))
        << "the gallery's window is not active";
    // The gallery records from before its loop starts, which is also where it hears from the display.
    ASSERT_TRUE(AwaitDisplaySettled(window)) << "the gallery's loop does not run";
    // Something to record: the welcome page's keyboard focus moves on. It is taken before a way of closing that posts
    // its message, which would overtake the queued key.
    ASSERT_NO_FATAL_FAILURE(PressKeys(window, {VK_TAB}));

    ASSERT_NO_FATAL_FAILURE(GetParam().close(window));
    if (GetParam().processGoesOn) {
        std::error_code error;
        for (DWORD waited = 0; !std::filesystem::exists(mScript, error) && waited < kExitTimeout;
             waited += kPollInterval)
            Sleep(kPollInterval);
        EXPECT_TRUE(std::filesystem::exists(mScript, error)) << "written while the window still hears the end";
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    ASSERT_EQ(WaitForSingleObject(process.hProcess, kExitTimeout), WAIT_OBJECT_0)
        << "the gallery did not end; its window is " << (GetForegroundWindow() == window ? "" : "not ") << "in front";
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    EXPECT_EQ(status, 0u);

    automateui::ActionList script;
    ASSERT_TRUE(automateui::ActionSerializer().Deserialize(mScript, script)) << "no script";
    EXPECT_FALSE(script.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Closes, GalleryRecordingTest,
    ::testing::Values(CloseWay{"AltF4", [](HWND window) { PressKeys(window, {VK_MENU, VK_F4}); }},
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
