#include <qelui/ui/window/OS_TopLevelViewContainer.h>

namespace qelui::ui {

OS_TopLevelViewContainer::OS_TopLevelViewContainer(bool doubleBuffered) : OS_ViewContainer(doubleBuffered) {}

bool OS_TopLevelViewContainer::UI_AreAllParentsVisible() const
{
    return IsWindowVisible(GetPlatformWindow()) && OS_Window::UI_IsShown();
}

bool OS_TopLevelViewContainer::UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    return UI_DoAdvanceKeyboardFocus(target, event);
}

} // namespace qelui::ui
