// stress SEED COUNT [PAGE]

#include "CrashReport.h"
#include "Monkey.h"
#include "RaiseTrace.h"

#include <qelui/drawing/resources/CursorID.h>
#include <qelui/drawing/resources/ResourceManager.h>
#include <qelui/testing/GdiObjectCount.h>
#include <qelui/testing/ProgressWatchdog.h>
#include <qelui/testing/UITest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace qelui::stress {
namespace {

using gallery::PageEntry;
using namespace std::chrono_literals;

constexpr long kEventsPerVisit = 250;
constexpr long kEventsPerProgressLine = 10'000;
constexpr auto kLongestEvent = 60s;

unsigned sSeed = 0;
std::atomic<long> sEventNumber = 0;
testing::ProgressWatchdog::Counter sEventsDone = 0;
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
        ++sEventsDone;
    }
}

/// Makes, once, what the system and the library make on first use and keep for good, so that a run that first needs
/// one of them counts no growth: the system's brushes of its colours, which it makes as windows first ask for them,
/// and the library's and the system's cursors (the pictures page shows them all, and a click on its link in the side
/// bar opens it from any page).
void FillLastingCaches()
{
    for (int index = 0; index <= COLOR_MENUBAR; ++index)
        GetSysColorBrush(index);
    const HCURSOR earlier = GetCursor();
    for (int cursor = utility::kCursorArrow; cursor <= utility::kCursorThinCross; ++cursor)
        ui::UI_NodeManager::Get()->GetResourceManager()->DisplayCursor(cursor);
    SetCursor(earlier);

    // The system makes the font and the marks of its menus as the first menu shows; the dismissal timer closes it.
    const HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    const HMENU submenu = CreatePopupMenu();
    AppendMenuW(submenu, MF_STRING, 1, L"Item");
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING | MF_CHECKED, 2, L"Checked");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), L"More");
    TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr);
    DestroyMenu(menu);
    DestroyWindow(owner);
}

/// Brings the system's cache of window contexts (and their regions) into one and the same state.
void SettleGdiObjects()
{
    constexpr std::size_t kMoreThanAreCached = 100;
    testing::PumpMessages();
    std::vector<HDC> contexts(kMoreThanAreCached);
    std::ranges::generate(contexts, [] { return GetDC(nullptr); });
    for (const HDC context : contexts)
        ReleaseDC(nullptr, context);
}

/// What a run of the events has added.
struct Growth {
    int count = 0;
    std::string objects; ///< the objects added, one a line, where they can be listed
};

Growth RunAndMeasureGrowth(unsigned seed, long eventCount, const std::vector<const PageEntry*>& pages)
{
    SettleGdiObjects();
    const int countBefore = testing::CountGdiObjects();
    const testing::GdiObjectList before = testing::ListGdiObjects();
    GuardedCall([&] { Run(seed, eventCount, pages); });
    SettleGdiObjects();
    const Growth growth{testing::CountGdiObjects() - countBefore,
                        testing::DescribeAddedGdiObjects(before, testing::ListGdiObjects())};
    if (const std::size_t nodes = ui::UI_Node::GetLiveNodeCount())
        Fail(std::to_string(nodes) + " nodes are left over.");
    return growth;
}

void Main(unsigned seed, long eventCount, const std::vector<const PageEntry*>& pages)
{
    constexpr UINT kDismissalMilliseconds = 100;
    sSeed = seed;
    testing::SetCrashContextPrinter([] {
        PrintRecentRaises();
        PrintPosition();
    });
    TraceRaises();
    qelcore::config::ErrorManager::Get().SetReporter([](const qelcore::config::Error& error) {
        PrintRecentRaises();
        Fail(error.what());
    });
    testing::GetNodeManager().EnableMnemonics();
    // Fails the run when no event has come for a long while.
    const testing::ProgressWatchdog watchdog(sEventsDone, kLongestEvent, [] { Fail("The program hangs."); });
    SetTimer(nullptr, 0, kDismissalMilliseconds, DismissModalLoops);
    FillLastingCaches();

    // The system and the library keep fonts and cursors for good. Such a cache fills once, while a leak leaks again; so
    // the caches that are known are filled, a short run over every page comes first, and a run that has added objects
    // all the same is repeated. The same events take a little other course each time, as timers and the system's
    // windows keep their own time, so a repeat may still meet a cache of the system for the first time: a leak is what
    // every repeat adds to.
    constexpr int kRepeats = 2;
    RunAndMeasureGrowth(seed, std::min(eventCount, kEventsPerVisit * static_cast<long>(pages.size())), pages);
    Growth growth = RunAndMeasureGrowth(seed, eventCount, pages);
    for (int repeat = 1; growth.count > 0; ++repeat) {
        if (repeat > kRepeats)
            Fail(std::to_string(growth.count) + " GDI objects are left over. Added by the last run:\n" +
                 growth.objects);
        std::fprintf(stderr, "%d GDI objects were added; running the same events again. Added:\n%s", growth.count,
                     growth.objects.c_str());
        growth = RunAndMeasureGrowth(seed, eventCount, pages);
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
