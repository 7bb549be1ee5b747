#include <qelui/ui/window/OS_Window.h>

#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/InputState.h>

namespace qelui::ui {

namespace {

/// The node of a native window or, for a foreign child window, of the nearest window around it that has one.
OS_Window* FindEnclosingWindowNode(HWND window)
{
    for (; window; window = GetParent(window)) {
        if (OS_Window* node = OS_Window::UI_GetWindow(window))
            return node;
        if (!(GetWindowLongW(window, GWL_STYLE) & WS_CHILD))
            break;
    }
    return nullptr;
}

} // namespace

bool OS_Window::UI_DispatchKeyboardEventFromOS(OS_Event* event)
{
    UI_Node* leaf = UI_GetKeyboardFocusLeafNode();
    return UI_DispatchKeyboardEvent(leaf ? leaf : this, UI_GetKeyboardEventFromOSEvent(event));
}

bool OS_Window::HandleIMEChar(const OS_Event& event)
{
    if (!IsWindowUnicode(event.GetHWnd()))
        return false;
    const ScValue resending(mResendingIMEChar, true);
    SendMessageW(event.GetHWnd(), WM_CHAR, event.GetWParam(), event.GetLParam());
    return true;
}

bool OS_Window::UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    return !UI_GetParentOSNode() && UI_DoAdvanceKeyboardFocus(target, event);
}

void OS_Window::UI_SetKeyboardFocusWithOS()
{
    if (UI_IsShown())
        SetFocus(mWindow);
}

void OS_Window::UI_OSSetFocus(bool suspendOSFocusUpdates)
{
    std::optional<UI_NodeManager::SuspendOSFocusUpdates> suspended;
    if (UI_NodeManager* manager = UI_NodeManager::Get(); manager && suspendOSFocusUpdates)
        suspended.emplace(manager);
    UI_GainKeyboardFocusFromOS();
}

void OS_Window::UI_OSKillFocus(HWND receiver)
{
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (!manager || manager->IsUpdatingFocus())
        return;

    const UI_NodeManager::SuspendOSFocusUpdates suspended(manager);
    if (OS_Window* node = FindEnclosingWindowNode(receiver))
        node->UI_GainKeyboardFocus(FocusChangeReason::Transferred);
    else
        UI_UpdateKeyboardFocusStateDueToLoss();
}

} // namespace qelui::ui
