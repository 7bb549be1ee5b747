#pragma once

#include <qelui/controls/numbers/UI_HotTextNumberT.h>
#include <qelui/controls/numbers/UI_UnitNumberEdit.h>

namespace qelui::controls {

QELUI_EXTERN_TEMPLATE(class QELUI_API UI_HotEditControlBaseT<UI_UnitNumberEdit>);
QELUI_EXTERN_TEMPLATE(class QELUI_API UI_HotTextNumberT<UI_UnitNumberEdit>);
QELUI_EXTERN_TEMPLATE(class QELUI_API UI_UnitNumberBaseT<UI_HotTextNumberT<UI_UnitNumberEdit>>);

/// A number with units shown as hot text, such as "12 pt": scrubbed by a drag, stepped by the keys, the wheel and the
/// optional stepper at its left, and typed into a UI_UnitNumberEdit that a click or a digit opens over it. The editor
/// takes the control's unit, limits, decimals and special values.
class QELUI_API UI_HotTextUnitNumber : public UI_UnitNumberBaseT<UI_HotTextNumberT<UI_UnitNumberEdit>> {
public:
    using Base = UI_UnitNumberBaseT<UI_HotTextNumberT<UI_UnitNumberEdit>>;

    static constexpr int kDefaultMaxDigitsForEdit = 10;

    /// A number with the parts that `options` name; a stepper shows its buttons on hover.
    explicit UI_HotTextUnitNumber(Options options = {});
    ~UI_HotTextUnitNumber() override;

    /// How many digits wide the editor is, when the control has a label beside the number.
    int GetMaxDigitsForEdit() const { return mMaxDigitsForEdit; }
    /// See GetMaxDigitsForEdit.
    void SetMaxDigitsForEdit(int digits) { mMaxDigitsForEdit = digits; }

    void SetSnapToInteger(bool) override {}
    UTF16String GetText() const override;
    bool SetText(const UTF16String& text) override;

    void BeginInPlaceEdit(bool beginsOwnChange, ui::FocusChangeReason reason, const UTF16String& typedText) override;
    /// The room between the stepper and the list button of presets.
    RectF GetTextDrawableRect() const override;
    /// The shown editor's frame, or else GetTextEditRectF.
    RectF GetEditControlRectF() const override;
    /// Where the editor opens beside a label: as wide as GetMaxDigitsForEdit zeros in the control's font, at most the
    /// text's room, and 8 pixels for its frame; without a label the whole room between the buttons.
    RectF GetTextEditRectF() const;
    int GetMarginBetweenTextEditAndLabel() const override;
    /// The stepper is hit too, though it lies beside the text.
    bool UI_HitTest(const PointF& point) const override;

protected:
    void UpdateStringFromValue() override;
    void UpdateValueFromEdit() override;
    void UpdateEditFromValue() override;
    std::size_t GetInlineEditControlIndex() const override { return mInlineEditControlIndex; }
    void DisplayUnitsChanged() override;
    void StartScrubbing() override;
    void FinishScrubbing() override;
    void UI_SizeChanged(const RectF& bounds) override;

private:
    UI_UnitNumberEditPtr MakeEditor() const;
    void SetChildrenDrawStyle(UI_Stepper::StepperStyle stepperStyle, UI_PopupButton::PopupButtonStyle listStyle);

    int mMaxDigitsForEdit = kDefaultMaxDigitsForEdit;
    std::size_t mInlineEditControlIndex = 0;
};

using UI_HotTextUnitNumberPtr = boost::intrusive_ptr<UI_HotTextUnitNumber>;

} // namespace qelui::controls
