#pragma once

#include <qelui/controls/buttons/UI_MarkButton.h>

namespace qelui::controls {

class DrawCheckBoxParams;

/// The value of a check box; Mixed stands for a selection whose items differ.
enum class CheckboxValue : int { Unchecked = 0, Checked = 1, Mixed = 2 };

/// A box that the user checks and unchecks. A new one's value is unknown, which shows as a dash, as Mixed does.
/// Each action takes the next value and then sends UI_ButtonChangedMessage; the setters send nothing.
class QELUI_API UI_Checkbox : public UI_MarkButton {
public:
    /// An unchecked box whose value is unknown, with square corners; its node id is "UI_Checkbox".
    UI_Checkbox();

    /// The side of the box, in pixels, unless set.
    static constexpr float GetDefaultCheckSize() { return kDefaultMarkSize; }

    /// Paints the box in its state, the mark in it and the label beside it.
    static void Draw(const DrawCheckBoxParams& parameters, limner::Limner* limner);
    void UI_Draw(limner::Limner* limner) const override;

    /// The value; it counts only once known.
    CheckboxValue GetValue() const { return mValue; }
    /// Makes the value known and repaints when it changes. Sends nothing.
    void SetValue(CheckboxValue value);
    /// Whether the value is Checked.
    bool IsChecked() const { return mValue == CheckboxValue::Checked; }
    /// Sets Checked or Unchecked.
    void SetChecked(bool checked) { SetValue(checked ? CheckboxValue::Checked : CheckboxValue::Unchecked); }
    /// Takes the next value, as a click does.
    void ToggleState();

    /// Whether Mixed comes after Checked.
    bool GetTriState() const { return mTriState; }
    /// Takes effect at the next action; off at first.
    void SetTriState(bool triState) { mTriState = triState; }

    /// The side of the box.
    float GetCheckSize() const { return GetMarkSize(); }
    /// In pixels; repaints when it changes.
    void SetCheckSize(float size) { SetMarkSize(size); }

    /// Without a label all of the control hits.
    bool UI_HitTest(const PointF& point) const override;

protected:
    void SendButtonChangedMessage(ui::ModKeys modKeys) override;

private:
    CheckboxValue mValue = CheckboxValue::Unchecked;
    bool mTriState = false;
};

using UI_CheckboxPtr = boost::intrusive_ptr<UI_Checkbox>;

/// What UI_Checkbox::Draw paints. The check size starts at 0.
class QELUI_API DrawCheckBoxParams : public DrawMarkButtonParameters {
public:
    /// The defaults, as for null.
    DrawCheckBoxParams() : DrawCheckBoxParams(nullptr) {}
    /// The defaults for null.
    explicit DrawCheckBoxParams(const UI_Checkbox* checkbox);

    void SetDefaults() override;

    /// The value whose mark is painted.
    CheckboxValue GetCheckboxValue() const { return mValue; }
    /// See GetCheckboxValue.
    void SetCheckboxValue(CheckboxValue value) { mValue = value; }
    /// The side of the box, in pixels.
    float GetCheckSize() const { return mCheckSize; }
    /// See GetCheckSize.
    void SetCheckSize(float size) { mCheckSize = size; }

private:
    CheckboxValue mValue = CheckboxValue::Unchecked;
    float mCheckSize = 0;
};

/// The face that is a tick or a dash, stretched over its rectangle. It takes neither offset nor colour changes.
class QELUI_API DrawCheckbox : public DrawButtonFace {
public:
    /// A tick for Checked, a dash for Mixed or an unknown value, nothing for Unchecked.
    DrawCheckbox(bool valueUnknown, CheckboxValue value) : mShownValue(valueUnknown ? CheckboxValue::Mixed : value) {}

    void DrawFace(ControlState state, const RectF& rect, const PointF& offset, limner::Limner* limner,
                  const ui::ThemePtr& theme, const ColorChangeMap* colorChanges) const override;

private:
    CheckboxValue mShownValue;
};

} // namespace qelui::controls
