#pragma once

#include <qelui/ui/node/UI_WeakNodeRef.h>

namespace qelui::utility {

/// Gives the keyboard focus back, when its scope ends, to the node that had it when the scope began.
/// It does not keep that node alive, and does nothing if the node is gone.
class QELUI_API KeyFocusLock {
public:
    /// Remembers the node that has the keyboard focus now.
    KeyFocusLock();
    KeyFocusLock(const KeyFocusLock&) = default;
    KeyFocusLock& operator=(const KeyFocusLock&) = default;
    virtual ~KeyFocusLock();

private:
    ui::UI_WeakNodeRef mNode;
};

} // namespace qelui::utility
