#pragma once

#include <qelui/core/config/Error.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qelcore::config {

class DeferredErrorReporter;

/// Where errors end that nobody can catch: those raised inside window procedures, COM methods, system callbacks and
/// destructors. Any thread may use it.
class QELCORE_API ErrorManager {
public:
    /// Called on the thread that caught the error. Exceptions of other types arrive as an Error with their text.
    using Reporter = std::function<void(const Error& error)>;

    /// Tries to free so many bytes, and answers whether another attempt to allocate them is worthwhile.
    using FreeMemoryHandler = std::function<bool(std::size_t byteCount)>;

    /// The one manager of the process, made on first use and never destroyed.
    static ErrorManager& Get();

    ErrorManager(const ErrorManager&) = delete;
    ErrorManager& operator=(const ErrorManager&) = delete;

    /// Runs `body`, reports whatever it raises, and answers whether it ran to its end. Allocates nothing.
    template <class Body>
    bool GuardedCall(Body&& body) noexcept
    {
        try {
            std::forward<Body>(body)();
            return true;
        } catch (...) {
            ReportCurrentException();
            return false;
        }
    }

    /// Reports the exception that the surrounding catch block handles.
    void ReportCurrentException() noexcept;
    /// Hands the error to the reporter now, or holds it while a deferred reporter or a paint bracket of this thread is
    /// open. Never raises.
    void Report(const Error& error) noexcept;

    /// Answers the previous reporter. With an empty one, errors go to the debug output and to standard error.
    Reporter SetReporter(Reporter reporter);

    /// @name Paint bracket
    /// Between these two, reports of this thread wait: a reporter that opens a dialog would otherwise paint inside a
    /// paint. Brackets nest. Prefer ScPaintBracket.
    ///@{
    void EnterPaint() noexcept;
    void LeavePaint() noexcept;
    ///@}

    /// Opens a deferred reporter on this thread, as constructing one does; the caller owns it.
    std::unique_ptr<DeferredErrorReporter> CreateDeferredErrorReporter(bool reportErrorWhenFinished = true);

    /// Answers the previous handler.
    FreeMemoryHandler SetFreeMemoryHandler(FreeMemoryHandler handler);

    /// Asks the host to free memory. False when it has installed no handler.
    bool FreeMemory(std::size_t byteCount);

private:
    ErrorManager() = default;

    Reporter mReporter;
    FreeMemoryHandler mFreeMemoryHandler;
};

/// Holds back this thread's reports until it is finished, and then passes them on or drops them. Reporters nest.
class QELCORE_API DeferredErrorReporter {
public:
    /// Opens the reporter; the reports of this thread wait in it until it is finished. `reportErrorWhenFinished` says
    /// whether they are then passed on or dropped.
    explicit DeferredErrorReporter(bool reportErrorWhenFinished = true);
    ~DeferredErrorReporter();
    DeferredErrorReporter(const DeferredErrorReporter&) = delete;
    DeferredErrorReporter& operator=(const DeferredErrorReporter&) = delete;

    /// Whether Finish passes the held reports on, or drops them.
    void SetReportErrorWhenFinished(bool report) { mReportErrorWhenFinished = report; }

    /// The destructor does this if nobody has.
    void Finish() noexcept;

private:
    friend class ErrorManager;

    std::vector<Error> mErrors;
    DeferredErrorReporter* mOuter;
    bool mReportErrorWhenFinished;
    bool mFinished = false;
};

/// The error manager's paint bracket for a scope.
class ScPaintBracket {
public:
    /// Enters the manager's paint bracket; the destructor leaves it.
    ScPaintBracket() { ErrorManager::Get().EnterPaint(); }
    ~ScPaintBracket() { ErrorManager::Get().LeavePaint(); }
    ScPaintBracket(const ScPaintBracket&) = delete;
    ScPaintBracket& operator=(const ScPaintBracket&) = delete;
};

/// Short for ErrorManager::Get().GuardedCall(body).
template <class Body>
bool GuardedCall(Body&& body) noexcept
{
    return ErrorManager::Get().GuardedCall(std::forward<Body>(body));
}

} // namespace qelcore::config
