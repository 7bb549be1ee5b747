#include <qelui/ui/node/UI_Node.h>

#include "input/TouchConversion.h"

#include <qelui/core/threads/MainThread.h>
#include <qelui/ui/input/TouchCapture.h>
#include <qelui/ui/node/UI_NodeManager.h>
#include <qelui/ui/window/OS_Window.h>

#include <utility>

namespace qelui::ui {

namespace {

/// The node that has captured this finger, or null.
UI_NodePtr GetCapturingNode(const TouchEvent& touch)
{
    const TouchCapturePtr capture = UI_NodeManager::Get()->GetTouchCaptureForID(touch.GetTouchID());
    return capture ? capture->GetNode() : nullptr;
}

/// Captured fingers go first, together with the others of the same node; each free one goes alone.
void DistributeTouches(const MultiTouchEvent& event)
{
    std::vector<TouchEvent> pending(event.GetCountedTouches().begin(), event.GetCountedTouches().end());
    std::vector<TouchEvent> uncaptured;
    while (!pending.empty()) {
        const UI_NodePtr node = GetCapturingNode(pending.front());
        if (!node) {
            uncaptured.push_back(pending.front());
            pending.erase(pending.begin());
            continue;
        }

        std::vector<TouchEvent> gathered;
        for (const TouchEvent& touch : std::exchange(pending, {}))
            (GetCapturingNode(touch) == node ? gathered : pending).push_back(touch);
        OS_Window::DispatchTouchEventToNode(MakeTouchEvent(gathered, event.GetOSEvent()), node);
    }

    for (const TouchEvent& touch : uncaptured)
        OS_Window::DispatchTouchEventToNode(MakeTouchEvent({touch}, event.GetOSEvent()), nullptr);
}

} // namespace

void UI_Node::UI_DispatchTouchEvent(const MultiTouchEvent& event)
{
    const UI_NodeManager* manager = UI_NodeManager::Get();
    if (!manager || event.GetTouchCount() == 0)
        return;

    // A tablet reports from a thread of its own, which must not look at captures or nodes.
    if (qelcore::threads::CurrentThreadIsMainThread())
        DistributeTouches(event);
    else
        manager->GetExecutor()->CallAsynchronously([event] { UI_DispatchTouchEvent(event); });
}

bool UI_Node::UI_DispatchCapturedTouchEvent(const MultiTouchEvent& event)
{
    UI_NodeManager* manager = UI_NodeManager::Get();
    const auto endCapturesOfLiftedFingers = [&] {
        for (const TouchEvent& touch : event.GetCountedTouches()) {
            const auto entry = manager->mTouchCaptures.find(touch.GetTouchID());
            if (entry != manager->mTouchCaptures.end() && event.IsTouchUpEvent(touch.GetTouchID()))
                manager->EndTouchCapture(entry->second, /*cancel=*/false);
        }
    };

    const TouchCapturePtr capture = manager->GetTouchCaptureForID(event.GetCountedTouches().front().GetTouchID());
    if (!capture || !capture->GetNode()) {
        // A capture that gets no events, being cancelled or without a node, does not outlast its finger either.
        endCapturesOfLiftedFingers();
        return false;
    }

    const MultiTouchEvent converted = ToLocalTouchEvent(event, *capture->GetNode());
    const bool handled = capture->DoTouchEvent(converted);
    endCapturesOfLiftedFingers();
    capture->mPreviousEvent = converted;
    return handled;
}

} // namespace qelui::ui
