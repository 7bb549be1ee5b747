#include <qelui/ui/input/EventCapture.h>

#include <qelui/ui/window/OS_ViewContainer.h>
#include <qelui/ui/window/UI_SuspendToolTips.h>

namespace qelui::ui {

namespace {

HWND GetNativeWindowOf(const UI_Node& node)
{
    const UI_Node* recipient = node.UI_ReceivesEventsFromOS() ? &node : node.UI_GetParentEventRecipientNode();
    const auto* window = dynamic_cast<const OS_Window*>(recipient);
    return window ? window->GetPlatformWindow() : nullptr;
}

} // namespace

EventCapture::EventCapture(UI_NodePtr node) : mNode(std::move(node)) {}

EventCapture::~EventCapture()
{
    GuardedCall([this] { EventCapture::ReleasePointer(); });
}

UI_NodePtr EventCapture::GetNode() const
{
    return mNode;
}

UI_Node* EventCapture::GetView() const
{
    UI_Node* view = mNode.get();
    while (view && view->UI_GetParentNode() && !dynamic_cast<OS_ViewContainer*>(view))
        view = view->UI_GetParentNode();
    return view;
}

void EventCapture::InvokeBegin()
{
    mToolTipSuspension = std::make_unique<UI_SuspendToolTips>();
    mRunning = true;
    Begin();
    // Begin() may have ended the capture.
    if (mRunning)
        TakePointer();
}

void EventCapture::InvokeEnd(bool cancel)
{
    if (!std::exchange(mRunning, false))
        return;
    mToolTipSuspension.reset();
    ReleasePointer();
    if (cancel)
        Cancel();
    End();
}

void EventCapture::TakePointer()
{
    if (!mNode)
        return;
    mHoldsOSCapture = true;
    mCapturingWindow = GetNativeWindowOf(*mNode);
    mNode->UI_SetCapture();
}

void EventCapture::ReleasePointer()
{
    if (!std::exchange(mHoldsOSCapture, false))
        return;

    // A node that has left its window during the drag cannot reach that window any more.
    if (GetNativeWindowOf(*mNode) == mCapturingWindow)
        mNode->UI_ReleaseCapture();
    else if (OS_Window* window = OS_Window::UI_GetWindow(mCapturingWindow))
        window->UI_ReleaseCapture();
}

} // namespace qelui::ui
