/*
 * Hands every caller the same InputSystem, built on first use.
 */
#include <qelui/automation/actions/InputSystem.h>

namespace qelui::automateui {

InputSystem& GetInputSystem()
{
    static InputSystem system;
    return system;
}

} // namespace qelui::automateui
