/*
 * Drives a search box with clicks and keys and checks its value, the lines of its popup list and
 * the two containers of terms behind them. The fixture shares the history and the saved searches
 * with the box and keeps its own pointers, so a test can fill them directly and see what the box
 * writes. Terms also enter the history by being typed and committed with Return. Further tests
 * cover the pictures of the magnifier and the clear button, Tab order, and a box that was built
 * without a history.
 */
#include <qelui/controls/lists/UI_ListBoxItem.h>
#include <qelui/controls/text/UI_SearchBox.h>
#include <qelui/testing/MessageLog.h>
#include <qelui/testing/PainterCheck.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using ::testing::ElementsAre;

// Stands in place of the recent terms when there are some but none can be listed; kNoRecent is for
// a history without terms.
constexpr wchar_t kNoMatch[] = L"[No Recent Terms Matched]";
constexpr wchar_t kNoRecent[] = L"[No Recent Terms]";
// Shown below the divider while no term is saved.
constexpr wchar_t kSaveHint[] = L"[Shift-Click to Save a Term]";
// Follows the saved terms once the host has allowed their removal; without that the list ends with
// the last saved term.
constexpr wchar_t kRemoveHint[] = L"[Alt-Click to Remove a Term]";

/// A box with drop-down and history, whose containers the test holds as a host would.
class SearchBoxTest : public WindowTest {
protected:
    SearchBoxTest()
    {
        mBox->SetSearchHistory(mHistory);
        mBox->SetSavedSearch(mSaved);
    }

    // Goes through mBox, so it can't be used once a test has released the box.
    UI_ListBox& List() const { return *mBox->GetPopup()->GetPopupList(); }

    /// The list's lines; a divider is "-".
    std::vector<UTF16String> Lines() const
    {
        std::vector<UTF16String> lines;
        for (std::size_t i = 0; i < List().CountItems(); ++i) {
            // A divider is the item that has no label.
            const auto label = List().GetItem(i)->GetItemLabel();
            lines.push_back(label ? label->GetLabelText() : L"-");
        }
        return lines;
    }

    /// Types the text into the empty field with real keys and commits it with Return.
    void Commit(std::wstring_view text)
    {
        // At x 60 the click lands in the field, right of the magnifier, which begins at 1 and is
        // 32 wide.
        mUser.Click(*mBox, {60, 10});
        // Selecting all and deleting makes the new text replace an earlier term instead of being
        // inserted into it.
        mUser.PressKey(Key::A, kControlKey);
        mUser.PressKey(Key::Delete);
        mUser.Type(text);
        mUser.PressKey(Key::Return);
    }

    /// Empties the field with Delete, which opens the list.
    void OpenWithEmptyField()
    {
        mUser.Click(*mBox, {60, 10});
        mUser.PressKey(Key::A, kControlKey);
        mUser.PressKey(Key::Delete);
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(mBox->GetPopup()->IsPopupUp());
        // A move over the list keeps it from closing by itself.
        mUser.MoveTo(*List().GetItem(0), {5, 3});
    }

    /// The list's row with that text.
    UI_ListBoxItem& Row(const UTF16String& text) const
    {
        // The first match wins. A term that is both recent and saved gives its recent row, so the
        // saved one has to be fetched by index.
        const std::vector<UTF16String> lines = Lines();
        const auto found = std::ranges::find(lines, text);
        // A reference can't say "not found", so a missing line throws, which ends the test as
        // failed.
        if (found == lines.end())
            throw std::logic_error("no such row");
        return *List().GetItem(static_cast<std::size_t>(found - lines.begin()));
    }

    std::shared_ptr<UI_SearchBox::SearchHistory> mHistory = std::make_shared<UI_SearchBox::SearchHistory>();
    std::shared_ptr<UI_SearchBox::SavedSearches> mSaved = std::make_shared<UI_SearchBox::SavedSearches>();
    UI_SearchBoxPtr mBox = mWindow->Add<UI_SearchBox>({10, 10, 200, 21}, /*hasDropDown=*/true, /*keepsHistory=*/true);
    // Declared after mBox, but bound to the window, so it goes on working when a test removes the
    // box.
    InputDriver mUser{*mWindow, InputRoute::System};
};

TEST_F(SearchBoxTest, CommittedTermsAreTrimmedAndTypingListsThoseThatContainIt)
{
    mUser.Click(*mBox, {60, 10});
    // An empty history gives this line; further down, "ozz" meets a history that has terms and
    // gives kNoMatch instead.
    EXPECT_THAT(Lines(), ElementsAre(kNoRecent, L"-", kSaveHint));
    Commit(L" Foo ");
    Commit(L"bar");
    Commit(L"FOO");
    // "FOO" replaces "Foo", as case is ignored, takes over its spelling and moves to the front:
    // Foo, then bar Foo, then FOO bar.
    EXPECT_THAT(*mHistory, ElementsAre(L"FOO", L"bar"));
    Commit(L"Foo");

    mUser.Click(*mBox, {60, 10});
    mUser.PressKey(Key::A, kControlKey);
    mUser.Type(L"o");
    // "o" occurs in "Foo" but not in "bar", so one term is left.
    EXPECT_THAT(Lines(), ElementsAre(L"Foo", L"-", kSaveHint));
    EXPECT_TRUE(mBox->GetPopup()->IsPopupUp());

    mUser.Type(L"zz");
    EXPECT_THAT(Lines(), ElementsAre(kNoMatch, L"-", kSaveHint));
}

TEST_F(SearchBoxTest, DownChoosesARecentTermAndKeepsTheListOpen)
{
    Commit(L"alpha");
    Commit(L"beta");
    // Starts after the commits, whose own change messages would otherwise be counted.
    MessageLog log(*mBox, /*interactive=*/false);
    mUser.Click(*mBox, {60, 10});
    mUser.PressKey(Key::A, kControlKey);
    mUser.PressKey(Key::Delete);
    mUser.PressKey(Key::Down);
    // The newest term is on top, so the first Down reaches "beta".
    EXPECT_EQ(mBox->GetValue(), L"beta");
    EXPECT_TRUE(mBox->GetPopup()->IsPopupUp());
    mUser.PressKey(Key::Down);
    EXPECT_EQ(mBox->GetValue(), L"alpha");
    // A choice counts as a use: "alpha" was behind "beta" and has moved to the front.
    EXPECT_THAT(*mHistory, ElementsAre(L"alpha", L"beta"));
    EXPECT_EQ(log.Take(), "changed changed");
}

TEST_F(SearchBoxTest, AListenerThatReleasesTheBoxAtAChoiceCausesNoCrash)
{
    Commit(L"alpha");
    mUser.Click(*mBox, {60, 10});
    // Held separately because the listener drops mBox, and the list is still used after that.
    const UI_PicturePopupListBoxPtr popup = mBox->GetPopup();
    // Removes the box from the window and gives up the test's reference while the box is still in
    // the middle of sending its change message.
    mBox->NotifyWhenChanged(MakeListener([&] {
        mWindow->ChildRemove(mBox);
        mBox.reset();
    }));
    mUser.PressKey(Key::Down);
    // Shows that the listener did run; without this the test could pass with nothing released.
    EXPECT_FALSE(mBox);
    // The list that the host still holds calls nothing of the box.
    popup->GetPopupList()->SelectItem(0, /*exclusive=*/true, /*select=*/true);
    popup->HidePopup();
}

TEST_F(SearchBoxTest, ShiftClickSavesAltClickRemovesAndTheHintIsNeverSaved)
{
    Commit(L"alpha");
    mBox->SetAllowDeleteSearches(true);
    OpenWithEmptyField();
    // Removal is allowed already, but with nothing saved the list still ends with the save hint.
    ASSERT_THAT(Lines(), ElementsAre(L"alpha", L"-", kSaveHint));

    mUser.HoldModKeys(kShiftKey);
    mUser.Click(Row(L"alpha"));
    // Shift stays down until it is let go here; otherwise the steps that follow would run with it
    // too.
    mUser.HoldModKeys(kNoModKeys);
    EXPECT_THAT(*mSaved, ElementsAre(L"alpha"));
    EXPECT_TRUE(mBox->GetPopup()->IsPopupUp());
    // The list is filled again at the next move over it.
    mUser.MoveTo(Row(L"alpha"), {5, 3});
    // Row 0 is the recent term, 1 the divider, 2 the saved term and 3 the hint.
    EXPECT_THAT(Lines(), ElementsAre(L"alpha", L"-", L"alpha", kRemoveHint));

    mUser.HoldModKeys(kAltKey);
    // Taken by index, since Row would find the recent "alpha" at 0 and the saved one would stay.
    mUser.Click(*List().GetItem(2));
    mUser.HoldModKeys(kNoModKeys);
    EXPECT_TRUE(mSaved->empty());

    mUser.Click(*mBox, {60, 10});
    mUser.Type(L"zz");
    ASSERT_EQ(Lines().front(), kNoMatch);
    mUser.HoldModKeys(kShiftKey);
    // The line is a row like the others and can be clicked, but it is no term: it must be neither
    // saved nor selected.
    mUser.Click(Row(kNoMatch));
    mUser.HoldModKeys(kNoModKeys);
    EXPECT_TRUE(mSaved->empty());
    EXPECT_TRUE(List().GetSelectedItems().empty());
}

TEST_F(SearchBoxTest, BackspaceRemovesTheHighlightedTerm)
{
    Commit(L"alpha");
    Commit(L"beta");
    // With text, Backspace deletes a character and the list is filled anew, without a highlight.
    OpenWithEmptyField();
    ASSERT_THAT(Lines(), ElementsAre(L"beta", L"alpha", L"-", kSaveHint));
    // Hovering highlights the row without choosing it, so the field stays empty and Backspace has
    // no character to delete.
    mUser.MoveTo(Row(L"alpha"), {5, 3});
    ASSERT_TRUE(Row(L"alpha").IsHighlighted());
    mUser.PressKey(Key::Backspace);
    EXPECT_THAT(*mHistory, ElementsAre(L"beta"));
}

TEST_F(SearchBoxTest, TheClearButtonEmptiesTheFieldAndHides)
{
    Commit(L"alpha");
    MessageLog log(*mBox, /*interactive=*/false);
    mUser.Click(*mBox, {60, 10});
    mUser.Type(L"x");
    ASSERT_FALSE(mBox->GetValue().empty());
    // Looks two levels down, among the children of the box's children, for the picture button; if
    // there were several, the last would be taken.
    UI_Node* clear = nullptr;
    for (const UI_NodePtr& holder : mBox->Children())
        for (const UI_NodePtr& child : holder->Children())
            if (dynamic_cast<UI_PictureButton*>(child.get()))
                clear = child.get();
    // The button shows while there is text to clear and hides again once the field is empty.
    ASSERT_TRUE(clear && clear->UI_IsShown());
    mUser.Click(*clear);
    EXPECT_EQ(mBox->GetValue(), L"");
    EXPECT_FALSE(clear->UI_IsShown());
}

} // namespace
} // namespace qelui::controls

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/buttons/UI_TextButton.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using ::testing::ElementsAre;

TEST_F(SearchBoxTest, MaximaTrimAtOnceAndOneBelowZeroTrimsAll)
{
    *mHistory = {L"e", L"d", L"c", L"b", L"a"};
    *mSaved = {L"x", L"y", L"z"};
    mBox->SetSearchHistoryMaxSize(3);
    mBox->SetSavedSearchMaxSize(2);
    // The containers run from newest to oldest and are cut at the back: of e, d, c, b, a the
    // maximum of 3 keeps e, d, c.
    EXPECT_THAT(*mHistory, ElementsAre(L"e", L"d", L"c"));
    EXPECT_THAT(*mSaved, ElementsAre(L"x", L"y"));
    // A negative maximum acts as zero, not as "no limit".
    mBox->SetSearchHistoryMaxSize(-5);
    mBox->SetSavedSearchMaxSize(-1);
    EXPECT_TRUE(mHistory->empty());
    EXPECT_TRUE(mSaved->empty());
}

TEST_F(SearchBoxTest, WithNoRecentTermsShownASavedTermIsStillChosen)
{
    *mHistory = {L"alpha"};
    *mSaved = {L"saved"};
    mBox->SetSearchHistoryDisplayMaxSize(0);
    MessageLog log(*mBox, /*interactive=*/false);
    OpenWithEmptyField();
    // The history has a term that may not be listed, so the first line is kNoMatch and not
    // kNoRecent. The saved term then sits at row 2 with no recent term above it, and a click must
    // still find the right one.
    ASSERT_THAT(Lines(), ElementsAre(kNoMatch, L"-", L"saved"));
    mUser.Click(Row(L"saved"));
    EXPECT_EQ(mBox->GetValue(), L"saved");
    // A click on a term closes the list, whereas choosing with Down leaves it open.
    EXPECT_FALSE(mBox->GetPopup()->IsPopupUp());
    EXPECT_EQ(log.Count("changed"), 1u);
}

TEST_F(SearchBoxTest, APartThatTheHostSwitchedOffWhileTheListWasOpenCountsAsEmpty)
{
    *mHistory = {L"alpha"};
    *mSaved = {L"saved"};
    // Fills the list while both containers are still there; the clicks below then meet rows whose
    // container is gone.
    OpenWithEmptyField();
    mBox->SetSavedSearch(nullptr);
    // Row throws if a line is missing, so this also shows that the old line is still listed.
    mUser.Click(Row(L"saved"));
    EXPECT_EQ(mBox->GetValue(), L"");
    EXPECT_TRUE(List().GetSelectedItems().empty());

    mBox->SetSearchHistory(nullptr);
    mUser.HoldModKeys(kShiftKey);
    mUser.Click(Row(L"alpha"));
    mUser.HoldModKeys(kNoModKeys);
    EXPECT_EQ(mBox->GetValue(), L"");
}

TEST_F(SearchBoxTest, TabLeavesTheBoxBothWays)
{
    const auto before = mWindow->Add<UI_TextButton>({10, 40, 60, 20});
    // The fixture added the box before this button. Taking it out and adding it last, ahead of the
    // second button, puts it between the two, the order in which Tab is to walk.
    mWindow->ChildRemove(mBox);
    mWindow->ChildPushBack(mBox);
    const auto after = mWindow->Add<UI_TextButton>({80, 40, 60, 20});
    for (const auto& button : {before, after})
        button->SetWantsKeyboardFocus(true);
    mUser.Click(*mBox, {60, 10});
    mUser.PressKey(Key::Tab);
    EXPECT_TRUE(after->UI_HasKeyboardFocus());
    // Brings the focus back into the box, so that Shift+Tab starts from the same place as Tab did.
    mUser.Click(*mBox, {60, 10});
    mUser.PressKey(Key::Tab, kShiftKey);
    EXPECT_TRUE(before->UI_HasKeyboardFocus());
}

/// Shows the protected picture supply.
class PictureBox : public UI_SearchBox {
public:
    using UI_SearchBox::UI_SearchBox;
    // Asks for the picture of any given state, so pressed and hovered need no real input.
    const limner::ImageInterface* Magnifier(ControlState state) const
    {
        UI_PictureSupplyMessage request(state, *this);
        GetMagnifyingGlassImage(&request);
        return request.GetImage();
    }
    /// The magnifier's and the clear button's pictures, as they are asked for in their states as drawn.
    std::pair<const limner::ImageInterface*, const limner::ImageInterface*> Pictures()
    {
        // The clear button's state as drawn goes into the request, so enabling or disabling the
        // box shows in the picture that comes back.
        const UI_PictureButton& clear = *GetClearButton();
        UI_PictureSupplyMessage request(clear.GetControlState(/*asDrawn=*/true), clear);
        GetClearButtonImage(&request);
        return {GetPopup()->GetImage(), request.GetImage()};
    }
};

TEST_F(SearchBoxTest, TheMagnifierIsPlacedByItsKindAndPressedOrHoveredTakesItsLightForm)
{
    const auto plain = mWindow->Add<PictureBox>({10, 40, 200, 21}, /*hasDropDown=*/false, /*keepsHistory=*/false);
    // With a drop-down the magnifier's area is 32 wide, without one 19.
    EXPECT_EQ(mBox->GetPopup()->UI_GetLocalRectF(/*inParent=*/true), RectF(1, 0, 32, 19));
    EXPECT_EQ(plain->GetPopup()->UI_GetLocalRectF(/*inParent=*/true), RectF(4, 2, 19, 15));
    const RectF field = plain->GetTextEditContainer()->UI_GetLocalRectF(/*inParent=*/true);
    EXPECT_GE(field.x, 19 - 1);
    EXPECT_LE(field.x + field.width, 200);

    const limner::SupplierInterface* supplier = plain->UI_GetDrawSupplier();
    // Pointers are compared, which works because the supplier returns the same picture object for
    // the same name.
    EXPECT_EQ(plain->Magnifier({}), GetLibraryImage(supplier, "SP_SearchMagnify_Wi_N"));
    for (const ControlState state : {kControlDown, kControlRollover})
        EXPECT_EQ(plain->Magnifier(state), GetLibraryImage(supplier, "SP_SearchMagnify_Wi_N_D"));
    // Without this the comparisons above would also hold if both sides were null.
    EXPECT_NE(plain->Magnifier({}), nullptr);
}

TEST_F(SearchBoxTest, ADisabledBoxShowsThePlainPicturesInEitherTheme)
{
    const auto plain = mWindow->Add<PictureBox>({10, 40, 200, 21}, /*hasDropDown=*/false, /*keepsHistory=*/false);
    const limner::SupplierInterface* supplier = plain->UI_GetDrawSupplier();
    // Builds the expected pair in the order in which Pictures returns it: magnifier, then clear
    // button.
    const auto library = [&](const char* magnifier, const char* clear) {
        return std::pair(GetLibraryImage(supplier, magnifier), GetLibraryImage(supplier, clear));
    };
    const auto plainForms = library("SP_SearchMagnify_Wi_N", "SP_SearchStop_14x14_N");
    const auto lightForms = library("SP_SearchMagnify_Wi_N_D", "SP_SearchStop_14x14_N_D");
    EXPECT_EQ(plain->Pictures(), plainForms);
    plain->UI_SetEnabled(false);
    EXPECT_EQ(plain->Pictures(), plainForms);

    // A theme of light text, whose pictures are the light marks.
    const ScColorIdDefaultTheme lightText;
    // The theme above is in force until the end of the test. Under it the enabled box takes the
    // light forms, and disabling must bring back the plain ones.
    plain->UI_SetEnabled(true);
    EXPECT_EQ(plain->Pictures(), lightForms);
    plain->UI_SetEnabled(false);
    EXPECT_EQ(plain->Pictures(), plainForms);
}

TEST(SearchBoxAloneTest, WithoutHistoryNothingIsRecorded)
{
    // Made without a window or the fixture, as the commit below is a direct call and not a key.
    const auto box = MakeRef<UI_SearchBox>(/*hasDropDown=*/true, /*keepsHistory=*/false);
    auto history = std::make_shared<UI_SearchBox::SearchHistory>();
    box->SetSearchHistory(history);
    // The qualified name calls UI_TextEdit's own SetValue, even if the search box has one of its
    // own.
    box->UI_TextEdit::SetValue(L"term");
    // Stands for the end of an edit, the moment at which a box with history would record the term.
    UI_InteractiveControlChangedMessage finish(ChangeMessage::Finish, kNoModKeys, *box);
    box->EditTextChangedInteractively(&finish);
    EXPECT_TRUE(history->empty());
    // Not even the hint lines are put in.
    EXPECT_EQ(box->GetPopup()->GetPopupList()->CountItems(), 0u);
}

} // namespace
} // namespace qelui::controls
