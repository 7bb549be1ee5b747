#pragma once

#include <qelui/core/text/Numbers.h>
#include <qelui/platform/Types.h>
#include <qelui/ui/input/ModKeys.h>

#include <limits>

namespace qelui::controls {

using qelcore::utility::NumberFormat;
using qelcore::utility::NumberFormatFlags;

/// The model behind every number field: a value between limits, how it is written, and how it is stepped.
/// It draws nothing and sends nothing; its control does that.
///
/// The value lies within the limits after every setter, unless it is NaN. The limits are never compared with each
/// other.
class QELUI_API UI_NumberData : public RefCountedObject {
public:
    /// For GetText: the model's own count of decimal places.
    static constexpr int kOwnDecimalPlaces = -1;

    // Value and limits

    /// 0 until set; NaN stands for no number.
    double GetValue() const { return mValue; }
    /// Answers whether the value had to be pulled to a limit.
    bool SetValue(double value);

    /// The lowest double until set.
    double GetMinValue() const { return mMinimum; }
    /// Pulls the value within the new limit.
    void SetMinValue(double minimum) { SetMinMaxValue(minimum, mMaximum, mValue); }
    /// The highest double until set.
    double GetMaxValue() const { return mMaximum; }
    /// Pulls the value within the new limit.
    void SetMaxValue(double maximum) { SetMinMaxValue(mMinimum, maximum, mValue); }
    /// Sets both limits and the value at once, then pulls the value within the limits.
    void SetMinMaxValue(double minimum, double maximum, double value);

    // Text

    /// The value as shown: with so many decimals (the model's own for kOwnDecimalPlaces), the format flags and the
    /// custom signs; minus infinity at the minimum when asked for, and empty for NaN when asked for.
    UTF16String GetText(int decimalPlaces = kOwnDecimalPlaces) const;
    /// Takes the number that the text starts with, or NaN. A text that reads as the one shown leaves the value with all
    /// its precision. Answers whether a limit moved the number by more than the last decimal place.
    bool SetText(const UTF16String& text) { return SetTextAndTestChange(text); }

    /// The decimals of GetText; 0 until set.
    int GetDecimalPlaces() const { return mDecimalPlaces; }
    /// Takes effect at the next GetText.
    void SetDecimalPlaces(int count) { mDecimalPlaces = count; }
    /// How GetText writes the number.
    NumberFormatFlags GetFormatFlags() const { return mFormatFlags; }
    /// Takes effect at the next GetText.
    void SetFormatFlags(NumberFormatFlags flags) { mFormatFlags = flags; }

    /// Texts that are shown in place of "+" and "-"; an empty one leaves its sign as it is.
    void SetCustomSignStrings(const UTF16String& plus, const UTF16String& minus);
    /// Whether the minimum is shown as minus infinity, as on a fader.
    bool IsShowNegativeInfinity() const { return mShowNegativeInfinity; }
    /// Takes effect at the next GetText.
    void ShowNegativeInfinity(bool show) { mShowNegativeInfinity = show; }
    /// Whether NaN is shown as an empty text; off until set.
    bool IsShowEmptyForNan() const { return mShowEmptyForNan; }
    /// Takes effect at the next GetText.
    void ShowEmptyForNan(bool show) { mShowEmptyForNan = show; }

    /// Turns the custom signs in a text, as they are or in lower case, back into "+" and "-".
    void ReplaceCustomSignStrings(UTF16String& text) const;
    /// Turns a text that is the shown minus infinity into the minimum.
    void ReplaceOtherCustomStrings(UTF16String& text) const;

    // Stepping

    /// Adds `amount` steps to the value as it is shown. The modifier keys change the step, in the order Shift, Ctrl,
    /// Alt.
    /// @param widenDecimals first add the decimal places that the step needs in order to show.
    void IncrementValue(double amount, ui::ModKeys modKeys, bool widenDecimals);

    /// The plain step; 1 until set.
    double GetIncrement() const { return mIncrement; }
    /// Takes effect at the next step.
    void SetIncrement(double increment) { mIncrement = increment; }

    /// A key's increment multiplies the step when it is "a factor", and else replaces it. Cmd is Ctrl; Option is Alt.
    double GetShiftModifierIncrement() const { return mShift.increment; }
    /// Takes effect at the next step with Shift held; 10 until set.
    void SetShiftModifierIncrement(double increment) { mShift.increment = increment; }
    /// 0.1 until set.
    double GetCmdModifierIncrement() const { return mCmd.increment; }
    /// Takes effect at the next step with Ctrl held.
    void SetCmdModifierIncrement(double increment) { mCmd.increment = increment; }
    /// 1 until set.
    double GetOptionModifierIncrement() const { return mOption.increment; }
    /// Takes effect at the next step with Alt held.
    void SetOptionModifierIncrement(double increment) { mOption.increment = increment; }
    /// True until set.
    bool GetIsShiftModifierAFactor() const { return mShift.isFactor; }
    /// Takes effect at the next step with Shift held.
    void SetIsShiftModifierAFactor(bool isFactor) { mShift.isFactor = isFactor; }
    /// True until set.
    bool GetIsCmdModifierAFactor() const { return mCmd.isFactor; }
    /// Takes effect at the next step with Ctrl held.
    void SetIsCmdModifierAFactor(bool isFactor) { mCmd.isFactor = isFactor; }
    /// True until set.
    bool GetIsOptionModifierAFactor() const { return mOption.isFactor; }
    /// Takes effect at the next step with Alt held.
    void SetIsOptionModifierAFactor(bool isFactor) { mOption.isFactor = isFactor; }

    /// Whether stepping lands on multiples of the step: 1.3 then goes up to 2, not to 2.3.
    bool GetIsDropPercisionOnIncrement() const { return mDropPrecision; }
    /// Takes effect at the next step; on until set.
    void SetIsDropPercisionOnIncrement(bool drop) { mDropPrecision = drop; }

private:
    struct Modifier {
        double increment;
        bool isFactor = true;

        /// The step that the key's increment makes of `step`.
        double Apply(double step) const { return isFactor ? step * increment : increment; }
    };

    bool SetTextAndTestChange(const UTF16String& text);
    double Parse(UTF16String text) const;
    UTF16String Format(double value, int decimalPlaces) const;
    void ClipValue();
    double GetStep(ui::ModKeys modKeys) const;
    /// What the last decimal place is worth.
    double GetPrecision() const;

    double mValue = 0;
    double mMinimum = std::numeric_limits<double>::lowest();
    double mMaximum = std::numeric_limits<double>::max();
    double mIncrement = 1;
    Modifier mShift{10};
    Modifier mCmd{0.1};
    Modifier mOption{1};
    UTF16String mPlusSign;
    UTF16String mMinusSign;
    int mDecimalPlaces = 0;
    NumberFormatFlags mFormatFlags;
    bool mDropPrecision = true;
    bool mShowNegativeInfinity = false;
    bool mShowEmptyForNan = false;
};

} // namespace qelui::controls
