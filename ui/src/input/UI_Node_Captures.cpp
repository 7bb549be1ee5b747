#include <qelui/ui/node/UI_Node.h>

#include <qelui/drawing/resources/ResourceManager.h>
#include <qelui/ui/input/GestureCapture.h>
#include <qelui/ui/input/InputCapture.h>
#include <qelui/ui/node/UI_NodeManager.h>

// Any hook of a capture may end it and begin another. So each step holds the capture that it calls, and afterwards
// ends it only if it is still the manager's.

namespace qelui::ui {

namespace {

PointT<double> ToCaptureNode(const PointT<double>& point, const UI_Node& from, const EventCapture& capture)
{
    const UI_NodePtr node = capture.GetNode();
    return node && node != &from ? node->UI_GlobalToLocalExactly(from.UI_LocalToGlobalExactly(point)) : point;
}

PointF ToCaptureNode(const PointF& point, const UI_Node& from, const EventCapture& capture)
{
    return PointF(ToCaptureNode(PointT<double>(point), from, capture));
}

MouseEvent ToCaptureNode(MouseEvent event, const UI_Node& from, const EventCapture& capture)
{
    event.SetExactPosition(ToCaptureNode(event.GetExactPosition(), from, capture));
    return event;
}

bool ContinuesGesture(const MouseEvent& event)
{
    switch (event.GetAction()) {
    case MouseEvent::Action::Pan:
    case MouseEvent::Action::Wheel:
    case MouseEvent::Action::Rotate:
    case MouseEvent::Action::Magnify:
    case MouseEvent::Action::Swipe:
    case MouseEvent::Action::GestureEnd:
        return true;
    default:
        return false;
    }
}

} // namespace

bool UI_Node::UI_DispatchCapturedMouseEvent(const MouseEvent& event)
{
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (const InputCapturePtr capture = manager->GetActiveInputCapture()) {
        UI_DispatchCapturedCursor(event.GetPosition(), event.GetModKey());

        const MouseEvent converted = ToCaptureNode(event, *this, *capture);
        const bool goesOn = capture->DoMouseEvent(converted);
        // A run of wheel turns holds no button: a press is the user's next act. It ends the run and goes to whatever
        // lies under the pointer, or a click soon after a turn of the wheel would be lost.
        if (capture->IsMouseWheelCapture() && converted.IsAction(MouseEvent::Action::ButtonDown)) {
            if (manager->GetInputCapture() == capture)
                manager->EndInputCapture(/*cancel=*/false);
            return false;
        }
        if (!goesOn && converted.IsEndDragEvent(capture->mInitialEvent) && manager->GetInputCapture() == capture)
            manager->EndInputCapture(/*cancel=*/false);
        if (!converted.IsAction(MouseEvent::Action::Hover))
            capture->mPreviousEvent = converted;
        return true;
    }

    if (const GestureCapturePtr capture = manager->GetGestureCapture(); capture && ContinuesGesture(event)) {
        const MouseEvent converted = ToCaptureNode(event, *this, *capture);
        if (!capture->DoGesture(converted) && manager->GetGestureCapture() == capture)
            manager->EndGestureCapture(/*cancel=*/false);
        capture->mPreviousGesture = converted;
        return true;
    }
    return false;
}

bool UI_Node::UI_DispatchCapturedKeyboardEvent(UI_Node* /*focus*/, const KeyboardEvent& event)
{
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (const InputCapturePtr capture = manager->GetActiveInputCapture();
        capture && !capture->ShouldIgnoreKeyboardEvents()) {
        if (const UI_NodePtr node = capture->GetNode()) {
            // The cursor may depend on the modifier keys.
            node->UI_DispatchCapturedCursor(capture->mPreviousEvent.GetPosition(), event.GetModKey());
            const bool handled = capture->DoKeyboardEvent(event);
            if (!handled && event.IsKeyDown(Key::Escape) && manager->GetInputCapture() == capture)
                manager->EndInputCapture(/*cancel=*/true);
        }
        return true;
    }

    if (const GestureCapturePtr capture = manager->GetGestureCapture();
        capture && !capture->ShouldIgnoreKeyboardEvents()) {
        if (capture->GetNode()) {
            const bool handled = capture->DoKeyboardEvent(event);
            if (capture->HasBeenCancelled())
                return false;
            if (!handled && event.IsKeyDown(Key::Escape) && manager->GetGestureCapture() == capture)
                manager->EndGestureCapture(/*cancel=*/true);
        }
        return true;
    }
    return false;
}

bool UI_Node::UI_DispatchCapturedCursor(const PointF& point, ModKeys modKeys)
{
    const UI_NodeManager* manager = UI_NodeManager::Get();
    const InputCapturePtr capture = manager->GetActiveInputCapture();
    if (!capture)
        return manager->IsSuspendingMouseOverUpdates();

    if (!capture->DoCursor(ToCaptureNode(point, *this, *capture), modKeys))
        manager->GetResourceManager()->DisplayCursor(utility::kCursorArrow);
    return true;
}

} // namespace qelui::ui
