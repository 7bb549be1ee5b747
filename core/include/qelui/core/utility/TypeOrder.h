#pragma once

#include <cstring>
#include <functional>
#include <typeinfo>

namespace qelcore::utility {

/// A strict order of classes by their type information, for keys of maps. It holds for a class whose type information
/// exists once in each of several modules, which it takes as one class, and for classes local to one source file.
///
/// The run-time library's `type_info::before` is no order where such local classes meet others: under some compilers
/// it compares their names by address and every other name by its text, so that a map keyed with it can miss a class
/// that it holds, or take two classes for one.
struct TypeBefore {
    /// True when `left` goes before `right`.
    bool operator()(const std::type_info& left, const std::type_info& right) const noexcept
    {
        if (left == right)
            return false;
        if (const int order = std::strcmp(left.name(), right.name()))
            return order < 0;
        // Two classes local to two source files may bear one name.
        return std::less<const std::type_info*>()(&left, &right);
    }
    /// True when `left` goes before `right`; neither is null.
    bool operator()(const std::type_info* left, const std::type_info* right) const noexcept
    {
        return (*this)(*left, *right);
    }
};

} // namespace qelcore::utility
