#pragma once

#include <qelui/controls/numbers/UI_HotEditControlBaseT.h>
#include <qelui/controls/numbers/UI_NumberDataOwner.h>
#include <qelui/controls/sliders/UI_SegmentSupport.h>

#include <initializer_list>

namespace qelui::controls {

/// Follows a drag on a hot text number; see UI_HotTextNumberT.
template <class Editor>
class HotTextNumberCapture;

/// A number shown as hot text. A drag to the right or upward scrubs it, and Escape during the drag takes that back.
/// The wheel, Up and Down step it. A click, Tab or a typed digit opens an `Editor`, which a derived class supplies.
///
/// A new one is known, and is written without trailing zeros. It takes keys and Tab only after SetWantsKeyboardFocus.
/// With slider segments, a drag moves along their scale.
template <class Editor>
class UI_HotTextNumberT : public UI_HotEditControlBaseT<Editor>,
                          public UI_SegmentSupport<double>,
                          public UI_NumberDataOwner {
public:
    using TranslateFunction = SharedFunction<double(double amount)>;

    /// The custom setting by which the editor of an unknown value opens blank.
    static bool ShowBlankFieldOnValueUnknown();

    // Value. The setters send nothing.

    /// The model's value; NaN stands for no number.
    virtual double GetValue() const { return mNumberData.GetValue(); }
    /// An open editor shows the new value too.
    virtual void SetValue(double value);

    /// The lowest double unless set.
    double GetMinValue() const { return mNumberData.GetMinValue(); }
    /// Pulls the value within the new limit and shows it.
    void SetMinValue(double minimum) { SetLimits(minimum, GetMaxValue()); }
    /// The highest double unless set.
    double GetMaxValue() const { return mNumberData.GetMaxValue(); }
    /// Pulls the value within the new limit and shows it.
    void SetMaxValue(double maximum) { SetLimits(GetMinValue(), maximum); }
    std::pair<double, double> GetExtent() const override { return {GetMinValue(), GetMaxValue()}; }

    // How the value is written

    /// Writes the text anew when the count changes.
    void SetDecimalPlaces(int count);
    /// Writes the text anew when the flags change.
    void SetFormatFlags(NumberFormatFlags flags);
    /// These two show when the text is next written.
    virtual void SetCustomSignStrings(const UTF16String& plus, const UTF16String& minus);
    /// Whether the minimum is written as minus infinity.
    void ShowNegativeInfinity(bool show) { mNumberData.ShowNegativeInfinity(show); }
    /// See ShowNegativeInfinity.
    bool IsShowNegativeInfinity() const { return mNumberData.IsShowNegativeInfinity(); }

    // Stepping and scrubbing

    /// Steps the value as UI_NumberData does.
    virtual void IncrementValue(double amount, ui::ModKeys modKeys, bool widenDecimals);
    /// Whether stepping lands on multiples of the step; on at first.
    void SetIsDropPrecisionOnIncrement(bool drop) { mNumberData.SetIsDropPercisionOnIncrement(drop); }
    /// The increment of Ctrl, else that of Shift, else 1. For hosts; the control does not use it.
    double GetScalarModifier(ui::ModKeys modKeys) const;

    /// Whether Up, Down and the wheel step the value. During a drag the wheel always does.
    bool GetAllowIncAdjustments() const { return mAllowIncAdjustments; }
    /// Takes effect at the next key or wheel turn; on at first.
    void SetAllowIncAdjustments(bool allow) { mAllowIncAdjustments = allow; }
    /// Steps for each pixel to the right.
    float GetHorizontalIncrementScalar() const { return mScrubScale.x; }
    /// Takes effect at the next drag; 1 at first.
    void SetHorizontalIncrementScalar(float scalar) { mScrubScale.x = scalar; }
    /// Steps for each pixel upward, and for each notch of the wheel.
    float GetVerticalIncrementScalar() const { return mScrubScale.y; }
    /// Takes effect at the next drag or wheel turn; 1 at first.
    void SetVerticalIncrementScalar(float scalar) { mScrubScale.y = scalar; }

    /// Every amount of steps passes through the function. An emptied one raises boost::bad_function_call.
    void SetTranslateIncrementAmountFunction(TranslateFunction function) { mTranslateAmount = std::move(function); }
    /// Removes the function; amounts pass as they are.
    void ClearTranslateIncrementAmountFunction() { mTranslateAmount.reset(); }

    // The editor

    /// The decimals that the editor shows; 4 at first.
    int GetInPlaceEditDecimalPlaces() const { return mEditDecimalPlaces; }
    /// Takes effect when the editor next opens.
    void SetInPlaceEditDecimalPlaces(int count) { mEditDecimalPlaces = count; }
    /// Whether it has a border.
    bool GetInPlaceEditShowFocus() const { return mEditShowsFocus; }
    /// Takes effect when the editor next opens; on at first.
    void SetInPlaceEditShowFocus(bool show) { mEditShowsFocus = show; }
    /// As for UI_NumberEdit.
    bool GetNumericInput() const { return mNumericInput; }
    /// Takes effect when the editor next opens; off at first.
    void SetNumericInput(bool numeric) { mNumericInput = numeric; }

    /// The open editor's frame; else a rectangle over the number with room for either limit.
    RectF GetEditControlRectF() const override;
    /// The gap between an open editor and the label, in pixels.
    virtual int GetMarginBetweenTextEditAndLabel() const;

    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;

protected:
    /// Works on a copy of the model, but for its format flags.
    explicit UI_HotTextNumberT(const UI_NumberData& model = {});

    void UpdateStringFromValue() override;
    /// Makes the value known and shows it, if it is unknown or the model no longer holds `before`.
    void ShowValueIfChanged(double before);
    /// A rectangle over the number with room for the widest of the texts, as far as the control has it.
    RectF GetEditRectForTexts(std::initializer_list<UTF16String> texts) const;

    /// Called when the button goes down on the number, and when that drag or click is over.
    virtual void StartScrubbing() {}
    /// See StartScrubbing.
    virtual void FinishScrubbing() {}

private:
    friend class HotTextNumberCapture<Editor>;

    void SetLimits(double minimum, double maximum);
    void StepByWheel(const ui::MouseEvent& event);
    void StepByKey(double amount, ui::ModKeys modKeys);
    void DrawLabelBesideEditor(limner::Limner* limner) const;

    TranslateFunction mTranslateAmount;
    PointF mScrubScale{1, 1};
    int mEditDecimalPlaces = 4;
    bool mAllowIncAdjustments = true;
    bool mEditShowsFocus = true;
    bool mNumericInput = false;
};

QELUI_EXTERN_TEMPLATE(class QELUI_API UI_HotTextNumberT<UI_TextEdit>);
QELUI_EXTERN_TEMPLATE(class QELUI_API UI_HotTextNumberT<UI_NumberEdit>);

} // namespace qelui::controls
