/*
 * Checks the parser by the events it reports: Log turns each callback into a piece of text, Events
 * returns the whole trace of a document, and the tests compare that trace or the error raised. In
 * the trace ^ and $ frame the document, and each element opens with a bracket and its name and
 * closes with its name and a bracket, so an empty element b reads (b::b).
 */
#include <qelui/core/xml/Parser.h>

#include "Support.h"

#include <gmock/gmock.h>

namespace qelcore::xml {
namespace {

struct Log : AbstractParseHandler {
    void StartDocument() override { text += L'^'; }
    void StartElement(const UTF16String& name, const Attributes& attributes) override
    {
        text += L'(' + name;
        for (const auto& [attribute, value] : attributes)
            text.append(1, L' ').append(attribute).append(1, L'=').append(value);
        text += L':';
    }
    void EndElement(const UTF16String& name) override { text += L':' + name + L')'; }
    // Appending hides whether a run of text arrives in one call or in several.
    void Characters(const UTF16String& characters) override { text += characters; }
    void EndDocument() override { text += L'$'; }

    UTF16String text;
};

UTF16String Events(std::string_view document)
{
    Log log;
    GetParser(log)->Parse(document);
    return log.text;
}

TEST(XMLParser, ReportsElementsAttributesAndText)
{
    // The trace has y before z although the document has them the other way round. A literal CR LF
    // inside a value becomes one space, while a newline written as a character reference survives;
    // in text CR LF becomes a single newline. The byte order mark, declaration, comments and
    // processing instruction leave no trace.
    EXPECT_EQ(Events("\xEF\xBB\xBF<?xml version='1.0'?>\r\n<!-- <x> --><a z = \"'>&quot;\" y='1\r\n2&#10;'>"
                     "&lt;\xC3\xA9&#x1F600;\r\n<b /><![CDATA[<&]]><!--c--><?d?></a >\n"),
              L"^(a y=1 2\n z='>\":<\u00E9\U0001F600\n(b::b)<&:a)$");
}

TEST(XMLParser, RefusesMalformedText)
{
    // Among the less obvious cases, 0x110000 is one past the last Unicode code point, and the byte
    // 0xFF never occurs in UTF-8.
    for (const char* document : {"",
                                 "text",
                                 "<a>",
                                 "<a></b>",
                                 "<a/><a/>",
                                 "<a/>x",
                                 "</a>",
                                 "<a b/>",
                                 "<a b=c/>",
                                 "<a b='1' b='2'/>",
                                 "<a b='1'c='2'/>",
                                 "<a b='<'/>",
                                 "<a>&</a>",
                                 "<a>&x;</a>",
                                 "<a>&#;</a>",
                                 "<a>&#-1;</a>",
                                 "<a>&#x110000;</a>",
                                 "<a>\xFF</a>",
                                 "<a><!--</a>",
                                 "<!DOCTYPE a [<!ENTITY x SYSTEM 'file:///x'>]><a>&x;</a>"})
        EXPECT_EQ(test::RaisedKey([&] { Events(document); }), kMalformedXMLKey) << document;
}

TEST(XMLParser, TellsWhereAndWhyAfterReportingWhatCameBefore)
{
    Log log;
    EXPECT_THAT([&] { Parser(log).Parse("<a>\r\n<b></c></a>"); },
                testing::ThrowsMessage<config::Error>(testing::HasSubstr("line 2: \"b\" is closed as \"c\"")));
    // What was reported before the error stands; no EndElement for the mismatched tag and no
    // EndDocument follow.
    EXPECT_EQ(log.text, L"^(a:\n(b:");
}

TEST(XMLParser, LimitsNesting)
{
    const auto nested = [](std::size_t depth) { return test::Repeat("<a>", depth) + test::Repeat("</a>", depth); };
    // Tests both sides of the limit: 1000 open elements pass, one more is refused as malformed.
    EXPECT_NO_THROW(Events(nested(1000)));
    EXPECT_EQ(test::RaisedKey([&] { Events(nested(1001)); }), kMalformedXMLKey);
}

} // namespace
} // namespace qelcore::xml
