#pragma once

#include <qelui/controls/base/UI_ControlView.h>

#include <map>

namespace qelui::dialogs::detail {

/// How many buttons of a box have taken each mnemonic character.
using MnemonicCounts = std::map<UTF16Char, int>;

/// Gives the control the first mnemonic of its label that no other has taken: the marked one, else each character in
/// turn. When all are taken it keeps the last and shares it. Answers the label to show.
UTF16String AssignMnemonic(controls::UI_ControlView& control, const UTF16String& label, MnemonicCounts& counts);

} // namespace qelui::dialogs::detail
