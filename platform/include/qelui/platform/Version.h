#pragma once

#include <qelui/platform/Types.h>

namespace qelui::config {

/// The version number and the release's code name, joined by a full stop. It may be called at any time.
QELUI_API UTF16String GetVersionString();

} // namespace qelui::config
