#pragma once

#include <qelui/controls/numbers/UI_NumberData.h>

namespace qelui::controls {

/// A further base of the controls that hold a number: the model, and those of its settings that leave the shown text
/// as it is. UI_NumberData describes them.
class UI_NumberDataOwner {
public:
    int GetDecimalPlaces() const { return mNumberData.GetDecimalPlaces(); }
    NumberFormatFlags GetFormatFlags() const { return mNumberData.GetFormatFlags(); }

    double GetIncrement() const { return mNumberData.GetIncrement(); }
    void SetIncrement(double increment) { mNumberData.SetIncrement(increment); }

    double GetShiftModifierIncrement() const { return mNumberData.GetShiftModifierIncrement(); }
    void SetShiftModifierIncrement(double increment) { mNumberData.SetShiftModifierIncrement(increment); }
    double GetCmdModifierIncrement() const { return mNumberData.GetCmdModifierIncrement(); }
    void SetCmdModifierIncrement(double increment) { mNumberData.SetCmdModifierIncrement(increment); }
    double GetOptionModifierIncrement() const { return mNumberData.GetOptionModifierIncrement(); }
    void SetOptionModifierIncrement(double increment) { mNumberData.SetOptionModifierIncrement(increment); }

    bool GetIsShiftModifierAFactor() const { return mNumberData.GetIsShiftModifierAFactor(); }
    void SetIsShiftModifierAFactor(bool isFactor) { mNumberData.SetIsShiftModifierAFactor(isFactor); }
    bool GetIsCmdModifierAFactor() const { return mNumberData.GetIsCmdModifierAFactor(); }
    void SetIsCmdModifierAFactor(bool isFactor) { mNumberData.SetIsCmdModifierAFactor(isFactor); }
    bool GetIsOptionModifierAFactor() const { return mNumberData.GetIsOptionModifierAFactor(); }
    void SetIsOptionModifierAFactor(bool isFactor) { mNumberData.SetIsOptionModifierAFactor(isFactor); }

protected:
    explicit UI_NumberDataOwner(const UI_NumberData& model) : mNumberData(model) {}
    ~UI_NumberDataOwner() = default;

    UI_NumberData mNumberData;
};

} // namespace qelui::controls
