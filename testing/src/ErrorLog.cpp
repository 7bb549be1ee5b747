/*
 * Gathers the errors that reach the error manager during the object's life, and turns those that
 * nobody took into test failures at its end.
 */
#include <qelui/testing/ErrorLog.h>

#include <gtest/gtest.h>

namespace qelui::testing {

using qelcore::config::Error;
using qelcore::config::ErrorManager;

ErrorLog::ErrorLog()
    : mPreviousReporter(ErrorManager::Get().SetReporter([this](const Error& error) {
          const std::scoped_lock lock(mMutex);
          mErrors.push_back(error);
      }))
{}

ErrorLog::~ErrorLog()
{
    // The reporter captures `this`, so it is replaced before the members that it writes to are
    // destroyed.
    ErrorManager::Get().SetReporter(std::move(mPreviousReporter));
    for (const Error& error : Take())
        ADD_FAILURE() << "An error reached the error manager: " << error.what();
}

std::vector<Error> ErrorLog::Take()
{
    const std::scoped_lock lock(mMutex);
    return std::exchange(mErrors, {});
}

std::vector<std::string> ErrorLog::TakeTexts()
{
    std::vector<std::string> texts;
    for (const Error& error : Take())
        texts.emplace_back(error.what());
    return texts;
}

} // namespace qelui::testing
