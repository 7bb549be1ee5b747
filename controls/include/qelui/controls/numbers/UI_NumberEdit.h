#pragma once

#include <qelui/controls/numbers/UI_NumberDataOwner.h>
#include <qelui/controls/text/UI_TextEdit.h>

namespace qelui::controls {

/// A text field for a number. The user types a number or an expression such as "2*(3+4)", or steps the value with Up,
/// Down and the wheel.
///
/// The value follows the text while it is typed, before the host's listeners hear of it. When the edit is committed the
/// text is evaluated, pulled within the limits, rounded to the decimal places and written anew. A text that is no
/// expression gives the value back that the edit began with; one without any digit gives 0.
/// Each step sends a UI_InteractiveNumberEditControlChangedMessage.
class QELUI_API UI_NumberEdit : public UI_TextEdit, public UI_NumberDataOwner {
public:
    using ChangeType = UI_InteractiveNumberEditControlChangedMessage::ChangeType;

    /// An empty field over a model at 0 with open limits and no decimals; `flags` are the native field's.
    explicit UI_NumberEdit(EditTextFlags flags = {});
    /// Works on a copy of the model.
    explicit UI_NumberEdit(const UI_NumberData& model, EditTextFlags flags = {});
    ~UI_NumberEdit() override;

    // Value. The text is had by UI_TextEdit::GetValue.

    /// The model's value; NaN stands for no number.
    virtual double GetValue() const { return mNumberData.GetValue(); }
    /// Sends nothing.
    virtual void SetValue(double value);
    /// The nearest int, halves upward; 0 for NaN.
    int GetIntValue() const { return RoundToInt(GetValue()); }
    /// Sends nothing.
    void SetIntValue(int value) { SetValue(value); }
    /// The field goes blank.
    void SetValueUnknown() override;

    /// A limit that moves a known value sends Continue.
    virtual double GetMinValue() const { return mNumberData.GetMinValue(); }
    /// See GetMinValue.
    virtual void SetMinValue(double minimum);
    /// The upper limit.
    virtual double GetMaxValue() const { return mNumberData.GetMaxValue(); }
    /// See GetMinValue.
    virtual void SetMaxValue(double maximum);
    /// Sets both limits and the value, then pulls the value within the limits; a known value that moved sends Continue.
    void SetMinMaxValue(double minimum, double maximum, double value);

    /// Steps the value as UI_NumberData does.
    /// @param notify also report the new text as if it had been typed.
    void IncrementValue(double amount, ui::ModKeys modKeys, bool widenDecimals, bool notify, ChangeType type);
    /// Whether stepping lands on multiples of the step.
    bool GetIsDropPercisionOnIncrement() const { return mNumberData.GetIsDropPercisionOnIncrement(); }
    /// Takes effect at the next step.
    void SetIsDropPercisionOnIncrement(bool drop) { mNumberData.SetIsDropPercisionOnIncrement(drop); }

    // How the value is written

    /// Writes the value anew when the count changes.
    void SetDecimalPlaces(int count);
    /// Writes the value anew when the flags change.
    void SetFormatFlags(NumberFormatFlags flags);
    /// Whether a value above 0 has a "+". Shows when the text is next written.
    bool GetAlwaysShowSign() const { return mAlwaysShowSign; }
    /// Off at first.
    void SetAlwaysShowSign(bool show) { mAlwaysShowSign = show; }
    /// A word such as "px" that stands in the field, a blank away from the number. With a unit behind the number, an
    /// expression ends at its first blank.
    const UTF16String& GetInlineUnit() const { return mInlineUnit; }
    /// `unitLeads` puts the unit before the number; an empty unit removes it. Writes the value anew.
    void SetInlineUnit(const UTF16String& unit, bool unitLeads = false);

    // Typing

    /// Whether a text without digits means NaN, which is then shown as an empty field.
    bool GetAllowEmptyNumberField() const { return mAllowEmpty; }
    /// Also makes NaN show as an empty field.
    void SetAllowEmptyNumberField(bool allow);
    /// Whether a number beyond the limits lights the error state, and a commit that has to be corrected beeps.
    bool GetUseErrorState() const { return mUseErrorState; }
    /// Off at first.
    void SetUseErrorState(bool use) { mUseErrorState = use; }
    /// Whether keys that cannot be part of an expression are refused with a beep.
    bool GetNumericInput() const { return mNumericInput; }
    /// Off at first.
    void SetNumericInput(bool numeric) { mNumericInput = numeric; }
    /// When off, the text reaches the value only through UpdateValueFromEdit.
    bool GetWantsInPlaceLiveUpdate() const { return mLiveUpdate; }
    /// On at first.
    void SetWantsInPlaceLiveUpdate(bool wants) { mLiveUpdate = wants; }

    /// Takes the number that the text starts with. Sends nothing.
    void UpdateValueFromEdit();
    /// Acts as if the text had been typed, and begins a change for it unless one is running.
    void BeginInteractiveChangeWithText(const UTF16String& text);

    // Scrubbing

    /// Whether a drag with Ctrl scrubs the value. A text without digits then beeps and leaves the value.
    void SetModifiedScrubbing(bool on);
    /// Steps for each pixel to the right (at first 1) and upward (at first 0).
    void SetHorizontalScrubbyFactor(double factor) { mHorizontalScrubbyFactor = factor; }
    /// Steps for each pixel upward; 0 at first.
    void SetVerticalScrubbyFactor(double factor) { mVerticalScrubbyFactor = factor; }

    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoCursor(UI_Node* target, const PointF& point, ui::ModKeys modKeys) override;
    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;

protected:
    /// The control's own interactive listener, which runs before the host's.
    virtual void TextEditChanged(UI_InteractiveControlChangedMessage* message);
    /// Writes the value into the field if its text differs, or with `force`.
    /// @param notify then report the text as if it had been typed.
    virtual void UpdateStringFromValue(bool notify, bool force);

    /// True while the control itself writes text or value, which TextEditChanged must not take for typing.
    bool IsUpdating() const { return mUpdating; }

private:
    friend class NumberEditCapture;
    class ScUpdating;

    UTF16String GetDisplayText() const;
    /// The field's text without leading unit and custom signs.
    UTF16String GetTypedText() const;
    /// NaN for a text that has no finite value.
    double Evaluate(UTF16StringView text) const;
    /// Answers whether a limit moved the number. A text that starts with no finite number leaves the value.
    bool TakeLeadingNumber(const UTF16String& text);
    void FollowTypedText();
    void CommitTypedText();

    /// Makes the value known and shows it, if it is unknown or no longer `before`; answers whether it was.
    bool ShowValueIfChanged(double before, bool notify);
    void ShowError(bool error);
    void StepByWheel(const ui::MouseEvent& event);

    double mBeginValue; ///< When the present edit began.
    double mHorizontalScrubbyFactor = 1;
    double mVerticalScrubbyFactor = 0;
    UTF16String mInlineUnit;
    bool mInlineUnitLeads = false;
    bool mAlwaysShowSign = false;
    bool mAllowEmpty = false;
    bool mUseErrorState = false;
    bool mNumericInput = false;
    bool mLiveUpdate = true;
    bool mModifiedScrubbing = false;
    bool mUpdating = false;
    HeldFunctions mOwnListener;
};

using UI_NumberEditPtr = boost::intrusive_ptr<UI_NumberEdit>;

} // namespace qelui::controls
