#pragma once

// The widths of many labels in a few fonts, told from what each of their characters adds, so that a menu of thousands
// of rows finds its widest row without measuring each.

#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/drawing/limner/FontInterface.h>
#include <qelui/drawing/limner/Handles.h>

#include <array>
#include <optional>
#include <vector>

namespace qelui::controls {

/// Answers what one font's MeasureStringWidth answers for a line, from the advance of each character and the place
/// where its ink ends, both learnt by measuring a letter beside it. A font that sets its lines on whole pixels, with
/// no kerning and no shaping, ends a line's ink where the ink of one of its characters ends, each character standing
/// at the sum of the advances before it. Whether the font does is tried: the first lines are measured both ways, and
/// one line in every kSampleInterval after them, and a font for which one of them differs is measured line by line
/// from then on. A line that the table cannot tell is measured too: one with no letter (short numbers may be measured
/// otherwise than words), one that ends in a space, and one with a character outside printable ASCII or whose ink the
/// letter beside it hides.
class QELUI_API LetterWidthTable {
public:
    /// How many lines are measured both ways before the table answers alone.
    static constexpr int kCheckedLines = 32;
    /// After them, one line in this many is still measured both ways.
    static constexpr int kSampleInterval = 256;

    /// The width that `font` gives `text`; each table serves one font.
    float Measure(const limner::FontInterface& font, const UTF16String& text);

    /// Whether every line measured both ways has agreed.
    bool IsTrusted() const { return !mRefused; }
    /// Whether the table now answers lines without measuring them.
    bool AnswersAlone() const { return !mRefused && mAgreed >= kCheckedLines; }
    /// Whether a line disagreed after the table had answered others alone, which may then have been wrong.
    bool MayHaveMisled() const { return mMayHaveMisled; }

private:
    static constexpr wchar_t kFirstCharacter = L' ';
    static constexpr wchar_t kLastCharacter = L'~';

    struct Letter {
        bool learnt = false;
        bool usable = false;
        float advance = 0;
        float inkEnd = 0;
    };

    std::optional<float> Predict(const limner::FontInterface& font, const UTF16String& text);
    bool LearnReference(const limner::FontInterface& font);
    const Letter& LetterFor(const limner::FontInterface& font, wchar_t character);

    std::array<Letter, kLastCharacter - kFirstCharacter + 1> mLetters{};
    /// The reference letter's ink end alone, and its advance.
    float mReferenceInk = 0;
    float mReferenceAdvance = 0;
    bool mReferenceLearnt = false;
    bool mRefused = false;
    bool mMayHaveMisled = false;
    int mAgreed = 0;
    int mPredicted = 0;
};

/// The widths of labels as UI_StaticText::GetTextWidth gives them, a table for each font that they are set in.
class QELUI_API LabelWidthTables {
public:
    /// What `label.GetTextWidth()` answers.
    float Measure(const UI_StaticText& label);
    /// Whether a table may have answered a width wrongly: the widths that it gave are to be measured again.
    bool MayHaveMisled() const;

private:
    struct Font {
        const limner::SupplierInterface* supplier = nullptr;
        UTF16String family;
        UTF16String style;
        float size = 0;
        limner::FontP font;
        LetterWidthTable table;
    };

    std::vector<Font> mFonts;
};

} // namespace qelui::controls
