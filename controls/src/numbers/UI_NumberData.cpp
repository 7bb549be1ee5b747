#include <qelui/controls/numbers/UI_NumberData.h>

#include <qelui/core/text/TextUtils.h>

#include <cmath>

namespace qelui::controls {

using namespace qelcore::utility;

namespace {

constexpr UTF16StringView kNegativeInfinityText = L"-\u221E";
constexpr double kOnGridTolerance = 1e-12;

double NearestMultiple(double value, double step)
{
    return std::floor(value / step + 0.5) * step;
}

/// The multiple of the step that shows as the value does, or else the last one that the move has passed.
double SnapToStep(double value, double step, double precision, bool movingDown)
{
    const double steps = value / step;
    if (!std::isfinite(steps))
        return value;
    const double nearest = NearestMultiple(value, step);
    if (std::abs(nearest - value) < precision / 2 || IsNearlyEqual(value, nearest, kOnGridTolerance))
        return nearest;
    return (movingDown ? std::ceil(steps) : std::floor(steps)) * step;
}

void ShowSignAs(UTF16String& text, UTF16StringView sign, const UTF16String& custom)
{
    if (!custom.empty())
        ReplaceAllStringInString(text, sign, custom);
}

void RestoreSign(UTF16String& text, UTF16StringView sign, const UTF16String& custom)
{
    if (custom.empty())
        return;
    ReplaceAllStringInString(text, LowerCase(custom), sign);
    ReplaceAllStringInString(text, custom, sign);
}

} // namespace

bool UI_NumberData::SetValue(double value)
{
    const bool above = value > mMaximum;
    const bool below = value < mMinimum;
    mValue = above ? mMaximum : below ? mMinimum : value;
    return above || below;
}

void UI_NumberData::SetMinMaxValue(double minimum, double maximum, double value)
{
    if (minimum == mMinimum && maximum == mMaximum && value == mValue)
        return;
    mMinimum = minimum;
    mMaximum = maximum;
    mValue = value;
    ClipValue();
}

void UI_NumberData::ClipValue()
{
    if (mValue > mMaximum)
        mValue = mMaximum;
    if (mValue < mMinimum)
        mValue = mMinimum;
}

UTF16String UI_NumberData::GetText(int decimalPlaces) const
{
    if (mShowEmptyForNan && std::isnan(mValue))
        return {};
    if (mShowNegativeInfinity && std::abs(mValue - mMinimum) < GetPrecision())
        return UTF16String(kNegativeInfinityText);

    UTF16String text = Format(mValue, decimalPlaces == kOwnDecimalPlaces ? mDecimalPlaces : decimalPlaces);
    ShowSignAs(text, L"+", mPlusSign);
    ShowSignAs(text, L"-", mMinusSign);
    return text;
}

bool UI_NumberData::SetTextAndTestChange(const UTF16String& text)
{
    // An empty display reads as NaN, so that every text is a change to it.
    const double number = Parse(text);
    if (number != Parse(GetText()))
        SetValue(number);
    return std::abs(mValue - number) > GetPrecision();
}

void UI_NumberData::SetCustomSignStrings(const UTF16String& plus, const UTF16String& minus)
{
    mPlusSign = plus;
    mMinusSign = minus;
}

void UI_NumberData::ReplaceCustomSignStrings(UTF16String& text) const
{
    RestoreSign(text, L"+", mPlusSign);
    RestoreSign(text, L"-", mMinusSign);
}

void UI_NumberData::ReplaceOtherCustomStrings(UTF16String& text) const
{
    if (mShowNegativeInfinity && text == kNegativeInfinityText)
        text = Format(mMinimum, mDecimalPlaces);
}

void UI_NumberData::IncrementValue(double amount, ui::ModKeys modKeys, bool widenDecimals)
{
    const double step = GetStep(modKeys);
    const double change = step * amount;
    if (std::isnan(change))
        return;

    if (widenDecimals && step > 0 && step < 1)
        mDecimalPlaces = std::max<int>(mDecimalPlaces, RoundToInt(-std::log10(step)));

    const double value = StringToNumber(Format(mValue, mDecimalPlaces)) + change;
    const bool snaps = mDropPrecision && step != 0 && std::isfinite(step);
    SetValue(snaps ? SnapToStep(value, step, GetPrecision(), /*movingDown=*/change < 0) : value);
}

double UI_NumberData::Parse(UTF16String text) const
{
    ReplaceCustomSignStrings(text);
    ReplaceOtherCustomStrings(text);
    return StringToNumber(text);
}

UTF16String UI_NumberData::Format(double value, int decimalPlaces) const
{
    return NumberToString(value, /*minWholeDigits=*/0, decimalPlaces, mFormatFlags);
}

double UI_NumberData::GetStep(ui::ModKeys modKeys) const
{
    double step = mIncrement;
    if (modKeys.Test(ui::kShiftKey))
        step = mShift.Apply(step);
    if (modKeys.Test(ui::kControlKey))
        step = mCmd.Apply(step);
    if (modKeys.Test(ui::kAltKey))
        step = mOption.Apply(step);
    return step;
}

double UI_NumberData::GetPrecision() const
{
    // Powers of ten are exact where their reciprocals are not.
    const double power = std::pow(10.0, std::abs(static_cast<double>(mDecimalPlaces)));
    return mDecimalPlaces > 0 ? 1 / power : power;
}

} // namespace qelui::controls
