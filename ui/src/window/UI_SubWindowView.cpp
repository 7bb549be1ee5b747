/*
 * Keeps a native child window in step with a view in the node tree. The window is created only
 * once the view's root has a platform window, and from then on changes of parent, transform, size
 * and visibility are passed on to it. Until then the methods that forward to it do nothing or
 * return null.
 */
#include <qelui/ui/window/UI_SubWindowView.h>

#include <qelui/drawing/limner/RectMath.h>

namespace qelui::ui {

UI_SubWindowView::UI_SubWindowView(Factory factory) : mFactory(std::move(factory))
{
    UI_SetNodeID("UI_SubWindowView");
    UI_WatchTransformChanges();
}

UI_SubWindowView::~UI_SubWindowView()
{
    if (mOwnershipReleased && mSubWindow) {
        GuardedCall([this] { ChildRemove(mSubWindow); });
        mSubWindow->DetachPlatformWindowPreDelete();
    }
}

void UI_SubWindowView::SetProxy(UI_Node* proxy)
{
    if (mSubWindow)
        mSubWindow->SetProxy(proxy);
}

HWND UI_SubWindowView::GetPlatformWindow(bool required) const
{
    return mSubWindow ? mSubWindow->GetPlatformWindow(required) : nullptr;
}

void UI_SubWindowView::CheckRootWindowChanged()
{
    // The native window shows only while the whole chain of parents does, so a change further up
    // matters here as well.
    if (mSubWindow)
        mSubWindow->UI_Show(UI_AreAllParentsVisible());
}

void UI_SubWindowView::UI_Show(bool show)
{
    const KeepAlive alive(this);
    UI_SubView::UI_Show(show);
    if (mSubWindow)
        mSubWindow->UI_Show(show);
}

void UI_SubWindowView::UI_SizeChanged(const RectF& bounds)
{
    const KeepAlive alive(this);
    CheckRootWindowChanged();
    SyncSubWindowBounds();
    UI_SubView::UI_SizeChanged(bounds);
}

void UI_SubWindowView::UI_NodeChanged(NodeChange change)
{
    const KeepAlive alive(this);
    UI_SubView::UI_NodeChanged(change);
    switch (change) {
    case NodeChange::Transform:
    case NodeChange::Reserved:
        SyncSubWindowBounds();
        break;
    case NodeChange::Parent:
    case NodeChange::Window:
        // This goes first because it may create the very window whose visibility is set next.
        FollowIntoWindow();
        CheckRootWindowChanged();
        break;
    case NodeChange::Visibility:
        CheckRootWindowChanged();
        break;
    }
}

void UI_SubWindowView::FollowIntoWindow()
{
    const auto* root = dynamic_cast<const OS_Window*>(UI_GetRootNode());
    // SubWindow's constructor takes its parent window from the root, so creation waits until the
    // root has one.
    if (!mSubWindow && root && root->GetPlatformWindow()) {
        CreateSubWindow();
        // A factory may return null, in which case nothing is added and the next change of parent
        // or window tries again.
        if (mSubWindow)
            ChildPushBack(mSubWindow);
    }
    if (mSubWindow && mSubWindow->UI_GetParentOSNode()) {
        // The native parent is brought up to date before the bounds, which are relative to the
        // window the view is now in.
        mSubWindow->UI_SynchronizeParent();
        SyncSubWindowBounds();
    }
}

void UI_SubWindowView::CreateSubWindow()
{
    mSubWindow = mFactory ? (*mFactory)(this) : MakeRef<SubWindow>(this);
}

void UI_SubWindowView::SyncSubWindowBounds()
{
    const auto* window = dynamic_cast<const OS_Window*>(UI_GetParentEventRecipientNode());
    if (!mSubWindow || !window)
        return;
    const RectF inWindow = UI_GetSelfToSpecificParentMatrix(*this, window).Map(UI_GetLocalRectF());
    // Rounding outward keeps partly covered pixels: a view from 10.4 to 20.2 gets a window from 10
    // to 21.
    mSubWindow->UI_SetLocalRect(limner::RoundToIntegerRect(inWindow, limner::RectRounding::Outward));
}

} // namespace qelui::ui
