#pragma once

#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/ui/input/InputCapture.h>

namespace qelui::controls {

class UI_ControlsContainer;

/// Follows the user's move of one control of a controls container, from the middle-button press to the release.
///
/// The pointer drags the control, along one axis while Shift alone is held; the arrows nudge it, or resize it while
/// Caps Lock is on. A move begun with Alt held leaves the pointer out and takes only the arrows. Cancelling puts the
/// control back where it was. Distances are in the units of the screen, converted into the control's own.
///
/// The capture holds the control, so that a host may remove it meanwhile.
class QELUI_API MoveNodeCapture : public ui::InputCapture {
public:
    /// A drag of `control` inside `container`, from the press in `initialEvent`.
    MoveNodeCapture(UI_ControlView* control, UI_ControlsContainer* container, const ui::MouseEvent& initialEvent);
    ~MoveNodeCapture() override;

    /// The control being moved.
    UI_ControlView* GetMovedControl() const { return mControl.get(); }
    /// The control's frame in its parent when the move began.
    RectF GetStartRect() const { return mStartRect; }

protected:
    bool DoMouseEvent(const ui::MouseEvent& event) override;
    bool DoKeyboardEvent(const ui::KeyboardEvent& event) override;
    void End() override;

private:
    /// One unit of the screen in the control's coordinates, along each axis. Raises the matrix error when the control
    /// is scaled to nothing.
    PointF GetStepUnit() const;
    void MoveTo(const PointF& position);

    boost::intrusive_ptr<UI_ControlView> mControl;
    RectF mStartRect;
    bool mMouseDisabled;
};

} // namespace qelui::controls
