#pragma once

#include <qelui/platform/Types.h>

namespace qelui::ui {

/// WM_TABLET_FLICK, which the windowing headers leave to the tablet ones.
constexpr UINT kTabletFlickMessage = 0x02CB;

/// A position or size that a message carries as two signed 16-bit words.
inline Point32 UnpackPoint(LPARAM lParam)
{
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

} // namespace qelui::ui
