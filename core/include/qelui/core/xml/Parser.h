#pragma once

#include <qelui/core/text/Strings.h>

#include <functional>
#include <map>
#include <memory>

namespace qelcore::xml {

inline constexpr char kMalformedXMLKey[] = "$$$/qelcore/xml/Error/Malformed=The XML text is malformed in line @0: @1.";

/// Elements nested deeper than this make a text malformed.
inline constexpr std::size_t kMaxNestingDepth = 1000;

/// An element's attribute values by name.
using Attributes = std::map<UTF16String, UTF16String, std::less<>>;

/// Receives the parts of a document as they are read. Each operation does nothing unless it is overridden.
class QELCORE_API AbstractParseHandler {
public:
    virtual ~AbstractParseHandler();

    /// Before the first element.
    virtual void StartDocument();
    /// An element's start tag, with its attributes' values resolved; an empty element has both a start and an end.
    virtual void StartElement(const UTF16String& name, const Attributes& attributes);
    /// An element's end tag.
    virtual void EndElement(const UTF16String& name);

    /// Text inside an element, blanks included, with its references resolved. A run of text may come in pieces.
    virtual void Characters(const UTF16String& text);
    /// The same text as Characters, for a handler that keeps it: it may move from `text`, which the parser reuses only
    /// after clearing it, so that a long run of text is not copied. By default it calls Characters.
    virtual void TakeCharacters(UTF16String& text);

    /// Only a well-formed document ends.
    virtual void EndDocument();
};

/// Reads XML for a handler, which must outlive it. It is safe on text from outside: a DTD is refused, so there are no
/// entities but the five predefined ones.
class QELCORE_API Parser {
public:
    /// `handler` receives the parts of each document that Parse reads.
    explicit Parser(AbstractParseHandler& handler) : mHandler(handler) {}

    /// Reads a UTF-8 document. Malformed text raises kMalformedXMLKey; the handler has then seen what came before the
    /// fault. What the handler raises passes through.
    void Parse(std::string_view text);

private:
    AbstractParseHandler& mHandler;
};

/// A parser for the handler, which the caller owns.
inline std::unique_ptr<Parser> GetParser(AbstractParseHandler& handler)
{
    return std::make_unique<Parser>(handler);
}

} // namespace qelcore::xml
