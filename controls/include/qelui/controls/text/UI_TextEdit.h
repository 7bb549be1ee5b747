#pragma once

#include <qelui/controls/base/DrawParameters.h>
#include <qelui/controls/base/UI_InteractiveControlView.h>
#include <qelui/controls/base/UI_TextControlBase.h>
#include <qelui/ui/edit/OS_EditText.h>

#include <optional>

namespace qelui::controls {

class DrawTextEditParameters;
class UI_ScrollBar;

/// How an edit session ended.
enum class TextEditSessionEnd : int {
    Finished = 0,  ///< By Return.
    Cancelled = 1, ///< By Escape.
    FocusLost = 2,
};

/// A text field: a native edit field inside a themed border, with room for a view at either side of it.
///
/// An edit session lasts while the field has the keyboard focus. Interactive listeners hear Begin when it gets the
/// focus, Continue for each change, and Finish for Return or for leaving the field; UI_ControlChangedMessage follows if
/// the text differs. Escape puts the earlier text back and sends Cancel. Return and Escape also give up the focus.
/// A new text edit is empty and known.
///
/// A multi-line field with scroll bars shows the library's own, in the theme's colours, inside its border; they follow
/// the field's scrolling and scroll it, and are disabled while all the text shows in their direction.
class QELUI_API UI_TextEdit : public UI_InteractiveControlView, public UI_TextControlBase {
public:
    using EditEndListener = SharedFunction<void(TextEditSessionEnd, UI_TextEdit*)>;

    /// Raises the error of the native field when that cannot be made.
    explicit UI_TextEdit(EditTextFlags flags = {}, EditTextAlignment alignment = EditTextAlignment::Left);
    ~UI_TextEdit() override;

    /// Paints the border and the field's background.
    static void Draw(const DrawTextEditParameters& parameters, limner::Limner* limner);
    void UI_Draw(limner::Limner* limner) const override;

    /// The native field inside the control; it lives as long as the control.
    OS_EditText* GetTextEdit() const { return mField; }
    /// The child that holds the native field; its frame is the typing area.
    ui::UI_NodePtr GetTextEditContainer() const { return mFieldHost; }
    /// The flags that the native field was made with.
    EditTextFlags GetFlags() const { return mField->GetEditTextFlags(); }
    /// Whether the field takes several lines (kEditMultiLine).
    bool IsMultiline() const { return GetFlags().Test(kEditMultiLine); }

    // Text. A multi-line field turns every line ending that it is given into CR LF.

    /// The field's text; multi-line text has CR LF line endings.
    UTF16String GetValue() const { return mField->GetText(); }
    /// Sends nothing, and leaves an unknown value unknown.
    void SetValue(const UTF16String& text);
    /// Sends nothing. The cost does not depend on how much text there is.
    void AppendText(const UTF16String& text);
    /// The most characters that the user may type; 0 for the field's own limit.
    void SetMaximumCharacters(unsigned long count) { mField->SetMaximumCharacters(count); }

    /// What the field shows when the value next becomes unknown; "?" at first. It goes when a session begins.
    UTF16String GetUnknownStateText() const { return mUnknownStateText; }
    /// Shows at the next time the value becomes unknown.
    void SetUnknownStateText(const UTF16String& text) { mUnknownStateText = text; }

    void SetLabelText(const UTF16String& text) override { SetValue(text); }
    UTF16String GetLabelText() const override { return GetValue(); }
    RectF GetLabelTextRect() const override { return UI_GetLocalRectF(); }

    // Editing, as the user would. Each change sends Continue.

    /// The selection, from its first character to one past its last.
    TextSelection GetSelection() const { return mField->GetSelection(); }
    /// Sets the selection; does not scroll it into view.
    void SetSelection(TextSelection selection) { mField->SetSelection(selection); }
    /// Selects the whole text.
    void SelectAll() { mField->SelectAll(); }
    /// Null is the empty text.
    void ReplaceSelection(const wchar_t* text);

    /// Whether there is an edit to undo.
    bool CanUndo() const { return mField->CanUndo(); }
    /// Undoes the last edit, as the user's Ctrl+Z would.
    void Undo() { mField->Undo(); }
    /// Whether there is an undone edit to redo.
    bool CanRedo() const { return mField->CanRedo(); }
    /// Redoes the last undone edit.
    void Redo() { mField->Redo(); }
    /// Whether the clipboard holds text that the field takes.
    bool CanPaste() const { return mField->CanPaste(); }
    /// Replaces the selection by the clipboard's text.
    void Paste() { mField->Paste(); }
    /// Whether text is selected.
    bool CanCopy() const { return mField->CanCopy(); }
    /// Puts the selected text on the clipboard.
    void Copy() { mField->Copy(); }
    /// The same as CanCopy: whether text is selected.
    bool CanCut() const { return mField->CanCut(); }
    /// Puts the selected text on the clipboard and removes it.
    void Cut() { mField->Cut(); }
    /// Whether the field holds any text.
    bool CanDelete() const { return mField->CanDelete(); }
    /// Removes the selected text.
    void Delete() { mField->Delete(); }

    /// Scrolls the text so that its end shows.
    void ScrollToEnd() { mField->ScrollToEnd(); }
    /// Scrolls the text so that its start shows.
    void ScrollToBegin() { mField->ScrollToBegin(); }
    /// Holds the field's drawing while it lives, so that a change of the text and the scrolling after it paint once.
    class ScHoldRedraw {
    public:
        /// Holds the drawing of `edit`'s field, which must outlive the scope.
        explicit ScHoldRedraw(UI_TextEdit& edit) : mField(edit.mField) { mField->HoldRedraw(); }
        /// The field paints once, whole, when this was the outermost hold.
        ~ScHoldRedraw() { mField->ReleaseRedraw(); }
        ScHoldRedraw(const ScHoldRedraw&) = delete;
        ScHoldRedraw& operator=(const ScHoldRedraw&) = delete;

    private:
        OS_EditText* mField;
    };
    /// The bar that scrolls the text in a direction, or null when the field has none there.
    UI_ScrollBar* GetScrollBar(EditScrollDirection direction) const;

    // Sessions

    /// Called last at the end of each session, before the focus is given up.
    void NotifyWhenEditEnds(EditEndListener listener) { mEditEndListeners.Add(std::move(listener)); }
    /// Called whenever the field commits or cancels, by key or by CommitChangeTransaction.
    void InstallCommitChangedNotifyFunction(SharedFunction<void(CommitChangeReason)> function);
    /// In a session, Accept does what Return does, and Cancel what Escape does.
    void CommitChangeTransaction(CommitChangeReason reason) override;

    /// When off, Return keeps the session going and only makes the present text the one that Escape goes back to.
    bool GetFinishesOnEnter() const { return mField->GetFinishesOnEnter(); }
    /// Takes effect at the next Return.
    void SetFinishesOnEnter(bool finishes) { mField->SetFinishesOnEnter(finishes); }
    /// Whether a press on any other node ends the session, even if that node does not take the focus.
    void SetLoseFocusOnPreMouse(bool lose) { mLoseFocusOnPreMouse = lose; }

    // Font. The native font follows the scale between the control and its window.

    /// A null style keeps the present one.
    void SetFont(const wchar_t* name, float size, const UTF16String* style = nullptr);
    /// The field's font family, style and size in points.
    void GetFont(UTF16String& name, UTF16String& style, float& size) const;

    UTF16String GetFontName() const override { return mFontName; }
    void SetFontName(const UTF16String& name) override;
    UTF16String GetFontStyleName() const override { return mFontStyleName; }
    void SetFontStyleName(const UTF16String& name) override;
    float GetFontSize() const override;
    void SetFontSizeId(std::size_t fontID) override;
    /// The size of the field's font, in points, in place of the theme's size; lays the native font out again.
    virtual void SetCustomFontSize(float size);
    void SetCustomFontSize(std::size_t fontID, float size) override;
    void TextControlPropertyChanged() override { UI_Invalidate(); }

    // Look

    /// @param disabled whether it is the colour for while the control is disabled.
    void SetCustomTextColor(const limner::ColorRGBA& color, bool disabled = false);
    /// Goes back to the theme's text colour for the state.
    void ClearCustomTextColor(bool disabled = false);

    /// Whether the themed border shows around the field; on by default.
    bool ShouldDisplayBorder() const { return mDisplayBorder; }
    /// Repaints when the choice changes, and gives the field the background that the border's inside shows.
    void SetDisplayBorder(bool display)
    {
        if (SetAndInvalidate(mDisplayBorder, display))
            UpdateColors();
    }
    /// The radius of the border's corners, in pixels; 0 by default.
    float GetCornerRadius() const { return mCornerRadius; }
    /// Repaints when the radius changes.
    void SetCornerRadius(float radius) { SetAndInvalidate(mCornerRadius, radius); }
    /// Shows the border in the error colour. Does not repaint.
    bool GetErrorState() const { return mErrorState; }
    /// Takes effect at the next paint.
    void SetErrorState(bool error) { mErrorState = error; }

    /// Between the text and the edges of the typing area, in pixels.
    void SetMargins(long left, long top, long right, long bottom) { mField->SetMargins(left, top, right, bottom); }
    /// The same with no top or bottom margin.
    void SetMargins(long left, long right) { SetMargins(left, 0, right, 0); }

    // Add-on views. They are hidden while they would leave the text 30 units or less.

    /// Puts views beside the text, each with room for its present width: the primary one at the right or left, and the
    /// secondary one at the other side. Either may be null, and then takes no room.
    void SetupAddonViews(const ui::UI_SubViewPtr& primary, bool primaryToLeft, const ui::UI_SubViewPtr& secondary);
    /// Their room stays reserved.
    void RemoveAddonViews();
    /// Lays the control out again.
    void UpdateAddonViews();
    /// These two choose the space around the typing area, and take effect at the next layout.
    void SetUseAddonViewInset(bool use) { mUseAddonViewInset = use; }
    /// A slimmer inset around the typing area, for fields inside other controls.
    void SetUseLeanViewInset(bool use) { mUseLeanViewInset = use; }

    // The node

    /// Hands the focus to the field, which selects all its text.
    bool UI_GainKeyboardFocus(ui::FocusChangeReason reason) override;
    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;
    bool UI_DoPreMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_AllowsSingleKeyMnemonic() override { return false; }
    bool UI_InvalidateOnMouseOverChange(bool isLeaf) const override { return IsEnabled(); }
    void UI_SetToolTip(const UTF16String& text, long width = 0) override;
    void UI_ThemeUpdated(ui::ThemeUpdateFlags flags) override;

    /// The control recommends, and measures as, the size that it has.
    PointF UI_GetRecommendedSize(limner::Limner* limner) const override;
    void measure(tamix::extents_t& extents) override;

protected:
    /// Called when SetValue has given the field a text.
    virtual void SetValueOverride(const UTF16String& text) {}

    void KnownValueStateChanged() override;
    void UI_SizeChanged(const RectF& bounds) override;
    void UI_DisabledStateChanged() override;
    void UI_NodeChanged(NodeChange change) override;

    /// The field's listener.
    void TextMessageNotify(TextEditAction action, OS_EditText* field);
    /// Tells the listeners of NotifyWhenEditEnds how the session ended.
    void SendTextEditSessionEnd(TextEditSessionEnd end);

    /// Each brings the native field up to date.
    void UpdateFont();
    /// Gives the native field the theme's text and background colours for its state.
    void UpdateColors(bool = false);

    /// The holders of the add-on views, which are the second and third child. The setters wait for the next layout.
    ui::UI_SubViewPtr GetAddonSubView() const { return mAddonHolder; }
    /// The holder of the secondary add-on view.
    ui::UI_SubViewPtr GetSecondaryAddonSubView() const { return mSecondaryAddonHolder; }
    /// The room of the primary add-on view, in pixels.
    void SetAddonSubviewWidth(float width) { mAddonWidth = width; }
    /// The room of the secondary add-on view, in pixels.
    void SetSecondaryAddonSubviewWidth(float width) { mSecondaryAddonWidth = width; }
    /// Whether the primary add-on view sits left of the text.
    bool GetAddonSubViewIsToLeft() const { return mAddonIsToLeft; }
    /// Takes effect at the next layout.
    void SetAddonSubViewIsToLeft(bool toLeft) { mAddonIsToLeft = toLeft; }

private:
    friend class DrawTextEditParameters;

    bool IsInSession() const { return mMouseFilter.has_value(); }
    void BeginSession();
    void EndSession(TextEditAction action);
    void GiveUpFocus(TextEditAction action);
    void ApplyFont(bool faceChanged);
    UTF16String WithFieldLineEndings(UTF16String text) const;
    float GetScaleInWindow() const;
    void ThemeChanged();
    void SubViewParentTransformChanged();
    /// Makes the bars that the flags ask for and takes them over from the native field.
    void AddScrollBars();
    /// Gives each bar the field's scrolling.
    void FieldScrolled();
    void ScrollBarChanged(EditScrollDirection direction, ui::UI_NodeMessage* message);
    /// Takes the room of the bars from the typing area and places them there.
    RectF PlaceScrollBars(const RectF& room);

    ui::UI_NodePtr mFieldHost;
    OS_EditText* mField = nullptr; ///< Lives in mFieldHost.
    /// The field's own node, held so that a host that takes it out of mFieldHost leaves the edit working on it.
    ui::UI_NodePtr mFieldNode;
    /// Across and down; null for a direction without a bar.
    boost::intrusive_ptr<UI_ScrollBar> mScrollBars[2];

    UTF16String mFontName;
    UTF16String mFontStyleName;
    float mFieldFontSize = 0;             ///< In pixels, as last given to the field.
    std::optional<float> mLayoutFontSize; ///< The size that a single line was last given its height for.

    bool mDisplayBorder = true;
    bool mErrorState = false;
    float mCornerRadius = 0;

    ui::UI_SubViewPtr mAddonHolder;
    ui::UI_SubViewPtr mSecondaryAddonHolder;
    float mAddonWidth = 0;
    float mSecondaryAddonWidth = 0;
    bool mAddonIsToLeft = false;
    bool mUseAddonViewInset = true;
    bool mUseLeanViewInset = false;

    UTF16String mUnknownStateText = L"?";
    UTF16String mSessionText;
    bool mValueWasUnknown = false;
    bool mUnchangedInSession = true;
    bool mIgnoringField = false; ///< While the control itself takes the focus from it.
    bool mLoseFocusOnPreMouse = true;
    std::optional<ui::UI_NodeManager::AddAndRemoveMouseEventFilterNode> mMouseFilter;

    SharedFunctions<void(TextEditSessionEnd, UI_TextEdit*)> mEditEndListeners;
    HeldFunctions mCallbacks;
};

using UI_TextEditPtr = boost::intrusive_ptr<UI_TextEdit>;

/// What UI_TextEdit::Draw paints.
class QELUI_API DrawTextEditParameters : public DrawParameters, public DrawTextControlBaseParameters {
public:
    DrawTextEditParameters() = default;
    /// The control must not be null.
    explicit DrawTextEditParameters(const UI_TextEdit* edit);

    void SetDefaults() override { mLook = {}; }

    /// Paint the border in the error colour.
    bool GetErrorState() const { return mLook.error; }
    /// See GetErrorState.
    void SetErrorState(bool error) { mLook.error = error; }
    /// Whether the themed border is painted.
    bool GetDisplayBorder() const { return mLook.border; }
    /// See GetDisplayBorder.
    void SetDisplayBorder(bool display) { mLook.border = display; }
    /// The radius of the border's corners, in pixels.
    float GetCornerRadius() const { return mLook.cornerRadius; }
    /// See GetCornerRadius.
    void SetCornerRadius(float radius) { mLook.cornerRadius = radius; }

    /// For a host's own painter; UI_TextEdit::Draw does not read the widths.
    float GetAddonSubviewWidth() const { return mLook.addonWidth; }
    /// See GetAddonSubviewWidth.
    void SetAddonSubviewWidth(float width) { mLook.addonWidth = width; }
    /// The room of the secondary add-on view, in pixels.
    float GetSecondaryAddonSubviewWidth() const { return mLook.secondaryAddonWidth; }
    /// See GetSecondaryAddonSubviewWidth.
    void SetSecondaryAddonSubviewWidth(float width) { mLook.secondaryAddonWidth = width; }

private:
    struct Look {
        bool error = false;
        bool border = true;
        float cornerRadius = 0;
        float addonWidth = 0;
        float secondaryAddonWidth = 0;
    };

    Look mLook;
};

} // namespace qelui::controls
