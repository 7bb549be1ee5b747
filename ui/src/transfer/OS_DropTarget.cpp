/*
 * Forwards the public drop target's calls to a DropRouter, which does the work and which OLE
 * refers to once a window is registered. On destruction the window is revoked first, and the base
 * then clears the fallback handler.
 */
#include <qelui/ui/transfer/OS_DropTarget.h>

#include "transfer/DropRouter.h"

namespace qelui::datatransfer {

OS_DropTargetBase::OS_DropTargetBase() : mRouter(MakeComObject<DropRouter>()) {}

OS_DropTargetBase::~OS_DropTargetBase()
{
    // The router may outlive this object while OLE or a running call refers to it, and must not
    // keep the host's handler until then.
    mRouter->SetFallbackHandler(nullptr);
}

void OS_DropTargetBase::SetFallbackHandler(const boost::shared_ptr<ui::UI_DragDropHandler>& handler)
{
    GetRouter()->SetFallbackHandler(handler);
}

ComPtr<DropRouter> OS_DropTargetBase::GetRouter() const
{
    // Returned by value, so the caller's reference keeps the router alive if a handler destroys
    // this target during the call.
    return mRouter;
}

OS_DropTarget::OS_DropTarget() = default;

OS_DropTarget::~OS_DropTarget()
{
    OS_DropTarget::RevokeWindow();
}

bool OS_DropTarget::RegisterWindow(ui::OS_Window* window)
{
    return GetRouter()->Register(window);
}

void OS_DropTarget::RevokeWindow()
{
    GetRouter()->Revoke();
}

HRESULT OS_DropTarget::QueryInterface(REFIID id, void** object)
{
    return object ? QuerySoleInterface<IDropTarget>(this, id, object) : E_FAIL;
}

HRESULT OS_DropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect)
{
    return GetRouter()->DragEnter(data, keyState, point, effect);
}

HRESULT OS_DropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect)
{
    return GetRouter()->DragOver(keyState, point, effect);
}

HRESULT OS_DropTarget::DragLeave()
{
    return GetRouter()->DragLeave();
}

HRESULT OS_DropTarget::Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect)
{
    return GetRouter()->Drop(data, keyState, point, effect);
}

} // namespace qelui::datatransfer
