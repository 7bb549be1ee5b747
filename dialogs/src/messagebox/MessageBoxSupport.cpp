#include "messagebox/MessageBoxSupport.h"

#include <qelui/core/text/TextUtils.h>

namespace qelui::dialogs::detail {

namespace {

/// Characters of an accelerator note, never a mnemonic of their own.
bool IsNoteCharacter(UTF16Char character)
{
    return character == L'(' || character == L')' || character == L'&';
}

} // namespace

UTF16String AssignMnemonic(controls::UI_ControlView& control, const UTF16String& label, MnemonicCounts& counts)
{
    // Past the marked character the search counts in the label as it is shown, so "&Save" never shows its marker.
    UTF16String plain = label;
    qelcore::utility::StripDisplayString(plain);

    UTF16String display;
    UTF16Char mnemonic = 0;
    control.UI_ProcessStringAndSetMnemonicInMultiFormat(label, display, mnemonic, -1);
    if (!IsNoteCharacter(mnemonic) && mnemonic != 0 && !counts.contains(mnemonic)) {
        counts[mnemonic] = 1;
        return display;
    }
    for (std::size_t index = 0; index < plain.size(); ++index) {
        control.UI_ProcessStringAndSetMnemonicInMultiFormat(plain, display, mnemonic, static_cast<int>(index));
        if (!IsNoteCharacter(mnemonic) && mnemonic != 0 && !counts.contains(mnemonic)) {
            counts[mnemonic] = 1;
            return display;
        }
    }
    if (const auto shared = counts.find(mnemonic); shared != counts.end())
        ++shared->second;
    return display;
}

std::vector<std::size_t> BreakIntoRows(const std::vector<float>& widths, float gap, float width)
{
    std::vector<std::size_t> rows;
    float rowWidth = 0;
    for (const float item : widths) {
        if (!rows.empty() && rowWidth + gap + item <= width) {
            ++rows.back();
            rowWidth += gap + item;
        } else {
            rows.push_back(1);
            rowWidth = item;
        }
    }
    return rows;
}

} // namespace qelui::dialogs::detail
