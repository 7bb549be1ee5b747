#include <qelui/controls/numbers/UI_HotTextNumber.h>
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
    user.Type(L"42\n");
    EXPECT_FALSE(mNumber->IsEditingInPlace());
    EXPECT_EQ(mNumber->GetText(), L"42");
    EXPECT_EQ(log.Take(), "changed");
}

} // namespace
} // namespace qelui::controls
