#include <qelui/controls/numbers/UI_UnitNumberBaseT.h>

#include <qelui/controls/numbers/UI_HotTextUnitNumber.h>

#include <qelui/core/config/Localizer.h>
#include <qelui/ui/window/InputState.h>

#include <cmath>
#include <stdexcept>

namespace qelui::controls {

using namespace ui;
using qelcore::utility::NumberToString;

namespace {

constexpr double kOpenMinimum = std::numeric_limits<double>::lowest();
constexpr double kOpenMaximum = std::numeric_limits<double>::max();
constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

/// What a limit's value is moved by before it is cut to the shown precision: a hair for the value that lies on the
/// limit already, nearly a whole place for one that lies beyond it.
constexpr double kRoundingTolerance = 0.0001;
constexpr double kRoundingCarry = 0.9999;

constexpr char kNodeStepperSuffix[] = "_Stepper";
constexpr char kNodePopupListSuffix[] = "_PopupList";
constexpr char kSpecialValueSeparator = '=';

/// Picas are written in picas and points, and percentages relative to their reference: neither is cut to decimals.
bool RoundsAtLimits(NumberEditUnit unit)
{
    return unit != NumberEditUnit::Pica && unit != NumberEditUnit::Percent;
}

/// A value at a limit, rounded to `decimalPlaces` towards the inside of the range.
double RoundAtLimit(double value, double maximum, double minimum, int decimalPlaces)
{
    const double scale = std::pow(10.0, std::max(0, decimalPlaces));
    // An open limit times the scale is no longer finite: such a value keeps all its digits.
    if (!std::isfinite(scale * value))
        return value;
    if (value >= maximum) {
        return value >= 0 ? std::trunc(scale * value + kRoundingTolerance) / scale
                          : -std::trunc(-scale * value + kRoundingCarry) / scale;
    }
    if (value <= minimum) {
        return value >= 0 ? std::trunc(scale * value + kRoundingCarry) / scale
                          : std::trunc(scale * value - kRoundingTolerance) / scale;
    }
    return value;
}

UnitHandlerPtr HandlerFor(NumberEditUnit unit)
{
    return unit == NumberEditUnit::NoUnit ? nullptr : UnitHandlerRegistry::Get().GetUnitHandler(unit);
}

/// The value in `to`, or the value itself when either unit is none or unknown.
double ConvertUnits(double value, NumberEditUnit from, NumberEditUnit to)
{
    const UnitHandlerPtr fromHandler = HandlerFor(from);
    const UnitHandlerPtr toHandler = HandlerFor(to);
    return fromHandler && toHandler ? toHandler->ConvertValueFromUnit(value, fromHandler) : value;
}

bool IsOpenLimit(double limit)
{
    return limit == kOpenMinimum || limit == kOpenMaximum;
}

UTF16String FormatValue(const UnitHandlerPtr& handler, double value, int decimalPlaces, NumberFormatFlags flags,
                        bool showUnits)
{
    return handler ? handler->GetFormattedString(value, decimalPlaces, flags, showUnits)
                   : NumberToString(value, /*minWholeDigits=*/0, decimalPlaces, flags);
}

} // namespace

UnitNumberIOTextFormatter::~UnitNumberIOTextFormatter() = default;

void EvaluateUnitExpression(const UTF16String& text, NumberEditUnit unit, NumberFormatFlags formatFlags,
                            int decimalPlaces, double fallback, double maximum, double minimum, bool showUnits,
                            bool fallbackInBase, UTF16String& outText, double& outValue, bool& outAdjusted)
{
    const UnitHandlerRegistry& registry = UnitHandlerRegistry::Get();
    const UnitHandlerPtr handler = registry.GetUnitHandler(unit);
    const NumberEditUnit fieldUnit = handler ? unit : NumberEditUnit::NoUnit;
    const bool convertsFromBase = handler && handler->CanConvertFromBase();

    double value = fallback;
    const bool parsed = registry.CalculateToBaseUnit(text, fieldUnit, fallback, value);
    outAdjusted = !parsed;
    if (!parsed)
        value = fallback;
    if (convertsFromBase && (fallbackInBase || parsed))
        value = handler->FromBaseUnit(value);

    if (std::isnan(value)) {
        value = convertsFromBase ? handler->FromBaseUnit(fallback) : fallback;
        outAdjusted = true;
    }
    if (value > maximum) {
        value = maximum;
        outAdjusted = true;
    } else if (value < minimum) {
        value = minimum;
        outAdjusted = true;
    }
    if (RoundsAtLimits(fieldUnit))
        value = RoundAtLimit(value, maximum, minimum, decimalPlaces);

    outText = FormatValue(handler, value, decimalPlaces, formatFlags, showUnits);
    outValue = value;
}

// Construction

template <class B>
UI_UnitNumberBaseT<B>::UI_UnitNumberBaseT(Options options) : mOptions(options)
{
    Init();
}

template <class B>
UI_UnitNumberBaseT<B>::UI_UnitNumberBaseT(const UI_NumberData& model, Options options) : B(model), mOptions(options)
{
    Init();
}

template <class B>
void UI_UnitNumberBaseT<B>::Init()
{
    SetIncrementsForUnits();
    if (mOptions.Test(kStepper)) {
        mStepper = MakeRef<UI_Stepper>();
        mStepper->UI_Show(true);
        mStepper->SetUpCallback(mCallbacks.Hold<void()>([this] { OnUpButton(); }));
        mStepper->SetDownCallback(mCallbacks.Hold<void()>([this] { OnDownButton(); }));
    }
    if (mOptions.Test(kPopupList)) {
        mPopupList = MakeRef<UI_PopupButton>();
        mPopupList->UI_Show(true);
        // Choosing the chosen preset again is no change, unless the host asks for always.
        mPopupList->SetPreShowMenuCallback({});
        mPopupList->NotifyWhenChanged(HoldListener<UI_ControlMessage>(
            mCallbacks, [this](UI_ControlMessage* message) { PopupListChanged(message); }));
    }
    mUnitsChangeListener =
        mCallbacks.Hold<void(CustomNumberEditUnit)>([this](CustomNumberEditUnit unit) { UpdateCustomUnit(unit); });
}

template <class B>
UI_UnitNumberBaseT<B>::~UI_UnitNumberBaseT()
{
    try {
        RemoveCustomUnitNotifier();
    } catch (...) {
    }
    // A host may still hold the stepper: it must not call a dead field.
    if (mStepper) {
        mStepper->SetUpCallback(UI_Stepper::StepHandler());
        mStepper->SetDownCallback(UI_Stepper::StepHandler());
    }
}

template <class B>
void UI_UnitNumberBaseT<B>::UI_SetNodeID(const StdString& id)
{
    UI_Node::UI_SetNodeID(id);
    if (mStepper)
        mStepper->UI_SetNodeID(id + kNodeStepperSuffix);
    if (mPopupList)
        mPopupList->UI_SetNodeID(id + kNodePopupListSuffix);
}

// Units

template <class B>
void UI_UnitNumberBaseT<B>::SetUnits(NumberEditUnit unit)
{
    RemoveCustomUnitNotifier();
    mFollowsCustomUnit = false;
    SetUnitHelper(unit);
}

template <class B>
void UI_UnitNumberBaseT<B>::SetBaseUnits(NumberEditUnit unit)
{
    if (unit == NumberEditUnit::Point)
        mBaseUnits = unit;
}

template <class B>
void UI_UnitNumberBaseT<B>::SetCustomBaseUnits(CustomNumberEditUnit unit)
{
    SetBaseUnits(UnitHandlerRegistry::Get().GetNativeUnit(unit));
}

template <class B>
void UI_UnitNumberBaseT<B>::SetCustomUnit(CustomNumberEditUnit unit)
{
    if (mFollowsCustomUnit && unit == mCustomUnit)
        return;
    const KeepAlive alive(this);
    mCustomUnit = unit;
    mFollowsCustomUnit = unit != CustomNumberEditUnit::None;
    SetUnitHelper(UnitHandlerRegistry::Get().GetNativeUnit(unit));
    if (mFollowsCustomUnit)
        UnitHandlerRegistry::Get().RegisterNotifyUnitsChange(mUnitsChangeListener, unit);
    else
        RemoveCustomUnitNotifier();
}

template <class B>
void UI_UnitNumberBaseT<B>::UpdateCustomUnit(CustomNumberEditUnit unit)
{
    mCustomUnit = unit;
    SetUnitHelper(UnitHandlerRegistry::Get().GetNativeUnit(unit));
}

template <class B>
void UI_UnitNumberBaseT<B>::RemoveCustomUnitNotifier()
{
    UnitHandlerRegistry::Get().DeregisterNotifyUnitsChange(mUnitsChangeListener);
}

template <class B>
void UI_UnitNumberBaseT<B>::SetUnitHelper(NumberEditUnit unit)
{
    const double value = GetValue();
    const double minimum = GetMinValue();
    const double maximum = GetMaxValue();
    if (unit == mUnits)
        return;

    const KeepAlive alive(this);
    const ScValue changing(mChangingUnits, true);
    mUnits = unit;
    SetIncrementsForUnits();
    // Straight into the model: a blank field stays blank and a special value stays shown.
    const auto toDisplay = [this](double limit) { return IsOpenLimit(limit) ? limit : GetValueInDisplayUnits(limit); };
    this->mNumberData.SetMinMaxValue(toDisplay(minimum), toDisplay(maximum), GetValueInDisplayUnits(value));
    DisplayUnitsChanged();
}

template <class B>
void UI_UnitNumberBaseT<B>::SetDecimalPlaces(int count)
{
    const int before = B::GetDecimalPlaces();
    B::SetDecimalPlaces(count);
    if (B::GetDecimalPlaces() != before)
        SetIncrementsForUnits();
}

// Values

template <class B>
double UI_UnitNumberBaseT<B>::GetValueInDisplayUnits(double points) const
{
    return ConvertUnits(points, mBaseUnits, mUnits);
}

template <class B>
double UI_UnitNumberBaseT<B>::ToBase(double displayValue) const
{
    return ConvertUnits(displayValue, mUnits, mBaseUnits);
}

template <class B>
double UI_UnitNumberBaseT<B>::GetValue() const
{
    return ToBase(B::GetValue());
}

template <class B>
void UI_UnitNumberBaseT<B>::SetValue(double value)
{
    SetValueInDisplayUnits(GetValueInDisplayUnits(value));
}

template <class B>
void UI_UnitNumberBaseT<B>::SetValueInDisplayUnits(double value)
{
    const KeepAlive alive(this);
    B::SetValue(value);
    SelectPopupListItemFromText();
    // Ending a special state with the number unchanged shows the number again.
    if (SendSpecialStateChange(kNoSpecialState) && B::IsValueKnown()) {
        UTF16String text;
        GetStringFromValue(text);
        SetText(text);
        SelectPopupListItemFromText();
    }
}

template <class B>
double UI_UnitNumberBaseT<B>::GetMinValue() const
{
    const double minimum = B::GetMinValue();
    return IsOpenLimit(minimum) ? minimum : ToBase(minimum);
}

template <class B>
void UI_UnitNumberBaseT<B>::SetMinValue(double minimum)
{
    B::SetMinValue(IsOpenLimit(minimum) ? minimum : GetValueInDisplayUnits(minimum));
}

template <class B>
double UI_UnitNumberBaseT<B>::GetMaxValue() const
{
    const double maximum = B::GetMaxValue();
    return IsOpenLimit(maximum) ? maximum : ToBase(maximum);
}

template <class B>
void UI_UnitNumberBaseT<B>::SetMaxValue(double maximum)
{
    B::SetMaxValue(IsOpenLimit(maximum) ? maximum : GetValueInDisplayUnits(maximum));
}

template <class B>
void UI_UnitNumberBaseT<B>::SetValueUnknown()
{
    B::SetValueUnknown();
    if (mPopupList)
        mPopupList->SetValueUnknown();
}

template <class B>
void UI_UnitNumberBaseT<B>::SetPopupValueUnknown()
{
    if (mPopupList)
        mPopupList->SetValueUnknown();
}

// Stepping

template <class B>
void UI_UnitNumberBaseT<B>::SetIncrementsForUnits()
{
    UnitIncrements increments = mNoUnitIncrements;
    if (mUnits != NumberEditUnit::NoUnit && mBaseUnits != NumberEditUnit::NoUnit) {
        if (const UnitHandlerPtr handler = HandlerFor(mUnits))
            increments = handler->GetIncrements(B::GetDecimalPlaces());
    }
    UI_NumberData& model = this->mNumberData;
    model.SetIncrement(increments.increment);
    model.SetShiftModifierIncrement(increments.shift);
    model.SetCmdModifierIncrement(increments.cmd);
    model.SetOptionModifierIncrement(increments.option);
}

template <class B>
void UI_UnitNumberBaseT<B>::SetIncrement(double increment)
{
    if (mUnits == NumberEditUnit::NoUnit || mBaseUnits == NumberEditUnit::NoUnit)
        mNoUnitIncrements.increment = increment;
    this->mNumberData.SetIncrement(increment);
}

template <class B>
double UI_UnitNumberBaseT<B>::GetIncrement() const
{
    const bool hasUnits = mUnits != NumberEditUnit::NoUnit && mBaseUnits != NumberEditUnit::NoUnit;
    return hasUnits ? this->mNumberData.GetIncrement() : mNoUnitIncrements.increment;
}

template <class B>
void UI_UnitNumberBaseT<B>::IncrementValue(double amount, ModKeys modKeys, bool widenDecimals)
{
    const KeepAlive alive(this);
    if (IsSpecialValueSelected()) {
        SetSpecialValue(kNoSpecialState);
        // Out of a special value, up starts from the minimum and down from the maximum, unless that limit is open.
        const double limit = amount < 0 ? GetMaxValue() : GetMinValue();
        if (!IsOpenLimit(limit))
            SetValue(limit);
        else
            SetValue(GetValue());
    }
    if constexpr (std::is_same_v<B, UI_NumberEdit>)
        B::IncrementValue(amount, modKeys, widenDecimals, /*notify=*/false, UI_NumberEdit::ChangeType::Step);
    else
        B::IncrementValue(amount, modKeys, widenDecimals);
}

template <class B>
void UI_UnitNumberBaseT<B>::OnStep(double amount)
{
    typename B::ScBeginAndEndInteractiveChange change(this);
    const ModKeys modKeys = utility::GetCurrentModKeys();
    IncrementValue(amount, modKeys, /*widenDecimals=*/false);
    B::ContinueInteractiveChange(modKeys);
    B::SendValueChangedMessage();
    change.Finish();
}

// Text

template <class B>
void UI_UnitNumberBaseT<B>::RunInputTextFormatter(UTF16String& text) const
{
    if (mTextFormatter)
        mTextFormatter->FormatInputText(text);
}

template <class B>
void UI_UnitNumberBaseT<B>::RunOutputTextFormatter(UTF16String& text) const
{
    if (mTextFormatter)
        mTextFormatter->FormatOutputText(text);
}

template <class B>
bool UI_UnitNumberBaseT<B>::GetStringFromValue(UTF16String& out) const
{
    return UpdateFromValue(B::GetValue(), out);
}

template <class B>
bool UI_UnitNumberBaseT<B>::UpdateFromValue(double displayValue, UTF16String& out) const
{
    if (std::isnan(displayValue) && B::GetAllowEmptyNumberField()) {
        out = B::GetUnknownStateText();
        return true;
    }
    out = FormatValue(HandlerFor(mUnits), displayValue, B::GetDecimalPlaces(), B::GetFormatFlags(), mShowUnits);
    return true;
}

template <class B>
bool UI_UnitNumberBaseT<B>::UpdateFromString(const UTF16String& text, UTF16String& out)
{
    UI_NumberData& model = this->mNumberData;
    if (B::GetAllowEmptyNumberField() && text.empty()) {
        out = B::GetUnknownStateText();
        model.SetValue(kNoNumber);
        return true;
    }
    double value = 0;
    bool adjusted = false;
    EvaluateUnitExpression(text, mUnits, B::GetFormatFlags(), B::GetDecimalPlaces(), mEditStartValue,
                           model.GetMaxValue(), model.GetMinValue(), mShowUnits, /*fallbackInBase=*/true, out, value,
                           adjusted);
    const bool clamped = model.SetValue(value);
    mErrorFlag = clamped || adjusted;
    return true;
}

template <class B>
bool UI_UnitNumberBaseT<B>::GetStringFromText(UTF16String& out)
{
    const KeepAlive alive(this);
    const UTF16String text = GetText();
    const long state = SpecialValueStringToState(text, /*localized=*/true);
    // Only a listener can have changed the text meanwhile.
    const bool listenersRan = SendSpecialStateChange(state);
    const UTF16String current = listenersRan ? GetText() : text;
    if (state != kNoSpecialState) {
        out = current;
        return true;
    }
    return UpdateFromString(current, out);
}

// Special values

template <class B>
long UI_UnitNumberBaseT<B>::PushSpecialValueString(const char* key)
{
    mSpecialValueKeys.emplace_back(key ? key : "");
    return static_cast<long>(mSpecialValueKeys.size() - 1);
}

template <class B>
UTF16String UI_UnitNumberBaseT<B>::GetSpecialValueString(std::size_t index, bool localized) const
{
    if (index >= mSpecialValueKeys.size())
        throw std::out_of_range("invalid vector<T> subscript");
    const std::string& key = mSpecialValueKeys[index];
    if (localized)
        return qelcore::config::Localize(key);
    const std::size_t separator = key.find(kSpecialValueSeparator);
    return UTF8to16(separator == std::string::npos ? key : key.substr(separator));
}

template <class B>
long UI_UnitNumberBaseT<B>::SpecialValueStringToState(const UTF16String& text, bool localized) const
{
    for (std::size_t index = 0; index < mSpecialValueKeys.size(); ++index) {
        if (GetSpecialValueString(index, localized) == text)
            return static_cast<long>(index);
    }
    return kNoSpecialState;
}

template <class B>
void UI_UnitNumberBaseT<B>::SetSpecialValue(long state)
{
    if (state == mSpecialState)
        return;
    const KeepAlive alive(this);
    if (state != kNoSpecialState) {
        SetText(GetSpecialValueString(static_cast<std::size_t>(state), /*localized=*/true));
    } else if (B::IsValueKnown()) {
        UTF16String text;
        GetStringFromValue(text);
        SetText(text);
    }
    SendSpecialStateChange(state);
}

template <class B>
bool UI_UnitNumberBaseT<B>::SendSpecialStateChange(long state)
{
    const bool wasUnknown = B::IsValueUnknown();
    if (wasUnknown)
        B::SetValueKnown();
    if (state != mSpecialState)
        mSpecialState = state;
    else if (!wasUnknown)
        return false;
    const KeepAlive alive(this);
    B::UI_Invalidate();
    mSpecialStateListeners.CallEach(state);
    return true;
}

// Presets

template <class B>
void UI_UnitNumberBaseT<B>::PopupListAppend(const UTF16String& text)
{
    if (!mPopupList)
        return;
    const long state = SpecialValueStringToState(text, /*localized=*/false);
    mPopupList->AddItem(state == kNoSpecialState ? text : GetSpecialValueString(static_cast<std::size_t>(state), true));
}

template <class B>
void UI_UnitNumberBaseT<B>::ClearPopupList()
{
    if (mPopupList)
        mPopupList->DeleteAllItems();
}

template <class B>
UTF16String UI_UnitNumberBaseT<B>::PopupListItemAt(int index) const
{
    return mPopupList ? mPopupList->GetItemString(index) : UTF16String();
}

template <class B>
std::size_t UI_UnitNumberBaseT<B>::PopupListItemCount() const
{
    return mPopupList ? mPopupList->Size() : 0;
}

template <class B>
bool UI_UnitNumberBaseT<B>::PopupListHasItem(const UTF16String& text) const
{
    return mPopupList && mPopupList->FindStringExact(text) >= 0;
}

template <class B>
bool UI_UnitNumberBaseT<B>::SetPopupListItemText(int index, const UTF16String& text)
{
    return mPopupList && mPopupList->SetItemString(index, text);
}

template <class B>
bool UI_UnitNumberBaseT<B>::IsItemDisabled(int index) const
{
    return mPopupList && mPopupList->IsItemDisabled(index);
}

template <class B>
void UI_UnitNumberBaseT<B>::DisableItem(int index, bool disable)
{
    if (mPopupList)
        mPopupList->DisableItem(index, disable);
}

template <class B>
void UI_UnitNumberBaseT<B>::SetAlwaysNotifyOnPopupChange(bool always)
{
    if (mPopupList)
        mPopupList->SetAlwaysNotify(always);
}

template <class B>
void UI_UnitNumberBaseT<B>::SetPopupMaxHeight(short height)
{
    if (mPopupList)
        mPopupList->SetMaxFlyoutMenuHeight(height);
}

template <class B>
void UI_UnitNumberBaseT<B>::SelectPopupListItemFromText()
{
    if (mPopupList)
        mPopupList->SetValue(mPopupList->FindStringExact(GetText()));
}

template <class B>
void UI_UnitNumberBaseT<B>::PopupListChanged(UI_ControlMessage* /*message*/)
{
    const KeepAlive alive(this);
    const UI_PopupButtonPtr list = mPopupList;
    const auto index = static_cast<unsigned long>(list->GetValue());
    if (mPopupChangeCallback) {
        const PopupChangeCallback callback = mPopupChangeCallback;
        if ((*callback)(index))
            return;
    }
    // A preset that does not parse, or a bare percentage, refers to the value shown when it was chosen.
    mEditStartValue = GetValue();
    typename B::ScBeginAndEndInteractiveChange change(this);
    const UTF16String text = PopupListItemAt(static_cast<int>(list->GetValue()));
    B::ContinueInteractiveChange(ModKeys());
    SendSpecialStateChange(SpecialValueStringToState(text, /*localized=*/true));
    SetText(text);
    if (PopupListChanged()) {
        B::SendValueChangedMessage();
        change.Finish();
    }
}

template <class B>
bool UI_UnitNumberBaseT<B>::PopupListChanged()
{
    if (!IsSpecialValueSelected()) {
        UTF16String normalised;
        UpdateFromString(GetText(), normalised);
        SetText(normalised);
    }
    return true;
}

// Focus

template <class B>
void UI_UnitNumberBaseT<B>::SetPrefersToNotRetainFocus(bool prefers)
{
    mPrefersToNotRetainFocus = prefers;
    if constexpr (std::is_same_v<B, UI_NumberEdit>) {
        B::SetLoseFocusOnPreMouse(prefers);
        if (mPopupList)
            mPopupList->SetWantsFocusOnFlyoutDismiss(!prefers);
    }
}

template <class B>
bool UI_UnitNumberBaseT<B>::UI_GainKeyboardFocus(FocusChangeReason reason)
{
    const bool keepsFocus = reason == FocusChangeReason::Advance || reason == FocusChangeReason::Programmatic;
    if (mPrefersToNotRetainFocus && !keepsFocus) {
        if (UI_Node* parent = B::UI_GetParentNode())
            parent->UI_GainKeyboardFocus(FocusChangeReason::Transferred);
        return false;
    }
    return B::UI_GainKeyboardFocus(reason);
}

template class UI_UnitNumberBaseT<UI_NumberEdit>;
template class UI_UnitNumberBaseT<UI_HotTextNumberT<UI_UnitNumberEdit>>;

} // namespace qelui::controls
