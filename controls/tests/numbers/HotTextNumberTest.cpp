/*
 * Exercises a number shown as text that is changed by scrubbing, wheel or arrow keys, or typed
 * into an editor that a digit, a click or Tab opens in place. The fixture starts at 7 with a
 * maximum of 1000 and lets the number take the keyboard focus. A press that moves scrubs and must
 * not end in an editor, while a plain click opens one.
 */
#include <qelui/controls/numbers/UI_HotTextNumber.h>
#include <qelui/drawing/resources/CursorID.h>
#include <qelui/drawing/resources/ResourceManager.h>
#include <qelui/testing/MessageLog.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

class HotTextNumberTest : public WindowTest {
protected:
    HotTextNumberTest()
    {
        mNumber->SetMaxValue(1000);
        mNumber->SetValue(7);
        mNumber->SetWantsKeyboardFocus(true);
    }

    UI_HotTextNumberPtr mNumber = mWindow->Add<UI_HotTextNumber>({10, 10, 80, 20});
};

TEST_F(HotTextNumberTest, ARealDigitOpensTheEditorAndAppearsOnce)
{
    InputDriver user(*mWindow, InputRoute::System);
    MessageLog log(*mNumber, /*interactive=*/false);
    ASSERT_TRUE(mNumber->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    // The 4 arrives while no editor is open yet, so it both opens one and has to be passed on to
    // it. The result is 42, not 2 or 442.
    user.Type(L"42");
    ASSERT_TRUE(mNumber->IsEditingInPlace());
    EXPECT_EQ(mNumber->GetInlineEditControl(false)->UI_TextEdit::GetValue(), L"42");
    user.PressKey(Key::Return);
    EXPECT_FALSE(mNumber->IsEditingInPlace());
    EXPECT_EQ(mNumber->GetValue(), 42);
    EXPECT_EQ(mNumber->GetText(), L"42");
    EXPECT_EQ(log.Take(), "changed");
}

TEST_F(HotTextNumberTest, ARealClickOpensTheEditorWithAllSelected)
{
    InputDriver user(*mWindow, InputRoute::System);
    MessageLog log(*mNumber, /*interactive=*/false);
    user.Click(*mNumber, {5, 10});
    ASSERT_TRUE(mNumber->IsEditingInPlace());
    EXPECT_EQ(mNumber->GetInlineEditControl(/*allowNull=*/false)->GetSelection(), TextSelection(0, 1));
    user.Type(L"42\n");
    EXPECT_FALSE(mNumber->IsEditingInPlace());
    EXPECT_EQ(mNumber->GetText(), L"42");
    EXPECT_EQ(log.Take(), "changed");
}

/// The cursor that the resource manager shows for an id.
HCURSOR CursorOf(int cursorID)
{
    const HCURSOR shown = GetCursor();
    GetNodeManager().GetResourceManager()->DisplayCursor(cursorID);
    const HCURSOR cursor = GetCursor();
    // Putting the earlier cursor back makes the comparison in the test independent of which
    // argument is evaluated first, as DisplayCursor changes the cursor that GetCursor answers.
    SetCursor(shown);
    return cursor;
}

TEST_F(HotTextNumberTest, ARealDragScrubsWithItsCursorAndEscapeRestores)
{
    InputDriver user(*mWindow, InputRoute::System);
    MessageLog log(*mNumber);
    user.MoveTo(*mNumber, {5, 10});
    user.Press();
    user.MoveBy({10, 0});
    user.MoveBy({10, 0});
    EXPECT_GT(mNumber->GetValue(), 7);
    EXPECT_EQ(GetCursor(), CursorOf(utility::kCursorLeftRight));
    // Escape comes with the button still down, so it ends the scrub itself. The later release must
    // neither change the number again nor count as the click that opens an editor.
    user.PressKey(Key::Escape);
    EXPECT_EQ(mNumber->GetValue(), 7);
    EXPECT_EQ(mNumber->GetText(), L"7");
    user.Release();
    EXPECT_FALSE(mNumber->IsEditingInPlace());
    EXPECT_EQ(log.TakeFolded(), "begin continue cancel");
}

TEST_F(HotTextNumberTest, TabOpensTheNextNumbersEditor)
{
    const auto next = mWindow->Add<UI_HotTextNumber>({10, 40, 80, 20});
    next->SetValue(3);
    next->SetWantsKeyboardFocus(true);
    InputDriver user(*mWindow, InputRoute::System);
    user.Click(*mNumber, {5, 10});
    ASSERT_TRUE(mNumber->IsEditingInPlace());
    user.PressKey(Key::Tab);
    EXPECT_FALSE(mNumber->IsEditingInPlace());
    ASSERT_TRUE(next->IsEditingInPlace());
    const auto editor = next->GetInlineEditControl(/*allowNull=*/false);
    // The 3 is a single character, so 0 to 1 is the whole text and the typed 5 replaces it.
    EXPECT_EQ(editor->GetSelection(), TextSelection(0, 1));
    user.Type(L"5\n");
    EXPECT_EQ(next->GetValue(), 5);
    EXPECT_EQ(mNumber->GetValue(), 7);
}

TEST_F(HotTextNumberTest, WithoutLiveUpdateTheCommitTakesTheTypedNumber)
{
    mNumber->SetWantsInPlaceLiveUpdate(false);
    MessageLog log(*mNumber);
    InputDriver user(*mWindow, InputRoute::System);
    user.Click(*mNumber, {5, 10});
    user.Type(L"16");
    EXPECT_EQ(mNumber->GetValue(), 7) << "nothing reaches the number before the commit";
    user.PressKey(Key::Return);
    EXPECT_EQ(mNumber->GetValue(), 16);
    EXPECT_EQ(mNumber->GetText(), L"16");
    EXPECT_EQ(log.Count("changed"), 1u);
}

TEST_F(HotTextNumberTest, WheelAndArrowsStepAndAnEditorFitsWithoutASupplier)
{
    MessageLog log(*mNumber, /*interactive=*/false);
    mInput.MoveTo(*mNumber, {5, 10});
    mInput.Wheel(2);
    EXPECT_EQ(mNumber->GetValue(), 9);
    ASSERT_TRUE(mNumber->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    // Shift steps to the next multiple of ten, so 9 becomes 10 and not 19.
    mInput.PressKey(Key::Up, kShiftKey);
    EXPECT_EQ(mNumber->GetValue(), 10);
    EXPECT_EQ(log.Take(), "changed changed");

    const auto alone = MakeRef<UI_HotTextNumber>();
    alone->UI_SetLocalRectF({0, 0, 60, 20});
    const RectF frame = alone->GetEditControlRectF();
    // Outside a window there is nothing to measure the text with, yet the frame has to keep some
    // width without passing the 60 of the number.
    EXPECT_GT(frame.width, 0);
    EXPECT_LE(frame.width, 60);
}

} // namespace
} // namespace qelui::controls
