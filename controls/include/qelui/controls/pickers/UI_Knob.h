#pragma once

#include <qelui/controls/pickers/UI_AnglePicker.h>

namespace qelui::controls {

/// A rotary knob: a shaded cap whose pointer shows a value between a minimum and a maximum, in degrees clockwise from
/// straight up, so that a range of -135 to 135 makes the usual knob. A drag right or up turns it up by the increment a
/// pixel (Shift and Control as for the angle picker), from where it stood at the press, which moves nothing; the arrow
/// keys step it, and the wheel adds 1 a notch.
///
/// Set the range before any value: at first it is 0 to 0, which makes every value 0. Its keys send the value-changed
/// message before Begin, Continue and Finish; the rest is as for the angle picker.
class QELUI_API UI_Knob : public UI_AnglePicker {
public:
    /// A knob with the range 0 to 0, whose press does not move the needle; its node id is "UI_Knob".
    UI_Knob();
    ~UI_Knob() override;

    /// Neither re-clamps nor repaints.
    double GetMinValue() const { return mMinValue; }
    /// See GetMinValue.
    void SetMinValue(double minimum) { mMinValue = minimum; }
    /// The upper end of the knob's own range; 0 at first.
    double GetMaxValue() const { return mMaxValue; }
    /// See GetMinValue.
    void SetMaxValue(double maximum) { mMaxValue = maximum; }

    /// Clamps to the knob's range (a reversed one too), then to the picker's.
    void SetValue(double value) override;

    /// Paints a knob in `rect` with its pointer at `value` degrees clockwise from the top; `withIndicator` draws the
    /// centre dot and the pointer. Uses the rollover, disabled and focus bits of `state`.
    static void Draw(ControlState state, bool valueUnknown, double value, bool defaultAppearance, float strokeSize,
                     const RectF& rect, const PointF& contentOffset, limner::Limner* limner,
                     const ColorChangeMap* colorChangeMap, bool withIndicator);

    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoCursor(ui::UI_Node* target, const PointF& point, ui::ModKeys modKeys) override;
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;

protected:
    void DoScrub(const PointF& current, const PointF& previous, const PointF& initial, double startValue,
                 ui::ModKeys modKeys) override;

private:
    double mMinValue = 0;
    double mMaxValue = 0;
};

using UI_KnobPtr = boost::intrusive_ptr<UI_Knob>;

} // namespace qelui::controls
