/*
 * Holds an edit field made by the node manager and turns its events into editing sessions. Gaining
 * the focus begins a session, each change of the text continues it, and losing the focus,
 * finishing or cancelling ends it. BeginSession notes the text and whether the value was unknown;
 * EndSession uses these to report the change as finished or cancelled. Listeners run in between
 * and may move the focus or begin a new session, so state is settled before they are called.
 */
#include <qelui/controls/text/UI_TextEdit.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/scrolling/UI_ScrollBar.h>
#include <qelui/core/text/TextUtils.h>
#include <qelui/ui/edit/OS_EditTextItem_WIN.h>

namespace qelui::controls {

using namespace ui;

namespace {

constexpr TextControlFlags kTextEditFlags{0x0F};
constexpr long kLeftMargin = 2;

/// The nearest text edit above a node, or null.
UI_TextEdit* FindTextEditAbove(UI_Node& node)
{
    // Starts at the parent, so a text edit passed in does not find itself.
    for (UI_Node* ancestor = node.UI_GetParentNode(); ancestor; ancestor = ancestor->UI_GetParentNode()) {
        if (auto* const edit = dynamic_cast<UI_TextEdit*>(ancestor))
            return edit;
    }
    return nullptr;
}

} // namespace

UI_TextEdit* OS_EditTextItem_WIN::GetParentEditNode()
{
    return FindTextEditAbove(*this);
}

UI_TextEdit::UI_TextEdit(EditTextFlags flags, EditTextAlignment alignment)
    : UI_TextControlBase(kTextEditFlags),
      mFontName(OS_EditText::GetDefaultFontName()),
      mAddonHolder(MakeRef<UI_SubView>()),
      mSecondaryAddonHolder(MakeRef<UI_SubView>()),
      mLoseFocusOnPreMouse(GetControlSetting(settings::kTextEditLosesFocusOnPreMouse, true))
{
    UI_SetNodeID("UI_TextEdit");
    UI_WatchTransformChanges();
    SetValueKnown();
    SetWantsKeyboardFocus(true);

    // Fills in the host and the field, which the calls below use, so nothing that touches mField
    // may come before it.
    UI_NodeManager::Get()->CreateEditText(flags, alignment, this, mFieldHost, mField);
    Require(mFieldHost && mField);
    mFieldNode = mField->GetNode();
    SetMargins(kLeftMargin, 0);
    mFieldHost->UI_Show(true);
    ChildPushBack(mAddonHolder);
    ChildPushBack(mSecondaryAddonHolder);
    UpdateFont();
    UpdateColors();
    AddScrollBars();

    // Subscribed once the font, colors and scroll bars are set, so changes made during
    // construction do not reach TextMessageNotify.
    mField->NotifyWhenChanged(mCallbacks.Hold<void(TextEditAction, OS_EditText*)>(
        [this](TextEditAction action, OS_EditText* field) { TextMessageNotify(action, field); }));
    InstallThemeChangedFunction(mCallbacks.Hold([this] { ThemeChanged(); }));
}

UI_TextEdit::~UI_TextEdit() = default;

// Text

UTF16String UI_TextEdit::WithFieldLineEndings(UTF16String text) const
{
    // A multi-line field is given CR LF for every line break; single-line text passes through as
    // it is.
    if (IsMultiline())
        qelcore::utility::ConvertLineEndings(qelcore::utility::LineEnding::CRLF, text);
    return text;
}

void UI_TextEdit::SetValue(const UTF16String& text)
{
    // Equal text is skipped only if the value is known, as an unknown one may show the same
    // characters.
    if (IsValueKnown() && text == GetValue())
        return;
    mField->SetText(WithFieldLineEndings(text));
    // The field got converted line endings, but the override receives the caller's own text.
    SetValueOverride(text);
}

void UI_TextEdit::AppendText(const UTF16String& text)
{
    mField->AppendText(WithFieldLineEndings(text));
}

void UI_TextEdit::ReplaceSelection(const wchar_t* text)
{
    // Null counts as empty text, so the selection is replaced by nothing.
    mField->ReplaceSelection(WithFieldLineEndings(text ? text : L"").c_str());
}

void UI_TextEdit::KnownValueStateChanged()
{
    if (IsValueUnknown())
        SetValue(mUnknownStateText);
}

// Sessions

void UI_TextEdit::TextMessageNotify(TextEditAction action, OS_EditText*)
{
    // Raised by GiveUpFocus, whose own focus change would otherwise come back as a new event.
    if (mIgnoringField)
        return;
    const KeepAlive alive(this);
    switch (action) {
    case TextEditAction::FocusGained:
        BeginSession();
        break;
    case TextEditAction::TextChanged:
        // Stays false for the rest of the session, even if the old text is typed again.
        mUnchangedInSession = false;
        ContinueInteractiveChange();
        break;
    case TextEditAction::FocusLost:
    case TextEditAction::Finished:
    case TextEditAction::Cancelled:
        // A listener that moves the focus at the end of a session must not end it once more.
        if (IsInSession())
            EndSession(action);
        break;
    }
}

void UI_TextEdit::BeginSession()
{
    const KeepAlive alive(this);
    // An unknown value is emptied for typing, and the flag lets EndSession bring the unknown state
    // back.
    mValueWasUnknown = IsValueUnknown();
    if (mValueWasUnknown) {
        SetValueKnown();
        SetValue({});
    }

    // The session is complete before its listeners run, as they may end it. What they write is where it starts from.
    const auto markStart = [this] {
        mUnchangedInSession = true;
        mSessionText = GetValue();
    };
    mMouseFilter.emplace(UI_NodeManager::Get(), this);
    markStart();
    BeginInteractiveChange();
    // If a listener turns "a" into "b", the session starts from "b", and leaving without typing
    // reports no user change.
    markStart();
}

void UI_TextEdit::EndSession(TextEditAction action)
{
    const KeepAlive alive(this);
    mMouseFilter.reset();
    const bool lostFocus = action == TextEditAction::FocusLost;
    // Leaving an unknown value untouched and empty keeps it unknown. Typing something and deleting
    // it again clears mUnchangedInSession, so an empty value is then finished as a real one.
    const bool leftUnknown = lostFocus && mValueWasUnknown && mUnchangedInSession && GetValue().empty();

    if (action == TextEditAction::Cancelled || leftUnknown) {
        if (mValueWasUnknown)
            SetValueUnknown();
        CancelInteractiveChange();
        SendTextEditSessionEnd(lostFocus ? TextEditSessionEnd::FocusLost : TextEditSessionEnd::Cancelled);
    } else {
        // Taken out before the listeners run, since one of them may begin a session that
        // overwrites mSessionText.
        const UTF16String textAtStart = std::exchange(mSessionText, {});
        FinishInteractiveChange();
        // Read after the listeners have run, so a value that they set back to the starting text
        // counts as no change.
        if (GetValue() != textAtStart)
            FinishedUserChange();
        SendTextEditSessionEnd(lostFocus ? TextEditSessionEnd::FocusLost : TextEditSessionEnd::Finished);
    }

    // A listener may have given the field the focus anew.
    if (!IsInSession() && UI_HasKeyboardFocus())
        GiveUpFocus(action);
}

void UI_TextEdit::GiveUpFocus(TextEditAction action)
{
    {
        // Lasts for this block only. A focus gain inside it is ignored as well, so the session is
        // begun by hand below if the field has the focus again.
        const ScValue ignoring(mIgnoringField, true);
        if (action == TextEditAction::FocusLost)
            UI_UpdateKeyboardFocusStateDueToLoss();
        else
            UI_LoseKeyboardFocus();
    }
    // An ancestor may hand the focus straight back, and typing always belongs to a session.
    if (mField->GetNode()->UI_HasKeyboardFocus())
        BeginSession();
}

void UI_TextEdit::SendTextEditSessionEnd(TextEditSessionEnd end)
{
    const KeepAlive alive(this);
    mEditEndListeners.CallEach(end, this);
}

void UI_TextEdit::InstallCommitChangedNotifyFunction(SharedFunction<void(CommitChangeReason)> function)
{
    mField->GetNode()->InstallCommitChangedNotifyFunction(std::move(function));
}

void UI_TextEdit::CommitChangeTransaction(CommitChangeReason reason)
{
    mField->GetNode()->CommitChangeTransaction(reason);
}

// Input

bool UI_TextEdit::UI_GainKeyboardFocus(FocusChangeReason reason)
{
    // Refuses a loss passed as a reason, a control without children and a disabled control.
    if (reason == FocusChangeReason::Lost || ChildSize() == 0 || IsDisabled())
        return false;
    // The native field's node takes the focus, not the control itself.
    return mField->GetNode()->UI_GainKeyboardFocus(reason);
}

// Claims Return and keypad Enter for a multi-line field only. Other keys are reported as
// unhandled, which lets UI_SearchBox go on with them.
bool UI_TextEdit::UI_DoKeyboardEvent(UI_Node*, const KeyboardEvent& event)
{
    return IsMultiline() && (event.IsKeyDown(Key::Return) || event.IsKeyDown(Key::KeypadEnter));
}

bool UI_TextEdit::UI_DoPreMouseEvent(UI_Node* target, const MouseEvent& event)
{
    // A press on nothing counts as elsewhere. A press on the field or an add-on does not, as the
    // nearest text edit above it is this one.
    const bool pressedElsewhere = event.IsPress() && target != this && (!target || FindTextEditAbove(*target) != this);
    if (mLoseFocusOnPreMouse && pressedElsewhere && UI_HasKeyboardFocus())
        UI_LoseKeyboardFocus();
    // The press is never claimed, so it still reaches its target after the focus is given up.
    return false;
}

void UI_TextEdit::UI_SetToolTip(const UTF16String& text, long width)
{
    UI_InteractiveControlView::UI_SetToolTip(text, width);
    // The field and both add-on views are separate nodes, so each is given the tool tip too.
    mField->GetNode()->UI_SetToolTip(text, width);
    mAddonHolder->UI_SetToolTip(text, width);
    mSecondaryAddonHolder->UI_SetToolTip(text, width);
}

} // namespace qelui::controls
