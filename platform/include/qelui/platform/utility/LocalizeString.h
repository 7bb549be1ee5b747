#pragma once

#include <qelui/platform/Types.h>

#include <string_view>

namespace qelui::utility {

/// The display text of a localisation key, "$$$/qelui/controls/UI_ToolBar/ButtonEditor=Button Editor": the
/// localiser's translation, or else the text after the "="; empty for what is no key.
QELUI_API UTF16String LocalizeString(std::string_view key);

} // namespace qelui::utility
