/*
 * Checks which texts an address field passes to the browser, and how a clear button looks and
 * acts. The URLEditTest fixture swaps the browser launcher for one that records addresses in
 * sLaunched, so nothing is really opened, and puts the former launcher back at the end. The clear
 * button tests need no launcher and run on the plain window fixture.
 */
#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/text/UI_ClearButtonTextEdit.h>
#include <qelui/controls/text/UI_URLEdit.h>
#include <qelui/core/utility/Browser.h>
#include <qelui/testing/MessageLog.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

namespace qelui::controls {
namespace {

using namespace qelui::testing;
using namespace ui;
using qelcore::utility::BrowserLauncher;
using qelcore::utility::SetBrowserLauncher;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Outlives the single tests, so the fixture's constructor empties it.
std::vector<UTF16String> sLaunched;

class URLEditTest : public WindowTest {
protected:
    URLEditTest()
        : mSystemLauncher(SetBrowserLauncher([](const UTF16String& address) {
              sLaunched.push_back(address);
              return true;
          }))
    {
        sLaunched.clear();
        mEdit->UI_SetLocalRectF({10, 10, 200, 22});
    }
    ~URLEditTest() override { SetBrowserLauncher(mSystemLauncher); }

    /// Types the text into the field and presses Control+Return.
    void Launch(std::wstring_view text)
    {
        // Text left from an earlier call would otherwise join the typed one.
        mEdit->SetValue({});
        // On failure this leaves Launch but not the calling test, which goes on to its next
        // statement.
        ASSERT_TRUE(mEdit->UI_GainKeyboardFocus(FocusChangeReason::Programmatic));
        mUser.Type(text);
        mUser.PressKey(Key::Return, kControlKey);
    }

    BrowserLauncher mSystemLauncher;
    UI_URLEditPtr mEdit = mWindow->Add<UI_URLEdit>({10, 10, 200, 22});
    InputDriver mUser{*mWindow, InputRoute::System};
};

TEST_F(URLEditTest, ControlReturnOpensOnlyWebAddressesOnce)
{
    Launch(L"https://example.com/a b");
    Launch(L"www.example.com:8080/x");
    EXPECT_THAT(sLaunched, ElementsAre(L"https://example.com/a%20b", L"https://www.example.com:8080/x"));
    sLaunched.clear();

    // Local and network paths, a bare word, other schemes and a scheme without a host must all be
    // turned down. The list is not cleared between texts, so one wrong launch also fails the texts
    // after it.
    for (const wchar_t* text :
         {L"C:\\Windows\\notepad.exe", L"\\\\server\\share\\run.bat", L"file:///c:/boot.ini", L"notepad",
          L"mailto:a@example.com", L"javascript:alert(1)", L"http://", L"ftp://example.com"}) {
        Launch(text);
        EXPECT_THAT(sLaunched, IsEmpty()) << text;
    }
}

TEST_F(URLEditTest, TheButtonOpensTheAddressToo)
{
    mEdit->SetValue(L"http://example.com");
    // Found by its position among the children, so the index depends on the order in which the
    // edit adds them.
    const UI_Node& button = *mEdit->ChildGet(1);
    mInput.Click(button);
    EXPECT_THAT(sLaunched, ElementsAre(L"http://example.com"));
}

class ClearButtonEdit : public UI_ClearButtonTextEdit {
public:
    using UI_ClearButtonTextEdit::GetClearButton;
    using UI_ClearButtonTextEdit::GetClearButtonImage;
};

TEST_F(WindowTest, TheClearButtonShowsItsRolloverPictureUnderThePointerOnly)
{
    const auto edit = mWindow->Add<ClearButtonEdit>({10, 10, 200, 22});
    constexpr const char* kNormal = "SP_ClearEditControl_Xs_N";
    constexpr const char* kRollover = "SP_ClearEditControl_Xs_R";
    // The rollover flag alone decides: pressed without it shows the normal picture, and disabled
    // with it still shows the rollover one.
    const std::pair<ControlState, const char*> pictures[] = {
        {{}, kNormal},           {kControlRollover, kRollover}, {kControlRollover | kControlDown, kRollover},
        {kControlDown, kNormal}, {kControlFocused, kNormal},    {kControlDisabled | kControlRollover, kRollover},
    };
    for (const auto& [state, name] : pictures) {
        UI_PictureSupplyMessage request(state, *edit->GetClearButton());
        edit->GetClearButtonImage(&request);
        // Without this check a missing picture could pass, as null would equal null below.
        EXPECT_NE(request.GetImage(), nullptr);
        EXPECT_EQ(request.GetImage(), GetLibraryImage(edit->UI_GetDrawSupplier(), name)) << "state " << state.GetWord();
    }
}

TEST_F(WindowTest, TheClearButtonEmptiesTheFieldAndTellsTheListeners)
{
    const auto edit = mWindow->Add<ClearButtonEdit>({10, 10, 200, 22});
    EXPECT_FALSE(edit->GetClearButton()->UI_IsShown());
    edit->SetValue(L"words");
    ASSERT_TRUE(edit->GetClearButton()->UI_AreAllParentsVisible());
    MessageLog log(*edit, /*interactive=*/false);
    // Unlike SetValue, emptying by the button counts as a user's change and is reported. The
    // button then hides, as on any empty field.
    mInput.Click(*edit->GetClearButton());
    EXPECT_EQ(edit->GetValue(), L"");
    EXPECT_EQ(log.Take(), "changed");
    EXPECT_FALSE(edit->GetClearButton()->UI_IsShown());
}

} // namespace
} // namespace qelui::controls
