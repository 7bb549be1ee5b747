#pragma once

#include <qelui/controls/base/UI_ControlView.h>

#include <cstddef>
#include <map>
#include <vector>

namespace qelui::dialogs::detail {

/// How many buttons of a box have taken each mnemonic character.
using MnemonicCounts = std::map<UTF16Char, int>;

/// Gives the control the first mnemonic of its label that no other has taken: the marked one, else each character in
/// turn. When all are taken it keeps the last and shares it. Answers the label to show.
UTF16String AssignMnemonic(controls::UI_ControlView& control, const UTF16String& label, MnemonicCounts& counts);

/// How many of the items, taken in order and `gap` apart, go to each row so that no row is wider than `width`; an
/// item wider than that has a row of its own. No items give no rows.
QELUI_API std::vector<std::size_t> BreakIntoRows(const std::vector<float>& widths, float gap, float width);

} // namespace qelui::dialogs::detail
