#include "FaceResources.h"

#include <qelui/drawing/gdiplus/OSSupplier.h>
#include <qelui/platform/win32/Handles.h>
#include <qelui/sharedviews/documents/UI_DocumentChooserDialog.h>
#include <qelui/testing/PixelProbe.h>
#include <qelui/testing/UITest.h>

namespace qelui::dialogs {
namespace {

using namespace qelui::testing;
using Response = ui::UI_Dialog::Response;
using Action = ui::KeyboardEvent::Action;

class DocumentChooserTest : public WindowTest {
protected:
    DocumentChooserTest() { mResources.files[L"Face.png"] = sharedui::MakePNG(200, 160, {30, 30, 40, 200}); }

    UI_DocumentChooserDialogPtr MakeChooser(std::vector<UI_DocumentChooserItemPtr> documents)
    {
        return MakeRef<UI_DocumentChooserDialog>(&mResources, L"Face", PointF(), RectF(10, 20, 180, 120), documents,
                                                 mWindow->UI_GetDrawSupplier(), mWindow.get(),
                                                 UI_DocumentChooserDialog::NodeFactory());
    }

    static std::vector<UI_DocumentChooserItemPtr> Documents(int count)
    {
        std::vector<UI_DocumentChooserItemPtr> documents;
        for (int i = 0; i < count; ++i)
            documents.push_back(MakeRef<UI_DocumentChooserItem>(L"Document " + std::to_wstring(i + 1), i + 1, nullptr,
                                                                nullptr, PointF(2, 2)));
        return documents;
    }

    static bool Key(UI_DocumentChooserDialog& chooser, Action action, short osCode, ui::ModKeys modKeys = {})
    {
        return chooser.UI_DoKeyboardEvent(&chooser, ui::KeyboardEvent(action, 0, osCode, modKeys));
    }

    static std::int64_t Selected(const UI_DocumentChooserDialog& chooser)
    {
        const UI_DocumentChooserItemPtr item = chooser.GetSelectedItem();
        return item ? item->GetDocID() : 0;
    }

    sharedui::FaceResources mResources;
};

TEST_F(DocumentChooserTest, TabWalksBothWaysAndWrapsWithoutClosing)
{
    const auto chooser = MakeChooser(Documents(3));
    ASSERT_NE(chooser->GetTree(), nullptr);
    EXPECT_EQ(chooser->GetTree()->UI_GetLocalRectF(/*inParent=*/true), RectF(0, 0, 180, 120));
    EXPECT_EQ(Selected(*chooser), 1);
    std::vector<std::int64_t> walk;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Key(*chooser, Action::KeyDown, VK_TAB, ui::kControlKey));
        walk.push_back(Selected(*chooser));
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Key(*chooser, Action::KeyDown, VK_TAB, ui::kControlKey | ui::kShiftKey));
        walk.push_back(Selected(*chooser));
    }
    EXPECT_EQ(walk, (std::vector<std::int64_t>{2, 3, 1, 3, 2}));
    EXPECT_FALSE(chooser->IsClosePosted());
}

TEST_F(DocumentChooserTest, ReleasingControlAcceptsAndOtherKeysDoNot)
{
    for (const int count : {3, 0}) {
        const auto chooser = MakeChooser(Documents(count));
        EXPECT_EQ(chooser->GetTree() == nullptr, count == 0);
        chooser->BeginModal();
        Key(*chooser, Action::KeyUp, VK_SHIFT);
        Key(*chooser, Action::KeyUp, VK_MENU);
        chooser->OnReturnKey();
        EXPECT_FALSE(chooser->IsClosePosted());
        EXPECT_TRUE(Key(*chooser, Action::KeyUp, VK_CONTROL));
        EXPECT_TRUE(chooser->IsClosePosted());
        EXPECT_EQ(chooser->GetDialogViewContainer()->GetResponse(), Response::Ok);
        EXPECT_EQ(Selected(*chooser), count ? 1 : 0);
        chooser->EndModal();
    }
}

TEST_F(DocumentChooserTest, ClickingARowAcceptsItAndLosingActivationCancels)
{
    const auto clicked = MakeChooser(Documents(3));
    clicked->BeginModal();
    const auto& tree = clicked->GetTree();
    PumpUntilSettled();
    EXPECT_FALSE(clicked->UI_DoMouseEvent(
        clicked.get(), ui::MouseEvent(ui::MouseEvent::Action::ButtonDown, ui::MouseButton::Left, 1, {2, 2})));
    EXPECT_FALSE(clicked->IsClosePosted()) << "a click beside the list";
    InputDriver inner(*clicked->GetInnerDialog());
    inner.Click(*tree, {40, 2.5f * UI_DocumentChooserDialog::kRowHeight});
    EXPECT_TRUE(clicked->IsClosePosted());
    EXPECT_EQ(Selected(*clicked), 3);
    EXPECT_EQ(clicked->GetDialogViewContainer()->GetResponse(), Response::Ok);
    clicked->EndModal();

    const auto left = MakeChooser(Documents(2));
    left->BeginModal();
    SendMessageW(left->GetInnerDialog()->GetPlatformWindow(), WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(left->IsClosePosted());
    EXPECT_EQ(left->GetDialogViewContainer()->GetResponse(), Response::Cancel);
    left->EndModal();
}

TEST_F(DocumentChooserTest, ControlTabWithRealKeysWalksAndReleaseAccepts)
{
    const auto chooser = MakeChooser(Documents(3));
    InputDriver user(*chooser, InputRoute::System);
    const ModalWatchdog watchdog;
    std::vector<std::int64_t> walk;
    const DelayedCall keys([&] {
        user.KeyDown(ui::Key::Control);
        for (int i = 0; i < 3; ++i) {
            user.PressKey(ui::Key::Tab, ui::kControlKey);
            walk.push_back(Selected(*chooser));
        }
        EXPECT_FALSE(chooser->IsClosePosted()) << "walking does not close";
        user.KeyUp(ui::Key::Control);
    });
    chooser->RunModal();
    EXPECT_TRUE(keys.HasRun());
    EXPECT_EQ(walk, (std::vector<std::int64_t>{2, 3, 1}));
    EXPECT_EQ(chooser->GetDialogViewContainer()->GetResponse(), Response::Ok);
    EXPECT_EQ(Selected(*chooser), 1);
}

TEST_F(DocumentChooserTest, NullDocumentsHaveRowsButNoItem)
{
    auto documents = Documents(2);
    documents.insert(documents.begin(), nullptr);
    const auto chooser = MakeChooser(documents);
    EXPECT_EQ(chooser->GetSelectedItem(), nullptr);
    chooser->UI_Show(true);
    chooser->GetInnerDialog()->UI_Invalidate();
    chooser->GetInnerDialog()->UI_UpdateNow(); // draws the null row without a crash
    Key(*chooser, Action::KeyDown, VK_TAB, ui::kControlKey);
    EXPECT_EQ(Selected(*chooser), 1);
    chooser->UI_Show(false);
}

TEST_F(DocumentChooserTest, TheListReachesTheScreenOverTheFace)
{
    const auto chooser = MakeChooser(Documents(3));
    chooser->BeginModal();
    PumpUntilSettled();
    RECT face{}, list{};
    GetWindowRect(chooser->GetPlatformWindow(), &face);
    GetWindowRect(chooser->GetInnerDialog()->GetPlatformWindow(), &list);
    const utility::ScWindowDC screen;
    const auto at = [&](LONG x, LONG y) {
        const COLORREF color = GetPixel(screen.Get(), x, y);
        return Pixel(std::uint32_t(GetRValue(color)) << 16 | std::uint32_t(GetGValue(color)) << 8 | GetBValue(color));
    };
    // Below the last row the list shows its translucent background alone, which tints the face.
    const Pixel bareFace = at(face.left + 2, face.top + 2);
    const Pixel belowTheRows = at(list.left + 4, list.bottom - 4);
    EXPECT_EQ(at(face.right - 2, face.bottom - 2), bareFace);
    EXPECT_FALSE(belowTheRows.IsNear(bareFace)) << belowTheRows << " over " << bareFace;
    chooser->EndModal();
}

} // namespace
} // namespace qelui::dialogs
