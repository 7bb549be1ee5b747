#include "console/ConsoleOutput.h"

#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/numbers/UI_NumberEdit.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>
#include <qelui/core/console/Console.h>
#include <qelui/core/console/ConsoleLogFile.h>
#include <qelui/core/debug/DebugDatabase.h>
#include <qelui/core/debug/Trace.h>
#include <qelui/core/text/Strings.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/ui/node/UI_WeakNodeRef.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <numeric>
#include <thread>
#include <utility>

namespace qelui::sharedui {
namespace {

using namespace qelui::testing;
using controls::UI_TextEdit;

/// Keeps every trace text that it is handed.
class CollectingHandler : public qelcore::debug::TraceHandler {
public:
    void HandleTrace(const StdString& text) override
    {
        const std::lock_guard lock(mutex);
        texts.push_back(text);
    }
    std::size_t Count(const StdString& text)
    {
        const std::lock_guard lock(mutex);
        return std::count(texts.begin(), texts.end(), text);
    }
    std::mutex mutex;
    std::vector<StdString> texts;
};

/// A path in the temporary folder, removed at the end.
struct TempFile {
    explicit TempFile(const UTF16String& name, std::string_view content = {})
    {
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        path = UTF16String(folder) + name;
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
        CloseHandle(file);
    }
    ~TempFile()
    {
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
    }
    UTF16String path;
};

/// A console of 600 by 420 in a window, its texts shown at once.
class ConsoleViewTest : public UITest {
protected:
    ConsoleViewTest()
    {
        mWindow->SetDrawSupplier(mCanvas.GetSupplier());
        qelcore::debug::InstallMasterTraceHandler(&mPreviousHandler);
        mConsole = MakeConsole({10, 20, 600, 420});
    }
    ~ConsoleViewTest() override
    {
        if (mConsole)
            mWindow->ChildRemove(mConsole);
        mConsole.reset();
        qelcore::debug::InstallMasterTraceHandler(mOriginalHandler);
        ConsoleView::kMaxLineCount = 500;
    }

    boost::intrusive_ptr<ConsoleView> MakeConsole(const RectF& frame)
    {
        auto console = MakeRef<ConsoleView>(mCanvas.GetSupplier());
        console->UI_SetLocalRectF(frame);
        mWindow->ChildPushBack(console);
        console->UI_Show(true);
        console->ShowView(ConsoleView::kConsole);
        return console;
    }

    /// The output once everything posted so far is shown: what comes within a frame of a display waits for its end.
    UTF16String Shown()
    {
        EXPECT_TRUE(PumpUntil([&] { return !mConsole->IsOutputPending(); }));
        PumpMessages();
        return mConsole->GetOutput();
    }

    /// Runs a line on an empty output and answers what it wrote.
    UTF16String Run(const UTF16String& line)
    {
        Shown();
        mConsole->ClearOutput();
        mConsole->ProcessCommand(line);
        return Shown();
    }

    UI_TextEdit& Prompt() { return *dynamic_cast<UI_TextEdit*>(Node("ConsoleIn").get()); }
    ui::UI_NodePtr Node(const StdString& id)
    {
        struct Access : ConsoleView {
            using ConsoleView::GetNodeForID;
        };
        return (mConsole.get()->*&Access::GetNodeForID)(id);
    }
    controls::UI_MultiColumnTree& Tree()
    {
        return *dynamic_cast<controls::UI_MultiColumnTree*>(mConsole->ChildGet(2).get());
    }
    controls::UI_TextButton& LogButton()
    {
        return *dynamic_cast<controls::UI_TextButton*>(mConsole->ChildGet(1).get());
    }

    RecordingCanvas mCanvas;
    TestWindowPtr mWindow = MakeRef<TestWindow>(Rect32{40, 40, 640, 480});
    InputDriver mInput{*mWindow};
    qelcore::debug::TraceHandler* mOriginalHandler = qelcore::debug::GetMasterTraceHandler();
    CollectingHandler mPreviousHandler;
    boost::intrusive_ptr<ConsoleView> mConsole;
};

TEST_F(ConsoleViewTest, TheArchiveBuildsThePanelWithItsControls)
{
    for (const char* id : {"ConsolePanelView", "ConsoleOut", "ConsoleCommandText", "ClearButton", "HelpButton"})
        EXPECT_TRUE(Node(id)) << id;
    EXPECT_TRUE(dynamic_cast<CommandEditText*>(Node("ConsoleIn").get()));
    EXPECT_EQ(Node("ConsoleOut")->UI_GetLocalRectF(true).x, 16);
    EXPECT_EQ(Node("ConsolePanelView")->UI_GetLocalRectF(true), RectF(0, 0, 600, 420));
    EXPECT_EQ(ConsoleView::GetInstance(), mConsole.get());
}

TEST_F(ConsoleViewTest, EchoAnswersAndSwitches)
{
    const struct {
        const wchar_t* line;
        const wchar_t* answer;
    } kCases[] = {
        {L"con.echo", L"Echo is currently on!\r\n"},
        {L"con.echo OFF", L"Echo is now off!\r\n"},
        {L"con.echo OFF", L"Echo is now off!\r\n"},
        {L"con.echo", L"Echo is currently off!\r\n"},
        {L"con.echo yes", L"Echo - invalid argument: yes!\r\n"},
        {L"con.echo", L"Echo is currently off!\r\n"},
        {L"con.echo On", L"Echo is now on!\r\n"},
        {L"con.echo on", L"Echo is now on!\r\n"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Run(c.line), c.answer) << c.line;
}

TEST_F(ConsoleViewTest, UnknownCommandsAreReportedAndRecorded)
{
    EXPECT_EQ(Run(L"  nothing.here\r\n"), L"Command nothing.here unknown!. Try 'con.help'.\r\n");
    mConsole->GotoPreviousCommand();
    EXPECT_EQ(Prompt().GetValue(), L"nothing.here");
}

TEST_F(ConsoleViewTest, BlanksAreTrimmedBeforeLineBreaksGo)
{
    EXPECT_EQ(Run(L"  con.clear\r\n"), L"");
    mConsole->GotoPreviousCommand();
    EXPECT_EQ(Prompt().GetValue(), L"con.clear");
    // The line break ended the line when the blanks were trimmed, so they stay; the command still runs.
    EXPECT_EQ(Run(L"con.clear \t\r\n"), L"");
    mConsole->GotoPreviousCommand();
    EXPECT_EQ(Prompt().GetValue(), L"con.clear \t");
}

TEST_F(ConsoleViewTest, HistoryRecallsUpAndDown)
{
    for (const wchar_t* line : {L"a", L"b", L"b", L"c"})
        mConsole->ProcessCommand(line);
    std::vector<UTF16String> seen;
    for (int i = 0; i < 4; ++i) {
        mConsole->GotoPreviousCommand();
        seen.push_back(Prompt().GetValue());
    }
    for (int i = 0; i < 3; ++i) {
        mConsole->GotoNextCommand();
        seen.push_back(Prompt().GetValue());
    }
    EXPECT_EQ(seen, (std::vector<UTF16String>{L"c", L"b", L"a", L"a", L"b", L"c", L""}));

    for (int i = 0; i < 21; ++i)
        mConsole->ProcessCommand(L"line" + std::to_wstring(i));
    for (int i = 0; i < 25; ++i)
        mConsole->GotoPreviousCommand();
    EXPECT_EQ(Prompt().GetValue(), L"line1");
}

TEST_F(ConsoleViewTest, FocusOnTheConsoleGoesToThePrompt)
{
    mConsole->UI_GainKeyboardFocus(ui::FocusChangeReason::Programmatic);
    EXPECT_TRUE(Prompt().UI_HasKeyboardFocus());
}

TEST_F(ConsoleViewTest, ReturnUpAndDownActOnTheKeyUp)
{
    InputDriver user(*mWindow, InputRoute::System);
    user.Click(Prompt());
    user.Type(L"con.help");
    user.KeyDown(ui::Key::Return);
    EXPECT_EQ(Prompt().GetValue(), L"con.help\r\n");
    user.KeyUp(ui::Key::Return);
    EXPECT_EQ(Prompt().GetValue(), L"");
    const UTF16String output = Shown();
    EXPECT_EQ(output.find(L"con.help - Lists all installed commands.\r\n") != UTF16String::npos, true) << output;
    user.PressKey(ui::Key::Up);
    EXPECT_EQ(Prompt().GetValue(), L"con.help");
    user.PressKey(ui::Key::Down);
    EXPECT_EQ(Prompt().GetValue(), L"");
}

TEST_F(ConsoleViewTest, HelpListsThePointerAnEmptyLineAndTheCommands)
{
    const UTF16String output = Run(L"con.help");
    const auto firstEnd = output.find(L"\r\n");
    ASSERT_NE(firstEnd, UTF16String::npos);
    EXPECT_EQ(output.substr(firstEnd, 4), L"\r\n\r\n");
    for (const wchar_t* name : {L"con.help -", L"con.clear -", L"con.run -", L"con.openlog <path> -", L"con.closelog -",
                                L"con.echo <on | off> -"})
        EXPECT_NE(output.find(L"\r\n" + UTF16String(name)), UTF16String::npos) << name;
    // The Help button does the same, and Clear empties the output.
    mConsole->ClearOutput();
    auto& help = dynamic_cast<controls::UI_TextButton&>(*Node("HelpButton"));
    mInput.Click(help);
    EXPECT_NE(Shown().find(L"con.help - Lists all installed commands."), UTF16String::npos);
    mInput.Click(dynamic_cast<controls::UI_TextButton&>(*Node("ClearButton")));
    EXPECT_EQ(mConsole->GetOutput(), L"");
}

TEST_F(ConsoleViewTest, BatchFilesRunTheirLines)
{
    const TempFile batch(L"console batch.txt", "con.echo off\r\n\r\ncon.clear\r\n");
    mConsole->ProcessCommand(L"con.run " + batch.path);
    // The clear ran at once; what the batch queued before it shows afterwards.
    EXPECT_EQ(Shown(), L"Echo is now off!\r\nCommand  unknown!. Try 'con.help'.\r\n");
    std::vector<UTF16String> recalled;
    for (int i = 0; i < 4; ++i) {
        mConsole->GotoPreviousCommand();
        recalled.push_back(Prompt().GetValue());
    }
    // The batch's lines come first: the "con.run" line is recorded once it has run.
    EXPECT_EQ(recalled, (std::vector<UTF16String>{L"con.run " + batch.path, L"con.clear", L"", L"con.echo off"}));
}

TEST_F(ConsoleViewTest, BatchFileErrors)
{
    EXPECT_EQ(Run(L"con.run C:\\no\\such file.txt"), L"File C:\\no\\such file.txt not found!\r\n");

    // A path outside ASCII is found.
    const TempFile foreign(L"konsole-\u00e9\u4e2d.txt", "con.echo\n");
    EXPECT_EQ(Run(L"con.run " + foreign.path), L"Echo is currently on!\r\n");

    // A file that runs itself stops at the nesting bound, with one line.
    TempFile self(L"console-self.txt");
    {
        std::ofstream(self.path.c_str(), std::ios::binary) << "con.run " << qelcore::utility::UTF16to8(self.path);
    }
    const UTF16String output = Run(L"con.run " + self.path);
    EXPECT_EQ(output, L"File " + self.path + L" not run: batch files nest too deeply!\r\n");
}

TEST_F(ConsoleViewTest, ABatchRunStopsOnceItHasRunItsLinesWhereverTheyCameFrom)
{
    constexpr int kLimit = ConsoleView::kMaxBatchLines;
    const UTF16String echoed = L"Echo is currently on!\r\n";
    const auto stopped = [](const UTF16String& path) {
        return L"File " + path + L" stopped: a batch run may run " + std::to_wstring(kLimit) + L" lines at most!\r\n";
    };
    const auto repeated = [](const UTF16String& text, int count) {
        UTF16String all;
        for (int i = 0; i < count; ++i)
            all += text;
        return all;
    };
    const auto lines = [](std::string_view line, int count) {
        StdString all;
        for (int i = 0; i < count; ++i)
            all.append(line).append("\r\n");
        return all;
    };

    const TempFile full(L"console-full.txt", lines("con.echo", kLimit));
    const TempFile over(L"console-over.txt", lines("con.echo", kLimit + 1));
    EXPECT_EQ(Run(L"con.run " + full.path), repeated(echoed, kLimit));
    EXPECT_EQ(Run(L"con.run " + over.path), repeated(echoed, kLimit) + stopped(over.path));

    // Three lines that each run their own file would run three to the power of the nesting bound; the run meets the
    // bound at thousands of lines and says so once, stops with one line, and the next run counts and reports afresh.
    TempFile self(L"console-thrice.txt");
    {
        std::ofstream(self.path.c_str(), std::ios::binary)
            << lines("con.run " + qelcore::utility::UTF16to8(self.path), 3);
    }
    const UTF16String tooDeep = L"File " + self.path + L" not run: batch files nest too deeply!\r\n";
    EXPECT_EQ(Run(L"con.run " + self.path), tooDeep + stopped(self.path));
    EXPECT_EQ(Run(L"con.run " + self.path), tooDeep + stopped(self.path));
    const TempFile once(L"console-once.txt", lines("con.echo", 1));
    EXPECT_EQ(Run(L"con.run " + once.path), echoed);
}

TEST_F(ConsoleViewTest, LogFileMessages)
{
    const TempFile readOnly(L"console-readonly.log", "old");
    SetFileAttributesW(readOnly.path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(Run(L"con.openlog " + readOnly.path),
              L"Log failed to open. Likely a bad path or file already in use.\r\n");
    const TempFile log(L"console-test.log");
    EXPECT_EQ(Run(L"con.openlog " + log.path), L"Log opened.\r\n");
    EXPECT_TRUE(qelcore::console::ConsoleLogFile::GetInstance()->IsLogFileOpen());
    EXPECT_EQ(Run(L"con.closelog"), L"Log closed.\r\n");
    EXPECT_FALSE(qelcore::console::ConsoleLogFile::GetInstance()->IsLogFileOpen());
}

TEST_F(ConsoleViewTest, CreateLogFileOpensAFreshLogThatRecordsTraces)
{
    mConsole->ShowView(ConsoleView::kTraceCategories);
    mInput.Click(LogButton());
    auto* log = qelcore::console::ConsoleLogFile::GetInstance();
    ASSERT_TRUE(log->IsLogFileOpen());
    EXPECT_EQ(Shown(), L"");
    log->CloseLogFile();
}

TEST_F(ConsoleViewTest, TracesAndDebugTextShowOnceWhileEchoIsOn)
{
    QEL_TRACE("console.test", 1, "traced");
    qelcore::utility::streams::Debug << L"noted" << std::flush;
    EXPECT_EQ(Shown(), L"tracednoted");
    EXPECT_EQ(mPreviousHandler.Count("traced"), 1u);

    mConsole->Echo(L"off");
    mConsole->ClearOutput();
    QEL_TRACE("console.test", 1, "silent");
    EXPECT_EQ(Shown(), L"Echo is now off!\r\n");
    EXPECT_EQ(mPreviousHandler.Count("silent"), 1u);
}

TEST_F(ConsoleViewTest, FourThreadsTraceAndEveryTextShowsOnceInOrder)
{
    constexpr int kThreads = 4;
    constexpr int kTexts = 500;
    ConsoleView::kMaxLineCount = kThreads * kTexts + 10;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kTexts; ++i)
                QEL_TRACE("console.threads", 1, std::to_string(t) + ":" + std::to_string(i) + "\n");
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    const StdString output = qelcore::utility::UTF16to8(Shown());
    std::vector<int> next(kThreads, 0);
    std::size_t lines = 0;
    for (std::size_t start = 0, end; (end = output.find('\n', start)) != StdString::npos; start = end + 1, ++lines) {
        const StdString line = output.substr(start, end - start);
        const int thread = std::stoi(line);
        EXPECT_EQ(std::stoi(line.substr(2)), next[thread]++) << line;
    }
    EXPECT_EQ(lines, std::size_t{kThreads * kTexts});
    EXPECT_EQ(mPreviousHandler.texts.size(), std::size_t{kThreads * kTexts});
}

TEST_F(ConsoleViewTest, ThreadsThatTraceWithoutPauseGiveEachDisplayNoMoreThanItShowsAndTheLatestLast)
{
    constexpr int kThreads = 16;
    constexpr int kPumps = 3;
    ConsoleView::kMaxLineCount = 50;
    std::atomic<bool> stop{false};
    std::vector<int> last(kThreads, -1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; !stop; ++i) {
                QEL_TRACE("console.threads", 1, std::to_string(t) + ":" + std::to_string(i) + "\n");
                last[static_cast<std::size_t>(t)] = i;
            }
        });
    }
    std::size_t mostShown = 0;
    for (int pump = 0; pump < kPumps; ++pump) {
        PumpMessages();
        const UTF16String output = mConsole->GetOutput();
        mostShown = std::max(mostShown, static_cast<std::size_t>(std::ranges::count(output, L'\n')));
    }
    stop = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_LE(mostShown, static_cast<std::size_t>(ConsoleView::kMaxLineCount) + ConsoleView::kMostTextsADisplayShows);

    // The display after the threads stopped ends with the last text of one of them.
    const StdString output = qelcore::utility::UTF16to8(Shown());
    ASSERT_TRUE(output.ends_with("\n"));
    const std::size_t lineStart = output.rfind('\n', output.size() - 2) + 1;
    const StdString line = output.substr(lineStart, output.size() - 1 - lineStart);
    const int thread = std::stoi(line);
    EXPECT_EQ(std::stoi(line.substr(line.find(':') + 1)), last[static_cast<std::size_t>(thread)]) << line;
}

TEST_F(ConsoleViewTest, ThreadsTraceNewAndOldCategoriesWhileVolumesChangeAndConsolesClose)
{
    // Every statement is at a volume that passes whatever the main thread sets, so each one reaches the handler behind
    // the console, whether a console is open at that moment or not. The threads go on until the consoles have closed;
    // each makes a new category every few rounds, up to a number that keeps the categories view of later tests small.
    constexpr int kThreads = 16;
    constexpr int kConsoles = 8;
    constexpr int kOldCategories = 8;
    constexpr int kNewCategories = 16;
    constexpr int kRoundsPerNewCategory = 8;
    constexpr int kRoundsPerPause = 16; // so that the main thread's display keeps up
    const auto oldCategory = [](int index) { return "stress.old." + std::to_string(index); };
    const auto newCategory = [](int thread, int round) {
        return "stress.new." + std::to_string(thread) + "." +
               std::to_string(std::min(round / kRoundsPerNewCategory, kNewCategories - 1));
    };
    for (int c = 0; c < kOldCategories; ++c)
        qelcore::debug::SetTraceVolume(oldCategory(c), qelcore::debug::kMaxTraceVolume);
    mPreviousHandler.texts.clear();

    std::atomic<bool> stop{false};
    std::vector<int> rounds(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int& i = rounds[t]; !stop.load(); ++i) {
                QEL_TRACE(oldCategory((t + i) % kOldCategories), 1, "old");
                QEL_TRACE(newCategory(t, i), qelcore::debug::kDefaultTraceVolume, "new");
                if (i % kRoundsPerPause == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    std::vector<StdString> names;
    for (int closed = 0; closed < kConsoles; ++closed) {
        qelcore::debug::SetTraceVolume(oldCategory(closed % kOldCategories),
                                       1 + closed % qelcore::debug::kMaxTraceVolume);
        qelcore::debug::GetTraceCategories(names);
        PumpFor(Milliseconds(2));
        mWindow->ChildRemove(mConsole);
        mConsole.reset();
        mConsole = MakeConsole({10, 20, 600, 420});
    }
    stop = true;
    for (std::thread& thread : threads)
        thread.join();
    Shown();

    const auto total = static_cast<std::size_t>(std::accumulate(rounds.begin(), rounds.end(), 0));
    EXPECT_EQ(mPreviousHandler.Count("old"), total);
    EXPECT_EQ(mPreviousHandler.Count("new"), total);
    qelcore::debug::GetTraceCategories(names);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < rounds[t]; i += kRoundsPerNewCategory)
            ASSERT_TRUE(std::binary_search(names.begin(), names.end(), newCategory(t, i))) << newCategory(t, i);
    mWindow->ChildRemove(mConsole);
    mConsole.reset();
    EXPECT_EQ(qelcore::debug::GetMasterTraceHandler(), &mPreviousHandler);
}

TEST_F(ConsoleViewTest, TheLimitCountsPostedTextsAndClearsBeforeTheNextDisplay)
{
    ConsoleView::kMaxLineCount = 3;
    for (int i = 0; i < 4; ++i)
        mConsole->PostBuffer("x");
    EXPECT_EQ(Shown(), L"xxxx");
    PumpMessages();
    EXPECT_EQ(mConsole->GetOutput(), L"xxxx");
    mConsole->PostBuffer("y");
    EXPECT_EQ(Shown(), L"y");

    ConsoleView::kMaxLineCount = -1;
    mConsole->PostBuffer("z");
    EXPECT_EQ(Shown(), L"z");
}

TEST_F(ConsoleViewTest, ALongTextReachesTheOutputInAreaSizedPieces)
{
    mConsole->Out() << UTF16String(2500, L'a') << ConsoleEndl;
    const UTF16String shown = Shown();
    EXPECT_EQ(shown, UTF16String(2500, L'a') + L"\r\n");
}

TEST_F(ConsoleViewTest, OutputOnlyStretchesOverTheConsoleWhereverItStands)
{
    mConsole->ShowView(ConsoleView::kOutputOnly);
    EXPECT_EQ(Node("ConsoleOut")->UI_GetLocalRectF(true), RectF(0, 0, 600, 421));
    for (const char* id : {"ConsoleIn", "ClearButton", "HelpButton", "ConsoleCommandText"})
        EXPECT_FALSE(Node(id)->UI_IsShown()) << id;

    mConsole->ShowView(ConsoleView::kConsole);
    const RectF output = Node("ConsoleOut")->UI_GetLocalRectF(true);
    EXPECT_EQ(output.y + output.height, Node("ConsoleCommandText")->UI_GetLocalRectF(true).y - 15);
    EXPECT_TRUE(Node("ConsoleIn")->UI_IsShown());
}

TEST_F(ConsoleViewTest, TraceCategoriesPutTheButtonAboveTheTree)
{
    mConsole->ShowView(ConsoleView::kTraceCategories);
    EXPECT_EQ(LogButton().UI_GetLocalRectF(true), RectF(0, 0, 600, 20));
    EXPECT_EQ(Tree().UI_GetLocalRectF(true), RectF(0, 20, 600, 400));
    EXPECT_TRUE(LogButton().UI_IsShown());
    EXPECT_FALSE(Node("ConsolePanelView")->UI_IsShown());

    mConsole->UI_SetLocalRectF({10, 20, 300, 12});
    EXPECT_EQ(Tree().UI_GetLocalRectF(true), RectF(0, 20, 300, 0));

    mConsole->ShowView(ConsoleView::kDebugKeys);
    EXPECT_FALSE(LogButton().UI_IsShown());
    mConsole->UI_SetLocalRectF({10, 20, 500, 300});
    EXPECT_EQ(Tree().UI_GetLocalRectF(true), RectF(0, 0, 500, 300));
}

TEST_F(ConsoleViewTest, DebugKeysAreSortedWithoutCaseAndEditable)
{
    auto& database = qelcore::debug::DebugDatabase::Instance();
    // A UTF-8 key's bytes lie above 127 and sort after every ASCII letter.
    for (const char* key : {"beta", "\xc3\xa9t\xc3\xa9", "Alpha", "alpha2", ""})
        database.SetEntry(key, "v");
    mConsole->ShowView(ConsoleView::kDebugKeys);
    PumpMessages();
    std::vector<UTF16String> keys;
    controls::UI_TextEdit* alphaField = nullptr;
    for (const auto& row : Tree().GetOpenedRows()) {
        const auto keyCell = row->GetCellView(0);
        if (!keyCell || keyCell->ChildSize() == 0)
            continue;
        const auto* label = dynamic_cast<const controls::UI_StaticText*>(keyCell->ChildGet(0).get());
        keys.push_back(label->GetValue());
        if (keys.back() == L"Alpha")
            alphaField = dynamic_cast<controls::UI_TextEdit*>(row->GetCellView(1)->ChildGet(0).get());
    }
    const std::vector<UTF16String> expected{L"Alpha", L"alpha2", L"beta"};
    ASSERT_GE(keys.size(), 4u);
    EXPECT_EQ(std::vector<UTF16String>(keys.begin(), keys.begin() + 3), expected);
    EXPECT_EQ(keys.back(), L"\u00e9t\u00e9");
    ASSERT_TRUE(alphaField);
    EXPECT_EQ(alphaField->GetValue(), L"v");
    InputDriver user(*mWindow, InputRoute::System);
    user.Click(*alphaField);
    user.PressKey(ui::Key::A, ui::kControlKey);
    user.Type(L"changed \u00e9");
    user.PressKey(ui::Key::Return);
    EXPECT_EQ(database.GetEntry("Alpha"), "changed \xc3\xa9");
}

TEST_F(ConsoleViewTest, TypingAVolumeReachesTheCore)
{
    qelcore::debug::SetTraceVolume("AAA.console", 5);
    mConsole->ShowView(ConsoleView::kTraceCategories);
    PumpMessages();
    controls::UI_NumberEdit* field = nullptr;
    for (const auto& row : Tree().GetOpenedRows()) {
        const auto keyCell = row->GetCellView(0);
        if (keyCell && keyCell->ChildSize() > 0 &&
            dynamic_cast<const controls::UI_StaticText*>(keyCell->ChildGet(0).get())->GetValue() == L"AAA.console")
            field = dynamic_cast<controls::UI_NumberEdit*>(row->GetCellView(1)->ChildGet(0).get());
    }
    ASSERT_TRUE(field);
    EXPECT_EQ(field->GetIntValue(), 5);
    InputDriver user(*mWindow, InputRoute::System);
    user.Click(*field);
    user.PressKey(ui::Key::A, ui::kControlKey);
    user.Type(L"7");
    user.PressKey(ui::Key::Return);
    EXPECT_EQ(qelcore::debug::GetTraceVolume("AAA.console"), 7);
}

TEST_F(ConsoleViewTest, TheKeyColumnIsMeasuredAtTheNextDraw)
{
    mConsole->ShowView(ConsoleView::kDebugKeys);
    {
        const limner::ScSurfaceState state(mCanvas);
        mConsole->UI_Draw(mCanvas.GetLimner());
    }
    EXPECT_GE(Tree().GetColumnWidth(0), 90.0f);
}

TEST_F(ConsoleViewTest, AConsoleThatItsHostReleasesWhileAKeyViewLaysOutFinishesShowingIt)
{
    // The key views lay the console out again, which reaches the host; the host takes it off the window and lets go.
    for (const ConsoleView::ViewState view : {ConsoleView::kDebugKeys, ConsoleView::kTraceCategories}) {
        SCOPED_TRACE(static_cast<int>(view));
        if (!mConsole)
            mConsole = MakeConsole({10, 20, 600, 420});
        ConsoleView* const console = mConsole.get();
        const ui::UI_WeakNodeRef watched(console);
        console->UI_InstallSizeChangedNotifyFunction(MakeSharedFunction<void()>([this] {
            if (mConsole)
                mWindow->ChildRemove(std::exchange(mConsole, nullptr));
        }));
        console->ShowView(view);
        EXPECT_EQ(watched.Get(), nullptr) << "released once the call has returned";
    }
}

TEST_F(ConsoleViewTest, DestructionGivesEveryHookBack)
{
    mWindow->ChildRemove(mConsole);
    mConsole.reset();
    auto* debugBuffer = qelcore::utility::streams::Debug.rdbuf();

    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&stop] {
            for (int i = 0; !stop.load(); ++i) {
                QEL_TRACE("console.churn", 1, "churn");
                if (i % 16 == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    for (int i = 0; i < 100; ++i) {
        auto console = MakeConsole({0, 0, 300, 200});
        EXPECT_NE(qelcore::utility::streams::Debug.rdbuf(), debugBuffer);
        PumpFor(Milliseconds(5));
        mWindow->ChildRemove(console);
    }
    stop = true;
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(ConsoleView::GetInstance(), nullptr);
    EXPECT_EQ(qelcore::utility::streams::Debug.rdbuf(), debugBuffer);
    EXPECT_EQ(qelcore::debug::GetMasterTraceHandler(), &mPreviousHandler);
    qelcore::oUTF16StringStream sink;
    EXPECT_FALSE(qelcore::console::ExecuteCommand(L"con.clear", sink));

    mConsole = MakeConsole({0, 0, 300, 200});
    EXPECT_EQ(Run(L"con.echo"), L"Echo is currently on!\r\n");
}

TEST_F(ConsoleViewTest, TwoConsolesAliveAtOnceCloseInEitherOrderAndTheOtherKeepsWhatItNeeds)
{
    mWindow->ChildRemove(mConsole);
    mConsole.reset();
    auto* const debugBuffer = qelcore::utility::streams::Debug.rdbuf();
    qelcore::oUTF16StringStream sink;
    for (const bool newestFirst : {true, false}) {
        SCOPED_TRACE(newestFirst ? "the newer console closes first" : "the older console closes first");
        auto older = MakeConsole({0, 0, 300, 200});
        auto newer = MakeConsole({300, 0, 300, 200});
        EXPECT_EQ(ConsoleView::GetInstance(), newer.get());
        boost::intrusive_ptr<ConsoleView>& closing = newestFirst ? newer : older;
        boost::intrusive_ptr<ConsoleView> staying = newestFirst ? older : newer;
        mWindow->ChildRemove(closing);
        closing.reset();

        ASSERT_EQ(ConsoleView::GetInstance(), staying.get()) << "the console left open is the live one";
        PumpMessages();
        staying->ClearOutput();
        QEL_TRACE("console.test", 1, "traced");
        qelcore::utility::streams::Debug << L"noted" << std::flush;
        staying->ProcessCommand(L"con.echo");
        PumpMessages();
        EXPECT_EQ(staying->GetOutput(), L"tracednotedEcho is currently on!\r\n")
            << "traces, the Debug stream and the commands still reach it";

        mWindow->ChildRemove(staying);
        staying.reset();
        older.reset();
        newer.reset();
        EXPECT_EQ(ConsoleView::GetInstance(), nullptr);
        EXPECT_EQ(qelcore::utility::streams::Debug.rdbuf(), debugBuffer);
        EXPECT_EQ(qelcore::debug::GetMasterTraceHandler(), &mPreviousHandler);
        EXPECT_FALSE(qelcore::console::ExecuteCommand(L"con.clear", sink));
    }
}

TEST_F(ConsoleViewTest, WhenTheNewestOfThreeConsolesClosesTheOneOpenedBeforeItTakesOver)
{
    // With two consoles the one left is both the oldest and the newest; with three they differ.
    mWindow->ChildRemove(mConsole);
    mConsole.reset();
    auto oldest = MakeConsole({0, 0, 200, 200});
    auto middle = MakeConsole({200, 0, 200, 200});
    auto newest = MakeConsole({400, 0, 200, 200});
    mWindow->ChildRemove(newest);
    newest.reset();

    ASSERT_EQ(ConsoleView::GetInstance(), middle.get());
    PumpMessages();
    oldest->ClearOutput();
    middle->ClearOutput();
    QEL_TRACE("console.test", 1, "traced");
    qelcore::utility::streams::Debug << L"noted" << std::flush;
    PumpMessages();
    EXPECT_EQ(middle->GetOutput(), L"tracednoted") << "the traces and the Debug stream reach the live console";
    EXPECT_EQ(oldest->GetOutput(), L"");

    mWindow->ChildRemove(middle);
    mWindow->ChildRemove(oldest);
}

} // namespace
} // namespace qelui::sharedui
