#pragma once

#include <qelui/controls/base/UI_InteractiveControlView.h>
#include <qelui/controls/sliders/UI_SegmentSupport.h>
#include <qelui/layout/geometry/Axis.h>

#include <utility>
#include <vector>

namespace qelui::controls {

/// What a press on the track, beside the thumb, does.
enum class SliderBackgroundClickBehavior : std::int32_t {
    SLIDER_CLICK_PAGE = 0, ///< Pages towards the pointer, and repeats while the button is held.
    SLIDER_CLICK_JUMP = 1, ///< Puts the thumb under the pointer and drags on.
    SLIDER_CLICK_NONE = 2,
};

template <class T>
class SliderCapture;
template <class T>
class SliderThumbCapture;
template <class T>
class SliderPagingCapture;

/// The model and the behaviour of sliders and scroll bars: a value range inside an extent, shown by a thumb that
/// travels along a track. The range of a slider is a single value; that of a scroll bar is the part in view.
/// A derived class installs the thumb and draws the track. T is float or double.
///
/// Setters send nothing, and neither clamp nor order what they are given. What listeners hear depends on the gesture:
///
///     drag, paging       Begin, Continue for each change, Finish, value changed (even when nothing moved)
///     ... cancelled      Begin, Continue for each change, Continue with the first range restored, Cancel
///     arrow key, wheel   Begin, value changed, Continue, Finish; at the end of the extent Begin, Cancel
///     Home, End          value changed, Begin, Continue, Finish
template <class T>
class UI_SliderT : public UI_InteractiveControlView, public UI_SegmentSupport<T> {
public:
    using Range = std::pair<T, T>;
    using ClickBehavior = SliderBackgroundClickBehavior;
    /// Answers whether a drag with these keys held snaps to the ticks.
    using DoSnapToTicksCallback = SharedFunction<bool(ui::ModKeys)>;

    /// A slider along the horizontal or the vertical axis, with an unknown value and an empty extent.
    explicit UI_SliderT(bool horizontal);
    ~UI_SliderT() override;

    /// Whether the thumb travels left to right.
    bool IsHorizontal() const { return mHorizontal; }
    /// Whether the thumb travels top to bottom.
    bool IsVertical() const { return !mHorizontal; }

    // Value and extent

    /// The range that the thumb shows, first to second, in the extent's units.
    Range GetValueRange() const { return mValueRange; }
    /// Makes the value known.
    void SetValueRange(Range range) { StoreAndPlaceThumb(mValueRange, range); }
    Range GetExtent() const override { return mExtent; }
    /// Another extent removes the segments.
    virtual void SetExtent(Range extent);
    /// Whether the value is known and lies inside the extent with room to move.
    bool IsSlideable() const;

    // Steps

    /// 0, the initial size of both, stands for the default.
    T GetPageSize() const { return mPageSize; }
    /// Takes effect at the next step.
    void SetPageSize(T size) { mPageSize = size; }
    /// 0 stands for the default.
    T GetLineSize() const { return mLineSize; }
    /// Takes effect at the next step.
    void SetLineSize(T size) { mLineSize = size; }
    /// The width of the value range or, for a single value, a fifth of the extent.
    T GetDefaultPageSize() const;
    /// A tenth of the default page.
    T GetDefaultLineSize() const;
    /// The page that stepping uses: the page size, or the default for 0.
    T GetEffectivePageSize() const { return mPageSize != 0 ? mPageSize : GetDefaultPageSize(); }
    /// The line that stepping uses: the line size, or the default for 0.
    T GetEffectiveLineSize() const { return mLineSize != 0 ? mLineSize : GetDefaultLineSize(); }

    /// Moves the range as far as the extent allows, and answers whether it moved. Sends nothing.
    bool OffsetScroll(T delta);
    /// Moves by `count` pages or lines, and tells the listeners as an arrow key does.
    void DoScroll(bool decrease, bool page, T count);

    // Ticks and snapping

    /// Rising fractions of the extent. Ticks and snapping to integral values exclude each other: the later one holds.
    /// The setters of the ticks and of SnapOnTicks make the value known.
    std::vector<float> GetTicks() const { return mTicks; }
    /// Also turns snapping to integral values off, when there are ticks; places the thumb again.
    void SetTicks(std::vector<float> ticks);
    /// Whether a drag lands on the nearest tick, as a single value.
    bool GetSnapOnTicks() const { return mSnapOnTicks; }
    /// Places the thumb again.
    void SetSnapOnTicks(bool snap) { StoreAndPlaceThumb(mSnapOnTicks, snap); }
    /// Replaces the function that decides, by the keys held, whether a drag snaps; without one a drag snaps whenever
    /// snapping is on.
    void SetDoSnapToTicksCallback(const DoSnapToTicksCallback& callback) { mDoSnapToTicks = callback; }
    /// Whether one tick at the middle is drawn in place of the others.
    bool GetCenterTick() const { return mCenterTick; }
    /// Takes effect at the next paint.
    void SetCenterTick(bool centerTick) { mCenterTick = centerTick; }

    /// Whether the value lands on whole numbers; off by default.
    bool GetSnapToIntegralValues() const { return mSnapToIntegralValues; }
    /// Also removes the ticks when `snap` is on.
    void SetSnapToIntegralValues(bool snap);
    /// Whether a drag moves by whole lines.
    bool GetSnapLinesOnThumbScroll() const { return mSnapLinesOnThumbScroll; }
    /// Takes effect at the next drag.
    void SetSnapLinesOnThumbScroll(bool snap) { mSnapLinesOnThumbScroll = snap; }

    // Thumb and track

    /// Makes the control child 0, in place of the child that was there.
    void InstallSliderThumb(UI_ControlView* thumb);
    /// Gives the thumb a fixed size for good. Until then its length shows the range's share of the extent, and it is
    /// hidden while it cannot move.
    void SetThumbSize(double width, double height);
    /// Empty without a thumb.
    RectF GetThumbRect() const;
    /// The frame that the thumb would have at a position, from 0 to 1, of its travel.
    RectF GetCalculatedThumbRect(T position) const;
    /// The room that the thumb moves in; by default the bounds.
    virtual RectF GetSlideableRect() const { return UI_GetLocalRectF(); }
    /// By how much of the thumb's length each end of the track is drawn short.
    float GetSlideableDrawInsetPercent() const { return mSlideableDrawInsetPercent; }
    /// Takes effect at the next paint; 0.5 by default.
    void SetSlideableDrawInsetPercent(float fraction) { mSlideableDrawInsetPercent = fraction; }

    /// Whether the capture is a drag of this slider's thumb.
    bool IsSliderThumbCaptured(ui::InputCapturePtr capture) const;

    // Presses on the track

    /// What a left press on the track does; paging by default.
    ClickBehavior GetLeftClickBackgroundClickBehavior() const { return mLeftClickBehavior; }
    /// Takes effect at the next press.
    void SetLeftClickBackgroundClickBehavior(ClickBehavior behavior) { mLeftClickBehavior = behavior; }
    /// Unless this is SLIDER_CLICK_NONE, as it is at first, the right button also drags the thumb.
    ClickBehavior GetRightClickBackgroundClickBehavior() const { return mRightClickBehavior; }
    /// Takes effect at the next press.
    void SetRightClickBackgroundClickBehavior(ClickBehavior behavior) { mRightClickBehavior = behavior; }
    /// Whether Alt with a left press on the track acts as a right press; off by default.
    bool GetTreatAltLeftClickBackgroundClickAsARightClick() const { return mAltClickIsRightClick; }
    /// Takes effect at the next press.
    void SetTreatAltLeftClickBackgroundClickAsARightClick(bool treat) { mAltClickIsRightClick = treat; }
    /// Whether presses beyond the ends of the drawn track do nothing.
    bool GetIgnoreThumbOverhangAreaWhenClickingOnSlider() const { return mIgnoreThumbOverhang; }
    /// Takes effect at the next press; off by default.
    void SetIgnoreThumbOverhangAreaWhenClickingOnSlider(bool ignore) { mIgnoreThumbOverhang = ignore; }

    // Keys and wheel

    /// Reverses the arrow keys and the wheel.
    bool GetKeyboardAlternateIncrement() const { return mKeyboardAlternateIncrement; }
    /// Takes effect at the next key or wheel turn.
    void SetKeyboardAlternateIncrement(bool alternate) { mKeyboardAlternateIncrement = alternate; }

    /// While Shift, Control ("cmd") or Alt ("option") is held, its increment multiplies the lines that the wheel moves
    /// by, if it is a factor. At first none is.
    T GetShiftModifierIncrement() const { return mShift.increment; }
    /// Takes effect at the next wheel turn with Shift held.
    void SetShiftModifierIncrement(T increment) { mShift.increment = increment; }
    /// Whether the Shift increment multiplies the wheel's lines.
    bool GetIsShiftModifierAFactor() const { return mShift.isFactor; }
    /// Takes effect at the next wheel turn with Shift held.
    void SetIsShiftModifierAFactor(bool isFactor) { mShift.isFactor = isFactor; }
    /// The increment for while Control is held.
    T GetCmdModifierIncrement() const { return mCmd.increment; }
    /// Takes effect at the next wheel turn with Control held.
    void SetCmdModifierIncrement(T increment) { mCmd.increment = increment; }
    /// Whether the Control increment multiplies the wheel's lines.
    bool GetIsCmdModifierAFactor() const { return mCmd.isFactor; }
    /// Takes effect at the next wheel turn with Control held.
    void SetIsCmdModifierAFactor(bool isFactor) { mCmd.isFactor = isFactor; }
    /// The increment for while Alt is held.
    T GetOptionModifierIncrement() const { return mOption.increment; }
    /// Takes effect at the next wheel turn with Alt held.
    void SetOptionModifierIncrement(T increment) { mOption.increment = increment; }
    /// Whether the Alt increment multiplies the wheel's lines.
    bool GetIsOptionModifierAFactor() const { return mOption.isFactor; }
    /// Takes effect at the next wheel turn with Alt held.
    void SetIsOptionModifierAFactor(bool isFactor) { mOption.isFactor = isFactor; }

    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;

protected:
    /// Changes the axis; the caller lays out and places the thumb again.
    void SetHorizontal(bool horizontal) { mHorizontal = horizontal; }
    /// The axis along which the thumb travels.
    layout::Axis GetAxis() const { return mHorizontal ? layout::Axis::Horizontal : layout::Axis::Vertical; }

    /// Child 0; null without children. Raises the invalid-type-conversion error when that is no control.
    UI_ControlView* GetSliderThumb();
    /// The same on a constant slider.
    const UI_ControlView* GetSliderThumb() const;
    /// The least length of a thumb without a fixed size; by default the thickness of the track.
    virtual float GetMinThumbSize() const;
    /// Places the thumb by the value range, and shows or hides it.
    virtual void UpdateThumb();

    /// The page or the line that stepping uses.
    T GetScrollSize(bool page) const { return page ? GetEffectivePageSize() : GetEffectiveLineSize(); }
    /// The default page or line.
    T GetDefaultScrollSize(bool page) const { return page ? GetDefaultPageSize() : GetDefaultLineSize(); }
    /// Moves by `count` pages or lines. Sends nothing.
    virtual void Scroll(bool decrease, bool page, T count);
    /// One step of a drag: the range becomes `base`, moved by what `offset` pixels are worth. Sends Continue if that is
    /// a change.
    virtual void DoScrollThumb(const PointF& offset, ui::ModKeys modKeys, Range base);
    /// Puts the thumb's centre under the point.
    void ScrollToMousePosition(const PointF& point, ui::ModKeys modKeys);

    void UI_SizeChanged(const RectF& bounds) override;
    void UI_FocusChanged(ui::FocusChangeReason reason) override;
    void KnownValueStateChanged() override;

private:
    friend class SliderCapture<T>;
    friend class SliderThumbCapture<T>;
    friend class SliderPagingCapture<T>;

    struct WheelModifier {
        ui::ModKeys key;
        T increment;
        bool isFactor = false;
    };

    /// Makes the value known and stores the property. Answers whether either was a change.
    template <class Property>
    bool StoreAndPlaceThumb(Property& property, const Property& value)
    {
        const KeepAlive alive(this);
        const bool wasUnknown = IsValueUnknown();
        if (wasUnknown)
            SetValueKnown();
        const bool changed = property != value;
        property = value;
        if (changed && (wasUnknown || DrawsSettingsBesideThumb()))
            this->UI_Invalidate();
        if (!changed && !wasUnknown)
            return false;
        UpdateThumb();
        return true;
    }

    /// Whether the slider shows its value, ticks or snapping elsewhere than by where its thumb is, so that a change of
    /// them repaints all of it; otherwise the thumb repaints where it was and where it goes.
    virtual bool DrawsSettingsBesideThumb() const { return true; }

    /// How far the range can move, in values and in pixels.
    T GetRoom() const;
    float GetTravel() const;
    bool CanMapPixelsToValues() const;
    T GetThumbPosition() const;
    void InvalidateThumb();

    T GetDragDelta(const PointF& offset, T from) const;
    void SnapToTicks(ui::ModKeys modKeys);

    void HandleThumbPress(const ui::MouseEvent& press);
    void HandleTrackPress(const ui::MouseEvent& press);
    void HandleWheel(const ui::MouseEvent& event);
    bool IsInThumbOverhang(const PointF& point) const;
    bool JumpTo(T value);

    Range mValueRange{};
    Range mExtent{};
    T mPageSize = 0;
    T mLineSize = 0;
    std::vector<float> mTicks;
    DoSnapToTicksCallback mDoSnapToTicks;
    WheelModifier mShift{ui::kShiftKey, 10};
    WheelModifier mCmd{ui::kControlKey, 0.1f};
    WheelModifier mOption{ui::kAltKey, 1};
    ClickBehavior mLeftClickBehavior = ClickBehavior::SLIDER_CLICK_PAGE;
    ClickBehavior mRightClickBehavior = ClickBehavior::SLIDER_CLICK_NONE;
    float mSlideableDrawInsetPercent = 0.5f;
    bool mHorizontal;
    bool mAutomaticThumbSize = true;
    bool mAltClickIsRightClick = false;
    bool mIgnoreThumbOverhang = false;
    bool mKeyboardAlternateIncrement = false;
    bool mSnapOnTicks = true;
    bool mSnapToIntegralValues = false;
    bool mSnapLinesOnThumbScroll = false;
    bool mCenterTick = false;
};

QELUI_EXTERN_TEMPLATE(class QELUI_API UI_SliderT<float>);
QELUI_EXTERN_TEMPLATE(class QELUI_API UI_SliderT<double>);

} // namespace qelui::controls
