#pragma once

#include <qelui/controls/buttons/UI_PictureButton.h>
#include <qelui/controls/pickers/UI_PickWhipBase.h>

namespace qelui::datatransfer {
class OS_SendDataBase;
}

namespace qelui::controls {

class UI_PickWhipButton;
using UI_PickWhipButtonPtr = boost::intrusive_ptr<UI_PickWhipButton>;

/// A small button from which the user drags a line to a target anywhere on the screen. The drag is an ordinary drag
/// and drop: at the press the host puts its data in (NotifyPutSendData), and the target decides what the drop does.
/// When nothing takes it, the line swings back to the button, slowly when Shift was held at the press. The button is
/// up and the pointer visible when the press handling returns.
class QELUI_API UI_PickWhipButton : public UI_PictureButton, public UI_PickWhipBase {
public:
    /// Fills the data that the drag carries.
    using PutSendDataCallback = SharedFunction<void(UI_PickWhipButtonPtr button, datatransfer::OS_SendDataBase* data)>;

    /// The size that archives give a new one.
    static constexpr PointF kDefaultSize{16, 16};
    /// How often the line follows the pointer, in seconds.
    static constexpr float kFeedbackInterval = 0.03f;

    /// A button with the pick-whip picture, ready to drag a line from.
    UI_PickWhipButton();
    ~UI_PickWhipButton() override;

    /// Called in the order added, each with the same data. Emptied callbacks are dropped here.
    void NotifyPutSendData(PutSendDataCallback callback);

    /// The centre of the button, on the screen, as it was at the press.
    PointF GetCurrentStart() const override { return mStartPoint; }

    /// A left press runs the whole drag, and answers when it is over.
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoTimerNotify(long id) override;

private:
    void SendPutSendData(datatransfer::OS_SendDataBase* data);
    void FinishMouseEvent(long effect, const ui::MouseEvent& event);
    /// What a drag leaves behind, however it ends: the timer, the line, the active whip, the button's press.
    void EndDrag();
    void GetPickWhipImage(UI_PictureSupplyMessage* message) const;

    std::vector<PutSendDataCallback> mPutSendDataCallbacks;
    PointF mStartPoint;
    long mTimerID;
    bool mDragging = false;
};

} // namespace qelui::controls
