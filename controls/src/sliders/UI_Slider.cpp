/*
 * Lays out and draws a slider whose thumb grows with the slider's thickness. Direction and border
 * decide the recommended thickness, the insets of the slideable rect and the thumb's look, so
 * changing the direction means installing a new thumb. Drawing passes through parameter objects
 * filled from the slider or the thumb, and the thumb finds its slider among its ancestors to show
 * capture and focus.
 */
#include <qelui/controls/sliders/UI_Slider.h>

#include "SliderMetrics.h"

#include <qelui/controls/base/ControlServices.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>

namespace qelui::controls {

using namespace ui;
using enum SliderDirection;

namespace {

constexpr float kThumbLength = 11;
constexpr float kThickness = 14;
constexpr float kDoublePointerThickness = 18;
constexpr float kHorizontalThicknessWithBorder = 27;
constexpr float kVerticalThicknessWithBorder = 29;
constexpr Insets kHorizontalBorder{.left = 4, .right = 4};
constexpr Insets kVerticalBorder{.top = 2, .bottom = 4};
constexpr float kTrackGap = 1;

// The result is dereferenced, so the node must sit somewhere below a slider, though not
// necessarily directly.
const UI_Slider& GetEnclosingSlider(const UI_Node& node)
{
    const UI_Node* ancestor = node.UI_GetParentNode();
    while (ancestor && !dynamic_cast<const UI_Slider*>(ancestor))
        ancestor = ancestor->UI_GetParentNode();
    return *utility::CheckedDynamicCast<UI_Slider>(ancestor);
}

} // namespace

UI_Slider::UI_Slider(SliderDirection direction, bool hasBorder)
    : UI_SliderT(IsHorizontalDirection(direction)), mDirection(direction), mHasBorder(hasBorder)
{
    UI_SetNodeID("UI_Slider");
    InstallSliderThumb(MakeRef<UI_SliderThumb>(direction, hasBorder).get());
    SetLeftClickBackgroundClickBehavior(ClickBehavior::SLIDER_CLICK_JUMP);
}

float UI_Slider::GetRecommendedSize(SliderDirection direction, bool hasBorder)
{
    // Relies on the order of the enumerators. The 0 for an unknown direction makes
    // GetThumbLengthIn fall back to the plain thumb length.
    if (direction < X_POINTER_UP || direction > Y_POINTER_LEFT_AND_RIGHT)
        return 0;
    if (hasBorder)
        return IsHorizontalDirection(direction) ? kHorizontalThicknessWithBorder : kVerticalThicknessWithBorder;
    const bool doublePointer = direction == X_POINTER_UP_AND_DOWN || direction == Y_POINTER_LEFT_AND_RIGHT;
    return doublePointer ? kDoublePointerThickness : kThickness;
}

void UI_Slider::SetDirection(SliderDirection direction)
{
    const KeepAlive alive(this);
    mDirection = direction;
    const auto thumb = MakeRef<UI_SliderThumb>(direction, mHasBorder);
    thumb->UI_SetLocalRectF(GetThumbRect()); // A fixed size is kept nowhere else.
    InstallSliderThumb(thumb.get());
    SetHorizontal(IsHorizontalDirection(direction));
    // Comes last, because the thumb's length follows mDirection while the slideable rect follows
    // IsHorizontal, and the two agree only from here on.
    UpdateThumb();
}

void UI_Slider::SetShowTicks(bool show)
{
    mShowTicks = show;
    UI_Invalidate();
}

// Scales the thumb by actual over recommended thickness: a borderless single-pointer slider 28
// thick, against 14 recommended, gets a thumb of 22.
float UI_Slider::GetThumbLengthIn(const RectF& rect) const
{
    const float thickness = IsHorizontalDirection(mDirection) ? rect.height : rect.width;
    const float recommended = GetRecommendedSize(mDirection, mHasBorder);
    return thickness == 0 || recommended == 0 ? kThumbLength : RoundToInt(kThumbLength * thickness / recommended);
}

RectF UI_Slider::GetSlideableRect() const
{
    const RectF bounds = UI_SliderT::GetSlideableRect();
    return mHasBorder ? Deflated(bounds, IsHorizontal() ? kHorizontalBorder : kVerticalBorder) : bounds;
}

// Shortens the track along its axis only. A thumb of 11 with insetPercent 0.5 takes 5.5 off each
// end; with the gap setting on, a fixed 1 is taken instead.
RectF UI_Slider::GetSlideableDrawRect(float insetPercent) const
{
    const float inset = GetControlSetting(settings::kSliderGap, false) ? kTrackGap : GetMinThumbSize() * insetPercent;
    return IsHorizontal() ? GetSlideableRect().Deflated(inset, 0) : GetSlideableRect().Deflated(0, inset);
}

// Reports the present size, rounded up, so the layout is asked for no less than the slider has.
void UI_Slider::measure(tamix::extents_t& extents)
{
    const RectF bounds = UI_GetLocalRectF();
    extents.horizontal().length = CeilToInt(bounds.width);
    extents.vertical().length = CeilToInt(bounds.height);
}

void UI_Slider::UI_Draw(limner::Limner* limner) const
{
    DrawSliderParameters parameters(this);
    // Replaces the half-thumb rect that the constructor filled in.
    parameters.SetSlideableRectFR(GetSlideableDrawRect(GetSlideableDrawInsetPercent()));
    DrawSlider(parameters, limner);
    UI_Node::UI_Draw(limner);
}

DrawSliderParameters::DrawSliderParameters(const UI_Slider* slider) : DrawParameters(slider)
{
    if (!slider)
        return;
    mSliderDirection = slider->GetDirection();
    mDrawSliderBorder = slider->HasBorder();
    mShowTicks = slider->GetShowTicks();
    mShowCenterTick = slider->GetCenterTick();
    mThumbSize = slider->GetMinThumbSize();
    mSlideableRect = slider->GetSlideableDrawRect(UI_Slider::kHalfThumb);
    mTicks = slider->GetTicks();

    constexpr double kMiddle = 0.5;
    // The centre tick wins over the list: one thumb rect at 0.5 is stored, and mTicks gets none.
    if (mShowCenterTick) {
        mThumbRects.push_back(slider->GetCalculatedThumbRect(kMiddle));
    } else {
        for (const float tick : mTicks)
            mThumbRects.push_back(slider->GetCalculatedThumbRect(tick));
    }
}

// The thumb

UI_SliderThumb::UI_SliderThumb(SliderDirection direction, bool hasBorder) : mDirection(direction), mHasBorder(hasBorder)
{
    UI_SetNodeID("UI_SliderThumb");
}

// Passes hover on but leaves the event unhandled, so that the thumb does not keep it from the
// slider.
bool UI_SliderThumb::UI_DoMouseEvent(UI_Node* target, const MouseEvent& event)
{
    if (target == this)
        SendHover(event);
    return false;
}

void UI_SliderThumb::UI_Draw(limner::Limner* limner) const
{
    const UI_Slider& slider = GetEnclosingSlider(*this);
    DrawSliderThumbParameters parameters(this);
    ControlState state = parameters.GetControlState();
    // During a drag the pointer may leave the thumb, which should still look hot.
    if (slider.IsSliderThumbCaptured(UI_NodeManager::Get()->GetActiveInputCapture()))
        state.Set(kControlRollover);
    if (&slider == UI_GetParentNode() && slider.GetControlState(/*asDrawn=*/true).Test(kControlFocused))
        state.Set(kControlFocused);
    parameters.SetControlState(state);
    UI_Slider::DrawThumb(parameters, limner);
}

DrawSliderThumbParameters::DrawSliderThumbParameters(const UI_SliderThumb* thumb) : DrawButtonParameters(thumb)
{
    if (!thumb)
        return;
    mSliderDirection = thumb->mDirection;
    mSliderHasBorder = thumb->mHasBorder;
}

} // namespace qelui::controls
