#pragma once

#include <qelui/core/text/Strings.h>

#include <boost/any.hpp>
#include <boost/smart_ptr/make_shared_object.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace qelcore::serialization {

/// A node of a JSON tree. It holds a bool, std::int64_t, std::uint64_t, double, StdString (UTF-8), JSONArray or
/// JSONObject, or nothing for JSON's null. The functions below raise boost::bad_any_cast for a node of the wrong kind.
using JSONValue = boost::shared_ptr<boost::any>;
using JSONArray = std::vector<JSONValue>;
using JSONObject = std::map<StdString, JSONValue, std::less<>>;

/// Arrays and objects nested deeper than this make a text malformed.
inline constexpr std::size_t kMaxNestingDepth = 1000;

/// Makes a node, widening numbers and texts to the types that a node holds.
template <class T>
JSONValue MakeJSONValue(T value)
{
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
        return boost::make_shared<boost::any>(
            std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>{value});
    else if constexpr (std::is_floating_point_v<T>)
        return boost::make_shared<boost::any>(static_cast<double>(value));
    else if constexpr (std::is_convertible_v<T, std::string_view>)
        return boost::make_shared<boost::any>(StdString(std::move(value)));
    else
        return boost::make_shared<boost::any>(std::move(value));
}

/// The tree of a UTF-8 text, or null when that is malformed. Whole numbers are signed unless they are too large. Other
/// numbers become the nearest double; one beyond a double's range is infinite, or 0, with its sign. Of two members of
/// the same name, the later one counts.
QELCORE_API JSONValue JSONParse(std::string_view text);

/// A double is written as the shortest text that reads back as that double ("0.1", "2.0", "1e+21"), and one that is
/// not finite as null. A tree beyond the nesting limit raises the contract error.
QELCORE_API StdString GetJSONUTF8String(const JSONValue& root);

/// Adds or replaces a member. These four raise boost::bad_any_cast when `object` or `array` holds no value of that
/// kind.
QELCORE_API void AddToObject(const JSONValue& object, std::string_view key, JSONValue value);
/// Adds the value at the end of the array.
QELCORE_API void AppendToArray(const JSONValue& array, JSONValue value);

/// The member, or null when there is none.
QELCORE_API JSONValue GetVariantInObject(const JSONValue& object, std::string_view key);
/// Whether the object has a member of that name.
QELCORE_API bool ObjectHasProperty(const JSONValue& object, std::string_view key);

} // namespace qelcore::serialization
