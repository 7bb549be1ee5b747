#pragma once

#include <qelui/controls/buttons/DrawButtonParameters.h>
#include <qelui/controls/sliders/SliderDirection.h>

#include <vector>

namespace qelui::controls {

class UI_Slider;
class UI_SliderThumb;

/// What UI_Slider::DrawSlider paints: frame, groove and ticks.
class QELUI_API DrawSliderParameters : public DrawParameters {
public:
    DrawSliderParameters() = default;
    /// The defaults for null.
    explicit DrawSliderParameters(const UI_Slider* slider);

    /// The direction of the groove and of the thumb's pointer.
    SliderDirection GetSliderDirection() const { return mSliderDirection; }
    /// See GetSliderDirection.
    void SetSliderDirection(SliderDirection direction) { mSliderDirection = direction; }
    /// Whether the frame around the groove is painted.
    bool GetDrawSliderBorder() const { return mDrawSliderBorder; }
    /// See GetDrawSliderBorder.
    void SetDrawSliderBorder(bool draw) { mDrawSliderBorder = draw; }
    /// Where the groove begins and ends.
    RectF GetSlideableRectFR() const { return mSlideableRect; }
    /// See GetSlideableRectFR.
    void SetSlideableRectFR(RectF rect) { mSlideableRect = rect; }

    /// A tick is drawn half a thumb's length into each of the thumb rectangles.
    bool GetShowTicks() const { return mShowTicks; }
    /// See GetShowTicks.
    void SetShowTicks(bool show) { mShowTicks = show; }
    /// The thumb's rectangle at each tick.
    std::vector<RectF> GetThumbRectFR() const { return mThumbRects; }
    /// See GetThumbRectFR.
    void SetThumbRectFR(const std::vector<RectF>& rects) { mThumbRects = rects; }
    /// The thumb's length along the groove, in pixels.
    float GetThumbSize() const { return mThumbSize; }
    /// See GetThumbSize.
    void SetThumbSize(float length) { mThumbSize = length; }

    /// What the thumb rectangles were made from; for other painters.
    std::vector<float> GetTicks() const { return mTicks; }
    /// See GetTicks.
    void SetTicks(const std::vector<float>& ticks) { mTicks = ticks; }
    /// Whether one tick at the middle is drawn in place of the others.
    bool GetShowCenterTick() const { return mShowCenterTick; }
    /// See GetShowCenterTick.
    void SetShowCenterTick(bool show) { mShowCenterTick = show; }

private:
    SliderDirection mSliderDirection = SliderDirection::X_POINTER_UP;
    bool mDrawSliderBorder = false;
    bool mShowTicks = false;
    bool mShowCenterTick = false;
    float mThumbSize = 0;
    RectF mSlideableRect;
    std::vector<float> mTicks;
    std::vector<RectF> mThumbRects;
};

/// What UI_Slider::DrawThumb paints.
class QELUI_API DrawSliderThumbParameters : public DrawButtonParameters {
public:
    DrawSliderThumbParameters() = default;
    /// The defaults for null.
    explicit DrawSliderThumbParameters(const UI_SliderThumb* thumb);

    /// The direction of the groove and of the thumb's pointer.
    SliderDirection GetSliderDirection() const { return mSliderDirection; }
    /// See GetSliderDirection.
    void SetSliderDirection(SliderDirection direction) { mSliderDirection = direction; }
    /// The thumb then leaves room for the frame.
    bool GetSliderHasBorder() const { return mSliderHasBorder; }
    /// See GetSliderHasBorder.
    void SetSliderHasBorder(bool hasBorder) { mSliderHasBorder = hasBorder; }

private:
    SliderDirection mSliderDirection = SliderDirection::X_POINTER_UP;
    bool mSliderHasBorder = false;
};

/// The layers of a slider's frame and groove.
enum class SliderPart : int {
    FrameInnerFace = 0,
    FrameDimmedFace = 1, ///< Has no colour: a dimmed frame leaves out its edges and its inner face.
    FrameFace = 2,
    FrameField = 3,
    FrameOuterEdge = 4,
    FrameSecondEdge = 5,
    GrooveShading = 6,
    GrooveBed = 7,
    GrooveField = 8,
    GrooveEdge = 9,
};

/// The solid colour of a part; kColorNone for one that is shaded. A slider is dimmed while it is disabled or its value
/// is unknown.
QELUI_API ui::UI_Color GetSliderPartColorId(SliderPart part, bool dimmed);

} // namespace qelui::controls
