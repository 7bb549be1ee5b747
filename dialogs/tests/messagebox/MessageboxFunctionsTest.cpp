#include <qelui/dialogs/messagebox/MessageboxFunctions.h>

#include <qelui/controls/text/UI_TextEdit.h>
#include <qelui/testing/ErrorMatchers.h>
#include <qelui/testing/UITest.h>

#include <gmock/gmock.h>

namespace qelui::dialogs {
namespace {

using namespace controls;
using namespace qelui::testing;
using ::testing::ElementsAre;
using ui::Key;
using Button = UI_MessageBox::Button;

/// Calls a one-call box and works the box that it shows, with real input.
class MessageboxFunctionsTest : public WindowTest {
protected:
    const limner::SupplierInterface* Supplier() const { return mManager.GetOSDrawSupplier(); }

    static UI_MessageBox* ShownBox()
    {
        return dynamic_cast<UI_MessageBox*>(ui::OS_Window::UI_GetWindow(GetActiveWindow()));
    }

    /// Runs `call`, and `act` on the box that it shows.
    void WhileShown(const std::function<void()>& call, const std::function<void(UI_MessageBox&, InputDriver&)>& act)
    {
        const ModalWatchdog watchdog;
        bool found = false;
        const DelayedCall delayed([&] {
            UI_MessageBox* box = ShownBox();
            found = box != nullptr;
            if (!box) {
                PostMessageW(GetActiveWindow(), WM_CLOSE, 0, 0);
                return;
            }
            InputDriver input(*box, InputRoute::System);
            act(*box, input);
        });
        call();
        EXPECT_TRUE(found);
    }

    static std::vector<UTF16String> Texts(const UI_MessageBox& box)
    {
        std::vector<UTF16String> texts;
        for (const UI_MessageBox::ButtonInfo& info : box.GetButtons())
            texts.push_back(info.button->GetText());
        return texts;
    }

    static UI_TextEdit& Field(UI_MessageBox& box)
    {
        for (const ui::UI_NodePtr& child : box.GetDialogViewContainer()->Children())
            if (child->UI_GetNodeID() == "InputBox")
                return dynamic_cast<UI_TextEdit&>(*child);
        throw std::runtime_error("no input field");
    }
};

TEST_F(MessageboxFunctionsTest, TheNoteBoxesShowTheirIconWithOneOkButtonAndEscapeClosesThem)
{
    using ShowFunction =
        void (*)(const limner::SupplierInterface*, const UTF16String&, const UTF16String&, ui::UI_Node*);
    const struct {
        const char* name;
        ShowFunction show;
        StdString picture;
    } kCases[] = {
        {"note", messagebox::ShowNote, "SP_Info_Xl_N"},
        {"stop", messagebox::ShowStop, "SP_Error_Xl_N"},
        {"caution", messagebox::ShowCaution, "SP_Alert_Xl_N"},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.name);
        StdString picture;
        std::vector<UTF16String> texts;
        DWORD style = 0;
        WhileShown([&] { test.show(Supplier(), L"Note", L"Something happened.", mWindow.get()); },
                   [&](UI_MessageBox& box, InputDriver& input) {
                       texts = Texts(box);
                       const auto* icon = dynamic_cast<const UI_MBIconStaticImage*>(box.GetIconImage().get());
                       picture = icon ? "shown" : "";
                       style = static_cast<DWORD>(GetWindowLongPtrW(box.GetPlatformWindow(), GWL_STYLE));
                       EXPECT_EQ(box.GetIconImage()->GetImageRect().width, 48);
                       input.PressKey(Key::Escape);
                   });
        EXPECT_THAT(texts, ElementsAre(L"OK"));
        EXPECT_EQ(picture, "shown");
        EXPECT_FALSE(style & WS_SYSMENU); // No close box.
        EXPECT_TRUE(style & WS_CAPTION);
    }
}

TEST_F(MessageboxFunctionsTest, MessageboxWithTextsMakesTheirButtonsAndWritesTheCheckBoxBack)
{
    bool dontAsk = false;
    Button response = UI_MessageBox::NoButton;
    std::vector<UTF16String> texts;
    WhileShown(
        [&] {
            response = messagebox::Messagebox(Supplier(), L"Close", L"Save?", ui::UI_NodePtr(mWindow), L"", L"Stop",
                                              L"Later", L"", L"&Don't ask again", &dontAsk, UI_MessageBox::Option1,
                                              UI_MessageBox::kIconAlert);
        },
        [&](UI_MessageBox& box, InputDriver& input) {
            texts = Texts(box);
            input.Click(*box.GetOptionalCheckbox());
            input.Click(*box.GetSpecificButton(UI_MessageBox::Cancel));
        });
    EXPECT_THAT(texts, ElementsAre(L"Later", L"Stop"));
    EXPECT_EQ(response, UI_MessageBox::Cancel);
    EXPECT_TRUE(dontAsk);

    // Four empty texts give the one OK button; Escape still answers Cancel.
    WhileShown(
        [&] {
            response = messagebox::Messagebox(Supplier(), L"T", L"M", mWindow->GetPlatformWindow(), L"", L"", L"", L"",
                                              L"", nullptr, UI_MessageBox::OK, UI_MessageBox::kIconNone);
        },
        [&](UI_MessageBox& box, InputDriver& input) {
            texts = Texts(box);
            input.PressKey(Key::Escape);
        });
    EXPECT_THAT(texts, ElementsAre(L"OK"));
    EXPECT_EQ(response, UI_MessageBox::Cancel);
}

TEST_F(MessageboxFunctionsTest, ConfirmationShowsTheGivenTextsAndEscapeAnswersFalse)
{
    std::vector<UTF16String> texts;
    bool confirmed = true;
    WhileShown([&] { confirmed = SimpleConfirmationBox(Supplier(), L"T", L"Go on?", mWindow.get(), L"Go", L"Stay"); },
               [&](UI_MessageBox& box, InputDriver& input) {
                   texts = Texts(box);
                   input.PressKey(Key::Escape);
               });
    EXPECT_THAT(texts, ElementsAre(L"Go", L"Stay"));
    EXPECT_FALSE(confirmed);

    WhileShown([&] { confirmed = SimpleConfirmationBox(Supplier(), L"T", L"Go on?", mWindow.get()); },
               [&](UI_MessageBox&, InputDriver& input) { input.PressKey(Key::Return); });
    EXPECT_TRUE(confirmed);
}

TEST_F(MessageboxFunctionsTest, InputBoxGreysOkWhileEmptyAndWritesTheTextBackWhateverClosedIt)
{
    UTF16String value;
    bool accepted = true;
    std::vector<bool> disabled;
    bool openAfterReturn = false;
    WhileShown(
        [&] {
            accepted = SimpleInputBox(Supplier(), L"Name", L"Give a name:", value, false, mWindow.get(),
                                      /*allowEmpty=*/false);
        },
        [&](UI_MessageBox& box, InputDriver& input) {
            const UI_TextButtonPtr ok = box.GetSpecificButton(UI_MessageBox::OK);
            disabled.push_back(ok->IsDisabled());
            input.Type(L"a");
            disabled.push_back(ok->IsDisabled());
            input.PressKey(Key::Backspace);
            disabled.push_back(ok->IsDisabled());
            input.PressKey(Key::Return);
            openAfterReturn = !box.IsClosePosted();
            // Return ends the field's edit session and takes the focus from it.
            input.Click(Field(box));
            input.Type(L"bc");
            input.Click(*box.GetSpecificButton(UI_MessageBox::Cancel));
        });
    EXPECT_THAT(disabled, ElementsAre(true, false, true));
    EXPECT_TRUE(openAfterReturn);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(value, L"bc");

    WhileShown([&] { accepted = SimpleInputBox(Supplier(), L"Name", L"Name:", value, false, mWindow.get(), false); },
               [&](UI_MessageBox&, InputDriver& input) {
                   input.Type(L"d");
                   input.PressKey(Key::Return);
               });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(value, L"d"); // The old text was selected, so typing replaced it.
}

TEST_F(MessageboxFunctionsTest, InputFieldGoesBelowThePromptOrBesideIt)
{
    for (const bool sideBySide : {false, true}) {
        SCOPED_TRACE(sideBySide);
        UTF16String value = L"x";
        RectF field;
        RectF prompt;
        WhileShown([&] { SimpleInputBox(Supplier(), L"T", L"Prompt:", value, sideBySide, mWindow.get(), true); },
                   [&](UI_MessageBox& box, InputDriver& input) {
                       field = Field(box).UI_GetLocalRectF(/*inParent=*/true);
                       prompt = box.GetMessageStaticText()->UI_GetLocalRectF(/*inParent=*/true);
                       input.PressKey(Key::Escape);
                   });
        EXPECT_EQ(field.width, 200);
        EXPECT_EQ(field.height, 19);
        if (sideBySide)
            EXPECT_EQ(field.x, prompt.x + prompt.width + 15);
        else
            EXPECT_EQ(field.y, prompt.y + prompt.height + 15);
    }
}

TEST_F(MessageboxFunctionsTest, AnOkFlagThatNamesNoButtonIsRefusedBeforeABoxIsMade)
{
    UTF16String value;
    for (const Button flag : {UI_MessageBox::NoButton, static_cast<Button>(0x3), static_cast<Button>(0x10000)}) {
        EXPECT_THAT([&] { SimpleInputBox(Supplier(), L"T", L"M", value, false, mWindow.get(), false, 0, 0, flag); },
                    RaisesContractError());
    }
}

} // namespace
} // namespace qelui::dialogs
