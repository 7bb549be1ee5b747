// The console's own commands, and the two operations behind "con.echo" and "con.run".

#include "console/ConsoleOutput.h"

#include <qelui/core/console/Console.h>
#include <qelui/core/text/Strings.h>

#include <windows.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace qelui::sharedui {

namespace commands {

namespace {

/// A command that acts on the live console, and does nothing while there is none.
template <void (*Act)(ConsoleView&, const UTF16String&)>
class ConsoleCommand : public qelcore::console::Command {
public:
    using Command::Command;
    void Execute(const UTF16String& argument) override
    {
        if (ConsoleView* console = ConsoleView::GetInstance())
            Act(*console, argument);
    }
};

constexpr wchar_t kDocumentationLine[] =
    L"Console commands: type a command and its argument, then Return. Up and Down recall earlier lines.";

void ShowHelp(ConsoleView& console, const UTF16String&)
{
    console.Out() << kDocumentationLine << ConsoleEndl << ConsoleEndl;
    qelcore::console::ListCommands(console.Out());
}

void ClearConsole(ConsoleView& console, const UTF16String&)
{
    console.ClearOutput();
}

void RunBatchFile(ConsoleView& console, const UTF16String& path)
{
    console.ExecuteBatchFile(path);
}

void OpenLogFile(ConsoleView& console, const UTF16String& path)
{
    console.OpenLog(path);
}

void CloseLogFile(ConsoleView& console, const UTF16String&)
{
    console.CloseLog();
}

void SwitchEcho(ConsoleView& console, const UTF16String& argument)
{
    console.Echo(argument);
}

} // namespace

class Help : public ConsoleCommand<ShowHelp> {
    using ConsoleCommand::ConsoleCommand;
};
class Clear : public ConsoleCommand<ClearConsole> {
    using ConsoleCommand::ConsoleCommand;
};
class Run : public ConsoleCommand<RunBatchFile> {
    using ConsoleCommand::ConsoleCommand;
};
class OpenLog : public ConsoleCommand<OpenLogFile> {
    using ConsoleCommand::ConsoleCommand;
};
class CloseLog : public ConsoleCommand<CloseLogFile> {
    using ConsoleCommand::ConsoleCommand;
};
class Echo : public ConsoleCommand<SwitchEcho> {
    using ConsoleCommand::ConsoleCommand;
};

namespace {

template <class Class>
std::unique_ptr<qelcore::console::Command> Make(const UTF16String& name, const UTF16String& help)
{
    return std::make_unique<Class>(name, help);
}

struct CommandEntry {
    const wchar_t* name;
    const wchar_t* help;
    qelcore::console::CommandRegistry::Factory factory;
};

const std::array<CommandEntry, 6>& LocalCommands()
{
    static const std::array<CommandEntry, 6> kCommands{{
        {L"con.help", L"con.help - Lists all installed commands.", Make<Help>},
        {L"con.clear", L"con.clear - Clears the console output area.", Make<Clear>},
        {L"con.run", L"con.run - <path> Runs a batch file of commands.", Make<Run>},
        {L"con.openlog", L"con.openlog <path> - Opens a log file to echo console output.", Make<OpenLog>},
        {L"con.closelog", L"con.closelog - Closes the log file.", Make<CloseLog>},
        {L"con.echo",
         L"con.echo <on | off> - Turns on or off echo of QEL_TRACE statements. Omitting arguments will return "
         L"current state of echo",
         Make<Echo>},
    }};
    return kCommands;
}

} // namespace

} // namespace commands

void ConsoleView::RegisterLocalCommands()
{
    for (const commands::CommandEntry& command : commands::LocalCommands())
        qelcore::console::CommandRegistry::RegisterCommand(command.name, command.help, command.factory);
}

void ConsoleView::UnregisterLocalCommands()
{
    const auto& table = commands::LocalCommands();
    for (auto command = table.rbegin(); command != table.rend(); ++command)
        qelcore::console::CommandRegistry::UnregisterCommand(command->name);
}

namespace {

/// Equal after mapping A to Z onto a to z, and nothing else.
bool EqualsIgnoringAsciiCase(const UTF16String& text, std::wstring_view word)
{
    const auto lower = [](wchar_t unit) { return unit >= L'A' && unit <= L'Z' ? unit - L'A' + L'a' : unit; };
    return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(),
                                                    [&](wchar_t a, wchar_t b) { return lower(a) == lower(b); });
}

struct CloseFileHandle {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueFileHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, CloseFileHandle>;

/// All bytes of the file, or nothing when it cannot be opened or read. Paths are passed to the system in UTF-16, so
/// names outside ASCII are found.
std::optional<std::string> ReadBatchFile(const UTF16String& path)
{
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const UniqueFileHandle file(handle);
    std::string bytes;
    std::array<char, 4096> chunk;
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &read, nullptr))
            return std::nullopt;
        if (read == 0)
            return bytes;
        bytes.append(chunk.data(), read);
    }
}

/// The lines between line feeds; a last line without one counts, an empty tail after the last one does not.
std::vector<std::string_view> SplitLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        lines.push_back(bytes.substr(0, end));
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace

void ConsoleView::Echo(const UTF16String& argument)
{
    if (argument.empty()) {
        Out() << L"Echo is currently " << (IsEchoEnabled() ? L"on" : L"off") << L"!" << ConsoleEndl;
    } else if (EqualsIgnoringAsciiCase(argument, L"on")) {
        InstallTraceHandler();
        Out() << L"Echo is now on!" << ConsoleEndl;
    } else if (EqualsIgnoringAsciiCase(argument, L"off")) {
        RemoveTraceHandler();
        Out() << L"Echo is now off!" << ConsoleEndl;
    } else {
        Out() << L"Echo - invalid argument: " << argument << L"!" << ConsoleEndl;
    }
}

void ConsoleView::ExecuteBatchFile(const UTF16String& path)
{
    const KeepAlive alive(this);
    // A batch file that runs itself, or a ring of them, stops here. A file that runs itself from several lines meets
    // the bound at each of them; the run says so once.
    if (mBatchDepth >= kMaxBatchNesting) {
        if (!std::exchange(mBatchTooDeepReported, true))
            Out() << L"File " << path << L" not run: batch files nest too deeply!" << ConsoleEndl;
        return;
    }
    const std::optional<std::string> bytes = ReadBatchFile(path);
    if (!bytes) {
        Out() << L"File " << path << L" not found!" << ConsoleEndl;
        return;
    }
    if (mBatchDepth == 0) {
        mBatchLineCount = 0;
        mBatchStopped = false;
        mBatchTooDeepReported = false;
    }
    struct ScNesting {
        explicit ScNesting(int& depth) : mDepth(depth) { ++mDepth; }
        ~ScNesting() { --mDepth; }
        int& mDepth;
    } nesting(mBatchDepth);
    for (const std::string_view line : SplitLines(*bytes)) {
        if (mBatchStopped)
            return;
        if (mBatchLineCount == kMaxBatchLines) {
            mBatchStopped = true;
            Out() << L"File " << path << L" stopped: a batch run may run " << kMaxBatchLines << L" lines at most!"
                  << ConsoleEndl;
            return;
        }
        ++mBatchLineCount;
        ProcessCommand(qelcore::utility::AsciiToUTF16(line));
    }
}

} // namespace qelui::sharedui
