#pragma once

#include <qelui/platform/Api.h>

namespace qelui::datatransfer {

/// Whether drags that start in this process let the system show its own drag cursors. Off at first.
QELUI_API void SetDefaultCursorSupport(bool useSystemCursors);
/// Whether drags let the system show its own drag cursors; see SetDefaultCursorSupport.
QELUI_API bool GetDefaultCursorSupport();

} // namespace qelui::datatransfer
