#pragma once

#include <qelui/ui/node/UI_DragDropHandler.h>

#include <boost/smart_ptr/shared_ptr.hpp>

#include <unknwn.h>
#include <wrl/client.h>

namespace qelui::datatransfer {

class DropRouter;

/// Hands the drags over one window to the nodes under the pointer.
class QELUI_API OS_DropTargetBase {
public:
    virtual ~OS_DropTargetBase();
    OS_DropTargetBase(const OS_DropTargetBase&) = delete;
    OS_DropTargetBase& operator=(const OS_DropTargetBase&) = delete;

    /// The window takes no more drops, and the target may be registered again.
    virtual void RevokeWindow() = 0;

    /// Takes, in screen coordinates, the drags that no node wants. May be null.
    void SetFallbackHandler(const boost::shared_ptr<ui::UI_DragDropHandler>& handler);

protected:
    /// A target with its router, which forwards the system's calls to the handler.
    OS_DropTargetBase();

    /// Whoever calls out to a handler through the router holds it, since the handler may destroy this target.
    Microsoft::WRL::ComPtr<DropRouter> GetRouter() const;

private:
    Microsoft::WRL::ComPtr<DropRouter> mRouter;
};

} // namespace qelui::datatransfer
