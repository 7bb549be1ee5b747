#include <qelui/core/config/ErrorManager.h>

#include <qelui/core/threads/Mutex.h>
#include <qelui/core/utility/Scoped.h>

#include "utility/Immortal.h"

#include <cstdio>
#include <mutex>

namespace qelcore::config {
namespace {

constexpr char kUnknownErrorText[] = "An exception of an unknown type was raised.";

// These are trivially destructible, so that errors can still be reported while a thread ends.
thread_local DeferredErrorReporter* sDeferringReporter = nullptr;
thread_local bool sReporting = false;
thread_local int sPaintDepth = 0;
thread_local std::vector<Error>* sPaintErrors = nullptr; ///< Owned; null until a paint has an error.

qelcore::threads::Mutex& HandlersMutex()
{
    static Immortal<qelcore::threads::Mutex> sMutex;
    return *sMutex;
}

template <class Handler>
Handler CopyLocked(const Handler& handler)
{
    const std::lock_guard lock(HandlersMutex());
    return handler;
}

template <class Handler>
Handler ExchangeLocked(Handler& handler, Handler replacement)
{
    const std::lock_guard lock(HandlersMutex());
    return std::exchange(handler, std::move(replacement));
}

/// The last resort, which needs no memory.
void WriteToDebugOutput(const char* text) noexcept
{
    for (const char* part : {"qelui: ", text, "\n"})
        OutputDebugStringA(part);
    std::fprintf(stderr, "qelui: %s\n", text);
    std::fflush(stderr);
}

void ReportForeign(ErrorManager& manager, const char* text) noexcept
{
    try {
        manager.Report(Error(ErrorLevel::Normal, {}, utility::UTF8to16(text), 0, 0, /*showToUser=*/true));
    } catch (...) {
        WriteToDebugOutput(text);
    }
}

} // namespace

ErrorManager& ErrorManager::Get()
{
    static Immortal<ErrorManager> sManager([] { return ErrorManager(); });
    return *sManager;
}

void ErrorManager::ReportCurrentException() noexcept
{
    try {
        throw;
    } catch (const Error& error) {
        Report(error);
    } catch (const std::exception& exception) {
        ReportForeign(*this, exception.what());
    } catch (...) {
        ReportForeign(*this, kUnknownErrorText);
    }
}

void ErrorManager::Report(const Error& error) noexcept
{
    try {
        if (sDeferringReporter)
            return sDeferringReporter->mErrors.push_back(error);
        if (sPaintDepth > 0) {
            if (!sPaintErrors)
                sPaintErrors = std::make_unique<std::vector<Error>>().release();
            return sPaintErrors->push_back(error);
        }
        // A reporter that shows a dialog pumps messages, and must not be entered again for what they raise.
        if (const Reporter reporter = CopyLocked(mReporter); reporter && !sReporting) {
            const utility::ScValue reporting(sReporting, true);
            return reporter(error);
        }
    } catch (...) {
        WriteToDebugOutput("The following error could not be handed to the reporter.");
    }
    WriteToDebugOutput(error.what());
}

ErrorManager::Reporter ErrorManager::SetReporter(Reporter reporter)
{
    return ExchangeLocked(mReporter, std::move(reporter));
}

void ErrorManager::EnterPaint() noexcept
{
    ++sPaintDepth;
}

void ErrorManager::LeavePaint() noexcept
{
    if (--sPaintDepth > 0 || !sPaintErrors)
        return;
    const std::unique_ptr<std::vector<Error>> errors(std::exchange(sPaintErrors, nullptr));
    for (const Error& error : *errors)
        Report(error);
}

std::unique_ptr<DeferredErrorReporter> ErrorManager::CreateDeferredErrorReporter(bool reportErrorWhenFinished)
{
    return std::make_unique<DeferredErrorReporter>(reportErrorWhenFinished);
}

ErrorManager::FreeMemoryHandler ErrorManager::SetFreeMemoryHandler(FreeMemoryHandler handler)
{
    return ExchangeLocked(mFreeMemoryHandler, std::move(handler));
}

bool ErrorManager::FreeMemory(std::size_t byteCount)
{
    const FreeMemoryHandler handler = CopyLocked(mFreeMemoryHandler);
    return handler && handler(byteCount);
}

DeferredErrorReporter::DeferredErrorReporter(bool reportErrorWhenFinished)
    : mOuter(std::exchange(sDeferringReporter, this)), mReportErrorWhenFinished(reportErrorWhenFinished)
{}

DeferredErrorReporter::~DeferredErrorReporter()
{
    Finish();
}

void DeferredErrorReporter::Finish() noexcept
{
    if (std::exchange(mFinished, true))
        return;
    // Reporters need not finish in the order in which they nest.
    for (DeferredErrorReporter** link = &sDeferringReporter; *link; link = &(*link)->mOuter) {
        if (*link == this) {
            *link = mOuter;
            break;
        }
    }
    if (mReportErrorWhenFinished) {
        for (const Error& error : mErrors)
            ErrorManager::Get().Report(error);
    }
}

} // namespace qelcore::config
