#pragma once

#include <qelui/platform/win32/Handles.h>
#include <qelui/ui/edit/OS_EditTextT.h>

namespace qelui::controls {

class OS_EditTextItem_WIN;

/// The edit field on Windows: a borderless window around the system's edit control, which is its only child. An edit
/// control reports to its parent window and asks it for colours, which is what this window is for.
///
/// The window is born as a hidden message-only popup, so that no top-level window is made for it, and becomes a child
/// window once the node is put under a window node.
class QELUI_API OS_EditText_WIN : public OS_EditTextT<ui::OS_Window> {
public:
    /// Raises "Unable to create edit text." when the system makes no window.
    OS_EditText_WIN(EditTextFlags flags, EditTextAlignment alignment);
    ~OS_EditText_WIN() override;

    UTF16String GetText() const override;
    void SetText(const UTF16String& text) override;
    void AppendText(const UTF16String& text) override;
    void SetMaximumCharacters(unsigned long count) const override;

    TextSelection GetSelection() const override;
    void SetSelection(TextSelection selection) override;
    void SelectAll() override;
    void ReplaceSelection(const wchar_t* text) override;

    bool CanUndo() const override;
    void Undo() override;
    bool CanRedo() const override;
    void Redo() override;
    bool CanPaste() const override;
    void Paste() override;
    bool CanCopy() const override;
    void Copy() override;
    bool CanCut() const override;
    void Cut() override;
    bool CanDelete() const override;
    void Delete() override;

    void SetFont(const wchar_t* name, float size, const UTF16String* style) override;
    void SetColors(const limner::ColorRGBA& text, const limner::ColorRGBA& background) override;
    void SetCueText(const UTF16String& text, const limner::ColorRGBA& color) override;
    void SetMargins(long left, long top, long right, long bottom) override;
    void ScrollToEnd() override;
    void ScrollToBegin() override;
    void HoldRedraw() override;
    void ReleaseRedraw() override;
    void HandOverScrollBars(SharedFunction<void()> listener) override;
    EditScrollState GetScrollState(EditScrollDirection direction) const override;
    void ScrollTo(EditScrollDirection direction, long position) override;

    void UI_SetLocalRect(const Rect32& rect) override;
    void UI_SynchronizeParent() override;
    void UI_SetToolTip(const UTF16String& text, long width = 0) override;

    bool UI_WantsKeyboardFocusFromAdvance() const override { return true; }
    /// Hands the focus to the edit control and selects all its text.
    bool UI_GainKeyboardFocus(ui::FocusChangeReason reason) override;

protected:
    /// @name Native control
    /// The node of the system's edit control inside this field.
    ///@{
    OS_EditTextItem_WIN* GetItem();
    const OS_EditTextItem_WIN* GetItem() const;
    ///@}

    void SendTextEditAction(TextEditAction action) override;
    void UI_SizeChanged(const RectF& bounds) override;
    void UI_HandleOSEvent(ui::OS_Event* event) override;
    void UI_GetOSControlClipRects(OSControlClipRects* rects) const override;

private:
    friend class OS_EditTextItem_WIN;

    /// Gives a device context the field's colours, and answers the brush for the background.
    HBRUSH PrepareColors(HDC dc);

    Rect32 mRequestedRect; ///< Applied again under each new native parent.
    utility::UniqueBrush mBackgroundBrush;
    COLORREF mBrushColor = 0;
    bool mSilent = false; ///< While the field itself changes the text or its windows.
};

} // namespace qelui::controls
