/*
 * Runs a whole drag and drop inside one left press on the button. The press handler lets the
 * registered callbacks fill a data object, waits in DoDragAndDrop, then plays the end of the drag
 * and cleans up, while a timer keeps calling ContinueFeedback. mDragging is true from the press
 * until EndDrag, which does its cleanup once however the drag ends.
 */
#include <qelui/controls/pickers/UI_PickWhipButton.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/ui/transfer/OS_SendDataBase.h>

namespace qelui::controls {

using namespace ui;

namespace {

constexpr char kPickWhipPicture[] = "SP_Pickwhip_Xs_N";
constexpr long kAllowedEffects = kDropEffectCopy | kDropEffectMove | kDropEffectLink;

} // namespace

UI_PickWhipButton::UI_PickWhipButton() : mTimerID(UI_NodeManager::Get()->GetUniqueTimerID())
{
    SetImageSupplyFunction(
        MakeListener<UI_PictureSupplyMessage>([this](UI_PictureSupplyMessage* message) { GetPickWhipImage(message); }));
}

UI_PickWhipButton::~UI_PickWhipButton() = default;

void UI_PickWhipButton::NotifyPutSendData(PutSendDataCallback callback)
{
    // Entries that can no longer be called are dropped here, so repeated registration does not
    // pile up dead ones.
    std::erase_if(mPutSendDataCallbacks, [](const PutSendDataCallback& entry) { return !IsCallable(entry); });
    mPutSendDataCallbacks.push_back(std::move(callback));
}

void UI_PickWhipButton::SendPutSendData(datatransfer::OS_SendDataBase* data)
{
    const UI_PickWhipButtonPtr self(this);
    // The loop walks a copy, because a callback may register another one, and that erases from and
    // appends to the member vector.
    for (const PutSendDataCallback& callback : std::vector(mPutSendDataCallbacks))
        if (IsCallable(callback))
            (*callback)(self, data);
}

void UI_PickWhipButton::GetPickWhipImage(UI_PictureSupplyMessage* message) const
{
    message->SetImage(GetThemedLibraryImage(message->GetDrawSupplier(), kPickWhipPicture));
}

bool UI_PickWhipButton::UI_DoTimerNotify(long id)
{
    if (id != mTimerID)
        return UI_PictureButton::UI_DoTimerNotify(id);
    ContinueFeedback();
    return true;
}

bool UI_PickWhipButton::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (target != this || IsDisabled() || !event.IsPress(MouseButton::Left) || mDragging)
        return false;
    // Hosts may release the button during the drag; it must stay whole until the drag is cleaned up.
    const UI_PickWhipButtonPtr self(this);
    UI_Button::UI_DoMouseEvent(target, event);
    ShowControlCursor(utility::kCursorArrow);

    const RectF bounds = UI_GetLocalRectF();
    mStartPoint = UI_LocalToGlobalF(PointF(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2));
    mDragging = true;
    // Covers an exception in the steps below. After a normal end FinishMouseEvent has already
    // called EndDrag, and the second call returns at once. Declared after self, so it is destroyed
    // while the button is still held.
    struct ScEndDrag {
        UI_PickWhipButton& button;
        ~ScEndDrag()
        {
            try {
                button.EndDrag();
            } catch (...) {
                // What the cleanup raised must not hide what ended the drag.
            }
        }
    } endDrag{*this};

    UI_InstallTimer(kFeedbackInterval, mTimerID);
    const ScopedPtr<datatransfer::OS_SendDataBase> data = datatransfer::NewClipboardSendData();
    SendPutSendData(data.get());
    SetActive(this);
    BeginFeedback();
    SetFeedbackShown(true);

    long effect = kDropEffectNone;
    data->DoDragAndDrop(kAllowedEffects, &effect);
    FinishMouseEvent(effect, event);
    return true;
}

void UI_PickWhipButton::FinishMouseEvent(long effect, const MouseEvent& event)
{
    UI_RemoveTimer(mTimerID);
    SuspendFeedback();
    // The effect is still kDropEffectNone when no target took the drop. The timer and the feedback
    // are stopped before the whip back starts.
    if (effect == kDropEffectNone)
        WhipBackAnimation(/*slow=*/event.HasModKey(kShiftKey));
    EndDrag();
}

void UI_PickWhipButton::EndDrag()
{
    if (!std::exchange(mDragging, false))
        return;
    UI_RemoveTimer(mTimerID);
    SuspendFeedback();
    // Something else may have become active during the drag, and that must stay.
    if (GetActive() == this)
        SetActive(nullptr);
    EndFeedback();
    ShowControlCursor(utility::kCursorArrow);

    // The drag took the release that would have ended the button's press.
    UI_NodeManager* manager = UI_NodeManager::Get();
    // A capture that belongs to another node is left alone.
    if (const auto capture = manager->GetInputCapture(); capture && capture->GetNode().get() == this)
        manager->EndInputCapture(/*cancel=*/true);
}

} // namespace qelui::controls
