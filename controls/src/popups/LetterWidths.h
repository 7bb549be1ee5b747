#pragma once

// The widths of many labels in a few fonts, told from what each of their characters adds, so that a menu of thousands
// of rows finds its widest row without measuring each.

#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/drawing/limner/FontInterface.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/LetterWidthTable.h>

#include <vector>

namespace qelui::controls {

using limner::LetterWidthTable;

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
