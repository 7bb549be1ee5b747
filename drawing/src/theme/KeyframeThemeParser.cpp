#include <qelui/drawing/theme/KeyframeThemeParser.h>

#include <qelui/core/text/Streams.h>

namespace qelui::ui {

namespace {

using qelcore::xml::Attributes;

constexpr wchar_t kThemeElement[] = L"Theme";
constexpr wchar_t kKeyFrameElement[] = L"KeyFrame";
constexpr wchar_t kFontSizeElement[] = L"FontSize";

/// Answers whether the attribute is there. A blank one leaves the number as it is; one that is no number makes it 0.
template <class Number>
bool ReadNumber(const Attributes& attributes, UTF16StringView name, Number& number)
{
    const auto found = attributes.find(name);
    if (found == attributes.end())
        return false;
    qelcore::iUTF16StringStream(found->second) >> number;
    return true;
}

} // namespace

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
        mCurrentKey = 0.0f;
        mInsideTheme = false;
    }
}

void KeyframeThemeParser::EndDocument()
{
    mEditor.SetBrightness(mEditor.GetBrightness());
    mEditor.SetFontSizeScheme(mEditor.GetFontSizeScheme());
}

void KeyframeThemeParser::StartTheme(const Attributes& attributes)
{
    mInsideTheme = true;
    if (float key = 0.0f; ReadNumber(attributes, L"t", key))
        mCurrentKey = key;
}

void KeyframeThemeParser::ReadKeyFrame(const Attributes& attributes)
{
    std::size_t colorID = 0;
    if (!ReadNumber(attributes, L"name", colorID))
        return;
    if (mSeenColors.insert(colorID).second)
        mEditor.ClearColorKeyValue(colorID);

    float key = mCurrentKey;
    if (!mInsideTheme && !ReadNumber(attributes, L"t", key))
        return;

    KeyframeThemeEditor::KeyValue value;
    if (!ReadNumber(attributes, L"v", value.mBrightness))
        return;
    ReadNumber(attributes, L"h", value.mHue);
    ReadNumber(attributes, L"s", value.mSaturation);
    ReadNumber(attributes, L"a", value.mAlpha);
    const auto hold = attributes.find(L"hold");
    value.mHold = hold != attributes.end() && hold->second == L"true";
    mEditor.SetColorKeyValue(colorID, key, value);
}

void KeyframeThemeParser::ReadFontSize(const Attributes& attributes)
{
    std::size_t fontID = 0;
    std::size_t scheme = 0;
    float size = 0.0f;
    if (ReadNumber(attributes, L"name", fontID) && ReadNumber(attributes, L"scheme", scheme) &&
        ReadNumber(attributes, L"size", size))
        mEditor.SetFontSizeSchemeValue(fontID, scheme, size);
}

} // namespace qelui::ui
