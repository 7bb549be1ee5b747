#pragma once

#include <qelui/ui/input/EventCapture.h>
#include <qelui/ui/input/MultiTouchEvent.h>

namespace qelui::ui {

/// Follows one finger until it is lifted; begun with UI_NodeManager::BeginTouchCapture().
/// It hides the cursor while it runs, and takes no native mouse capture.
class QELUI_API TouchCapture : public EventCapture {
public:
    /// A capture of the finger `touchID` for `node`, begun by `initialEvent`.
    TouchCapture(UI_NodePtr node, const MultiTouchEvent& initialEvent, int touchID);

    /// The finger that the capture follows.
    int GetTouchID() const { return mTouchID; }

protected:
    /// Gets the fingers in the node's coordinates. When several fingers that the same node has captured are reported
    /// together, only the capture of the first is called, with all of them. Answers whether it handled the event.
    virtual bool DoTouchEvent(const MultiTouchEvent& /*event*/) { return false; }

    /// The report that began the capture.
    const MultiTouchEvent& GetInitialTouchEvent() const { return mInitialEvent; }

    /// The event before the one being handled; at first the initial event.
    const MultiTouchEvent& GetPreviousTouchEvent() const { return mPreviousEvent; }

private:
    friend class UI_Node;

    void TakePointer() final;
    void ReleasePointer() final;

    MultiTouchEvent mInitialEvent;
    MultiTouchEvent mPreviousEvent;
    int mTouchID;
    bool mHidCursor = false;
};

using TouchCapturePtr = boost::intrusive_ptr<TouchCapture>;

} // namespace qelui::ui
