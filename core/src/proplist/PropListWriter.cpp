/*
 * Turns a property list into XML text, gathered in one string from start to end. WriteLists walks
 * the list and its sublists, WriteValue picks an element for each value by its type, and the tag
 * helpers append the markup. All of them share mDepth, the number of elements now open, which is
 * right only while each Open is matched by a Close.
 */
#include <qelui/core/proplist/PropListUtils.h>

#include <qelui/core/config/Error.h>
#include <qelui/core/text/TextUtils.h>
#include <qelui/core/xml/Parser.h>

#include "proplist/XMLForm.h"

#include <charconv>
#include <climits>
#include <vector>

namespace qelcore::proplist::utils {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

/// Whether the unit would not survive as itself in an XML text.
bool NeedsNumber(UTF16StringView text, std::size_t index)
{
    const UTF16Char unit = text[index];
    // A surrogate can stay only as half of a proper pair. UTF-8 has no form for a lone one, so
    // 0xD800 by itself is written as its number, 55296.
    if (utility::IsHighSurrogate(unit))
        return index + 1 == text.size() || !utility::IsLowSurrogate(text[index + 1]);
    if (utility::IsLowSurrogate(unit))
        return index == 0 || !utility::IsHighSurrogate(text[index - 1]);
    // This includes tab, CR and LF. An XML parser turns a plain CR LF into a single LF, but keeps
    // both when they are given as numbers.
    return unit < L' ' || unit >= L'\uFFFE';
}

// Builds a second string from the input, so the ampersands it writes are not escaped again. Quotes
// stay as they are, because the result becomes element content and not an attribute value.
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
    // The longest double takes 24 characters, as in -2.2250738585072014e-308, and a 64-bit integer
    // 20. std::to_chars writes no terminator, so its end pointer sets the length.
    char buffer[32];
    return {buffer, std::to_chars(std::begin(buffer), std::end(buffer), number).ptr};
}

// Both members are views, so the text behind them must outlive the Tag: literals, or the static
// string in TagOf.
struct Tag {
    std::string_view name;
    std::string_view attributes = {};
};

template <class T>
Tag TagOf()
{
    if constexpr (std::is_integral_v<T>) {
        // Static because the returned Tag only refers to it. For std::int32_t the text is
        // type='signed' size='32'.
        static const StdString sAttributes = StdString(" type='") + (std::is_signed_v<T> ? "signed" : "unsigned") +
                                             "' size='" + std::to_string(sizeof(T) * CHAR_BIT) + "'";
        return {"int", sAttributes};
    } else if constexpr (std::is_floating_point_v<T>) {
        return {std::is_same_v<T, float> ? "float" : "double"};
    } else {
        return {std::is_same_v<T, StdString> ? "string" : "ustring"};
    }
}

/// Writes the lists one after another from a stack of those still open, not by recursion, so that a list nested as
/// deeply as the reader allows takes no more machine stack than a flat one.
class Writer {
public:
    // Moves the text out, so it can be called only on a writer that is given up, as WritePropList
    // does.
    StdString WriteDocument(const PropList& list) &&
    {
        mText.append("<?xml version='1.0'?>").append(kLineEnd);
        WriteParent(kMap, [&] { WriteLists(list); });
        return std::move(mText);
    }

private:
    static constexpr Tag kMap{"prop.map", " version='4'"};
    static constexpr Tag kList{"prop.list"};
    static constexpr Tag kPair{"prop.pair"};

    void BeginTag(const Tag& tag)
    {
        // The new element would stand at level mDepth + 1. The map is level 1, the outermost list
        // 2, its pairs 3 and a list inside a pair 4, so each nested list costs two levels. Leaves
        // are checked as well.
        if (mDepth == xml::kMaxNestingDepth)
            config::ThrowError(config::ErrorLevel::Normal, kPropListTooDeepKey);
        mText.append("<").append(tag.name).append(tag.attributes);
    }

    void WriteEndTag(const Tag& tag) { mText.append("</").append(tag.name).append(">").append(kLineEnd); }

    void WriteLeaf(const Tag& tag, std::string_view content = {})
    {
        BeginTag(tag);
        // True for flags and type markers, which have no content, but also for an empty string or
        // key.
        if (content.empty()) {
            mText.append("/>").append(kLineEnd);
            return;
        }
        mText.append(">").append(content);
        WriteEndTag(tag);
    }

    /// An element whose children follow on lines of their own; each Open needs its Close.
    void Open(const Tag& tag)
    {
        BeginTag(tag);
        mText.append(">").append(kLineEnd);
        ++mDepth;
    }

    void Close(const Tag& tag)
    {
        --mDepth;
        WriteEndTag(tag);
    }

    template <class Body>
    void WriteParent(const Tag& tag, Body writeChildren)
    {
        Open(tag);
        writeChildren();
        Close(tag);
    }

    void WriteBytes(std::string_view name, const StdString& text)
    {
        if (utility::IsValidUTF8(text))
            WriteLeaf({name}, Escape(utility::UTF8to16(text)));
        else
            WriteLeaf({name, " encoding='bytes'"}, Escape(utility::AsciiToUTF16(text)));
    }

    /// The list and every list inside it. A pair that holds a list stays open until that list is written.
    void WriteLists(const PropList& outermost)
    {
        struct OpenList {
            // These point into the caller's lists, which must not change during the walk.
            PropList::Entries::const_iterator next, end;
        };
        std::vector<OpenList> open;
        const auto openList = [&](const PropList& list) {
            Open(kList);
            open.push_back({list.GetEntries().begin(), list.GetEntries().end()});
        };
        openList(outermost);
        while (!open.empty()) {
            OpenList& innermost = open.back();
            if (innermost.next == innermost.end) {
                open.pop_back();
                Close(kList);
                // Every list but the outermost lies in a pair that was left open when the list was
                // begun.
                if (!open.empty())
                    Close(kPair);
                continue;
            }
            // Advance before going deeper: openList may move the stack's storage, after which
            // innermost is no longer valid, and the parent must resume at its next entry.
            const auto& [key, value] = *innermost.next++;
            Open(kPair);
            WriteBytes("key", key);
            if (const auto* subList = std::get_if<PropList::SubList>(&value)) {
                openList(subList->Get());
                continue;
            }
            std::visit([this](const auto& scalarOrArray) { WriteValue(scalarOrArray); }, value);
            Close(kPair);
        }
    }

    template <class T>
    void WriteValue(const T& value)
    {
        // Must come first, since bool counts as arithmetic too and std::to_chars does not accept
        // it.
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
                // Written for an empty array too, which has no element to show its type.
                WriteParent({"array.type"}, [&] { WriteLeaf(TagOf<typename T::value_type>()); });
                for (const auto& element : value)
                    WriteValue(element);
            });
        }
        // Nested lists are WriteLists' own.
    }

    StdString mText;
    std::size_t mDepth = 0;
};

} // namespace

void WritePropList(StdString& xml, const PropList& list)
{
    // Assigned only when the document is complete, so xml keeps its old text if the writer throws.
    xml = Writer().WriteDocument(list);
}

} // namespace qelcore::proplist::utils
