/*
 * Offers a key event to one receiver after another until one handles it: the active capture, the
 * filters, then the focused node and its ancestors. At each node a host's custom function is asked
 * before the node's own method. The recorder and the modifier key notifier get the event first,
 * whatever becomes of it.
 */
#include <qelui/ui/node/UI_Node.h>

#include "input/CustomFunction.h"
#include "input/HeldNodes.h"

#include <qelui/ui/input/KeyboardEvent.h>
#include <qelui/ui/input/RecorderHooks.h>
#include <qelui/ui/input/UI_ModKeyNotifier.h>
#include <qelui/ui/node/UI_NodeManager.h>

namespace qelui::ui {

bool UI_Node::UI_DoKeyboardEvent(UI_Node*, const KeyboardEvent&)
{
    return false;
}

bool UI_Node::UI_DoPreKeyboardEvent(UI_Node*, const KeyboardEvent&)
{
    return false;
}

bool UI_Node::UI_DispatchKeyboardCharEventToParent()
{
    // True lets an unhandled character climb on to the parent; an override that returns false
    // stops it at this node.
    return true;
}

bool UI_Node::UI_DispatchKeyboardEvent(UI_Node* focus, const KeyboardEvent& event)
{
    KeepAlive held(focus);
    if (const auto record = GetRecorderHooks().keyboardEvent)
        record(focus, event);
    UI_ModKeyNotifier::Get()->DispatchModKeyEvent(event.GetModKey());

    if (UI_DispatchCapturedKeyboardEvent(focus, event) || UI_NodeManager::Get()->DispatchPreKeyboardEvent(focus, event))
        return true;

    // A hook may take nodes out of the focus's tree: they get nothing more, nor does what lies above them.
    const UI_Node* tree = focus ? focus->UI_GetRootNode() : nullptr;
    // The parent is read after the node has had its turn, so the climb follows the tree as the
    // hooks left it. Without a focus the loop does not run and the event stays unhandled.
    for (HeldNode node(focus); node && node->UI_GetRootNode() == tree; node = HeldNode(node->UI_GetParentNode())) {
        // A disabled node is passed over, but its ancestors still get the event.
        if (node->UI_IsEnabled() && UI_DispatchKeyboardEventToNode(node.Get(), focus, event))
            return true;
        if (event.IsActionKeyChar() && !node->UI_DispatchKeyboardCharEventToParent())
            break;
    }
    return false;
}

bool UI_Node::UI_DispatchKeyboardEventToNode(UI_Node* node, UI_Node* target, const KeyboardEvent& event)
{
    Require(node != nullptr);
    KeepAlive held(node);
    const UI_Node* tree = node->UI_GetRootNode();
    // Any answer settles the matter for this node: with false its own method is not called, and
    // the dispatch goes on to the parent.
    const auto answer = AskCustomFunction(node->mCustomKeyboardFunction, target, event);
    if (answer)
        return *answer;
    return node->UI_GetRootNode() == tree && node->UI_DoKeyboardEvent(target, event);
}

bool UI_NodeManager::DispatchPreKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    KeepAlive held(target);
    // The cursor may depend on the modifiers, so it is refreshed when they change: once as Shift
    // goes down, not again for letters typed while it is held.
    if (event.GetModKey() != mLastModKeys) {
        DispatchCursorToMouseOverRootNode(event.GetModKey());
        mLastModKeys = event.GetModKey();
    }

    // Unlike a mouse filter's, a custom function's refusal speaks only for its own node.
    for (UI_Node* filter : HeldNodes(mKeyboardEventFilters)) {
        const auto answer = AskCustomFunction(filter->GetCustomPreKeyboardFunction(), target, event);
        if (answer ? *answer : filter->UI_DoPreKeyboardEvent(target, event))
            return true;
    }
    return false;
}

} // namespace qelui::ui
