#pragma once

#include <qelui/controls/buttons/UI_Button.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/numbers/UI_UnitNumberEdit.h>

#include <limits>

namespace qelui::controls {

/// A small round dial for an angle in degrees. A press points the needle at the pointer and a drag turns it; the arrow
/// keys step it (10 with Shift, 0.3 with Control), and the wheel adds 1 a notch. With ShowEditBox a degree field
/// stands right of the dial and holds the value; turning the dial then gives whole degrees, and typed ones keep their
/// decimals.
///
/// Value 0 points along the origin, 90 (straight up) at first, and values grow clockwise unless the rotation
/// direction is set. A drag sends Begin, Continue for each move, Finish and the value-changed message; a press that
/// sets the value sends one Continue before them. An arrow key sends Begin, value changed, Continue, Finish; a wheel
/// notch Continue, Finish, value changed. A value set outside the range is clamped, and the clamp is announced as a
/// change.
class QELUI_API UI_AnglePicker : public UI_Button {
public:
    /// Each way, with or without the field.
    static constexpr float kRecommendedSize = 15;
    /// The room that a field takes right of the dial, besides the gap of kEditGap.
    static constexpr int kDefaultEditWidth = 20;
    static constexpr int kEditGap = 5;
    static constexpr int kEditHeight = 20;
    /// The least and the greatest finite double: no range at all.
    static constexpr double kOpenMinimum = std::numeric_limits<double>::lowest();
    static constexpr double kOpenMaximum = std::numeric_limits<double>::max();

    /// A dial with an unknown value and an open range, without a field; its node id is "UI_AnglePicker".
    UI_AnglePicker();
    ~UI_AnglePicker() override;

    // Value

    /// In degrees: the field's value when there is a field.
    double GetValue() const;
    /// Clamps to the range, stores, and shows it in the field. NaN is ignored.
    virtual void SetValue(double degrees);
    void SetValueUnknown() override;
    /// Applies the range to the value at once. NaN is ignored.
    void SetValueRange(double minimum, double maximum);
    /// kOpenMinimum unless a range is set.
    double GetMinimum() const { return mMinimum; }
    /// kOpenMaximum unless a range is set.
    double GetMaximum() const { return mMaximum; }

    // The dial. Neither setter repaints.

    /// True: values grow counter-clockwise.
    bool GetRotationDirection() const { return mCounterClockwise; }
    /// Takes effect at the next paint.
    void SetRotationDirection(bool counterClockwise) { mCounterClockwise = counterClockwise; }
    /// The direction of value 0, in degrees counter-clockwise from the right, kept in [0, 360). NaN is ignored.
    double GetOrigin() const { return mOrigin; }
    /// Takes effect at the next paint.
    void SetOrigin(double degrees);

    // Steps of the arrow keys

    /// The step of an arrow key, in degrees; 1 at first.
    double GetIncrement() const { return mIncrement; }
    /// Takes effect at the next key.
    void SetIncrement(double increment) { mIncrement = increment; }
    /// While Shift alone, or Control alone, is held, its increment replaces the plain one if it is a factor.
    double GetShiftModifierIncrement() const { return mShiftIncrement; }
    /// Takes effect at the next key; 10 at first.
    void SetShiftModifierIncrement(double increment) { mShiftIncrement = increment; }
    /// The increment for while Control is held; 0.3 at first.
    double GetCmdModifierIncrement() const { return mCmdIncrement; }
    /// Takes effect at the next key.
    void SetCmdModifierIncrement(double increment) { mCmdIncrement = increment; }
    /// Whether the Shift increment multiplies the step; true at first.
    bool GetIsShiftModifierAFactor() const { return mShiftIsFactor; }
    /// Takes effect at the next key.
    void SetIsShiftModifierAFactor(bool isFactor) { mShiftIsFactor = isFactor; }
    /// Whether the Control increment multiplies the step; true at first.
    bool GetIsCmdModifierAFactor() const { return mCmdIsFactor; }
    /// Takes effect at the next key.
    void SetIsCmdModifierAFactor(bool isFactor) { mCmdIsFactor = isFactor; }
    /// Whether the arrow keys and the wheel change the value.
    bool GetAllowIncAdjustments() const { return mAllowIncAdjustments; }
    /// Takes effect at the next key or wheel turn; on at first.
    void SetAllowIncAdjustments(bool allow) { mAllowIncAdjustments = allow; }

    // The degree field

    /// Makes the field, with the value rounded to whole degrees and the range as its limits; with
    /// `withDegreeLabel` a degree sign after it.
    void ShowEditBox(bool withDegreeLabel);
    /// Null before ShowEditBox.
    const UI_UnitNumberEditPtr& GetEditBox() const { return mEdit; }
    /// The degree sign after the field; null before ShowEditBox or without one.
    const UI_StaticTextPtr& GetDegreeLabel() const { return mDegreeLabel; }
    /// The room right of the dial for the field and its label.
    int GetEditWidth() const { return mEditWidth; }
    /// Adds the room that the field takes to a width.
    void Measure(int& width) const;
    /// Puts the field and its label at the right edge, centred from top to bottom; call after placing the picker.
    void PostPlace();

    /// Whether the capture is a drag of this picker.
    bool IsCaptured(const ui::InputCapturePtr& capture) const;
    /// The local rectangle without the field's room.
    RectF GetDialRect() const;

    /// Paints a dial in `rect` with its needle at `screenAngle`, in degrees clockwise from the right. Uses the
    /// rollover and focus bits of `state`; the appearance, the stroke size and the offset change nothing.
    static void Draw(ControlState state, bool valueUnknown, double screenAngle, bool defaultAppearance,
                     float strokeSize, const RectF& rect, const PointF& contentOffset, limner::Limner* limner,
                     const ColorChangeMap* colorChangeMap);

    // Node

    bool UI_HitTest(const PointF& point) const override;
    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_InvalidateOnMouseOverChange(bool isLeaf) const override { return IsEnabled(); }
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;
    bool UI_InvalidateOnKeyboardFocusChange(bool isLeaf) const override { return true; }
    bool UI_GainKeyboardFocus(ui::FocusChangeReason reason) override;
    PointF UI_GetRecommendedSize(limner::Limner* limner) const override { return {kRecommendedSize, kRecommendedSize}; }

protected:
    friend class AngleCapture;

    /// One step of a drag, or the press: the picker points at `current`. The previous and initial points, the value at
    /// the start and the keys are for derived classes.
    virtual void DoScrub(const PointF& current, const PointF& previous, const PointF& initial, double startValue,
                         ui::ModKeys modKeys);
    /// The step of an arrow key with these keys held: the modifier's increment or the plain one.
    double GetStep(ui::ModKeys modKeys) const;
    /// Where the needle of a value points, in degrees clockwise from the right.
    double GetScreenAngle(double value) const;
    /// The state as drawn, with the rollover while the picker is dragged, and the content offset.
    ControlState GetDrawnState() const;
    /// The button's stroke size, or its default one with the default appearance.
    float GetDrawnStrokeSize() const;
    /// The content offset, and the down offset too while the picker is down.
    PointF GetDrawnContentOffset() const;
    /// Off, a press starts a drag without moving the needle to the pointer; on at first.
    void SetPressSetsValue(bool pressSetsValue) { mPressSetsValue = pressSetsValue; }

    // Handlers that ShowEditBox installs.

    /// Follows the picker's own changes: rounds the field's value to whole degrees.
    void AngleChangeNotifier(UI_InteractiveControlChangedMessage* message);
    /// Follows the field's steps: takes its value and sends the step as the picker's own.
    void EditValueChangeNotifier(UI_InteractiveControlChangedMessage* message);
    /// Follows the field's change: takes its value and sends the value-changed message.
    void EditChangeNotifier(UI_ControlChangedMessage* message);

private:
    bool mInEditChange = false;
    double mValue = 0;
    bool mPressSetsValue = true;
    double mIncrement = 1;
    double mShiftIncrement = 10;
    double mCmdIncrement = 0.3;
    bool mShiftIsFactor = true;
    bool mCmdIsFactor = true;
    bool mAllowIncAdjustments = true;
    UI_UnitNumberEditPtr mEdit;
    UI_StaticTextPtr mDegreeLabel;
    double mMinimum = kOpenMinimum;
    double mMaximum = kOpenMaximum;
    bool mCounterClockwise = false;
    double mOrigin = 90;
    int mEditWidth = kDefaultEditWidth;
    HeldFunctions mListeners; ///< Bound to this picker; the field may outlive it.
};

using UI_AnglePickerPtr = boost::intrusive_ptr<UI_AnglePicker>;

/// Follows a drag of an angle picker or a knob from the press to the release.
class QELUI_API AngleCapture : public ui::InputCapture {
public:
    /// A drag of `picker` from `press`, whose value it takes as the start.
    AngleCapture(UI_AnglePickerPtr picker, const ui::MouseEvent& press);

    /// Raises the invalid-type-conversion error when the node is of another class.
    UI_AnglePicker* GetPicker() const;
    /// The value when the drag began.
    double GetStartValue() const { return mStartValue; }

protected:
    void Begin() override;
    void End() override;
    /// Keys are left to the picker.
    bool DoKeyboardEvent(const ui::KeyboardEvent& event) override { return false; }
    bool DoMouseEvent(const ui::MouseEvent& event) override;

private:
    double mStartValue = 0;
};

} // namespace qelui::controls
