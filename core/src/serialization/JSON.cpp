/*
 * Parses JSON text into a tree of shared nodes, writes such a tree as text, and reads and changes
 * its objects and arrays. In parsing, Boost's parser calls TreeBuilder, which gathers pieces of
 * text in mText and keeps the containers still open on the stack mOpen; each value goes into the
 * innermost of them or becomes the root. Writing walks the tree recursively and chooses the form
 * by the type each node holds. Both directions are bound by kMaxNestingDepth.
 */
#include <qelui/core/serialization/JSON.h>

#include <qelui/core/config/Error.h>

#include <qelui/core/text/Numbers.h>

#include <boost/json/basic_parser_impl.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace qelcore::serialization {
namespace {

namespace json = boost::json;

// Gives a reference into the shared node, not a copy, so a change through it is seen by every
// holder. A null value and content of another type both yield a null pointer here, and so throw.
template <class T>
T& As(const JSONValue& value)
{
    T* content = boost::any_cast<T>(value.get());
    if (!content)
        throw boost::bad_any_cast();
    return *content;
}

/// The reader's own conversion of decimals is not correctly rounded, so each number is converted again from its text.
double ReadDouble(std::string_view text)
{
    double value = 0;
    // Fails for a number out of range, which the fallback settles: 1e400 becomes infinity and
    // -1e-400 becomes -0.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc())
        return value;
    // Beyond the range of a double: infinite or zero, with its sign.
    return utility::StringToNumber(utility::AsciiToUTF16(text), utility::NumberSymbols{});
}

/// Builds the tree from the reader's events.
class TreeBuilder {
public:
    // The parser demands these limits of its handler. At their largest they leave the nesting
    // depth as the limit that counts.
    static constexpr std::size_t max_array_size = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t max_object_size = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t max_string_size = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t max_key_size = std::numeric_limits<std::size_t>::max();

    JSONValue TakeRoot() { return std::move(mRoot); }

    bool on_document_begin(json::error_code&) { return true; }
    bool on_document_end(json::error_code&) { return true; }
    bool on_array_begin(json::error_code&) { return Open(MakeJSONValue(JSONArray())); }
    bool on_array_end(std::size_t, json::error_code&) { return Close(); }
    bool on_object_begin(json::error_code&) { return Open(MakeJSONValue(JSONObject())); }
    bool on_object_end(std::size_t, json::error_code&) { return Close(); }
    bool on_string_part(json::string_view part, std::size_t, json::error_code&) { return Gather(part); }
    bool on_string(json::string_view part, std::size_t, json::error_code&)
    {
        // The parser may deliver a string in several parts, and this event brings the last, so it
        // has to be added before the text is taken. Keys work the same way.
        Gather(part);
        return Add(MakeJSONValue(TakeText()));
    }
    bool on_key_part(json::string_view part, std::size_t, json::error_code&) { return Gather(part); }
    bool on_key(json::string_view part, std::size_t, json::error_code&)
    {
        Gather(part);
        // The key waits in its own object's entry until the value arrives. Keys of an object
        // nested in that value go to another entry and cannot overwrite it.
        mOpen.back().key = TakeText();
        return true;
    }
    bool on_number_part(json::string_view part, json::error_code&) { return Gather(part); }
    bool on_int64(std::int64_t number, json::string_view, json::error_code&)
    {
        // Digits may have been gathered by on_number_part. They are not needed for a whole number,
        // but left here they would run into the next string or key.
        mText.clear();
        return Add(MakeJSONValue(number));
    }
    bool on_uint64(std::uint64_t number, json::string_view, json::error_code&)
    {
        mText.clear();
        return Add(MakeJSONValue(number));
    }
    // Ignores the parser's own value and uses the gathered text instead.
    bool on_double(double, json::string_view part, json::error_code&)
    {
        Gather(part);
        return Add(MakeJSONValue(ReadDouble(TakeText())));
    }
    bool on_bool(bool flag, json::error_code&) { return Add(MakeJSONValue(flag)); }
    // A node with empty content, not a null pointer, so that a JSON null differs from the nullptr
    // JSONParse returns for bad text.
    bool on_null(json::error_code&) { return Add(boost::make_shared<boost::any>()); }
    bool on_comment_part(json::string_view, json::error_code&) { return true; }
    bool on_comment(json::string_view, json::error_code&) { return true; }

private:
    struct OpenNode {
        JSONValue node;
        bool isObject;
        StdString key; ///< Of the object's next member.
    };

    bool Gather(json::string_view part)
    {
        mText.append(part.data(), part.size());
        return true;
    }

    // Leaves mText surely empty for the next text, which a plain move would not promise.
    StdString TakeText() { return std::exchange(mText, {}); }

    /// A later member of the same name replaces an earlier one.
    bool Add(JSONValue value)
    {
        if (mOpen.empty())
            mRoot = std::move(value);
        else if (mOpen.back().isObject)
            AddToObject(mOpen.back().node, mOpen.back().key, std::move(value));
        else
            AppendToArray(mOpen.back().node, std::move(value));
        return true;
    }

    bool Open(JSONValue node)
    {
        // The container joins its parent while still empty. Parent and stack share the node, so
        // what is added later shows up in both.
        Add(node);
        const bool isObject = boost::any_cast<JSONObject>(node.get()) != nullptr;
        mOpen.push_back({std::move(node), isObject, {}});
        return true;
    }

    bool Close()
    {
        // Drops only the stack's share; the node lives on in its parent or in mRoot.
        mOpen.pop_back();
        return true;
    }

    JSONValue mRoot;
    std::vector<OpenNode> mOpen;
    StdString mText;
};

void WriteText(std::string_view text, StdString& out)
{
    constexpr char kHexDigits[] = "0123456789abcdef";
    constexpr unsigned char kFirstPlain = 0x20;
    out += '"';
    for (const char unit : text) {
        switch (unit) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // Where char is signed, the bytes of a multibyte UTF-8 character are negative and
            // would pass for control characters without the cast. They are copied unchanged.
            if (static_cast<unsigned char>(unit) < kFirstPlain) {
                out += "\\u00";
                out += kHexDigits[unit >> 4];
                out += kHexDigits[unit & 0xF];
            } else {
                out += unit;
            }
        }
    }
    out += '"';
}

/// The shortest text that reads back as the same double, and as a double, not as a whole number.
void WriteDouble(double number, StdString& out)
{
    // JSON has no form for infinity or NaN. A number such as 1e400, read as infinity, is therefore
    // written back as null.
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    char digits[32];
    const std::string_view text(digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr);
    out += text;
    // 3.0 comes out of std::to_chars as "3" and would be read back as an integer, so it becomes
    // "3.0". A text such as "1e+30" already reads as a double.
    if (text.find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

template <class Integer>
void WriteInteger(Integer number, StdString& out)
{
    char digits[24];
    out.append(digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr);
}

/// The limit on the depth also ends a tree that contains itself.
void Write(const JSONValue& value, std::size_t depth, StdString& out)
{
    // A null pointer and a node with empty content look the same in the output.
    if (!value || value->empty()) {
        out += "null";
    } else if (const auto* flag = boost::any_cast<bool>(value.get())) {
        out += *flag ? "true" : "false";
    } else if (const auto* number = boost::any_cast<std::int64_t>(value.get())) {
        WriteInteger(*number, out);
    } else if (const auto* natural = boost::any_cast<std::uint64_t>(value.get())) {
        WriteInteger(*natural, out);
    } else if (const auto* real = boost::any_cast<double>(value.get())) {
        WriteDouble(*real, out);
    } else if (const auto* elements = boost::any_cast<JSONArray>(value.get())) {
        // The root has depth 0, so exactly kMaxNestingDepth containers may lie within one another.
        // Scalars are not checked.
        config::Require(depth < kMaxNestingDepth);
        out += '[';
        std::string_view separator;
        for (const JSONValue& element : *elements) {
            // Yields nothing before the first element and a comma before each later one, as the
            // exchange stores the comma for the next round.
            out += std::exchange(separator, ",");
            Write(element, depth + 1, out);
        }
        out += ']';
    } else if (const auto* members = boost::any_cast<JSONObject>(value.get())) {
        config::Require(depth < kMaxNestingDepth);
        out += '{';
        std::string_view separator;
        for (const auto& [key, member] : *members) {
            out += std::exchange(separator, ",");
            WriteText(key, out);
            out += ':';
            Write(member, depth + 1, out);
        }
        out += '}';
    } else {
        // Types must match exactly: a node holding a plain int, for example, fits no branch above
        // and makes As throw.
        WriteText(As<StdString>(value), out);
    }
}

} // namespace

JSONValue JSONParse(std::string_view text)
{
    json::parse_options options;
    options.max_depth = kMaxNestingDepth;
    json::basic_parser<TreeBuilder> reader(options);
    json::error_code error;
    const std::size_t read = reader.write_some(/*more=*/false, text.data(), text.size(), error);
    // The parser stops after one complete value without an error. For "1 2" it reads less than the
    // whole text, and the second test refuses it.
    return error || read != text.size() ? nullptr : reader.handler().TakeRoot();
}

StdString GetJSONUTF8String(const JSONValue& root)
{
    StdString text;
    Write(root, 0, text);
    return text;
}

void AddToObject(const JSONValue& object, std::string_view key, JSONValue value)
{
    // The const applies to the pointer, not to the node: an existing member is replaced for
    // everyone who shares the object.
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
    // nullptr means that the member is absent; one whose value is a JSON null gives a node with
    // empty content. An object argument of another type throws in As.
    return member != members.end() ? member->second : nullptr;
}

bool ObjectHasProperty(const JSONValue& object, std::string_view key)
{
    return As<JSONObject>(object).contains(key);
}

} // namespace qelcore::serialization
