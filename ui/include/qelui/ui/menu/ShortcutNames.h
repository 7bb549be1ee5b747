#pragma once

// Keys as menus name them, localised under "$$$/qelui/utility/OS_Menu/".

#include <qelui/ui/input/KeyboardCode.h>
#include <qelui/ui/input/ModKeys.h>

namespace qelui::utility {

/// "S", "F5", "Numpad 7"; empty for a key without a name.
QELUI_API UTF16String KeyCodeToString(const ui::KeyboardCode& key);

/// "Ctrl+Alt+Shift", or a part of it.
QELUI_API UTF16String ModKeyToString(const ui::ModKeys& modKeys);

/// What a menu item appends to its label: a tab and "Ctrl+S", or for no key "tap Ctrl". Empty for a key without a name.
QELUI_API UTF16String ShortcutToString(const ui::KeyboardCode& key, const ui::ModKeys& modKeys);

} // namespace qelui::utility
