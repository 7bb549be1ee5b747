#pragma once

#include <qelui/controls/numbers/UI_UnitNumberBaseT.h>
#include <qelui/controls/sliders/UI_PopupSlider.h>

namespace qelui::controls {

/// A number field with units: the user types a value with its unit or an expression such as "1in + 2mm", which the
/// commit writes back as "27.4 mm". A text that is wrong or beyond the limits beeps once at the commit and is replaced;
/// the field shows no error colour. With kStepper a stepper stands left of the text; with kPopupSlider a button right
/// of it opens a slider over the field's limits, and with kPopupList a list button of presets stands right of it (after
/// the slider's button, when there are both).
///
/// The model follows the typing without rewriting the text. A commit sends the text edit's value-changed message. The
/// popup slider's moves set the value live and reach the field's interactive listeners as its own Begin, Continue and
/// Finish; its Finish is followed by the value-changed message twice. While a special value shows, the slider does
/// nothing.
class QELUI_API UI_UnitNumberEdit : public UI_UnitNumberBaseT<UI_NumberEdit> {
public:
    using Base = UI_UnitNumberBaseT<UI_NumberEdit>;

    static constexpr unsigned long kMaximumCharacters = 255;

    /// A field with the parts that `options` name, over a model at 0 with open limits.
    explicit UI_UnitNumberEdit(Options options = {});
    /// The same, starting from a copy of `model`.
    UI_UnitNumberEdit(const UI_NumberData& model, Options options);
    ~UI_UnitNumberEdit() override;

    /// The width that the popup slider's button takes at the field's right, in pixels.
    static constexpr float SliderButtonWidth() { return 18; }

    /// Also the line step of the popup slider, and its page step with the Shift factor. Later changes of unit or
    /// decimal places change the field's steps, not the slider's.
    virtual void SetIncrement(double increment);
    /// Whether the popup slider stops on whole numbers; nothing without one.
    void SetSnapToInteger(bool snap) override;
    /// The popup slider's slider, or null without kPopupSlider.
    boost::intrusive_ptr<UI_Slider> GetPopupSlider() const;

    UTF16String GetText() const override;
    bool SetText(const UTF16String& text) override;

    void UI_Draw(limner::Limner* limner) const override;
    void UI_LoseKeyboardFocus() override;
    bool UI_DisplaysToolTipForChild(const UI_Node*) const override { return true; }

protected:
    void UI_SizeChanged(const RectF& bounds) override;
    void TextEditChanged(UI_InteractiveControlChangedMessage* message) override;
    /// With `notify`, a changed text is reported as typed and, but during a change of unit, as a new value.
    void UpdateStringFromValue(bool notify, bool force) override;
    void DisplayUnitsChanged() override;

    /// Gives the popup slider the field's limits and value, in points, as it opens.
    void BeforePoppingSlider();
    /// The popup slider's interactive listener.
    void OnSliderChange(UI_InteractiveControlChangedMessage* message);
    /// A hook on the native field's messages; the field itself needs none.
    void UnitNumberEditTextMessageNotify(TextEditAction action, OS_EditText* field) {}

private:
    void Init();
    /// Puts the stepper, the popup slider and the preset list into the add-on areas.
    void ConstructTypeSpecefic();
    void InstallUnitNumberEditNotifications();
    void HandleTextChange(bool commit);

    UI_PopupSliderPtr mPopupSlider;
    /// The listeners on the popup slider's slider, which a host may hold longer than the field.
    HeldFunctions mSliderListeners;
};

using UI_UnitNumberEditPtr = boost::intrusive_ptr<UI_UnitNumberEdit>;

} // namespace qelui::controls
