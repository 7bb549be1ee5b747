#include <qelui/ui/input/KeyFocusLock.h>

#include <qelui/ui/node/UI_Node.h>

namespace qelui::utility {

KeyFocusLock::KeyFocusLock() : mNode(ui::UI_Node::UI_GetKeyboardFocusLeafNode()) {}

KeyFocusLock::~KeyFocusLock()
{
    ui::UI_Node* node = mNode.Get();
    if (node && !node->IsBeingDeleted())
        GuardedCall([node] { node->UI_GainKeyboardFocus(ui::FocusChangeReason::Programmatic); });
}

} // namespace qelui::utility
