/*
 * Turns mouse, wheel and keyboard input into a value range inside an extent, and places the thumb
 * to match. Steps by key, wheel and thumb drag go through OffsetScroll, which holds them inside
 * the extent, while Home, End and tick snapping store a value directly. Presses start capture
 * objects, and DoScrollThumb and ScrollToMousePosition turn pixel offsets into values. The thumb
 * is the first child, and UpdateThumb derives its place and visibility from the value, the extent
 * and the track.
 */
#include <qelui/controls/sliders/UI_SliderT.h>

#include <qelui/controls/buttons/UI_Button.h>
#include <qelui/controls/sliders/SliderCaptures.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace qelui::controls {

using namespace ui;
using enum SliderBackgroundClickBehavior;

namespace {

constexpr int kDefaultPagesInExtent = 5;
constexpr int kDefaultLinesInPage = 10;
/// A shorter track, in thumbs of the least length, shows no thumb.
constexpr float kShortestTrack = 1.5f;

template <class T>
T Width(const std::pair<T, T>& range)
{
    return range.second - range.first;
}

/// Unlike std::clamp, it takes a reversed range.
template <class T>
T KeepInside(T value, const std::pair<T, T>& range)
{
    // A reversed range gives its second end whatever the number, and NaN comes back as NaN because
    // its comparisons are false.
    return std::min(std::max(value, range.first), range.second);
}

/// Adding a half first would change large whole numbers.
template <class T>
T RoundHalfUp(T value)
{
    // Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where std::round would
    // give -3.
    const T whole = std::floor(value);
    return value - whole >= T(0.5) ? whole + 1 : whole;
}

float ToCoordinate(double value)
{
    constexpr double kFarthest = std::numeric_limits<std::int32_t>::max();
    return static_cast<float>(std::clamp(value, -kFarthest, kFarthest));
}

/// Of two that are equally near, the later one. None when the first is further away than the whole travel.
std::optional<float> FindNearestTick(const std::vector<float>& ticks, float position)
{
    std::optional<float> nearest;
    float best = 1;
    for (const float tick : ticks) {
        const float distance = std::abs(tick - position);
        // Ticks must ascend, because the search ends at the first one that is further away than
        // the last. With ticks at 0, 0.5 and 1, position 0.75 takes 0.5 and then 1, which is as
        // near. The negated test also stops at a NaN position, as 0 / 0 gives for an empty extent.
        if (!(distance <= best))
            break;
        nearest = tick;
        best = distance;
    }
    return nearest;
}

} // namespace

template <class T>
UI_SliderT<T>::UI_SliderT(bool horizontal) : mHorizontal(horizontal)
{
    UI_SetNodeID("UI_SliderT");
}

template <class T>
UI_SliderT<T>::~UI_SliderT() = default;

// Value and extent

template <class T>
void UI_SliderT<T>::SetExtent(Range extent)
{
    if (!SetAndInvalidate(mExtent, extent))
        return;
    // The segments go before the thumb is placed, because GetThumbPosition asks whether they are
    // in force.
    this->RemoveAllSegments();
    UpdateThumb();
}

template <class T>
bool UI_SliderT<T>::IsSlideable() const
{
    return IsValueKnown() && mExtent.first <= mValueRange.first && mValueRange.second <= mExtent.second &&
           mValueRange != mExtent && mExtent.second > mExtent.first;
}

template <class T>
T UI_SliderT<T>::GetRoom() const
{
    return Width(mExtent) - Width(mValueRange);
}

template <class T>
void UI_SliderT<T>::KnownValueStateChanged()
{
    const KeepAlive alive(this);
    UI_InteractiveControlView::KnownValueStateChanged();
    UpdateThumb();
}

// Steps

template <class T>
T UI_SliderT<T>::GetDefaultPageSize() const
{
    const T width = Width(mValueRange);
    // A value without width has no page of its own, so a fifth of the extent serves: 0 to 100
    // gives a page of 20 and, through GetDefaultLineSize, a line of 2.
    return width != 0 ? width : Width(mExtent) / kDefaultPagesInExtent;
}

template <class T>
T UI_SliderT<T>::GetDefaultLineSize() const
{
    return GetDefaultPageSize() / kDefaultLinesInPage;
}

// Moves both ends by one step, cut short where the leading end meets the extent, so that the value
// keeps its width: in an extent of 0 to 100, 80 to 90 moved by 20 becomes 90 to 100. Snapping to
// whole numbers then treats the two ends separately.
template <class T>
bool UI_SliderT<T>::OffsetScroll(T delta)
{
    if (delta == 0 || std::isnan(delta))
        return false;

    const Range before = mValueRange;
    const T step =
        delta > 0 ? std::min(delta, mExtent.second - before.second) : std::max(delta, mExtent.first - before.first);
    const auto snap = [&](T value) {
        if (!mSnapToIntegralValues)
            return value;
        // A line from between two whole numbers stops at the first that it meets.
        if (mLineSize == std::abs(step))
            return step < 0 ? std::ceil(value) : std::floor(value);
        return RoundHalfUp(value);
    };
    const Range after(KeepInside(snap(before.first + step), mExtent), KeepInside(snap(before.second + step), mExtent));
    // Infinite ends can cancel out to NaN, and KeepInside lets NaN through, so it is stopped
    // before it is stored.
    if (std::isnan(after.first) || std::isnan(after.second))
        return false;

    SetValueRange(after);
    return after != before;
}

template <class T>
void UI_SliderT<T>::Scroll(bool decrease, bool page, T count)
{
    if (count != 0)
        OffsetScroll(GetScrollSize(page) * (decrease ? -count : count));
}

// Makes one step by key or wheel a complete interactive change. A value that stays put, for
// example at the end of the extent, returns before FinishedUserChange.
template <class T>
void UI_SliderT<T>::DoScroll(bool decrease, bool page, T count)
{
    const Range before = mValueRange;
    ScBeginAndEndInteractiveChange change(this);
    Scroll(decrease, page, count);
    if (mValueRange == before)
        return;
    FinishedUserChange();
    ContinueInteractiveChange();
    change.Finish();
}

// Ticks and snapping

template <class T>
void UI_SliderT<T>::SetTicks(std::vector<float> ticks)
{
    const KeepAlive alive(this);
    if (StoreAndPlaceThumb(mTicks, ticks) && !ticks.empty())
        mSnapToIntegralValues = false;
}

// Whole-number snapping and ticks exclude each other: turning it on drops the ticks, and SetTicks
// turns it off when it stores a new list that is not empty. The current value is not rounded here.
template <class T>
void UI_SliderT<T>::SetSnapToIntegralValues(bool snap)
{
    mSnapToIntegralValues = snap;
    if (snap)
        mTicks.clear();
}

// Ticks are fractions of the extent: in an extent of 0 to 200, a value at 90 has position 0.45,
// takes a tick at 0.5 and becomes 100. Both ends get that number, so the range ends up without
// width.
template <class T>
void UI_SliderT<T>::SnapToTicks(ModKeys modKeys)
{
    if (mTicks.empty() || !mSnapOnTicks)
        return;
    if (IsCallable(mDoSnapToTicks)) {
        // Called through a copy, so that the handler may replace the member while it runs.
        const auto wantsSnapping = *mDoSnapToTicks;
        if (!wantsSnapping(modKeys))
            return;
    }
    const auto position = static_cast<float>((mValueRange.first - mExtent.first) / Width(mExtent));
    if (const auto tick = FindNearestTick(mTicks, position)) {
        // Rounding must not push the last tick out of the extent, where the thumb would vanish.
        const T value = KeepInside(mExtent.first + Width(mExtent) * *tick, mExtent);
        SetValueRange({value, value});
    }
}

// The thumb

template <class T>
void UI_SliderT<T>::InstallSliderThumb(UI_ControlView* thumb)
{
    Require(thumb != nullptr);
    const UI_NodePtr previous = ChildSize() != 0 ? ChildGet(0) : nullptr;
    if (previous == thumb)
        return;
    const KeepAlive alive(this);
    // The new thumb goes in front before the old one leaves, so that GetSliderThumb, which takes
    // the first child, already finds it during the removal.
    ChildInsert(ChildBegin(), thumb);
    if (previous)
        ChildRemove(previous);
}

template <class T>
UI_ControlView* UI_SliderT<T>::GetSliderThumb()
{
    return ChildSize() != 0 ? utility::CheckedDynamicCast<UI_ControlView>(Children().front().get()) : nullptr;
}

template <class T>
const UI_ControlView* UI_SliderT<T>::GetSliderThumb() const
{
    return const_cast<UI_SliderT*>(this)->GetSliderThumb();
}

template <class T>
RectF UI_SliderT<T>::GetThumbRect() const
{
    const UI_ControlView* const thumb = GetSliderThumb();
    return thumb ? thumb->UI_GetLocalRectF(/*inParent=*/true) : RectF();
}

// The size is kept in the thumb's own rectangle, where GetCalculatedThumbRect reads it back, so it
// has to be set before UpdateThumb runs.
template <class T>
void UI_SliderT<T>::SetThumbSize(double width, double height)
{
    const KeepAlive alive(this);
    if (UI_ControlView* const thumb = GetSliderThumb())
        thumb->UI_SetLocalRectF({GetThumbRect().Origin(), PointF(PointT<double>(width, height))});
    mAutomaticThumbSize = false;
    UpdateThumb();
}

template <class T>
float UI_SliderT<T>::GetMinThumbSize() const
{
    const RectF track = GetSlideableRect();
    return Length(track, Across(GetAxis()));
}

// The thumb's place as a fraction of its travel. For 45 to 55 in an extent of 0 to 100, an
// automatic thumb divides by the room, 45 / 90 = 0.5, and so reaches the far end together with the
// value. A thumb of fixed size divides by the whole extent and gets 0.45.
template <class T>
T UI_SliderT<T>::GetThumbPosition() const
{
    if (this->AreSegmentsInForce())
        return this->ModelValueToSliderValue(mValueRange.first);
    const T span = mAutomaticThumbSize ? GetRoom() : Width(mExtent);
    return span > 0 ? (mValueRange.first - mExtent.first) / span : 0;
}

template <class T>
RectF UI_SliderT<T>::GetCalculatedThumbRect(T position) const
{
    if (!std::isfinite(position))
        position = 0;
    const layout::Axis axis = GetAxis();
    RectF frame = GetSlideableRect();

    if (!mAutomaticThumbSize) {
        const PointF size = GetThumbRect().Size();
        // A fixed thumb is placed without the IsSlideable test, so the value may lie far outside
        // the extent and the product has to be limited.
        const float along = ToCoordinate(double(GetTravel()) * position);
        return {mHorizontal ? PointF(along, frame.height - size.y) : PointF(0, along), size};
    }
    if (!IsSlideable())
        return {};
    if (GetRoom() > 0) {
        const float track = Length(frame, axis);
        // On a track of 200 by 15, a value of 20 to 30 in an extent of 0 to 100 gives a length of
        // 20, and position 20 / 90 puts the start at 40 of the remaining 180. Subtracting the
        // final length keeps a thumb of the least length inside the track too.
        const float length =
            std::max<float>(RoundToInt(Width(mValueRange) / Width(mExtent) * track), GetMinThumbSize());
        Start(frame, axis) = RoundToInt(Start(frame, axis) + position * (track - length));
        Length(frame, axis) = length;
    }
    return frame;
}

template <class T>
void UI_SliderT<T>::UpdateThumb()
{
    const UI_ControlViewPtr thumb = GetSliderThumb();
    if (!thumb)
        return;
    const RectF track = GetSlideableRect();
    // A fixed thumb is shown whatever the value. An automatic one needs room to move and enough
    // track: one 15 thick must be at least 22.5 long.
    const bool shown = !mAutomaticThumbSize || (IsSlideable() && GetRoom() > 0 &&
                                                Length(track, GetAxis()) >= kShortestTrack * GetMinThumbSize());
    if (shown)
        thumb->UI_SetLocalRectF(GetCalculatedThumbRect(GetThumbPosition()));
    thumb->UI_Show(shown);
}

template <class T>
void UI_SliderT<T>::InvalidateThumb()
{
    if (UI_ControlView* const thumb = GetSliderThumb())
        thumb->UI_Invalidate();
}

template <class T>
void UI_SliderT<T>::UI_SizeChanged(const RectF& bounds)
{
    UpdateThumb();
    UI_InteractiveControlView::UI_SizeChanged(bounds);
}

template <class T>
void UI_SliderT<T>::UI_FocusChanged(FocusChangeReason reason)
{
    const KeepAlive alive(this);
    UI_InteractiveControlView::UI_FocusChanged(reason);
    InvalidateThumb();
}

// Dragging

template <class T>
bool UI_SliderT<T>::IsSliderThumbCaptured(InputCapturePtr capture) const
{
    return dynamic_cast<const SliderThumbCapture<T>*>(capture.get()) && capture->GetNode() == this;
}

template <class T>
float UI_SliderT<T>::GetTravel() const
{
    const PointF free = GetSlideableRect().Size() - GetThumbRect().Size();
    return Along(free, GetAxis());
}

// The travel is a divisor in GetDragDelta, and an infinite room would make the step infinite.
template <class T>
bool UI_SliderT<T>::CanMapPixelsToValues() const
{
    return GetTravel() > 0 && std::isfinite(GetRoom());
}

// 18 pixels of a travel of 180, with a room of 90, give 9. With segments in force the move is made
// on the slider's scale and converted back, so the result also depends on `from`.
template <class T>
T UI_SliderT<T>::GetDragDelta(const PointF& offset, T from) const
{
    const T delta = T(Along(offset, GetAxis())) / GetTravel() * GetRoom();
    if (!this->AreSegmentsInForce())
        return delta;
    return this->SliderValueToModelValue(this->ModelValueToSliderValue(from) + delta / Width(mExtent)) - from;
}

// `offset` counts from where the value was `base`, so each call starts again from `base` and
// earlier rounding does not add up. A zero offset restores `base` without snapping it to a tick.
template <class T>
void UI_SliderT<T>::DoScrollThumb(const PointF& offset, ModKeys modKeys, Range base)
{
    if (!CanMapPixelsToValues() || GetRoom() <= 0)
        return;

    const KeepAlive alive(this);
    const Range before = mValueRange;
    T delta = GetDragDelta(offset, base.first);
    SetValueRange(base);
    if (delta != 0) {
        // With a line of 2, a delta of 7 is 3.5 lines, which rounds to 4 and gives 8. A line of 0
        // would divide by zero.
        if (const T line = GetEffectiveLineSize(); mSnapLinesOnThumbScroll && line != 0)
            delta = std::round(delta / line) * line;
        OffsetScroll(delta);
        SnapToTicks(modKeys);
    }
    if (mValueRange != before)
        ContinueInteractiveChange(modKeys);
}

template <class T>
void UI_SliderT<T>::ScrollToMousePosition(const PointF& point, ModKeys modKeys)
{
    if (!CanMapPixelsToValues())
        return;

    // The jump is a drag from the start of the track.
    const KeepAlive alive(this);
    const Range start(mExtent.first, mExtent.first + Width(mValueRange));
    // The thumb must stand at the start before its centre is read. With a track of 200, a thumb of
    // 20 and a room of 90, a press at 100 is 90 away from the centre at 10. That is half the
    // travel, so the value moves by 45.
    const bool movedToStart = StoreAndPlaceThumb(mValueRange, start);
    DoScrollThumb(point - GetThumbRect().Center(), modKeys, start);
    // DoScrollThumb compares with the start and sees no change when the value stays there, so the
    // move made above is reported here.
    if (movedToStart && mValueRange == start)
        ContinueInteractiveChange(modKeys);
}

// Mouse

template <class T>
bool UI_SliderT<T>::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (IsDisabled())
        return false;
    const KeepAlive alive(this);
    SendHover(event);

    if (event.IsPress(MouseButton::Left) || event.IsPress(MouseButton::Right)) {
        if (UI_WantsKeyboardFocus())
            UI_GainKeyboardFocus(FocusChangeReason::MouseClick);
        if (target == this)
            HandleTrackPress(event);
        else if (target && target == GetSliderThumb())
            HandleThumbPress(event);
        else
            return false;
        return true;
    }
    if (event.IsAction(MouseEvent::Action::Wheel) && event.GetMouseWheelDelta() != 0) {
        HandleWheel(event);
        return true;
    }
    return false;
}

template <class T>
void UI_SliderT<T>::HandleThumbPress(const MouseEvent& press)
{
    if (press.IsButton(MouseButton::Left) || mRightClickBehavior != SLIDER_CLICK_NONE)
        UI_NodeManager::Get()->BeginInputCapture(MakeRef<SliderThumbCapture<T>>(this, press, /*jumpToMouse=*/false));
}

template <class T>
void UI_SliderT<T>::HandleTrackPress(const MouseEvent& press)
{
    const UI_ControlView* const thumb = GetSliderThumb();
    if (!thumb || (mIgnoreThumbOverhang && IsInThumbOverhang(press.GetPosition())))
        return;

    const bool asLeft = press.IsButton(MouseButton::Left) && !(mAltClickIsRightClick && press.HasModKey(kAltKey));
    const ClickBehavior behavior = asLeft ? mLeftClickBehavior : mRightClickBehavior;
    // Paging needs a thumb that is shown, because the side of its centre on which the press falls
    // gives the direction.
    if (behavior == SLIDER_CLICK_JUMP) {
        UI_NodeManager::Get()->BeginInputCapture(MakeRef<SliderThumbCapture<T>>(this, press, /*jumpToMouse=*/true));
    } else if (behavior == SLIDER_CLICK_PAGE && thumb->UI_IsShown()) {
        const PointF fromThumb = press.GetPosition() - GetThumbRect().Center();
        UI_NodeManager::Get()->BeginInputCapture(MakeRef<SliderPagingCapture<T>>(
            this, /*decrease=*/Along(fromThumb, GetAxis()) < 0, UI_Button::GetDefaultButtonRepeatInterval(), press));
    }
}

template <class T>
bool UI_SliderT<T>::IsInThumbOverhang(const PointF& point) const
{
    const layout::Axis axis = GetAxis();
    const RectF thumb = GetThumbRect();
    // The percentage is used as a fraction: 0.5 with a thumb of 20 makes a margin of 10 at both
    // ends.
    const float margin = Length(thumb, axis) * mSlideableDrawInsetPercent;
    return Along(point, axis) <= margin || Along(point, axis) >= End(UI_GetLocalRectF(), axis) - margin;
}

template <class T>
void UI_SliderT<T>::HandleWheel(const MouseEvent& event)
{
    T lines = static_cast<T>(event.GetMouseWheelDelta());
    // Held modifiers multiply together: factors of 2 and 5 turn one line into ten.
    for (const WheelModifier& modifier : {mShift, mCmd, mOption}) {
        if (modifier.isFactor && event.HasModKey(modifier.key))
            lines *= modifier.increment;
    }
    // Away from the user is to the right, or up.
    const bool decrease = mHorizontal ? lines < 0 : lines > 0;
    DoScroll(decrease != mKeyboardAlternateIncrement, /*page=*/false, std::abs(lines));
}

// Keyboard

template <class T>
bool UI_SliderT<T>::UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    if (IsDisabled() || !event.IsActionKeyDown())
        return false;

    // The key counts as handled even when the value cannot move further, whereas JumpTo returns
    // false when the value is already there.
    const auto step = [&](bool decrease) {
        DoScroll(decrease != mKeyboardAlternateIncrement, /*page=*/event.HasModKey(kShiftKey), /*count=*/1);
        return true;
    };
    switch (event.GetCode().GetValue(false)) {
    case Key::Left:
        return step(/*decrease=*/true);
    case Key::Right:
        return step(/*decrease=*/false);
    // Up lowers the value of a vertical slider but raises that of a horizontal one, and Down does
    // the opposite.
    case Key::Up:
        return step(/*decrease=*/IsVertical());
    case Key::Down:
        return step(/*decrease=*/IsHorizontal());
    case Key::Home:
        return JumpTo(mExtent.first);
    case Key::End:
        return JumpTo(mExtent.second);
    default:
        return false;
    }
}

template <class T>
bool UI_SliderT<T>::JumpTo(T value)
{
    if (mValueRange == Range(value, value))
        return false;
    const KeepAlive alive(this);
    SetValueRange({value, value});
    FinishedUserChange();
    ScBeginAndEndInteractiveChange change(this);
    ContinueInteractiveChange();
    change.Finish();
    return true;
}

// The bodies are in this source file, so another number type has to be instantiated here or it
// will not link.
template class UI_SliderT<float>;
template class UI_SliderT<double>;

} // namespace qelui::controls
