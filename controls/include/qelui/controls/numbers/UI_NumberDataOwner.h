#pragma once

#include <qelui/controls/numbers/UI_NumberData.h>

namespace qelui::controls {

/// A further base of the controls that hold a number: the model, and those of its settings that leave the shown text
/// as it is. UI_NumberData describes them.
class UI_NumberDataOwner {
public:
    /// The decimals that the number is written with.
    int GetDecimalPlaces() const { return mNumberData.GetDecimalPlaces(); }
    /// How the number is written.
    NumberFormatFlags GetFormatFlags() const { return mNumberData.GetFormatFlags(); }

    /// The plain step.
    double GetIncrement() const { return mNumberData.GetIncrement(); }
    /// Takes effect at the next step.
    void SetIncrement(double increment) { mNumberData.SetIncrement(increment); }

    /// The Shift step, or its factor.
    double GetShiftModifierIncrement() const { return mNumberData.GetShiftModifierIncrement(); }
    /// Takes effect at the next step with Shift held.
    void SetShiftModifierIncrement(double increment) { mNumberData.SetShiftModifierIncrement(increment); }
    /// The Ctrl step, or its factor.
    double GetCmdModifierIncrement() const { return mNumberData.GetCmdModifierIncrement(); }
    /// Takes effect at the next step with Ctrl held.
    void SetCmdModifierIncrement(double increment) { mNumberData.SetCmdModifierIncrement(increment); }
    /// The Alt step, or its factor.
    double GetOptionModifierIncrement() const { return mNumberData.GetOptionModifierIncrement(); }
    /// Takes effect at the next step with Alt held.
    void SetOptionModifierIncrement(double increment) { mNumberData.SetOptionModifierIncrement(increment); }

    /// Whether the Shift increment multiplies the plain step.
    bool GetIsShiftModifierAFactor() const { return mNumberData.GetIsShiftModifierAFactor(); }
    /// Takes effect at the next step with Shift held.
    void SetIsShiftModifierAFactor(bool isFactor) { mNumberData.SetIsShiftModifierAFactor(isFactor); }
    /// Whether the Ctrl increment multiplies the plain step.
    bool GetIsCmdModifierAFactor() const { return mNumberData.GetIsCmdModifierAFactor(); }
    /// Takes effect at the next step with Ctrl held.
    void SetIsCmdModifierAFactor(bool isFactor) { mNumberData.SetIsCmdModifierAFactor(isFactor); }
    /// Whether the Alt increment multiplies the plain step.
    bool GetIsOptionModifierAFactor() const { return mNumberData.GetIsOptionModifierAFactor(); }
    /// Takes effect at the next step with Alt held.
    void SetIsOptionModifierAFactor(bool isFactor) { mNumberData.SetIsOptionModifierAFactor(isFactor); }

protected:
    /// Starts from a copy of `model`.
    explicit UI_NumberDataOwner(const UI_NumberData& model) : mNumberData(model) {}
    ~UI_NumberDataOwner() = default;

    UI_NumberData mNumberData;
};

} // namespace qelui::controls
