/*
 * Tests the console commands and the log file. The Console fixture registers commands that record
 * their calls, runs lines through ExecuteCommand and compares the calls and the output. The
 * LogFile fixture opens logs in a temporary folder, sends traces to them and reads the files back.
 * The command registry and the log are shared by the whole process, so both fixtures tidy up in
 * their destructors.
 */
#include <qelui/core/config/Error.h>
#include <qelui/core/console/Console.h>
#include <qelui/core/console/ConsoleLogFile.h>
#include <qelui/core/debug/Trace.h>

#include "Support.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace qelcore::console {
namespace {

using testing::ElementsAre;

/// Records each argument it gets; `raise` makes it fail instead.
class Recorder : public Command {
public:
    // Keeps a reference to the list, so a registered command must not outlive the fixture that
    // owns it.
    Recorder(const UTF16String& name, const UTF16String& help, std::vector<UTF16String>& calls)
        : Command(name, help), mCalls(calls)
    {}
    void Execute(const UTF16String& argument) override
    {
        if (argument == L"raise")
            config::ThrowError(config::ErrorLevel::Normal, "$$$/test/Failed=The command failed.");
        if (argument == L"throw")
            throw std::runtime_error("plain failure");
        mCalls.push_back(GetName() + L"|" + argument);
    }

private:
    std::vector<UTF16String>& mCalls;
};

class Console : public testing::Test {
protected:
    // The factory holds the fixture's address and hands its list of calls to each command that it
    // makes.
    CommandRegistry::Factory RecordingFactory()
    {
        return [this](const UTF16String& name, const UTF16String& help) {
            return std::make_unique<Recorder>(name, help, calls);
        };
    }

    void Register(const UTF16String& name)
    {
        CommandRegistry::RegisterCommand(name, name + L" - help", RecordingFactory());
    }

    // Runs before the members are destroyed, so no command is left in the registry with a
    // reference to a dead list. Names that a test did not register, or has removed itself, merely
    // yield null.
    ~Console() override
    {
        for (const wchar_t* name : {L"t.one", L"t.two", L"t.self", L"t.a"})
            CommandRegistry::UnregisterCommand(name);
    }

    std::vector<UTF16String> calls;
    oUTF16StringStream output;
};

TEST_F(Console, SplitsALineIntoNameAndArgument)
{
    Register(L"t.one");
    struct Case {
        const wchar_t* line;
        bool known;
        const wchar_t* call;
    };
    // The blanks after the name are dropped, but those within and after the argument stay. Names
    // must match whole and in case, and a line that starts with a blank names no command. A null
    // call means that nothing may run.
    for (const Case& c : {
             Case{L"t.one", true, L"t.one|"},
             Case{L"t.one  \t some  words ", true, L"t.one|some  words "},
             Case{L"t.one\targ", true, L"t.one|arg"},
             Case{L"T.ONE arg", false, nullptr},
             Case{L" t.one", false, nullptr},
             Case{L"t.on", false, nullptr},
             Case{L"", false, nullptr},
         }) {
        calls.clear();
        EXPECT_EQ(ExecuteCommand(c.line, output), c.known) << c.line;
        EXPECT_EQ(calls, c.call ? std::vector<UTF16String>{c.call} : std::vector<UTF16String>{}) << c.line;
    }
    EXPECT_EQ(output.str(), L"");
}

TEST_F(Console, WritesWhatACommandRaisesAsOneLine)
{
    Register(L"t.one");
    // The answer is true although the command fails, since it tells only whether the name was
    // known. The failure shows in the output, as the default text of the key or as the exception's
    // own text.
    EXPECT_TRUE(ExecuteCommand(L"t.one raise", output));
    EXPECT_TRUE(ExecuteCommand(L"t.one throw", output));
    EXPECT_EQ(output.str(), L"The command failed.\r\nplain failure\r\n");
}

TEST_F(Console, ReplacesAndUnregistersByName)
{
    Register(L"t.one");
    CommandRegistry::RegisterCommand(L"t.one", L"second", RecordingFactory());
    // Removal hands back the command that was registered last, which proves that the second took
    // the place of the first.
    const CommandPtr removed = CommandRegistry::UnregisterCommand(L"t.one");
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->GetHelp(), L"second");
    EXPECT_EQ(CommandRegistry::UnregisterCommand(L"t.one"), nullptr);
    EXPECT_FALSE(ExecuteCommand(L"t.one", output));
}

TEST_F(Console, ACommandThatUnregistersItselfFinishesItsRun)
{
    struct Self : Command {
        Self(const UTF16String& name, UTF16String& ran) : Command(name, L""), mRan(ran) {}
        void Execute(const UTF16String&) override
        {
            // The returned pointer is dropped at once, so the registry no longer keeps this object
            // when the next line reads its name.
            CommandRegistry::UnregisterCommand(GetName());
            mRan = GetName(); // the run's own reference keeps this alive
        }
        UTF16String& mRan;
    };
    // Lives outside the command, so it can still be read once the command is gone.
    UTF16String ran;
    CommandRegistry::RegisterCommand(
        L"t.self", L"", [&](const UTF16String& name, const UTF16String&) { return std::make_unique<Self>(name, ran); });
    EXPECT_TRUE(ExecuteCommand(L"t.self", output));
    EXPECT_EQ(ran, L"t.self");
    EXPECT_FALSE(ExecuteCommand(L"t.self", output));
}

TEST_F(Console, ListsHelpTextsInNameOrder)
{
    // Registered out of order, so that the sorted list cannot come from the order of registration.
    Register(L"t.two");
    Register(L"t.a");
    Register(L"t.one");
    ListCommands(output);
    const UTF16String text = output.str();
    const auto a = text.find(L"t.a - help\r\n"), one = text.find(L"t.one - help\r\n"),
               two = text.find(L"t.two - help\r\n");
    // One check is enough: a missing "t.a" or "t.one" would be npos, the largest value, and fail a
    // comparison below.
    ASSERT_NE(two, UTF16String::npos);
    EXPECT_LT(a, one);
    EXPECT_LT(one, two);
}

class LogFile : public testing::Test {
protected:
    // The log is closed before the folder member is destroyed, because Windows may refuse to
    // delete a file that is still open.
    ~LogFile() override { log->CloseLogFile(); }

    static StdString Read(const UTF16String& path)
    {
        // Binary mode keeps "\r\n" as it is in the file, so that tests can tell it from a bare
        // "\n".
        std::ifstream file(std::filesystem::path(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    ConsoleLogFile* log = ConsoleLogFile::GetInstance();
    test::TemporaryFolder folder;
};

TEST_F(LogFile, RecordsPassingTracesAndDebugTextAppendingToTheFile)
{
    const UTF16String path = folder / L"log \u00E9.txt";
    {
        std::ofstream(std::filesystem::path(path), std::ios::binary) << "earlier\r\n";
    }
    // Keeps the texts of this test out of the debugger; the former output is put back below.
    const auto previous = debug::SetDebuggerOutput([](const StdString&) {});
    ASSERT_TRUE(log->OpenLogFile(utility::UTF16to8(path)));
    debug::SetTraceVolume("log.test", 3);
    QEL_TRACE("log.test", 3, "passes \xC3\xA9");
    QEL_TRACE("log.test", 4, "stays out");
    debug::DebugTrace("debug line\n");
    log->CloseLogFile();
    debug::DebugTrace("after closing");
    debug::SetDebuggerOutput(previous);
    // A trace gets "\r\n" added, while a debug text is written just as it came. The statement of
    // volume 4 exceeds the 3 set for its category, and the text after closing is absent too.
    EXPECT_EQ(Read(path), "earlier\r\npasses \xC3\xA9\r\ndebug line\n");
}

TEST_F(LogFile, FailsOnAReadOnlyFileAndLeavesNoLogOpen)
{
    const UTF16String good = folder / L"good.log", locked = folder / L"locked.log";
    ASSERT_TRUE(log->OpenLogFile(utility::UTF16to8(good)));
    {
        std::ofstream(std::filesystem::path(locked)) << "x";
    }
    SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(log->OpenLogFile(utility::UTF16to8(locked)));
    // The failed attempt has also closed the good log that was open before it.
    EXPECT_FALSE(log->IsLogFileOpen());
    EXPECT_FALSE(log->OpenLogFile(utility::UTF16to8(folder / L"missing\\folder\\x.log")));
    // Windows can refuse to delete a read-only file, so the attribute is cleared before the folder
    // is removed.
    SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(LogFile, OffersAFreshPathInTheTemporaryFolder)
{
    for (bool flag : {false, true}) {
        UTF16String path;
        ASSERT_TRUE(log->GetLogFilePath(path, flag));
        const std::filesystem::path file(path);
        // Appending an empty name adds a trailing separator, which temp_directory_path has on
        // Windows and parent_path leaves out.
        EXPECT_EQ(file.parent_path() / L"", std::filesystem::temp_directory_path());
        EXPECT_EQ(file.extension(), L".log");
        EXPECT_THAT(file.filename().native(), testing::StartsWith(L"core_tests-"));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST_F(LogFile, KeepsEachRecordWholeWhileThreadsTraceAndTheLogReopens)
{
    constexpr int kThreads = 4, kTexts = 300;
    const UTF16String path = folder / L"threads.log";
    // Opened before the threads start, so that their first texts already have a file to go to.
    ASSERT_TRUE(log->OpenLogFile(utility::UTF16to8(path)));
    debug::SetTraceVolume("log.threads", 1);
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([t] {
                for (int i = 0; i < kTexts; ++i)
                    QEL_TRACE("log.threads", 1, "thread " + std::to_string(t) + " text " + std::to_string(i));
            });
        }
        threads.emplace_back([&] {
            for (int i = 0; i < 20; ++i)
                log->OpenLogFile(utility::UTF16to8(path)); // appends, so nothing already written is lost
        });
    }
    log->CloseLogFile();
    // The block above has joined all threads and the log is closed, so the file is complete here.
    std::istringstream lines(Read(path));
    std::vector<int> next(kThreads, 0);
    int count = 0;
    for (StdString line; std::getline(lines, line);) {
        std::istringstream fields(line);
        StdString threadWord, textWord;
        int thread = -1, index = -1;
        fields >> threadWord >> thread >> textWord >> index;
        // A line torn or mixed with another fails to parse as the four fields, or has the wrong
        // words.
        ASSERT_TRUE(fields && threadWord == "thread" && textWord == "text") << line;
        ASSERT_TRUE(thread >= 0 && thread < kThreads);
        // The entry in next is the lowest index still allowed. Indexes rise strictly and stay
        // below 300, so a thread can account for at most 300 lines, and a total of 1200 leaves no
        // room for a gap.
        EXPECT_GE(index, next[thread]) << "each thread's texts in order";
        next[thread] = index + 1;
        ++count;
    }
    EXPECT_EQ(count, kThreads * kTexts) << "none lost while the log reopened, none torn";
}

TEST_F(LogFile, TheLastTerminateClosesTheLog)
{
    Initialize();
    Initialize();
    ASSERT_TRUE(log->OpenLogFile(utility::UTF16to8(folder / L"pair.log")));
    Terminate();
    // Initialize ran twice, so the first Terminate only undoes one of the two and the log stays
    // open.
    EXPECT_TRUE(log->IsLogFileOpen());
    Terminate();
    EXPECT_FALSE(log->IsLogFileOpen());
}

} // namespace
} // namespace qelcore::console
