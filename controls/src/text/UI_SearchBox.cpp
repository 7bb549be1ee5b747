/*
 * Adds a magnifier popup to a text edit and, with a drop-down, lists recent and saved terms that
 * can be chosen, saved or removed. Changes in the field rebuild the list, and a finished edit puts
 * its term at the front of the history. Choices come back through the list's callbacks, and the
 * arrow keys reach them by selecting rows. These paths share the two term stores, either of which
 * may be absent, and the flags that arm a choice and close the list. Methods that call out hold a
 * KeepAlive, as a listener may release the box.
 */
#include <qelui/controls/text/UI_SearchBox.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/lists/UI_ListBoxItem.h>
#include <qelui/core/config/Localizer.h>
#include <qelui/drawing/theme/Theme.h>
#include <qelui/ui/input/KeyboardEvent.h>
#include <qelui/ui/input/MouseEvent.h>
#include <qelui/ui/window/OS_Window.h>

#include <algorithm>
#include <iterator>

namespace qelui::controls {

using namespace ui;

namespace {

constexpr float kAddonWidth = 15;
constexpr float kCornerRadius = 0;
constexpr PointF kClearButtonDownOffset{0, 0};
constexpr int kDropDownListHeight = 300;
constexpr long kToolTipWidth = 400;

/// The magnifier's place, with and without its drop-down arrow.
constexpr RectF kMagnifierWithDropDown{1, 0, 32, 19};
constexpr RectF kMagnifierAlone{4, 2, 19, 15};
/// The field starts a pixel inside the magnifier's right edge, and a pixel lower than the text edit put it.
constexpr float kFieldOverlap = 1;
constexpr float kFieldDrop = 1;

constexpr char kNoRecentKey[] = "$$$/qelui/controls/UI_SearchBox/SearchHistory/NoRecent=[No Recent Terms]";
constexpr char kNoRecentMatchKey[] =
    "$$$/qelui/controls/UI_SearchBox/SearchHistory/NoRecentMatch=[No Recent Terms Matched]";
constexpr char kNoSavedKey[] = "$$$/qelui/controls/UI_SearchBox/SearchHistory/NoSaved=[Shift-Click to Save a Term]";
constexpr char kRemoveSavedKey[] =
    "$$$/qelui/controls/UI_SearchBox/SearchHistory/RemovedSavedWin=[Alt-Click to Remove a Term]";

// Picture names are put together from these parts: the magnifier with a drop-down and light marks
// is SP_SearchMagnifyDropDown_Wi_N_D.
constexpr char kMagnifierPicture[] = "SP_SearchMagnify";
constexpr char kMagnifierAloneSuffix[] = "_Wi_N";
constexpr char kMagnifierDropDownSuffix[] = "DropDown_Wi_N";
constexpr char kStopPicture[] = "SP_SearchStop_14x14_N";
constexpr char kLightMarksSuffix[] = "_D";

// The hint texts above name these two keys, so a change here needs new texts as well.
constexpr ModKeys kSaveModifier = kShiftKey;
constexpr ModKeys kRemoveModifier = kAltKey;

/// Folds A to Z only, as term comparisons do.
wchar_t FoldLetter(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

UTF16String Folded(UTF16String text)
{
    std::ranges::transform(text, text.begin(), FoldLetter);
    return text;
}

bool EqualFolded(const UTF16String& a, const UTF16String& b)
{
    return a.size() == b.size() && std::ranges::equal(a, b, {}, FoldLetter, FoldLetter);
}

// Text made of blanks alone gives an empty string, and blanks between words stay.
UTF16String TrimBlanksAndTabs(const UTF16String& text)
{
    constexpr wchar_t kBlanks[] = L" \t";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == UTF16String::npos)
        return {};
    // For " a b " the first kept character is at 1 and the last at 3, which makes a length of 3.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A negative limit means none are kept, not that there is no limit: a bare cast would turn -1 into
// a huge count.
std::size_t Maximum(long size)
{
    return size < 0 ? 0 : static_cast<std::size_t>(size);
}

} // namespace

UI_SearchBox::UI_SearchBox(EditTextFlags options, EditTextAlignment alignment, bool hasDropDown, bool keepsHistory)
    : UI_ClearButtonTextEdit(options, alignment), mHasDropDown(hasDropDown), mKeepsHistory(keepsHistory)
{
    InitializeShared();
}

// The short form is left-aligned and lets Tab pass on.
UI_SearchBox::UI_SearchBox(bool hasDropDown, bool keepsHistory)
    : UI_SearchBox(kEditTabPassesOn, EditTextAlignment::Left, hasDropDown, keepsHistory)
{}

UI_SearchBox::~UI_SearchBox()
{
    // A host that keeps the popup calls nothing of the box; an emptied list callback would raise.
    const UI_ListBoxPtr list = mPopup->GetPopupList();
    list->SetItemSelectedCallback(nullptr);
    list->SetItemHandledMouseEventCallback(nullptr);
    // Comes after the list has let go of its two callbacks, since this empties the ones held here.
    mPopupCallbacks.Clear();
}

// Each box gets the popup and its picture function. Only a drop-down follows changes of the text,
// and the list's callbacks need the kept history too.
void UI_SearchBox::InitializeShared()
{
    UI_SetNodeID("UI_SearchBox");
    SetAddonSubviewWidth(kAddonWidth);
    SetCornerRadius(kCornerRadius);
    SetClearButtonDownOffset(kClearButtonDownOffset);
    // This value stands for the box's own width, which UI_SizeChanged fills in at each new size.
    mPopupWidth = kBoxWidth;

    mPopup = MakeRef<UI_PicturePopupListBox>();
    mPopup->SetUseRecommendedPopupSize(true);
    ChildPushBack(mPopup);
    mPopup->UI_Show(true);
    mPopup->SetImageSupplyFunction(HoldListener<UI_PictureSupplyMessage>(
        mPopupCallbacks, [this](UI_PictureSupplyMessage* request) { GetMagnifyingGlassImage(request); }));
    if (mHasDropDown) {
        mPopup->SetPopupHeight(kDropDownListHeight);
        mPopup->SetDrawPopupArrow(true);
        NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
            mPopupCallbacks,
            [this](UI_InteractiveControlChangedMessage* message) { EditTextChangedInteractively(message); }));
        mCloseListAfterChoice = true;
        // The selection callback does nothing until a left press, the wheel or an arrow key arms
        // it, so selections made by other means choose no term.
        mChoiceArmed = false;
    } else {
        mPopup->SetDisplayBorderNever(true);
        mPopup->SetDisplayBorderAlways(false);
    }
    if (mHasDropDown && mKeepsHistory) {
        const UI_ListBoxPtr list = mPopup->GetPopupList();
        list->SetItemSelectedCallback(
            mPopupCallbacks.Hold<void(ModKeys)>([this](ModKeys modKeys) { CB_SearchPopupClicked(modKeys); }));
        list->SetItemHandledMouseEventCallback(mPopupCallbacks.Hold<void(const MouseEvent&)>(
            [this](const MouseEvent& event) { CB_SearchPopupMouseEvent(event); }));
    }
}

// Settings

void UI_SearchBox::SetSearchHistoryMaxSize(long size)
{
    mSearchHistoryMaxSize = size;
    // A lower limit takes effect at once, not at the next search.
    ManageHistoryList();
}

void UI_SearchBox::SetSavedSearchMaxSize(long size)
{
    mSavedSearchMaxSize = size;
    ManageHistoryList();
}

void UI_SearchBox::SetMagnifyingGlassToolTip(const char* key)
{
    if (mPopup)
        mPopup->UI_SetToolTip(qelcore::config::Localize(key), kToolTipWidth);
}

void UI_SearchBox::SetGhostText(const UTF16String& text)
{
    mGhostText = text;
    UpdateGhostText();
    UI_Invalidate();
}

// Terms

void UI_SearchBox::ManageHistoryList()
{
    // Cuts from the back, where the oldest terms are, because new ones are put in front.
    if (mSearchHistory && mSearchHistory->size() > Maximum(mSearchHistoryMaxSize))
        mSearchHistory->resize(Maximum(mSearchHistoryMaxSize));
    if (mSavedSearches) {
        // Drops the last term in the container's order, which need not be the one saved last.
        while (mSavedSearches->size() > Maximum(mSavedSearchMaxSize))
            mSavedSearches->erase(std::prev(mSavedSearches->end()));
    }
}

// While the text changes the list follows it; once the edit finishes the term is recorded. A
// cancelled edit leaves the history as it was.
void UI_SearchBox::EditTextChangedInteractively(UI_InteractiveControlChangedMessage* message)
{
    const KeepAlive alive(this);
    switch (message->GetChangeMessage()) {
    case ChangeMessage::Begin:
    case ChangeMessage::Continue:
        PopulateMRUPopup();
        // With both stores empty the list would hold nothing but hint lines, so it is closed.
        if (mSearchHistory && mSavedSearches && mSearchHistory->empty() && mSavedSearches->empty())
            mPopup->HidePopup();
        break;
    case ChangeMessage::Finish: {
        const UTF16String term = TrimBlanksAndTabs(GetValue());
        if (!mKeepsHistory || !mSearchHistory || term.empty())
            break;
        // Removing the old spelling first keeps a term from being listed twice: finishing "bar"
        // with a history of foo, Bar leaves bar, foo.
        std::erase_if(*mSearchHistory, [&term](const UTF16String& old) { return EqualFolded(old, term); });
        mSearchHistory->push_front(term);
        ManageHistoryList();
        break;
    }
    case ChangeMessage::Cancel:
        break;
    }
}

// Builds the rows in a fixed order: recent terms that contain the field's text, an empty divider,
// all saved terms, then the hints. With "ca" in the field and Cat, dog, Scar in the history, the
// recent part is Cat, Scar. ItemInMRU depends on this order.
void UI_SearchBox::PopulateMRUPopup()
{
    if (!mKeepsHistory || !mSearchHistory)
        return;
    const KeepAlive alive(this);
    ManageHistoryList();
    // Folded once here, then compared with each folded term. It narrows the recent terms only.
    const UTF16String filter = Folded(TrimBlanksAndTabs(GetValue()));
    const UI_ListBoxPtr list = mPopup->GetPopupList();
    list->ClearItems();

    if (mSearchHistory->empty()) {
        if (mSavedSearches)
            list->AppendItem(qelcore::config::Localize(kNoRecentKey));
    } else {
        // Only the most recent few are listed: the walk ends once they are.
        const std::size_t shown = Maximum(mSearchHistoryDisplayMaxSize);
        // Counts the rows added, not the terms looked at, so terms that do not match use up none
        // of the limit.
        std::size_t listed = 0;
        for (auto term = mSearchHistory->begin(); term != mSearchHistory->end() && listed < shown; ++term) {
            if (filter.empty() || Folded(*term).find(filter) != UTF16String::npos) {
                list->AppendItem(*term);
                ++listed;
            }
        }
        // A display limit of zero or less ends here too, as no term is listed then.
        if (listed == 0)
            list->AppendItem(qelcore::config::Localize(kNoRecentMatchKey));
    }

    if (mSavedSearches) {
        // Added even if no term is saved, so that the hints below it do not pass for recent terms.
        list->AppendItem(UTF16String()); // the divider
        for (const UTF16String& term : *mSavedSearches)
            list->AppendItem(term);
        // The hint for saving shows while there is nothing saved, the one for removing once there
        // is something to remove. The flag shows them regardless, though removal must still be
        // allowed.
        if (mSavedSearches->empty() || mShowAddDeleteInfoAlways)
            list->AppendItem(qelcore::config::Localize(kNoSavedKey));
        if (mAllowDeleteSearches && (!mSavedSearches->empty() || mShowAddDeleteInfoAlways))
            list->AppendItem(qelcore::config::Localize(kRemoveSavedKey));
    }
    // Refreshes an open list only; a closed one stays closed.
    if (mPopup->IsPopupUp())
        mPopup->ShowPopup(/*autoClose=*/false, /*forceUpdate=*/true);
}

// Tells the part from the position alone: a row without a label is taken for the divider, and
// meeting one at or before the index means the row is not recent. With Cat, Scar, divider, dog,
// index 1 gives true and index 3 gives false.
bool UI_SearchBox::ItemInMRU(std::size_t index) const
{
    const UI_ListBoxPtr list = mPopup->GetPopupList();
    // An index past the end is cut to the number of rows, so GetItem is not asked for a missing
    // one.
    const std::size_t end = std::min(index + 1, list->CountItems());
    for (std::size_t i = 0; i < end; ++i) {
        if (!list->GetItem(i)->GetItemLabel())
            return false;
    }
    return true;
}

// Gives an empty string if nothing is selected or the row has no label, as with the divider. Its
// caller takes that as no choice.
UTF16String UI_SearchBox::GetSelectedItemText() const
{
    const UI_ListBoxPtr list = mPopup->GetPopupList();
    const auto& selected = list->GetSelectedItems();
    if (selected.empty())
        return {};
    const UI_ListBoxItemPtr item = list->GetItem(*selected.begin());
    const auto label = item ? item->GetItemLabel() : nullptr;
    return label ? label->GetLabelText() : UTF16String();
}

void UI_SearchBox::ClearListSelection()
{
    mPopup->GetPopupList()->DeselectAllItems();
}

// Handles a choice in one of three ways: the save key on a recent row stores its term, the remove
// key deletes a saved term, and otherwise the term becomes the field's value. Rows that are no
// term, such as hints, only lose their selection.
void UI_SearchBox::CB_SearchPopupClicked(ModKeys modKeys)
{
    if (!mChoiceArmed)
        return;
    // Clearing the selection calls here again.
    const int depth = mChoiceDepth++;
    struct Lower {
        int& depth;
        ~Lower() { --depth; }
    } lower{mChoiceDepth};
    // A nested call finds a depth of 1 or more and leaves here, so clearing the selection cannot
    // handle the same choice twice.
    if (depth > 0 || !mHasDropDown || !mKeepsHistory)
        return;
    const KeepAlive alive(this);

    const UI_ListBoxPtr list = mPopup->GetPopupList();
    const auto& selected = list->GetSelectedItems();
    if (selected.empty())
        return;
    const std::size_t index = *selected.begin();
    // A copy, because the selection is cleared and the stores change while the text is still
    // needed.
    const UTF16String text = GetSelectedItemText();
    if (text.empty())
        return;

    // The host may have switched a part off while the list was open: an absent part counts as empty.
    const bool recent = ItemInMRU(index);
    const bool hasRecent = mSearchHistory && !mSearchHistory->empty();
    const bool hasSaved = mSavedSearches && !mSavedSearches->empty();
    // Without recent terms this gives an iterator that belongs to no container, so hasRecent must
    // be tested before the result is compared with end().
    const auto inHistory = [&] {
        return hasRecent ? std::ranges::find_if(*mSearchHistory,
                                                [&text](const UTF16String& term) { return EqualFolded(term, text); })
                         : SearchHistory::iterator();
    };
    const auto finish = [this] {
        if (mCloseListAfterChoice)
            mPopup->HidePopup();
    };
    // Leaves the list open so that more terms can be handled. The close flag has to drop before
    // finish reads it. The rows are rebuilt by a later mouse event, not inside the list's own
    // selection callback.
    const auto savedOrRemoved = [&] {
        mCloseListAfterChoice = false;
        mRepopulateOnNextMouseEvent = true;
        ClearListSelection();
        finish();
    };

    if (recent && modKeys.Test(kSaveModifier) && mSavedSearches) {
        // Only a term of the history is saved, never a hint line.
        if (mSavedSearches->size() >= Maximum(mSavedSearchMaxSize) || !hasRecent ||
            inHistory() == mSearchHistory->end()) {
            ClearListSelection();
            finish();
            return;
        }
        mSavedSearches->insert(text);
        savedOrRemoved();
        return;
    }
    // Goes by the row's text and does not ask which part of the list the row is in.
    if (modKeys.Test(kRemoveModifier) && hasSaved && mAllowDeleteSearches) {
        mSavedSearches->erase(text);
        savedOrRemoved();
        return;
    }

    bool chosen = false;
    if (recent) {
        if (hasRecent) {
            // Erasing and putting in front moves the chosen term to the head of the history, so
            // its number of terms stays the same.
            if (const auto term = inHistory(); term != mSearchHistory->end()) {
                mSearchHistory->erase(term);
                mSearchHistory->push_front(text);
                chosen = true;
            }
        }
    } else if (hasSaved) {
        // A hint line below the divider matches no saved term, so the list stays open; a real term
        // sets the flag again.
        mCloseListAfterChoice = false;
        if (std::ranges::any_of(*mSavedSearches, [&text](const UTF16String& term) { return EqualFolded(term, text); }))
            chosen = mCloseListAfterChoice = true;
    }
    if (!chosen) {
        ClearListSelection();
        finish();
        return;
    }
    // The value is set before the message goes out, so listeners read the chosen term, and the
    // list closes last.
    UI_TextEdit::SetValue(text);
    SendValueChangedMessage();
    finish();
}

// A left press or the wheel arms a choice and letting the button go disarms it. A press also
// restores closing after a choice, which an earlier save or removal had turned off.
void UI_SearchBox::CB_SearchPopupMouseEvent(const MouseEvent& event)
{
    const KeepAlive alive(this);
    if (event.IsPress(MouseButton::Left)) {
        mCloseListAfterChoice = true;
        mChoiceArmed = true;
    } else if (event.IsAction(MouseEvent::Action::ButtonUp) && event.IsButton(MouseButton::Left)) {
        mChoiceArmed = false;
    } else if (event.IsAction(MouseEvent::Action::Wheel)) {
        mChoiceArmed = true;
    }
    // Waits until the choice is disarmed, normally by the button coming up, so that the rows are
    // not replaced in the middle of a click.
    if (mRepopulateOnNextMouseEvent && !mChoiceArmed) {
        PopulateMRUPopup();
        // If the box lost the focus to the click, it takes the focus back and opens the list
        // again, as gaining or losing it may have closed the popup.
        if (!UI_HasKeyboardFocus() && IsInWindow()) {
            UI_GainKeyboardFocus(FocusChangeReason::Transferred);
            mPopup->ShowPopup(/*autoClose=*/false, /*forceUpdate=*/true);
        }
        mRepopulateOnNextMouseEvent = false;
    }
    if (mPopup->IsPopupUp() && mPopup->IsTimerInstalled())
        mPopup->ShowPopup(/*autoClose=*/false, /*forceUpdate=*/false);
}

// Recent terms are compared without regard to the case of A to Z; saved terms are found by the
// store's own comparison.
void UI_SearchBox::RemoveTerm(const UTF16String& term, bool recent)
{
    if (recent) {
        if (mSearchHistory)
            std::erase_if(*mSearchHistory, [&term](const UTF16String& old) { return EqualFolded(old, term); });
    } else if (mSavedSearches) {
        mSavedSearches->erase(term);
    }
}

// Keys

bool UI_SearchBox::HasNoTermsToList() const
{
    // The three tests stand for both stores, the saved terms alone, and the history alone. A null
    // store differs from an empty one: a box with neither gives false.
    if (mKeepsHistory && mSearchHistory && mSavedSearches && mSearchHistory->empty() && mSavedSearches->empty())
        return true;
    if (mSavedSearches && mSavedSearches->empty() && !mSearchHistory)
        return true;
    return !mSavedSearches && mSearchHistory && mSearchHistory->empty();
}

bool UI_SearchBox::IsInWindow() const
{
    return dynamic_cast<const OS_Window*>(UI_GetRootNode()) != nullptr;
}

void UI_SearchBox::ShowDropDown(bool refresh)
{
    // A listener may have taken the box out of its window: a list has nowhere to open then.
    if (IsInWindow() && !HasNoTermsToList())
        mPopup->ShowPopup(/*autoClose=*/true, refresh);
}

// Takes Tab first, then the arrows if there is a drop-down, and offers the rest to the text edit.
// Only keys that the text edit leaves unhandled go on to open the list or delete a term.
bool UI_SearchBox::UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    const KeepAlive alive(this);
    if (event.CompareShortcut(Key::Tab, kNoModKeys) || event.CompareShortcut(Key::Tab, kShiftKey)) {
        // The focus moves as the key goes down, but the key's other events are claimed as well, so
        // none of them reaches the field.
        if (event.IsActionKeyDown()) {
            const bool forward = !event.HasModKey(kShiftKey);
            UI_LoseKeyboardFocus();
            if (UI_Container* siblings = UI_GetParentContainer())
                UI_AdvanceFocus(forward, UI_GetIndex(), siblings);
        }
        return true;
    }

    const bool up = event.IsKeyDown(Key::Up);
    const bool down = event.IsKeyDown(Key::Down);
    if (mHasDropDown && (up || down)) {
        // Walking with the arrows keeps the list open, and arming makes each selected term the
        // field's value at once.
        mCloseListAfterChoice = false;
        mChoiceArmed = true;
        const UI_ListBoxPtr list = mPopup->GetPopupList();
        const auto& selected = list->GetSelectedItems();
        const auto count = static_cast<std::int64_t>(list->CountItems());
        if (!selected.empty()) {
            // Signed, so that Up from row 0 gives -1. Leaving the list at either end clears the
            // selection, and the next press enters at the other end: with 3 rows, Down from row 2
            // selects none, then row 0.
            const std::int64_t next = static_cast<std::int64_t>(*selected.begin()) + (up ? -1 : 1);
            if (next < 0 || next >= count)
                ClearListSelection();
            else
                list->SelectItem(static_cast<std::size_t>(next), /*exclusive=*/true, /*select=*/true);
        } else if (down && count > 0) {
            list->SelectItem(0, /*exclusive=*/true, /*select=*/true);
        } else if (up && count > 0) {
            list->SelectItem(static_cast<std::size_t>(count - 1), /*exclusive=*/true, /*select=*/true);
        } else {
            ClearListSelection();
        }
        ShowDropDown(/*refresh=*/false);
        return true;
    }

    const bool handled = UI_TextEdit::UI_DoKeyboardEvent(target, event);
    if (!mHasDropDown || handled)
        return handled;

    const bool isTextKey = event.IsActionKeyDown() || event.IsActionKeyChar();
    // Control characters such as Return, 13, lie below the blank, 32, and do not count as typing.
    const bool printable = isTextKey && event.GetNumCharacters() > 0 && event.GetCharacter() >= L' ';
    const ModKeys modKeys = WithoutCapsLock(event.GetModKey());
    // Each of these keys held alone makes a shortcut. Ctrl and Alt together equal none of them, so
    // characters typed with AltGr still open the list.
    if (printable && modKeys != kCommandKey && modKeys != kControlKey && modKeys != kAltKey) {
        ShowDropDown(/*refresh=*/true);
    } else if (event.CompareShortcut(Key::Backspace, kNoModKeys) || event.CompareShortcut(Key::Delete, kNoModKeys)) {
        // The field takes the key going down, so the highlighted term goes as it comes up.
        const UI_ListBoxPtr list = mPopup->GetPopupList();
        for (std::size_t i = 0; i < list->CountItems(); ++i) {
            const UI_ListBoxItemPtr item = list->GetItem(i);
            if (!item->IsHighlighted())
                continue;
            if (const auto label = item->GetItemLabel()) {
                // The part is looked up while the old rows still stand. Rebuilding then replaces
                // them, which is why the loop ends after the first highlighted row.
                RemoveTerm(label->GetLabelText(), ItemInMRU(i));
                PopulateMRUPopup();
            }
            break;
        }
        ShowDropDown(/*refresh=*/true);
    }
    return handled;
}

// The popup closes before the base tells anyone of the change, but only when the focus was
// transferred.
void UI_SearchBox::UI_FocusChanged(FocusChangeReason reason)
{
    const KeepAlive alive(this);
    if (reason == FocusChangeReason::Transferred)
        mPopup->HidePopup();
    UI_ClearButtonTextEdit::UI_FocusChanged(reason);
}

void UI_SearchBox::ButtonChanged(UI_ButtonChangedMessage* message)
{
    const KeepAlive alive(this);
    UI_ClearButtonTextEdit::ButtonChanged(message);
    // Comes after the base has handled the button, so the filter is the text that it left.
    PopulateMRUPopup();
}

// Pictures

void UI_SearchBox::GetSearchImage(const std::string& name, UI_PictureSupplyMessage* request) const
{
    // The light marks are the active form of these pictures; a disabled box shows the plain form, dimmed as every
    // disabled picture is, in either theme.
    const ControlState state = request->GetStateFlags();
    // The stop picture of an enabled box under the mouse is SP_SearchStop_14x14_N_D; without light
    // marks the last two characters are missing.
    const bool lightMarks =
        !state.Test(kControlDisabled) &&
        (state.Test(kControlDown) || state.Test(kControlRollover) || GetIconType() == kIconTypeLight);
    request->SetImage(GetLibraryImage(UI_GetDrawSupplier(), lightMarks ? name + kLightMarksSuffix : name));
}

void UI_SearchBox::GetMagnifyingGlassImage(UI_PictureSupplyMessage* request) const
{
    // The picture depends on the popup having items of its own, not on mHasDropDown.
    const bool ownItems = mPopup && !mPopup->GetItems().empty();
    GetSearchImage(std::string(kMagnifierPicture) + (ownItems ? kMagnifierDropDownSuffix : kMagnifierAloneSuffix),
                   request);
}

void UI_SearchBox::GetClearButtonImage(UI_PictureSupplyMessage* request)
{
    GetSearchImage(kStopPicture, request);
}

// Layout and drawing

void UI_SearchBox::UI_SetLocalRectF(const RectF& rect)
{
    // A host told of the first size may release the box before the second.
    const KeepAlive alive(this);
    // The first rectangle is one unit narrower, so the second differs from the one just set even
    // if the box already had this size.
    UI_ClearButtonTextEdit::UI_SetLocalRectF(RectF(rect.x, rect.y, rect.width - 1, rect.height));
    UI_ClearButtonTextEdit::UI_SetLocalRectF(rect);
}

// The magnifier is placed first because the field's left edge comes from its width. The base then
// lays out the field, which is moved last. For a magnifier 32 wide, a field at 0 with width 200
// goes to 31 with width 169. The field stays hidden until it is in place.
void UI_SearchBox::UI_SizeChanged(const RectF& bounds)
{
    const KeepAlive alive(this);
    mPopup->UI_SetLocalRectF(mHasDropDown ? kMagnifierWithDropDown : kMagnifierAlone);
    const UI_NodePtr field = GetTextEditContainer();
    field->UI_Show(false);
    UI_ClearButtonTextEdit::UI_SizeChanged(bounds);
    const float size = GetClearButtonSize();
    GetClearButton()->UI_SetLocalRectF({0, 1, size, size});
    const RectF placed = field->UI_GetLocalRectF(/*inParent=*/true);
    const float left = mPopup->UI_GetLocalRectF(/*inParent=*/true).width - kFieldOverlap;
    // In a box narrower than the magnifier the size stops at zero and does not go negative.
    field->UI_SetLocalRectF({placed.x + left, placed.y + kFieldDrop, std::max(0.0f, placed.width - left),
                             std::max(0.0f, placed.height - kFieldDrop)});
    field->UI_Show(true);
    // A width set by the host is used as it is; otherwise the box's width loses its fraction, so
    // 200.7 gives 200.
    mPopup->SetPopupWidth(mPopupWidth == kBoxWidth ? static_cast<int>(bounds.width) : mPopupWidth);
}

void UI_SearchBox::Draw(DrawTextEditParameters& parameters, limner::Limner* limner)
{
    UI_TextEdit::Draw(parameters, limner);
}

void UI_SearchBox::UI_Draw(limner::Limner* limner) const
{
    DrawTextEditParameters parameters(this);
    Draw(parameters, limner);
    UI_DispatchDrawToChildren(limner);
}

void UI_SearchBox::UI_ThemeUpdated(ThemeUpdateFlags flags)
{
    UI_ClearButtonTextEdit::UI_ThemeUpdated(flags);
    // The ghost text's color comes from the theme, so it is handed to the field again.
    UpdateGhostText();
}

void UI_SearchBox::UpdateGhostText()
{
    // The native field shows it while it is empty and has no focus.
    GetTextEdit()->SetCueText(mGhostText, GetThemeColor(kColorTextDisabled));
}

} // namespace qelui::controls
