#pragma once

#include <qelui/controls/base/UI_ColorChangeSupport.h>
#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/drawing/limner/ColorRGBA.h>

namespace qelui::controls {

/// Shows a brush tip as a filled ellipse, and beside it, when asked, the two extremes of its variation: each value less
/// and plus its variation. A tip larger than the room is drawn at a half, a quarter, an eighth... of its size, and the
/// host's function hears of that scale at each paint. It takes no input.
class QELUI_API UI_BrushShapePreview : public UI_ControlView, public UI_ColorChangeSupport {
public:
    /// Is told the scale at every paint, also when it has not changed.
    using ScaleChangedFunction = SharedFunction<void(double scale)>;

    /// Angles in degrees counter-clockwise on the screen, roundness in percent of the long axis, diameters in pixels.
    UI_BrushShapePreview(double angle, double roundness, double diameter, double angleVariation,
                         double roundnessVariation, double diameterVariation, bool showVariation);

    // Each setter repaints only on a change.
    /// In degrees counter-clockwise on the screen.
    void SetAngle(double degrees) { SetAndInvalidate(mAngle, degrees); }
    /// In percent of the long axis.
    void SetRoundness(double percent) { SetAndInvalidate(mRoundness, percent); }
    /// In pixels.
    void SetDiameter(double pixels) { SetAndInvalidate(mDiameter, pixels); }
    /// In degrees, each way.
    void SetAngleVariation(double degrees) { SetAndInvalidate(mAngleVariation, degrees); }
    /// In percent, each way.
    void SetRoundnessVariation(double percent) { SetAndInvalidate(mRoundnessVariation, percent); }
    /// In pixels, each way.
    void SetDiameterVariation(double pixels) { SetAndInvalidate(mDiameterVariation, pixels); }
    /// Whether the outlines of the tip at its variations show.
    void SetShowVariation(bool show) { SetAndInvalidate(mShowVariation, show); }
    /// Whether the frame is painted.
    void SetShowBorder(bool show) { SetAndInvalidate(mShowBorder, show); }

    /// The scale of the last paint; 1 until then.
    double GetScale() const { return mScale; }
    /// Null, or an emptied function, tells nobody.
    void SetScaleChangedNotifyFunction(ScaleChangedFunction function) { mScaleChanged = std::move(function); }

    void UI_Draw(limner::Limner* limner) const override;

protected:
    /// Fills an ellipse of the diameter times the scale, centred on the point; the roundness is clamped to 0 to 100.
    virtual void DrawShape(double centerX, double centerY, double roundness, double angle, double diameter,
                           double scale, const limner::ColorRGBA& color, limner::Limner* limner) const;
    /// 1 when the diameter fits into `size`, less a margin, or else the largest power of one half that makes it fit.
    virtual double ComputeScale(double diameter, const PointF& size) const;

private:
    double mAngle;
    double mRoundness;
    double mDiameter;
    double mAngleVariation;
    double mRoundnessVariation;
    double mDiameterVariation;
    mutable double mScale = 1;
    bool mShowVariation;
    bool mShowBorder = true;
    ScaleChangedFunction mScaleChanged;
};

using UI_BrushShapePreviewPtr = boost::intrusive_ptr<UI_BrushShapePreview>;

} // namespace qelui::controls
