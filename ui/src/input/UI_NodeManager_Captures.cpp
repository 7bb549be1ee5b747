/*
 * Keeps at most one input capture, at most one gesture capture and one touch capture per finger,
 * all tied to a single view. Each Begin method cancels captures of another view, ends the one in
 * its own slot, stores the newcomer and only then runs its begin hook. Each End method runs the
 * end hook and then lets CaptureEnded drop the view once no capture is left. Hooks may call back
 * into these methods, so the slots are emptied or checked again around each call.
 */
#include <qelui/ui/node/UI_NodeManager.h>

#include <qelui/ui/input/GestureCapture.h>
#include <qelui/ui/input/InputCapture.h>
#include <qelui/ui/input/TouchCapture.h>

namespace qelui::ui {

bool UI_NodeManager::HasCapture() const
{
    // Looks at the raw table, so a cancelled touch capture still counts here until it is erased,
    // while HasTouchCapture() leaves it out.
    return !mTouchCaptures.empty() || HasInputCapture() || HasGestureCapture();
}

void UI_NodeManager::EndActiveCaptures(bool cancel)
{
    EndInputCapture(cancel);
    // Iterates over a copy, because ending a capture erases its entry and its hooks may add
    // others.
    for (const auto touchCaptures = mTouchCaptures; const auto& [touchID, capture] : touchCaptures)
        EndTouchCapture(capture, cancel);
    EndGestureCapture(cancel);
}

void UI_NodeManager::CancelCapturesOutside(const UI_Node* view)
{
    if (mCaptureView && mCaptureView != view)
        EndActiveCaptures(/*cancel=*/true);
}

void UI_NodeManager::StartCapture(EventCapture& capture)
{
    // The view is set after the old captures have ended, since CaptureEnded() may have cleared it,
    // and before the begin hook, which can then already rely on it.
    mCaptureView = capture.GetView();
    capture.InvokeBegin();
}

void UI_NodeManager::CaptureEnded()
{
    // An end hook may have begun another capture, and that one still needs the view.
    if (!HasCapture())
        mCaptureView = nullptr;
    // The look of the nodes under the pointer catches up with where it went meanwhile.
    UI_Node::UI_InvalidateMouseOverNodes();
}

// The input capture

void UI_NodeManager::BeginInputCapture(InputCapturePtr capture)
{
    Require(capture != nullptr);
    CancelCapturesOutside(capture->GetView());
    // A capture may begin another one as it ends.
    while (mInputCapture)
        EndInputCapture(/*cancel=*/true);
    mInputCapture = capture;
    StartCapture(*capture);
}

void UI_NodeManager::EndInputCapture(bool cancel)
{
    // The slot is emptied before the end hook runs, so a nested call finds nothing to end and a
    // capture begun by the hook is not overwritten afterwards. The local pointer keeps the old
    // capture alive meanwhile.
    if (const InputCapturePtr capture = std::exchange(mInputCapture, nullptr)) {
        capture->InvokeEnd(cancel);
        CaptureEnded();
    }
}

bool UI_NodeManager::HasInputCapture() const
{
    return mInputCapture != nullptr;
}

InputCapturePtr UI_NodeManager::GetInputCapture() const
{
    return mInputCapture;
}

InputCapturePtr UI_NodeManager::GetActiveInputCapture(const UI_Node* node) const
{
    // A cancelled capture can still sit in the slot: GetInputCapture() returns it, this method
    // does not. A null node accepts the capture of whichever node.
    const bool active = mInputCapture && !mInputCapture->HasBeenCancelled();
    return active && (!node || mInputCapture->GetNode() == node) ? mInputCapture : nullptr;
}

// Touch captures

void UI_NodeManager::BeginTouchCapture(TouchCapturePtr capture)
{
    Require(capture != nullptr);
    CancelCapturesOutside(capture->GetView());
    const int touchID = capture->GetTouchID();
    while (mTouchCaptures.contains(touchID))
        EndTouchCapture(mTouchCaptures.at(touchID), /*cancel=*/true);
    mTouchCaptures.emplace(touchID, capture);
    StartCapture(*capture);
}

void UI_NodeManager::EndTouchCapture(TouchCapturePtr capture, bool cancel)
{
    // Compares the capture as well as the finger: if finger 3 has passed from capture A to B,
    // ending A must leave B's entry alone.
    const auto isStored = [&] {
        const auto entry = mTouchCaptures.find(capture->GetTouchID());
        return entry != mTouchCaptures.end() && entry->second == capture;
    };
    if (!capture || !isStored())
        return;

    {
        // Its hooks still find it in the table; they may raise an error, or give the finger to another capture.
        ScExit forget([&] {
            // Runs on leaving the block, also by an exception, and asks again because the hook may
            // have replaced or removed the entry.
            if (isStored())
                mTouchCaptures.erase(capture->GetTouchID());
        });
        capture->InvokeEnd(cancel);
    }
    CaptureEnded();
}

bool UI_NodeManager::HasTouchCapture() const
{
    return !GetTouchCaptures().empty();
}

UI_NodeManager::TouchCaptureList UI_NodeManager::GetTouchCaptures() const
{
    TouchCaptureList captures;
    for (const auto& [touchID, capture] : mTouchCaptures) {
        if (!capture->HasBeenCancelled())
            captures.push_back(capture);
    }
    return captures;
}

UI_NodeManager::TouchCaptureList UI_NodeManager::GetActiveTouchCapture(const UI_Node* node) const
{
    TouchCaptureList captures = GetTouchCaptures();
    std::erase_if(captures, [node](const TouchCapturePtr& capture) { return !node || capture->GetNode() != node; });
    return captures;
}

TouchCapturePtr UI_NodeManager::GetTouchCaptureForID(int touchID) const
{
    const auto entry = mTouchCaptures.find(touchID);
    // A cancelled capture is reported as null, the same as a finger without one.
    return entry != mTouchCaptures.end() && !entry->second->HasBeenCancelled() ? entry->second : nullptr;
}

// The gesture capture

void UI_NodeManager::BeginGestureCapture(GestureCapturePtr capture)
{
    Require(capture != nullptr);
    CancelCapturesOutside(capture->GetView());
    while (mGestureCapture)
        EndGestureCapture(/*cancel=*/true);
    mGestureCapture = capture;
    StartCapture(*capture);
}

void UI_NodeManager::EndGestureCapture(bool cancel)
{
    // Emptied first for the same reason as the input slot: the hook may begin the next gesture
    // capture.
    if (const GestureCapturePtr capture = std::exchange(mGestureCapture, nullptr)) {
        capture->InvokeEnd(cancel);
        CaptureEnded();
    }
}

bool UI_NodeManager::HasGestureCapture() const
{
    return mGestureCapture != nullptr;
}

GestureCapturePtr UI_NodeManager::GetGestureCapture() const
{
    return mGestureCapture;
}

} // namespace qelui::ui
