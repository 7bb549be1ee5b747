#pragma once

#include <qelui/ui/transfer/OS_DropTargetBase.h>

#include <oleidl.h>

namespace qelui::datatransfer {

/// Makes a window take drops. The host creates one for each such window, after initialising OLE, and owns it outright:
/// the COM reference count never deletes it. It may be destroyed at any time, before or after its window.
///
/// Each step of a drag goes to the deepest shown node under the pointer whose UI_WantsDragDropEvents() is true; that
/// node is kept alive until the drag leaves it. A disabled window takes nothing. What a handler raises goes to the
/// error manager and refuses that step.
class QELUI_API OS_DropTarget : public IDropTarget, public OS_DropTargetBase {
public:
    /// A target that belongs to no window yet.
    OS_DropTarget();
    ~OS_DropTarget() override;

    /// False when this target has a window already, or the window has a target or no handle.
    virtual bool RegisterWindow(ui::OS_Window* window);
    void RevokeWindow() override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++mRefCount; }
    ULONG STDMETHODCALLTYPE Release() override { return --mRefCount; }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

private:
    ULONG mRefCount = 1;
};

} // namespace qelui::datatransfer
