/*
 * Handles the mouse from press to release on a slider, either dragging the thumb or paging through
 * the track. Begin opens an interactive change on the slider and End closes it, so the two must be
 * paired, and derived captures call the base versions. A cancelled capture puts back the value
 * range saved at construction.
 */
#include <qelui/controls/sliders/SliderCaptures.h>

#include <qelui/controls/buttons/UI_Button.h>

namespace qelui::controls {

using namespace ui;

template <class T>
SliderCapture<T>::SliderCapture(SliderPtr slider, const MouseEvent& press)
    : InputCapture(slider, press), mSlider(*slider), mStartRange(slider->GetValueRange())
{}

template <class T>
bool SliderCapture<T>::IsActive() const
{
    return UI_NodeManager::Get()->GetActiveInputCapture() == this;
}

template <class T>
void SliderCapture<T>::Begin()
{
    mSlider.BeginInteractiveChange();
}

template <class T>
void SliderCapture<T>::End()
{
    if (HasBeenCancelled()) {
        // The old range is restored and announced before the change is cancelled, so that
        // listeners following the interactive value are told of the return.
        mSlider.SetValueRange(mStartRange);
        mSlider.ContinueInteractiveChange();
        mSlider.CancelInteractiveChange();
    } else {
        mSlider.FinishInteractiveChange();
        mSlider.FinishedUserChange();
    }
}

// Dragging

template <class T>
SliderThumbCapture<T>::SliderThumbCapture(typename SliderCapture<T>::SliderPtr slider, const MouseEvent& press,
                                          bool jumpToMouse)
    : SliderCapture<T>(slider, press), mDragBase(slider->GetValueRange()), mJumpToMouse(jumpToMouse)
{}

template <class T>
void SliderThumbCapture<T>::Begin()
{
    SliderCapture<T>::Begin();
    // The capture may have lost its active state while the change was being opened, in which case
    // the slider must not jump.
    if (mJumpToMouse && this->IsActive()) {
        const MouseEvent& press = this->GetInitialMouseEvent();
        this->GetSlider().ScrollToMousePosition(press.GetPosition(), press.GetModKey());
        // Drag offsets count from the press, so their base has to be the range after the jump, not
        // the one before it.
        mDragBase = this->GetSlider().GetValueRange();
    }
}

template <class T>
void SliderThumbCapture<T>::End()
{
    this->GetSlider().InvalidateThumb();
    SliderCapture<T>::End();
}

template <class T>
bool SliderThumbCapture<T>::DoMouseEvent(const MouseEvent& event)
{
    if (!event.IsAction(MouseEvent::Action::Move))
        return false;
    // The offset spans the whole drag rather than the last move, so rounding or snapping of single
    // steps does not add up.
    const PointF offset = event.GetPosition() - this->GetInitialMouseEvent().GetPosition();
    this->GetSlider().DoScrollThumb(offset, event.GetModKey(), mDragBase);
    return true;
}

// Paging

template <class T>
SliderPagingCapture<T>::SliderPagingCapture(typename SliderCapture<T>::SliderPtr slider, bool decrease,
                                            float repeatInterval, const MouseEvent& press)
    : SliderCapture<T>(std::move(slider), press),
      mDecrease(decrease),
      mRepeatInterval(repeatInterval),
      mTimerID(UI_NodeManager::Get()->GetUniqueTimerID()),
      mPointer(press.GetPosition())
{}

template <class T>
void SliderPagingCapture<T>::Begin()
{
    SliderCapture<T>::Begin();
    if (this->IsActive())
        Page();
    mStartTime = utility::CurrentTime();
    // An interval of 0 means a single page per press, without a timer.
    if (mRepeatInterval != 0 && this->IsActive())
        this->GetSlider().UI_InstallTimer(mRepeatInterval, mTimerID);
}

template <class T>
void SliderPagingCapture<T>::End()
{
    this->GetSlider().UI_RemoveTimer(mTimerID);
    SliderCapture<T>::End();
}

template <class T>
bool SliderPagingCapture<T>::DoMouseEvent(const MouseEvent& event)
{
    if (event.IsAction(MouseEvent::Action::Move))
        mPointer = event.GetPosition();
    return false;
}

template <class T>
bool SliderPagingCapture<T>::DoTimerNotify(long timerID)
{
    if (timerID != mTimerID)
        return false;
    // The timer ticks from the start, but its ticks page only once the delay is over. With a delay
    // of 0.5 and an interval of 0.1, the ticks up to 0.5 do nothing.
    const bool repeating = utility::CurrentTime() - mStartTime > UI_Button::GetDefaultButtonRepeatDelay();
    if (repeating && this->GetSlider().UI_IsMouseOver() && IsPointerAheadOfThumb())
        Page();
    return true;
}

template <class T>
bool SliderPagingCapture<T>::IsPointerAheadOfThumb() const
{
    const layout::Axis axis = this->GetSlider().GetAxis();
    const RectF thumb = this->GetSlider().GetThumbRect();
    const float pointer = Along(mPointer, axis);
    // Paging stops when the thumb reaches the pointer. Going down with the pointer at 40, a thumb
    // starting at 50 pages on, and one starting at 38 stays.
    return mDecrease ? pointer < Start(thumb, axis) : pointer > layout::End(thumb, axis);
}

template <class T>
void SliderPagingCapture<T>::Page()
{
    UI_SliderT<T>& slider = this->GetSlider();
    const auto before = slider.GetValueRange();
    slider.Scroll(mDecrease, /*page=*/true, /*count=*/1);
    // At the end of the extent a page changes nothing, and then no change is reported.
    if (slider.GetValueRange() != before)
        slider.ContinueInteractiveChange();
}

// The members are defined in this source file, so other sources can link only against the
// instantiations listed here.
template class SliderCapture<float>;
template class SliderCapture<double>;
template class SliderThumbCapture<float>;
template class SliderThumbCapture<double>;
template class SliderPagingCapture<float>;
template class SliderPagingCapture<double>;

} // namespace qelui::controls
