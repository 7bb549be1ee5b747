#pragma once

#include <qelui/controls/buttons/UI_PictureButton.h>
#include <qelui/controls/text/UI_TextEdit.h>

namespace qelui::controls {

/// A text edit with a button at its right that empties it and sends UI_ControlChangedMessage. The button shows while
/// there is a known text.
class QELUI_API UI_ClearButtonTextEdit : public UI_TextEdit {
public:
    explicit UI_ClearButtonTextEdit(EditTextFlags flags = {}, EditTextAlignment alignment = EditTextAlignment::Left);

    static constexpr float GetDefaultClearButtonSize() { return 15; }
    static constexpr PointF GetDefaultClearButtonDownOffset() { return {1, 1}; }

    /// The button's height, from the next layout on.
    virtual void SetClearButtonSize(float size) { mClearButtonSize = size; }
    virtual void SetClearButtonDownOffset(const PointF& offset) { mClearButton->SetDownOffset(offset); }
    virtual void SetClearButtonToolTip(const UTF16String& text) { mClearButton->UI_SetToolTip(text); }

    /// The control's listeners to itself, which show or hide the button.
    void EditTextChanged(UI_ControlChangedMessage* message) { ShowHideButton(); }
    void EditTextChangedInteractively(UI_InteractiveControlChangedMessage* message) { ShowHideButton(); }

protected:
    /// The button was pressed.
    virtual void ButtonChanged(UI_ButtonChangedMessage* message);
    virtual void GetClearButtonImage(UI_PictureSupplyMessage* request);

    const UI_PictureButtonPtr& GetClearButton() const { return mClearButton; }
    float GetClearButtonSize() const { return mClearButtonSize; }

    void SetValueOverride(const UTF16String& text) override { ShowHideButton(); }
    void UI_SizeChanged(const RectF& bounds) override;

private:
    void ShowHideButton();

    float mClearButtonSize = GetDefaultClearButtonSize();
    UI_PictureButtonPtr mClearButton = MakeRef<UI_PictureButton>();
    HeldFunctions mListeners;
};

using UI_ClearButtonTextEditPtr = boost::intrusive_ptr<UI_ClearButtonTextEdit>;

} // namespace qelui::controls
