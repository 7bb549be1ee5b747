// gallery [PAGE] [--dark] [--screenshots FOLDER]

#include "Screenshots.h"
#include "frame/GalleryWindow.h"

#include <qelui/controls/dialog_host/PrefManager.h>
#include <qelui/platform/win32/StartupShutdownGdiPlus.h>
#include <qelui/ui/node/OS_NodeManager.h>

#include <ole2.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <stdexcept>

namespace gallery {
namespace {

struct Options {
    const PageEntry* page = nullptr;
    bool dark = false;
    std::optional<std::filesystem::path> screenshotFolder;
};

Options ParseOptions(std::span<wchar_t*> arguments)
{
    Options options;
    for (auto next = arguments.begin(); next != arguments.end(); ++next) {
        const std::wstring_view argument = *next;
        if (argument == L"--dark") {
            options.dark = true;
        } else if (argument == L"--screenshots" && next + 1 != arguments.end()) {
            options.screenshotFolder = *++next;
        } else if (!(options.page = PageEntry::Find(argument))) {
            UTF16String problem = L"There is no page \"" + UTF16String(argument) + L"\". The pages are:";
            for (const PageEntry* entry : PageEntry::All())
                problem.append(L" ").append(entry->name);
            throw std::invalid_argument(UTF16to8(problem));
        }
    }
    return options;
}

struct NodeManager : OS_NodeManager {};

/// Where the gallery keeps what it remembers from one run to the next.
std::filesystem::path GetSettingsFolder()
{
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    return local ? std::filesystem::path(local) : std::filesystem::temp_directory_path();
}

void Run(const Options& options)
{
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

    if (!options.screenshotFolder)
        PrefManager::Initialize(GetSettingsFolder().wstring(), /*reset=*/false);
    const ScExit savePositions([] { PrefManager::Finalize(); });

    if (options.screenshotFolder) {
        for (const PageEntry* entry : PageEntry::All()) {
            if (!options.page || entry == options.page)
                SaveScreenshots(*window, *entry, *options.screenshotFolder);
        }
        return;
    }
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
    qelcore::config::ErrorManager::Get().SetReporter([&status](const qelcore::config::Error& error) {
        std::fprintf(stderr, "gallery: %s\n", error.what());
        status = EXIT_FAILURE;
    });
    qelui::GuardedCall([&] { gallery::Run(gallery::ParseOptions({argv + 1, argv + argc})); });
    return status;
}
