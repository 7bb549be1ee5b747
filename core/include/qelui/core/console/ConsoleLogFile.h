#pragma once

#include <qelui/core/text/Strings.h>
#include <qelui/core/threads/Mutex.h>

#include <mutex>

namespace qelcore {
template <class T>
class Immortal;
}

namespace qelcore::console {

/// The process's one log of traces: it records in UTF-8, flushed as they come, the texts that reach
/// debug::DebugTrace and the trace statements that pass. Any thread may use it.
class QELCORE_API ConsoleLogFile {
public:
    /// The one log of the process, made on first use and never destroyed.
    static ConsoleLogFile* GetInstance();

    ConsoleLogFile(const ConsoleLogFile&) = delete;
    ConsoleLogFile& operator=(const ConsoleLogFile&) = delete;

    /// Closes an open log, then opens the file for appending, making it when it is missing. `path` is UTF-8. False,
    /// and no log open, when the file cannot be written.
    bool OpenLogFile(const StdString& path);
    /// Flushes and closes the log; nothing happens when none is open.
    void CloseLogFile();
    /// Whether a log file is open, so that traces are recorded.
    bool IsLogFileOpen() const;

    /// Writes a path for a new log into `path`: a file in the user's temporary folder that does not exist yet, named
    /// after the program and the time. `unused` has no meaning; both values do the same.
    bool GetLogFilePath(UTF16String& path, bool unused);

    /// Appends one record, followed by a line end unless it ends with one. Nothing happens while no log is open.
    void Record(std::string_view text);

private:
    friend class Immortal<ConsoleLogFile>;
    ConsoleLogFile() = default;

    mutable qelcore::threads::Mutex mMutex;
    HANDLE mFile = INVALID_HANDLE_VALUE;
};

} // namespace qelcore::console
