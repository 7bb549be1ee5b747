/*
 * Runs a number field through typing, expressions, stepping and texts that are no number. A typed
 * text takes its final form at the commit with Return, which clamps it, evaluates it or puts the
 * last good number back. NumberEditTest sets a maximum of 100 and turns the error state on, and
 * NumberEditCommitTest adds a shortcut that replaces the text without real typing.
 */
#include <qelui/controls/numbers/UI_NumberEdit.h>
#include <qelui/controls/text/TextColors.h>
#include <qelui/platform/win32/System.h>
#include <qelui/testing/ControlTest.h>
#include <qelui/testing/MessageLog.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace limner;
using namespace qelui::testing;
using namespace ui;

class NumberEditTest : public ControlTest {
protected:
    NumberEditTest()
    {
        mEdit->SetMaxValue(100);
        mEdit->SetUseErrorState(true);
    }

    bool ShowsErrorColour()
    {
        // The error is looked for by colour in the recorded draw calls, so one call in the theme's
        // error colour is enough.
        const ColorRGBA error = mEdit->GetThemeColor(kTextEditError);
        const std::vector<DrawCall> calls = Paint(*mEdit).GetCalls();
        return std::ranges::any_of(calls, [&](const DrawCall& call) { return call.color == error; });
    }

    UI_NumberEditPtr mEdit = mWindow->Add<UI_NumberEdit>({10, 10, 100, 24});
};

TEST_F(NumberEditTest, ANumberBeyondTheMaximumShowsTheErrorAndReturnClampsIt)
{
    InputDriver user(*mWindow, InputRoute::System);
    MessageLog log(*mEdit, /*interactive=*/false);
    user.Click(*mEdit);
    user.PressKey(Key::A, kControlKey);
    user.Type(L"150");
    EXPECT_TRUE(mEdit->GetErrorState());
    EXPECT_TRUE(ShowsErrorColour());
    user.PressKey(Key::Return);
    EXPECT_EQ(mEdit->GetValue(), 100);
    EXPECT_EQ(mEdit->UI_TextEdit::GetValue(), L"100");
    EXPECT_FALSE(mEdit->GetErrorState());
    EXPECT_FALSE(ShowsErrorColour());
    EXPECT_EQ(log.Take(), "changed");
}

TEST_F(NumberEditTest, AnExpressionIsEvaluatedAtTheCommit)
{
    InputDriver user(*mWindow, InputRoute::System);
    user.Click(*mEdit);
    user.PressKey(Key::A, kControlKey);
    user.Type(L"2*(3+4)\n");
    EXPECT_EQ(mEdit->GetValue(), 14);
    EXPECT_EQ(mEdit->UI_TextEdit::GetValue(), L"14");
}

TEST_F(NumberEditTest, UpShiftUpAndTheWheelStepOnTheGridOfTheirStep)
{
    MessageLog log(*mEdit, /*interactive=*/false);
    ASSERT_TRUE(mEdit->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    // From 0 the steps run 1, 10, 20, 21 and 20: Shift goes to the next multiple of ten, so 1
    // becomes 10 and not 11.
    mInput.PressKey(Key::Up);
    EXPECT_EQ(mEdit->GetValue(), 1);
    mInput.PressKey(Key::Up, kShiftKey);
    EXPECT_EQ(mEdit->GetValue(), 10) << "a step leaves the value on a multiple of itself";
    mInput.PressKey(Key::Up, kShiftKey);
    EXPECT_EQ(mEdit->GetValue(), 20);
    mInput.MoveTo(*mEdit);
    mInput.Wheel(1);
    EXPECT_EQ(mEdit->GetValue(), 21);
    mInput.PressKey(Key::Down);
    EXPECT_EQ(mEdit->GetValue(), 20);
    EXPECT_EQ(mEdit->UI_TextEdit::GetValue(), L"20");
    EXPECT_EQ(log.Take(), "") << "in a session the steps are reported by its end";
    mInput.PressKey(Key::Return);
    EXPECT_EQ(log.Take(), "changed");
}

/// Counts the beeps instead of sounding them.
class BeepCount {
public:
    // The previous function is kept to be put back by the destructor, which also runs when an
    // ASSERT leaves the test early.
    BeepCount() : mSystemBeep(utility::SetBeepFunction([] { ++sCount; })) { sCount = 0; }
    ~BeepCount() { utility::SetBeepFunction(mSystemBeep); }
    int Get() const { return sCount; }

private:
    // Static because the counting lambda captures nothing, so two counters alive together would
    // share it.
    static inline int sCount = 0;
    utility::BeepFunction mSystemBeep;
};

class NumberEditCommitTest : public NumberEditTest {
protected:
    /// Replaces the whole text as typing would, and presses Return.
    void Commit(const UTF16String& text)
    {
        // Return gives the focus up, so it has to be taken again before each commit.
        ASSERT_TRUE(mEdit->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
        mEdit->SelectAll();
        mEdit->ReplaceSelection(text.c_str());
        mInput.PressKey(Key::Return);
    }
};

TEST_F(NumberEditCommitTest, ATextThatIsNoNumberKeepsTheLastGoodValue)
{
    BeepCount beeps;
    // Makes room for the 100,000 parentheses below, which have to reach the parser uncut.
    mEdit->SetMaximumCharacters(200'000);
    mEdit->SetValue(5);
    // An unfinished expression, numbers beyond the largest double (about 1.8e308), very deep
    // nesting and a doubled operator are refused and bring back 5, with five beeps in all.
    for (const UTF16String& text :
         {UTF16String(L"2*("), UTF16String(L"1e400"), UTF16String(L"9" + UTF16String(400, L'9')),
          UTF16String(100'000, L'(') + L"1", UTF16String(L"3//4")}) {
        Commit(text);
        EXPECT_EQ(mEdit->GetValue(), 5) << text.size();
        EXPECT_EQ(mEdit->UI_TextEdit::GetValue(), L"5");
        EXPECT_FALSE(mEdit->UI_HasKeyboardFocus());
    }
    EXPECT_EQ(beeps.Get(), 5);
    Commit(L"no digits");
    // A text without digits counts as 0 instead of being refused like the ones above.
    EXPECT_EQ(mEdit->GetValue(), 0);
}

TEST_F(NumberEditCommitTest, ALeadingUnitIsNoPartOfTheNumber)
{
    mEdit->SetInlineUnit(L"px", /*unitLeads=*/true);
    mEdit->SetValue(12);
    EXPECT_EQ(mEdit->UI_TextEdit::GetValue(), L"px 12");
    Commit(L"px 30");
    EXPECT_EQ(mEdit->GetValue(), 30);
    Commit(L"px 2*4");
    EXPECT_EQ(mEdit->GetValue(), 8);
    EXPECT_EQ(mEdit->UI_TextEdit::GetValue(), L"px 8");
}

TEST_F(NumberEditCommitTest, TheIntValueSaturates)
{
    mEdit->SetMaxValue(1e300);
    mEdit->SetValue(1e20);
    EXPECT_EQ(mEdit->GetIntValue(), std::numeric_limits<int>::max());
    mEdit->SetValue(-1e20);
    EXPECT_EQ(mEdit->GetIntValue(), std::numeric_limits<int>::min());
    mEdit->SetValue(2.5);
    // A half is rounded up here, so 2.5 gives 3 and not the even 2.
    EXPECT_EQ(mEdit->GetIntValue(), 3);
}

} // namespace
} // namespace qelui::controls
