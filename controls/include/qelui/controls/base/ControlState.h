#pragma once

#include <qelui/platform/Types.h>

namespace qelui::controls {

/// The state that a control is drawn in.
using ControlState = Flags<unsigned long>;

inline constexpr ControlState kControlDown{1};
inline constexpr ControlState kControlRollover{2};
inline constexpr ControlState kControlDisabled{4};
inline constexpr ControlState kControlFocused{8};

} // namespace qelui::controls
