#pragma once

#include <qelui/controls/buttons/UI_Button.h>
#include <qelui/controls/sliders/DrawSliderParameters.h>
#include <qelui/controls/sliders/UI_SliderT.h>

namespace qelui::controls {

/// One value on a groove, chosen with a pointed thumb. A press on the track puts the thumb there.
/// The thumb shows once the value is known and lies in the extent; UI_SliderT tells what listeners hear.
///
/// \code
/// const auto slider = MakeRef<UI_Slider>(SliderDirection::X_POINTER_UP, /*hasBorder=*/false);
/// slider->SetExtent({0, 100});
/// slider->SetValue(50);
/// \endcode
class QELUI_API UI_Slider : public UI_SliderT<double>, public UI_ColorChangeSupport {
public:
    /// The inset at which the groove ends under the thumb's centre.
    static constexpr float kHalfThumb = 0.5f;

    /// A slider in `direction` with its own thumb, and a frame around the groove with `hasBorder`.
    UI_Slider(SliderDirection direction, bool hasBorder);

    /// The thickness that the thumb is designed for; it grows and shrinks with any other. 0 for no valid direction.
    static float GetRecommendedSize(SliderDirection direction, bool hasBorder);
    /// The same as GetRecommendedSize.
    static float GetDefaultSize(SliderDirection direction, bool hasBorder)
    {
        return GetRecommendedSize(direction, hasBorder);
    }
    /// The same as GetRecommendedSize.
    static float GetDefaultDoublePointerSize(SliderDirection direction, bool hasBorder)
    {
        return GetRecommendedSize(direction, hasBorder);
    }

    /// Ticks stand above or left of the groove, and may reach out of the record's rectangle.
    static void DrawSlider(const DrawSliderParameters& parameters, limner::Limner* limner);
    /// Paints the thumb of the record's direction in its state.
    static void DrawThumb(const DrawSliderThumbParameters& parameters, limner::Limner* limner);
    void UI_Draw(limner::Limner* limner) const override;

    /// The single value; the first of the range.
    virtual double GetValue() const { return GetValueRange().first; }
    /// Sets a range of the one value; sends nothing.
    virtual void SetValue(double value) { SetValueRange({value, value}); }

    /// The direction of the groove and of the thumb's pointer.
    SliderDirection GetDirection() const { return mDirection; }
    /// Replaces the thumb. The track is not repainted until the slider is given its new frame.
    void SetDirection(SliderDirection direction);
    /// Whether the groove has a frame.
    bool HasBorder() const { return mHasBorder; }
    /// Whether the ticks are drawn; off at first.
    bool GetShowTicks() const { return mShowTicks; }
    /// Repaints.
    void SetShowTicks(bool show);

    RectF GetSlideableRect() const override;
    /// The slideable rectangle, short at each end by that fraction of the thumb's length; with the custom setting
    /// kSliderGap, by one unit.
    RectF GetSlideableDrawRect(float insetPercent) const;

    /// Both ask for the size that the slider has now.
    PointF UI_GetRecommendedSize(limner::Limner* limner) const override { return GetSlideableRect().Size(); }
    void measure(tamix::extents_t& extents) override;

    bool UI_InvalidateOnMouseOverChange(bool isLeaf) const override { return IsEnabled(); }

protected:
    float GetMinThumbSize() const override { return GetThumbLengthIn(UI_GetLocalRectF()); }
    /// The length of the thumb of a slider as thick as the rectangle.
    float GetThumbLengthIn(const RectF& rect) const;

private:
    friend class DrawSliderParameters;

    bool UI_DisplaysToolTipForChild(const UI_Node* descendant) const override { return true; }

    SliderDirection mDirection;
    bool mHasBorder;
    bool mShowTicks = false;
};

using UI_SliderPtr = boost::intrusive_ptr<UI_Slider>;

/// The thumb that a UI_Slider makes for itself. It only draws, and leaves all input to the slider.
class QELUI_API UI_SliderThumb : public UI_Button {
public:
    /// A thumb for a slider of that direction and border.
    UI_SliderThumb(SliderDirection direction, bool hasBorder);

    /// Raises the invalid-type-conversion error outside a slider.
    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;

private:
    friend class DrawSliderThumbParameters;

    SliderDirection mDirection;
    bool mHasBorder;
};

} // namespace qelui::controls
