#pragma once

#include <qelui/drawing/limner/ColorRGBA.h>
#include <qelui/ui/node/UI_Node.h>

#include <cstddef>
#include <optional>
#include <utility>

namespace qelui::controls {

/// The options of an edit field, which are fixed when it is made.
using EditTextFlags = Flags<unsigned long>;
inline constexpr EditTextFlags kEditMultiLine{0x01};           ///< Return inserts a line ending.
inline constexpr EditTextFlags kEditHorizontalScrollBar{0x02}; ///< For multi-line fields; long lines do not wrap.
inline constexpr EditTextFlags kEditVerticalScrollBar{0x04};   ///< For multi-line fields.
inline constexpr EditTextFlags kEditTabInserts{0x08};          ///< Tab types a tab character.
inline constexpr EditTextFlags kEditTabPassesOn{0x10};         ///< Tab is left to the nodes around the field.
inline constexpr EditTextFlags kEditPassword{0x20};
inline constexpr EditTextFlags kEditReadOnly{0x40};

/// Any other value counts as Left.
enum class EditTextAlignment : int { Left = 0, Center = 1, Right = 2 };

/// What a field tells its listeners. Neither Finished nor Cancelled moves the focus; that is left to the field's owner.
enum class TextEditAction : int {
    FocusGained = 0,
    TextChanged = 1, ///< By the user, or by an editing operation; never by SetText or AppendText.
    FocusLost = 2,
    Finished = 3,  ///< By Return.
    Cancelled = 4, ///< By Escape. The earlier text is back already.
};

/// Start and end, in UTF-16 units; they are equal for a caret.
using TextSelection = std::pair<std::size_t, std::size_t>;

/// A direction in which a multi-line field scrolls.
enum class EditScrollDirection : int { Horizontal = 0, Vertical = 1 };

/// How far a multi-line field is scrolled in one direction, in lines down and in pixels across: the content spans
/// `minimum` to `maximum`, both included, and `page` units of it show from `position` on.
struct EditScrollState {
    long minimum = 0;
    long maximum = 0;
    long page = 0;
    long position = 0;

    bool operator==(const EditScrollState&) const = default;
};

/// The typing area of a text control: what it offers on every platform, and its rules for Return, Escape, Tab, the
/// deleting keys and the clipboard shortcuts.
///
/// UI_NodeManager::CreateEditText makes one. It lives as long as its node does.
class QELUI_API OS_EditText {
public:
    using Listener = SharedFunction<void(TextEditAction, OS_EditText*)>;

    /// `flags` are the field's options, kEditMultiLine and the others; they cannot change later.
    explicit OS_EditText(EditTextFlags flags) : mFlags(flags) {}
    OS_EditText(const OS_EditText&) = delete;
    OS_EditText& operator=(const OS_EditText&) = delete;
    virtual ~OS_EditText() = default;

    /// The family of the default theme's UI font, in which new fields show their text.
    static UTF16String GetDefaultFontName();

    /// @name Node
    /// The node that hosts the field, and that it lives as long as.
    ///@{
    virtual ui::UI_Node* GetNode() = 0;
    virtual const ui::UI_Node* GetNode() const = 0;
    ///@}
    /// The options that the field was made with.
    EditTextFlags GetEditTextFlags() const { return mFlags; }

    /// Adds a listener, which is told each TextEditAction with the field. The subscriber withdraws by emptying it.
    void NotifyWhenChanged(Listener listener) { mListeners.Add(std::move(listener)); }
    /// Sends TextChanged.
    void SendChangeNotification() { SendTextEditAction(TextEditAction::TextChanged); }

    // Text

    /// @name Text
    /// The whole text; setting it sends no TextChanged.
    ///@{
    virtual UTF16String GetText() const = 0;
    virtual void SetText(const UTF16String& text) = 0;
    ///@}
    /// Raises the limit on the length where the text needs it.
    virtual void AppendText(const UTF16String& text) = 0;
    /// Limits what the user can enter.
    virtual void SetMaximumCharacters(unsigned long count) const = 0;

    /// @name Selection
    /// The selection, in UTF-16 units; a caret where start and end are equal.
    ///@{
    virtual TextSelection GetSelection() const = 0;
    virtual void SetSelection(TextSelection selection) = 0;
    ///@}
    /// Selects the whole text.
    virtual void SelectAll() = 0;
    /// Null is the empty text. The caret ends up behind the new text.
    virtual void ReplaceSelection(const wchar_t* text);

    /// @name Editing commands
    /// Whether each command can act now, and the command itself, as the platform's field does it; the clipboard
    /// commands use the system's clipboard.
    ///@{
    virtual bool CanUndo() const = 0;
    virtual void Undo() = 0;
    virtual bool CanRedo() const = 0;
    virtual void Redo() = 0;
    virtual bool CanPaste() const = 0;
    virtual void Paste() = 0;
    virtual bool CanCopy() const = 0;
    virtual void Copy() = 0;
    virtual bool CanCut() const = 0;
    virtual void Cut() = 0;
    ///@}
    /// Whether there is any text.
    virtual bool CanDelete() const = 0;
    /// Removes the selection.
    virtual void Delete() = 0;

    // Look

    /// @param size in pixels.
    /// @param style "Bold", "Italic" or "Bold Italic"; null or any other is the plain font.
    virtual void SetFont(const wchar_t* name, float size, const UTF16String* style) = 0;
    /// @name Colours
    /// The colours of the text and of the field's background.
    ///@{
    virtual void SetColors(const limner::ColorRGBA& text, const limner::ColorRGBA& background);
    virtual void GetColors(limner::ColorRGBA& text, limner::ColorRGBA& background) const;
    ///@}
    /// A text that shows in its colour while the field is empty and has no focus, such as a hint of what to type. It
    /// is never the field's text. Empty for none.
    virtual void SetCueText(const UTF16String& text, const limner::ColorRGBA& color);
    /// @name Cue
    /// The cue text and its colour, as SetCueText set them.
    ///@{
    const UTF16String& GetCueText() const { return mCueText; }
    const limner::ColorRGBA& GetCueColor() const { return mCueColor; }
    ///@}
    /// In pixels. Windows has no top and bottom margin.
    virtual void SetMargins(long left, long top, long right, long bottom) = 0;
    /// @name Scrolling
    /// Scroll the text so that its end, or its beginning, shows.
    ///@{
    virtual void ScrollToEnd() = 0;
    virtual void ScrollToBegin() = 0;
    ///@}
    /// @name Holding the drawing
    /// While held, changes of the text and the scrolling draw nothing, neither the text nor the field's scroll bars;
    /// the field paints once, whole, when the outermost hold ends. Holds nest. UI_TextEdit::ScHoldRedraw owns the pair.
    ///@{
    virtual void HoldRedraw() {}
    virtual void ReleaseRedraw() {}
    ///@}
    /// A multi-line field with scroll bars leaves them to its owner, which shows its own in their place: the system's
    /// bars then neither show nor take room. `listener` hears each change of the state of either direction, whether
    /// the user, the text or the field's size made it. Fields without scroll bars ignore this.
    virtual void HandOverScrollBars(SharedFunction<void()> listener) = 0;
    /// All 0 for a direction without a scroll bar.
    virtual EditScrollState GetScrollState(EditScrollDirection direction) const = 0;
    /// Makes `position` the first unit in view, as far as the content allows; the listener hears the outcome.
    virtual void ScrollTo(EditScrollDirection direction, long position) = 0;

    // Behaviour

    /// @name Finishing on Return
    /// When off, Return only makes the present text the one that Escape goes back to.
    ///@{
    bool GetFinishesOnEnter() const { return mFinishesOnEnter; }
    void SetFinishesOnEnter(bool finishes) { mFinishesOnEnter = finishes; }
    ///@}
    /// @name Modified scrubbing
    /// When on, a press with Control is left to the field's owner, and any other press selects all.
    ///@{
    bool GetUsesModifiedScrubbing() const { return mUsesModifiedScrubbing; }
    void SetUsesModifiedScrubbing(bool uses) { mUsesModifiedScrubbing = uses; }
    ///@}

protected:
    /// Applies the field's keyboard rules; false for a key that has none.
    virtual bool DoKeyboardEvent(ui::UI_Node* field, ui::UI_Node* target, const ui::KeyboardEvent& event);
    /// Tells every listener, in the order they came; FocusGained also makes the present text the one that Escape goes
    /// back to.
    virtual void SendTextEditAction(TextEditAction action);
    /// Accept is what Return does, and Cancel what Escape does.
    virtual void CommitChangeTransaction(ui::UI_Node::CommitChangeReason reason);

private:
    void DeleteByKey(bool forward);

    EditTextFlags mFlags;
    limner::ColorRGBA mTextColor{0, 0, 0, 1};
    limner::ColorRGBA mBackgroundColor{1, 1, 1, 1};
    UTF16String mCueText;
    limner::ColorRGBA mCueColor{0, 0, 0, 1};
    SharedFunctions<void(TextEditAction, OS_EditText*)> mListeners;
    std::optional<UTF16String> mBaselineText; ///< What Escape goes back to; none without the focus.
    bool mUsesModifiedScrubbing = false;
    bool mFinishesOnEnter = true;
};

} // namespace qelui::controls
