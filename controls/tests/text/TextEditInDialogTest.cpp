/*
 * Checks how Tab, Return and Escape pass between an edit and the dialog around it. The keys go
 * through the system's input route, and the tests then read the focus, the value of the control
 * and the response that the dialog has noted. A key often has two effects, ending the edit and
 * pressing a button, and both are checked together.
 */
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/dialog_host/UI_DialogViewContainer.h>
#include <qelui/controls/numbers/UI_HotTextEdit.h>
#include <qelui/controls/numbers/UI_HotTextNumber.h>
#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/testing/MessageLog.h>
#include <qelui/testing/UITest.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using Response = UI_DialogViewContainer::Response;

/// The content of a dialog: two text edits, a hot number and OK and Cancel buttons.
class TextEditInDialogTest : public WindowTest {
protected:
    TextEditInDialogTest()
    {
        // The first button acts as OK, the second as Cancel. The edits and the number were added
        // by the member initialisers, which run before this body, so they come ahead of the
        // buttons among the children.
        mDialog->SetButtons(AddChild<UI_TextButton>(*mDialog, {10, 130, 60, 22}),
                            AddChild<UI_TextButton>(*mDialog, {80, 130, 60, 22}));
        mFirst->SetValue(L"first");
        mSecond->SetValue(L"second");
        // Makes the number a stop for Tab, between the second edit and the buttons.
        mNumber->SetWantsKeyboardFocus(true);
        PumpUntilSettled();
    }

    // Must stay the first member: the controls below are created as its children, and members are
    // initialised in the order of their declaration.
    UI_DialogViewContainerPtr mDialog = mWindow->Add<UI_DialogViewContainer>({0, 0, 300, 200});
    UI_TextEditPtr mFirst = AddChild<UI_TextEdit>(*mDialog, {10, 10, 150, 22});
    UI_TextEditPtr mSecond = AddChild<UI_TextEdit>(*mDialog, {10, 40, 150, 22});
    UI_HotTextNumberPtr mNumber = AddChild<UI_HotTextNumber>(*mDialog, {10, 70, 60, 20});
    InputDriver mUser{*mWindow, InputRoute::System};
};

TEST_F(TextEditInDialogTest, TabWalksThroughTheEditsAndShiftTabBack)
{
    mUser.Click(*mFirst);
    mUser.PressKey(Key::Tab);
    EXPECT_TRUE(mSecond->UI_HasKeyboardFocus());
    // The six characters of "second", from 0 to 6.
    EXPECT_EQ(mSecond->GetSelection(), TextSelection(0, 6)) << "the text that Tab reaches is selected";
    // Replaces the whole selection, so a Tab that had been typed as a character would show in the
    // value.
    mUser.Type(L"2");
    EXPECT_EQ(mSecond->GetValue(), L"2") << "the Tab is not typed";
    mUser.PressKey(Key::Tab);
    // Reaching the number by Tab opens its editor at once; leaving it by Shift+Tab closes it
    // again.
    EXPECT_TRUE(mNumber->IsEditingInPlace());
    mUser.PressKey(Key::Tab, kShiftKey);
    EXPECT_FALSE(mNumber->IsEditingInPlace());
    EXPECT_TRUE(mSecond->UI_HasKeyboardFocus());
    EXPECT_TRUE(UI_Node::UI_TextEditControlHasFocus());
}

TEST_F(TextEditInDialogTest, ReturnCommitsTheEditAndPressesOk)
{
    MessageLog log(*mFirst, /*interactive=*/false);
    mUser.Click(*mFirst);
    // Puts the caret behind the text, so that "!" is appended to it.
    mUser.PressKey(Key::End);
    mUser.Type(L"!");
    mUser.PressKey(Key::Return);
    // One message for the whole edit, sent at the commit.
    EXPECT_EQ(log.Take(), "changed");
    EXPECT_EQ(mFirst->GetValue(), L"first!");
    EXPECT_EQ(mDialog->GetResponse(), Response::Ok);
}

TEST_F(TextEditInDialogTest, EscapeRevertsTheEditAndPressesCancel)
{
    MessageLog log(*mFirst, /*interactive=*/false);
    mUser.Click(*mFirst);
    mUser.Type(L"xyz");
    mUser.PressKey(Key::Escape);
    EXPECT_EQ(mFirst->GetValue(), L"first");
    // An edit that is taken back counts as no change.
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(mDialog->GetResponse(), Response::Cancel);
}

TEST_F(TextEditInDialogTest, WhenReturnMustNotCloseItOnlyEndsTheEdit)
{
    // Return now ends the edit without pressing OK: the response stays None, and the focus leaves
    // the field.
    mDialog->SetTextEditReturnClosesDialog(false);
    mUser.Click(*mFirst);
    mUser.Type(L"x");
    mUser.PressKey(Key::Return);
    EXPECT_EQ(mDialog->GetResponse(), Response::None);
    EXPECT_FALSE(mFirst->UI_HasKeyboardFocus());
    EXPECT_FALSE(UI_Node::UI_TextEditControlHasFocus());
}

TEST_F(TextEditInDialogTest, ReturnAndEscapeEndAHotNumbersEditorFirst)
{
    mNumber->SetValue(5);
    mUser.Click(*mNumber, {5, 10});
    ASSERT_TRUE(mNumber->IsEditingInPlace());
    mUser.Type(L"8");
    mUser.PressKey(Key::Escape);
    EXPECT_FALSE(mNumber->IsEditingInPlace());
    EXPECT_EQ(mNumber->GetValue(), 5);
    // A single Escape closes the number's editor, drops the typed 8 and presses Cancel.
    EXPECT_EQ(mDialog->GetResponse(), Response::Cancel);

    // Clears the Cancel of the first half before Return is tried.
    mDialog->SetResponse(Response::None);
    mUser.Click(*mNumber, {5, 10});
    ASSERT_TRUE(mNumber->IsEditingInPlace());
    // The line break in the typed text does the work of the Return key.
    mUser.Type(L"8\n");
    EXPECT_FALSE(mNumber->IsEditingInPlace());
    EXPECT_EQ(mNumber->GetValue(), 8);
    EXPECT_EQ(mDialog->GetResponse(), Response::Ok);
}

TEST_F(TextEditInDialogTest, ReturnAndEscapeEndAHotTextsEditorFirst)
{
    const auto hotText = AddChild<UI_HotTextEdit>(*mDialog, {80, 70, 100, 20});
    hotText->SetText(L"name");
    // This control is added after the fixture has settled, so it needs a round of its own before
    // it is clicked.
    PumpUntilSettled();
    MessageLog log(*hotText, /*interactive=*/false);

    mUser.Click(*hotText, {5, 10});
    ASSERT_TRUE(hotText->IsEditingInPlace());
    mUser.Type(L"other");
    mUser.PressKey(Key::Escape);
    EXPECT_FALSE(hotText->IsEditingInPlace());
    EXPECT_EQ(hotText->GetText(), L"name");
    // The old name is back and no change was reported; the commit further down reports exactly
    // one.
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(mDialog->GetResponse(), Response::Cancel);

    mDialog->SetResponse(Response::None);
    mUser.Click(*hotText, {5, 10});
    ASSERT_TRUE(hotText->IsEditingInPlace());
    mUser.Type(L"other");
    mUser.PressKey(Key::Return);
    EXPECT_FALSE(hotText->IsEditingInPlace());
    EXPECT_EQ(hotText->GetText(), L"other");
    EXPECT_EQ(log.Take(), "changed");
    EXPECT_EQ(mDialog->GetResponse(), Response::Ok);
}

} // namespace
} // namespace qelui::controls
