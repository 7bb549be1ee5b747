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

struct CodeRange {
    wchar_t first, last;
};

/// Beyond ASCII, the characters that need not stand at the sum of the advances before them, or that change where
/// others stand: controls, combining marks, the marks of direction and joining, surrogates, and the scripts whose
/// letters join, reorder or stack (right to left, Indic and South-East Asian, Tibetan, Mongolian, Hangul's jamo).
constexpr CodeRange kNotAlone[] = {
    {0x007F, 0x00A0}, // delete, the C1 controls and the no-break space, which may be measured as a space
    {0x00AD, 0x00AD}, // the soft hyphen, drawn only at a break
    {0x0300, 0x036F}, // combining diacritical marks
    {0x0483, 0x0489}, // combining Cyrillic marks
    {0x0590, 0x08FF}, // Hebrew, Arabic, Syriac, Thaana, NKo and their supplements
    {0x0900, 0x0DFF}, // the Indic scripts and Sinhala
    {0x0E00, 0x0FFF}, // Thai, Lao and Tibetan
    {0x1000, 0x109F}, // Myanmar
    {0x1100, 0x11FF}, // Hangul jamo
    {0x1700, 0x18AF}, // the Philippine scripts, Khmer and Mongolian
    {0x1AB0, 0x1AFF}, // combining diacritical marks, extended
    {0x1DC0, 0x1DFF}, // combining diacritical marks, supplement
    {0x200B, 0x200F}, // zero-width spaces and joiners, the marks of direction
    {0x2028, 0x202E}, // the separators of lines and paragraphs, the embeddings of direction
    {0x2060, 0x206F}, // the invisible operators and the isolates of direction
    {0x20D0, 0x20FF}, // combining marks for symbols
    {0xA8E0, 0xA8FF}, // Devanagari, extended
    {0xA980, 0xAAFF}, // Javanese, Cham, Tai Viet and others that join
    {0xD800, 0xDFFF}, // surrogates
    {0xFB1D, 0xFDFF}, // the presentation forms of Hebrew and Arabic
    {0xFE00, 0xFE0F}, // variation selectors
    {0xFE20, 0xFE2F}, // combining half marks
    {0xFE70, 0xFEFF}, // Arabic presentation forms, and the byte order mark
    {0xFFF0, 0xFFFF}, // the specials
};

} // namespace

bool StandsAlone(wchar_t character)
{
    constexpr wchar_t kLastAscii = L'~';
    if (character < kSpace)
        return false;
    if (character <= kLastAscii)
        return true;
    return std::ranges::none_of(
        kNotAlone, [character](const CodeRange& range) { return character >= range.first && character <= range.last; });
}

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

std::optional<float> LetterWidthTable::MeasureUnchecked(UTF16StringView text, const LineMeasure& measure)
{
    if (!AnswersAlone())
        return std::nullopt;
    const std::optional<float> predicted = Predict(text, measure);
    if (predicted)
        mTrust.AnsweredUnchecked();
    return predicted;
}

std::optional<float> LetterWidthTable::Predict(UTF16StringView text, const LineMeasure& measure)
{
    if (text.empty() || text.back() == kSpace)
        return std::nullopt;
    if (!std::ranges::all_of(text, StandsAlone) || std::ranges::none_of(text, IsLetter) || !LearnReference(measure))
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

std::optional<LetterWidthTable::Stretch> LetterWidthTable::FindStretch(UTF16StringView text, float left,
                                                                       float right) const
{
    // The lines that Predict tells, and no other.
    if (!AnswersAlone() || !mReferenceLearnt || text.empty() || text.back() == kSpace)
        return std::nullopt;
    if (!std::ranges::all_of(text, StandsAlone) || std::ranges::none_of(text, IsLetter))
        return std::nullopt;

    Stretch stretch{0, text.size(), 0};
    bool reachedRight = false;
    float pen = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const Letter* const letter = KnownLetter(text[at]);
        if (!letter || !letter->usable)
            return std::nullopt;
        if (pen <= left) {
            stretch.first = at;
            stretch.pen = pen;
        }
        if (!reachedRight && pen >= right) {
            stretch.last = at;
            reachedRight = true;
        }
        pen += letter->advance;
    }
    // A stretch that nothing of the line reaches, as under an empty clip, still holds the character nearest to it.
    stretch.last = std::max(stretch.last, stretch.first + 1);
    return stretch;
}

const LetterWidthTable::Letter* LetterWidthTable::KnownLetter(wchar_t character) const
{
    if (character >= kFirstCharacter && character <= kLastCharacter) {
        const Letter& letter = mLetters[static_cast<std::size_t>(character - kFirstCharacter)];
        return letter.learnt ? &letter : nullptr;
    }
    const auto found = mOtherLetters.find(character);
    return found != mOtherLetters.end() && found->second.learnt ? &found->second : nullptr;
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
    Letter& letter = character >= kFirstCharacter && character <= kLastCharacter
                         ? mLetters[static_cast<std::size_t>(character - kFirstCharacter)]
                         : mOtherLetters[character];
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
