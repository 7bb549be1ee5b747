/*
 * Measures label texts in fonts that are made on first request and kept in mFonts, so that later
 * texts with the same supplier, family, style and size reuse them.
 */
#include "LabelFonts.h"

#include <qelui/drawing/limner/FontInterface.h>

#include <algorithm>

namespace qelui::controls {

float LabelFonts::Measure(const limner::SupplierInterface& supplier, const UTF16String& family,
                          const UTF16String& style, float size, const UTF16String& text)
{
    // Every font measures an empty text as 0 wide: most rows have no shortcut text.
    if (text.empty())
        return 0;
    auto found = std::ranges::find_if(mFonts, [&](const Font& font) {
        return font.supplier == &supplier && font.size == size && font.family == family && font.style == style;
    });
    if (found == mFonts.end()) {
        limner::FontP font(&supplier, family.c_str(), style.empty() ? nullptr : style.c_str(), size);
        mFonts.push_back({&supplier, family, style, size, std::move(font)});
        // push_back may move the vector's storage and leaves found invalid, so it is taken again
        // from the new last entry.
        found = std::prev(mFonts.end());
    }
    return found->font->MeasureStringWidth(text.c_str());
}

} // namespace qelui::controls
