#pragma once

#include <qelui/ui/node/UI_Node.h>

namespace qelui::ui {

/// The characters that Return, Enter and Escape type.
inline constexpr wchar_t kReturnCharacter = 13;
inline constexpr wchar_t kEscapeCharacter = 27;

/// Accepts or drops what the focused node is editing.
inline void EndPendingEdit(UI_Node::CommitChangeReason reason)
{
    if (UI_Node* leaf = UI_Node::UI_GetKeyboardFocusLeafNode()) {
        const KeepAlive alive(leaf);
        leaf->CommitChangeTransaction(reason);
    }
}

} // namespace qelui::ui
