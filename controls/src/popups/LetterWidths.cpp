#include "LetterWidths.h"

#include <algorithm>

namespace qelui::controls {

namespace {

/// The letter that every other character is measured beside: upright, narrow and in every font.
constexpr wchar_t kReference = L'I';
constexpr wchar_t kSpace = L' ';

bool IsLetter(wchar_t character)
{
    return (character >= L'a' && character <= L'z') || (character >= L'A' && character <= L'Z');
}

float Width(const limner::FontInterface& font, const UTF16String& text)
{
    return font.MeasureStringWidth(text.c_str());
}

} // namespace

// A table for one font

float LetterWidthTable::Measure(const limner::FontInterface& font, const UTF16String& text)
{
    const std::optional<float> predicted = mRefused ? std::nullopt : Predict(font, text);
    if (!predicted)
        return Width(font, text);
    const bool alone = AnswersAlone();
    if (alone && ++mPredicted % kSampleInterval != 0)
        return *predicted;
    const float width = Width(font, text);
    if (width == *predicted) {
        ++mAgreed;
    } else {
        mRefused = true;
        mMayHaveMisled = alone;
    }
    return width;
}

std::optional<float> LetterWidthTable::Predict(const limner::FontInterface& font, const UTF16String& text)
{
    if (text.empty() || text.back() == kSpace)
        return std::nullopt;
    const bool plain = std::ranges::all_of(
        text, [](wchar_t character) { return character >= kFirstCharacter && character <= kLastCharacter; });
    if (!plain || std::ranges::none_of(text, IsLetter) || !LearnReference(font))
        return std::nullopt;

    float pen = 0;
    float inkEnd = 0;
    for (const wchar_t character : text) {
        const Letter& letter = LetterFor(font, character);
        if (!letter.usable)
            return std::nullopt;
        if (character != kSpace)
            inkEnd = std::max(inkEnd, pen + letter.inkEnd);
        pen += letter.advance;
    }
    return inkEnd;
}

bool LetterWidthTable::LearnReference(const limner::FontInterface& font)
{
    if (!mReferenceLearnt) {
        mReferenceLearnt = true;
        mReferenceInk = Width(font, UTF16String(1, kReference));
        mReferenceAdvance = Width(font, UTF16String(2, kReference)) - mReferenceInk;
        if (mReferenceInk <= 0 || mReferenceAdvance <= 0)
            mRefused = true;
    }
    return !mRefused;
}

const LetterWidthTable::Letter& LetterWidthTable::LetterFor(const limner::FontInterface& font, wchar_t character)
{
    Letter& letter = mLetters[static_cast<std::size_t>(character - kFirstCharacter)];
    if (letter.learnt)
        return letter;
    letter.learnt = true;

    // The reference letter after the character ends the pair's ink where the character's advance puts it.
    const float before = Width(font, UTF16String{character, kReference});
    letter.advance = before - mReferenceInk;
    if (character == kSpace) {
        letter.usable = letter.advance >= 0;
        return letter;
    }
    // After the reference letter, the character's own ink ends the pair.
    const float after = Width(font, UTF16String{kReference, character});
    letter.inkEnd = after - mReferenceAdvance;
    // Either pair may end at the ink of its other character, which hides what the sums stand for.
    letter.usable = after > mReferenceInk && before > letter.inkEnd;
    return letter;
}

// Tables by font

float LabelWidthTables::Measure(const UI_StaticText& label)
{
    const limner::SupplierInterface* const supplier = label.UI_GetDrawSupplier();
    if (!supplier)
        return label.GetTextWidth();
    const UTF16String& family = label.GetThemeFontName(UI_StaticText::GetDefaultFontName());
    const UTF16String style = label.GetFontStyleName();
    const float size = label.GetFontSize();
    auto found = std::ranges::find_if(mFonts, [&](const Font& font) {
        return font.supplier == supplier && font.size == size && font.family == family && font.style == style;
    });
    if (found == mFonts.end()) {
        mFonts.push_back({supplier, family, style, size, label.GetTextFont(), {}});
        found = std::prev(mFonts.end());
    }
    return found->table.Measure(*found->font, label.GetValue());
}

bool LabelWidthTables::MayHaveMisled() const
{
    return std::ranges::any_of(mFonts, [](const Font& font) { return font.table.MayHaveMisled(); });
}

} // namespace qelui::controls
