#pragma once

#include <qelui/platform/Api.h>

namespace qelui::ui {
class UI_Node;
}

namespace qelui::utility {

/// Gives the keyboard focus back, when its scope ends, to the node that had it when the scope began.
/// It does not keep that node alive, and does nothing if the node is gone.
class QELUI_API KeyFocusLock {
public:
    KeyFocusLock();
    KeyFocusLock(const KeyFocusLock& other);
    KeyFocusLock& operator=(const KeyFocusLock&) = default;
    virtual ~KeyFocusLock();

private:
    friend class ui::UI_Node;

    /// Called by the destructor of every node.
    static void ForgetNode(const ui::UI_Node* node);

    ui::UI_Node* mNode;
};

} // namespace qelui::utility
