#pragma once

#include <qelui/controls/buttons/UI_PictureButton.h>
#include <qelui/controls/text/UI_TextEdit.h>

namespace qelui::controls {

/// A text edit with a button at its right that empties it and sends UI_ControlChangedMessage. The button shows while
/// there is a known text.
class QELUI_API UI_ClearButtonTextEdit : public UI_TextEdit {
public:
    /// An empty field with its clear button, hidden while there is no text; `flags` are the native field's.
    explicit UI_ClearButtonTextEdit(EditTextFlags flags = {}, EditTextAlignment alignment = EditTextAlignment::Left);

    /// The button's height unless set, in pixels.
    static constexpr float GetDefaultClearButtonSize() { return 15; }
    /// How far the button's picture moves while it is down, unless set.
    static constexpr PointF GetDefaultClearButtonDownOffset() { return {1, 1}; }

    /// The button's height, from the next layout on.
    virtual void SetClearButtonSize(float size) { mClearButtonSize = size; }
    /// How far the button's picture moves while it is down.
    virtual void SetClearButtonDownOffset(const PointF& offset) { mClearButton->SetDownOffset(offset); }
    /// The button's tool tip.
    virtual void SetClearButtonToolTip(const UTF16String& text) { mClearButton->UI_SetToolTip(text); }

    /// The control's listeners to itself, which show or hide the button.
    void EditTextChanged(UI_ControlChangedMessage* message) { ShowHideButton(); }
    /// See EditTextChanged.
    void EditTextChangedInteractively(UI_InteractiveControlChangedMessage* message) { ShowHideButton(); }

protected:
    /// The button was pressed.
    virtual void ButtonChanged(UI_ButtonChangedMessage* message);
    /// Supplies the button's picture.
    virtual void GetClearButtonImage(UI_PictureSupplyMessage* request);

    /// The clear button; the control owns it.
    const UI_PictureButtonPtr& GetClearButton() const { return mClearButton; }
    /// The button's height, in pixels.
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
