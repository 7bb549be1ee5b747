#pragma once

#include <qelui/platform/Types.h>
#include <qelui/ui/input/KeyboardEvent.h>
#include <qelui/ui/node/NodeFwd.h>

#include <memory>

namespace qelui::ui {

class UI_SuspendToolTips;

/// Lets a node follow a drag or gesture to its end, wherever the pointer goes. The base of InputCapture, TouchCapture
/// and GestureCapture.
///
/// The node manager holds a capture from Begin() to End(), and the capture holds its node. Each object is used once.
/// No tooltip shows while a capture runs.
class QELUI_API EventCapture : public RefCountedObject {
public:
    /// A capture for `node`, which it keeps alive until it ends.
    explicit EventCapture(UI_NodePtr node);
    EventCapture(const EventCapture&) = delete;
    EventCapture& operator=(const EventCapture&) = delete;
    ~EventCapture() override;

    /// The node that the capture is for.
    UI_NodePtr GetNode() const;

    /// The view container that the node lies in, or else its root; null for a capture without a node.
    UI_Node* GetView() const;

    /// Events pass a cancelled input or touch capture by, though the manager holds it until it is ended.
    virtual bool HasBeenCancelled() const { return mCancelled; }

    /// Runs before End() when the capture ends as cancelled. An override undoes its work and calls this one.
    virtual void Cancel() { mCancelled = true; }

protected:
    /// The capture has started; the node manager holds it now.
    virtual void Begin() {}

    /// The capture is over, cancelled or not.
    virtual void End() {}

    /// True lets keys take their normal way; otherwise the capture gets them all and nobody else does.
    virtual bool ShouldIgnoreKeyboardEvents() { return false; }

    /// An Escape that this does not handle cancels the capture.
    virtual bool DoKeyboardEvent(const KeyboardEvent& /*event*/) { return false; }

    /// Sets the cursor for a point in the node's coordinates; false shows the arrow.
    virtual bool DoCursor(const PointF& /*position*/, ModKeys /*modKeys*/) { return false; }

    /// Sees each tick of the node's timers first; true keeps it from the node.
    virtual bool DoTimerNotify(long /*timerID*/) { return false; }

private:
    friend class UI_Node;
    friend class UI_NodeManager;

    void InvokeBegin();
    void InvokeEnd(bool cancel);

    /// What a running capture does to the pointer; by default its window holds the native mouse capture.
    virtual void TakePointer();
    virtual void ReleasePointer();

    UI_NodePtr mNode;
    std::unique_ptr<UI_SuspendToolTips> mToolTipSuspension;
    HWND mCapturingWindow = nullptr;
    bool mHoldsOSCapture = false;
    bool mCancelled = false;
    bool mRunning = false;
};

} // namespace qelui::ui
