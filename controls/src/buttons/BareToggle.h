#pragma once

#include <qelui/controls/buttons/UI_Button.h>

namespace qelui::controls {

/// Makes a button latch, and show its state by its picture alone.
inline void MakeBareToggle(UI_Button& button)
{
    button.SetDownOffset({});
    button.SetDisplayBorderNever(true);
    button.SetSpringLoaded(false);
}

} // namespace qelui::controls
