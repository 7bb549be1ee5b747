#pragma once

#include <qelui/ui/input/EventCapture.h>
#include <qelui/ui/input/MouseEvent.h>

namespace qelui::ui {

/// Follows a pan, zoom, rotation, swipe or wheel series; begun with UI_NodeManager::BeginGestureCapture().
/// An active InputCapture comes before it.
class QELUI_API GestureCapture : public EventCapture {
public:
    /// A capture for `node`, begun by `initialGesture`.
    GestureCapture(UI_NodePtr node, const MouseEvent& initialGesture);

    /// The gesture that began the capture.
    const MouseEvent& GetInitialGesture() const { return mInitialGesture; }

    /// The event before the one being handled; at first the initial gesture.
    const MouseEvent& GetPreviousGesture() const { return mPreviousGesture; }

protected:
    /// Gets each Pan, Wheel, Rotate, Magnify, Swipe and GestureEnd event in the node's coordinates.
    /// False ends the capture.
    virtual bool DoGesture(const MouseEvent& /*event*/) { return false; }

private:
    friend class UI_Node;

    MouseEvent mInitialGesture;
    MouseEvent mPreviousGesture;
};

using GestureCapturePtr = boost::intrusive_ptr<GestureCapture>;

} // namespace qelui::ui
