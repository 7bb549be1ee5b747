#pragma once

#include <qelui/controls/base/UI_ColorChangeSupport.h>
#include <qelui/controls/base/UI_InteractiveControlView.h>

#include <optional>

namespace qelui::controls {

/// Edits the shape of an elliptical brush tip: the angle of its long axis and its roundness, the short axis as a
/// percentage of the long one. A press turns the long axis towards the pointer and a drag turns it on; a drag from
/// one of the two dots changes the roundness. Shift snaps both. Either value may be unknown, and shows "?" then.
///
/// A press that turns the axis sends value changed, begin, continue and finish; the drag that follows sends begin, a
/// continue per move, and finish and value changed at the release. Escape during a drag puts the value back, and
/// sends continue and cancel. The setters send nothing.
///
/// Call Init() whenever the control has a new frame, before it is drawn or used.
class QELUI_API UI_BrushShape : public UI_InteractiveControlView, public UI_ColorChangeSupport {
public:
    static constexpr double kMinAngle = -180;
    static constexpr double kMaxAngle = 180;
    static constexpr double kMinRoundness = 0;
    static constexpr double kMaxRoundness = 100;

    /// Fits the shape into the largest odd square of the frame, centred; a frame under a pixel wide or high leaves
    /// no room.
    void Init();

    /// In degrees, counter-clockwise from the positive x axis, as a y axis upwards would have it.
    double GetAngle() const { return mAngle; }
    /// In percent; 100 is a circle.
    double GetRoundness() const { return mRoundness; }
    /// Half the long axis, in pixels.
    double GetRadius() const { return mRadius; }
    /// In the control's own coordinates.
    const PointF& GetCenter() const { return mCenter; }
    /// Whether the roundness is known.
    bool IsRoundnessKnown() const { return mRoundnessKnown; }
    /// 1 when the angle is known, 0 when not.
    double IsAngleknown() const { return mAngleKnown ? 1.0 : 0.0; }

    /// Whether the frame is painted; off at first.
    bool GetShowBorder() const { return mShowBorder; }
    /// Repaints when it changes.
    void SetShowBorder(bool show) { SetAndInvalidate(mShowBorder, show); }

    /// Each clamps to its range and makes the value known; a value that is not a number is refused. Answers false
    /// only when the value was known and stays the same.
    bool SetAngle(double degrees);
    /// See SetAngle.
    bool SetRoundness(double percent);
    /// Shows "?" for the angle, with the axis at 0 degrees.
    void SetAngleUnknown();
    /// Shows "?" for the roundness, with a circle.
    void SetRoundnessUnknown();

    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    void UI_Draw(limner::Limner* limner) const override;

private:
    friend class BrushShapeCapture;

    bool ChangeBrushShapeProperty(double value, double& property, bool& known);
    void CalcHandleSize();
    bool IsOnHandle(const PointF& point) const;
    /// The direction of the point from the centre, snapped with Shift.
    double AngleTowards(const PointF& point, ui::ModKeys modKeys) const;
    /// The roundness that puts a dot at the point, snapped with Shift; no value without room.
    std::optional<double> RoundnessAt(const PointF& point, ui::ModKeys modKeys) const;

    PointF mCenter;
    PointF mHandleA;
    PointF mHandleB;
    double mSize = 0;
    double mRadius = 0;
    double mAxisRadius = 0;
    /// Half the short axis, in eighths of a pixel.
    int mShortRadius8 = 0;
    double mAngle = 0;
    double mRoundness = kMaxRoundness;
    bool mAngleKnown = true;
    bool mRoundnessKnown = true;
    bool mShowBorder = false;
};

using UI_BrushShapePtr = boost::intrusive_ptr<UI_BrushShape>;

} // namespace qelui::controls
