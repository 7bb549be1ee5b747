/*
 * Gives a view a native child window and passes mouse, cursor and drag input on to a proxy node
 * when there is one. GetProxyOrParent picks the receiver afresh for each call. Without a receiver
 * the mouse stays with this window, drag enter, over and drop fall back to OS_Window, the cursor
 * goes unhandled and a drag leave is ignored.
 */
#include <qelui/ui/window/SubWindow.h>

#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/ui/window/UI_SubWindowView.h>

namespace qelui::ui {

using datatransfer::OS_ReceiveData;

SubWindow::SubWindow(UI_SubWindowView* view) : mView(view)
{
    constexpr Rect32 kProvisionalFrame{100, 100, 100, 100};

    Require(view);
    // The view must already be in a tree whose root is an OS_Window, since a WS_CHILD window needs
    // a parent from the start. The frame only serves until the view sets the real bounds.
    const HWND parent = utility::CheckedDynamicCast<OS_Window>(view->UI_GetRootNode())->GetPlatformWindow();
    UI_CreateWindow(L"SubWindow", parent, kProvisionalFrame, WS_CHILD, /*exStyle=*/0);
}

UI_SubWindowView* SubWindow::GetView() const
{
    return dynamic_cast<UI_SubWindowView*>(mView.Get());
}

UI_Node* SubWindow::GetProxyOrParent()
{
    UI_Node* proxy = mProxy.Get();
    // A proxy that takes the mouse before its children is passed over for its parent. That parent
    // may be null, which callers treat like having no proxy.
    return proxy && proxy->UI_GetStateFlags().Test(kStateMouseBeforeChildren) ? proxy->UI_GetParentNode() : proxy;
}

const UI_Node* SubWindow::GetProxyOrParent() const
{
    return const_cast<SubWindow*>(this)->GetProxyOrParent();
}

UI_Node* SubWindow::UI_GetMouseProxy(MouseEvent* event)
{
    UI_Node* receiver = GetProxyOrParent();
    if (!receiver)
        return this;
    // The position goes through global coordinates because the receiver has its own local ones;
    // the caller's event is changed in place.
    if (event)
        event->SetPosition(receiver->UI_GlobalToLocalF(UI_LocalToGlobalF(event->GetPosition())));
    return receiver;
}

bool SubWindow::UI_DoCursor(UI_Node* target, const PointF& point, ModKeys modKeys)
{
    UI_Node* receiver = GetProxyOrParent();
    // The receiver's handler may release the receiver, so it is held until the call returns.
    const KeepAlive alive(receiver);
    return receiver && receiver->UI_DoCursor(target, point, modKeys);
}

bool SubWindow::UI_HandleDragEnter(PointF point, OS_ReceiveData& data, long& effect)
{
    UI_Node* receiver = GetProxyOrParent();
    const KeepAlive alive(receiver);
    return receiver ? receiver->UI_HandleDragEnter(point, data, effect)
                    : OS_Window::UI_HandleDragEnter(point, data, effect);
}

bool SubWindow::UI_HandleDragOver(PointF point, OS_ReceiveData& data, long& effect)
{
    UI_Node* receiver = GetProxyOrParent();
    const KeepAlive alive(receiver);
    return receiver ? receiver->UI_HandleDragOver(point, data, effect)
                    : OS_Window::UI_HandleDragOver(point, data, effect);
}

void SubWindow::UI_HandleDragLeave(OS_ReceiveData& data)
{
    UI_Node* receiver = GetProxyOrParent();
    const KeepAlive alive(receiver);
    if (receiver)
        receiver->UI_HandleDragLeave(data);
}

bool SubWindow::UI_HandleDrop(PointF point, OS_ReceiveData& data, long& effect)
{
    UI_Node* receiver = GetProxyOrParent();
    const KeepAlive alive(receiver);
    return receiver ? receiver->UI_HandleDrop(point, data, effect) : OS_Window::UI_HandleDrop(point, data, effect);
}

} // namespace qelui::ui
