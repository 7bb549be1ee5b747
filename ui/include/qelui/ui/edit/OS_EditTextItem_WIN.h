#pragma once

#include <qelui/platform/win32/Handles.h>
#include <qelui/ui/edit/OS_EditText.h>
#include <qelui/ui/window/OS_Window.h>

namespace qelui::controls {

class OS_EditText_WIN;
class UI_TextEdit;

/// The system's edit control as a node, inside an OS_EditText_WIN. The node tree sees each message first, and the
/// control gets what the tree leaves. It is the focus leaf while the user types.
///
/// The operations that it shares with OS_EditText are described there.
class QELUI_API OS_EditTextItem_WIN : public ui::OS_Window {
public:
    /// Raises "Unable to create edit text." without a parent window, and when the system makes no control.
    OS_EditTextItem_WIN(HWND parent, const Point32& size, EditTextFlags flags, EditTextAlignment alignment);
    ~OS_EditTextItem_WIN() override;

    /// Adds the edit style for an alignment.
    static void SetAlignment(DWORD& style, EditTextAlignment alignment);

    /// Null without a parent; raises the invalid-type-conversion error for a parent of another class.
    OS_EditText_WIN* GetEditParent();
    /// The nearest text edit above, or null. It is defined with UI_TextEdit.
    UI_TextEdit* GetParentEditNode();

    /// @name Text
    /// As OS_EditText describes them, on the native control. The limit on the number of characters is the control's
    /// own.
    ///@{
    UTF16String GetText() const;
    void SetText(const UTF16String& text);
    void AppendText(const UTF16String& text);
    void SetMaximumCharacters(unsigned long count) const;
    ///@}

    /// @name Selection
    /// As OS_EditText describes them, on the native control.
    ///@{
    TextSelection GetSelection() const;
    void SetSelection(TextSelection selection);
    void SelectAll();
    void ReplaceSelection(const wchar_t* text);
    ///@}

    /// @name Undo
    /// The control's single step of undo.
    ///@{
    bool CanUndo() const { return Send(EM_CANUNDO) != 0; }
    void Undo() { Send(EM_UNDO); }
    ///@}
    /// The control has one step of undo, and no redo.
    bool CanRedo() const { return false; }
    /// Does nothing: the control has no redo.
    void Redo() {}
    /// @name Clipboard and deleting
    /// As OS_EditText describes them, on the native control.
    ///@{
    bool CanPaste() const;
    void Paste() { Send(WM_PASTE); }
    bool CanCopy() const;
    void Copy() { Send(WM_COPY); }
    bool CanCut() const { return CanCopy(); }
    void Cut() { Send(WM_CUT); }
    bool CanDelete() const { return GetTextLength() != 0; }
    void Delete() { Send(WM_CLEAR); }
    ///@}

    /// As OS_EditText describes it: `size` in pixels.
    void SetFont(const wchar_t* name, float size, const UTF16String* style);
    /// @param height of the characters, in pixels. The control forgets its margins; see UpdateMargins.
    void SetOSFont(const wchar_t* name, long height, const UTF16String* style);
    /// Stores the margins and gives the left and right ones to the control; it has no top or bottom margin.
    void SetMargins(long left, long top, long right, long bottom);
    /// Gives the stored margins to the control again, as after a new font.
    void UpdateMargins();
    /// Has the control paint itself again, as for new colours.
    void Repaint();
    /// As OS_EditText describes them.
    ///@{
    void HoldRedraw();
    void ReleaseRedraw();
    ///@}

    /// The number of lines of the text, as the control counts them: wrapped lines included.
    virtual long GetLineCount() const;
    /// Scrolls by so many lines; upwards for a negative number.
    virtual void ScrollToLine(long lines);
    /// @name Scroll bars
    /// As OS_EditText describes them. The field keeps its scroll bar styles, so that the control goes on keeping the
    /// state of each direction, and only stops giving its bars room and paint.
    ///@{
    void HandOverScrollBars(SharedFunction<void()> listener);
    EditScrollState GetScrollState(EditScrollDirection direction) const;
    void ScrollTo(EditScrollDirection direction, long position);
    ///@}
    /// Hides what is typed behind `character`, or shows it again.
    virtual void SetPasswordMode(bool on, wchar_t character);
    /// Lets the user change the text, or not; the text can still be selected and copied.
    virtual void SetReadOnlyMode(bool on);

    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_WantsKeyboardFocus() const override { return true; }
    bool UI_WantsKeyboardFocusFromAdvance() const override { return true; }
    void CommitChangeTransaction(CommitChangeReason reason) override;

protected:
    /// Adopts an edit control and keeps its procedure.
    void AttachWindow(HWND window);

    void UI_HandleOSEvent(ui::OS_Event* event) override;
    bool UI_DispatchKeyboardCharEventToParent() override { return true; }
    void UI_FocusChanged(ui::FocusChangeReason reason) override;
    void UI_ClearKeyboardFocusWithOS() override;
    /// The control is disabled through its parent window, so that it keeps to the field's colours.
    void UI_DisabledStateChanged() override {}

private:
    /// Hands a message to the control's own procedure; 0 when the control is gone.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    std::size_t GetTextLength() const;
    /// Draws the field's cue text over the empty control that has just painted itself.
    void PaintCueText();
    void MakeRoomFor(std::size_t length);
    /// Has a multi-line control with more lines than it shows scroll by a plain vertical wheel; false when it leaves
    /// the wheel to the views around it.
    bool ScrollByWheel(const ui::MouseEvent& event);
    /// Tells the scroll listener when either direction's state differs from what it heard last.
    void ReportScrollChanges() const;

    WNDPROC mEditProcedure = nullptr;
    utility::UniqueFont mFont;
    long mLeftMargin = 1;
    long mRightMargin = 0;
    bool mFocusReported = false;
    SharedFunction<void()> mScrollListener; ///< Set while the owner shows the scroll bars.
    mutable EditScrollState mReportedScroll[2];
    int mRedrawHolds = 0;
    bool mHeldWhileVisible = false; ///< The outermost hold took the visible style away, and gives it back.
    mutable int mSendDepth = 0;     ///< The state is compared once the outermost message is done.
    bool mScrollingByWheel = false; ///< The control is handling a wheel that the tree gave it.
};

} // namespace qelui::controls
