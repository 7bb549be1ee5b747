#pragma once

#include <qelui/controls/numbers/UI_HotEditControlBaseT.h>

namespace qelui::controls {

/// A hot text whose value is its text, which a click or Tab opens for editing. A new one is unknown until it gets a
/// text.
class QELUI_API UI_HotTextEdit : public UI_HotEditControlBaseT<UI_TextEdit> {
public:
    UI_HotTextEdit() = default;

    /// For the next editor; 0 is no limit.
    void SetMaximumCharacters(unsigned long count) { mMaximumCharacters = count; }

    void BeginInPlaceEdit(bool beginsOwnChange, ui::FocusChangeReason reason, const UTF16String& typedText) override;
    RectF GetEditControlRectF() const override { return UI_GetLocalRectF(); }

    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_WantsKeyboardFocus() const override { return true; }

protected:
    void UpdateEditFromValue() override;
    void UpdateValueFromEdit() override;
    void UpdateStringFromValue() override;

private:
    unsigned long mMaximumCharacters = 0;
};

using UI_HotTextEditPtr = boost::intrusive_ptr<UI_HotTextEdit>;

} // namespace qelui::controls
