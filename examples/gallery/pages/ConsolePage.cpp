/*
 * Puts a debug console on the page and gives it something to show. Build first creates sample
 * debug keys and trace categories, then the console, then actions that switch its view, start
 * tracing threads and run a batch file. The threads and the file belong to objects that the page
 * keeps, so closing the page joins the former and deletes the latter. Actions reach the console
 * through a weak reference and do nothing once it is gone.
 */
#include "frame/Controls.h"

#include <qelui/core/debug/DebugDatabase.h>
#include <qelui/core/debug/Trace.h>
#include <qelui/sharedviews/console/ConsoleView.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/node/UI_WeakNodeRef.h>

#include <windows.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

namespace gallery {
namespace {

using qelui::sharedui::ConsoleView;

constexpr float kConsoleWidth = 600, kConsoleHeight = 400;
constexpr int kTracingThreads = 4;
constexpr int kTextsPerThread = 25;
// Sets the length of a run: 25 texts with a pause of 40 ms each take about one second per thread.
constexpr std::chrono::milliseconds kTracePause{40};

/// Four threads that trace a few lines each, started by the page's button and joined when the page closes.
class Tracers {
public:
    // A std::thread that is destroyed while still joinable ends the program, so the join cannot be
    // left out.
    ~Tracers() { Join(); }

    void Start()
    {
        // A second press waits here for the earlier run, up to about a second, and blocks the
        // caller meanwhile.
        Join();
        for (int t = 0; t < kTracingThreads; ++t) {
            // `t` is copied, since the loop goes on changing it while the thread runs.
            mThreads.emplace_back([t] {
                for (int i = 1; i <= kTextsPerThread; ++i) {
                    // The category names run from gallery.tracer1 to gallery.tracer4 and must
                    // match those that Build gives a volume.
                    QEL_TRACE("gallery.tracer" + std::to_string(t + 1), 3,
                              "Tracer " + std::to_string(t + 1) + " says " + std::to_string(i) + "\r\n");
                    std::this_thread::sleep_for(kTracePause);
                }
            });
        }
    }

private:
    void Join()
    {
        for (std::thread& thread : mThreads)
            thread.join();
        // Leaves the list empty, so joining again, as the destructor does, finds nothing to do.
        mThreads.clear();
    }

    std::vector<std::thread> mThreads;
};

/// The batch file that the page writes into the temporary folder, removed when the page closes.
struct BatchFile {
    BatchFile()
    {
        wchar_t folder[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        // GetTempPathW ends the folder with a backslash, so the name can follow directly.
        path = UTF16String(folder) + L"gallery-console.txt";
        // Binary mode keeps each \r\n as written; text mode would make it \r\r\n. The unnamed
        // stream closes at the end of the statement, so the file is complete before a command
        // reads it.
        std::ofstream(path.c_str(), std::ios::binary) << "con.echo\r\ncon.help\r\ncon.echo off\r\ncon.echo on\r\n";
    }
    ~BatchFile() { DeleteFileW(path.c_str()); }
    UTF16String path;
};

void Build(Page& page)
{
    for (const char* key : {"gallery.Grid", "gallery.animations", "gallery.Logging"})
        qelcore::debug::DebugDatabase::Instance().SetEntry(key, "on");
    for (int t = 1; t <= kTracingThreads; ++t)
        qelcore::debug::SetTraceVolume("gallery.tracer" + std::to_string(t), qelcore::debug::kDefaultTraceVolume);

    page.BeginSection(L"Debug console",
                      L"Type con.help and Return; Up and Down recall lines. Switch the view below: the keys and the "
                      L"trace volumes are editable.");
    const auto console = MakeRef<ConsoleView>(ui::UI_NodeManager::Get(true)->GetOSDrawSupplier());
    page.Add(L"", console, kConsoleWidth, kConsoleHeight);
    console->ShowView(ConsoleView::kConsole);

    page.NewRow();
    const struct {
        const wchar_t* label;
        ConsoleView::ViewState state;
    } kViews[] = {
        {L"Console", ConsoleView::kConsole},
        {L"Debug keys", ConsoleView::kDebugKeys},
        {L"Trace categories", ConsoleView::kTraceCategories},
        {L"Output only", ConsoleView::kOutputOnly},
    };
    // The buttons outlive the console when it is taken off the page.
    const UI_WeakNodeRef consoleRef(console.get());
    // The cast holds because the reference was made from a ConsoleView. A null pointer stays null,
    // which the callers test for.
    const auto consoleOf = [consoleRef] { return static_cast<ConsoleView*>(consoleRef.Get()); };
    for (const auto& view : kViews) {
        // State and label are copied because kViews is local and gone when the button is pressed.
        page.AddAction(view.label, [consoleOf, state = view.state, &page, label = UTF16String(view.label)] {
            if (ConsoleView* shown = consoleOf()) {
                shown->ShowView(state);
                page.Report(L"View: " + label);
            }
        });
    }
    Tracers& tracers = page.Keep<Tracers>();
    page.AddAction(L"Four tracing threads", [&tracers, &page] {
        tracers.Start();
        // The numbers are written out here and have to follow kTracingThreads and kTextsPerThread.
        page.Report(L"Four threads trace 25 lines each");
    });
    const BatchFile& batch = page.Keep<BatchFile>();
    page.AddAction(L"Run the batch file", [consoleOf, &batch, &page] {
        if (ConsoleView* shown = consoleOf()) {
            shown->ProcessCommand(L"con.run " + batch.path);
            page.Report(L"Ran " + batch.path);
        }
    });
}

const PageEntry kEntry{PageEntry::Group::Controls, L"console", L"The debug console", Build};

} // namespace
} // namespace gallery
