/*
 * Receives the events of an XML reader and turns them into colour key frames and font sizes for
 * mEditor. Elements only collect their edits in mEdits; EndDocument applies them, so a document
 * that raises an error on the way changes nothing in the editor. StartDocument must come first for
 * each document, because it drops the edits and the state that a refused one left. mState carries
 * the key of the current theme element and the colours already met; mStateBefore is its copy from
 * the last document that was completed.
 */
#include <qelui/drawing/theme/KeyframeThemeParser.h>

#include <qelui/core/config/Error.h>

#include <charconv>
#include <cmath>

namespace qelui::ui {

namespace {

using qelcore::xml::Attributes;

constexpr wchar_t kThemeElement[] = L"Theme";
constexpr wchar_t kKeyFrameElement[] = L"KeyFrame";
constexpr wchar_t kFontSizeElement[] = L"FontSize";

bool IsBlank(UTF16Char unit)
{
    return unit == L' ' || unit == L'\t' || unit == L'\n' || unit == L'\r';
}

/// The whole text as a number: blanks around it and a "+" before it are allowed, and nothing else. A float must be
/// finite; an unsigned number has no sign.
template <class Number>
bool ConvertNumber(UTF16StringView text, Number& number)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    // std::from_chars takes no leading plus, so one is removed here. "+5" becomes "5", while "+-5"
    // keeps its plus and is refused below, as are a lone "+" and "++5".
    if (text.starts_with(L'+') && text.size() > 1 && text[1] != L'-')
        text.remove_prefix(1);

    StdString digits;
    for (const UTF16Char unit : text) {
        // The cast below keeps only the low byte: without this test U+0131 would become 0x31 and
        // be read as the digit 1.
        if (unit > 0x7F)
            return false;
        digits += static_cast<char>(unit);
    }
    Number converted{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), converted);
    // Empty text and overflow show up in error; "1 2" converts its first digit and is caught by
    // the comparison of end.
    if (error != std::errc() || end != digits.data() + digits.size())
        return false;
    if constexpr (std::is_floating_point_v<Number>) {
        // std::from_chars reads "inf" and "nan" as valid floats, so they have to be refused
        // separately.
        if (!std::isfinite(converted))
            return false;
    }
    number = converted;
    return true;
}

[[noreturn]] void ThrowMalformed(UTF16StringView element, UTF16StringView attribute, UTF16StringView text)
{
    qelcore::config::ThrowError(qelcore::config::ErrorLevel::Normal, kMalformedThemeKey, 0, 0, /*showToUser=*/true,
                                UTF16String(attribute), UTF16String(element), UTF16String(text));
}

/// Reads one attribute of an element, if it is there. A value that is no number, or that `fits` refuses, raises
/// kMalformedThemeKey.
template <class Number, class Fits>
bool ReadNumber(const Attributes& attributes, UTF16StringView element, UTF16StringView name, Number& number, Fits fits)
{
    const auto found = attributes.find(name);
    if (found == attributes.end())
        return false;
    // The conversion comes first, so fits only sees a number that was actually read.
    if (!ConvertNumber(found->second, number) || !fits(number))
        ThrowMalformed(element, name, found->second);
    return true;
}

template <class Number>
bool ReadNumber(const Attributes& attributes, UTF16StringView element, UTF16StringView name, Number& number)
{
    return ReadNumber(attributes, element, name, number, [](Number) { return true; });
}

} // namespace

void KeyframeThemeParser::StartDocument()
{
    // A document that was refused half way leaves nothing behind.
    mState = mStateBefore;
    mEdits = {};
}

void KeyframeThemeParser::StartElement(const UTF16String& name, const Attributes& attributes)
{
    if (name == kThemeElement)
        StartTheme(attributes);
    else if (name == kKeyFrameElement)
        ReadKeyFrame(attributes);
    else if (name == kFontSizeElement)
        ReadFontSize(attributes);
}

void KeyframeThemeParser::EndElement(const UTF16String& name)
{
    if (name == kThemeElement) {
        // A theme element without "t" leaves currentKey alone, so it must be back at 0 before the
        // next one starts.
        mState.currentKey = 0.0f;
        mState.insideTheme = false;
    }
}

void KeyframeThemeParser::EndDocument()
{
    // Clearing has to precede setting: the other way round, it would wipe the key frames this
    // document has just supplied.
    for (const std::size_t colorID : mEdits.clearedColors)
        mEditor.ClearColorKeyValue(colorID);
    for (const auto& [colorID, key, value] : mEdits.keyFrames)
        mEditor.SetColorKeyValue(colorID, key, value);
    for (const auto& [fontID, scheme, size] : mEdits.fontSizes)
        mEditor.SetFontSizeSchemeValue(fontID, scheme, size);
    mEdits = {};
    mStateBefore = mState;

    // Both values are handed back as they are. The calls come last so that the setters run with
    // the new key frames and sizes in place.
    mEditor.SetBrightness(mEditor.GetBrightness());
    mEditor.SetFontSizeScheme(mEditor.GetFontSizeScheme());
}

void KeyframeThemeParser::StartTheme(const Attributes& attributes)
{
    mState.insideTheme = true;
    ReadNumber(attributes, kThemeElement, L"t", mState.currentKey);
}

void KeyframeThemeParser::ReadKeyFrame(const Attributes& attributes)
{
    std::size_t colorID = 0;
    const auto inPalette = [](std::size_t id) { return id < kThemeColorCount; };
    if (!ReadNumber(attributes, kKeyFrameElement, L"name", colorID, inPalette))
        return;
    // Only the first mention of a colour clears its old key frames. seenColors belongs to mState,
    // which outlives a completed document, so a later document adds to the colour instead of
    // clearing it again. The clearing is noted before the key and "v" are looked at, so a frame
    // with nothing but a name still empties its colour.
    if (mState.seenColors.insert(colorID).second)
        mEdits.clearedColors.push_back(colorID);

    float key = mState.currentKey;
    // Inside a theme element the key is the theme's, and a "t" on the frame itself is not even
    // read. Outside, the frame needs its own "t" or is skipped.
    if (!mState.insideTheme && !ReadNumber(attributes, kKeyFrameElement, L"t", key))
        return;

    KeyframeThemeEditor::KeyValue value;
    if (!ReadNumber(attributes, kKeyFrameElement, L"v", value.mBrightness))
        return;
    ReadNumber(attributes, kKeyFrameElement, L"h", value.mHue);
    ReadNumber(attributes, kKeyFrameElement, L"s", value.mSaturation);
    ReadNumber(attributes, kKeyFrameElement, L"a", value.mAlpha);
    const auto hold = attributes.find(L"hold");
    // Only the exact text "true" holds; "True", "1" or " true" count as false, without an error.
    value.mHold = hold != attributes.end() && hold->second == L"true";
    mEdits.keyFrames.emplace_back(colorID, key, value);
}

void KeyframeThemeParser::ReadFontSize(const Attributes& attributes)
{
    std::size_t fontID = 0;
    std::size_t scheme = 0;
    float size = 0.0f;
    // Zero and negative sizes raise an error; they are not skipped like a missing attribute.
    const auto isSize = [](float points) { return points > 0; };
    // Each of the three is checked, even when another is missing.
    const bool hasFont = ReadNumber(attributes, kFontSizeElement, L"name", fontID);
    const bool hasScheme = ReadNumber(attributes, kFontSizeElement, L"scheme", scheme);
    const bool hasSize = ReadNumber(attributes, kFontSizeElement, L"size", size, isSize);
    if (hasFont && hasScheme && hasSize)
        mEdits.fontSizes.emplace_back(fontID, scheme, size);
}

} // namespace qelui::ui
