/*
 * Builds a PropList from its XML form. The parser reports elements to Reader, which keeps the open
 * ones on a stack: StartElement checks an element against the grammar and pushes it with an empty
 * value of its type, the text gathers in one buffer, and EndElement completes the value and gives
 * it to the parent. The finished list thus climbs to the document entry at the bottom, where
 * TakeList picks it up. Input that breaks the grammar or a value's type ends in an exception from
 * Fail.
 */
#include <qelui/core/proplist/PropListUtils.h>

#include <qelui/core/config/Error.h>
#include <qelui/core/xml/Parser.h>

#include "proplist/XMLForm.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>

namespace qelcore::proplist::utils {
namespace {

using Value = PropList::Value;

constexpr char kBlanks[] = " \t\r\n";

[[noreturn]] void Fail(const UTF16String& reason)
{
    config::ThrowError(config::ErrorLevel::Normal, kMalformedPropListKey, 0, 0, /*showToUser=*/true, reason);
}

UTF16String Quoted(const UTF16String& text)
{
    return L'"' + text + L'"';
}

// The result is a view into the attributes or of the fallback, so it must not outlive either.
UTF16StringView GetAttribute(const xml::Attributes& attributes, UTF16StringView name, UTF16StringView fallback = {})
{
    const auto attribute = attributes.find(name);
    return attribute != attributes.end() ? attribute->second : fallback;
}

// The zero is a placeholder. What counts is the type now held in the variant, since it later
// selects how the text is parsed.
template <class Signed>
Value MakeInteger(bool isSigned)
{
    return isSigned ? Value(Signed()) : Value(std::make_unsigned_t<Signed>());
}

Value MakeInteger(const xml::Attributes& attributes)
{
    const UTF16StringView type = GetAttribute(attributes, L"type", L"signed");
    const UTF16StringView size = GetAttribute(attributes, L"size", L"32");
    // Without attributes the integer is signed with 32 bits. Type "unsigned" with size "16" gives
    // a std::uint16_t. A known type with an unknown size drops out of the block and fails as well.
    if (const bool isSigned = type == L"signed"; isSigned || type == L"unsigned") {
        if (size == L"16")
            return MakeInteger<std::int16_t>(isSigned);
        if (size == L"32")
            return MakeInteger<std::int32_t>(isSigned);
        if (size == L"64")
            return MakeInteger<std::int64_t>(isSigned);
    }
    Fail(L"an integer has an unknown type or size");
}

/// A value of the type that an element stands for, still without its content.
Value MakeScalar(const UTF16String& name, const xml::Attributes& attributes)
{
    if (name == L"int")
        return MakeInteger(attributes);
    if (name == L"float")
        return 0.0f;
    if (name == L"double")
        return 0.0;
    // The name is the whole value here, and ParseText leaves a bool alone.
    if (name == L"true" || name == L"false")
        return name == L"true";
    if (name == L"string")
        return StdString();
    if (name == L"ustring")
        return UTF16String();
    Fail(L"the element " + Quoted(name) + L" is no value");
}

// The text apart from blanks around it must be one number that fits the type. " 12 " gives 12,
// while "12x" fails because parsing stops early, and 70000 fails for a std::int16_t. Blank text
// leaves no digits and fails too.
template <class Number>
Number ParseNumber(const UTF16String& text)
{
    StdString digits = utility::UTF16to8(text);
    digits.erase(digits.find_last_not_of(kBlanks) + 1);
    digits.erase(0, digits.find_first_not_of(kBlanks));
    Number number{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size())
        Fail(Quoted(text) + L" is no number of its type");
    return number;
}

StdString ParseBytes(const UTF16String& text, bool oneCharacterPerByte)
{
    if (!oneCharacterPerByte)
        return utility::UTF16to8(text);
    // In this form each unit stands for one byte: U+00E9 becomes the single byte E9, where the
    // conversion to UTF-8 above gives C3 A9. A unit above 255 has no such byte.
    if (std::ranges::any_of(text, [](UTF16Char unit) { return unit > UCHAR_MAX; }))
        Fail(Quoted(text) + L" is no string of bytes");
    return StdString(text.begin(), text.end());
}

// Looks at the type that the element holds and ignores its content. Types without a matching
// vector in Value are refused.
Value MakeArrayOf(const Value& element)
{
    return std::visit(
        []<class T>(const T&) -> Value {
            if constexpr (std::is_constructible_v<Value, std::vector<T>>)
                return std::vector<T>();
            else
                Fail(L"an array has an unknown type");
        },
        element);
}

void AppendToArray(Value& array, Value element)
{
    std::visit(
        [&element]<class T>(T& elements) {
            if constexpr (kIsArray<T>) {
                // The types must match exactly: nothing is converted, so a 32-bit integer can't
                // join an array of 16-bit ones.
                auto* typed = std::get_if<typename T::value_type>(&element);
                if (!typed)
                    Fail(L"an array holds a value of another type");
                elements.push_back(std::move(*typed));
            }
        },
        array);
}

/// Builds each element's value when it ends, and hands it to the element around it.
class Reader final : public xml::AbstractParseHandler {
public:
    // To be called once, after parsing, because it moves the list out. The document entry takes
    // its value from a map, and a map from a list, so the value can't be of another type.
    PropList TakeList()
    {
        std::optional<Value>& root = mOpen.front().value;
        if (!root)
            Fail(L"it holds no list");
        return std::move(std::get<PropList::SubList>(*root).Get());
    }

    void StartElement(const UTF16String& name, const xml::Attributes& attributes) override
    {
        // The kind depends on the innermost open element, so it has to be found before this one is
        // pushed.
        Element element{KindOfChild(name)};
        if (element.kind == Kind::Map) {
            const UTF16StringView version = GetAttribute(attributes, L"version");
            if (version != L"1" && version != L"4")
                Fail(L"its version is unknown");
        } else if (element.kind == Kind::List) {
            // This empty list marks the element as having a value, which EndElement checks when a
            // pair ends inside it. The real list replaces it at the end.
            element.value = PropList::SubList(PropList());
        } else if (element.kind == Kind::Scalar) {
            element.value = MakeScalar(name, attributes);
        }
        mOneCharacterPerByte = GetAttribute(attributes, L"encoding") == L"bytes";
        mText.clear();
        mOpen.push_back(std::move(element));
    }

    // Text may come in several pieces, so it is appended.
    void Characters(const UTF16String& text) override { mText += text; }
    // Same effect as Characters, but the first piece is taken over by swapping buffers instead of
    // copying; the caller's string is then left empty.
    void TakeCharacters(UTF16String& text) override
    {
        if (mText.empty())
            mText.swap(text);
        else
            mText += text;
    }

    void EndElement(const UTF16String& name) override
    {
        // The element is moved out before the pop destroys its place, and the parent is looked up
        // after the pop, when it has become the last entry.
        Element element = std::move(mOpen.back());
        mOpen.pop_back();
        Element& parent = mOpen.back();

        if (element.kind == Kind::Key) {
            parent.key = ParseBytes(mText, mOneCharacterPerByte);
            return;
        }
        // This catches a map without a list, a pair without a value, and an array with neither a
        // type nor values. An empty array that names its type already has its vector and gets
        // through.
        if (!element.value) {
            if (element.kind == Kind::ArrayType)
                return; // The first value will tell the type.
            Fail(Quoted(name) + L" has no value");
        }
        // Inside an array type the scalar only names a type and needs no content, so its text
        // isn't parsed; an empty text would fail as a number.
        if (element.kind == Kind::Scalar && parent.kind != Kind::ArrayType)
            std::visit([this](auto& value) { ParseText(value); }, *element.value);

        // The constructor sorts the pairs once and keeps the last of those with equal keys.
        if (element.kind == Kind::List)
            element.value = PropList::SubList(PropList(std::move(element.entries)));

        if (parent.kind == Kind::List) {
            // The grammar lets a pair take its value only after its key, and a list has its value from its start.
            if (!element.key || !parent.value)
                Fail(Quoted(name) + L" has no key");
            // A list takes its entries when it ends, all at once: a file may hold them in any order.
            parent.entries.emplace_back(std::move(*element.key), std::move(*element.value));
        } else if (parent.kind == Kind::Array) {
            // Either the type element or, without one, the first scalar creates the vector. Only
            // scalars are appended, so the type element adds no item.
            if (!parent.value)
                parent.value = MakeArrayOf(*element.value);
            if (element.kind == Kind::Scalar)
                AppendToArray(*parent.value, std::move(*element.value));
        } else {
            // Pairs, maps, array types and the document take over the child's value as their own.
            parent.value = std::move(element.value);
        }
    }

private:
    // Document stands for no element; it is the bottom of the stack, below the outermost one.
    enum class Kind { Document, Map, List, Pair, Key, Array, ArrayType, Scalar };

    // One open element. The value is set at the start for lists and scalars; the others receive it
    // from a child, and its presence tells the grammar that this has happened.
    struct Element {
        Kind kind;
        std::optional<StdString> key = {};
        std::optional<Value> value = {};
        std::vector<PropList::Entry> entries = {}; ///< A list's pairs, in the order of the file.
    };

    /// The grammar: what an element of that name is inside the innermost open one.
    Kind KindOfChild(const UTF16String& name) const
    {
        // The tests on key and value enforce the order: one list in a map, and in a pair one key,
        // then one value. Names not checked here become Scalar and are refused by MakeScalar, as
        // happens to a list or an array inside an array, or to a type that comes after the first
        // value.
        const auto& [parent, key, value, entries] = mOpen.back();
        if (parent == Kind::Document && name == L"prop.map")
            return Kind::Map;
        if (parent == Kind::Map && !value && name == L"prop.list")
            return Kind::List;
        if (parent == Kind::List && name == L"prop.pair")
            return Kind::Pair;
        if (parent == Kind::Pair && !key && name == L"key")
            return Kind::Key;
        if (parent == Kind::Pair && key && !value)
            return name == L"prop.list" ? Kind::List : name == L"array" ? Kind::Array : Kind::Scalar;
        if (parent == Kind::Array)
            return !value && name == L"array.type" ? Kind::ArrayType : Kind::Scalar;
        if (parent == Kind::ArrayType && !value)
            return Kind::Scalar;
        Fail(L"the element " + Quoted(name) + L" is out of place");
    }

    // Overwrites the placeholder with the parsed text. The type held since the start element
    // selects the branch; types without one keep their value.
    template <class T>
    void ParseText(T& value)
    {
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
            value = ParseNumber<T>(mText);
        else if constexpr (std::is_same_v<T, StdString>)
            value = ParseBytes(mText, mOneCharacterPerByte);
        else if constexpr (std::is_same_v<T, UTF16String>) {
            value = std::move(mText);
            // A string that was moved from may hold anything, so it is emptied explicitly.
            mText.clear();
        }
    }

    // The document entry is never popped by a matching end tag, so there is a parent for each
    // element.
    std::vector<Element> mOpen{{Kind::Document}};

    // These belong to the element that started last; only elements without children have text.
    UTF16String mText;
    bool mOneCharacterPerByte = false;
};

} // namespace

void ReadPropList(std::string_view xml, PropList& list)
{
    Reader reader;
    xml::Parser(reader).Parse(xml);
    // Reached only if the whole text was parsed, so a failure leaves the caller's list as it was.
    list = reader.TakeList();
}

} // namespace qelcore::proplist::utils
