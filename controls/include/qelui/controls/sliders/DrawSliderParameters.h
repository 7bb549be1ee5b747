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

    SliderDirection GetSliderDirection() const { return mSliderDirection; }
    void SetSliderDirection(SliderDirection direction) { mSliderDirection = direction; }
    bool GetDrawSliderBorder() const { return mDrawSliderBorder; }
    void SetDrawSliderBorder(bool draw) { mDrawSliderBorder = draw; }
    /// Where the groove begins and ends.
    RectF GetSlideableRectFR() const { return mSlideableRect; }
    void SetSlideableRectFR(RectF rect) { mSlideableRect = rect; }

    /// A tick is drawn half a thumb's length into each of the thumb rectangles.
    bool GetShowTicks() const { return mShowTicks; }
    void SetShowTicks(bool show) { mShowTicks = show; }
    std::vector<RectF> GetThumbRectFR() const { return mThumbRects; }
    void SetThumbRectFR(const std::vector<RectF>& rects) { mThumbRects = rects; }
    float GetThumbSize() const { return mThumbSize; }
    void SetThumbSize(float length) { mThumbSize = length; }

    /// What the thumb rectangles were made from; for other painters.
    std::vector<float> GetTicks() const { return mTicks; }
    void SetTicks(const std::vector<float>& ticks) { mTicks = ticks; }
    bool GetShowCenterTick() const { return mShowCenterTick; }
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

    SliderDirection GetSliderDirection() const { return mSliderDirection; }
    void SetSliderDirection(SliderDirection direction) { mSliderDirection = direction; }
    /// The thumb then leaves room for the frame.
    bool GetSliderHasBorder() const { return mSliderHasBorder; }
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
