#pragma once

#include "Scrubbing.h"

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/numbers/UI_HotTextNumberT.h>

namespace qelui::controls {

/// Follows a press on a hot text number. It begins an interactive change, and ends it after a drag; after a plain click
/// it leaves that to the editor which it opens.
template <class Editor>
class HotTextNumberCapture : public ui::InputCapture {
public:
    HotTextNumberCapture(UI_HotTextNumberT<Editor>* number, const ui::MouseEvent& press)
        : InputCapture(number, press), mNumber(*number)
    {}

protected:
    void Begin() override
    {
        mStartValue = mNumber.GetValue();
        mStart = {GetInitialMouseEvent().GetPosition(), Model().GetValue()};
        mStartDecimalPlaces = Model().GetDecimalPlaces();
        mNumber.BeginInteractiveChange();
        mNumber.StartScrubbing();
    }

    bool DoMouseEvent(const ui::MouseEvent& event) override
    {
        if (IsWheelTurn(event)) {
            mScrubbing = true;
            Step(event.GetMouseWheelDelta() * static_cast<double>(mNumber.mScrubScale.y), event.GetModKey());
            return true;
        }
        if (!event.IsAction(ui::MouseEvent::Action::Move))
            return false;

        const PointF position = event.GetPosition();
        mScrubbing = mScrubbing || IsBeyondScrubThreshold(position - mStart.position);
        double amount = GetScrubAmount(position - GetPreviousMouseEvent().GetPosition(), mNumber.mScrubScale);
        if (!mScrubbing || amount == 0)
            return true;
        if (mNumber.AreSegmentsInForce() && Model().GetMaxValue() != Model().GetMinValue())
            amount = GetAmountAlongSegments(position, /*rising=*/amount > 0);

        amount = mRemainder + (std::isfinite(amount) ? amount : 0);
        double wholeSteps = 0;
        mRemainder = std::modf(amount, &wholeSteps);
        Step(wholeSteps, event.GetModKey());
        return true;
    }

    bool DoCursor(const PointF& position, ui::ModKeys modKeys) override
    {
        if (mNumber.UI_DoCursor(&mNumber, position, modKeys))
            return true;
        const double value = Model().GetValue();
        ShowControlCursor(value == Model().GetMinValue()   ? utility::kCursorRightFromBar
                          : value == Model().GetMaxValue() ? utility::kCursorLeftFromBar
                                                           : utility::kCursorLeftRight);
        return true;
    }

    void End() override
    {
        if (HasBeenCancelled()) {
            mNumber.SetValue(mStartValue);
            mNumber.ContinueInteractiveChange();
            mNumber.CancelInteractiveChange();
        } else if (mScrubbing) {
            mNumber.FinishInteractiveChange();
            mNumber.FinishedUserChange();
        } else if (mNumber.IsEnabled() && mNumber.UI_AreAllParentsVisible()) {
            mNumber.BeginInPlaceEdit(/*beginsOwnChange=*/false, ui::FocusChangeReason::MouseClick, kNothingTyped);
        } else {
            // No editor could take the focus, and so none would ever end the change.
            mNumber.CancelInteractiveChange();
        }
        mNumber.SetDecimalPlaces(mStartDecimalPlaces);
        mNumber.FinishScrubbing();
    }

private:
    /// Where the pointer was when the model had a value.
    struct Anchor {
        PointF position;
        double value = 0;
    };

    const UI_NumberData& Model() const { return mNumber.mNumberData; }

    void Step(double amount, ui::ModKeys modKeys)
    {
        mNumber.IncrementValue(amount, modKeys, /*widenDecimals=*/true);
        mNumber.ContinueInteractiveChange(modKeys);
    }

    /// From the value to the one that the segments have at the pointer's distance from the anchor.
    double GetAmountAlongSegments(const PointF& position, bool rising)
    {
        const double value = Model().GetValue();
        const bool turnsAtLimit =
            rising ? mDistance < 0 && value == Model().GetMinValue() : mDistance > 0 && value == Model().GetMaxValue();
        if (mDistance == 0)
            mAnchor = mStart;
        else if (turnsAtLimit)
            mAnchor = {GetPreviousMouseEvent().GetPosition(), value};

        mDistance = GetScrubAmount(position - mAnchor.position, mNumber.mScrubScale);
        const double travel = mDistance / (Model().GetMaxValue() - Model().GetMinValue());
        return mNumber.SliderValueToModelValue(mNumber.ModelValueToSliderValue(mAnchor.value) + travel) - value;
    }

    UI_HotTextNumberT<Editor>& mNumber; ///< The capture's node.
    double mStartValue = 0;             ///< As the host sees it, which may be in another unit than the model's.
    int mStartDecimalPlaces = 0;
    Anchor mStart;
    Anchor mAnchor;
    double mDistance = 0;  ///< From the anchor at the last move, in steps.
    double mRemainder = 0; ///< The part of a step that the moves so far have left over.
    bool mScrubbing = false;
};

} // namespace qelui::controls
