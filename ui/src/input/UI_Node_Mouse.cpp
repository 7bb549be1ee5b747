#include <qelui/ui/node/UI_Node.h>

#include "input/CustomFunction.h"
#include "input/PointerRoute.h"
#include "input/TouchConversion.h"

#include <qelui/ui/input/InputCapture.h>
#include <qelui/ui/input/RecorderHooks.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/InputState.h>

namespace qelui::ui {

namespace {

/// Takes a working copy of an event through the tree, moving it into the coordinates of each receiver.
bool RouteMouseEvent(UI_Node& start, MouseEvent&& event, bool skipOSChildren)
{
    PointerRoute route(start, event.GetExactPosition(), skipOSChildren);
    return route.Follow([&event, &route](UI_Node& node, UI_Node* target, const PointT<double>& point) {
        event.SetExactPosition(point);
        if (&node == target && UI_Node::UI_DispatchPreMouseEvent(target, event))
            return true;
        // A filter may have taken the target out of its tree.
        if (&node == target && !route.StillHolds(node))
            return false;
        return node.UI_IsEnabled() && UI_Node::UI_DispatchMouseEventToLeaf(&node, target, event);
    });
}

/// A press in one view ends what is captured in another.
void EndCapturesOutside(const UI_Node* view)
{
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (manager->HasCapture() && manager->GetCaptureView() != view)
        manager->EndActiveCaptures(/*cancel=*/false);
}

} // namespace

bool UI_Node::UI_DoMouseEvent(UI_Node*, const MouseEvent&)
{
    return false;
}

bool UI_Node::UI_DoPreMouseEvent(UI_Node*, const MouseEvent&)
{
    return false;
}

bool UI_Node::UI_DoMouseActivate()
{
    return false;
}

bool UI_Node::UI_DoCursor(UI_Node*, const PointF&, ModKeys)
{
    return false;
}

UI_Node* UI_Node::UI_GetMouseProxy(MouseEvent*)
{
    return this;
}

bool UI_Node::UI_DispatchMouseEvent(const MouseEvent& event, bool skipOSChildren)
{
    KeepAlive self(this);
    if (!event.IsAction(MouseEvent::Action::MultiTouch)) {
        MouseEvent converted = event;
        UI_Node* proxy = UI_GetMouseProxy(&converted);
        return UI_DispatchMouseEventToTarget(proxy, converted, skipOSChildren);
    }

    const auto* touchEvent = dynamic_cast<const MultiTouchEvent*>(&event);
    if (!touchEvent || touchEvent->GetTouchCount() == 0)
        return false;
    // Touches are global, so they are right for any proxy as they are.
    MultiTouchEvent scratch = *touchEvent;
    return UI_DispatchMouseEventToTarget(UI_GetMouseProxy(&scratch), event, skipOSChildren);
}

bool UI_Node::UI_DispatchMouseEventToTarget(UI_Node* target, const MouseEvent& event, bool skipOSChildren)
{
    if (!target)
        return false;
    KeepAlive held(target);
    if (const auto record = GetRecorderHooks().mouseEvent)
        record(target, event);

    if (event.IsAction(MouseEvent::Action::MultiTouch)) {
        const auto& touchEvent = dynamic_cast<const MultiTouchEvent&>(event);
        if (target->UI_DispatchCapturedTouchEvent(touchEvent))
            return true;
        EndCapturesOutside(target);
        return RouteMouseEvent(*target, ToLocalTouchEvent(touchEvent, *target), skipOSChildren);
    }

    // A capture that ends by itself, not cancelled, at a wheel turn had no use for the turn (a run of the wheel at the
    // end of its view's extent): the turn goes on to the node now under the pointer, so that no notch is lost.
    const bool wheel = event.IsAction(MouseEvent::Action::Wheel);
    const boost::intrusive_ptr<InputCapture> capture =
        wheel ? UI_NodeManager::Get()->GetActiveInputCapture(nullptr) : nullptr;
    if (target->UI_DispatchCapturedMouseEvent(event) &&
        (!capture || UI_NodeManager::Get()->HasCapture() || capture->HasBeenCancelled()))
        return true;
    if (event.IsAction(MouseEvent::Action::ButtonDown))
        EndCapturesOutside(target);
    return RouteMouseEvent(*target, MouseEvent(event), skipOSChildren);
}

bool UI_Node::UI_DispatchPreMouseEvent(UI_Node* target, const MouseEvent& event)
{
    KeepAlive held(target);
    for (UI_Node* filter : HeldNodes(UI_NodeManager::Get()->mMouseEventFilters)) {
        if (const auto answer = AskCustomFunction(filter->mCustomPreMouseFunction, target, event))
            return *answer;
        if (filter->UI_DoPreMouseEvent(target, event))
            return true;
    }
    return false;
}

bool UI_Node::UI_DispatchMouseEventToLeaf(UI_Node* node, UI_Node* target, const MouseEvent& event)
{
    Require(node != nullptr);
    KeepAlive held(node);
    const UI_Node* tree = node->UI_GetRootNode();
    const auto answer = AskCustomFunction(node->mCustomMouseFunction, target, event);
    if (answer)
        return *answer;
    // The host's function may have taken the node out of its tree, and out of its window.
    return node->UI_GetRootNode() == tree && node->UI_DoMouseEvent(target, event);
}

bool UI_Node::UI_DispatchCursor(const PointF& point, ModKeys modKeys, bool skipOSChildren)
{
    if (UI_NodeManager::Get()->IsQELPopupMenuOnscreen())
        return false;
    if (UI_DispatchCapturedCursor(point, modKeys))
        return true;

    PointerRoute route(*this, PointT<double>(point), skipOSChildren);
    return route.Follow([modKeys](UI_Node& node, UI_Node* target, const PointT<double>& exactPoint) {
        const PointF localPoint(exactPoint);
        const auto answer = AskCustomFunction(node.mCustomCursorFunction, target, localPoint, modKeys);
        return answer ? *answer : node.UI_DoCursor(target, localPoint, modKeys);
    });
}

bool UI_NodeManager::DispatchCursorToMouseOverRootNode(const ModKeys& modKeys)
{
    const HeldNode root(mMouseOverRoot);
    if (!root)
        return false;
    const PointF point(root->UI_GlobalToLocal(GetGlobalMousePosition()));
    return root->UI_DispatchCursor(point, modKeys, /*skipOSChildren=*/false);
}

} // namespace qelui::ui
