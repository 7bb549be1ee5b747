#pragma once

#include <qelui/core/text/Strings.h>

#include <vector>

namespace qelcore::debug {

/// Receives the trace texts that pass. Any thread may call it, several at once. A handler must outlive its
/// installation: a thread may still be inside HandleTrace just after another has removed it.
class QELCORE_API TraceHandler {
public:
    /// One text that passed, in UTF-8.
    virtual void HandleTrace(const StdString& text) = 0;
    virtual ~TraceHandler();
};

/// @name The master handler
/// The master handler gets every text that passes; null when none is installed. The caller keeps the handler that it
/// installs, which takes the place of the one before; removing leaves none. From any thread.
///@{
QELCORE_API TraceHandler* GetMasterTraceHandler();
QELCORE_API void InstallMasterTraceHandler(TraceHandler* handler);
QELCORE_API void RemoveMasterTraceHandler();
///@}

/// Volumes run from 1 (always worth saying) to 10 (chatter); a category lets through what is at most its own
/// volume, 0 lets nothing through.
constexpr int kMinTraceVolume = 0;
constexpr int kMaxTraceVolume = 10;
constexpr int kDefaultTraceVolume = 5;

/// A category comes into being, at the default volume, with its first statement or with SetTraceVolume.
/// The volume is clamped to 0 .. 10.
QELCORE_API void SetTraceVolume(const StdString& category, int volume);
/// The default volume for a category that does not exist yet.
QELCORE_API int GetTraceVolume(const StdString& category);
/// The names of the categories, in byte order.
QELCORE_API void GetTraceCategories(std::vector<StdString>& categories);

/// Whether a statement of this volume passes in the category; makes the category when it is new.
QELCORE_API bool TracePasses(std::string_view category, int volume);
/// Hands a text that passed to the master handler and to the log.
QELCORE_API void Trace(const StdString& text);

/// Writes to the debugger's output and to the log, never to the master handler. UTF-8. From any thread.
QELCORE_API void DebugTrace(const StdString& text);

/// Where DebugTrace sends its text besides the log.
using DebuggerOutput = void (*)(const StdString& text);
/// Sends DebugTrace's text to `output` in place of the debugger, or to the debugger again with null. Answers the
/// previous one.
QELCORE_API DebuggerOutput SetDebuggerOutput(DebuggerOutput output);

} // namespace qelcore::debug

/// Traces `text` (UTF-8) when `volume` (1 to 10) is at most the volume of `category`. The text is not evaluated
/// otherwise, and a statement that does not pass costs one look-up of its category.
#define QEL_TRACE(category, volume, text)                                                                              \
    do {                                                                                                               \
        if (::qelcore::debug::TracePasses((category), (volume)))                                                       \
            ::qelcore::debug::Trace(text);                                                                             \
    } while (false)
