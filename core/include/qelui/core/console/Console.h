#pragma once

#include <qelui/core/text/Streams.h>

#include <functional>
#include <memory>

namespace qelcore::console {

/// Starts the console services. Calls pair with Terminate() and may nest; the last Terminate() closes an open log.
QELCORE_API void Initialize();
/// Ends one Initialize(); the last closes the log file that is open.
QELCORE_API void Terminate();

/// One command that a console line names. Commands are made by the registry, which owns them.
class QELCORE_API Command {
public:
    /// `name` is the word that a console line starts with; `help` the line that the console's help lists for it.
    Command(UTF16String name, UTF16String help);
    virtual ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    /// The word that a console line starts with to run the command.
    const UTF16String& GetName() const { return mName; }
    /// The line that the console's help shows for the command.
    const UTF16String& GetHelp() const { return mHelp; }

    /// `argument` is the line after the name and the blanks that follow it.
    virtual void Execute(const UTF16String& argument) = 0;

private:
    UTF16String mName;
    UTF16String mHelp;
};

using CommandPtr = std::shared_ptr<Command>;

/// The process-wide table of commands by name. Any thread may use it; a command runs on the thread that executes it,
/// outside the table's lock, so it may register and unregister commands, itself too.
class QELCORE_API CommandRegistry {
public:
    /// Makes a command from its name and help text.
    using Factory = std::function<std::unique_ptr<Command>(const UTF16String& name, const UTF16String& help)>;

    /// Makes the command at once and keeps it under `name`, in place of one registered before.
    static void RegisterCommand(const UTF16String& name, const UTF16String& help, const Factory& factory);

    /// Removes the command and hands it back; null when none has the name.
    static CommandPtr UnregisterCommand(const UTF16String& name);
};

/// Runs a line: its name is the text before the first blank (space or tab), compared exactly, and the rest, after the
/// blanks that follow the name, is the argument. False when no command has the name. A command that raises has the
/// error's text written to `output` as one line, and the call still answers true.
QELCORE_API bool ExecuteCommand(const UTF16String& line, UTF16OutputStream& output);

/// Writes each command's help text, in name order, one line each, and flushes once at the end.
QELCORE_API void ListCommands(UTF16OutputStream& output);

} // namespace qelcore::console
