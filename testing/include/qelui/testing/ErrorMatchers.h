/*
 * Builds matchers that run a callable and accept it only if it throws an Error with the expected
 * code or key; another exception type, or none, fails.
 */
#pragma once

#include <qelui/core/config/Error.h>

#include <gmock/gmock.h>

namespace qelui::testing {

/// EXPECT_THAT([&] { ... }, RaisesCode(DrawingError::Unspecified));
template <typename Code>
auto RaisesCode(Code code)
{
    using qelcore::config::Error;
    // The code is cast so that enumerators compare as plain numbers.
    return ::testing::Throws<Error>(::testing::Property("code", &Error::GetCode, static_cast<long>(code)));
}

inline auto RaisesKey(const char* key)
{
    using qelcore::config::Error;
    return ::testing::Throws<Error>(::testing::Property("key", &Error::GetKey, key));
}

inline auto RaisesContractError()
{
    return RaisesKey(qelcore::config::kContractViolationKey);
}

} // namespace qelui::testing
