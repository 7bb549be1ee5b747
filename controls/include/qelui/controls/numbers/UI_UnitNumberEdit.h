#pragma once

#include <qelui/controls/numbers/UI_UnitNumberBaseT.h>

namespace qelui::controls {

/// A number field with units: the user types a value with its unit or an expression such as "1in + 2mm", which the
/// commit writes back as "27.4 mm". A text that is wrong or beyond the limits beeps once at the commit and is replaced;
/// the field shows no error colour. With kStepper a stepper stands left of the text, with kPopupList a list button of
/// presets right of it.
///
/// The model follows the typing without rewriting the text. A commit sends the text edit's value-changed message.
class QELUI_API UI_UnitNumberEdit : public UI_UnitNumberBaseT<UI_NumberEdit> {
public:
    using Base = UI_UnitNumberBaseT<UI_NumberEdit>;

    static constexpr unsigned long kMaximumCharacters = 255;

    explicit UI_UnitNumberEdit(Options options = {});
    UI_UnitNumberEdit(const UI_NumberData& model, Options options);
    ~UI_UnitNumberEdit() override;

    static constexpr float SliderButtonWidth() { return 18; }

    /// Also the step of the slider, once the field has one.
    virtual void SetIncrement(double increment) { Base::SetIncrement(increment); }
    /// For the slider, once the field has one.
    void SetSnapToInteger(bool) override {}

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

private:
    void Init();
    void HandleTextChange(bool commit);
};

using UI_UnitNumberEditPtr = boost::intrusive_ptr<UI_UnitNumberEdit>;

} // namespace qelui::controls
