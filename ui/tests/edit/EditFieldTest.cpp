#include <qelui/core/text/TextUtils.h>
#include <qelui/testing/UITest.h>
#include <qelui/ui/edit/OS_EditText.h>
#include <qelui/ui/window/UI_OSSubViewAdapter.h>

#include <gmock/gmock.h>

#include <array>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;

/// A field in a panel of the test window, with a log of what it tells its listeners.
class EditFieldTest : public WindowTest {
protected:
    void Make(EditTextFlags flags = {})
    {
        mManager.CreateEditText(flags, EditTextAlignment::Left, mPanel.get(), mHost, mField);
        mHost->UI_SetLocalRectF({10, 10, 200, 24});
        mHost->UI_Show(true);
        mField->NotifyWhenChanged(mListeners.Hold<void(TextEditAction, OS_EditText*)>(
            [this](TextEditAction action, OS_EditText*) { mActions.push_back(static_cast<int>(action)); }));
        PumpUntilSettled();
    }
    ~EditFieldTest() override
    {
        if (mHost)
            mPanel->ChildRemove(mHost);
    }

    HWND NativeEdit() const { return GetWindow(Container(), GW_CHILD); }
    HWND Container() const { return dynamic_cast<const OS_Window*>(mField->GetNode())->GetPlatformWindow(); }
    std::vector<int> TakeActions() { return std::exchange(mActions, {}); }

    UI_SubViewPtr mPanel = mWindow->Add({20, 20, 300, 200});
    UI_NodePtr mHost;
    OS_EditText* mField = nullptr;
    std::vector<int> mActions;
    HeldFunctions mListeners;
};

constexpr int kGained = 0, kChanged = 1, kLost = 2, kFinished = 3, kCancelled = 4;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(EditFieldTest, RealTypingBeginsOneSessionAndReportsEachCharacterOnce)
{
    Make();
    InputDriver user(*mWindow, InputRoute::System);
    user.Click(*mHost);
    user.Type(L"ab");
    EXPECT_EQ(mField->GetText(), L"ab");
    user.PressKey(Key::Return);
    mField->GetNode()->UI_LoseKeyboardFocus();
    EXPECT_THAT(TakeActions(), ElementsAre(kGained, kChanged, kChanged, kFinished, kLost));
}

TEST_F(EditFieldTest, EscapeRestoresTheTextOfTheSessionsStart)
{
    Make();
    mField->SetText(L"old");
    EXPECT_THAT(TakeActions(), IsEmpty()) << "text that the program sets is not reported";
    InputDriver user(*mWindow, InputRoute::System);
    user.Click(*mHost);
    user.PressKey(Key::Escape);
    EXPECT_THAT(TakeActions(), ElementsAre(kGained, kCancelled)) << "nothing had changed";
    user.PressKey(Key::End);
    user.Type(L"er");
    user.PressKey(Key::Escape);
    EXPECT_EQ(mField->GetText(), L"old");
    EXPECT_EQ(mField->GetSelection(), TextSelection(0, 3));
    EXPECT_THAT(TakeActions(), ElementsAre(kChanged, kChanged, kChanged, kCancelled));
}

TEST_F(EditFieldTest, ACancelOutsideASessionRestoresNothing)
{
    using Reason = UI_Node::CommitChangeReason;
    Make();
    mField->SetText(L"set");
    mField->GetNode()->CommitChangeTransaction(Reason::Cancel);
    EXPECT_EQ(mField->GetText(), L"set") << "there was no session whose text could come back";

    // A finished session's start is no longer a baseline either.
    ASSERT_TRUE(mField->GetNode()->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    mField->ReplaceSelection(L"typed");
    mField->GetNode()->CommitChangeTransaction(Reason::Accept);
    mField->GetNode()->UI_LoseKeyboardFocus();
    mField->SetText(L"set again");
    TakeActions();
    mField->GetNode()->CommitChangeTransaction(Reason::Cancel);
    EXPECT_EQ(mField->GetText(), L"set again");
    EXPECT_THAT(TakeActions(), ElementsAre(kCancelled));
}

TEST_F(EditFieldTest, DeletingKeysRemoveLineEndingsAndPairsWhole)
{
    Make(kEditMultiLine);
    const UTF16String lineEnding = qelcore::utility::GetLineEnding();
    const UTF16String clef = L"\U0001D11E"; // Outside the basic plane: two units.
    mField->SetText(L"a" + lineEnding + clef + L"b");
    ASSERT_TRUE(mField->GetNode()->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    InputDriver user(*mWindow, InputRoute::System);

    const std::size_t clefStart = 1 + lineEnding.size();
    mField->SetSelection({clefStart, clefStart});
    user.PressKey(Key::Delete);
    EXPECT_EQ(mField->GetText(), L"a" + lineEnding + L"b");
    user.PressKey(Key::Backspace);
    EXPECT_EQ(mField->GetText(), L"ab");

    mField->SetText(clef + clef);
    mField->SetSelection({4, 4});
    user.PressKey(Key::Backspace);
    EXPECT_EQ(mField->GetText(), clef);
    mField->SetSelection({0, 0});
    user.PressKey(Key::Backspace);
    mField->SetSelection({2, 2});
    user.PressKey(Key::Delete);
    EXPECT_EQ(mField->GetText(), clef) << "nothing lies beyond either end";
}

TEST_F(EditFieldTest, TextOutsideTheBasicPlaneSurvivesTypingAndPasting)
{
    Make();
    const UTF16String smile = L"\U0001F600";
    ASSERT_TRUE(mField->GetNode()->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    InputDriver user(*mWindow, InputRoute::System);
    user.Type(L"x" + smile + L"y");
    EXPECT_EQ(mField->GetText(), L"x" + smile + L"y");

    user.PressKey(Key::A, kControlKey);
    user.PressKey(Key::C, kControlKey);
    user.PressKey(Key::End);
    user.PressKey(Key::V, kControlKey);
    EXPECT_EQ(mField->GetText(), L"x" + smile + L"yx" + smile + L"y");
    mField->SetSelection({3, 3});
    user.PressKey(Key::Backspace);
    EXPECT_EQ(mField->GetText(), L"xyx" + smile + L"y");
    mField->SetSelection({3, 3});
    user.PressKey(Key::Delete);
    EXPECT_EQ(mField->GetText(), L"xyxy");
}

TEST_F(EditFieldTest, AReadOnlyFieldTakesNoEditingKeys)
{
    Make(kEditReadOnly | kEditTabInserts | kEditMultiLine);
    mField->SetText(L"fixed");
    ASSERT_TRUE(mField->GetNode()->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    TakeActions();
    InputDriver user(*mWindow, InputRoute::System);
    mField->SetSelection({0, 2});
    for (const Key key : {Key::Tab, Key::Return, Key::Delete, Key::Backspace})
        user.PressKey(key);
    for (const Key key : {Key::X, Key::V, Key::Z})
        user.PressKey(key, kControlKey);
    user.Type(L"q");
    EXPECT_EQ(mField->GetText(), L"fixed");
    EXPECT_THAT(TakeActions(), IsEmpty());
    user.PressKey(Key::A, kControlKey);
    EXPECT_EQ(mField->GetSelection(), TextSelection(0, 5)) << "selecting is no edit";
}

TEST_F(EditFieldTest, WithoutFinishingOnReturnEscapeGoesBackToTheLastReturn)
{
    Make();
    mField->SetFinishesOnEnter(false);
    InputDriver user(*mWindow, InputRoute::System);
    user.Click(*mHost);
    user.Type(L"one");
    user.PressKey(Key::Return);
    user.Type(L"two");
    user.PressKey(Key::Escape);
    EXPECT_EQ(mField->GetText(), L"one");
    EXPECT_THAT(TakeActions(),
                ElementsAre(kGained, kChanged, kChanged, kChanged, kChanged, kChanged, kChanged, kChanged, kCancelled));
}

TEST_F(EditFieldTest, AppendingRaisesTheLimitAndSendsNothing)
{
    Make(kEditMultiLine);
    mField->SetMaximumCharacters(10);
    mField->AppendText(L"0123456789");
    mField->AppendText(L"abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(mField->GetText(), L"0123456789abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(SendMessageW(NativeEdit(), EM_GETLIMITTEXT, 0, 0), 40) << "doubled until the text fits";

    constexpr LPARAM kHighest = 0x7FFFFFFE;
    mField->SetMaximumCharacters(kHighest);
    mField->AppendText(L"!");
    EXPECT_EQ(SendMessageW(NativeEdit(), EM_GETLIMITTEXT, 0, 0), kHighest);
    EXPECT_THAT(TakeActions(), IsEmpty());

    mField->SetSelection({0, 1});
    mField->ReplaceSelection(nullptr);
    EXPECT_EQ(mField->GetText().substr(0, 3), L"123");
    EXPECT_THAT(TakeActions(), ElementsAre(kChanged)) << "replacing the selection is an edit";
}

TEST_F(EditFieldTest, AHeldFieldPaintsOnceWhenTheOutermostHoldEnds)
{
    Make(kEditMultiLine | kEditVerticalScrollBar);
    static int sPaints = 0;
    static WNDPROC sProcedure = nullptr;
    sPaints = 0;
    sProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        NativeEdit(), GWLP_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message == WM_PAINT)
                ++sPaints;
            return CallWindowProcW(sProcedure, window, message, wParam, lParam);
        })));
    UTF16String lines;
    for (int line = 0; line < 40; ++line)
        lines += L"line\r\n";

    mField->HoldRedraw();
    mField->HoldRedraw();
    mField->SetText(lines);
    mField->ScrollToEnd();
    PumpUntilSettled();
    mField->ReleaseRedraw();
    PumpUntilSettled();
    EXPECT_EQ(sPaints, 0) << "an inner hold ends with the outer one still on";
    mField->ReleaseRedraw();
    EXPECT_TRUE(PumpUntil([] { return sPaints > 0; })) << "the field paints once the last hold ends";
    EXPECT_TRUE(IsWindowVisible(NativeEdit()));
    EXPECT_EQ(mField->GetText(), lines);
    mField->ReleaseRedraw(); // one too many changes nothing
    EXPECT_TRUE(IsWindowVisible(NativeEdit()));
    SetWindowLongPtrW(NativeEdit(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sProcedure));
}

TEST_F(EditFieldTest, TheNativeFieldFollowsItsPanel)
{
    Make();
    const auto screenRect = [this] {
        RECT rect;
        GetWindowRect(Container(), &rect);
        return Rect32(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    };
    // Born a popup, the field's window is now a child inside the test window.
    EXPECT_TRUE(GetWindowLongW(Container(), GWL_STYLE) & WS_CHILD);
    EXPECT_TRUE(IsChild(mWindow->GetPlatformWindow(), Container()));
    const Rect32 before = screenRect();
    EXPECT_EQ(before.Size(), Point32(200, 24));

    mPanel->UI_SetLocalRectF({50, 60, 300, 200});
    PumpUntilSettled();
    EXPECT_EQ(screenRect(), Rect32(before.x + 30, before.y + 40, 200, 24));

    mHost->UI_SetLocalRectF({10, 10, 120, 30});
    PumpUntilSettled();
    EXPECT_EQ(screenRect().Size(), Point32(120, 30));
    RECT client;
    GetClientRect(NativeEdit(), &client);
    EXPECT_EQ(client.right, 120) << "the edit control fills its container";

    mPanel->UI_Show(false);
    PumpUntilSettled();
    EXPECT_FALSE(IsWindowVisible(Container()));
    mPanel->UI_Show(true);
    PumpUntilSettled();
    EXPECT_TRUE(IsWindowVisible(Container()));
    EXPECT_THAT(TakeActions(), IsEmpty()) << "moving the windows is no edit";
}

TEST_F(EditFieldTest, ItsWindowsGoWithItsHostUnlessTheFieldIsKept)
{
    Make();
    const std::array windows{GetParent(Container()), Container(), NativeEdit()};
    mPanel->ChildRemove(std::exchange(mHost, nullptr));
    for (const HWND window : windows)
        EXPECT_FALSE(IsWindow(window));

    Make();
    const UI_NodePtr kept = mField->GetNode();
    mField->SetText(L"kept");
    const HWND container = Container();
    const HWND control = NativeEdit();
    mPanel->ChildRemove(std::exchange(mHost, nullptr));
    ASSERT_TRUE(IsWindow(container) && IsWindow(control));
    EXPECT_FALSE(IsWindowVisible(container));
    EXPECT_EQ(GetParent(container), GetDesktopWindow());
    EXPECT_EQ(GetParent(control), container);

    const auto host = MakeRef<UI_OSSubViewAdapter>();
    host->GetOSViewContainer()->ChildPushBack(kept);
    host->UI_SetLocalRectF({10, 10, 200, 24});
    host->UI_Show(true);
    mPanel->ChildPushBack(host);
    mHost = host;
    PumpUntilSettled();
    EXPECT_TRUE(IsWindowVisible(control));
    InputDriver user(*mWindow, InputRoute::System);
    user.Click(*mHost);
    user.PressKey(Key::End);
    user.Type(L"!");
    EXPECT_EQ(mField->GetText(), L"kept!");
    EXPECT_THAT(TakeActions(), ElementsAre(kGained, kChanged)) << "moving the windows is no edit";
}

TEST_F(EditFieldTest, NewColoursShowAtOnceOrWhenTheFieldShowsAgain)
{
    Make();
    const Point32 inside{200, 42}; // In the test window, right of any text.
    const limner::ColorRGBA black(0, 0, 0);
    mField->SetColors(black, limner::ColorRGBA(1, 0, 0));
    PumpUntilSettled();
    EXPECT_EQ(mWindow->ReadPixel(inside), RGB(255, 0, 0));

    mPanel->UI_Show(false);
    PumpUntilSettled();
    mField->SetColors(black, limner::ColorRGBA(0, 0, 1));
    EXPECT_TRUE(GetWindowLongW(NativeEdit(), GWL_STYLE) & WS_VISIBLE) << "only its panel hides the control";
    mPanel->UI_Show(true);
    PumpUntilSettled();
    EXPECT_EQ(mWindow->ReadPixel(inside), RGB(0, 0, 255));
}

TEST_F(EditFieldTest, TheStyleNameGivesTheNativeFontItsWeightAndSlant)
{
    Make();
    struct Case {
        const wchar_t* style;
        LONG weight;
        bool italic;
    };
    const Case cases[] = {
        {nullptr, FW_NORMAL, false},  {L"", FW_NORMAL, false},         {L"Bold", FW_BOLD, false},
        {L"Italic", FW_NORMAL, true}, {L"Bold Italic", FW_BOLD, true}, {L"Italic Bold", FW_NORMAL, false},
        {L"bold", FW_NORMAL, false},
    };
    for (const auto& [style, weight, italic] : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << (style ? UTF16to8(style) : "none"));
        const UTF16String name = style ? style : L"";
        mField->SetFont(L"Tahoma", 12.4f, style ? &name : nullptr);
        LOGFONTW font{};
        ASSERT_NE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(NativeEdit(), WM_GETFONT, 0, 0)), sizeof font, &font),
                  0);
        EXPECT_EQ(font.lfWeight, weight);
        EXPECT_EQ(font.lfItalic != 0, italic);
        EXPECT_EQ(font.lfHeight, -12);
        EXPECT_STREQ(font.lfFaceName, L"Tahoma");
    }
}

TEST_F(EditFieldTest, AnInputMethodsCharactersAreTypedOnce)
{
    Make();
    ASSERT_TRUE(mField->GetNode()->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
    PumpUntilSettled();
    TakeActions();
    for (const wchar_t unit : std::wstring_view(L"\u00e9\U0001F600"))
        SendMessageW(NativeEdit(), WM_IME_CHAR, unit, 1);
    PumpUntilSettled();
    EXPECT_EQ(mField->GetText(), L"\u00e9\U0001F600");
    EXPECT_THAT(TakeActions(), ::testing::AllOf(::testing::Not(IsEmpty()), ::testing::Each(kChanged)));
}

} // namespace
} // namespace qelui::controls
