/*
 * Carries OLE's drag calls to the handler under the pointer. DragEnter stores the data object for
 * the calls that do not bring one, and both DragEnter and DragOver go through MoveTo, which finds
 * the handler, sends a leave to the previous one and an enter or over to the new one. DragLeave
 * and Drop finish through EndDrag. Handlers run foreign code that may disable or destroy the
 * window, so the window is looked up for each call and nodes are held while they work.
 */
#include "transfer/DropRouter.h"

#include "transfer/DropEffects.h"

#include <qelui/platform/win32/Conversions.h>
#include <qelui/ui/transfer/OS_ReceiveData.h>
#include <qelui/ui/window/OS_Window.h>

namespace qelui::datatransfer {

using ui::UI_DragDropHandler;

DropRouter::Handler::Handler(ui::UI_Node& node) : mNode(&node), mHold(std::in_place, node) {}

UI_DragDropHandler* DropRouter::Handler::Get() const
{
    return mFallback ? mFallback.get() : mNode.Get();
}

DropRouter::Handler DropRouter::Handler::Held() const
{
    return mNode.Get() ? Handler(*mNode.Get()) : *this;
}

std::optional<DWORD> DropRouter::Handler::Call(Step step, POINT screenPoint, IDataObject* data) const
{
    UI_DragDropHandler* handler = Get();
    if (!handler)
        return std::nullopt;

    PointF point(utility::WINtoQEL(screenPoint));
    // A node gets the point in its own coordinates, the fallback handler in those of the screen.
    if (const ui::UI_Node* node = mNode.Get())
        point = node->UI_GlobalToLocalF(point);
    OS_ReceiveData received(data, /*ownsReference=*/false);
    long effect = ui::kDropEffectNone;
    if (!(handler->*step)(point, received, effect))
        return std::nullopt;
    // Copy and link together are not one effect, so a handler that sets both ends up with
    // DROPEFFECT_NONE.
    return ToOleEffect(effect);
}

DropRouter::DropRouter()
{
    CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&mImageHelper));
}

bool DropRouter::Register(ui::OS_Window* window)
{
    const HWND handle = window ? window->GetPlatformWindow() : nullptr;
    // A router serves one window at a time: a second call fails until Revoke has cleared the
    // handle.
    if (mHandle || !handle || FAILED(RegisterDragDrop(handle, this)))
        return false;
    mHandle = handle;
    mWindow = ui::UI_WeakNodeRef(window);
    return true;
}

void DropRouter::Revoke()
{
    // A window that is gone cannot be revoked, yet OLE still has the reference that it took for it.
    if (const HWND handle = std::exchange(mHandle, nullptr); handle && FAILED(RevokeDragDrop(handle)))
        CoDisconnectObject(this, /*dwReserved=*/0);
    mWindow = {};
    mDraggedData.Reset();
    // The member is already empty when the old handler is destroyed, so a release that leads back
    // here finds nothing to undo.
    std::exchange(mCurrent, {});
}

void DropRouter::SetFallbackHandler(boost::shared_ptr<UI_DragDropHandler> handler)
{
    // With the old fallback forgotten, the next move sends the new one an enter, not an over.
    if (mCurrent.Get() == mFallback.get())
        mCurrent = {};
    mFallback = std::move(handler);
}

ui::OS_Window* DropRouter::GetEnabledWindow() const
{
    ui::OS_Window* window = ui::OS_Window::UI_GetWindow(mHandle);
    // A handle can be reused, so the window found for it must also be the one that was registered.
    return window && window == mWindow.Get() && IsWindowEnabled(mHandle) ? window : nullptr;
}

DropRouter::Handler DropRouter::FindHandler(ui::OS_Window& window, POINT screenPoint) const
{
    PointT<double> point = window.UI_GlobalToLocalExactly(PointT<double>(PointF(utility::WINtoQEL(screenPoint))));
    const auto [hit, child] = window.GetChildHit(/*recursive=*/true, /*skipOSChildren=*/false, &point);
    // The walk starts at the child that was hit and stops at the nearest ancestor that wants drag
    // events. The window itself comes next, and the fallback last.
    for (ui::UI_Node* node = hit ? child->get() : nullptr; node; node = node->UI_GetParentNode()) {
        if (node->UI_WantsDragDropEvents())
            return Handler(*node);
    }
    return window.UI_WantsDragDropEvents() ? Handler(window) : Handler(mFallback);
}

DWORD DropRouter::MoveTo(ui::OS_Window& window, POINT screenPoint)
{
    const Handler found = FindHandler(window, screenPoint);
    const bool entering = found.Get() != mCurrent.Get();
    if (entering) {
        LeaveCurrentHandler();
        // The leave handler may have disabled or closed the window, so this is asked again before
        // anyone is entered.
        if (!GetEnabledWindow())
            return DROPEFFECT_NONE;
        // Set before the call, and kept even if the handler declines the enter; it then gets an
        // over on the next move.
        mCurrent = found;
    }
    const auto step = entering ? &UI_DragDropHandler::UI_HandleDragEnter : &UI_DragDropHandler::UI_HandleDragOver;
    return found.Call(step, screenPoint, mDraggedData.Get()).value_or(DROPEFFECT_NONE);
}

void DropRouter::LeaveCurrentHandler()
{
    // The handler is taken out of mCurrent first, so it cannot be sent a second leave if its own
    // code leads back here.
    const Handler left = std::exchange(mCurrent, {}).Held();
    if (UI_DragDropHandler* handler = left.Get()) {
        OS_ReceiveData received(mDraggedData.Get(), /*ownsReference=*/false);
        handler->UI_HandleDragLeave(received);
    }
}

void DropRouter::EndDrag()
{
    // The last release of the node may destroy the drop target, which comes back here.
    const Handler held = mCurrent;
    mCurrent.LetGo();
    mDraggedData.Reset();
}

HRESULT DropRouter::DragEnter(IDataObject* data, DWORD, POINTL point, DWORD* effect)
{
    if (!data)
        return E_FAIL;
    if (!effect)
        return E_INVALIDARG;
    *effect = DROPEFFECT_NONE;
    mDraggedData = data;
    ui::OS_Window* window = GetEnabledWindow();
    if (!window)
        return S_OK;

    const KeepAlive alive(window);
    POINT screenPoint{point.x, point.y};
    // A handler remembered from an earlier drag would look like the current one, and the same node
    // would then get an over without an enter.
    std::exchange(mCurrent, {});
    GuardedCall([&] { *effect = MoveTo(*window, screenPoint); });
    // A handler may have revoked the target during MoveTo, which leaves no handle to pass on.
    if (mImageHelper && mHandle)
        mImageHelper->DragEnter(mHandle, data, &screenPoint, *effect);
    return S_OK;
}

HRESULT DropRouter::DragOver(DWORD, POINTL point, DWORD* effect)
{
    if (!effect)
        return E_INVALIDARG;
    *effect = DROPEFFECT_NONE;
    ui::OS_Window* window = GetEnabledWindow();
    if (!window)
        return S_OK;

    const KeepAlive alive(window);
    POINT screenPoint{point.x, point.y};
    GuardedCall([&] { *effect = MoveTo(*window, screenPoint); });
    if (mImageHelper)
        mImageHelper->DragOver(&screenPoint, *effect);
    return S_OK;
}

HRESULT DropRouter::DragLeave()
{
    if (GetEnabledWindow()) {
        GuardedCall([this] { LeaveCurrentHandler(); });
        if (mImageHelper)
            mImageHelper->DragLeave();
    }
    EndDrag();
    return S_OK;
}

HRESULT DropRouter::Drop(IDataObject* data, DWORD, POINTL point, DWORD* effect)
{
    if (!data)
        return E_FAIL;
    if (!effect)
        return E_INVALIDARG;
    *effect = DROPEFFECT_NONE;
    // Taken before EndDrag, which lets go of the node and the stored data. The drop below
    // therefore uses its own hold and the data from the argument.
    const Handler receiver = mCurrent.Held();
    EndDrag();
    if (!GetEnabledWindow())
        return S_OK;

    POINT screenPoint{point.x, point.y};
    GuardedCall([&] {
        if (const auto chosen = receiver.Call(&UI_DragDropHandler::UI_HandleDrop, screenPoint, data)) {
            *effect = *chosen;
            // Only an accepted drop forgets the handler. After a refusal it stays remembered,
            // without a hold.
            mCurrent = {};
        }
    });
    if (mImageHelper)
        mImageHelper->Drop(data, &screenPoint, *effect);
    return S_OK;
}

} // namespace qelui::datatransfer
