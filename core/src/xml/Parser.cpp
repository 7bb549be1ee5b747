/*
 * Reads one XML document from front to back and tells a handler what it finds as it goes. Parse
 * drops a leading byte order mark and starts a DocumentReader, which converts the bytes to UTF-16
 * and then works on a shrinking view of what is still unread. The reading methods take tokens from
 * the front of that view, while a stack of names pairs the tags. The first mistake throws with its
 * line number, so a handler may already have had events by then, but EndDocument comes only after
 * a document that was read to its end.
 */
#include <qelui/core/xml/Parser.h>

#include <qelui/core/config/Error.h>
#include <qelui/core/text/TextUtils.h>

#include <algorithm>
#include <charconv>
#include <vector>

namespace qelcore::xml {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr UTF16StringView kEndsEarly = L"the text ends too early";
constexpr std::uint32_t kLastCodePoint = 0x10FFFF;

// With a DTD refused, a document cannot declare entities of its own, so these are all that it can
// name.
constexpr std::pair<UTF16StringView, UTF16Char> kEntities[] = {
    {L"lt", L'<'}, {L"gt", L'>'}, {L"amp", L'&'}, {L"apos", L'\''}, {L"quot", L'"'}};

// The reader has turned line endings into LF before it asks this, so a carriage return needs no
// case.
bool IsBlank(UTF16Char unit)
{
    return unit == L' ' || unit == L'\t' || unit == L'\n';
}

// Units from 0x80 up all pass, surrogate halves included, so names beyond ASCII need no decoding.
bool IsNameStart(UTF16Char unit)
{
    return (unit >= L'a' && unit <= L'z') || (unit >= L'A' && unit <= L'Z') || unit == L'_' || unit == L':' ||
           unit >= 0x80;
}

bool IsNamePart(UTF16Char unit)
{
    return IsNameStart(unit) || utility::IsAsciiDigit(unit) || unit == L'.' || unit == L'-';
}

void AppendCodePoint(UTF16String& text, std::uint32_t codePoint)
{
    constexpr std::uint32_t kFirstPaired = 0x10000, kHighSurrogates = 0xD800, kLowSurrogates = 0xDC00, kHalf = 0x400;
    if (codePoint >= kFirstPaired) {
        // 0x1F600 lies 0xF600 above the first paired code point, which gives 0xD800 + 0x3D =
        // 0xD83D here and 0xDC00 + 0x200 = 0xDE00 below.
        text += static_cast<UTF16Char>(kHighSurrogates + (codePoint - kFirstPaired) / kHalf);
        codePoint = kLowSurrogates + codePoint % kHalf;
    }
    text += static_cast<UTF16Char>(codePoint);
}

/// One pass over one document. It does not recurse, so no input can exhaust the stack.
class DocumentReader {
public:
    DocumentReader(std::string_view bytes, AbstractParseHandler& handler)
        : mText(utility::UTF8to16(bytes)), mHandler(handler)
    {
        utility::ConvertLineEndings(utility::LineEnding::LF, mText);
        // The view is taken only now, because converting the line endings edits the string that it
        // points into.
        mRest = mText;
        if (!utility::IsValidUTF8(bytes)) {
            // Moves to the first replacement character, so that Fail counts the lines up to there;
            // if there is none, the view becomes empty and the last line is named.
            mRest.remove_prefix(std::min(mRest.find(L'\uFFFD'), mRest.size()));
            Fail(L"the text is not UTF-8");
        }
    }

    void Read()
    {
        mHandler.StartDocument();
        SkipBlanksAndAsides();
        Expect(L"<");
        ReadStartTag();
        // A root such as <a/> is closed by ReadStartTag already, and the loop does not run. Since
        // it stops with the last open element, ReadEndTag can rely on there being one.
        while (!mOpenElements.empty())
            ReadContent();
        SkipBlanksAndAsides();
        if (!mRest.empty())
            Fail(L"there is text after the root element");
        mHandler.EndDocument();
    }

private:
    [[noreturn]] void Fail(UTF16StringView reason) const
    {
        // What has been read is mText without the length of mRest, which holds only while mRest is
        // a tail of mText. After two line feeds the answer is 3.
        const auto line = std::count(mText.begin(), mText.end() - mRest.size(), L'\n') + 1;
        config::ThrowError(config::ErrorLevel::Normal, kMalformedXMLKey, 0, 0, /*showToUser=*/true,
                           std::to_wstring(line), UTF16String(reason));
    }

    [[noreturn]] void FailExpecting(UTF16StringView what) const
    {
        Fail(mRest.empty() ? UTF16String(kEndsEarly) : UTF16String(what) + L" is expected");
    }

    // Reads nothing when the token does not come next, so callers can try one token after another.
    bool Take(UTF16StringView token)
    {
        const bool found = mRest.starts_with(token);
        if (found)
            mRest.remove_prefix(token.size());
        return found;
    }

    void Expect(UTF16StringView token)
    {
        if (!Take(token))
            FailExpecting(L'"' + UTF16String(token) + L'"');
    }

    template <class Predicate>
    UTF16StringView TakeWhile(Predicate predicate)
    {
        const UTF16StringView taken(mRest.begin(), std::find_if_not(mRest.begin(), mRest.end(), predicate));
        mRest.remove_prefix(taken.size());
        return taken;
    }

    /// Answers what stands before the terminator, and reads past that.
    UTF16StringView TakeUntil(UTF16StringView terminator)
    {
        const std::size_t length = mRest.find(terminator);
        // Failing before the view moves names the line where the unclosed part begins, not the
        // last line of the text.
        if (length == UTF16StringView::npos)
            Fail(kEndsEarly);
        const UTF16StringView taken = mRest.substr(0, length);
        mRest.remove_prefix(length + terminator.size());
        return taken;
    }

    bool SkipBlanks() { return !TakeWhile(IsBlank).empty(); }

    /// Skips a comment, a processing instruction or the declaration.
    bool SkipAside()
    {
        // What stands inside is dropped unread, so an encoding named in the declaration has no
        // effect.
        if (Take(L"<!--"))
            TakeUntil(L"-->");
        else if (Take(L"<?"))
            TakeUntil(L"?>");
        else if (Take(L"<!DOCTYPE"))
            Fail(L"a DTD is not allowed");
        else
            return false;
        return true;
    }

    void SkipBlanksAndAsides()
    {
        while (SkipBlanks() || SkipAside()) {
        }
    }

    UTF16StringView ReadName()
    {
        if (mRest.empty() || !IsNameStart(mRest.front()))
            FailExpecting(L"a name");
        return TakeWhile(IsNamePart);
    }

    /// Reads what follows an "&". A number may name any code unit, so that every string can be stored.
    void ReadReference(UTF16String& text)
    {
        if (Take(L"#")) {
            const int base = Take(L"x") ? 16 : 10;
            // Takes letters too, so that "12a" is read whole and then refused, because from_chars
            // stops before its end. No digits at all, or a number too large for 32 bits, make
            // from_chars report an error.
            const StdString digits = utility::UTF16to8(TakeWhile(IsNamePart));
            std::uint32_t codePoint = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), codePoint, base);
            if (error != std::errc() || end != digits.data() + digits.size() || codePoint > kLastCodePoint)
                FailExpecting(L"the number of a character");
            AppendCodePoint(text, codePoint);
        } else {
            const UTF16StringView name = ReadName();
            const auto* entity = std::ranges::find(kEntities, name, &std::pair<UTF16StringView, UTF16Char>::first);
            if (entity == std::end(kEntities))
                Fail(L"the entity \"" + UTF16String(name) + L"\" is unknown");
            text += entity->second;
        }
        Expect(L";");
    }

    UTF16String ReadAttributeValue()
    {
        // Anything but an apostrophe selects the double quote, so a value without quotes fails in
        // the next line.
        const UTF16StringView quote = mRest.starts_with(L'\'') ? L"'" : L"\"";
        Expect(quote);
        UTF16String value;
        for (;;) {
            const auto isPlain = [quote](UTF16Char unit) { return unit != quote[0] && unit != L'&' && unit != L'<'; };
            // Only blanks written plainly become spaces. A line feed given as "&#10;" comes
            // through ReadReference and stays one.
            for (const UTF16Char unit : TakeWhile(isPlain))
                value += IsBlank(unit) ? L' ' : unit;
            if (!Take(L"&"))
                break;
            ReadReference(value);
        }
        Expect(quote);
        return value;
    }

    /// Reads what follows the "<".
    void ReadStartTag()
    {
        if (mOpenElements.size() == kMaxNestingDepth)
            Fail(L"the elements are nested too deeply");
        mOpenElements.emplace_back(ReadName());

        Attributes attributes;
        // Without a blank the loop ends, so a="1"b="2" fails at the ">" expected below.
        while (SkipBlanks() && !mRest.starts_with(L'>') && !mRest.starts_with(L'/')) {
            const UTF16String name(ReadName());
            SkipBlanks();
            Expect(L"=");
            SkipBlanks();
            if (!attributes.emplace(name, ReadAttributeValue()).second)
                Fail(L"the attribute \"" + name + L"\" is given twice");
        }
        const bool isEmpty = Take(L"/");
        Expect(L">");
        mHandler.StartElement(mOpenElements.back(), attributes);
        if (isEmpty)
            CloseElement();
    }

    /// Reads what follows the "</".
    void ReadEndTag()
    {
        const UTF16StringView name = ReadName();
        SkipBlanks();
        Expect(L">");
        if (name != mOpenElements.back())
            Fail(L"\"" + mOpenElements.back() + L"\" is closed as \"" + UTF16String(name) + L'"');
        CloseElement();
    }

    void CloseElement()
    {
        // The handler gets a reference to the name on the stack, so the name is popped only
        // afterwards.
        mHandler.EndElement(mOpenElements.back());
        mOpenElements.pop_back();
    }

    /// Reads the text up to the next markup, and that markup.
    void ReadContent()
    {
        mCharacters.clear();
        for (;;) {
            // Text is gathered across references, CDATA sections and asides:
            // a<!--x-->b&amp;<![CDATA[<]]> reaches the handler as one "ab&<". Stretches of mere
            // blanks are handed over as well.
            mCharacters += TakeWhile([](UTF16Char unit) { return unit != L'<' && unit != L'&'; });
            if (Take(L"&"))
                ReadReference(mCharacters);
            else if (Take(L"<![CDATA["))
                mCharacters += TakeUntil(L"]]>");
            else if (!SkipAside())
                break;
        }
        // The loop also stops at the end of the text, where this reports the elements left open.
        Expect(L"<");
        if (!mCharacters.empty())
            mHandler.TakeCharacters(mCharacters);
        if (Take(L"/"))
            ReadEndTag();
        else
            ReadStartTag();
    }

    UTF16String mText;
    UTF16StringView mRest;
    AbstractParseHandler& mHandler;
    std::vector<UTF16String> mOpenElements;
    // Handed over by a reference that a handler may change, and therefore cleared before each use;
    // as a member it can keep its memory between texts.
    UTF16String mCharacters;
};

} // namespace

AbstractParseHandler::~AbstractParseHandler() = default;
void AbstractParseHandler::StartDocument() {}
void AbstractParseHandler::StartElement(const UTF16String& /*name*/, const Attributes& /*attributes*/) {}
void AbstractParseHandler::EndElement(const UTF16String& /*name*/) {}
void AbstractParseHandler::Characters(const UTF16String& /*text*/) {}
// The reader calls this one. A handler may override it to move the string out, or override
// Characters just to look at it.
void AbstractParseHandler::TakeCharacters(UTF16String& text)
{
    Characters(text);
}
void AbstractParseHandler::EndDocument() {}

void Parser::Parse(std::string_view text)
{
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    DocumentReader(text, mHandler).Read();
}

} // namespace qelcore::xml
