#pragma once

#include <qelui/core/config/ErrorManager.h>
#include <qelui/core/threads/Mutex.h>

#include <mutex>
#include <string>
#include <vector>

namespace qelui::testing {

/// Collects what reaches the error manager, from any thread, while it lives. Logs nest.
/// An error that is never taken fails the test.
class ErrorLog {
public:
    ErrorLog();
    ~ErrorLog();
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    /// The errors so far, oldest first; the log is empty afterwards.
    std::vector<qelcore::config::Error> Take();
    std::vector<std::string> TakeTexts();

private:
    qelcore::threads::Mutex mMutex;
    std::vector<qelcore::config::Error> mErrors;
    qelcore::config::ErrorManager::Reporter mPreviousReporter;
};

} // namespace qelui::testing
