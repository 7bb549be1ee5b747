/*
 * Turns key events into edits, commits and focus moves, and tells listeners about them, on top of
 * the text and selection calls of the field. Key handling decides whether an event is swallowed,
 * and acts only on the press. Gaining focus stores the text as a baseline, which a cancel restores
 * and losing focus drops. Listeners run in the middle of these calls and may release the field, so
 * the methods that notify hold a reference first.
 */
#include <qelui/ui/edit/OS_EditText.h>

#include <qelui/core/text/TextUtils.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/drawing/theme/UI_Color.h>
#include <qelui/ui/input/KeyboardEvent.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <algorithm>

namespace qelui::controls {

using namespace ui;
using qelcore::utility::GetLineEnding;
using Reason = UI_Node::CommitChangeReason;

namespace {

/// Whether two units begin here that must not be parted: a line ending or a surrogate pair.
bool IsPairAt(std::wstring_view text, std::size_t index)
{
    using namespace qelcore::utility;
    // An index past the end would raise here, so callers clamp it; at the last unit the pair comes
    // out short and fails the size test.
    const std::wstring_view pair = text.substr(index, 2);
    return pair.size() == 2 && (pair == GetLineEnding() || (IsHighSurrogate(pair[0]) && IsLowSurrogate(pair[1])));
}

/// The character that follows or precedes a caret; empty at that end of the text.
TextSelection CharacterAtCaret(std::wstring_view text, std::size_t caret, bool following)
{
    // For a letter followed by one surrogate pair (size 3), caret 1 forward and caret 3 backward
    // both give {1, 3}, while caret 3 forward gives the empty {3, 3}.
    caret = std::min(caret, text.size());
    if (following)
        return {caret, std::min(caret + (IsPairAt(text, caret) ? 2 : 1), text.size())};
    if (caret >= 2 && IsPairAt(text, caret - 2))
        return {caret - 2, caret};
    return {caret > 0 ? caret - 1 : 0, caret};
}

struct Shortcut {
    Key key;
    void (OS_EditText::*perform)();
    // Such an action is swallowed without effect in a read-only field, and is followed by a change
    // notification otherwise.
    bool edits;
};

const Shortcut kControlShortcuts[] = {
    {Key::A, &OS_EditText::SelectAll, false}, {Key::C, &OS_EditText::Copy, false}, {Key::X, &OS_EditText::Cut, true},
    {Key::V, &OS_EditText::Paste, true},      {Key::Z, &OS_EditText::Undo, true},
};

} // namespace

UTF16String OS_EditText::GetDefaultFontName()
{
    return GetFontName(kFontUI);
}

void OS_EditText::ReplaceSelection(const wchar_t* text)
{
    const std::wstring_view replacement = text ? text : L"";
    const auto [start, end] = GetSelection();
    UTF16String whole = GetText();
    const std::size_t position = std::min(start, whole.size());
    // With "abcdef", selection {2, 4} and replacement "X", this sets "abXef" and the caret lands
    // at 3. Taking the larger end keeps the unsigned length from wrapping.
    SetText(whole.replace(position, std::max(start, end) - start, replacement));

    const std::size_t caret = position + replacement.size();
    SetSelection({caret, caret});
}

void OS_EditText::SetColors(const limner::ColorRGBA& text, const limner::ColorRGBA& background)
{
    mTextColor = text;
    mBackgroundColor = background;
}

void OS_EditText::GetColors(limner::ColorRGBA& text, limner::ColorRGBA& background) const
{
    text = mTextColor;
    background = mBackgroundColor;
}

void OS_EditText::SetCueText(const UTF16String& text, const limner::ColorRGBA& color)
{
    mCueText = text;
    mCueColor = color;
}

bool OS_EditText::DoKeyboardEvent(UI_Node* field, UI_Node*, const KeyboardEvent& event)
{
    // A rule acts when its key goes down, and swallows the character that follows.
    const bool pressed = event.IsActionKeyDown();
    if (!pressed && !event.IsActionKeyChar())
        return false;

    const KeepAlive alive(field);
    const bool mayEdit = pressed && !mFlags.Test(kEditReadOnly);
    const auto is = [&event](Key key) { return event.CompareShortcut(key, kNoModKeys); };

    // Must precede the commit rule, so that Return breaks the line here while keypad Enter and
    // Escape still commit.
    if (is(Key::Return) && mFlags.Test(kEditMultiLine)) {
        if (mayEdit)
            ReplaceSelection(GetLineEnding().c_str());
        return true;
    }
    if (is(Key::Return) || is(Key::KeypadEnter) || is(Key::Escape)) {
        if (pressed && field->UI_GetParentNode())
            CommitChangeTransaction(is(Key::Escape) ? Reason::Cancel : Reason::Accept);
        return true;
    }
    if (is(Key::Delete) || is(Key::Backspace)) {
        if (mayEdit)
            DeleteByKey(/*forward=*/is(Key::Delete));
        return true;
    }
    if (is(Key::Tab) && mFlags.Test(kEditTabInserts)) {
        if (mayEdit)
            ReplaceSelection(L"\t");
        return true;
    }
    // With kEditTabPassesOn, Tab matches no rule and is returned as unhandled.
    if (is(Key::Tab) && !mFlags.Test(kEditTabPassesOn)) {
        if (UI_Container* siblings = field->UI_GetParentContainer(); siblings && pressed)
            UI_AdvanceFocus(/*forward=*/true, field->UI_GetIndex(), siblings);
        return true;
    }

    for (const auto& [key, perform, edits] : kControlShortcuts) {
        if (!event.CompareShortcut(key, kControlKey))
            continue;
        if (edits ? mayEdit : pressed) {
            (this->*perform)();
            if (edits)
                SendChangeNotification();
        }
        return true;
    }
    return false;
}

void OS_EditText::DeleteByKey(bool forward)
{
    TextSelection selection = GetSelection();
    if (selection.first == selection.second) {
        selection = CharacterAtCaret(GetText(), selection.first, forward);
        SetSelection(selection);
    }
    // Still empty at the edge of the text, as for Backspace at 0.
    if (selection.first != selection.second)
        Delete();
}

void OS_EditText::SendTextEditAction(TextEditAction action)
{
    // The baseline changes before listeners run, so one that cancels at once already finds the new
    // state.
    if (action == TextEditAction::FocusGained)
        mBaselineText = GetText();
    else if (action == TextEditAction::FocusLost)
        mBaselineText.reset();

    const KeepAlive alive(GetNode());
    mListeners.CallEach(action, this);

    // Finished and Cancelled reach the manager as gained = false, just like FocusLost.
    if (const UI_NodeManager* manager = UI_NodeManager::GetConst(); manager && action != TextEditAction::TextChanged)
        manager->NotifyTextEditFocusChanged(/*gained=*/action == TextEditAction::FocusGained);
}

void OS_EditText::CommitChangeTransaction(Reason reason)
{
    const KeepAlive alive(GetNode());
    switch (reason) {
    case Reason::Accept:
        if (mFinishesOnEnter)
            SendTextEditAction(TextEditAction::Finished);
        else if (mBaselineText)
            mBaselineText = GetText();
        break;
    case Reason::Cancel:
        // Unchanged text sends no change notification, only the cancellation.
        if (mBaselineText && GetText() != *mBaselineText) {
            SetText(*mBaselineText);
            SelectAll();
            SendChangeNotification();
        }
        SendTextEditAction(TextEditAction::Cancelled);
        break;
    }
}

} // namespace qelui::controls
