// stress SEED COUNT [PAGE]

#include "CrashReport.h"
#include "Monkey.h"

#include <qelui/testing/GdiObjectCount.h>
#include <qelui/testing/StopSignal.h>
#include <qelui/testing/UITest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace qelui::stress {
namespace {

using gallery::PageEntry;
using namespace std::chrono_literals;

constexpr long kEventsPerVisit = 250;
constexpr long kEventsPerProgressLine = 10'000;
constexpr auto kLongestEvent = 60s;

unsigned sSeed = 0;
std::atomic<long> sEventNumber = 0;
std::atomic<const PageEntry*> sPage = nullptr;

void PrintPosition()
{
    const StdString page = sPage ? UTF16to8(UTF16String(sPage.load()->name)) : "none";
    std::fprintf(stderr, "[  FAILED  ] seed %u, event %ld, page %s\n", sSeed, sEventNumber.load(), page.c_str());
}

[[noreturn]] void Fail(const std::string& reason)
{
    std::fprintf(stderr, "%s\n", reason.c_str());
    PrintPosition();
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

/// Fails the run when no event has come for a long while.
class HangWatchdog {
public:
    HangWatchdog() = default;
    HangWatchdog(const HangWatchdog&) = delete;
    HangWatchdog& operator=(const HangWatchdog&) = delete;
    ~HangWatchdog()
    {
        mStop.Raise();
        mThread.join();
    }

private:
    void Watch()
    {
        for (long seen = sEventNumber;; seen = sEventNumber) {
            if (mStop.WaitFor(kLongestEvent))
                return;
            if (sEventNumber == seen)
                Fail("The program hangs.");
        }
    }

    testing::StopSignal mStop;
    std::thread mThread{[this] { Watch(); }};
};

/// Runs from whichever message loop is the innermost, and closes the menu or dialog that an event has opened.
void CALLBACK DismissModalLoops(HWND, UINT, UINT_PTR, DWORD)
{
    EndMenu();
    const auto closeIfDialog = [](HWND window, LPARAM) -> BOOL {
        const bool isGallery = dynamic_cast<gallery::GalleryWindow*>(ui::OS_Window::UI_GetWindow(window));
        if (!isGallery && IsWindowVisible(window) && IsWindowEnabled(window) &&
            ui::UI_NodeManager::Get()->HasModalWindow())
            PostMessageW(window, WM_CLOSE, 0, 0);
        return TRUE;
    };
    EnumThreadWindows(GetCurrentThreadId(), closeIfDialog, 0);
}

void Run(unsigned seed, long eventCount, const std::vector<const PageEntry*>& pages)
{
    Monkey monkey(seed);
    for (long event = 0; event < eventCount; sEventNumber = ++event) {
        if (event % kEventsPerVisit == 0) {
            sPage = pages[(seed + static_cast<std::size_t>(event / kEventsPerVisit)) % pages.size()];
            monkey.OpenPage(*sPage);
        }
        if (event > 0 && event % kEventsPerProgressLine == 0)
            std::fprintf(stderr, "%ld events\n", event);
        monkey.Step();
    }
}

/// The count, with the system's cache of window contexts (and their regions) brought into one and the same state.
int CountSettledGdiObjects()
{
    constexpr std::size_t kMoreThanAreCached = 100;
    testing::PumpMessages();
    std::vector<HDC> contexts(kMoreThanAreCached);
    std::ranges::generate(contexts, [] { return GetDC(nullptr); });
    for (const HDC context : contexts)
        ReleaseDC(nullptr, context);
    return testing::CountGdiObjects();
}

/// Runs the events and answers how many GDI objects they have added.
int RunAndCountGrowth(unsigned seed, long eventCount, const std::vector<const PageEntry*>& pages)
{
    const int before = CountSettledGdiObjects();
    GuardedCall([&] { Run(seed, eventCount, pages); });
    const int growth = CountSettledGdiObjects() - before;
    if (const std::size_t nodes = ui::UI_Node::GetLiveNodeCount())
        Fail(std::to_string(nodes) + " nodes are left over.");
    return growth;
}

void Main(unsigned seed, long eventCount, const std::vector<const PageEntry*>& pages)
{
    constexpr UINT kDismissalMilliseconds = 100;
    sSeed = seed;
    testing::SetCrashContextPrinter(PrintPosition);
    qelcore::config::ErrorManager::Get().SetReporter([](const qelcore::config::Error& error) { Fail(error.what()); });
    testing::GetNodeManager().EnableMnemonics();
    const HangWatchdog watchdog;
    SetTimer(nullptr, 0, kDismissalMilliseconds, DismissModalLoops);

    // The system and the library keep fonts and cursors for good. Such a cache fills once, while a leak leaks again; so
    // a short run over every page comes first, and a run that has added objects all the same is repeated.
    RunAndCountGrowth(seed, std::min(eventCount, kEventsPerVisit * static_cast<long>(pages.size())), pages);
    if (RunAndCountGrowth(seed, eventCount, pages) > 0) {
        std::fputs("GDI objects were added; running the same events again\n", stderr);
        if (const int growth = RunAndCountGrowth(seed, eventCount, pages); growth > 0)
            Fail(std::to_string(growth) + " GDI objects are left over.");
    }
    std::printf("[  PASSED  ] %ld events with seed %u on %zu pages.\n", eventCount, seed, pages.size());
}

} // namespace
} // namespace qelui::stress

int main(int argc, char** argv)
{
    using gallery::PageEntry;
    const PageEntry* const onlyPage = argc == 4 ? PageEntry::Find(qelui::UTF8to16(argv[3])) : nullptr;
    if (argc != 3 && !onlyPage) {
        std::fputs("usage: stress SEED COUNT [PAGE]\n", stderr);
        return EXIT_FAILURE;
    }
    constexpr int kDecimal = 10;
    qelui::stress::Main(std::strtoul(argv[1], nullptr, kDecimal), std::strtol(argv[2], nullptr, kDecimal),
                        onlyPage ? std::vector{onlyPage} : PageEntry::All());
}
