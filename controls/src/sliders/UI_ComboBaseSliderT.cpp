/*
 * Joins a slider and a number field into one control with a single value. Once ShowEditBox has
 * made the field, the field holds the value that GetValue returns, and the slider shows it as far
 * as its extent allows. Listeners carry changes both ways: a moved slider writes to the field, and
 * an edited field moves the slider and passes its messages on as the control's own. A flag set
 * during field edits keeps the slider from writing back. Changing the unit rescales the slider's
 * extent by the ratio of the field's values.
 */
#include <qelui/controls/sliders/UI_ComboSliderT.h>

#include <qelui/core/config/Localizer.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>

#include <cmath>
#include <stdexcept>

// Keeping slider and field in step; the layout and the input are in ComboSliderLayout.h.

namespace qelui::controls {

using namespace ui;

namespace {

template <class E>
constexpr bool kIsHotText = std::is_same_v<E, UI_HotTextUnitNumber>;

/// The field's value before and after a change of unit differ by the rounding of the conversion at most.
constexpr double kSameValueTolerance = 1e-12;

// Two NaN values count as the same. The plain comparison comes first because equal infinities have
// a NaN difference, which would fail the tolerance test. The tolerance is relative: around 72 it
// is 7.2e-11, and a change from or to 0 is never taken for rounding.
bool IsSameValue(double before, double after)
{
    if (std::isnan(before) || std::isnan(after))
        return std::isnan(before) && std::isnan(after);
    return before == after ||
           std::abs(after - before) <= kSameValueTolerance * std::max(std::abs(before), std::abs(after));
}

} // namespace

template <class S, class E>
UI_ComboBaseSliderT<S, E>::~UI_ComboBaseSliderT() = default;

// The number field

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::ShowEditBox()
{
    const KeepAlive alive(this);
    mEdit = MakeRef<E>(typename E::Options());
    mEditBoxWidth = mEditBoxHeight = kNewEditSize;
    mEdit->UI_SetLocalRectF({0, 0, float(kNewEditSize), float(kNewEditSize)});
    mEdit->UI_SetNodeID(this->UI_GetNodeID() + "_edit");
    // The slider is asked by name, because GetValue of this class already reads from the new,
    // still unset field.
    mEdit->SetValue(UI_Slider::GetValue());
    mEdit->UI_SetMatrix(this->UI_GetMatrix());
    // The digits may have been set before the field existed; SetDigits keeps them for this moment.
    if constexpr (kIsHotText<E>)
        mEdit->SetMaxDigitsForEdit(mDigits);
    mEdit->UI_Show(true);
    mEdit->SetWantsKeyboardFocus(this->GetWantsKeyboardFocus());
    mEdit->SetSnapToInteger(this->GetSnapToIntegralValues());
    mEdit->SetFormatFlags(qelcore::utility::NumberFormat::NoTrailingZeros);
    this->ChildPushBack(mEdit);

    // The listeners come last, so that filling in the field above does not call them.
    this->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        mListeners, [this](UI_InteractiveControlChangedMessage* message) { SliderChangeNotifier(message); }));
    mEdit->NotifyWhenChanged(HoldListener<UI_ControlChangedMessage>(
        mListeners, [this](UI_ControlChangedMessage* message) { EditValueChangeNotifier(message); }));
    mEdit->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        mListeners, [this](UI_InteractiveControlChangedMessage* message) { EditChangeNotifier(message); }));
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::SetDecimalPlaces(int count)
{
    // Like most setters of the field below, this does nothing before ShowEditBox, and the setting
    // is not kept for later.
    if (mEdit)
        mEdit->SetDecimalPlaces(count);
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::SetDigits(const int& digits)
{
    mDigits = digits;
    if constexpr (kIsHotText<E>) {
        if (mEdit)
            mEdit->SetMaxDigitsForEdit(mDigits);
    }
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::SetFormatFlags(NumberFormatFlags flags)
{
    if (mEdit)
        mEdit->SetFormatFlags(flags);
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::SetIncrement(double increment)
{
    if (mEdit)
        mEdit->SetIncrement(increment);
}

template <class S, class E>
double UI_ComboBaseSliderT<S, E>::GetIncrement() const
{
    return mEdit ? mEdit->GetIncrement() : 0;
}

template <class S, class E>
float UI_ComboBaseSliderT<S, E>::GetFontSize() const
{
    return mEdit ? mEdit->GetFontSize() : 0;
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::SetBaseUnits(NumberEditUnit unit)
{
    if (mEdit)
        mEdit->SetBaseUnits(unit);
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::SetEditBoxMinMax(double minimum, double maximum)
{
    if (!mEdit)
        return;
    // Only the field's limits change here, so it may accept numbers beyond the slider's extent;
    // SetExtent sets both.
    const KeepAlive alive(this);
    mEdit->SetMinValue(minimum);
    mEdit->SetMaxValue(maximum);
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::GetEditBoxMinMax(double& minimum, double& maximum) const
{
    minimum = mEdit ? mEdit->GetMinValue() : 0;
    maximum = mEdit ? mEdit->GetMaxValue() : 0;
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::SetEditSuffix(const UTF16String& suffix)
{
    // The choice is made at compile time: a unit number field throws even if no field has been
    // shown yet, while a hot text without a field ignores the suffix.
    if constexpr (kIsHotText<E>) {
        if (!mEdit)
            return;
        mEdit->SetTextLabel(suffix.c_str());
        mEditSuffix = suffix;
    } else {
        throw std::runtime_error("Invalid call for unit edit number!");
    }
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::SetSnapToInt(SnapWidgetToInt kind, bool snap)
{
    const KeepAlive alive(this);
    switch (kind) {
    case SnapWidgetToInt::Edit:
        if (mEdit)
            mEdit->SetSnapToInteger(snap);
        break;
    case SnapWidgetToInt::Slider:
        this->SetSnapToIntegralValues(snap);
        break;
    case SnapWidgetToInt::Both:
        this->SetSnapToIntegralValues(snap);
        if (mEdit)
            mEdit->SetIncrement(snap ? 1.0 : 0.0);
        break;
    default:
        break;
    }
}

// Labels

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::SetMiniLabelText(UI_StaticTextPtr& label, const UTF16String& text)
{
    const KeepAlive alive(this);
    const UTF16String shown = qelcore::config::LocalizeIfKey(text);
    // The caller's pointer is filled on first use and the same label is reused afterwards, so the
    // font size is applied only when the label is created.
    if (!label) {
        label = MakeRef<UI_StaticText>();
        label->UI_Show(true);
        label->SetCustomFontSize(mMiniLabelFontSize);
        this->ChildPushBack(label);
    }
    label->SetValue(shown);
}

// Units

template <class S, class E>
template <class Change>
void UI_ComboBaseSliderT<S, E>::ChangeUnits(Change change)
{
    if (!mEdit)
        return;
    const KeepAlive alive(this);
    // A second reference keeps the field alive should a callback during the change replace or drop
    // it.
    const EPtr edit = mEdit;
    const double before = edit->GetValue();
    change(*edit);
    const double after = edit->GetValue();
    // If the number stayed the same but for rounding, the slider is left alone, which avoids
    // needless drift of its extent.
    if (IsSameValue(before, after))
        return;
    // If the field goes from 1 to 72, the factor is 72 and an extent of 0 to 10 becomes 0 to 720.
    // A value of 0 or NaN gives no usable ratio, so the extent then stays as it is.
    if (before != 0 && !std::isnan(before) && !std::isnan(after))
        ScaleSliderExtents(after / before);
    // This has to follow the scaling, or 72 would be clamped to the old maximum of 10.
    SetSliderValue(after);
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::SetUnits(NumberEditUnit unit)
{
    ChangeUnits([unit](E& edit) { edit.SetUnits(unit); });
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::SetCustomUnit(CustomNumberEditUnit unit)
{
    ChangeUnits([unit](E& edit) { edit.SetCustomUnit(unit); });
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::SetShowUnits(bool show)
{
    ChangeUnits([show](E& edit) { edit.SetShowUnits(show); });
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::ScaleSliderExtents(double factor)
{
    const auto [minimum, maximum] = this->GetExtent();
    const double scaledMinimum = minimum * factor;
    const double scaledMaximum = maximum * factor;
    // An extent that overflows would leave the thumb nowhere.
    if (!std::isfinite(scaledMinimum) || !std::isfinite(scaledMaximum))
        return;
    const KeepAlive alive(this);
    this->SetPageSize(scaledMaximum - scaledMinimum);
    // The base version is named because SetExtent of this class would also overwrite the field's
    // limits.
    UI_SliderT<double>::SetExtent({scaledMinimum, scaledMaximum});
}

// Value

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::SetSliderValue(double value)
{
    const auto [minimum, maximum] = this->GetExtent();
    // With an extent of 0 to 100, a value of 120 puts the slider at 100. NaN fails both
    // comparisons and is passed on unchanged.
    UI_Slider::SetValue(minimum > value ? minimum : value > maximum ? maximum : value);
}

template <class S, class E>
double UI_ComboBaseSliderT<S, E>::GetValue() const
{
    // The field wins because it can hold a number outside the slider's extent, which the slider
    // itself would report clamped.
    return mEdit ? mEdit->GetValue() : UI_Slider::GetValue();
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::SetValue(double value)
{
    const KeepAlive alive(this);
    SetSliderValue(value);
    // The field is given the unclamped value. The local reference keeps it alive while its setter
    // runs.
    if (const EPtr edit = mEdit)
        edit->SetValue(value);
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::SetValueUnknown()
{
    const KeepAlive alive(this);
    if (const EPtr edit = mEdit)
        edit->SetValueUnknown();
    UI_ControlView::SetValueUnknown();
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::SetExtent(std::pair<double, double> extent)
{
    const KeepAlive alive(this);
    UI_SliderT<double>::SetExtent(extent);
    if (const EPtr edit = mEdit) {
        edit->SetMinValue(extent.first);
        edit->SetMaxValue(extent.second);
    }
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::UI_DisabledStateChanged()
{
    const KeepAlive alive(this);
    S::UI_DisabledStateChanged();
    if (mStateChangeCallback) {
        const boost::function<void()> callback = mStateChangeCallback; // It may replace itself.
        callback();
    }
}

// Keeping slider and field in step

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::SliderChangeNotifier(UI_InteractiveControlChangedMessage* message)
{
    // The slider is following the field here. Writing its value back would replace a typed 120 by
    // the clamped 100.
    if (mInEditChange)
        return;
    const KeepAlive alive(this);
    const boost::intrusive_ptr<UI_ComboBaseSliderT> control =
        utility::CheckedDynamicCast<UI_ComboBaseSliderT>(message->GetControl());
    // GetValue of this class would return the field's old number, so the slider's own value is
    // read instead.
    const double value = control->UI_Slider::GetValue();
    // NaN differs from everything, itself too.
    if (const EPtr edit = mEdit; edit && !(edit->GetValue() == value))
        edit->SetValue(value);
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::EditChangeNotifier(UI_InteractiveControlChangedMessage* message)
{
    const KeepAlive alive(this);
    // The flag has to be up before the slider moves, and it stays up while the message is
    // forwarded.
    const ScValue inEditChange(mInEditChange, true);
    const boost::intrusive_ptr<E> edit = utility::CheckedDynamicCast<E>(message->GetControl());
    // Only a Continue message moves the slider; the other kinds are just forwarded.
    if (message->GetChangeMessage() == ChangeMessage::Continue)
        SetSliderValue(edit->GetValue());
    this->ForwardInteractiveControlMessageFromChild(message);
}

template <class S, class E>
void UI_ComboBaseSliderT<S, E>::EditValueChangeNotifier(UI_ControlChangedMessage* message)
{
    const KeepAlive alive(this);
    const boost::intrusive_ptr<E> edit = utility::CheckedDynamicCast<E>(message->GetControl());
    // An unknown field has no number to give the slider, so the control is marked unknown
    // directly, without touching the field again.
    if (edit->IsValueKnown())
        SetSliderValue(edit->GetValue());
    else
        UI_ControlView::SetValueUnknown();
    // Sent last, so that listeners find slider and field already in agreement.
    this->SendValueChangedMessage();
}

} // namespace qelui::controls

#include "ComboSliderLayout.h"

namespace qelui::controls {

// An explicit instantiation covers only members defined before it, so these lines must stay below
// the include of ComboSliderLayout.h. Any new pairing of slider and field needs its own line here.
template class UI_ComboBaseSliderT<UI_Slider, UI_UnitNumberEdit>;
template class UI_ComboBaseSliderT<UI_ColorRamp, UI_UnitNumberEdit>;
template class UI_ComboBaseSliderT<UI_Slider, UI_HotTextUnitNumber>;
template class UI_ComboBaseSliderT<UI_ColorRamp, UI_HotTextUnitNumber>;

// The two finished kinds

UI_ComboSliderT<0>::~UI_ComboSliderT() = default;

void UI_ComboSliderT<0>::UI_Draw(limner::Limner* limner) const
{
    NoteDrawnUnmeasured();
    DrawSliderParameters parameters(this);
    parameters.SetRectF(GetSlideableDrawRect(kTrackInset));
    DrawSlider(parameters, limner);
    // The track has just been drawn with its own rectangle, so this goes straight to the node's
    // drawing and not through the slider's, which would bring in the slider's drawing again.
    UI_Node::UI_Draw(limner);
}

UI_ComboSliderT<1>::~UI_ComboSliderT() = default;

void UI_ComboSliderT<1>::UI_Draw(limner::Limner* limner) const
{
    UI_ComboBaseSliderT::UI_Draw(limner);
}

} // namespace qelui::controls
