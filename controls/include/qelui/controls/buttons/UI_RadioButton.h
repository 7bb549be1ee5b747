#pragma once

#include <qelui/controls/buttons/UI_MarkButton.h>

namespace qelui::controls {

class DrawRadioButtonParams;

enum class RadioValue : int { Off = 0, On = 1 };

/// One choice among several; a UI_RadioGroup turns the others off. Each action turns it on and then sends
/// UI_ButtonChangedMessage, also when it was on already.
class QELUI_API UI_RadioButton : public UI_MarkButton {
public:
    /// Its value is unknown, which looks like off.
    UI_RadioButton();
    UI_RadioButton(const UTF16String& text, RadioValue value);

    static constexpr float GetDefaultButtonSize() { return kDefaultMarkSize; }

    static void Draw(const DrawRadioButtonParams& parameters, limner::Limner* limner);
    void UI_Draw(limner::Limner* limner) const override;

    RadioValue GetValue() const { return mValue; }
    /// Sends nothing, so the other buttons of its group stay as they are: see UI_RadioGroup::SetIndex.
    void SetValue(RadioValue value);

    /// The circle's diameter. It is drawn no larger than the control is high.
    float GetButtonSize() const { return GetMarkSize(); }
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
    DrawRadioButtonParams() : DrawRadioButtonParams(nullptr) {}
    /// The defaults for null.
    explicit DrawRadioButtonParams(const UI_RadioButton* button);

    void SetDefaults() override;

    RadioValue GetRadioValue() const { return mValue; }
    void SetRadioValue(RadioValue value) { mValue = value; }
    float GetButtonSize() const { return mButtonSize; }
    void SetButtonSize(float size) { mButtonSize = size; }

private:
    RadioValue mValue = RadioValue::Off;
    float mButtonSize = 0;
};

} // namespace qelui::controls
