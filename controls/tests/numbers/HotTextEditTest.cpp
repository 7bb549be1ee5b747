/*
 * Drives a clickable text through its in-place editor, from the opening click over typing to
 * commit, cancel and the later removal of the editor. The fixture starts with the text "name" and
 * sends input through mUser on the system route, while the last test uses the inherited mInput. A
 * commit hides the editor at once but leaves it as a child until messages are pumped, so
 * IsEditingInPlace and ChildSize answer different questions here.
 */
#include <qelui/controls/numbers/UI_HotTextEdit.h>
#include <qelui/testing/MessageLog.h>
#include <qelui/testing/UITest.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

/// Longer than an editor waits, hidden, for its removal.
constexpr Milliseconds kRemovalWait{1'300};

class HotTextEditTest : public WindowTest {
protected:
    HotTextEditTest() { mText->SetText(L"name"); }

    UI_TextEdit& Editor() { return *mText->GetInlineEditControl(/*allowNull=*/false); }

    UI_HotTextEditPtr mText = mWindow->Add<UI_HotTextEdit>({10, 10, 120, 20});
    InputDriver mUser{*mWindow, InputRoute::System};
};

TEST_F(HotTextEditTest, AClickEditsTheWholeTextInPlace)
{
    MessageLog log(*mText);
    mUser.Click(*mText, {5, 10});
    ASSERT_TRUE(mText->IsEditingInPlace());
    EXPECT_EQ(Editor().UI_GetLocalRectF(), mText->UI_GetLocalRectF(/*inParent=*/false));
    EXPECT_EQ(Editor().GetValue(), L"name");
    // The four characters of "name" are selected from 0 to 4, so the typed text replaces the old
    // one instead of joining it.
    EXPECT_EQ(Editor().GetSelection(), TextSelection(0, 4));
    mUser.Type(L"ab\n");
    EXPECT_EQ(mText->GetText(), L"ab");
    EXPECT_FALSE(mText->IsEditingInPlace()) << "hidden at once";
    EXPECT_EQ(mText->ChildSize(), 1u);
    EXPECT_EQ(log.TakeFolded(), "begin continue finish changed");
    EXPECT_TRUE(PumpUntil([&] { return mText->ChildSize() == 0; }));
}

TEST_F(HotTextEditTest, EscapeCancelsAndKeepsWhatLiveUpdatesWrote)
{
    MessageLog log(*mText);
    mUser.Click(*mText, {5, 10});
    mUser.Type(L"x");
    mUser.PressKey(Key::Escape);
    EXPECT_FALSE(mText->IsEditingInPlace());
    EXPECT_EQ(mText->GetText(), L"name") << "Escape first puts the old text back, which live update writes";
    EXPECT_EQ(log.Count("changed"), 0u);
    EXPECT_EQ(log.Count("cancel"), 1u);
}

TEST_F(HotTextEditTest, ATypedTextMakesAnUnknownValueKnown)
{
    mText->SetUnknownStateText(L"mixed");
    mText->SetValueUnknown();
    EXPECT_EQ(mText->GetText(), L"mixed");

    mText->SetWantsInPlaceLiveUpdate(false);
    MessageLog log(*mText, /*interactive=*/false);
    mUser.Click(*mText, {5, 10});
    mUser.PressKey(Key::Return);
    EXPECT_TRUE(mText->IsValueUnknown()) << "an untouched editor leaves it unknown";

    mUser.Click(*mText, {5, 10});
    mUser.Type(L"one\n");
    EXPECT_TRUE(mText->IsValueKnown());
    EXPECT_EQ(mText->GetText(), L"one");
    // The log is read once for both edits, so it holds two changed messages although the first
    // edit left the text as it was.
    EXPECT_EQ(log.Take(), "changed changed");
}

TEST_F(HotTextEditTest, TheRemovalTimerSparesAnEditorThatAListenerOpened)
{
    bool reopened = false;
    mText->NotifyWhenChanged(MakeListener<UI_ControlChangedMessage>([&](UI_ControlChangedMessage*) {
        // The exchange answers false on the first message alone. Without it the commit of "cd"
        // would open yet another editor, and the final wait for no children would time out.
        if (!std::exchange(reopened, true))
            mText->BeginInPlaceEdit(/*beginsOwnChange=*/true, FocusChangeReason::Programmatic, kNothingTyped);
    }));
    mUser.Click(*mText, {5, 10});
    mUser.Type(L"ab\n");
    ASSERT_TRUE(reopened);
    ASSERT_TRUE(mText->IsEditingInPlace());
    // The wait outlasts the removal that the first commit started, so a timer that took the newer
    // editor for the old one would show here.
    PumpFor(kRemovalWait);
    EXPECT_TRUE(mText->IsEditingInPlace());
    mUser.Type(L"cd\n");
    EXPECT_EQ(mText->GetText(), L"cd");
    EXPECT_TRUE(PumpUntil([&] { return mText->ChildSize() == 0; }));
}

TEST_F(HotTextEditTest, ADisabledTextOrAnotherButtonOpensNothing)
{
    mInput.Click(*mText, {5, 10}, MouseButton::Right);
    EXPECT_FALSE(mText->IsEditingInPlace());
    mText->UI_SetDisabled(true);
    EXPECT_FALSE(mInput.Click(*mText, {5, 10}));
    EXPECT_FALSE(mText->IsEditingInPlace());
}

} // namespace
} // namespace qelui::controls
