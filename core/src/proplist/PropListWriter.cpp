#include <qelui/core/proplist/PropListUtils.h>

#include <qelui/core/config/Error.h>
#include <qelui/core/text/TextUtils.h>
#include <qelui/core/utility/Scoped.h>
#include <qelui/core/xml/Parser.h>

#include "proplist/XMLForm.h"

#include <charconv>
#include <climits>

namespace qelcore::proplist::utils {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

/// Whether the unit would not survive as itself in an XML text.
bool NeedsNumber(UTF16StringView text, std::size_t index)
{
    const UTF16Char unit = text[index];
    if (utility::IsHighSurrogate(unit))
        return index + 1 == text.size() || !utility::IsLowSurrogate(text[index + 1]);
    if (utility::IsLowSurrogate(unit))
        return index == 0 || !utility::IsHighSurrogate(text[index - 1]);
    return unit < L' ' || unit >= L'\uFFFE';
}

StdString Escape(UTF16StringView text)
{
    UTF16String escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&')
            escaped += L"&amp;";
        else if (text[i] == L'<')
            escaped += L"&lt;";
        else if (text[i] == L'>')
            escaped += L"&gt;";
        else if (NeedsNumber(text, i))
            escaped += L"&#" + std::to_wstring(text[i]) + L';';
        else
            escaped += text[i];
    }
    return utility::UTF16to8(escaped);
}

/// The shortest text that reads back as the same number.
template <class Number>
StdString FormatNumber(Number number)
{
    char buffer[32];
    return {buffer, std::to_chars(std::begin(buffer), std::end(buffer), number).ptr};
}

struct Tag {
    std::string_view name;
    std::string_view attributes = {};
};

template <class T>
Tag TagOf()
{
    if constexpr (std::is_integral_v<T>) {
        static const StdString sAttributes = StdString(" type='") + (std::is_signed_v<T> ? "signed" : "unsigned") +
                                             "' size='" + std::to_string(sizeof(T) * CHAR_BIT) + "'";
        return {"int", sAttributes};
    } else if constexpr (std::is_floating_point_v<T>) {
        return {std::is_same_v<T, float> ? "float" : "double"};
    } else {
        return {std::is_same_v<T, StdString> ? "string" : "ustring"};
    }
}

class Writer {
public:
    StdString WriteDocument(const PropList& list) &&
    {
        mText.append("<?xml version='1.0'?>").append(kLineEnd);
        WriteParent({"prop.map", " version='4'"}, [&] { WriteList(list); });
        return std::move(mText);
    }

private:
    void BeginTag(const Tag& tag)
    {
        if (mDepth == xml::kMaxNestingDepth)
            config::ThrowError(config::ErrorLevel::Normal, kPropListTooDeepKey);
        mText.append("<").append(tag.name).append(tag.attributes);
    }

    void WriteEndTag(const Tag& tag) { mText.append("</").append(tag.name).append(">").append(kLineEnd); }

    void WriteLeaf(const Tag& tag, std::string_view content = {})
    {
        BeginTag(tag);
        if (content.empty()) {
            mText.append("/>").append(kLineEnd);
            return;
        }
        mText.append(">").append(content);
        WriteEndTag(tag);
    }

    template <class Body>
    void WriteParent(const Tag& tag, Body writeChildren)
    {
        BeginTag(tag);
        mText.append(">").append(kLineEnd);
        const utility::ScValue depth(mDepth, mDepth + 1);
        writeChildren();
        WriteEndTag(tag);
    }

    void WriteBytes(std::string_view name, const StdString& text)
    {
        if (utility::IsValidUTF8(text))
            WriteLeaf({name}, Escape(utility::UTF8to16(text)));
        else
            WriteLeaf({name, " encoding='bytes'"}, Escape(utility::AsciiToUTF16(text)));
    }

    void WriteList(const PropList& list)
    {
        WriteParent({"prop.list"}, [&] {
            for (const auto& entry : list.GetEntries()) {
                WriteParent({"prop.pair"}, [&] {
                    WriteBytes("key", entry.first);
                    std::visit([this](const auto& value) { WriteValue(value); }, entry.second);
                });
            }
        });
    }

    template <class T>
    void WriteValue(const T& value)
    {
        if constexpr (std::is_same_v<T, bool>) {
            WriteLeaf({value ? "true" : "false"});
        } else if constexpr (std::is_arithmetic_v<T>) {
            WriteLeaf(TagOf<T>(), FormatNumber(value));
        } else if constexpr (std::is_same_v<T, StdString>) {
            WriteBytes(TagOf<T>().name, value);
        } else if constexpr (std::is_same_v<T, UTF16String>) {
            WriteLeaf(TagOf<T>(), Escape(value));
        } else if constexpr (kIsArray<T>) {
            WriteParent({"array"}, [&] {
                WriteParent({"array.type"}, [&] { WriteLeaf(TagOf<typename T::value_type>()); });
                for (const auto& element : value)
                    WriteValue(element);
            });
        } else {
            WriteList(value.Get());
        }
    }

    StdString mText;
    std::size_t mDepth = 0;
};

} // namespace

void WritePropList(StdString& xml, const PropList& list)
{
    xml = Writer().WriteDocument(list);
}

} // namespace qelcore::proplist::utils
