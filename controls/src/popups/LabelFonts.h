#pragma once

// The fonts in which a menu's rows set their labels, while the menu sizes them.

#include <qelui/drawing/limner/Handles.h>
#include <qelui/platform/Types.h>

#include <vector>

namespace qelui::controls {

/// The fonts of the labels of a menu's rows, each made once for its family, style and size rather than once for each
/// label. The widths are the fonts' own, as a label measures its text: the back end tells those of a long menu's
/// labels from its table of each font's letters, without drawing them.
class LabelFonts {
public:
    /// What a label of `text` in the font gives as its text width; 0 for an empty text.
    float Measure(const limner::SupplierInterface& supplier, const UTF16String& family, const UTF16String& style,
                  float size, const UTF16String& text);

private:
    struct Font {
        const limner::SupplierInterface* supplier = nullptr;
        UTF16String family;
        UTF16String style;
        float size = 0;
        limner::FontP font;
    };

    std::vector<Font> mFonts;
};

} // namespace qelui::controls
