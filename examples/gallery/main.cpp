// gallery [PAGE] [--dark] [--size WIDTHxHEIGHT] [--screenshots FOLDER [--dialogs] [--compare REFERENCES]]
//         [--record SCRIPT | --play SCRIPT]

#include "Pictures.h"
#include "Screenshots.h"
#include "frame/GalleryWindow.h"

#include <qelui/automation/player/ActionPlayer.h>
#include <qelui/automation/recorder/ActionRecorder.h>
#include <qelui/controls/dialog_host/PrefManager.h>
#include <qelui/platform/win32/StartupShutdownGdiPlus.h>
#include <qelui/ui/node/OS_NodeManager.h>

#include <ole2.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace gallery {
namespace {

// ParseOptions fills this in and Run only reads it. An empty optional means that its option was
// not given.
struct Options {
    // Null when no page was named: the window then opens on the first entry of PageEntry::All(),
    // and a screenshot run takes every entry instead of one.
    const PageEntry* page = nullptr;
    bool dark = false;
    std::optional<std::filesystem::path> screenshotFolder;
    /// Screenshots of the dialogs and popups alone, not of the pages.
    bool dialogsOnly = false;
    /// Pictures to compare the screenshots with.
    std::optional<std::filesystem::path> referenceFolder;
    /// The client area's size, for looking at a page that has to follow the window.
    std::optional<SIZE> size;
    /// A script to record the session into, or to play.
    std::optional<std::filesystem::path> recordScript;
    std::optional<std::filesystem::path> playScript;
};

SIZE ParseSize(std::wstring_view text)
{
    // The view need not end in a null character, which swscanf relies on, so it reads from a copy.
    // "800x600" yields two numbers; "800" yields only one and is refused, as are zero and negative
    // sizes such as "0x600".
    SIZE size{};
    if (swscanf(std::wstring(text).c_str(), L"%ldx%ld", &size.cx, &size.cy) != 2 || size.cx <= 0 || size.cy <= 0)
        throw std::invalid_argument("--size takes WIDTHxHEIGHT, such as 800x600");
    return size;
}

/// Gives the window a client area of that size, where it stands.
void ResizeClientArea(OS_Window& window, SIZE size)
{
    const HWND handle = window.GetPlatformWindow(/*required=*/true);
    // AdjustWindowRectEx grows the rectangle outwards from the client area, so left and top
    // usually turn negative. With borders of 8 on both sides, a client width of 800 becomes -8 to
    // 808, which is why the outer width is right minus left, 816, and not right alone.
    RECT frame{0, 0, size.cx, size.cy};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(handle, GWL_STYLE)), /*bMenu=*/FALSE,
                       static_cast<DWORD>(GetWindowLongW(handle, GWL_EXSTYLE)));
    SetWindowPos(handle, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// An option that takes a value matches only when another argument follows it. As the last argument
// it falls through to the page lookup and is treated as a page name. When an option or a page is
// given twice, the later one wins.
Options ParseOptions(std::span<wchar_t*> arguments)
{
    Options options;
    for (auto next = arguments.begin(); next != arguments.end(); ++next) {
        const std::wstring_view argument = *next;
        if (argument == L"--dark") {
            options.dark = true;
        } else if (argument == L"--size" && next + 1 != arguments.end()) {
            options.size = ParseSize(*++next);
        } else if (argument == L"--screenshots" && next + 1 != arguments.end()) {
            options.screenshotFolder = *++next;
        } else if (argument == L"--dialogs") {
            options.dialogsOnly = true;
        } else if (argument == L"--record" && next + 1 != arguments.end()) {
            options.recordScript = *++next;
        } else if (argument == L"--play" && next + 1 != arguments.end()) {
            options.playScript = *++next;
        } else if (argument == L"--compare" && next + 1 != arguments.end()) {
            options.referenceFolder = *++next;
        } else if (options.page = PageEntry::Find(argument); !options.page) {
            UTF16String problem = L"There is no page \"" + UTF16String(argument) + L"\". The pages are:";
            for (const PageEntry* entry : PageEntry::All())
                problem.append(L" ").append(entry->name);
            throw std::invalid_argument(UTF16to8(problem));
        }
    }
    // Checked after the loop, so that the options may come in any order.
    if ((options.referenceFolder || options.dialogsOnly) && !options.screenshotFolder)
        throw std::invalid_argument("--compare and --dialogs need --screenshots");
    if (options.recordScript && options.playScript)
        throw std::invalid_argument("--record and --play go one at a time");
    return options;
}

struct NodeManager : OS_NodeManager {};

/// Starts the recording or the play that the options ask for, and tells of it in the status line. The exit that
/// it answers ends both before the window goes, since neither may outlive the program's windows.
ScExit<std::function<void()>> StartAutomation(GalleryWindow& window, const Options& options)
{
    using qelui::automateui::ActionPlayer;
    using qelui::automateui::ActionRecorder;
    // Asks both classes for their state when it is called instead of being told what changed, so
    // one function serves recording and playing alike. It holds the window by reference and must
    // be emptied before the window goes.
    const auto noteState = qelcore::utility::MakeSharedFunction([&window] {
        if (ActionRecorder::IsRecording())
            window.SetStatusNote(L"Recording; closing the window saves the script.");
        else if (ActionPlayer::IsPlaying())
            window.SetStatusNote(L"Playing the script.");
        else
            window.SetStatusNote(L"The script has ended.");
    });
    // The function is registered before the start, so that the change which starting brings about
    // can already reach the status line.
    if (options.recordScript) {
        ActionRecorder::NotifyWhenChanged(noteState);
        ActionRecorder::GetInstance().StartRecording(options.recordScript->wstring());
    } else if (options.playScript) {
        ActionPlayer::NotifyWhenChanged(noteState);
        ActionPlayer& player = ActionPlayer::GetInstance();
        player.LoadActionsFromFile(options.playScript->wstring());
        player.StartPlaying();
    }
    // The order matters. Emptying the shared function first keeps the endings below from writing
    // to the window; a running recording is then ended with its actions kept, and only after that
    // is each class shut down. The shutdowns run even when neither option was given.
    return ScExit<std::function<void()>>([noteState] {
        noteState->clear();
        if (ActionRecorder::IsRecording())
            ActionRecorder::GetInstance().EndRecording(/*discard=*/false);
        ActionRecorder::ShutDown();
        if (ActionPlayer::IsPlaying())
            ActionPlayer::GetInstance().EndPlaying();
        ActionPlayer::ShutDown();
    });
}

/// Where the gallery keeps what it remembers from one run to the next.
std::filesystem::path GetSettingsFolder()
{
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    return local ? std::filesystem::path(local) : std::filesystem::temp_directory_path();
}

// The locals are destroyed in the reverse of their order here, also when an exception leaves the
// function: automation ends first, then the positions are finalized, then this reference to the
// window goes, then the node manager, GDI+ and OLE. Keep that order when adding a step.
void Run(const Options& options)
{
    if (options.screenshotFolder)
        StopTime();
    OleInitialize(nullptr);
    const ScExit uninitializeOle([] { OleUninitialize(); });
    const utility::StartupShutdownGdiPlus gdiPlus;
    OS_Window::UI_Initialize(GetModuleHandleW(nullptr));
    NodeManager manager;
    manager.EnableMnemonics();

    const auto window = MakeRef<GalleryWindow>();
    window->SetDark(options.dark);
    window->OpenPage(options.page ? *options.page : *PageEntry::All().front());
    window->UI_Show(true);
    window->UI_Activate();
    if (options.size)
        ResizeClientArea(*window, *options.size);

    // A screenshot run does not load remembered settings, so what earlier runs stored cannot reach
    // the pictures this way.
    if (!options.screenshotFolder)
        PrefManager::Initialize(GetSettingsFolder().wstring(), /*reset=*/false);
    const ScExit savePositions([] { PrefManager::Finalize(); });

    if (options.screenshotFolder) {
        std::vector<const PageEntry*> pages;
        for (const PageEntry* entry : PageEntry::All()) {
            if (!options.page || entry == options.page)
                pages.push_back(entry);
        }
        std::vector<Picture> pictures;
        for (const PageEntry* entry : pages) {
            std::vector<Picture> taken =
                SaveScreenshots(*window, *entry, *options.screenshotFolder, options.dialogsOnly);
            pictures.insert(pictures.end(), taken.begin(), taken.end());
        }
        // ComparePictures returns true when there are differences. The pictures count as the full
        // set only if no page was named and the pages were taken too, not the dialogs alone.
        // Throwing instead of exiting lets the guards above clean up.
        if (options.referenceFolder && ComparePictures(pictures, /*allPages=*/!options.page && !options.dialogsOnly,
                                                       *options.screenshotFolder, *options.referenceFolder))
            throw std::runtime_error("The pictures differ from their references");
        // Leaves before the automation and the message loop, so --record and --play have no effect
        // together with --screenshots.
        return;
    }
    const ScExit endAutomation = StartAutomation(*window, options);
    // GetMessageW returns 0 for WM_QUIT and -1 on failure, so the test for more than 0 ends the
    // loop on both; a plain truth test would go on after a failure.
    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace
} // namespace gallery

int wmain(int argc, wchar_t** argv)
{
    int status = EXIT_SUCCESS;
    // Set before the arguments are parsed, so that a mistake in them is reported in the same way
    // as a failure in Run. It writes to the local status, which becomes the exit code.
    qelcore::config::ErrorManager::Get().SetReporter([&status](const qelcore::config::Error& error) {
        std::fprintf(stderr, "gallery: %s\n", error.what());
        status = EXIT_FAILURE;
    });
    // Parsing happens inside the guarded call because ParseOptions throws on bad input. The span
    // starts at argv + 1 to leave out the program's name.
    qelui::GuardedCall([&] { gallery::Run(gallery::ParseOptions({argv + 1, argv + argc})); });
    return status;
}
