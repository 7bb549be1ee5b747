#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace qelcore::utility {

/// The sole owner of an object.
template <class T>
using ScopedPtr = std::unique_ptr<T>;

/// Gives a variable a value for a scope, and then its earlier value again. The variable must outlive the scope: where
/// it is a member of a node, declare a KeepAlive first.
///
///     ScValue updating(mUpdating, true);
///     ScValue depth(mDepth, mDepth + 1);
template <class T>
class [[nodiscard]] ScValue {
public:
    /// Gives `variable` the value `value` until the scope ends.
    ScValue(T& variable, std::type_identity_t<T> value)
        : mVariable(variable), mPrevious(std::exchange(variable, std::move(value)))
    {}
    ~ScValue() { mVariable = std::move(mPrevious); }
    ScValue(const ScValue&) = delete;
    ScValue& operator=(const ScValue&) = delete;

    /// The value that the variable had before, and gets back at the end of the scope.
    const T& GetPrevious() const { return mPrevious; }

private:
    T& mVariable;
    T mPrevious;
};

} // namespace qelcore::utility
