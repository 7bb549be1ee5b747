#pragma once

#include "transfer/ComObject.h"

#include <qelui/ui/node/UI_DragDropHandler.h>
#include <qelui/ui/node/UI_WeakNodeRef.h>

#include <boost/smart_ptr/shared_ptr.hpp>

#include <shlobj.h>

#include <optional>

namespace qelui::datatransfer {

/// The working part of an OS_DropTarget, and the object that OLE is given. It is apart so that OLE and a call in
/// progress can hold on to it when the host destroys the target.
class DropRouter final : public ComObject<IDropTarget> {
public:
    DropRouter();

    bool Register(ui::OS_Window* window);
    void Revoke();
    void SetFallbackHandler(boost::shared_ptr<ui::UI_DragDropHandler> handler);

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

private:
    /// A node, the fallback handler, or nobody.
    class Handler {
    public:
        Handler() = default;
        explicit Handler(ui::UI_Node& node);
        explicit Handler(boost::shared_ptr<ui::UI_DragDropHandler> fallback) : mFallback(std::move(fallback)) {}

        ui::UI_DragDropHandler* Get() const;
        /// This handler, with its node held again.
        Handler Held() const;
        /// Between drags a node is only remembered: it may be the window that owns the drop target.
        void LetGo() { mHold.reset(); }

        using Step = bool (ui::UI_DragDropHandler::*)(PointF, OS_ReceiveData&, long&);
        /// The effect that the handler chose, or none when it declined.
        std::optional<DWORD> Call(Step step, POINT screenPoint, IDataObject* data) const;

    private:
        ui::UI_WeakNodeRef mNode;
        std::optional<KeepAlive> mHold;
        boost::shared_ptr<ui::UI_DragDropHandler> mFallback;
    };

    /// Null when the window is disabled or gone.
    ui::OS_Window* GetEnabledWindow() const;
    Handler FindHandler(ui::OS_Window& window, POINT screenPoint) const;
    /// Brings the drag to the handler under the point, and answers that handler's effect.
    DWORD MoveTo(ui::OS_Window& window, POINT screenPoint);
    void LeaveCurrentHandler();
    void EndDrag();

    HWND mHandle = nullptr;
    ui::UI_WeakNodeRef mWindow;
    Handler mCurrent;
    boost::shared_ptr<ui::UI_DragDropHandler> mFallback;
    ComPtr<IDataObject> mDraggedData;
    ComPtr<IDropTargetHelper> mImageHelper; ///< Shows the drag image. May be null, and its answers do not matter.
};

} // namespace qelui::datatransfer
