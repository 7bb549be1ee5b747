#pragma once

#include <qelui/controls/numbers/UI_NumberEdit.h>
#include <qelui/controls/text/UI_HotText.h>

#include <functional>

namespace qelui::controls {

/// The typed text of an in-place edit that no key has begun.
inline constexpr wchar_t kNothingTyped[] = L"???";

/// A hot text that turns into a field of the class `Editor` while it is edited.
///
/// The editor is a child that lies over the text. Its edit is sent as this control's own change, and a commit is always
/// followed by UI_ControlChangedMessage. When the edit ends the editor is hidden at once and removed a second later.
/// An editor keeps the settings that the control had when it was made.
template <class Editor>
class UI_HotEditControlBaseT : public UI_HotText {
public:
    using EditorPtr = boost::intrusive_ptr<Editor>;

    /// Opens an editor and gives it the focus. An earlier one is dropped without a message.
    /// @param beginsOwnChange false when this control has sent Begin already.
    /// @param typedText what the editor starts with, or kNothingTyped for the value.
    virtual void BeginInPlaceEdit(bool beginsOwnChange, ui::FocusChangeReason reason, const UTF16String& typedText) = 0;
    /// Whether an editor is open and shown.
    virtual bool IsEditingInPlace() const;
    /// The editor, open or waiting for its removal. Without one, null or std::runtime_error.
    virtual EditorPtr GetInlineEditControl(bool allowNull) const;
    /// Whether the value was unknown when the last edit began.
    bool GetWasStateUnknownBeforeEdit() const { return mWasUnknownBeforeEdit; }

    /// Whether the value follows the editor at each change, or only when the edit is committed.
    bool GetWantsInPlaceLiveUpdate() const { return mLiveUpdate; }
    /// Takes effect at the next edit; on at first.
    void SetWantsInPlaceLiveUpdate(bool wants) { mLiveUpdate = wants; }
    /// Whether the editor covers the label too, or only GetEditControlRectF.
    bool GetOverwritePostLabel() const { return mOverwritePostLabel; }
    /// Takes effect when the next editor opens; on at first.
    void SetOverwritePostLabel(bool overwrite) { mOverwritePostLabel = overwrite; }
    /// Where an editor goes when it does not cover the label.
    virtual RectF GetEditControlRectF() const = 0;

    /// The flags that new editors get.
    EditTextFlags GetEditTextFlags() const { return mEditTextFlags; }
    /// Takes effect when the next editor opens.
    void SetEditTextFlags(EditTextFlags flags) { mEditTextFlags = flags; }
    /// The radius of the editor's corners, in pixels; 0 at first.
    virtual float GetCornerRadius() const { return mCornerRadius; }
    /// Repaints when it changes.
    virtual void SetCornerRadius(float radius) { SetAndInvalidate(mCornerRadius, radius); }
    /// Only stored here, for derived classes whose editor may be left empty.
    bool GetAllowEmptyNumberField() const { return mAllowEmptyNumberField; }
    /// See GetAllowEmptyNumberField.
    void SetAllowEmptyNumberField(bool allow) { mAllowEmptyNumberField = allow; }

    /// What is shown when the value next becomes unknown.
    UTF16String GetUnknownStateText() const { return mUnknownStateText; }
    /// A value that is unknown now takes the text and becomes known.
    void SetUnknownStateText(const UTF16String& text);

    bool UI_HitTest(const PointF& point) const override;
    /// Tab opens the editor.
    bool UI_GainKeyboardFocus(ui::FocusChangeReason reason) override;
    bool UI_DoTimerNotify(long timerID) override;

protected:
    /// A control without editor.
    UI_HotEditControlBaseT();

    /// Puts the value into the open editor.
    virtual void UpdateEditFromValue() = 0;
    /// Takes the editor's text as the value.
    virtual void UpdateValueFromEdit() = 0;
    /// Brings the shown text up to date.
    virtual void UpdateStringFromValue() = 0;

    /// The frame of every BeginInPlaceEdit.
    /// @param make answers a new editor, set up and placed.
    /// @param start gives the editor its first text and selection, once it has the focus; unless a listener has closed
    /// it by then.
    void OpenEditor(bool beginsOwnChange, ui::FocusChangeReason reason, const std::function<EditorPtr()>& make,
                    const std::function<void(Editor&)>& start);
    /// Where a new editor goes.
    RectF GetEditorFrame() const { return mOverwritePostLabel ? GetTextDrawableRect() : GetEditControlRectF(); }
    /// The editor's interactive listener.
    virtual void EditControlChanged(UI_InteractiveControlChangedMessage* message, bool beginsOwnChange);
    /// The editor's place among the children.
    virtual std::size_t GetInlineEditControlIndex() const { return 0; }
    /// @param alwaysRemoveTimer even when there is no editor.
    void RemoveInPlaceEditControl(bool alwaysRemoveTimer);

    void KnownValueStateChanged() override;

private:
    void EndInPlaceEdit(UI_InteractiveControlChangedMessage* message);

    UTF16String mUnknownStateText;
    EditTextFlags mEditTextFlags;
    float mCornerRadius = 0;
    long mRemovalTimerID;
    bool mOverwritePostLabel = true;
    bool mLiveUpdate = true;
    bool mAllowEmptyNumberField = false;
    bool mWasUnknownBeforeEdit = false;
    HeldFunctions mEditorListener; ///< From when the editor is built until its edit ends.
};

QELUI_EXTERN_TEMPLATE(class QELUI_API UI_HotEditControlBaseT<UI_TextEdit>);
QELUI_EXTERN_TEMPLATE(class QELUI_API UI_HotEditControlBaseT<UI_NumberEdit>);

} // namespace qelui::controls
