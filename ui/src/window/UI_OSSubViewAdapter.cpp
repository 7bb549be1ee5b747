#include <qelui/ui/window/UI_OSSubViewAdapter.h>

#include "window/VisibleRect.h"

#include <qelui/drawing/limner/RectMath.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>
#include <qelui/ui/window/OS_ViewContainer.h>

namespace qelui::ui {

namespace {

template <class Child, class Parent>
auto* GetFirstChild(Parent* parent)
{
    return utility::CheckedDynamicCast<Child>(parent->ChildGet(0).get());
}

bool IsShownUpToWindow(const UI_Node& node)
{
    for (const UI_Node* each = &node; each; each = each->UI_GetParentNode()) {
        if (each->UI_ReceivesEventsFromOS())
            return true;
        if (!each->UI_IsShown())
            break;
    }
    return false;
}

} // namespace

UI_OSSubViewAdapter::UI_OSSubViewAdapter()
{
    UI_SetNodeID("UI_OSSubViewAdapter");
    UI_WatchTransformChanges();
    UI_SetMatrixOnlyForChildren(true);

    const auto transformContainer = MakeRef<UI_SubView>();
    transformContainer->UI_Show(true);
    ChildPushBack(transformContainer);
    transformContainer->ChildPushBack(MakeRef<OS_ViewContainer>(/*doubleBuffered=*/false));
}

UI_SubView* UI_OSSubViewAdapter::GetTransformContainer()
{
    return GetFirstChild<UI_SubView>(this);
}

const UI_SubView* UI_OSSubViewAdapter::GetTransformContainer() const
{
    return GetFirstChild<UI_SubView>(this);
}

OS_Window* UI_OSSubViewAdapter::GetOSViewContainer()
{
    return GetFirstChild<OS_Window>(GetTransformContainer());
}

const OS_Window* UI_OSSubViewAdapter::GetOSViewContainer() const
{
    return GetFirstChild<OS_Window>(GetTransformContainer());
}

OS_Window* UI_OSSubViewAdapter::GetOSView()
{
    return GetFirstChild<OS_Window>(GetOSViewContainer());
}

const OS_Window* UI_OSSubViewAdapter::GetOSView() const
{
    return GetFirstChild<OS_Window>(GetOSViewContainer());
}

bool UI_OSSubViewAdapter::HasOSChildView() const
{
    return ChildSize() > 0 && GetTransformContainer()->ChildSize() > 0 && GetOSViewContainer()->ChildSize() > 0;
}

bool UI_OSSubViewAdapter::IsOSChildViewValid() const
{
    return HasOSChildView() && GetOSView()->GetPlatformWindow();
}

void UI_OSSubViewAdapter::UI_Draw(limner::Limner* limner) const
{
    UI_Node::UI_Draw(limner);
}

void UI_OSSubViewAdapter::UI_NodeChanged(NodeChange change)
{
    const KeepAlive self(this);
    UI_Node::UI_NodeChanged(change);
    if (change == NodeChange::Parent)
        SubViewParentChanged();
    if (change == NodeChange::Parent || change == NodeChange::Transform || change == NodeChange::Visibility)
        SubViewParentTransformChanged();
}

void UI_OSSubViewAdapter::SubViewParentVisibilityChanged()
{
    if (IsOSChildViewValid())
        GetOSViewContainer()->UI_Show(IsShownUpToWindow(*this));
}

void UI_OSSubViewAdapter::SubViewParentChanged()
{
    if (!IsOSChildViewValid())
        return;
    const OS_WindowPtr container = GetOSViewContainer();
    container->UI_Show(false);
    container->UI_SynchronizeParent();
    SubViewParentVisibilityChanged();
}

void UI_OSSubViewAdapter::SubViewParentTransformChanged()
{
    // Placing the control changes this subtree, which is announced to this very node.
    if (mUpdatingTransform || !IsOSChildViewValid() || !UI_GetParentNode())
        return;
    const ScValue updating(mUpdatingTransform, true);

    if (GetOSViewContainer()->UI_GetParentOSNode()) {
        const UI_Node& parent = *UI_GetParentNode();
        // A frame set exactly far down a long content is mapped from its place as it is held.
        const RectF frame = UI_GetLocalRectF(/*inParent=*/true);
        const RectF globalFrame = UI_GetExactOrigin() == PointT<double>(frame.Origin())
                                      ? parent.UI_LocalToGlobalF(frame)
                                      : UI_LocalToGlobalF(UI_GetLocalRectF());
        const PointF unscale = UI_GetSelfToRootMatrix(parent).Inverse().GetScale();

        // A native control cannot be scaled, so the adapter takes back the scale of the tree above it.
        UI_SetMatrix(ScaleMatrixF::Scaling(unscale.x, unscale.y));
        ClipOSControlUsingContainer(limner::RoundToIntegerRect(globalFrame, limner::RectRounding::Inward));
    }
    SubViewParentVisibilityChanged();
}

void UI_OSSubViewAdapter::ClipOSControlUsingContainer(const Rect32& globalRect)
{
    if (!IsOSChildViewValid())
        return;
    const UI_SubViewPtr transformContainer = GetTransformContainer();
    const OS_WindowPtr container = GetOSViewContainer();
    const OS_WindowPtr control = GetOSView();
    const OS_Window* host = container->UI_GetParentOSNode();
    if (!host)
        return;

    // An adapter that entered its window before it had a control has left the container a popup.
    if (GetParent(container->GetPlatformWindow()) != host->GetPlatformWindow())
        container->UI_SynchronizeParent();

    // The container's window shrinks to what shows; the control keeps its size and its place on the screen.
    Rect32 visible = ClipToNodeAndAncestors(globalRect, *this);
    // A control that nothing shows of gets an empty window at its own place. Left at the origin of the screen, it
    // would make the tree's geometry depend on where the window stands.
    if (visible.IsEmpty())
        visible = Rect32(globalRect.Origin(), {});
    const Rect32 containerRect = host->UI_GlobalToLocal(visible);
    const ScaleMatrixF childrenToRoot = UI_GetMatrix() * UI_GetSelfToRootMatrix(*this);
    transformContainer->UI_SetLocalRectF(childrenToRoot.Inverse().Map(RectF(visible)));
    container->UI_SetLocalRect(containerRect);
    control->UI_SetLocalRect(globalRect.Translated(-visible.Origin()));
}

} // namespace qelui::ui
