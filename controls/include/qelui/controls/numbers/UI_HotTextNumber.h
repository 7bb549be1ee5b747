#pragma once

#include <qelui/controls/numbers/UI_HotTextNumberT.h>

namespace qelui::controls {

/// The hot text number that is edited with a UI_NumberEdit. UI_HotTextNumberT has its operations.
class QELUI_API UI_HotTextNumber : public UI_HotTextNumberT<UI_NumberEdit> {
public:
    UI_HotTextNumber() = default;
    /// Works on a copy of the model, but for its format flags.
    explicit UI_HotTextNumber(const UI_NumberData& model) : UI_HotTextNumberT(model) {}

    void BeginInPlaceEdit(bool beginsOwnChange, ui::FocusChangeReason reason, const UTF16String& typedText) override;

protected:
    void UpdateEditFromValue() override;
    void UpdateValueFromEdit() override;

private:
    UI_NumberEditPtr MakeEditor() const;
};

using UI_HotTextNumberPtr = boost::intrusive_ptr<UI_HotTextNumber>;

} // namespace qelui::controls
