#pragma once

#include <qelui/controls/numbers/UI_HotEditControlBaseT.h>
#include <qelui/controls/numbers/UI_NumberDataOwner.h>
#include <qelui/controls/sliders/UI_SegmentSupport.h>

#include <initializer_list>

namespace qelui::controls {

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

    virtual double GetValue() const { return mNumberData.GetValue(); }
    /// An open editor shows the new value too.
    virtual void SetValue(double value);

    double GetMinValue() const { return mNumberData.GetMinValue(); }
    void SetMinValue(double minimum) { SetLimits(minimum, GetMaxValue()); }
    double GetMaxValue() const { return mNumberData.GetMaxValue(); }
    void SetMaxValue(double maximum) { SetLimits(GetMinValue(), maximum); }
    std::pair<double, double> GetExtent() const override { return {GetMinValue(), GetMaxValue()}; }

    // How the value is written

    void SetDecimalPlaces(int count);
    void SetFormatFlags(NumberFormatFlags flags);
    /// These two show when the text is next written.
    virtual void SetCustomSignStrings(const UTF16String& plus, const UTF16String& minus);
    void ShowNegativeInfinity(bool show) { mNumberData.ShowNegativeInfinity(show); }
    bool IsShowNegativeInfinity() const { return mNumberData.IsShowNegativeInfinity(); }

    // Stepping and scrubbing

    /// Steps the value as UI_NumberData does.
    virtual void IncrementValue(double amount, ui::ModKeys modKeys, bool widenDecimals);
    void SetIsDropPrecisionOnIncrement(bool drop) { mNumberData.SetIsDropPercisionOnIncrement(drop); }
    /// The increment of Ctrl, else that of Shift, else 1. For hosts; the control does not use it.
    double GetScalarModifier(ui::ModKeys modKeys) const;

    /// Whether Up, Down and the wheel step the value. During a drag the wheel always does.
    bool GetAllowIncAdjustments() const { return mAllowIncAdjustments; }
    void SetAllowIncAdjustments(bool allow) { mAllowIncAdjustments = allow; }
    /// Steps for each pixel to the right.
    float GetHorizontalIncrementScalar() const { return mScrubScale.x; }
    void SetHorizontalIncrementScalar(float scalar) { mScrubScale.x = scalar; }
    /// Steps for each pixel upward, and for each notch of the wheel.
    float GetVerticalIncrementScalar() const { return mScrubScale.y; }
    void SetVerticalIncrementScalar(float scalar) { mScrubScale.y = scalar; }

    /// Every amount of steps passes through the function. An emptied one raises boost::bad_function_call.
    void SetTranslateIncrementAmountFunction(TranslateFunction function) { mTranslateAmount = std::move(function); }
    void ClearTranslateIncrementAmountFunction() { mTranslateAmount.reset(); }

    // The editor

    int GetInPlaceEditDecimalPlaces() const { return mEditDecimalPlaces; }
    void SetInPlaceEditDecimalPlaces(int count) { mEditDecimalPlaces = count; }
    /// Whether it has a border.
    bool GetInPlaceEditShowFocus() const { return mEditShowsFocus; }
    void SetInPlaceEditShowFocus(bool show) { mEditShowsFocus = show; }
    /// As for UI_NumberEdit.
    bool GetNumericInput() const { return mNumericInput; }
    void SetNumericInput(bool numeric) { mNumericInput = numeric; }

    /// The open editor's frame; else a rectangle over the number with room for either limit.
    RectF GetEditControlRectF() const override;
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
