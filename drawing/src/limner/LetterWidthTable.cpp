#include <qelui/drawing/limner/LetterWidthTable.h>

#include <qelui/drawing/limner/FontInterface.h>

#include <algorithm>

namespace qelui::limner {

namespace {

/// The letter that every other character is measured beside: upright, narrow and in every font.
constexpr wchar_t kReference = L'I';
constexpr wchar_t kSpace = L' ';

bool IsLetter(wchar_t character)
{
    return (character >= L'a' && character <= L'z') || (character >= L'A' && character <= L'Z');
}

} // namespace

float LetterWidthTable::Measure(UTF16StringView text, const LineMeasure& measure)
{
    const std::optional<float> predicted = IsTrusted() ? Predict(text, measure) : std::nullopt;
    if (!predicted)
        return measure(text);
    if (!mTrust.ShouldCheck()) {
        mTrust.AnsweredUnchecked();
        return *predicted;
    }
    const float width = measure(text);
    mTrust.Checked(width == *predicted);
    return width;
}

float LetterWidthTable::Measure(const FontInterface& font, UTF16StringView text)
{
    return Measure(text, [&font](UTF16StringView line) {
        return font.MeasureStringWidth(line.data(), static_cast<int>(line.size()));
    });
}

std::optional<float> LetterWidthTable::Predict(UTF16StringView text, const LineMeasure& measure)
{
    if (text.empty() || text.back() == kSpace)
        return std::nullopt;
    const bool plain = std::ranges::all_of(
        text, [](wchar_t character) { return character >= kFirstCharacter && character <= kLastCharacter; });
    if (!plain || std::ranges::none_of(text, IsLetter) || !LearnReference(measure))
        return std::nullopt;

    float pen = 0;
    float inkEnd = 0;
    for (const wchar_t character : text) {
        const Letter& letter = LetterFor(character, measure);
        if (!letter.usable)
            return std::nullopt;
        if (character != kSpace)
            inkEnd = std::max(inkEnd, pen + letter.inkEnd);
        pen += letter.advance;
    }
    return inkEnd;
}

bool LetterWidthTable::LearnReference(const LineMeasure& measure)
{
    if (!mReferenceLearnt) {
        mReferenceLearnt = true;
        mReferenceInk = measure(UTF16String(1, kReference));
        mReferenceAdvance = measure(UTF16String(2, kReference)) - mReferenceInk;
        if (mReferenceInk <= 0 || mReferenceAdvance <= 0)
            mRefused = true;
    }
    return !mRefused;
}

const LetterWidthTable::Letter& LetterWidthTable::LetterFor(wchar_t character, const LineMeasure& measure)
{
    Letter& letter = mLetters[static_cast<std::size_t>(character - kFirstCharacter)];
    if (letter.learnt)
        return letter;
    letter.learnt = true;

    // The reference letter after the character ends the pair's ink where the character's advance puts it.
    const float before = measure(UTF16String{character, kReference});
    letter.advance = before - mReferenceInk;
    if (character == kSpace) {
        letter.usable = letter.advance >= 0;
        return letter;
    }
    // After the reference letter, the character's own ink ends the pair.
    const float after = measure(UTF16String{kReference, character});
    letter.inkEnd = after - mReferenceAdvance;
    // Either pair may end at the ink of its other character, which hides what the sums stand for.
    letter.usable = after > mReferenceInk && before > letter.inkEnd;
    return letter;
}

} // namespace qelui::limner
