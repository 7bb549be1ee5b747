#pragma once

#include <qelui/controls/numbers/UI_NumberEdit.h>
#include <qelui/controls/pickers/UI_Stepper.h>
#include <qelui/controls/popups/UI_PopupButton.h>
#include <qelui/controls/units/UnitHandlerRegistry.h>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <limits>
#include <string>
#include <vector>

namespace qelui::controls {

/// A host's hook on the text of a unit field: it may rewrite what the user typed before it is evaluated, and what the
/// field is about to show.
class QELUI_API UnitNumberIOTextFormatter : public RefCountedObject {
public:
    ~UnitNumberIOTextFormatter() override;

    virtual void FormatInputText(UTF16String& text) = 0;
    virtual void FormatOutputText(UTF16String& text) = 0;
};

using UnitNumberIOTextFormatterPtr = boost::intrusive_ptr<UnitNumberIOTextFormatter>;

/// Evaluates a typed expression with units ("1in + 2mm", "1p6", "50%") for a field in `unit`.
///
/// A text that does not parse gives `fallback`, which is in points when `fallbackInBase` and else in `unit`; so does a
/// result that is not a number. The value is then pulled within the limits, which are in `unit`, and a value at a limit
/// is rounded to the shown decimal places towards the inside (not for picas and percentages). `outAdjusted` tells
/// whether the text was replaced or pulled in. Note the order of the limits: maximum first.
QELUI_API void EvaluateUnitExpression(const UTF16String& text, NumberEditUnit unit, NumberFormatFlags formatFlags,
                                      int decimalPlaces, double fallback, double maximum, double minimum,
                                      bool showUnits, bool fallbackInBase, UTF16String& outText, double& outValue,
                                      bool& outAdjusted);

/// Units of measure over a number control B. The host reads and writes values in points; the control shows, parses and
/// steps them in its display unit, which may follow one of the host's custom units. A field may also show special
/// values, named states such as "Auto" that stand in place of a number, and may have a stepper and a list of presets
/// beside it.
///
/// Options: kStepper makes the stepper, whose each step sends an interactive Begin, a Continue, the value-changed
/// message and a Finish. kPopupList makes the list button of presets: a chosen preset is evaluated and shown like a
/// typed text, or selects its special value, and sends Begin, Continue, the value-changed message and Finish. A
/// derived class places both.
template <class B>
class UI_UnitNumberBaseT : public B {
public:
    using Options = qelcore::utility::Flags<unsigned long>;
    using SpecialStateListener = SharedFunction<void(long)>;
    /// Asked with the chosen preset's index before the field takes it; true when the host took it over.
    using PopupChangeCallback = boost::shared_ptr<boost::function<bool(unsigned long)>>;

    static constexpr unsigned long kStepper = 1;
    static constexpr unsigned long kPopupSlider = 2;
    static constexpr unsigned long kPopupList = 4;

    static constexpr float StepperWidth() { return 18; }
    static constexpr float ListButtonWidth() { return 18; }

    explicit UI_UnitNumberBaseT(Options options);
    UI_UnitNumberBaseT(const UI_NumberData& model, Options options);
    ~UI_UnitNumberBaseT() override;

    /// Renames the stepper and the preset list too, to the id followed by "_Stepper" and "_PopupList".
    void UI_SetNodeID(const StdString& id) override;

    // Units

    NumberEditUnit GetUnits() const { return mUnits; }
    /// Stops following the custom unit.
    void SetUnits(NumberEditUnit unit);
    NumberEditUnit GetBaseUnits() const { return mBaseUnits; }
    /// The base unit is always the point: other units are ignored.
    void SetBaseUnits(NumberEditUnit unit);
    void SetCustomBaseUnits(CustomNumberEditUnit unit);
    CustomNumberEditUnit GetCustomUnit() const { return mCustomUnit; }
    /// Shows the custom unit's present unit, and follows it when the host changes it. None stops following.
    void SetCustomUnit(CustomNumberEditUnit unit);
    /// The registry calls this when the custom unit changes what it stands for.
    void UpdateCustomUnit(CustomNumberEditUnit unit);
    void RemoveCustomUnitNotifier();
    bool GetShowUnits() const { return mShowUnits; }
    /// Whether texts carry the unit's name. Shows when the text is next written.
    void SetShowUnits(bool show) { mShowUnits = show; }
    void SetDecimalPlaces(int count);

    // Values: in points, but for those with "InDisplayUnits". The setters send nothing.

    double GetValue() const override;
    void SetValue(double value) override;
    double GetValueInDisplayUnits() const { return B::GetValue(); }
    void SetValueInDisplayUnits(double value);
    double GetMinValueInDisplayUnits() const { return B::GetMinValue(); }
    double GetMaxValueInDisplayUnits() const { return B::GetMaxValue(); }
    void SetMinValueInDisplayUnits(double minimum) { B::SetMinValue(minimum); }
    void SetMaxValueInDisplayUnits(double maximum) { B::SetMaxValue(maximum); }
    /// The open limits, the lowest and the highest finite double, pass unconverted. These override the edit's
    /// accessors, and hide the plain ones of the hot text.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#pragma clang diagnostic ignored "-Wsuggest-override"
    // NOLINTBEGIN(modernize-use-override)
    double GetMinValue() const;
    void SetMinValue(double minimum);
    double GetMaxValue() const;
    void SetMaxValue(double maximum);
    // NOLINTEND(modernize-use-override)
#pragma clang diagnostic pop
    void SetValueUnknown() override;
    /// Only the preset list forgets which preset is chosen.
    virtual void SetPopupValueUnknown();

    // Stepping, in the display unit. A change of unit or of decimal places sets the unit's own steps again.

    void SetIncrement(double increment);
    double GetIncrement() const;
    using B::IncrementValue;
    /// From a special value, up starts at the minimum and down at the maximum, or at the held value when that limit
    /// is open. New in the edit; in the hot text it overrides the stepping of its keys, wheel and scrubbing.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#pragma clang diagnostic ignored "-Wsuggest-override"
    // NOLINTNEXTLINE(modernize-use-override)
    virtual void IncrementValue(double amount, ui::ModKeys modKeys, bool widenDecimals);
#pragma clang diagnostic pop
    virtual void SetSnapToInteger(bool snap) = 0;

    // Text

    /// The field's text after the host's input hook.
    virtual UTF16String GetText() const = 0;
    /// Writes the text after the host's output hook; answers whether the field's text changed.
    virtual bool SetText(const UTF16String& text) = 0;
    void RunInputTextFormatter(UTF16String& text) const;
    void RunOutputTextFormatter(UTF16String& text) const;
    /// Null removes the hook.
    void SetIOTextFormatter(UnitNumberIOTextFormatterPtr formatter) { mTextFormatter = std::move(formatter); }

    // Special values

    /// Appends a localisation key such as "$$$/Units/Auto=Auto" and answers its state.
    long PushSpecialValueString(const char* key);
    /// The first state whose text is this one; -1 for none.
    long SpecialValueStringToState(const UTF16String& text, bool localized) const;
    /// Shows the state's text in place of the number, which stays; -1 shows the number again.
    void SetSpecialValue(long state);
    long GetValueAsSpecial() const { return mSpecialState; }
    bool IsSpecialValueSelected() const { return mSpecialState != kNoSpecialState; }
    /// Called with each new special state.
    void NotifySpecialStateChange(SpecialStateListener listener) { mSpecialStateListeners.Add(std::move(listener)); }

    /// Null without kStepper. Its id is the field's followed by "_Stepper".
    const UI_StepperPtr& GetStepper() const { return mStepper; }

    // Presets: without kPopupList these do nothing and answer false, an empty text or 0.

    /// Null without kPopupList. Its id is the field's followed by "_PopupList".
    const UI_PopupButtonPtr& GetPopupList() const { return mPopupList; }
    /// A special value's unlocalised text, such as "=Auto", appends that value's shown text; any other text itself.
    void PopupListAppend(const UTF16String& text);
    void ClearPopupList();
    UTF16String PopupListItemAt(int index) const;
    std::size_t PopupListItemCount() const;
    bool PopupListHasItem(const UTF16String& text) const;
    bool SetPopupListItemText(int index, const UTF16String& text);
    bool IsItemDisabled(int index) const;
    void DisableItem(int index, bool disable);
    void EnableItem(int index, bool enable) { DisableItem(index, !enable); }
    /// Announce also the choice of the preset that is chosen already.
    void SetAlwaysNotifyOnPopupChange(bool always);
    void SetPopupMaxHeight(short height);
    /// Replaces the host's callback; an empty pointer removes it, a pointer to an empty function raises at a choice.
    void NotifyPopupChange(const PopupChangeCallback& callback) { mPopupChangeCallback = callback; }

    // Focus

    bool GetPrefersToNotRetainFocus() const { return mPrefersToNotRetainFocus; }
    /// Then the focus that a click or mnemonic asks for goes to the parent; Tab and code still focus the field.
    void SetPrefersToNotRetainFocus(bool prefers);
    bool UI_GainKeyboardFocus(ui::FocusChangeReason reason) override;
    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override
    {
        return B::UI_DoKeyboardEvent(target, event);
    }

protected:
    static constexpr long kNoSpecialState = -1;

    /// The subclass shows the value anew.
    virtual void DisplayUnitsChanged() {}
    /// The text of a chosen preset is in the field: unless it is a special value's, it is evaluated and shown
    /// normalised. False cancels the change.
    virtual bool PopupListChanged();
    /// Chooses the preset whose text is the field's, or none.
    void SelectPopupListItemFromText();

    double GetValueInDisplayUnits(double points) const;
    void SetIncrementsForUnits();

    bool GetStringFromValue(UTF16String& out) const;
    bool UpdateFromValue(double displayValue, UTF16String& out) const;
    /// Takes the field's text: a special value's, or an expression, which is evaluated into the model.
    bool GetStringFromText(UTF16String& out);
    bool UpdateFromString(const UTF16String& text, UTF16String& out);
    void SetErrorFlag(bool error) { mErrorFlag = error; }
    bool GetErrorFlag() const { return mErrorFlag; }
    void SetEditStartValue(double points) { mEditStartValue = points; }
    bool IsChangingUnits() const { return mChangingUnits; }

    UTF16String GetSpecialValueString(std::size_t index, bool localized) const;
    const std::vector<std::string>& GetSpecialValueKeys() const { return mSpecialValueKeys; }
    /// Answers whether anything changed.
    bool SendSpecialStateChange(long state);

    const Options& GetOptions() const { return mOptions; }

private:
    void Init();
    void SetUnitHelper(NumberEditUnit unit);
    double ToBase(double displayValue) const;
    /// The stepper's buttons.
    void OnUpButton() { OnStep(+1); }
    void OnDownButton() { OnStep(-1); }
    void OnStep(double amount);
    /// The preset list's value-changed listener.
    void PopupListChanged(UI_ControlMessage* message);

    UI_StepperPtr mStepper;
    UI_PopupButtonPtr mPopupList;
    Options mOptions;
    bool mChangingUnits = false;
    double mEditStartValue = 0;
    bool mErrorFlag = false;
    NumberEditUnit mUnits = NumberEditUnit::NoUnit;
    NumberEditUnit mBaseUnits = NumberEditUnit::Point;
    CustomNumberEditUnit mCustomUnit = CustomNumberEditUnit::None;
    bool mFollowsCustomUnit = false;
    bool mShowUnits = true;
    UnitIncrements mNoUnitIncrements;
    long mSpecialState = kNoSpecialState;
    bool mPrefersToNotRetainFocus = false;
    SharedFunctions<void(long)> mSpecialStateListeners;
    UnitHandlerRegistry::UnitsChangeListener mUnitsChangeListener;
    UnitNumberIOTextFormatterPtr mTextFormatter;
    std::vector<std::string> mSpecialValueKeys;
    PopupChangeCallback mPopupChangeCallback;
    HeldFunctions mCallbacks;
};

extern template class QELUI_API UI_UnitNumberBaseT<UI_NumberEdit>;

} // namespace qelui::controls
