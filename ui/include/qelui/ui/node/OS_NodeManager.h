#pragma once

#include <qelui/ui/node/UI_NodeManager.h>

namespace qelui::ui {

/// The node manager for Windows. The host derives from it and makes exactly one, on its main thread, after starting
/// GDI+ and before the first node; it destroys it after its last window.
class QELUI_API OS_NodeManager : public UI_NodeManager {
protected:
    /// Makes the manager and makes it the process's one; a host derives from this class and makes one object.
    OS_NodeManager();
    ~OS_NodeManager() override;
};

} // namespace qelui::ui
