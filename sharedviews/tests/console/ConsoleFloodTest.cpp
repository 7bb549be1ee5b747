#include <qelui/core/debug/Trace.h>
#include <qelui/core/text/Strings.h>
#include <qelui/sharedviews/console/ConsoleView.h>
#include <qelui/testing/MessagePump.h>
#include <qelui/testing/TestWindow.h>
#include <qelui/testing/UITest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace qelui::sharedui {
namespace {

using namespace qelui::testing;

/// What a window's timer and the console's paints came to.
struct Turns {
    int ticks = 0, paints = 0;
};

/// A shown window of another class, whose 10 ms timer counts its ticks, and a count of the paints of the native fields
/// of a window, where the console shows its output.
class Counters {
public:
    explicit Counters(HWND consoleWindow)
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &DefWindowProcW;
        windowClass.lpszClassName = kClassName;
        RegisterClassW(&windowClass);
        mWindow = CreateWindowW(kClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, {}, {});
        SetTimer(mWindow, kTimer, USER_TIMER_MINIMUM, &Tick);
        EnumChildWindows(
            consoleWindow,
            [](HWND child, LPARAM) {
                wchar_t name[16] = {};
                GetClassNameW(child, name, static_cast<int>(std::size(name)));
                if (std::wstring_view(name) == L"Edit")
                    sFieldProcedures[child] = reinterpret_cast<WNDPROC>(
                        SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FieldProcedure)));
                return TRUE;
            },
            0);
    }

    ~Counters()
    {
        for (const auto& [field, procedure] : sFieldProcedures)
            SetWindowLongPtrW(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
        sFieldProcedures.clear();
        KillTimer(mWindow, kTimer);
        DestroyWindow(mWindow);
    }

    Counters(const Counters&) = delete;
    Counters& operator=(const Counters&) = delete;

    bool WatchesFields() const { return !sFieldProcedures.empty(); }

    /// The ticks and paints while the thread pumps for a while.
    static Turns During(Milliseconds duration)
    {
        const Turns before = sTurns;
        PumpFor(duration);
        return {sTurns.ticks - before.ticks, sTurns.paints - before.paints};
    }

private:
    static constexpr wchar_t kClassName[] = L"ConsoleFloodTest.Ticking";
    static constexpr UINT_PTR kTimer = 1;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { ++sTurns.ticks; }

    static LRESULT CALLBACK FieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_PAINT)
            ++sTurns.paints;
        return CallWindowProcW(sFieldProcedures.at(field), field, message, wParam, lParam);
    }

    static inline Turns sTurns;
    static inline std::map<HWND, WNDPROC> sFieldProcedures;
    HWND mWindow = nullptr;
};

class ConsoleFloodTest : public UITest {
protected:
    ConsoleFloodTest()
    {
        mConsole->UI_SetLocalRectF({0, 0, 600, 420});
        mWindow->ChildPushBack(mConsole);
        mConsole->UI_Show(true);
        mConsole->ShowView(ConsoleView::kConsole);
        mWindow->UI_UpdateNow();
        PumpUntilSettled();
    }
    ~ConsoleFloodTest() override { mWindow->ChildRemove(mConsole); }

    TestWindowPtr mWindow = MakeRef<TestWindow>(Rect32{40, 40, 640, 480});
    boost::intrusive_ptr<ConsoleView> mConsole = MakeRef<ConsoleView>(mManager.GetOSDrawSupplier());
};

TEST_F(ConsoleFloodTest, ThreadsThatTraceWithEchoOnLeaveTimersTheirTurnsAndTheOutputEndsWhole)
{
    constexpr Milliseconds kPhase{1'000};
    // Each display used to take everything traced since the last, and the next was queued as soon as one began: the
    // other window's timer kept 2 to 9 of 299 ticks in 3 s, and the output painted 2 or 3 times a second. Then displays
    // came once a frame with all that the output keeps, each change of the field drawing it and its scroll bars at
    // every step: the timer kept 34 to 48 of 99 ticks, and the output painted 7 to 10 times. A flood's showing now
    // changes a few lines with the drawing held, and the frame after it lasts a few times as long as it took. Quiet,
    // it keeps 80 % of the ticks and paints 10 times or more; on a busy machine a little less.
    constexpr int kLeastPaintsASecond = 8;
    constexpr double kLeastShareOfQuietTicks = 0.6;
    const struct {
        const char* name;
        int threads;
        bool pause; ///< a millisecond between two traces
    } floods[] = {{"one thread at full speed", 1, false}, {"sixteen threads that pause", 16, true}};

    const Counters counters(mWindow->GetPlatformWindow());
    ASSERT_TRUE(counters.WatchesFields());
    const Turns quiet = Counters::During(kPhase);
    ASSERT_GT(quiet.ticks, 0);
    for (const auto& flood : floods) {
        SCOPED_TRACE(flood.name);
        std::atomic<bool> stop = false;
        std::vector<int> last(static_cast<std::size_t>(flood.threads), -1);
        Turns flooded;
        {
            std::vector<std::jthread> threads;
            for (int t = 0; t < flood.threads; ++t) {
                threads.emplace_back([&, t] {
                    for (int i = 0; !stop; ++i) {
                        QEL_TRACE("console.flood", 1, std::to_string(t) + ":" + std::to_string(i) + "\n");
                        last[static_cast<std::size_t>(t)] = i;
                        if (flood.pause)
                            Sleep(1);
                    }
                });
            }
            flooded = Counters::During(kPhase);
            stop = true;
        }
        std::printf("Console, %s: %d of %d ticks, %d paints\n", flood.name, flooded.ticks, quiet.ticks, flooded.paints);
        EXPECT_GE(flooded.ticks, kLeastShareOfQuietTicks * quiet.ticks)
            << flooded.ticks << " ticks where " << quiet.ticks << " came quietly";
        EXPECT_GE(flooded.paints, kLeastPaintsASecond) << "the output's paints in a second";

        // Once tracing stops, the output ends with the last text of each thread, and each thread's texts in it follow
        // each other without a gap.
        // The output field keeps its lines with a carriage return before each line feed.
        ASSERT_TRUE(PumpUntil([&] { return !mConsole->IsOutputPending(); }));
        for (int t = 0; t < flood.threads; ++t)
            EXPECT_NE(qelcore::utility::UTF16to8(mConsole->GetOutput())
                          .rfind(std::to_string(t) + ":" + std::to_string(last[static_cast<std::size_t>(t)]) + "\r\n"),
                      StdString::npos)
                << "the last text of thread " << t;
        const StdString output = qelcore::utility::UTF16to8(mConsole->GetOutput());
        std::map<int, int> next;
        for (std::size_t start = 0, end; (end = output.find('\n', start)) != StdString::npos; start = end + 1) {
            const StdString line = output.substr(start, end - start);
            const std::size_t colon = line.find(':');
            ASSERT_NE(colon, StdString::npos) << line;
            const int thread = std::stoi(line);
            const int index = std::stoi(line.substr(colon + 1));
            if (const auto found = next.find(thread); found != next.end()) {
                EXPECT_EQ(index, found->second) << "thread " << thread;
            }
            next[thread] = index + 1;
        }
        for (int t = 0; t < flood.threads; ++t)
            EXPECT_EQ(next[t], last[static_cast<std::size_t>(t)] + 1) << "thread " << t;
        // The showings of the flood showed only its latest texts; the output then shows all that it keeps of them.
        EXPECT_GE(std::ranges::count(output, '\n'), ConsoleView::kMaxLineCount);
        mConsole->ClearOutput();
    }
}

} // namespace
} // namespace qelui::sharedui
