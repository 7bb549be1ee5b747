#pragma once

// The widths of many lines in one font, told from what each of their characters adds, so that lines by the thousand
// are not each measured by drawing them.

#include <qelui/drawing/limner/LimnerFwd.h>
#include <qelui/drawing/limner/SampledTrust.h>
#include <qelui/platform/Types.h>

#include <array>
#include <functional>
#include <optional>
#include <unordered_map>

namespace qelui::limner {

/// Whether a character is set alike whatever stands beside it, so that what it adds to a line may be learnt beside a
/// letter and a line may be measured up to it or from it: not a control, half of a surrogate pair, a combining mark, a
/// mark of direction or joining, or a letter of a script whose letters join, reorder or stack.
QELUI_API bool StandsAlone(wchar_t character);

/// Answers what one font's precise measure answers for a line, from the advance of each character and the place where
/// its ink ends, both learnt by measuring a letter beside it. A font that sets its lines on whole pixels, with no
/// kerning and no shaping, ends a line's ink where the ink of one of its characters ends, each character standing at
/// the sum of the advances before it. Whether the font does is tried by a SampledTrust: the first lines are measured
/// both ways, and a sample of those after them (one line in kSampleInterval at first), and a font for which one of them
/// differs is measured line by line from then on. A line that the table cannot tell is measured too: one with no letter
/// of ASCII (short numbers may be measured otherwise than words), one that ends in a space, and one with a character
/// whose ink the letter beside it hides or that may not stand alone: a control character, half of a surrogate pair, a
/// combining mark, a character that changes the direction or joining of others, or one of a script whose letters join
/// or reorder.
class QELUI_API LetterWidthTable {
public:
    /// The font's own measure of a line, which the table stands in for.
    using LineMeasure = std::function<float(UTF16StringView)>;

    /// How many lines are measured both ways before the table answers alone.
    static constexpr int kCheckedLines = SampledTrust::kCheckedAnswers;
    /// After them, one line in this many is still measured both ways.
    static constexpr int kSampleInterval = SampledTrust::kSampleInterval;

    /// `onMisled` is called once a line measured both ways differs after the table answered others alone: the widths
    /// that it gave are then to be measured again.
    explicit LetterWidthTable(std::function<void()> onMisled) : mTrust(std::move(onMisled)) {}
    LetterWidthTable() = default;

    /// The width that `measure` gives `text`; each table serves one font.
    float Measure(UTF16StringView text, const LineMeasure& measure);
    /// The width that `font.MeasureStringWidth` gives `text`.
    float Measure(const FontInterface& font, UTF16StringView text);
    /// The width that `measure` gives `text`, told by the table alone; nothing where the table does not yet answer
    /// alone or cannot tell the line. The answer is never checked: a long line would cost the drawing that the table
    /// spares, so the samples fall on the lines that Measure is given.
    std::optional<float> MeasureUnchecked(UTF16StringView text, const LineMeasure& measure);

    /// Some characters of a line, from `first` up to but not including `last`, and where the first stands.
    struct Stretch {
        std::size_t first = 0;
        std::size_t last = 0;
        float pen = 0; ///< From where the line starts.
    };
    /// The characters of `text` that stand from `left` up to `right`, counted from where the line starts, from the one
    /// that stands at `left` or last before it: a font that sets each character at the sum of the advances before it
    /// draws them from their pen as the whole line draws them. Nothing where the table does not answer alone, or does
    /// not know every character of the line as one that it tells: it learns nothing here.
    std::optional<Stretch> FindStretch(UTF16StringView text, float left, float right) const;

    /// Whether every line measured both ways has agreed, and the letters could be learnt.
    bool IsTrusted() const { return !mRefused && mTrust.IsTrusted(); }
    /// Whether the table now answers lines without measuring them.
    bool AnswersAlone() const { return !mRefused && mTrust.AnswersAlone(); }
    /// Whether a line disagreed after the table had answered others alone, which may then have been wrong.
    bool MayHaveMisled() const { return mTrust.MayHaveMisled(); }
    /// Whether the table answered lines alone that no check has since shown may have misled; see SampledTrust.
    bool HasUncheckedAnswers() const { return mTrust.HasUncheckedAnswers(); }

private:
    /// Printable ASCII, looked up by place; every other character that stands alone, by value.
    static constexpr wchar_t kFirstCharacter = L' ';
    static constexpr wchar_t kLastCharacter = L'~';

    struct Letter {
        bool learnt = false;
        bool usable = false;
        float advance = 0;
        float inkEnd = 0;
    };

    std::optional<float> Predict(UTF16StringView text, const LineMeasure& measure);
    bool LearnReference(const LineMeasure& measure);
    const Letter& LetterFor(wchar_t character, const LineMeasure& measure);
    /// The character's letter where it has been learnt.
    const Letter* KnownLetter(wchar_t character) const;

    std::array<Letter, kLastCharacter - kFirstCharacter + 1> mLetters{};
    std::unordered_map<wchar_t, Letter> mOtherLetters;
    /// The reference letter's ink end alone, and its advance.
    float mReferenceInk = 0;
    float mReferenceAdvance = 0;
    bool mReferenceLearnt = false;
    bool mRefused = false; ///< The reference letter could not be measured.
    SampledTrust mTrust;
};

} // namespace qelui::limner
