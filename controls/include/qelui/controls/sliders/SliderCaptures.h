#pragma once

#include <qelui/controls/sliders/UI_SliderT.h>
#include <qelui/platform/time/OS_Time.h>

namespace qelui::controls {

/// Makes all that happens between a press on a slider and its release one interactive change, and puts the value range
/// back when it is cancelled.
template <class T>
class SliderCapture : public ui::InputCapture {
public:
    using SliderPtr = boost::intrusive_ptr<UI_SliderT<T>>;

protected:
    /// A drag of `slider` from `press`.
    SliderCapture(SliderPtr slider, const ui::MouseEvent& press);

    /// The slider that the capture follows.
    UI_SliderT<T>& GetSlider() const { return mSlider; }
    /// False once a listener has ended the capture.
    bool IsActive() const;

    void Begin() override;
    void End() override;

private:
    UI_SliderT<T>& mSlider; ///< The capture's node.
    std::pair<T, T> mStartRange;
};

/// Drags a slider's thumb.
template <class T>
class SliderThumbCapture : public SliderCapture<T> {
public:
    /// @param jumpToMouse begin by putting the thumb under the pointer.
    SliderThumbCapture(typename SliderCapture<T>::SliderPtr slider, const ui::MouseEvent& press, bool jumpToMouse);

protected:
    void Begin() override;
    void End() override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;

private:
    std::pair<T, T> mDragBase; ///< Every move is measured from the press, so that rounding does not add up.
    bool mJumpToMouse;
};

/// Pages a slider once and, after a delay, again and again until the thumb has reached the pointer.
template <class T>
class SliderPagingCapture : public SliderCapture<T> {
public:
    /// @param repeatInterval in seconds; 0 pages only once.
    SliderPagingCapture(typename SliderCapture<T>::SliderPtr slider, bool decrease, float repeatInterval,
                        const ui::MouseEvent& press);

protected:
    void Begin() override;
    void End() override;
    bool DoMouseEvent(const ui::MouseEvent& event) override;
    bool DoTimerNotify(long timerID) override;

private:
    bool IsPointerAheadOfThumb() const;
    void Page();

    bool mDecrease;
    float mRepeatInterval;
    long mTimerID;
    PointF mPointer;
    utility::OS_Time mStartTime;
};

QELUI_EXTERN_TEMPLATE(class QELUI_API SliderCapture<float>);
QELUI_EXTERN_TEMPLATE(class QELUI_API SliderCapture<double>);
QELUI_EXTERN_TEMPLATE(class QELUI_API SliderThumbCapture<float>);
QELUI_EXTERN_TEMPLATE(class QELUI_API SliderThumbCapture<double>);
QELUI_EXTERN_TEMPLATE(class QELUI_API SliderPagingCapture<float>);
QELUI_EXTERN_TEMPLATE(class QELUI_API SliderPagingCapture<double>);

} // namespace qelui::controls
