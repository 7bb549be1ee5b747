#pragma once

#include <qelui/controls/buttons/UI_MarkButton.h>

namespace qelui::controls {

class DrawRadioButtonParams;

/// Whether a radio button is the chosen one.
enum class RadioValue : int { Off = 0, On = 1 };

/// One choice among several; a UI_RadioGroup turns the others off. Each action turns it on and then sends
/// UI_ButtonChangedMessage, also when it was on already.
class QELUI_API UI_RadioButton : public UI_MarkButton {
public:
    /// Its value is unknown, which looks like off.
    UI_RadioButton();
    /// A button with that label and value, which is known.
    UI_RadioButton(const UTF16String& text, RadioValue value);

    /// The circle's diameter, in pixels, unless set.
    static constexpr float GetDefaultButtonSize() { return kDefaultMarkSize; }

    /// Paints the circle in its state, the dot when on, and the label beside it.
    static void Draw(const DrawRadioButtonParams& parameters, limner::Limner* limner);
    void UI_Draw(limner::Limner* limner) const override;

    /// The value; it counts only once known.
    RadioValue GetValue() const { return mValue; }
    /// Sends nothing, so the other buttons of its group stay as they are: see UI_RadioGroup::SetIndex.
    void SetValue(RadioValue value);

    /// The circle's diameter. It is drawn no larger than the control is high.
    float GetButtonSize() const { return GetMarkSize(); }
    /// In pixels; repaints when it changes.
    void SetButtonSize(float size) { SetMarkSize(size); }

    /// The size of a button with that text in the default theme's font; without a supplier, of the circle alone.
    static PointF UI_GetRecommendedSize(const limner::SupplierInterface* supplier, const UTF16String& text,
                                        float fontSize);
    /// No lower than the default button size; (0, 0) without a label.
    PointF UI_GetRecommendedSize(limner::Limner* limner) const override;

protected:
    void SendButtonChangedMessage(ui::ModKeys modKeys) override;

private:
    explicit UI_RadioButton(TextControlFlags flags);

    RadioValue mValue = RadioValue::Off;
};

using UI_RadioButtonPtr = boost::intrusive_ptr<UI_RadioButton>;

/// What UI_RadioButton::Draw paints. The button size starts at 0.
class QELUI_API DrawRadioButtonParams : public DrawMarkButtonParameters {
public:
    /// The defaults, as for null.
    DrawRadioButtonParams() : DrawRadioButtonParams(nullptr) {}
    /// The defaults for null.
    explicit DrawRadioButtonParams(const UI_RadioButton* button);

    void SetDefaults() override;

    /// The value whose dot is painted.
    RadioValue GetRadioValue() const { return mValue; }
    /// See GetRadioValue.
    void SetRadioValue(RadioValue value) { mValue = value; }
    /// The circle's diameter, in pixels.
    float GetButtonSize() const { return mButtonSize; }
    /// See GetButtonSize.
    void SetButtonSize(float size) { mButtonSize = size; }

private:
    RadioValue mValue = RadioValue::Off;
    float mButtonSize = 0;
};

} // namespace qelui::controls
