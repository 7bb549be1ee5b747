/*
 * Answers label widths from one letter table per font, found by supplier, family, style and size
 * and made when the first label in that font is measured.
 */
#include "LetterWidths.h"

#include <algorithm>

namespace qelui::controls {

// Tables by font

float LabelWidthTables::Measure(const UI_StaticText& label)
{
    const limner::SupplierInterface* const supplier = label.UI_GetDrawSupplier();
    // Without a supplier there is no font entry to find, so the label measures itself.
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
        // push_back invalidates iterators, so found is taken anew.
        found = std::prev(mFonts.end());
    }
    return found->table.Measure(*found->font, label.GetValue());
}

bool LabelWidthTables::MayHaveMisled() const
{
    return std::ranges::any_of(mFonts, [](const Font& font) { return font.table.MayHaveMisled(); });
}

} // namespace qelui::controls
