#pragma once

#include <qelui/controls/sliders/RampImages.h>
#include <qelui/controls/sliders/UI_Slider.h>

namespace qelui::controls {

class DrawColorRampParameters;

/// A slider whose track is a colour gradient, with a small thumb under it or to its left. A line marks the value 0
/// where that lies inside the extent. While the value is unknown only the border shows.
///
/// Its arrow keys and wheel are reversed until SetKeyboardAlternateIncrement(false). It draws no children.
class QELUI_API UI_ColorRamp : public UI_Slider {
public:
    /// Only the direction's axis counts.
    explicit UI_ColorRamp(SliderDirection direction);

    /// Paints the strip, and leaves anti-aliasing off.
    static void DrawSlider(const DrawColorRampParameters& parameters, limner::Limner* limner);
    void UI_Draw(limner::Limner* limner) const override;

    void UI_SetLocalRectF(const RectF& frame) override;

    /// Null, as at first, is a ramp from black to white.
    void UpdateGradient(limner::AbstractImagePtr gradient);
    /// Components that are kVaryingComponent run along the strip.
    void UpdateGradientRGBA(float red, float green, float blue, float alpha);
    /// These two convert to RGB first, so kVaryingComponent does not work here: for that, pass a CMYKRampImage or an
    /// HSBRampImage to UpdateGradient.
    void UpdateGradientCMYK(float cyan, float magenta, float yellow, float black);
    /// See UpdateGradientCMYK.
    void UpdateGradientHSB(float hue, float saturation, float brightness);

    /// Spreads so many ticks evenly between one at each end; with none between, there are none at all.
    void UpdateTicks(int count);

    /// Keeps 1 or 2, and 0 for any other number. The drawing does not depend on it.
    void SetThumbColor(long color);

private:
    friend class DrawColorRampParameters;

    RectF GetStripRect() const;

    limner::AbstractImagePtr mGradient;
    std::vector<float> mDrawnTicks;
    long mThumbColor = 0;
};

using UI_ColorRampPtr = boost::intrusive_ptr<UI_ColorRamp>;

/// What UI_ColorRamp::DrawSlider paints. The slideable rectangle is the strip, and the ticks are fractions of it.
class QELUI_API DrawColorRampParameters : public DrawSliderParameters {
public:
    DrawColorRampParameters() = default;
    /// Adds the ramp's gradient and its place on the screen to what a slider gives. The defaults for null.
    explicit DrawColorRampParameters(const UI_ColorRamp* ramp);

    /// May be null.
    limner::AbstractImagePtr GetGradient() const { return mGradient; }
    /// See GetGradient.
    void SetGradient(limner::AbstractImagePtr gradient) { mGradient = std::move(gradient); }
    /// Where the point (0, 0) lies on the screen, which decides the monitors that the gradient is converted for.
    Point32 GetGlobalOffset() const { return mGlobalOffset; }
    /// See GetGlobalOffset.
    void SetGlobalOffset(const Point32& offset) { mGlobalOffset = offset; }
    /// The fraction of the strip at which the zero line is drawn; 0 for none.
    float GetZeroPoint() const { return mZeroPoint; }
    /// See GetZeroPoint.
    void SetZeroPoint(float fraction) { mZeroPoint = fraction; }
    /// The colour of the strip's border.
    const limner::ColorRGBA& GetBorderColor() const { return mBorderColor; }
    /// See GetBorderColor.
    void SetBorderColor(const limner::ColorRGBA& color) { mBorderColor = color; }
    /// Leaves only the border. The painter reads this flag, not that of DrawParameters.
    bool IsValueUnknwon() const { return mValueUnknown; }
    /// See IsValueUnknwon.
    void SetValueUnknwon(bool unknown) { mValueUnknown = unknown; }

private:
    limner::AbstractImagePtr mGradient;
    Point32 mGlobalOffset;
    float mZeroPoint = 0;
    limner::ColorRGBA mBorderColor;
    bool mValueUnknown = false;
};

} // namespace qelui::controls
