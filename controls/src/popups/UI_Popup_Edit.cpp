// The text field that an editable popup lays over its face, and what typing in it chooses.

#include <qelui/controls/popups/UI_Popup.h>

#include <qelui/controls/numbers/UI_NumberData.h>
#include <qelui/controls/numbers/UI_NumberEdit.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/core/config/Error.h>
#include <qelui/core/text/Numbers.h>
#include <qelui/drawing/resources/CursorID.h>
#include <qelui/drawing/resources/ResourceManager.h>
#include <qelui/platform/utility/CheckedDynamicCast.h>

#include <cmath>

namespace qelui::controls {

using namespace ui;

namespace {

/// The field's text sits this much lower than the font is high: its frame and room for descenders.
constexpr float kFieldExtraHeight = 6;
constexpr long kFieldSideMargin = 1;
/// The field starts a unit right of the text area, so the face's frame stays visible.
constexpr float kFieldInset = 1;
/// How long a field that the user has left stays, hidden, before it goes: a click back into it resumes editing.
constexpr float kFieldRemovalDelay = 1.0f;

/// Raised for a scope: the popup itself is changing the field's text.
class ScReentry {
public:
    // A count rather than a flag, so that scopes can nest and only the end of the outermost one
    // brings it back to 0. Copying is barred because each copy would lower the count once more.
    explicit ScReentry(std::uint32_t& counter) : mCounter(counter) { ++mCounter; }
    ScReentry(const ScReentry&) = delete;
    ScReentry& operator=(const ScReentry&) = delete;
    ~ScReentry() { --mCounter; }

private:
    std::uint32_t& mCounter;
};

void DisplayCursor(int cursorID)
{
    if (const utility::ResourceManager* resources = UI_NodeManager::GetConst()->GetResourceManager())
        resources->DisplayCursor(cursorID);
}

} // namespace

UI_TextEdit* UI_Popup::GetTextControl(bool orNull)
{
    return const_cast<UI_TextEdit*>(std::as_const(*this).GetTextControl(orNull));
}

// The field is looked up by its node ID at each call, not kept in a member, so a field that a host
// callback has removed is not found again. A child that is missing or of another type gives null
// when orNull is set and an error otherwise.
const UI_TextEdit* UI_Popup::GetTextControl(bool orNull) const
{
    const auto* field = dynamic_cast<const UI_TextEdit*>(UI_ChildGetFromID(kTextEditNodeID).get());
    if (!field && !orNull)
        ThrowError(ErrorLevel::Normal, qelcore::config::kInvalidTypeConversionKey, utility::kCheckedCastErrorGroup,
                   utility::kCheckedCastErrorCode);
    return field;
}

// A field that exists but is hidden, waiting for its removal timer, does not count as editing.
bool UI_Popup::IsEditingInPlace() const
{
    const UI_TextEdit* field = GetTextControl(/*orNull=*/true);
    return field && field->UI_IsShown();
}

// Making and removing the field

UI_TextEdit* UI_Popup::MakeInPlaceEdit()
{
    boost::intrusive_ptr<UI_TextEdit> field;
    if (mNumeric) {
        // The field edits a copy; what is typed comes back through the value string.
        const auto number = MakeRef<UI_NumberEdit>(*mNumberData, mEditTextFlags);
        if (mModifiedScrubbing) {
            number->SetModifiedScrubbing(true);
            number->SetUseErrorState(true);
        }
        number->SetDecimalPlaces(static_cast<int>(mDecimalPlaces));
        field = number;
    } else {
        const limner::TextAlignment alignment = GetTextAlignment();
        // Only these three alignments are converted by the cast; other values fall back to left.
        const bool known = alignment == limner::TextAlignment::Left || alignment == limner::TextAlignment::Center ||
                           alignment == limner::TextAlignment::Right;
        field = MakeRef<UI_TextEdit>(mEditTextFlags,
                                     known ? static_cast<EditTextAlignment>(alignment) : EditTextAlignment::Left);
    }
    field->SetLoseFocusOnPreMouse(mLoseFocusOnPreMouseForEdit);
    ChildPushBack(field);
    return field.get();
}

// The host's function may let go of the popup or the field, so both are held until the end. When
// the host supplies a removal function, taking the field out is left wholly to it.
void UI_Popup::RemoveInPlaceEdit(UI_TextEdit* field)
{
    const KeepAlive alive(this);
    const boost::intrusive_ptr<UI_TextEdit> held(field);
    UI_RemoveTimer(mEditRemovalTimerID);
    // The field may outlive its removal in the host's hands: it no longer reports to the popup.
    mHeld.Clear();
    if (mRemoveEdit && *mRemoveEdit) {
        const auto remove = *mRemoveEdit;
        remove(this, field);
    } else if (UI_Container* parent = field->UI_GetParentContainer()) {
        parent->ChildRemove(held);
    }
}

// With removeTimerAnyway set, a pending timer is stopped even when no field is left to remove.
void UI_Popup::RemovePreviousInPlaceEdit(bool removeTimerAnyway)
{
    UI_TextEdit* field = GetTextControl(/*orNull=*/true);
    if (!field && !removeTimerAnyway)
        return;
    UI_RemoveTimer(mEditRemovalTimerID);
    if (field)
        RemoveInPlaceEdit(field);
}

void UI_Popup::BeginInPlaceEdit(FocusChangeReason reason)
{
    if (mPopupType == PopupType::Plain)
        return;
    const KeepAlive alive(this);
    // The earlier field must go first, or two children would carry the same node ID and the lookup
    // could find the old one.
    RemovePreviousInPlaceEdit(/*removeTimerAnyway=*/false);
    // Must come before the field is made, since MakeInPlaceEdit copies mNumberData into it.
    if (mNumeric)
        mNumberData->SetValue(qelcore::utility::StringToNumber(GetValueString()));

    UI_TextEdit* field = nullptr;
    if (mCreateEdit && *mCreateEdit) {
        const auto create = *mCreateEdit;
        field = create(this);
    }
    // A host function that returns null gets the standard field. One that returns a field is not
    // followed by ChildPushBack here, and the popup's own lookups search its children only.
    if (!field)
        field = MakeInPlaceEdit();
    const boost::intrusive_ptr<UI_TextEdit> held(field);

    // The ID has to be set before UpdateEditFromValue, which finds the field by it.
    field->UI_SetNodeID(kTextEditNodeID);
    field->SetMargins(kFieldSideMargin, 0);
    const float fontSize = GetFontSize();
    field->SetFont(GetThemeFontName(kFontUI).c_str(), fontSize);

    const RectF textArea = GetPopupRectPair(UI_GetLocalRectF()).first;
    // Centres the field. With a text area 30 high and a font size of 12, the drop is (30 - 18) / 2
    // = 6 and the field is 18 high. An area 15 high gives a drop of -2, so the field starts 2
    // above it and is 19 high.
    const float drop = std::floor((textArea.height - (fontSize + kFieldExtraHeight)) / 2);
    RectF place(textArea.x + kFieldInset, textArea.y + drop, textArea.width - kFieldInset, textArea.height - 2 * drop);
    if (mHasItemImages) {
        place.x = textArea.x + static_cast<float>(mIconColumnWidth);
        place.width = textArea.width - static_cast<float>(mIconColumnWidth);
    }
    field->UI_SetLocalRectF(place);
    UpdateEditFromValue();

    // Listening starts after the first text is in, so that filling the field is not taken for
    // typing. RemoveInPlaceEdit ends it by clearing mHeld.
    field->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        mHeld, [this](UI_InteractiveControlChangedMessage* message) { TextEditChanged(message); }));
    field->SetDisplayBorder(false);
    field->SetMaximumCharacters(mMaximumCharacters);
    field->UI_Show(true);
    field->UI_GainKeyboardFocus(reason);

    // Rounded outwards so that pixels covered in part are redrawn: edges at 1.5 and 20.2 become 1
    // and 21.
    const Rect32 dirty = Rect32::FromEdges(
        static_cast<long>(std::floor(textArea.Left())), static_cast<long>(std::floor(textArea.Top())),
        static_cast<long>(std::ceil(textArea.Right())), static_cast<long>(std::ceil(textArea.Bottom())));
    UI_Invalidate(&dirty);
}

// Focus and cursor

bool UI_Popup::UI_GainKeyboardFocus(FocusChangeReason reason)
{
    if (reason == FocusChangeReason::Transferred || reason == FocusChangeReason::Lost)
        return false;
    if (UI_WantsKeyboardFocus() && IsEditable()) {
        const KeepAlive alive(this);
        // If the focus is already in the popup or its field, a new start would throw away the
        // field being typed in.
        if (!UI_HasKeyboardFocus(/*leafOnly=*/false))
            BeginInPlaceEdit(reason);
        if (reason == FocusChangeReason::Advance || reason == FocusChangeReason::Mnemonic)
            EditSelectAll();
        return true;
    }
    return UI_Button::UI_GainKeyboardFocus(reason);
}

bool UI_Popup::UI_DoCursor(UI_Node* target, const PointF& point, Flags<unsigned char> modKeys)
{
    if (IsDisabled() || mPopupType == PopupType::Plain)
        return false;
    const RectF textArea = GetPopupRectPair(UI_GetLocalRectF()).first;
    if (textArea.IsEmpty() || !textArea.Contains(point))
        return false;
    // Control must be the only modifier for the scrub cursor; with another key held as well, the
    // text cursor is shown.
    DisplayCursor(mNumeric && modKeys == kControlKey ? utility::kCursorScrub : utility::kCursorIBeam);
    return true;
}

// What the field reports

void UI_Popup::TextEditChanged(UI_InteractiveControlChangedMessage* message)
{
    const KeepAlive alive(this);
    switch (message->GetChangeMessage()) {
    case ChangeMessage::Begin:
        BeginInteractiveChange();
        // Back in the field before it went: it stays.
        if (UI_RemoveTimer(mEditRemovalTimerID)) {
            if (UI_TextEdit* field = GetTextControl(/*orNull=*/true))
                field->UI_Show(true);
        }
        break;
    case ChangeMessage::Continue: {
        // Taken before the update changes the value. In a completing popup at "Red", typing "R"
        // that completes to "Red" again leaves both strings equal, and nothing is reported.
        const UTF16String earlier = GetValueString();
        UpdateValueFromEdit();
        if (earlier != GetEditString())
            ContinueInteractiveChange();
        break;
    }
    case ChangeMessage::Finish:
    case ChangeMessage::Cancel:
        if (message->GetChangeMessage() == ChangeMessage::Finish)
            FinishInteractiveChange();
        else
            CancelInteractiveChange();
        FinishedUserChange();
        // Looked up afresh, because the callbacks just above may have removed the field. It is
        // only hidden here, as it is the one reporting.
        if (UI_TextEdit* field = GetTextControl(/*orNull=*/true))
            field->UI_Show(false);
        UI_InstallTimer(kFieldRemovalDelay, mEditRemovalTimerID);
        UI_Invalidate();
        break;
    }
}

// Between the field and the value

void UI_Popup::UpdateEditFromValue()
{
    if (UI_TextEdit* field = GetTextControl(/*orNull=*/true))
        field->SetValue(GetValueString());
}

void UI_Popup::UpdateValueFromEdit()
{
    if (mClientManagedEdit)
        return;
    UI_TextEdit* field = GetTextControl(/*orNull=*/true);
    if (!field)
        return;
    UTF16String text = field->GetValue();
    if (mPopupType == PopupType::Completing && mReentrancy == 0) {
        // SearchFromEdit writes into the field, and a report of that write can come back here. The
        // raised count sends it to UpdateValueFromString and so prevents a second search.
        const ScReentry reentry(mReentrancy);
        // Text up to the start of the selection is searched for: "Green" with the caret at 2 gives
        // "Gr". If all of it is selected, 0 to 5, "Green" is used whole.
        const auto [start, end] = field->GetSelection();
        // What follows the caret was completed, not typed.
        if (!(start == 0 && end == text.size()))
            text.resize(std::min(start, text.size()));
        SearchFromEdit(text);
    } else {
        UpdateValueFromString(text);
    }
}

void UI_Popup::UpdateValueFromString(const UTF16String& text)
{
    if (mClientManagedEdit) {
        mValueString = text;
        SetValueKnown();
        return;
    }
    // Only an enabled item with exactly this text becomes the choice. Other text, even a disabled
    // item's name, is kept in mValueString with the value -1, and empty text also makes the value
    // unknown.
    const ItemIndex found = FindStringExact(text);
    if (found >= 0 && !IsItemDisabled(found)) {
        SetValue(found);
        mValueString.clear();
        return;
    }
    SetValue(-1);
    mValueString = text;
    if (text.empty())
        SetValueUnknown();
}

void UI_Popup::SearchFromEdit(const UTF16String& prefix)
{
    if (mClientManagedEdit)
        return;
    std::size_t matchLength = 0;
    ItemIndex index = FindStringCaseInsensitive(prefix, matchLength);
    // Typing that matches nothing stays on the current item, whose text then replaces what was
    // typed; an empty prefix goes to the first item.
    if (index < 0)
        index = prefix.empty() ? 0 : mValue;
    SetValue(index);
    UpdateEditFromValue();
    // The caret goes behind the matched letters, so the next key extends the prefix: "Gr" shows
    // "Green" with the caret at 2.
    if (UI_TextEdit* field = GetTextControl(/*orNull=*/true))
        field->SetSelection({matchLength, matchLength});
}

void UI_Popup::SelectText()
{
    UI_TextEdit* field = GetTextControl(/*orNull=*/true);
    if (!field)
        return;
    // A completing field searches by what stands before the caret, so the caret goes to the start
    // and the next typing begins a new prefix.
    if (mPopupType == PopupType::Completing)
        field->SetSelection({0, 0});
    else
        field->SelectAll();
}

void UI_Popup::EditSelectAll()
{
    if (IsEditingInPlace())
        GetTextControl(/*orNull=*/false)->SelectAll();
}

void UI_Popup::ReplaceTextSelection(const wchar_t* text)
{
    if (!IsEditingInPlace())
        return;
    const KeepAlive alive(this);
    UI_TextEdit* field = GetTextControl(/*orNull=*/false);
    field->ReplaceSelection(text);
    // The value is taken from the whole text at once, without the completion search that typing
    // goes through.
    UpdateValueFromString(field->GetValue());
}

void UI_Popup::SetTextSelection(std::pair<std::size_t, std::size_t> selection)
{
    if (IsEditingInPlace())
        GetTextControl(/*orNull=*/false)->SetSelection(selection);
}

// Without a visible field the answer is an empty selection at 0.
std::pair<std::size_t, std::size_t> UI_Popup::GetTextSelection() const
{
    return IsEditingInPlace() ? GetTextControl(/*orNull=*/false)->GetSelection()
                              : std::pair<std::size_t, std::size_t>();
}

UTF16String UI_Popup::GetEditString() const
{
    return IsEditingInPlace() ? GetTextControl(/*orNull=*/false)->GetValue() : GetValueString();
}

} // namespace qelui::controls
