/*
 * Turns the drag of a number edit into steps of its value, all within one interactive change that
 * Begin opens and End either finishes or cancels. Pointer moves and wheel turns both go through
 * Step.
 */
#include "NumberEditCapture.h"

#include "Scrubbing.h"

#include <qelui/controls/base/ControlServices.h>

namespace qelui::controls {

using namespace ui;

NumberEditCapture::NumberEditCapture(UI_NumberEditPtr edit, const MouseEvent& press, double wheelFactor,
                                     const PointF& stepsPerPixel)
    : InputCapture(edit, press), mEdit(*edit), mWheelFactor(wheelFactor), mStepsPerPixel(stepsPerPixel)
{}

void NumberEditCapture::Begin()
{
    mStartValue = mEdit.GetValue();
    mStartDecimalPlaces = mEdit.GetDecimalPlaces();
    mEdit.BeginInteractiveChange();
}

bool NumberEditCapture::DoMouseEvent(const MouseEvent& event)
{
    if (IsWheelTurn(event)) {
        mScrubbing = true;
        Step(event.GetMouseWheelDelta() * mWheelFactor, event.GetModKey());
        return true;
    }
    if (!event.IsAction(MouseEvent::Action::Move))
        return false;

    // Once passed, the threshold stays passed, even if the pointer returns. A move of 3 right and
    // 1 up counts as 4 and is enough. The amount covers only the way from the previous event, so
    // earlier, smaller moves are not made up for.
    mScrubbing = mScrubbing || IsBeyondScrubThreshold(event.GetPosition() - GetInitialMouseEvent().GetPosition());
    const double amount = GetScrubAmount(event.GetPosition() - GetPreviousMouseEvent().GetPosition(), mStepsPerPixel);
    if (mScrubbing && amount != 0)
        Step(amount, event.GetModKey());
    return true;
}

void NumberEditCapture::Step(double amount, ModKeys modKeys)
{
    mEdit.IncrementValue(amount, modKeys, /*widenDecimals=*/false, /*notify=*/true, UI_NumberEdit::ChangeType::Step);
    mEdit.ContinueInteractiveChange(modKeys);
}

bool NumberEditCapture::DoCursor(const PointF& position, ModKeys modKeys)
{
    if (!mEdit.UI_DoCursor(&mEdit, position, modKeys))
        ShowControlCursor(utility::kCursorScrub);
    return true;
}

void NumberEditCapture::End()
{
    // The start value is put back and announced while the change is still open, and only then is
    // the change cancelled.
    if (HasBeenCancelled()) {
        mEdit.SetValue(mStartValue);
        mEdit.ContinueInteractiveChange();
        mEdit.CancelInteractiveChange();
        mEdit.SetDecimalPlaces(mStartDecimalPlaces);
    } else {
        mEdit.FinishInteractiveChange();
        mEdit.FinishedUserChange();
    }
}

} // namespace qelui::controls
