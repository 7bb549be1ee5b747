/*
 * Works out a window's frame size, passes live-resize sizes through unchanged, and tells whether a
 * window belongs to the modal one.
 */
#include <qelui/ui/node/UI_Window.h>

#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/OS_Window.h>

namespace qelui::ui {

Point32 UI_Window::UI_GetWindowChromeSize()
{
    return UI_GetGlobalStructureRect().Size() - UI_GetLocalRect(/*inParent=*/false).Size();
}

Point32 UI_Window::UI_HandleConstrainDuringLiveResize(Point32 proposedSize)
{
    return proposedSize;
}

bool UI_Window::OwnedByModalWindow() const
{
    const UI_NodeManager* manager = UI_NodeManager::GetConst();
    const UI_Window* modal = manager ? manager->GetModalWindow() : nullptr;
    // Starts at the window itself, so the modal window passes too; without a modal window nothing
    // matches.
    for (const UI_Window* window = this; window; window = window->mOwner) {
        if (window == modal)
            return true;
    }
    return false;
}

} // namespace qelui::ui
