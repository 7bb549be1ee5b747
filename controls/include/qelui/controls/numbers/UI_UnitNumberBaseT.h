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

    /// May rewrite `text`, as the user typed it, before it is evaluated.
    virtual void FormatInputText(UTF16String& text) = 0;
    /// May rewrite `text` just before the field shows it.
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

    /// The width that the stepper takes at the field's right, in pixels.
    static constexpr float StepperWidth() { return 18; }
    /// The width that the preset list's button takes at the field's right, in pixels.
    static constexpr float ListButtonWidth() { return 18; }

    /// A field with the parts that `options` name: kStepper, kPopupSlider and kPopupList.
    explicit UI_UnitNumberBaseT(Options options);
    /// The same, starting from a copy of `model`.
    UI_UnitNumberBaseT(const UI_NumberData& model, Options options);
    ~UI_UnitNumberBaseT() override;

    /// Renames the stepper and the preset list too, to the id followed by "_Stepper" and "_PopupList".
    void UI_SetNodeID(const StdString& id) override;

    // Units

    /// The unit that the field shows and takes typed values in.
    NumberEditUnit GetUnits() const { return mUnits; }
    /// Stops following the custom unit.
    void SetUnits(NumberEditUnit unit);
    /// The unit of the values that GetValue and SetValue speak: always the point.
    NumberEditUnit GetBaseUnits() const { return mBaseUnits; }
    /// The base unit is always the point: other units are ignored.
    void SetBaseUnits(NumberEditUnit unit);
    /// The same for the native unit of a custom unit.
    void SetCustomBaseUnits(CustomNumberEditUnit unit);
    /// The custom unit that the field follows; none when it follows none.
    CustomNumberEditUnit GetCustomUnit() const { return mCustomUnit; }
    /// Shows the custom unit's present unit, and follows it when the host changes it. None stops following.
    void SetCustomUnit(CustomNumberEditUnit unit);
    /// The registry calls this when the custom unit changes what it stands for.
    void UpdateCustomUnit(CustomNumberEditUnit unit);
    /// Stops hearing of the registry's changes of custom units.
    void RemoveCustomUnitNotifier();
    /// Whether the field's texts carry the unit's name.
    bool GetShowUnits() const { return mShowUnits; }
    /// Whether texts carry the unit's name. Shows when the text is next written.
    void SetShowUnits(bool show) { mShowUnits = show; }
    /// Also sets the unit's own steps again when the number of places changed.
    void SetDecimalPlaces(int count);

    // Values: in points, but for those with "InDisplayUnits". The setters send nothing.

    double GetValue() const override;
    void SetValue(double value) override;
    /// The value in the unit shown.
    double GetValueInDisplayUnits() const { return B::GetValue(); }
    /// Sets the value in the unit shown; ends a special value, and chooses the matching preset. Sends nothing.
    void SetValueInDisplayUnits(double value);
    /// The lower limit in the unit shown.
    double GetMinValueInDisplayUnits() const { return B::GetMinValue(); }
    /// The upper limit in the unit shown.
    double GetMaxValueInDisplayUnits() const { return B::GetMaxValue(); }
    /// In the unit shown.
    void SetMinValueInDisplayUnits(double minimum) { B::SetMinValue(minimum); }
    /// In the unit shown.
    void SetMaxValueInDisplayUnits(double maximum) { B::SetMaxValue(maximum); }
    /// The open limits, the lowest and the highest finite double, pass unconverted. These override the edit's
    /// accessors, and hide the plain ones of the hot text. Which of the two they do depends on the base, so they cannot
    /// say override; clang alone asks for it, by a diagnostic of its own.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#pragma clang diagnostic ignored "-Wsuggest-override"
#endif
    // NOLINTBEGIN(modernize-use-override)
    double GetMinValue() const;
    /// In points; see GetMinValue.
    void SetMinValue(double minimum);
    /// In points; an open limit passes unconverted.
    double GetMaxValue() const;
    /// In points; an open limit passes unconverted.
    void SetMaxValue(double maximum);
    // NOLINTEND(modernize-use-override)
#ifdef __clang__
#pragma clang diagnostic pop
#endif
    void SetValueUnknown() override;
    /// Only the preset list forgets which preset is chosen.
    virtual void SetPopupValueUnknown();

    // Stepping, in the display unit. A change of unit or of decimal places sets the unit's own steps again.

    /// The step of the arrow keys and stepper, in the unit shown; kept for the field without unit.
    void SetIncrement(double increment);
    /// The step in the unit shown.
    double GetIncrement() const;
    using B::IncrementValue;
    /// From a special value, up starts at the minimum and down at the maximum, or at the held value when that limit
    /// is open. New in the edit; in the hot text it overrides the stepping of its keys, wheel and scrubbing.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winconsistent-missing-override"
#pragma clang diagnostic ignored "-Wsuggest-override"
#endif
    // NOLINTNEXTLINE(modernize-use-override)
    virtual void IncrementValue(double amount, ui::ModKeys modKeys, bool widenDecimals);
#ifdef __clang__
#pragma clang diagnostic pop
#endif
    /// Stepping and typing keep the value a whole number.
    virtual void SetSnapToInteger(bool snap) = 0;

    // Text

    /// The field's text after the host's input hook.
    virtual UTF16String GetText() const = 0;
    /// Writes the text after the host's output hook; answers whether the field's text changed.
    virtual bool SetText(const UTF16String& text) = 0;
    /// Passes `text` through the host's input hook, if there is one.
    void RunInputTextFormatter(UTF16String& text) const;
    /// Passes `text` through the host's output hook, if there is one.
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
    /// The special state shown; -1 while the number shows.
    long GetValueAsSpecial() const { return mSpecialState; }
    /// Whether a special value shows in place of the number.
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
    /// Removes every preset.
    void ClearPopupList();
    /// The preset's text; empty out of range.
    UTF16String PopupListItemAt(int index) const;
    /// The number of presets.
    std::size_t PopupListItemCount() const;
    /// Whether a preset has exactly this text.
    bool PopupListHasItem(const UTF16String& text) const;
    /// Replaces the preset's text; false out of range.
    bool SetPopupListItemText(int index, const UTF16String& text);
    /// True out of range and for separators too.
    bool IsItemDisabled(int index) const;
    /// A disabled preset shows but cannot be chosen.
    void DisableItem(int index, bool disable);
    /// The opposite of DisableItem.
    void EnableItem(int index, bool enable) { DisableItem(index, !enable); }
    /// Announce also the choice of the preset that is chosen already.
    void SetAlwaysNotifyOnPopupChange(bool always);
    /// The tallest the preset menu may be, in pixels; 0 for the screen.
    void SetPopupMaxHeight(short height);
    /// Replaces the host's callback; an empty pointer removes it, a pointer to an empty function raises at a choice.
    void NotifyPopupChange(const PopupChangeCallback& callback) { mPopupChangeCallback = callback; }

    // Focus

    /// See SetPrefersToNotRetainFocus.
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

    /// `points` in the unit shown.
    double GetValueInDisplayUnits(double points) const;
    /// Gives the model the unit's own steps, with and without modifier keys, for the current places.
    void SetIncrementsForUnits();

    /// The text of the current value, in the unit shown; always true.
    bool GetStringFromValue(UTF16String& out) const;
    /// The text of `displayValue`, or the unknown-state text for NaN where the field may be empty; always true.
    bool UpdateFromValue(double displayValue, UTF16String& out) const;
    /// Takes the field's text: a special value's, or an expression, which is evaluated into the model.
    bool GetStringFromText(UTF16String& out);
    /// Evaluates `text` as an expression in the unit shown into the model, and writes the normalised text to `out`.
    /// Sets the error flag when the value had to be clamped or adjusted.
    bool UpdateFromString(const UTF16String& text, UTF16String& out);
    /// Marks the last evaluation as clamped or adjusted.
    void SetErrorFlag(bool error) { mErrorFlag = error; }
    /// Whether the last evaluation was clamped or adjusted.
    bool GetErrorFlag() const { return mErrorFlag; }
    /// The value, in points, that relative expressions such as "+2" start from.
    void SetEditStartValue(double points) { mEditStartValue = points; }
    /// True while a change of unit is converting the value and limits.
    bool IsChangingUnits() const { return mChangingUnits; }

    /// The text of the special value at `index`: as shown when `localized`, else as registered. Raises
    /// std::out_of_range past the last.
    UTF16String GetSpecialValueString(std::size_t index, bool localized) const;
    /// The registered keys of the special values, in the order of their states.
    const std::vector<std::string>& GetSpecialValueKeys() const { return mSpecialValueKeys; }
    /// Answers whether anything changed.
    bool SendSpecialStateChange(long state);

    /// The parts given at construction.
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

QELUI_EXTERN_TEMPLATE(class QELUI_API UI_UnitNumberBaseT<UI_NumberEdit>);

} // namespace qelui::controls
