/*
 * Keeps a process-wide registry of named commands and runs them from typed lines. ExecuteCommand
 * splits a line into name and argument, looks the name up and turns an exception from the command
 * into text on the output. The registry's mutex guards both the map and the count of
 * initializations, and it is released before commands are run or asked for their help. The last
 * Terminate closes the console log file.
 */
#include <qelui/core/console/Console.h>

#include <qelui/core/config/Error.h>
#include <qelui/core/console/ConsoleLogFile.h>
#include <qelui/core/threads/Mutex.h>

#include "utility/Immortal.h"

#include <map>
#include <mutex>

namespace qelcore::console {
namespace {

constexpr UTF16Char kLineEnd[] = L"\r\n";
constexpr UTF16Char kUnknownErrorText[] = L"An unknown error has occurred.";

constexpr bool IsBlank(UTF16Char unit)
{
    return unit == L' ' || unit == L'\t';
}

struct Registry {
    qelcore::threads::Mutex mutex;
    std::map<UTF16String, CommandPtr> commands;
    int initializations = 0;
};

Registry& GetRegistry()
{
    static Immortal<Registry> sRegistry;
    return *sRegistry;
}

CommandPtr FindCommand(const UTF16String& name)
{
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    const auto found = registry.commands.find(name);
    return found == registry.commands.end() ? nullptr : found->second;
}

// Must be called inside a catch block: the bare throw raises the current exception again so that
// the handlers below can sort it by type. With no exception active it would end the program.
UTF16String ErrorText()
{
    try {
        throw;
    } catch (const config::Error& error) {
        return error.GetText();
    } catch (const std::exception& error) {
        return utility::UTF8to16(error.what());
    } catch (...) {
        return kUnknownErrorText;
    }
}

} // namespace

void Initialize()
{
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    ++registry.initializations;
}

void Terminate()
{
    Registry& registry = GetRegistry();
    std::unique_lock lock(registry.mutex);
    // After two calls of Initialize, the first call here lowers the count to 1 and returns, and
    // the second closes the log. A call at 0 returns before the decrement, so the count never goes
    // negative.
    if (registry.initializations == 0 || --registry.initializations > 0)
        return;
    lock.unlock();
    ConsoleLogFile::GetInstance()->CloseLogFile();
}

Command::Command(UTF16String name, UTF16String help) : mName(std::move(name)), mHelp(std::move(help)) {}

Command::~Command() = default;

void CommandRegistry::RegisterCommand(const UTF16String& name, const UTF16String& help, const Factory& factory)
{
    config::Require(factory);
    CommandPtr command = factory(name, help);
    config::Require(command != nullptr);
    // Declared before the lock and therefore destroyed after it, so that the destructor of a
    // replaced command doesn't run with the mutex held.
    CommandPtr replaced;
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    replaced = std::exchange(registry.commands[name], std::move(command));
}

CommandPtr CommandRegistry::UnregisterCommand(const UTF16String& name)
{
    Registry& registry = GetRegistry();
    const std::lock_guard lock(registry.mutex);
    const auto found = registry.commands.find(name);
    if (found == registry.commands.end())
        return nullptr;
    CommandPtr command = std::move(found->second);
    registry.commands.erase(found);
    return command;
}

bool ExecuteCommand(const UTF16String& line, UTF16OutputStream& output)
{
    // "trace  on 3" gives the name "trace" and the argument "on 3". Blanks at the end stay in the
    // argument, and a line that starts with a blank has an empty name.
    const auto nameEnd = std::find_if(line.begin(), line.end(), IsBlank);
    // The registry holds no lock while the command runs, and this reference keeps an unregistered command alive.
    const CommandPtr command = FindCommand(UTF16String(line.begin(), nameEnd));
    if (!command)
        return false;
    const UTF16String argument(std::find_if_not(nameEnd, line.end(), IsBlank), line.end());
    try {
        command->Execute(argument);
    } catch (...) {
        output << ErrorText() << kLineEnd << std::flush;
    }
    return true;
}

void ListCommands(UTF16OutputStream& output)
{
    // The pointers are copied under the lock, so that GetHelp and the output run without it and a
    // command removed meanwhile stays alive.
    std::vector<CommandPtr> commands;
    {
        Registry& registry = GetRegistry();
        const std::lock_guard lock(registry.mutex);
        for (const auto& entry : registry.commands)
            commands.push_back(entry.second);
    }
    for (const CommandPtr& command : commands)
        output << command->GetHelp() << kLineEnd;
    output << std::flush;
}

} // namespace qelcore::console
