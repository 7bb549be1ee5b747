#include <qelui/core/serialization/JSON.h>

#include <qelui/core/config/Error.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <cmath>

namespace qelcore::serialization {
namespace {

namespace json = boost::json;

template <class T>
T& As(const JSONValue& value)
{
    T* content = boost::any_cast<T>(value.get());
    if (!content)
        throw boost::bad_any_cast();
    return *content;
}

JSONValue ScalarFromBoost(const json::value& value)
{
    switch (value.kind()) {
    case json::kind::bool_:
        return MakeJSONValue(value.get_bool());
    case json::kind::int64:
        return MakeJSONValue(value.get_int64());
    case json::kind::uint64:
        return MakeJSONValue(value.get_uint64());
    case json::kind::double_:
        return MakeJSONValue(value.get_double());
    case json::kind::string:
        return MakeJSONValue(StdString(value.get_string()));
    default:
        return boost::make_shared<boost::any>();
    }
}

JSONValue FromBoost(const json::value& value)
{
    if (value.is_array()) {
        const JSONValue array = MakeJSONValue(JSONArray());
        for (const json::value& element : value.get_array())
            AppendToArray(array, FromBoost(element));
        return array;
    }
    if (value.is_object()) {
        const JSONValue object = MakeJSONValue(JSONObject());
        for (const json::key_value_pair& member : value.get_object())
            AddToObject(object, member.key(), FromBoost(member.value()));
        return object;
    }
    return ScalarFromBoost(value);
}

json::value ScalarToBoost(const JSONValue& value)
{
    if (!value || value->empty())
        return nullptr;
    if (const auto* flag = boost::any_cast<bool>(value.get()))
        return *flag;
    if (const auto* number = boost::any_cast<std::int64_t>(value.get()))
        return *number;
    if (const auto* number = boost::any_cast<std::uint64_t>(value.get()))
        return *number;
    if (const auto* number = boost::any_cast<double>(value.get()))
        return std::isfinite(*number) ? json::value(*number) : json::value();
    return json::string(As<StdString>(value));
}

/// The limit on the depth also ends a tree that contains itself.
json::value ToBoost(const JSONValue& value, std::size_t depth)
{
    const auto* elements = boost::any_cast<JSONArray>(value.get());
    const auto* members = boost::any_cast<JSONObject>(value.get());
    if (!elements && !members)
        return ScalarToBoost(value);
    config::Require(depth < kMaxNestingDepth);

    if (elements) {
        json::array array;
        for (const JSONValue& element : *elements)
            array.push_back(ToBoost(element, depth + 1));
        return array;
    }
    json::object object;
    for (const auto& [key, member] : *members)
        object[key] = ToBoost(member, depth + 1);
    return object;
}

} // namespace

JSONValue JSONParse(std::string_view text)
{
    json::parse_options options;
    options.max_depth = kMaxNestingDepth;
    json::error_code error;
    const json::value root = json::parse(text, error, {}, options);
    return error ? nullptr : FromBoost(root);
}

StdString GetJSONUTF8String(const JSONValue& root)
{
    return json::serialize(ToBoost(root, 0));
}

void AddToObject(const JSONValue& object, std::string_view key, JSONValue value)
{
    As<JSONObject>(object).insert_or_assign(StdString(key), std::move(value));
}

void AppendToArray(const JSONValue& array, JSONValue value)
{
    As<JSONArray>(array).push_back(std::move(value));
}

JSONValue GetVariantInObject(const JSONValue& object, std::string_view key)
{
    const JSONObject& members = As<JSONObject>(object);
    const auto member = members.find(key);
    return member != members.end() ? member->second : nullptr;
}

bool ObjectHasProperty(const JSONValue& object, std::string_view key)
{
    return As<JSONObject>(object).contains(key);
}

} // namespace qelcore::serialization
